// The stock picker's search without filters over 10,000 cards and a 1,000,000-row journal (about
// 100 rows a card, one in ten a warehouse transfer, some invoice posting rows and order lines):
// the picker's statement opened through the SQL layer into a dataset with the computed remainder
// and status, against a hand-written statement on raw prepared SQLite with the same functions and
// collation: the counted rows summed per card, then joined to the cards. Both sides read every
// row; their cards and sums must be the same. The best iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "bench/StokBenchCompany.h"
#include "core/data/FonkDB.h"
#include "stok/StokArama.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The same rows written by hand: sums per card of the counted rows, then the live stock cards.
constexpr const char* kElYazisi = "SELECT k.STOKID, k.STOKKODUTXT, k.BARKOD, k.STOKADI, k.STOKBIRIM, k.ACIKLAMA, "
                                  "k.STOKTURKODU, k.ALISFIYAT1, k.SATISFIYAT1, k.PERK_SATISFIYAT, "
                                  "k.KDVDAHILALISFIYAT, k.KDVDAHILSATISFIYAT, k.KDVDAHILPERKSATISFIYAT, k.KDVORAN, "
                                  "k.SILINDI, k.SILINDI_TARIHSAAT, k.BARKODTURID, k.BARKODUZUNLUK, k.ESKISTOK, "
                                  "k.SIKKULLANILAN, k.BARKODMIKTARBOLEN, k.HIZLISATIS_FAVORIYAP, k.GRUP_ID1, "
                                  "k.GRUPADI1, k.URLRESIM1, k.STOK_ICON_INDEX, k.DEFAULT_ISLEMKODU, k.OZELKOD1, "
                                  "k.OZELKOD2, k.OZELKOD3, k.EKALAN1, k.EKALAN2, k.EKALAN3, k.EKALAN4, k.EKALAN5, "
                                  "k.STOKBIRIMKODU, "
                                  "(SELECT GRUPADI FROM vq_1_1_GRUPLAR g WHERE g.GRUP_ID=k.GRUP_ID1 "
                                  "AND g.GRUP_TURKODU='StokGrup_1') AS HSB_GRUPADI, "
                                  "COALESCE(b.GIR, 0) AS HSB_GIRSTOKMIK, COALESCE(b.CIK, 0) AS HSB_CIKSTOKMIK "
                                  "FROM vq_1_1_STOKKART k LEFT JOIN ("
                                  "SELECT STOKID, SUM(CALC_GIRENSTOKMIK) AS GIR, SUM(CALC_CIKANSTOKMIK) AS CIK "
                                  "FROM vq_1_1_CARIHAREKET WHERE SILINDI=0 AND STOKID>0 AND HAREKETTURKODU<100 "
                                  "AND HAREKETTURKODU<>2 AND DEPOTRANSFERISLEMI=0 GROUP BY STOKID) b "
                                  "ON b.STOKID=k.STOKID "
                                  "WHERE k.SILINDI=0 AND k.STOKTURKODU=0 AND k.ESKISTOK=0 "
                                  "ORDER BY k.STOKADI, k.STOKID";

void BM_StokSeciciArama(benchmark::State& state)
{
    db::Dataset liste;
    fnk_StokSecAlanlariKur(liste);
    bench::stokAramaKarsilastir(
        state, kElYazisi, liste, [](QVariantList& params) { return fnk_StokSecSorgusu({}, params); },
        { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s }, 2.0);
}
BENCHMARK(BM_StokSeciciArama)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
