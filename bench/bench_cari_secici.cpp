// The account picker's title search over a large company (100,000 cards, 1,000,000 journal
// rows): the picker's own search (its dataset opened through the SQL layer, the computed balance
// fields) against raw prepared SQLite running the same translated statement with the same
// bound values and the same functions, reading every column of every row. The best iteration of
// each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/LargeCompany.h"
#include "bench/RawSqlite.h"
#include "cari/CariSEC1U.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "platform/db/JetAdapter.h"
#include "support/CompanyDbSupport.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace {

void BM_CariSeciciUnvanArama(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = bench::openBenchCompany(dir, bench::fillLargeCompany);

    // Typed in lower case: the Turkish-aware LIKE must fold "ü" and "i" to "Ü" and "İ".
    TfrmCariSEC1& f = frmCariSEC1();
    f.findChild<QLineEdit*>(u"EdtAraBul"_s)->setText(u"müşteri 7"_s);
    if (!f.fnk_AramaYap()) {
        state.SkipWithError("the search failed");
        return;
    }
    // The statement as the connection runs it: the SQL layer's text after the engine's adaptation.
    const QByteArray sql = adaptJetToSqlite(f.adoCariSEC.sqlText()).toUtf8();
    const QVariantList params = f.adoCariSEC.params();

    sqlite3* raw = bench::openRaw(file);
    SideBySide sides;
    int rows = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = nullptr;
        bench::check(raw, sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr));
        bench::bindParams(raw, st, params);
        int rawRows = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(st, i));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(st, i));
                    break;
                default:
                    break;
                }
            }
            ++rawRows;
        }
        sqlite3_finalize(st);
        const double rawTime = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!f.fnk_AramaYap())
            state.SkipWithError("the search failed");
        rows = f.adoCariSEC.recordCount();
        for (int r = 0; r < rows; ++r) // the computed balance fields are read as the grid reads them
            benchmark::DoNotOptimize(f.adoCariSEC.valueAt(r, f.adoCariSEC.fieldIndex(u"CALC_BAKIYEDURUM"_s)));
        sides.add(state, rawTime, bench::secondsSince(t1));
        if (rawRows != rows)
            state.SkipWithError("the two sides read different rows");
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = rows;
    sqlite3_close(raw);
    f.adoCariSEC.close();
    frmData().closeMain();
}
BENCHMARK(BM_CariSeciciUnvanArama)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
