#pragma once
// The stock balance rule: which journal rows count for a card on each screen, the sums the
// screens select, the "Kalan Miktar Durumu" filter, the date range and its warning, the status
// text, and the per-currency balance of one card. Quantities are in the base unit and never
// converted between currencies.
//
// Invariants:
// - Only live rows (SILINDI not True) of the card (STOKID > 0) count; each preset names its kinds
//   and whether warehouse-transfer rows (DEPOTRANSFERISLEMI) count.
// - A remainder is rounded to 6 decimals before it is classified, so a float residue
//   (0.1 + 0.2 - 0.3) is 0 and "-"; -0.005 stays "EKSİ STOK".
// - The statements are written once in the program's dialect for the SQL layer's open routine;
//   no typed value enters them (dates through the SQL layer's date formatter).
#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class RowSet;
}

// One named preset per screen that shows a balance.
enum class TStokBakiyeOnAyar {
    KartVeSecici, // card dialog, picker: kinds below 100 but 2, no transfer rows
    Liste, // stock list and its one-card refresh: 1, 3, 7, 9, no transfer rows, IPTAL not True
    Profil, // stock profile: 1, 3, 7, 9, no transfer rows
    OnbellekVeEksiKontrol, // balance cache, limit watch, negative-stock check: 1, 3, 7, 9, no transfer rows
    ParaBirimi, // per-currency balance: every kind, transfer rows included
    DepoDagilimi, // warehouse distribution: 1, 3, transfer rows included
    SonFiyat, // last purchase and sale price: 1, 3, 7, transfer rows included
    HareketSecici, // the account movement grid's stock lookup: 1, 3, 7, 9, transfer rows included
    Planlama, // production planning's stock on hand: 1, 3, 7, 9, transfer rows included
    DurumRaporu, // stock status report: 1, 3, 7, 9, no transfer rows
    DurumRaporuTransferli, // the same with transfer rows (its box)
    DurumRaporuStok, // its module "Stok Hareketleri": 1, no transfer rows
    DurumRaporuDepo, // its module "Depo Hareketleri": transfer rows of kind 1 alone
    DurumRaporuFatura, // its module "Fatura Hareketleri": 3
    DurumRaporuUretim, // its module "Üretim Hareketleri": 9
    Depo, // stock on hand in one warehouse (transfers, warehouse status and movements): kinds below 100,
          // transfer rows included
};

// The condition a journal row (under `alias`, e.g. "tblSTOKBAKIYE"; empty for no alias) must meet
// to count for the preset, without the card's id: starts with the live mark, ends with a blank.
QString fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar onAyar, const QString& alias);

// A date range on TARIH (both ends inclusive, dates without time); an unset range restricts nothing.
struct TStokBakiyeAraligi {
    QDate baslangic;
    QDate bitis;
    bool gecerli() const { return baslangic.isValid() && bitis.isValid(); }
};
// "UYARI : <start> ile <end> tarihli Stok Miktarları gösteriliyor. Bu durum stok miktarlarını
// yanlış yansıtabilir." in the short date format; empty without a range.
QString fnk_StokBakiyeUyarisi(const TStokBakiyeAraligi& aralik);

// The FROM part of a card search with balances: StokKart as tblMAIN left-joined on STOKID with
// the preset's per-card sums as tblSTOKBAKIYE (HSB_GIRSTOKMIK, HSB_CIKSTOKMIK and, for Liste,
// HSB_GIRENSTOKTUTAR, HSB_CIKANSTOKTUTAR; HSB_KALANSTOKMIK, in - out rounded to 6 decimals, for the
// "Kalan Miktar Durumu" conditions), summed once per card before the join. A card condition over
// StokKart as tblMAIN limits the sums to those cards (its parameters come first, before the
// statement's own; the caller repeats the condition in its WHERE). A row condition over the
// journal without alias ("and PARABIRIMID=? ") narrows the counted rows further; its parameters
// come before the card condition's.
QString fnk_StokBakiyeKaynak(TStokBakiyeOnAyar onAyar, const TStokBakiyeAraligi& aralik = {},
    const QString& kartKosulu = {}, const QString& satirKosulu = {});
// The select items of those sums, null-safe (a card without counted rows has 0 and 0), with their
// names, separated by ", " and without a leading comma.
QString fnk_StokBakiyeAlanlari(TStokBakiyeOnAyar onAyar);

// One card's sums under the preset, null-safe, as HSB_GirStokMik and HSB_CikStokMik; the card's id
// is the one "?" to bind.
QString fnk_StokBakiyeToplamSorgusu(TStokBakiyeOnAyar onAyar);

// "Kalan Miktar Durumu", index 0 to 4 in the box's order.
enum class TKalanMiktarDurumu { Tumu, Eksi, Arti, Sifir, SifirOlmayan };
QStringList fnk_KalanMiktarDurumlari(); // "TÜMÜ", "Eksi Miktarlılar", "Artı Miktarlılar", ...
// The condition of a choice over the joined sums, starting with " and " (empty for "TÜMÜ"). The
// sign choices need counted rows (a card without any is in neither); the zero choices count such a
// card as 0. Positive: sum >= 0.1; negative: sum <= -0.1; zero: strictly within ±0.01.
QString fnk_KalanMiktarKosulu(TKalanMiktarDurumu durum);

// The remainder in - out, rounded to 6 decimals.
double fnk_KalanStokMiktari(double giren, double cikan);
// "NORMAL" above 0, "EKSİ STOK" below 0, "-" at 0 (after the rounding above).
QString fnk_StokDurumu(double kalan);
// Declares HSB_GIRSTOKMIK and HSB_CIKSTOKMIK (tag 1, out of the generated select list; kept when
// already declared) and the computed CALC_KalanStokMik (float) and CALC_StokDurumu (text 50),
// filled from them by the two functions above. Call while the dataset is closed.
void fnk_StokKalanAlanlariKur(db::RowSet& r);

// An average unit price over summed rows: SUM(tutar) / SUM(miktar) when the amount sum is above 0
// and the quantity sum is not 0, else 0.0, in the program's dialect (the divisor guarded on its
// own as well, since a server may work out both branches of a condition over sums).
QString fnk_StokOrtalamaFiyati(const QString& tutar, const QString& miktar);

// The per-currency balance of one card: one row per PARABIRIMID of its live rows (every kind,
// transfer rows included) with HSB_GIRENSTOKMIK, HSB_CIKANSTOKMIK, HSB_ORT_GIREN_BFIYAT,
// HSB_ORT_CIKAN_BFIYAT (0 when the quantity sum is 0), HSB_TOPSATISMALIYETI, HSB_SATISKARZARAR,
// HSB_GIRENSTOKTUTAR, HSB_CIKANSTOKTUTAR, HSB_GIRENSTOKTUTAR_KDVSIZ, HSB_CIKANSTOKTUTAR_KDVSIZ,
// HSB_GIREN_KDVTUTAR, HSB_CIKAN_KDVTUTAR, HSB_GIREN_TOPISK, HSB_CIKAN_TOPISK, PARABIRIMID.
QString fnk_SQL_StokBakiye(int vStokID);
