#pragma once
// The rules of one retail sale as the point-of-sale window uses them: the header prepared for the
// logged-in cashier and stored with its first line, reopening a stored sale, the lines added by
// barcode or tile, deleted or discounted by an amount, the totals refresh, the amount due and the
// over-payment of a corrected sale, the question before the next sale, turning the sale into an
// invoice on an account, the previous sales, the payment list and its deletion, the favourite
// tiles and the printed receipt.
//
// Invariants: a retail sale is a FaturaBASLIK header of kind 6 on the cashier's card with journal
// lines of kind 7 by FATURAID; a new sale is stored with its first line (the line editor's add
// stores it just before, and removes it again when left without a line); a line's add, store or
// delete writes the sale's stored totals in its own transaction; a stored payment of the sale is never
// rewritten (its currency stays as it was made); every user action writes in one transaction, and
// amounts due are decided in kuruş; typed text is always bound.
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaYazdir.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

inline const QString kPerkSatisFisNo = QStringLiteral("PerkSatisFisNo");

// ---- windows
// The name of a further point-of-sale window: "PerkSatis1" followed by the counter's value.
QString fnk_PerkPencereAdi(int sayac);

// ---- header
// The sale's id: the stored header's FATURAID, 0 while it is only prepared.
int fnk_PerkSatisId(const db::RowSet& baslik);
// A new sale of the cashier: the header opened empty and a new record inserted with the defaults
// (kind 6, today, now, a record key, the cashier's card, the first live warehouse, the company's
// currency at rate 1); not stored. False with "Perakende Cari Bulunamadı" shown when the cashier's
// card cannot be read (or the id is below 1).
bool fnk_PerkYeniSatis(db::Dataset& baslik, int kasiyerId);
// Reopening a stored sale for the cashier.
enum class TPerkAcilis {
    Acildi,
    Yok, // no such header: nothing said
    Yetkisiz, // "Bu Satışı düzeltme yetkiniz Bulunmuyor."
    KasiyerYok // "KAsiyer Hesabı Bulunamadı"
};
TPerkAcilis fnk_PerkSatisAc(db::Dataset& baslik, int satisId, int kasiyerId);
// Stores a header that is being inserted or edited, an empty receipt number taking the next
// "PerkSatisFisNo", in one transaction. True when nothing was pending or it was stored; false when
// it failed (said so; the header keeps its edits and the number it had).
bool fnk_PerkBaslikKaydet(db::RowSet& baslik);
// "Depo Seçin :": the header takes the warehouse (stored with the header's next store).
void fnk_PerkDepoSec(db::RowSet& baslik, int depoId, const QString& depoAdi);

// ---- lines
// Opens the live kind-7 lines of the sale with the computed HSB_ fields, by date and line id;
// writes go to the journal by its key. Throws when the database cannot be read.
void fnk_PerkKalemleriAc(db::Dataset& kalemler, int satisId);
// The posting core's retail line routine (lines of one item merge when the settings say so): by
// barcode or scale label (blank text adds nothing), by tile (stock id). A new sale's header (which
// takes its receipt number then), the line and the sale's stored totals are written in one
// transaction: a sale is never stored without a line (a stored sale's pending edits are stored
// first). The new or raised line's id; 0 when nothing was added (said so: "Stok Bulunamadı", the
// stock refusal), and then a new sale is back as it was prepared, without a number.
int fnk_PerkBarkodEkle(db::Dataset& baslik, const QString& barkod);
int fnk_PerkStokEkle(db::Dataset& baslik, int stokId);
// "Ürün Ekle": the line editor (`editor`, given the sale's id) works on a stored sale, so a pending
// header is stored first; a new sale left by the editor without a line is removed again (its
// header deleted in one transaction) and the header is back as it was, pending.
void fnk_PerkUrunEkle(db::Dataset& baslik, const std::function<void(int)>& editor);
// "SİL": asks "Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?." and marks the live line deleted with the
// sale's totals recomputed, in one transaction. False on "Hayır" or a failure (said so).
bool fnk_PerkKalemSil(int hareketId);
// "İSK1 %": the discount typed as an amount on the lines dataset's current line (the invoice's
// rule: base = price excluding VAT × quantity before discounts, 0 ≤ amount ≤ base) stored with the
// line's recompute and the sale's stored totals in one transaction. Empty when stored; else the
// message (nothing stored).
QString fnk_PerkIskontoTutari(db::RowSet& kalem, double tutar);

// ---- totals
// The totals refresh of a stored sale: the header's values into its live lines (never into its
// payments) and the lines and the payments in the sale's currency summed into the header, in one
// transaction. True when done or nothing is stored yet; false when it failed (said so). `toplamlar`
// gets the sums written (zero for a sale not stored).
bool fnk_PerkToplamlariYenile(const db::RowSet& baslik, TFaturaToplamlari* toplamlar = nullptr);
// The amount due: the total including VAT less the paid total, to the kuruş.
double fnk_PerkKalanTutar(const TFaturaToplamlari& t);
// The over-payment of a sale whose payments exceed its net total (after a correction): "Fazla
// Ödeme Yapılmış: " and the difference to the kuruş, as the invoice form decides it; empty when
// the sale is not paid more than its total.
QString fnk_PerkFazlaOdemeMetni(const TFaturaToplamlari& t);
// What a correction of a sale (a line deleted, changed or discounted) says when it leaves the
// sale paid more than its total; empty otherwise.
QString fnk_PerkDuzeltmeUyarisi(const TFaturaToplamlari& t);
// "YENİ SATIŞ": with something due asks "SATIŞ İÇİN ÖDEME KAYDEDİLMEDİ!\rYİNE DE DEVAM ETMEK
// İSTİYORMUSUNUZ? "; true when the next sale may start.
bool fnk_PerkYeniSatisOnayi(const TFaturaToplamlari& t);

// ---- turning the sale into an invoice ("Cari Karta Aktar")
// The first question; true on "Evet".
bool fnk_PerkCariyeAktarSor();
// The stored sale becomes an invoice of account cariId: the header takes the account's eight
// columns, kind 2 and the next number of the sales invoice series (the receipt's number is of
// another counter), the live lines kind 3, the totals, the header-to-lines copy and the posting
// row of the net amount, all in one transaction; the payments keep their link. False when there is
// no stored sale, no live card or a write failed (said so; the header is read back as stored).
bool fnk_PerkCariKartaAktar(db::Dataset& baslik, int cariId);

// ---- previous sales and payments
// The cashier's live retail sales, the latest first.
void fnk_PerkOncekiSatislarAc(db::Dataset& liste, int kasiyerId);
// The question of the previous sales' "DÜZELT"; true unless "Hayır".
bool fnk_PerkSatisDuzeltSor(const QString& evrakNo);
// The live payment rows of the sale (every column of the journal).
void fnk_PerkOdemeleriAc(db::Dataset& liste, int satisId);
// The payment list's "SİL": asks "ÖDEME KAYDINI SİLMEK İSTİYOR MUSUNUZ?." and marks the row deleted
// with the paid sale's totals recomputed, in one transaction. False on "Hayır" or a failure.
bool fnk_PerkOdemeSil(int hareketId);

// ---- favourite tiles
// At most 50 live stock cards (not services) with a barcode that are marked as favourites.
QString fnk_PerkFavoriSorgusu();
inline constexpr int kPerkFavoriSiniri = 50;
// A tile's rich text: the name's first 27 characters in bold 9 pt, then the retail price
// ("###,###,##0.00") right-aligned in bold 17 pt.
QString fnk_PerkFavoriMetni(const QString& stokAdi, double fiyat);

// ---- the printed receipt
// The data sets "persBaslik", "perkKalemler", "perkKDVListe" (by exemption code, text and rate,
// the base summed), "perkIskontoListe", "perkTevkifatListe", "perkFaturaTutar" and "perkCariBilgi".
TBelgeRaporTanimi fnk_PerkRaporTanimi();
// " Yazdır": "1. Satış Fişi" ... and their templates "perksatis/ana-satis-fisi1.fr3" ...
QStringList fnk_PerkYazdirMenusu();
QString fnk_PerkSablonu(int menuSirasi);
// Previews the stored sale with the menu entry's template.
void fnk_PerkYazdir(int satisId, int menuSirasi);
