#pragma once
// The rules of cash accounts (KASABANKATANIM rows: 1 cash box, 2 bank account, 3 card terminal) in
// plain C++, so that tests drive them without a window: the balance statement, the search shared
// by the cash list and the cash picker, loading, creating and saving a card, its code from the
// counter, and deleting or retiring it.
//
// Invariants: a cash account has no movement table; its balance is ALACAK − BORC of its live
// journal rows with a payment code other than 0, per currency and never converted, while the
// list and the picker show the difference over all its live rows. Typed values (search text,
// currency, name) are bound, never part of a statement's text; the search field is one of ours.
// Saving a card and copying its name into its journal rows are one transaction.
#include "core/data/VeriSeti.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The kinds of KASABANKATURU.
enum TKasaBankaTuru { kbtKasa = 1, kbtBanka = 2, kbtPos = 3 };

// ---- balance

// The balance statement of one account (program dialect, for the SQL layer's open routine): one
// row per currency with KASABANKAID, PARABIRIMID, GIRENTUTAR, CIKANTUTAR, KALANTUTAR and the
// range, before and after columns (HSB_...). Without the date filter the range columns repeat
// the totals and the before/after columns are 0. vKasaBankaTurID and vPB do not restrict it.
QString fnk_HSBKasaBakiye(int vKasaBankaID, int vKasaBankaTurID, bool vTarihFiltre, const QDateTime& vBaslaTarih,
    const QDateTime& vBitisTarih, const QString& vPB);
// Declares the balance result's columns on a closed dataset (when missing).
void fnk_KasaBakiyeAlanlariKur(db::RowSet& bakiye);

// ---- the card

// Declares the KASABANKATANIM columns of the card query.
void fnk_KasaAlanlariKur(db::RowSet& kasa);
// Loads account id (deleted and retired ones too) into the card query; empty when none. With
// kosulsuz the query takes the table's first row instead.
bool fnk_KasaBul(db::Dataset& kasa, int id, bool kosulsuz = false);
// Appends a new account of the kind with its default name ("YENİ KASA", "YENİ BANKA",
// "YENİ POS HESABI") and the company's currency.
void fnk_KasaYeni(db::Dataset& kasa, int tur);
// The dialog's title for a kind, adding or editing ("KASA EKLE" ... "POS HESABI DÜZELT").
QString fnk_KasaBaslik(int tur, bool yeni);
// " KAYDET": an empty name (blanks only) says "Kasa/Banka Adı Girilmemiş" and keeps the row in
// edit mode. Otherwise posts the row (an empty currency becomes the company's) and writes its
// name into KASABANKAADI of its journal rows, in one transaction; a new row is read back with its
// id. False when nothing was saved.
bool fnk_KasaKaydet(db::Dataset& kasa);
// The code box's button: an empty KASAKODUTXT of a cash box gets the next "KasaKoduTXT", of a
// bank account the next "BankaKoduTXT" (taken). A card terminal has no counter. True when a code
// was given.
bool fnk_KasaKoduVer(db::RowSet& kasa);

// ---- delete or retire

// No live journal rows: after its question the account is soft-deleted with the time. Live rows:
// after its question it is retired (ESKIKASABANKA). Id 0 does nothing. Always 0.
int fnk_KasaBankaSilKurali(int iKasaBankaID);

// ---- the search of the cash list and the cash picker

struct TKasaAramaSecenek {
    QString aramaMetni; // matched anywhere in the search field, literally
    QString aramaAlani = QStringLiteral("KASABANKAADI"); // or "KasaKoduTXT"
    int tur = kbtKasa;
    bool eskiKasa = false; // only retired accounts, else only current ones
    QString paraBirimi; // "-" or empty: every movement currency
};

using TKasaAramaSorgu = TSorgu;

// One row per live account of the kind and movement currency, with TT_PARABIRIMID,
// TT_BORCCIKAN, TT_ALACAKGIREN and TT_KALANTUTAR summed over its live rows whatever their payment
// code; an account without live rows gives one row with its own currency and zero sums. Rows
// come in account id order, then currency. kolonListesi is the generated select list (alias
// "tblMAIN") of the dataset's own columns.
TKasaAramaSorgu fnk_KasaAramaSorgusu(const QString& kolonListesi, const TKasaAramaSecenek& s);
// Declares the search row's columns: the table's, then the TT_ sums (tag 1, out of the generated
// list). Call while closed.
void fnk_KasaAramaAlanlariKur(db::RowSet& r);
// Builds the statement on the dataset's columns and opens it through the SQL layer. False when
// it failed (the error window told why).
bool fnk_KasaAramaAc(db::Dataset& d, const TKasaAramaSecenek& s);
