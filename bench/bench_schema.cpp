// Creating a new embedded database with every table of the definition (system tables and one
// company and period) through the schema engine, against executing the same DDL statements
// directly on a fresh SQLite file in one transaction; and the upgrade run over an up-to-date
// database, which must cost the same whatever the number of rows in its tables ("raw_ms" there
// is the run over an empty journal, "rows_ms" the one over 200,000 rows).
#include "core/data/zrk_dbase.h"
#include "platform/db/Connection.h"

#include "bench/BenchSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDefinition = QStringLiteral(ZELVO_BINARY_DIR "/db-zelvo-opt.fdata");

QString jet(const QString& file) { return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + file + u";"_s; }

void runEngine(const QString& dir, const QString& file)
{
    TfrmDBaseCreate engine;
    tDBaseConnInfo ci;
    ci.vDb_Type = u"Access"_s;
    ci.vdbFileDir = dir;
    ci.vdbFileName = file;
    engine.SetConnInfo(ci);
    engine.Ayar_FileDirName = kDefinition;
    engine.start();
    engine.CreateTable(true, u"VQ"_s);
    engine.CreateTable(false, u"VQ_1_1_"_s);
}

void BM_CreateVsRawDdl(benchmark::State& state)
{
    double engineTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString a = dir.filePath(u"engine.fdb"_s), b = dir.filePath(u"raw.fdb"_s);
        db::Connection::createDatabaseFile(jet(a));
        auto t0 = std::chrono::steady_clock::now();
        runEngine(dir.path(), u"engine.fdb"_s);
        const double e = bench::secondsSince(t0);

        QStringList ddl;
        {
            auto c = db::Connection::open(jet(a));
            auto st = c->query(u"SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite%' ORDER BY rowid"_s);
            while (st->next())
                ddl << st->value(0).toString();
        }
        db::Connection::createDatabaseFile(jet(b));
        t0 = std::chrono::steady_clock::now();
        {
            auto c = db::Connection::open(jet(b));
            db::Transaction tx(*c);
            for (const QString& s : ddl)
                c->exec(s);
            tx.commit();
        }
        const double r = bench::secondsSince(t0);
        engineTotal += e;
        rawTotal += r;
        state.SetIterationTime(e);
        state.counters["statements"] = ddl.size();
    }
    state.counters["engine_ms"] = 1000 * engineTotal / double(state.iterations());
    state.counters["raw_ddl_ms"] = 1000 * rawTotal / double(state.iterations());
    state.counters["ratio"] = engineTotal / rawTotal;
}

// An up-to-date database with `rows` journal rows, made by the engine.
QString upToDateDatabase(const QTemporaryDir& dir, const QString& name, int rows)
{
    const QString file = dir.filePath(name);
    db::Connection::createDatabaseFile(jet(file));
    runEngine(dir.path(), name);
    auto c = db::Connection::open(jet(file));
    db::Transaction tx(*c);
    for (int i = 0; i < rows; ++i)
        c->exec(u"INSERT INTO VQ_1_1_CARIHAREKET (CARIID, TARIH, BORC, UNVAN, VADEUYARIVER) VALUES (?,?,?,?,?)"_s,
                {i % 500, 45000.0 + i % 700, 10.5 * i, u"Cari %1"_s.arg(i % 500), i % 3 == 0});
    tx.commit();
    return name;
}

// The upgrade run over an up-to-date database with 200,000 journal rows against one with none,
// in the same run: the run checks tables, columns, indexes and flag triggers, none of which may
// read the rows.
void BM_UpgradeUpToDate(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString empty = upToDateDatabase(dir, u"empty.fdb"_s, 0);
    const QString full = upToDateDatabase(dir, u"full.fdb"_s, bench::size(200000, 200));
    SideBySide times;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        runEngine(dir.path(), empty);
        const double e = bench::secondsSince(t0);
        t0 = std::chrono::steady_clock::now();
        runEngine(dir.path(), full);
        times.add(state, e, bench::secondsSince(t0));
    }
    times.report(state, "rows_ms", 1.2);
}

} // namespace

BENCHMARK(BM_CreateVsRawDdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
BENCHMARK(BM_UpgradeUpToDate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

ZELVO_BENCHMARK_MAIN()
