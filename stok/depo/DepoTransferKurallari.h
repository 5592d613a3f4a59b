#pragma once
// The rules of warehouse transfers in plain C++, so that tests drive them without a window: the
// slip being prepared (header and lines), the source-stock figures, the posting, and the slip
// list's search, description save and delete.
//
// Invariants:
// - A slip in DepoTransfer is a header row (BAGLI_TRANSFERID 0) and one row per line pointing at
//   it; every line gives two journal rows on the transfer account (out of the source warehouse,
//   then into the target), which carry the header's number, date and the line's ids.
// - A slip is written whole or not at all: the check pass over the lines, the slip number taken
//   from its counter, the header, the lines, the journal rows and their recompute run in one
//   transaction (BEGIN IMMEDIATE on the embedded engine, so a second user's check waits for it).
// - Only the description of a posted slip can change; a delete marks the header, its lines and
//   its journal rows in one transaction, and only after the answer "Evet".
// - No typed value enters a statement's text.
#include "core/SharedTypes.h"
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"
#include "stok/depo/DepoKurallari.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Dataset;
class MemDataset;
class RowSet;
} // namespace db

// ---- the slip being prepared

struct TTransferFisi {
    QString fisNo; // "Transfer Fiş No :"; empty takes the counter's next number at posting
    QDate tarih; // "Tarih :"
    QDateTime saat; // when the slip was opened
    QString aciklama; // "Aciklama :"
    int kaynakDepoId = 0;
    QString kaynakDepoAdi;
    int hedefDepoId = 0;
    QString hedefDepoAdi;
};

// The warehouses both combos offer: every DEPOTANIM row, deleted ones too, in table order. Empty
// when the statement failed (shown).
QList<TDepoBilgisi> fnk_TransferDepolari();

// A new slip: today, now, both warehouses the first of `depolar` (none: 0 and empty).
TTransferFisi fnk_YeniTransferFisi(const QList<TDepoBilgisi>& depolar);

// The number button: an empty number takes the next number of "DepoTransferFisNo" (taken); a
// typed one is left alone.
void fnk_TransferFisNoVer(TTransferFisi& fis);

// Declares the line table's fields (TransferID auto-numbered, KaynakDepoID, HedefDepoID, StokID,
// StokAdi, StokKoduTXT, Barkod, StokBirim, StokBirimKodu, Miktar, BFiyat, ParaBirimID, Pasif,
// DepoAdi, TransferFisNo) and the computed "TopFiyat" (Miktar × BFiyat), then opens it empty.
void fnk_TransferKalemAlanlariKur(db::MemDataset& kalemler);

// Appends a line of the card: quantity 1, its first sale price, the company's currency, the slip's
// two warehouses.
void fnk_TransferKalemEkle(db::MemDataset& kalemler, const TTransferFisi& fis, const tfStokInfo& kart);

// The barcode box on Enter: the live, not retired card with that barcode (or the scale card whose
// barcode prefix it starts with) becomes a line. Empty when a line was added or the text was
// blank; else the message to show ("<text> Barkodlu Stok Bulunamadı").
QString fnk_TransferBarkodEkle(db::MemDataset& kalemler, const TTransferFisi& fis, const QString& barkod);

// ---- the source stock ("STOK DURUMU")

struct TDepoStokDurumu {
    double topGiren = 0;
    double topCikan = 0;
    double topKalan = 0;
};
// The card's live rows in the warehouse with a kind below 100, transfer rows included. All 0 for a
// card or warehouse id below 1 or a failed read (shown).
TDepoStokDurumu fnk_DepoStokDurumu(int depoId, int stokId);

// ---- " TRANSFER BAŞLAT "

// The checks before the question: the same warehouse on both sides, no line or the current line
// without a card. Empty when posting may go on.
QString fnk_TransferOnKontrol(const TTransferFisi& fis, const db::MemDataset& kalemler);

// Posts the slip: the checks above (their message shown), the question ("Evet" only goes on), then
// in one transaction the check pass over every line (a quantity below 1; unless `yinedeAktar` with
// "no negative stock" off, a card whose lines together take more than the source's remainder), the number, the
// header, and per line its slip row, its out row and its in row with the posting core's recompute.
// A refused line is shown and writes nothing; a failed write rolls everything back and says so.
// The new header's id, 0 when nothing was written. On success `fis.fisNo` holds the number used.
int fnk_DepoTransferBaslat(TTransferFisi& fis, db::MemDataset& kalemler, bool yinedeAktar);

// ---- the slip list

// Declares the DepoTransfer columns on the closed dataset.
void fnk_TransferFisAlanlariKur(db::RowSet& fisler);
// The live slips' headers; with the range ticked, those whose TARIH lies in it (whole days).
TSorgu fnk_TransferFisSorgusu(const TTarihAraligi& aralik);
// Opens them; every later post of a row writes its description only (any other change is put
// back first), in one transaction. False when the statement failed (shown).
bool fnk_TransferFisleriAc(db::Dataset& fisler, const TTarihAraligi& aralik);
// The live lines of slip `fisId`; closed for 0.
bool fnk_TransferKalemleriAc(db::Dataset& kalemler, int fisId);
// The live journal rows of slip `fisId` (with the account, card and warehouse columns and the line
// figures), only those of line `kalemId` when it is above 0; closed for a slip id 0.
bool fnk_TransferHareketleriAc(db::Dataset& hareketler, int fisId, int kalemId);

// " KAYDET ": posts the slip row being edited when it has changes (its description only, as
// above). True when written (the caller says "Değişiklik Başarıyla Kaydedildi").
bool fnk_TransferFisKaydet(db::Dataset& fisler);

// " FİŞ SİL ": with no slip, "Silinecek Fiş Bulunamadı!"; else asks ("Evet", "Hayır") and on
// "Evet" marks the header, its lines and its journal rows deleted with the time and the user, in
// one transaction. True when marked.
bool fnk_TransferFisSil(int fisId);
