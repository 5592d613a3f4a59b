// The stock status report over the stock benchmarks' 1,000,000-row journal (10,000 cards, about
// 820,000 rows of kinds 1, 3, 7 and 9 counted, transfers left out): the report without filters,
// per card and currency with the sums, averages, cost and profit, and the stock card columns.
// Ours: the report's search opened through the SQL layer into its dataset. Raw: the very statement
// the connection runs, prepared on raw SQLite with the same functions and read to its end. Both
// sides must read the same cards with the same remaining quantities (in thousandths); the best
// iteration of each side decides the ratio. Target ratio <= 1.5.
#include "bench/StokBenchCompany.h"
#include "core/ProgramState.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"
#include "stok/StokDurumRaporKurallari.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

void BM_StokDurumRaporu(benchmark::State& state)
{
    bench::BenchCompany sirket(bench::stokSirketiDoldur);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    const TStokDurumArama a;
    db::Dataset rapor;
    if (!fnk_StokDurumAc(rapor, a)) {
        state.SkipWithError("the report failed");
        return;
    }
    const QByteArray sql = adaptJetToSqlite(rapor.sqlText()).toUtf8();
    const QVariantList params = rapor.params();
    const int idKolonu = rapor.fieldIndex(u"StokID"_s);
    const int kalanKolonu = rapor.fieldIndex(u"hsb_KalanStokMiktar"_s);
    const auto binde = [](double v) { return qint64(std::llround(v * 1000)); };

    SideBySide sides;
    std::vector<std::pair<int, qint64>> ham, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = bench::prepare(sirket.raw, sql.constData());
        bench::bindParams(sirket.raw, st, params);
        const int id = bench::columnIndex(st, "StokID");
        const int kalan = bench::columnIndex(st, "hsb_KalanStokMiktar");
        ham.clear();
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            okunan += bench::readRow(st);
            ham.emplace_back(sqlite3_column_int(st, id), binde(sqlite3_column_double(st, kalan)));
        }
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!fnk_StokDurumAc(rapor, a)) {
            state.SkipWithError("the report failed");
            break;
        }
        sides.add(state, hamSure, bench::secondsSince(t1));
        bizim.clear();
        for (int r = 0; r < rapor.recordCount(); ++r)
            bizim.emplace_back(rapor.valueAt(r, idKolonu).toInt(), binde(rapor.valueAt(r, kalanKolonu).toDouble()));
        if (bizim != ham || bizim.empty()) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(bizim.size());
    rapor.close();
}
BENCHMARK(BM_StokDurumRaporu)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
