#pragma once
// The rules of the two per-warehouse screens (stock status and stock movements) in plain C++, so
// that tests drive them without a window: the amounts and quantities of each item in a warehouse,
// the warehouse's journal rows under the screen's filters, and the one-sided delete of a transfer
// row.
//
// Invariants: a warehouse counts its live rows with a stock and its own DEPOID (never 0) of every
// kind below 100, transfer rows included; there is no threshold, so an item bought and sold again
// is listed with 0 and negative remainders show as they are. Amounts are never converted between
// currencies: the amounts list has a line per item, unit and currency, the quantities list one per
// item and unit. The currency code and dates are bound.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- stock status

// The amounts statement ("DEPO STOK TUTARLARI") and the quantities statement ("DEPO MİKTARLARI")
// of warehouse depoId, one line per item and unit (and currency), ordered by the item's name.
TSorgu fnk_DepoStokTutarSorgusu(int depoId);
TSorgu fnk_DepoStokMiktarSorgusu(int depoId);
// Declares the columns of the two lists (the quantities list has no PARABIRIMID and no amounts).
// Call while closed.
void fnk_DepoStokAlanlariKur(db::RowSet& r, bool tutarlar);
// Opens both lists of the warehouse; false when a statement failed (shown).
bool fnk_DepoStokDurumuAc(db::Dataset& tutar, db::Dataset& miktar, int depoId);

// The print menu: caption and template.
QList<std::pair<QString, QString>> fnk_DepoDurumSablonlari();

// ---- stock movements

// "Depo Transfer Türü" and "İŞLEM TÜRÜ", index 0 to 2 each.
QStringList fnk_DepoTransferTurleri(); // "Tüm Kayıtlar", "Sadece Depo Transferleri", "Depo Transferlerini Hariç Tut"
QStringList fnk_DepoIslemTurleri(); // "Tüm Kayıtlar", "DEPO ÇIKIŞLARI (Satış)", "DEPO GİRİŞLERİ (Alış)"

struct TDepoHareketArama {
    int depoId = 0;
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    TTarihAraligi tarih; // "Tarih Aralığı Belirle", whole days on TARIH
    int transferTuru = 0;
    int islemTuru = 0;
};
// The WHERE and ORDER BY of the movement list (oldest first, by id within a day).
TSorgu fnk_DepoHareketKosulu(const TDepoHareketArama& a);
// Opens the movement list through the stock screens' movement query (warehouse name joined) and
// puts the cursor on the last row. Warehouse 0 (an empty list) closes it. False when it failed.
bool fnk_DepoHareketAc(db::Dataset& d, const TDepoHareketArama& a);

// The print menu: caption and template.
QList<std::pair<QString, QString>> fnk_DepoHareketSablonlari();

// "DEPO GİRİŞ" for a side other than 0, "DEPO ÇIKIŞ" for 0.
QString fnk_DepoHareketYonu(int islemKodu);

// ---- one-sided transfer delete

// The answers of the question and the refusal.
QString fnk_DepoTransferSilUyarisi(); // a row that is not a transfer row
QString fnk_DepoTransferSilSorusu();
// "TRANSFER SİL" on journal row hareketId: a row that is not a live transfer row is refused with
// the warning; otherwise only "Evet" marks this row alone deleted (time and user), its partner in
// the other warehouse and the slip stay. True when it was marked.
bool fnk_DepoTransferSil(int hareketId);
