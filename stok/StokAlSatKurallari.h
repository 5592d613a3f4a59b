#pragma once
// The rules of the stock purchase and sale dialog in plain C++, so that tests drive them without
// the window: one journal row of kind 1 (a sale out of stock and onto the account's debit, or a
// purchase into stock and onto its credit) without an invoice.
//
// Invariants: only a live kind-1 row that is no warehouse-transfer row is ever opened for editing
// (invoice, retail, production and transfer rows belong to their documents). A row is saved with a
// card, an account, a quantity above 0 and a price of 0 or more; its number, record key, title,
// description, the row and the posting core's recompute of its stored columns are written in one
// transaction, or nothing is and the row stays as typed. With "no negative stock" on, a sale
// passes the stock check in that transaction first. The saved row's card (and the card an edit
// took it from) is queued for the balance cache and the limit watch; no price update.
#include "core/SharedTypes.h"
#include "stok/depo/DepoKurallari.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TStokBirimi;

// ---- the row

// Opens the journal row with its account and card columns and the core's line figures (HSB_), on
// the shared connection: "TOP 1" by CARIHAREKETID, deleted rows too; empty for 0 or a missing row.
// False when the statement failed (shown).
bool fnk_StokAlSatAc(db::Dataset& har, int hareketId);

// Why the loaded row is not edited here; empty when it is. A missing or deleted row: "Düzletmek
// için Uygun Stok Hareketi Bulunamadı "; a row of another kind or a warehouse transfer says where
// it is edited.
QString fnk_StokAlSatDuzeltmeEngeli(const db::RowSet& har);

// Appends the new row: kind 1, a sale, today, now, a new record key, VAT 20 % included, quantity 1
// at price 0 in the base unit ("ADET", "C62", "X" 1), discounts 0, the company's currency, the
// first of `depolar`. Then the account `sth_CariID` when it exists, the warehouse `sth_DepoID`
// when 1 or more, and the card `sth_StokID` when it exists (fnk_StokAlSatKartSec).
void fnk_StokAlSatYeni(db::Dataset& har, const tfStokHarInfo& bilgi, const QList<TDepoBilgisi>& depolar);

// The card `stokId` into the row through the core's card lookup ("CTRL_STOKHAREKET"): its texts,
// its base unit also as the chosen unit (factor 1), its VAT rate, and its sale or purchase price
// by the row's side while the row's price is 0. The card's texts are set first, so that a card
// the lookup does not find (retired) still names the row.
void fnk_StokAlSatKartSec(db::RowSet& har, int stokId);

// The account chosen in the picker: CARIID and UNVAN, and the account's currency when the row has
// none.
void fnk_StokAlSatCariSec(db::RowSet& har, int cariId, const QString& unvan, const QString& paraBirimi);

// The side ("İŞLEM TÜRÜ :"): 0 sale, 1 purchase. The price stays as it is.
void fnk_StokAlSatIslemSec(db::RowSet& har, int islemKodu);

// The side's caption: "Stok Satış İşlemi" (0) or "Stok Alış İşlemi" (1).
QString fnk_StokAlSatIslemAdi(int islemKodu);

// ---- "DEVAM "

enum class TStokAlSatYeri { Yok, CariSec, StokSec, Depo };
struct TStokAlSatUyari {
    TStokAlSatYeri yer = TStokAlSatYeri::Yok; // Yok: the price page may be shown
    QString balon; // the balloon on `yer`
    QString baslik;
    int sure = 5000;
    QString mesaj; // the message that follows the balloon; empty: none
};
// The first failing check of: an account, a card, a warehouse.
TStokAlSatUyari fnk_StokAlSatDevamKontrol(const db::RowSet& har);

// ---- "KAYDET "

// In this order: price 0 asks "Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"
// (Hayır stops); a quantity of 0 or less, a price below 0, no account, no card are refused with
// their messages; the side's question (Hayır stops). Then, in one transaction: the stock check
// of a sale (fonkKontrol().fnk_StokHarBeforePost: "Stok Miktarınız yetersiz ..." stops), the number
// ("StokHareketEvrakNo": with CBKodBolumuBossaKodVer on only for an empty EVRAKNO, off always a new
// one), UNVAN from the account card when it differs, the record key when empty, the description
// STOKADI + " # " + MIKTAR + "-" + STOKBIRIM when empty, "CariHareketEvrakNo" for a number still
// empty, the post and the core's recompute of the row. The saved row's id; 0 when nothing was
// saved (a failure has been shown and the row is as typed).
int fnk_StokAlSatKaydet(db::Dataset& har);
