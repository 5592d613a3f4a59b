// The seed step that runs at every login, on a large company against the same step on an empty
// one: the large company's journal holds 1,000,000 rows and its account and stock card tables
// 100,000 cards each (mostly plain accounts and stock, some employees, some soft-deleted), made
// with raw SQLite in one transaction. Its seed rows come after the cards, the hard case for a
// probe that walks the cards in key order.
//
// Both sides run on a fresh main connection, as after a login (connecting is not timed):
// - BM_SeedRepeat: both companies already seeded; the step finds every group and writes nothing.
// - BM_SeedFirstRun: the seed rows removed before each iteration; the step writes every group.
// Best iteration of each side decides the ratio (mean beside it); target at most 1.2.
#include "bench/BenchSupport.h"
#include "bench/LargeCompany.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/IlkKayitlar.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kCards = bench::kLargeCards;

// One company file, as the program sees it after a login.
struct Company {
    QString file;
    int cards; // its own cards, ids 1..cards
    void connect() const
    {
        tfDBConnInfo info = DBConnInfo;
        info.dbFileName = file;
        frmData().fnk_bagladbADO({}, info);
    }
    // Back to the state before its first seed: the cards of its own, no seed rows.
    void unseed() const
    {
        connect();
        db::Connection& c = *DBConnInfo.AdoConn;
        c.exec(u"DELETE FROM vq_1_1_CHKART WHERE CARIID>?"_s, { cards });
        c.exec(u"DELETE FROM vq_1_1_STOKKART WHERE STOKID>?"_s, { cards });
        for (const char16_t* t : { u"KASABANKATANIM", u"DEPOTANIM", u"DVZ_PARABIRIMLIST", u"TANIMLAR" })
            c.exec(u"DELETE FROM vq_1_1_"_s + QString::fromUtf16(t));
    }
};

struct Files {
    QTemporaryDir dir;
    Company empty { u"empty.fdata"_s, 0 };
    Company large { u"large.fdata"_s, kCards };

    Files()
    {
        AktifDizin.dir_veri = dir.path() + u'/';
        DBConnInfo.Db_Type = u"Access"_s;
        AktifTabloOnEki = u"vq_1_1_"_s;
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        createCompanyDatabase(AktifDizin.dir_veri + empty.file);
        createCompanyDatabase(AktifDizin.dir_veri + large.file);
        bench::fillLargeCompany(AktifDizin.dir_veri + large.file);
    }
};

Files& files()
{
    static Files f;
    return f;
}

double timedSeed(const Company& c)
{
    c.connect();
    const auto t0 = std::chrono::steady_clock::now();
    if (!fnk_IlkKayitlar())
        throw std::runtime_error("the seed failed");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frmData().closeMain();
    return s;
}

// Seeds both companies once per iteration, each emptied of its seed rows first when firstRun,
// and reports the best and the mean of the large company against the empty one.
void measure(benchmark::State& state, bool firstRun)
{
    Files& f = files();
    if (!firstRun)
        for (const Company* c : { &f.empty, &f.large })
            timedSeed(*c);
    SideBySide times;
    for (auto _ : state) {
        if (firstRun)
            f.empty.unseed();
        const double e = timedSeed(f.empty);
        if (firstRun)
            f.large.unseed();
        const double l = timedSeed(f.large);
        times.add(state, e, l);
    }
    times.report(state, "large_ms", 1.2, "empty_ms");
}

void BM_SeedRepeat(benchmark::State& state)
{
    measure(state, false);
}
BENCHMARK(BM_SeedRepeat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(30));

void BM_SeedFirstRun(benchmark::State& state)
{
    measure(state, true);
}
BENCHMARK(BM_SeedFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(30));

} // namespace

ZELVO_BENCHMARK_MAIN();
