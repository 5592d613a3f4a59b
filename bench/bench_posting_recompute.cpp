// Recomputing the stored columns of a 50-line document through the line service against raw
// prepared SQLite running the same eight statements (already translated, the document id bound)
// in one BEGIN IMMEDIATE transaction with the same commit. Both sides work on their own WAL copy
// of a company file holding the document among other rows; each iteration times a run of
// recomputes on the raw side and then on the service (best iteration of each side decides the
// ratio). The service's connection carries the SQL-history hook of the program's main connection.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "core/data/SqlHistory.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/StokHarHesap.h"
#include "platform/db/JetAdapter.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLines = 50;
const int kOtherRows = bench::size(5000, 100);
const int kRecomputes = bench::size(200, 5);
constexpr int kDocument = 1;

void rawExec(sqlite3* db, const char* sql)
{
    bench::check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// The document's lines and other documents' rows, the same on both files.
void fill(db::Connection& c)
{
    db::Transaction tx(c);
    const QString insert = u"INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,FATURAID,STOKID,MIKTAR,BFIYAT,"
                           "KDVORAN,KDVDAHIL,ISKORAN1,ISKORAN2,TEVKIFATKULLAN,TEVKIFATPAYORAN,TEVKIFATPAYDAORAN,"
                           "MATRAHAEKLENECEKVERGITUTARI) VALUES (3,?,?,?,?,?,20,?,?,?,?,2,10,?)"_s;
    for (int i = 0; i < kLines + kOtherRows; ++i)
        c.exec(insert,
            { i % 3 == 0 ? 1 : 0, i < kLines ? kDocument : 2 + i / 20, 1 + i % 97, 1.0 + i % 7, 12.5 + i, i % 2 == 0,
                double(i % 11), double(i % 5), i % 4 == 0, double(i % 3) });
    tx.commit();
}

struct RawRecompute {
    sqlite3* db;
    std::vector<sqlite3_stmt*> statements;

    explicit RawRecompute(sqlite3* d)
        : db(d)
    {
        for (const QString& s : fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, u" AND FATURAID<>0 AND FATURAID=? "_s)) {
            const QByteArray sql = adaptJetToSqlite(fnk_SQL_Suz(s, u"Access"_s)).toUtf8();
            sqlite3_stmt* st = nullptr;
            bench::check(db, sqlite3_prepare_v3(db, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr));
            statements.push_back(st);
        }
    }
    ~RawRecompute()
    {
        for (sqlite3_stmt* st : statements)
            sqlite3_finalize(st);
    }

    void run(int document)
    {
        rawExec(db, "BEGIN IMMEDIATE");
        for (sqlite3_stmt* st : statements) {
            sqlite3_bind_int(st, 1, document);
            bench::check(db, sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        rawExec(db, "COMMIT");
    }
};

double total(db::Connection& c)
{
    auto st = c.query(u"SELECT SUM(TUTAR) FROM vq_1_1_CARIHAREKET WHERE FATURAID=?"_s, { kDocument });
    return st->next() ? st->value(0).toDouble() : 0;
}

void BM_RecomputeVsRaw(benchmark::State& state)
{
    AktifTabloOnEki = kTestCompanyPrefix;
    QTemporaryDir dir;
    const QString rawFile = dir.filePath(u"raw.fdata"_s), ourFile = dir.filePath(u"ours.fdata"_s);
    createCompanyDatabase(rawFile);
    createCompanyDatabase(ourFile);
    auto conn = db::Connection::open(CompanyDb::connectionString(ourFile) + u"Journal Mode=WAL;"_s);
    auto rawFiller = db::Connection::open(CompanyDb::connectionString(rawFile) + u"Journal Mode=WAL;"_s);
    fill(*conn);
    fill(*rawFiller);
    rawFiller.reset();
    sqlite3* rdb = bench::openRaw(rawFile);

    SqlHistory history;
    conn->setExecuteHook([&history](db::Connection::Phase p, const QString& sql) {
        history.add(p == db::Connection::Phase::WillExecute, sql);
    });
    TProgramAyarlari ayarlar;
    TfonkKontrol service(
        [&]() -> const TProgramAyarlari& { return ayarlar; }, [&]() -> db::Connection& { return *conn; });

    SideBySide times;
    {
        RawRecompute raw(rdb);
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kRecomputes; ++i)
                raw.run(kDocument);
            const double r = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

            bool ok = true;
            t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kRecomputes; ++i)
                ok = service.fnk_StokHarGuncelle_FTR(kDocument) == 0 && ok;
            const double o = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            times.add(state, r, o);
            if (!ok)
                state.SkipWithError("a recompute failed");
        }
    }
    sqlite3_close_v2(rdb);
    auto rawCheck = db::Connection::open(CompanyDb::connectionString(rawFile));
    if (total(*rawCheck) != total(*conn) || total(*conn) == 0)
        state.SkipWithError("the two files hold different totals");
    times.report(state, "service_ms", 1.5);
    AktifTabloOnEki.clear();
}

} // namespace

BENCHMARK(BM_RecomputeVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

ZELVO_BENCHMARK_MAIN()
