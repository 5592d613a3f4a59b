#pragma once
// The login rules without the window: the user check, the company and period lists of the
// company page, the checks of the automatic login, and the company login that sets everything
// that depends on the active company and period.
//
// Invariants:
// - A typed name or password reaches the database only as a bound value and is never altered on
//   the way; the password is checked exactly (case and every character) against the stored
//   Argon2id hash, the name with the database's collation. Only active, not deleted users log in.
// - Passwords are stored as salted hashes only; a password still stored as typed (an older
//   database) is replaced by its hash at that user's next successful login.
// - A company login happens only for a live company and a live period of it; when either cannot
//   be read back, nothing of the program-wide state changes and the user stays on the company
//   page. A user limited to one company (the rights of the user row in AKtifUser) is refused
//   any other; the manager never is.
// - Every query binds to the shared connection at the moment it opens, so a reconnection never
//   leaves a list on a closed connection.
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

// The built-in manager's name and default password.
inline const QString kYoneticiAdi = QStringLiteral("tovre");
inline const QString kYoneticiSifre = QStringLiteral("tovre");

// The columns of the shared rows of the logged-in user, the active company and period, in the
// order the select lists name them.
const QStringList& fnk_KullaniciAlanlari();
const QStringList& fnk_SirketAlanlari();
const QStringList& fnk_DonemAlanlari();

// True when the typed password is the stored one: a stored hash is verified, a password still
// stored as typed is compared exactly.
bool fnk_SifreTutar(const QString& kayitli, const QString& yazilan);
// At a successful login with a password still stored as typed: the hash to store in its place;
// empty when the stored one is a hash already, does not match, the data file is read-only, or no
// hash could be made (the login does not depend on the upgrade).
QString fnk_SifreYukseltmesi(const QString& kayitli, const QString& yazilan);

struct KullaniciDenetimi {
    bool sorguHatasi = false; // the error window has told why
    int kullaniciId = 0; // 0: no active user with that name and password
};
KullaniciDenetimi fnk_KullaniciDenetle(const QString& ad, const QString& sifre);

// True while the main data file is open read-only. The login's own upkeep (a password hashed, a
// company's missing currency, the manager's flag) writes nothing then: the user was told when the
// file opened, and a refusal would only stand in the way of reading it.
bool fnk_VeriSaltOkunur();

// Loads the data module's AKtifUser with the user's row; false when there is none.
bool fnk_AktifKullaniciYukle(int kullaniciId);

// Every company without a currency gets "TRY" (nothing is written to a read-only data file; the
// login reads a missing currency as "TRY").
bool fnk_SirketParaBirimiTamamla();
// The live companies, the cursor on the default one (VARSAYILAN) when there is one; for a user
// limited to one company (AKtifUser's rights), that company alone.
bool fnk_SirketListesiAc(db::Dataset& adoSirket);
// The live periods of the company, the cursor on the last one.
bool fnk_DonemListesiAc(db::Dataset& adoDonemList, int sirketId);

// The automatic login, first half: exactly one active user, and it is the manager with the
// default password; its row is then loaded into AKtifUser.
bool fnk_OtoGirisKullanici();
// Second half: the currency completion, then exactly one live company with exactly one live
// period; both lists are left on them.
bool fnk_OtoGirisSirketDonem(db::Dataset& adoSirket, db::Dataset& adoDonemList);
// The question the users window asks when a user is added while the manager still opens with
// the first password (other users could then log in as the manager); empty otherwise.
QString fnk_YoneticiIlkSifreSorusu();

struct SirketGirisSonucu {
    bool ok = false;
    QString hata; // "Şirket Hatası!", "DÖNEM Hatası!" or the company limit's message when refused
};
// The company login for the rows at the cursors of the two lists: reads the company and the
// period back into the data module, then sets UserInfo (userName = kullaniciAdi), the ids and
// table prefixes, the per-company folders, the currency, the e-document settings, writes the
// login record of "app-ayar.ini" and the login event of the system log.
SirketGirisSonucu fnk_SirketGirisi(db::Dataset& adoSirket, db::Dataset& adoDonemList, const QString& kullaniciAdi);
