#pragma once
// The rules of the account card (a ChKart row with CARIHESAPTURID 0) and of its opening-balance
// row, in plain C++ so that tests drive them without the window: loading a card, the duplicate
// finder and its four questions, cleaning before post, saving with the title check and the title
// copied into the account's journal rows, the code from the counter, and the opening-balance row
// with its defaults, checks and before-post.
//
// Invariants: typed values are bound, never part of a statement's text; a duplicate search for a
// text of blanks finds nothing; a card is saved only with a title, and its post and the title
// copy are one transaction; an opening balance is never 0 or below.
#include "core/SharedTypes.h"

#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the card

// Declares the ChKart columns the card window reads and writes (its card query's fields).
void fnk_CariKartAlanlariKur(db::RowSet& kart);
// Before-post: CHKODUTXT, UNVAN, YETKILI, ADRES1, SEHIR1 and ILCE1 through fnk_MetinTemizle (quotes
// become blanks, "*" becomes "x"); the other columns are stored as typed.
void fnk_CariKartMetinTemizle(db::RowSet& kart);
// Loads the card CariID (deleted and retired ones too) into the card query, empty when there is
// none. Always 0.
int fnk_CariBul(db::Dataset& kart, int CariID);
// Puts the card query on a new record of an account card (CARIHESAPTURID 0, the trade kind
// KARTTURID 0); the marks and the rest are left to the table's defaults.
void fnk_CariKartYeni(db::Dataset& kart);

// "Cari Ünvan Boş veya Olası gerekenden Küçük": the title holds nothing but blanks.
bool fnk_CariUnvanBos(const db::RowSet& kart);
// Saving ("KAYDET"): with an empty title says so and saves nothing. Otherwise stamps
// LASTUPDATE_HAREKET, posts the card and copies its title into UNVAN of its journal rows of kinds
// 0, 1, 4 and 5 (fnk_CariUnvanYay), in one transaction. A new card is read back so that it shows
// its id and the table's defaults. False when nothing was saved (the reason has been shown).
// metinTemizle false stores the texts as typed (the personnel card).
bool fnk_CariKartKaydet(db::Dataset& kart, bool metinTemizle = true);
// The code box's button: an empty CHKODUTXT gets the next value of the counter `sayac`, taken.
// False (and nothing changes) when a code is already there.
bool fnk_CariKoduVer(db::RowSet& kart, const QString& sayac = QStringLiteral("CariKoduTXT"));

// ---- duplicates

// Another live card (not deleted, not retired, not aktifID; of any kind, personnel too) whose
// column KontrolField (CHKODUTXT, UNVAN, TCKIMLIK or VERGINO) equals the trimmed text. Its id
// (0 when none), title, national id, code and tax number; an empty trimmed text finds nothing.
tfCariInfo fnkCtrl_Field(const QString& KontrolField, const QString& GelenMetin, int aktifID);

enum class TCariKontrolAlani { Kod, Unvan, TCKimlik, VergiNo };

struct TCariMukerrer {
    tfCariInfo bulunan; // ck_CariID 0: nothing to ask
    QString soru; // the question to ask about it
};
// The duplicate check of a field left: code and title are compared as they will be stored
// (cleaned, unless metinTemizle is false: a card that stores them as typed); the code and title
// checks are skipped while their settings allow duplicates.
TCariMukerrer fnk_CariMukerrerBul(TCariKontrolAlani alan, const QString& metin, int aktifID, bool metinTemizle = true);
// Asks the check's question when a card was found: the found card's id when the answer was
// "Evet" (the window then loads it), else 0.
int fnk_CariMukerrerSor(TCariKontrolAlani alan, const QString& metin, int aktifID, bool metinTemizle = true);

// ---- groups

// The live account groups ("CariGrup_1") for the group box: the statement (one bound value).
QString fnk_CariGrupSorgusu(const db::RowSet& grup);
inline constexpr char16_t kCariGrupTuru[] = u"CariGrup_1";

// ---- the opening-balance row (a plain entry of kind 0 in CARIHAREKET)

// Declares the journal columns the opening-balance page writes.
void fnk_DevirAlanlariKur(db::RowSet& har);
// The journal query opened empty ("... CARIHAREKETID=0"). False when it failed (shown).
bool fnk_DevirSorgusuAc(db::Dataset& har);
// The row's currency: the card's when it has at least two characters, else the company's.
QString fnk_DevirParaBirimi(const QString& kartParaBirimi);
// New-row defaults: the account, its title and currency, today, now, kind, side and payment code
// 0, amounts 0, GUNONCEUYAR 1, no due warning, "DEVİR HAREKETİ", a new record key.
void fnk_DevirVarsayilanlari(db::RowSet& har, int cariId, const QString& unvan, const QString& kartParaBirimi);
// What keeps the row from being saved, or empty: no account, an amount of 0, an amount below 0.
QString fnk_DevirKontrol(int cariId, double tutar);
// Before-post: the amount on its side, the next "CariHareketEvrakNo" for an empty document number,
// the card's title, no cash account, a record key when missing.
void fnk_DevirKaydetOncesi(db::RowSet& har, const QString& unvan);
// "KAYDET" of the opening-balance page: the checks (their message shown), then the post in one
// transaction with the counter it takes. False when nothing was written.
bool fnk_DevirKaydet(db::Dataset& har);
