#pragma once
// The rules of production runs (URETIMBASLIK rows and their kind-9 journal rows) in plain C++, for
// the run window, the run list and the movement router: the run's load, new row and save with its
// number, carrying it out (again) from its recipe, and the delete.
//
// Invariants:
// - Carrying out a run is one transaction: the run row (numbered when its number is empty), the
//   old rows marked deleted and every new row with its recomputed columns are all kept, or none.
//   Afterwards each card of the run is queued for the balance cache.
// - A run writes one product row and one row per live component, each with the run's date (day
//   only), warehouse, and the company's currency; component quantities are scaled by run quantity
//   over the recipe's batch quantity, which must be above 0.
// - A run whose recipe is deleted, or has no live component, writes nothing.
// - Rows are never removed: a delete marks the run and its kind-9 rows, in one transaction.
#include "core/data/VeriSeti.h"
#include "stok/uretim/ReceteKurallari.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the run row

// Declares every URETIMBASLIK column on a closed query (those it lacks).
void fnk_UretimAlanlariKur(db::RowSet& r);
// Run `id` (deleted ones too) into the query; empty when there is none. False when the read failed.
bool fnk_UretimBul(db::Dataset& uretim, int id);
// Starts a new run: today, "ÜRETİM AÇIKLAMASI GİRİN", the first live warehouse.
void fnk_UretimYeni(db::Dataset& uretim);
// The recipe chosen in the picker (its row by upper-case name) onto the run, the quantity
// set to the recipe's batch quantity.
void fnk_UretimReceteKoy(db::RowSet& uretim, const QVariantMap& recete);
// After the recipe editor: the recipe's name, product and unit again (the quantity kept).
void fnk_UretimReceteYenile(db::RowSet& uretim);
// The warehouse chosen in the combo: its id and name together.
void fnk_UretimDepoKoy(db::RowSet& uretim, int depoId, const QString& depoAdi);
// "Oto.Kod Ver": an empty number takes the next one of "UretimEvrakNo".
void fnk_UretimNoVer(db::RowSet& uretim);
// "KAYDET": posts the run being edited or inserted, an empty number taking the next one of the
// counter in the same transaction. False when the write failed (shown; the row stays as typed).
bool fnk_UretimKaydet(db::Dataset& uretim);

// ---- the run's movements

// Declares the journal columns the run window shows, with the line arithmetic's HSB_ fields.
void fnk_UretimHareketAlanlariKur(db::RowSet& r);
// The live kind-9 rows of run `uretimId`, in the order they were written.
bool fnk_UretimHareketleriAc(db::Dataset& hareketler, int uretimId);

// ---- carrying out

// One journal row a run writes.
struct TUretimSatiri {
    int stokId = 0;
    int islemKodu = 0; // 1 in, 0 out
    double miktar = 0;
    QString stokAdi, stokBirim, stokBirimKodu, stokKodu, barkod;
    double bfiyat = 0;
    bool kdvDahil = false;
    double kdvOran = 0;
};
// The product row, then one row per component, for `miktar` made of a recipe whose batch
// quantity is above 0.
QList<TUretimSatiri> fnk_UretimSatirlari(
    const TReceteBilgisi& recete, const QList<TReceteBilgisi>& kalemler, double miktar);

// " ÜRETİM İŞLEMİ YAP": the checks and questions (a quantity of 0 or below: "Miktar Sıfırdan büyük
// olması gerekir."), then (again) the rows in one transaction, then "İŞLEM BAŞARIYLA
// TAMAMLANDI...". With "no negative stock" on, a card the run takes out of (less what it puts in)
// passes the stock check without the run's old rows first; a refusal writes nothing. True when
// the rows were written.
bool fnk_UretimYap(db::Dataset& uretim);

// ---- the list

TSorgu fnk_UretimListeSorgusu(const QString& kolonListesi);
bool fnk_UretimListeAc(db::Dataset& d);
// "  KAYIT SİL  ": asks (buttons "Evet", "Hayır"); only "Evet" marks the run's kind-9 rows and
// the run deleted, in one transaction, and queues the run's cards. Id 0 says "Geçerli Kayıt
// Bulunamadı". True when it was deleted.
bool fnk_UretimSil(int uretimId);
