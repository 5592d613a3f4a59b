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

constexpr int kJournalRows = 1000000;
constexpr int kCards = 100000;

void raw(sqlite3* db, const char* sql)
{
    bench::check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

void fillLarge(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    raw(db, "BEGIN");
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    sqlite3_stmt* st = nullptr;
    bench::check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,CARIHESAPTURID,VERGINO,SILINDI) "
            "VALUES (?,?,?,?,?)",
            -1, &st, nullptr));
    for (int i = 0; i < kCards; ++i) {
        const std::string name = "MÜŞTERİ " + std::to_string(i);
        const std::string code = "C" + std::to_string(100000 + i);
        const quint32 r = rnd() % 100;
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, r < 90 ? 0 : 1); // one in ten an employee
        sqlite3_bind_text(st, 4, std::to_string(1000000000 + i).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, rnd() % 100 < 3 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    bench::check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,STOKTURKODU,SILINDI) "
            "VALUES (?,?,?,0,?)",
            -1, &st, nullptr));
    for (int i = 0; i < kCards; ++i) {
        const std::string name = "ÜRÜN " + std::to_string(i);
        const std::string code = "S" + std::to_string(100000 + i);
        const std::string barcode = std::to_string(8690000000000LL + i);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, barcode.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, rnd() % 100 < 3 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    bench::check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,TARIH,BORC,ALACAK,TUTAR,"
            "ISLEMKODU,HAREKETTURKODU,ODEMEKODU,UNVAN,EVRAKNO,SILINDI) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,0)",
            -1, &st, nullptr));
    for (int i = 0; i < kJournalRows; ++i) {
        const int kind = int(rnd() % 4);
        const double amount = double(rnd() % 100000) / 100.0;
        const std::string doc = "A" + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kCards));
        sqlite3_bind_int(st, 2, kind == 3 ? 1 + int(rnd() % kCards) : 0);
        sqlite3_bind_double(st, 3, 45000.0 + i / 1000);
        sqlite3_bind_double(st, 4, kind == 0 ? amount : 0);
        sqlite3_bind_double(st, 5, kind == 0 ? 0 : amount);
        sqlite3_bind_double(st, 6, amount);
        sqlite3_bind_int(st, 7, kind);
        sqlite3_bind_int(st, 8, kind);
        sqlite3_bind_int(st, 9, int(rnd() % 4));
        sqlite3_bind_text(st, 10, "ÇAĞLAR GIDA LTD. ŞTİ.", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 11, doc.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    raw(db, "COMMIT");
    raw(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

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
        fillLarge(AktifDizin.dir_veri + large.file);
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
    double eBest = 1e9, lBest = 1e9, eTotal = 0, lTotal = 0;
    for (auto _ : state) {
        if (firstRun)
            f.empty.unseed();
        const double e = timedSeed(f.empty);
        if (firstRun)
            f.large.unseed();
        const double l = timedSeed(f.large);
        eBest = std::min(eBest, e);
        lBest = std::min(lBest, l);
        eTotal += e;
        lTotal += l;
        state.SetIterationTime(l);
    }
    state.counters["empty_ms"] = 1000 * eBest;
    state.counters["large_ms"] = 1000 * lBest;
    state.counters["ratio"] = lBest / eBest;
    state.counters["ratio_mean"] = lTotal / eTotal;
    state.counters["target"] = 1.2;
}

void BM_SeedRepeat(benchmark::State& state)
{
    measure(state, false);
}
BENCHMARK(BM_SeedRepeat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SeedFirstRun(benchmark::State& state)
{
    measure(state, true);
}
BENCHMARK(BM_SeedFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

ZELVO_BENCHMARK_MAIN();
