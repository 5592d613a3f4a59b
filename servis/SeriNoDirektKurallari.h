#pragma once
// Serials entered without a document ("Seri No Ekleme"): the list of one kind's direct entries,
// the checks and the write of "SERİ NO EKLE", and the row rules of the editable grid. The window
// TFrmSeriNoEkleSeri only wires its controls to these.
//
// Invariants: a live direct entry's text is unique within its kind (a serial from a document or
// a direct entry of the other kind does not count); every post sets GARANTIBITISTARIHI to TARIH +
// GARANTIGUN days; no row is posted without a stock card.
#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// What "SERİ NO EKLE" writes.
struct TDirektSeriNo {
    QString seriNo; // "Seri No :"
    int islemKodu = 0; // "Seri No Türü Belirleyin": 0 "Satılan Ürün", 1 "Alınan Ürün"
    int stokId = 0; // "Stok Adı :" (0: none chosen)
    QString stokAdi;
    int cariId = 0; // "Cari Adı :" (0: none chosen)
    QString unvan;
    QDate tarih; // "Tarih :"
    int garantiGun = 365; // "Garanti (gün)"
};

// Declares the columns of the direct-entry grid and sets its row rules: a new row's defaults
// (kind `islemKodu()` at that moment) and the before-post step (the end date; a row without stock
// refused with "Stok Kartı Seçilmemiş. Lütfen Seri nonun kaydededileceği bir stok kartı seçin",
// a short or duplicate text refused as on adding).
void fnk_DirektSeriNoAlanlariKur(db::Dataset& liste, std::function<int()> islemKodu);
// Opens the live direct entries of the kind. False when it failed (the error window said why).
bool fnk_DirektSeriNolariAc(db::Dataset& liste, int islemKodu);

// The checks of "SERİ NO EKLE" in their order ("" when it may be written): a text shorter than 2,
// no stock chosen, a live direct entry of the same kind with this text. A database error of the
// duplicate lookup is thrown as std::runtime_error.
QString fnk_DirektSeriNoKontrol(const TDirektSeriNo& g);
// "SERİ NO EKLE": the checks (a refusal or a lookup error is shown), then a new row appended to
// `liste` and posted in one transaction. True when written.
bool fnk_DirektSeriNoEkle(db::Dataset& liste, const TDirektSeriNo& g);
