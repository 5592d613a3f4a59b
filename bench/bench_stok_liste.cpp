// The stock list, over the stock benchmarks' company (10,000 cards, 1,000,000 journal rows):
// - its search without filters (the list's counted rows, IPTAL left out, quantity and amount
//   sums) opened through the SQL layer into a dataset with the computed remainder and status,
//   against a hand-written aggregate-then-join on raw prepared SQLite with the same functions and
//   collation; both sides' cards and sums must be the same;
// - the bulk update of 10,000 listed cards (three prices +10 %, two VAT flags) in one transaction,
//   against raw SQLite making the same 10,000 updates by id in one transaction.
// The best iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "bench/StokBenchCompany.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "stok/StokArama.h"
#include "stok/StokListeKurallari.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The journal is summed per STOKID before the join, so each card meets at most one row of b and no
// sum is multiplied. The LEFT JOIN keeps cards without a counted row, and COALESCE turns their
// NULL sums into 0. STOKID ends the ORDER BY so that cards with equal names still come in a fixed
// order.
constexpr const char* kElYazisi
    = "SELECT k.STOKID, k.STOKKODUTXT, k.BARKOD, k.STOKADI, k.STOKBIRIM, k.ACIKLAMA, "
      "k.STOKTURKODU, k.ALISFIYAT1, k.SATISFIYAT1, k.PERK_SATISFIYAT, "
      "k.KDVDAHILALISFIYAT, k.KDVDAHILSATISFIYAT, k.KDVDAHILPERKSATISFIYAT, k.KDVORAN, "
      "k.SILINDI, k.SILINDI_TARIHSAAT, k.BARKODTURID, k.BARKODUZUNLUK, k.ESKISTOK, "
      "k.SIKKULLANILAN, k.BARKODMIKTARBOLEN, k.HIZLISATIS_FAVORIYAP, k.GRUP_ID1, "
      "k.GRUPADI1, k.URLRESIM1, k.STOK_ICON_INDEX, k.DEFAULT_ISLEMKODU, k.OZELKOD1, "
      "k.OZELKOD2, k.OZELKOD3, k.EKALAN1, k.EKALAN2, k.EKALAN3, k.EKALAN4, k.EKALAN5, "
      "k.STOKBIRIMKODU, k.STOKLIMITBELIRLE, k.LIMIT_MINSTOKMIKTAR, k.LIMIT_MAXSTOKMIKTAR, "
      "(SELECT GRUPADI FROM vq_1_1_GRUPLAR g WHERE g.GRUP_ID=k.GRUP_ID1 "
      "AND g.GRUP_TURKODU='StokGrup_1') AS HSB_GRUPADI, "
      "COALESCE(b.GIR, 0) AS HSB_GIRSTOKMIK, COALESCE(b.CIK, 0) AS HSB_CIKSTOKMIK, "
      "COALESCE(b.GIRT, 0) AS HSB_GIRENSTOKTUTAR, COALESCE(b.CIKT, 0) AS HSB_CIKANSTOKTUTAR "
      "FROM vq_1_1_STOKKART k LEFT JOIN ("
      "SELECT STOKID, SUM(CALC_GIRENSTOKMIK) AS GIR, SUM(CALC_CIKANSTOKMIK) AS CIK, "
      "SUM(CALC_GIRENSTOKTUTAR) AS GIRT, SUM(CALC_CIKANSTOKTUTAR) AS CIKT "
      "FROM vq_1_1_CARIHAREKET WHERE SILINDI=0 AND STOKID>0 AND HAREKETTURKODU IN (1,3,7,9) "
      "AND DEPOTRANSFERISLEMI=0 AND IPTAL=0 GROUP BY STOKID) b ON b.STOKID=k.STOKID "
      "WHERE k.SILINDI=0 AND k.STOKTURKODU=0 AND k.ESKISTOK=0 "
      "ORDER BY k.STOKADI, k.STOKID";

void BM_StokListeArama(benchmark::State& state)
{
    db::Dataset liste;
    fnk_StokListeAlanlariKur(liste);
    // The four names are the aliases of the sums in kElYazisi, so an alias renamed there must be
    // renamed here too.
    bench::stokAramaKarsilastir(
        state, kElYazisi, liste, [](QVariantList& params) { return fnk_StokListeSorgusu({}, params); },
        { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s, u"HSB_GIRENSTOKTUTAR"_s, u"HSB_CIKANSTOKTUTAR"_s }, 2.0);
}
BENCHMARK(BM_StokListeArama)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

// Sets both the number of cards inserted and the ids updated, 1 to kGuncellenen, so the two cannot
// drift apart.
const int kGuncellenen = bench::size(10000, 100);

// Leaves STOKID to the database. BM_StokTopluGuncelleme addresses the cards as 1..kGuncellenen,
// which relies on the ids being handed out from 1 without gaps.
void kartlariDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,ALISFIYAT1,SATISFIYAT1,PERK_SATISFIYAT) "
        "VALUES (?,?,?,?,?,?)");
    for (int i = 0; i < kGuncellenen; ++i) {
        // For i = 42 the card is "ÜRÜN 42" with code S100042 and barcode 8690000000042; all three
        // differ from card to card.
        const std::string ad = "ÜRÜN " + std::to_string(i);
        const std::string kod = "S" + std::to_string(100000 + i);
        const std::string barkod = std::to_string(8690000000000LL + i);
        // SQLITE_TRANSIENT makes SQLite copy the text, since these strings die at the end of each
        // pass.
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, barkod.c_str(), -1, SQLITE_TRANSIENT);
        // The remainder keeps the prices in 10..99, 15..104 and 18..107: i = 95 gives 15, 20 and
        // 23. None is zero, so each percentage rise really changes the value.
        sqlite3_bind_double(st, 4, 10 + i % 90);
        sqlite3_bind_double(st, 5, 15 + i % 90);
        sqlite3_bind_double(st, 6, 18 + i % 90);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        // A stepped statement must be reset before it takes new bindings; otherwise the next bind
        // fails with SQLITE_MISUSE.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// Prices are not restored between iterations, so the rises compound: 10 becomes 11, then 12.1. The
// number of rows touched stays the same.
void BM_StokTopluGuncelleme(benchmark::State& state)
{
    bench::BenchCompany sirket(kartlariDoldur);
    QList<int> idler;
    for (int i = 1; i <= kGuncellenen; ++i)
        idler << i;
    // These settings mirror the hand-written UPDATE below: the two VAT choices are its =1
    // assignments, and the percentages are the 10 bound to its first three parameters. Change both
    // together, or the sides do different work.
    TStokTopluGuncelleme g;
    g.alisKdv = TKdvDahilSecimi::KdvDahilYap;
    g.satisKdv = TKdvDahilSecimi::KdvDahilYap;
    g.yuzdeArttir = true;
    g.alisYuzde = g.satisYuzde = g.perkYuzde = 10;
    sqlite3_stmt* el = bench::prepare(sirket.raw,
        "UPDATE vq_1_1_STOKKART SET KDVDAHILALISFIYAT=1, KDVDAHILSATISFIYAT=1, "
        "ALISFIYAT1=ALISFIYAT1+ALISFIYAT1*?/100.0, SATISFIYAT1=SATISFIYAT1+SATISFIYAT1*?/100.0, "
        "PERK_SATISFIYAT=PERK_SATISFIYAT+PERK_SATISFIYAT*?/100.0 WHERE STOKID=?");

    SideBySide sides;
    for (auto _ : state) {
        sides.measure(
            state,
            [&] {
                // Without the explicit transaction each UPDATE would commit on its own, and the
                // raw side would mostly measure commits. COMMIT is inside the timed body too.
                bench::exec(sirket.raw, "BEGIN");
                for (int id : idler) {
                    for (int p = 1; p <= 3; ++p)
                        sqlite3_bind_double(el, p, 10);
                    sqlite3_bind_int(el, 4, id);
                    bench::check(sirket.raw, sqlite3_step(el), SQLITE_DONE);
                    sqlite3_reset(el);
                }
                bench::exec(sirket.raw, "COMMIT");
                return 0;
            },
            [&] {
                // The two Yes answers are supplied anew for each run and stay in scope until the
                // update returns.
                Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes };
                return fnk_StokTopluGuncelle(g, idler);
            });
    }
    sides.report(state, "ours_ms", 1.5);
    // The statement belongs to sirket.raw, so it is finalized while sirket still exists.
    sqlite3_finalize(el);
}
// Manual time, because each iteration runs both sides and the library's own clock would add them
// together.
BENCHMARK(BM_StokTopluGuncelleme)->UseManualTime()->Iterations(bench::iterations(7))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
