// The retail line list over the stock benchmarks' 1,000,000-row journal (about 100,000 retail
// lines spread over 20,000 receipts of 1,000 cashiers and 10,000 cards): "Top 100" newest first as
// the list opens, and "Top 100" of two picked cashiers with a typed stock name. Ours: the list's
// search opened through the SQL layer into its dataset with the cashier, stock, warehouse and
// receipt columns joined and the line amounts computed for every row. Raw: the very statement the
// connection runs, prepared on raw SQLite with the same functions and read to its end. Both sides
// must read the same rows in the same order; the best iteration of each side decides the ratio.
// Target ratio <= 1.5.
#include "bench/ListeBench.h"
#include "bench/StokBenchCompany.h"
#include "belge/perakende/PerkListeKurallari.h"
#include "core/ProgramState.h"
#include "platform/db/Dataset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kFisler = bench::size(20000, 200);

// The stock company with a receipt header (kind 6) for every retail line to belong to.
void perakendeSirketiDoldur(const QString& path)
{
    bench::stokSirketiDoldur(path);
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_FATURABASLIK (HAREKETTURKODU,CARIID,EVRAKNO,TARIH,UNVAN,PARABIRIMID,SILINDI) "
        "VALUES (6,?,?,?,?,'TRY',0)");
    for (int i = 0; i < kFisler; ++i) {
        const std::string no = "PS-" + std::to_string(100000 + i);
        const std::string unvan = "KASİYER " + std::to_string(i % 1000);
        sqlite3_bind_int(st, 1, 1 + i % 1000);
        sqlite3_bind_text(st, 2, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 45000.0 + i / 20);
        sqlite3_bind_text(st, 4, unvan.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const std::string bag = "UPDATE vq_1_1_CARIHAREKET SET FATURAID=1+(CARIHAREKETID % " + std::to_string(kFisler)
        + ") WHERE HAREKETTURKODU=7";
    bench::exec(db, bag.c_str());
    bench::commitAndClose(db);
}

void topYuz(benchmark::State& state, const TTopluStokArama& a)
{
    bench::BenchCompany sirket(perakendeSirketiDoldur);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    db::Dataset liste;
    bench::listeKarsilastir(
        state, sirket, liste, [&] { return fnk_PerkSatisHareketAc(liste, a); }, 1.5, "CARIHAREKETID");
}

void BM_PerkSatisHareketTop100(benchmark::State& state)
{
    TTopluStokArama a;
    a.sonucSayisi = 100;
    topYuz(state, a);
}
BENCHMARK(BM_PerkSatisHareketTop100)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_PerkSatisHareketTop100Kasiyerler(benchmark::State& state)
{
    TTopluStokArama a;
    a.sonucSayisi = 100;
    a.cariler = { 3, 7 };
    a.metin = u"ürün 1"_s; // the Turkish-aware LIKE matches the upper-case names
    a.alanlar = { u"StokAdi"_s };
    topYuz(state, a);
}
BENCHMARK(BM_PerkSatisHareketTop100Kasiyerler)
    ->UseManualTime()
    ->Iterations(bench::iterations(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
