#pragma once
// The stock list's rules without its window: the distribution of one card over the warehouses
// and the bulk update of the listed cards ("Toplu Stok Kartı Güncelleme").
//
// Invariants:
// - The distribution lists every row of DEPOTANIM, deleted warehouses too, with 0 where the card
//   has no counted rows (kinds 1 and 3, transfer rows included).
// - The bulk update changes exactly the cards it is given, all of them or none: one transaction,
//   no event processed while it runs. A percentage below -100 (a negative price) is refused.
#include <QList>
#include <QString>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the warehouse tab

// One row per warehouse (DEPOID order): DEPOID, DEPOADI, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK and
// HSB_KALANMIK = in - out; the card's id is the one "?" to bind.
QString fnk_DepoDagilimiSorgusu();
// Opens it for the card on the dataset. False when it failed (the error window told why).
bool fnk_DepoDagilimiAc(db::Dataset& d, int stokId);

// ---- the bulk update

// "... KDV Dahil/Hariç :" choices, in the boxes' order.
enum class TKdvDahilSecimi { HicbirseyYapma = 0, KdvDahilYap = 1, KdvHaricYap = 2 };
QStringList fnk_KdvDahilSecimleri(); // "Hiçbirşey Yapma", "KDV Dahil Yap", "KDV Hariç Yap"

struct TStokTopluGuncelleme {
    TKdvDahilSecimi alisKdv = TKdvDahilSecimi::HicbirseyYapma;
    TKdvDahilSecimi satisKdv = TKdvDahilSecimi::HicbirseyYapma;
    TKdvDahilSecimi perkKdv = TKdvDahilSecimi::HicbirseyYapma;
    double kdvOran = 0; // 0: the rates stay
    bool yuzdeArttir = false; // "Fiyatı Yüzde Oranında Arttırma"
    double alisYuzde = 0, satisYuzde = 0, perkYuzde = 0; // 0: that price stays
};

// Why the settings cannot run (a percentage below -100), empty when they can.
QString fnk_StokTopluGuncellemeHatasi(const TStokTopluGuncelleme& g);

// "LİSTEDEKİ STOKLARI GÜNCELLE" over the cards `stokIdler` (the grid's shown rows): refuses bad
// settings with their message, asks the two warnings (a "Hayır" to either stops), writes every
// card in one transaction and says "İşlem Tamamlandı". True when it was written; a failed write
// leaves every card as it was and says so. `yazmadan` runs once after the questions, before the
// first write (the window shows its wait panel there); nothing processes events afterwards.
bool fnk_StokTopluGuncelle(
    const TStokTopluGuncelleme& g, const QList<int>& stokIdler, const std::function<void()>& yazmadan = {});
