// Refreshing the copied title of account cards in a large company's journal (1,000,000 rows):
// the journal rule's statement through the SQL layer on the program's shared connection against
// raw prepared SQLite running the same statement. Each iteration renames 1,000 cards on both
// sides (their titles alternate between two spellings that differ only in letter case, so every
// call rewrites the card's rows); the best iteration of each side decides the ratio. Both sides
// must find the rows through the CARIID index: a scan would show as a ratio far from 1.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/LargeCompany.h"
#include "bench/RawSqlite.h"
#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kCardsPerRun = bench::size(1000, 10);

void BM_CariUnvanYay(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = bench::openBenchCompany(dir, bench::fillLargeCompany);

    sqlite3* raw = bench::openRaw(file);
    sqlite3_stmt* st = nullptr;
    bench::check(raw,
        sqlite3_prepare_v3(raw,
            "UPDATE vq_1_1_CARIHAREKET SET UNVAN=?1 WHERE CARIID=?2 AND "
            "(UNVAN IS NULL OR UNVAN<>?1 COLLATE BINARY) AND HAREKETTURKODU IN (0,1,4,5)",
            -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr));
    SideBySide sides;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The raw side renames the first thousand cards, ours the next thousand.
        const auto t0 = std::chrono::steady_clock::now();
        bench::check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr));
        for (int id = 1; id <= kCardsPerRun; ++id) {
            const std::string title = (round % 2 ? "Müşteri " : "MÜŞTERİ ") + std::to_string(id);
            sqlite3_bind_text(st, 1, title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, id);
            bench::check(raw, sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        bench::check(raw, sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr));
        const double rawTime = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        db::Connection& c = *frmData().Bagla_AdoMainConnect();
        db::Transaction tx(c);
        for (int id = kCardsPerRun + 1; id <= 2 * kCardsPerRun; ++id)
            if (fnk_CariUnvanYay(id, (round % 2 ? u"Müşteri "_s : u"MÜŞTERİ "_s) + QString::number(id)) < 0)
                state.SkipWithError("the refresh failed");
        tx.commit();
        sides.add(state, rawTime, bench::secondsSince(t1));
    }
    sides.report(state, "ours_ms", 1.5);
    sqlite3_finalize(st);
    sqlite3_close(raw);
    frmData().closeMain();
}
BENCHMARK(BM_CariUnvanYay)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_BENCHMARK_MAIN();
