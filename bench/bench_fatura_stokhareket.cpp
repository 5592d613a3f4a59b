// The invoice line list over the stock benchmarks' 1,000,000-row journal (about 420,000 invoice
// lines of 1,000 accounts and 10,000 cards): "Top 100" of two listed accounts with a typed stock
// name, newest first. Ours: the list's search opened through the SQL layer into its dataset with
// the account, stock and warehouse columns joined and the line amounts computed for every row.
// Raw: the very statement the connection runs, prepared on raw SQLite with the same functions and
// read to its end. Both sides must read the same rows in the same order; the best iteration of
// each side decides the ratio. Target ratio <= 1.5.
#include "bench/StokBenchCompany.h"
#include "belge/fatura/FaturaStokHareketKurallari.h"
#include "core/ProgramState.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

void BM_FaturaStokHareketTop100(benchmark::State& state)
{
    bench::BenchCompany sirket(bench::stokSirketiDoldur);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    TTopluStokArama a;
    a.sonucSayisi = 100;
    a.cariler = { 3, 7 };
    a.metin = u"ürün 1"_s; // the Turkish-aware LIKE matches the upper-case names
    a.alanlar = { u"StokAdi"_s };
    db::Dataset liste;
    if (!fnk_FaturaStokHareketAc(liste, a)) {
        state.SkipWithError("the search failed");
        return;
    }
    // The statement as the connection runs it: the SQL layer's text after the engine's adaptation.
    const QByteArray sql = adaptJetToSqlite(liste.sqlText()).toUtf8();
    const QVariantList params = liste.params();
    const int idKolonu = liste.fieldIndex(u"CARIHAREKETID"_s);

    SideBySide sides;
    std::vector<int> ham, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = bench::prepare(sirket.raw, sql.constData());
        bench::bindParams(sirket.raw, st, params);
        const int id = bench::columnIndex(st, "CARIHAREKETID");
        ham.clear();
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            okunan += bench::readRow(st);
            ham.push_back(sqlite3_column_int(st, id));
        }
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!fnk_FaturaStokHareketAc(liste, a)) {
            state.SkipWithError("the search failed");
            break;
        }
        sides.add(state, hamSure, bench::secondsSince(t1));
        bizim.clear();
        for (int r = 0; r < liste.recordCount(); ++r)
            bizim.push_back(liste.valueAt(r, idKolonu).toInt());
        if (bizim != ham || bizim.empty()) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(bizim.size());
    liste.close();
}
BENCHMARK(BM_FaturaStokHareketTop100)
    ->UseManualTime()
    ->Iterations(bench::iterations(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
