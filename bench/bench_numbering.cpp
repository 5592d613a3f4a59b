// Taking document numbers one by one through the numbering service against raw prepared SQLite
// doing the same read-increment-write: per number one BEGIN IMMEDIATE transaction that raises the
// count and reads the row back. Both sides work on their own WAL file with the same counter table;
// each iteration times the raw side and then the service on fresh counters (best iteration of
// each side decides the ratio). The service's connection carries the SQL-history hook of the
// program's main connection.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/data/OtoKod.h"
#include "core/data/SqlHistory.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Also the number both sides must end on, since each iteration starts from zero.
const int kNumbers = bench::size(10000, 100);
const QString kTable = u"vq_1_1_Kodlar"_s;

// Both files are built from this one list, so they share columns and index. The unique index
// covers the two columns that the raw statements search by.
const QStringList& tableStatements()
{
    static const QStringList s = {
        sqliteCreateTable(kTable, u"ZRKID"_s,
                          {{u"KODLARID"_s, u"ID"_s, {}},
                           {u"KODADI"_s, u"NVARCHAR(50)"_s, {}},
                           {u"SAYI"_s, u"INT"_s, u"0"_s},
                           {u"METIN"_s, u"NVARCHAR(50)"_s, {}},
                           {u"KODHANESIUZUNLUK"_s, u"INT"_s, u"6"_s},
                           {u"ARTISSAYI"_s, u"INT"_s, u"0"_s},
                           {u"YIL"_s, u"NVARCHAR(10)"_s, {}}}),
        u"CREATE UNIQUE INDEX [vq_1_1_Kodlar_KODADI_YIL] ON [vq_1_1_Kodlar] ([KODADI],[YIL])"_s,
    };
    return s;
}

void rawExec(sqlite3* db, const char* sql) { bench::check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

// Keeps the two statements prepared for its whole life and finalizes them itself, so it must not
// be copied. The connection belongs to the caller and has to outlive it.
struct RawNumbering {
    sqlite3* db;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* select = nullptr;

    explicit RawNumbering(sqlite3* d) : db(d)
    {
        // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept and reused many
        // times.
        bench::check(db, sqlite3_prepare_v3(db, "UPDATE vq_1_1_Kodlar SET SAYI=SAYI+1 WHERE KODADI=?1 AND YIL=?2", -1,
                                            SQLITE_PREPARE_PERSISTENT, &update, nullptr));
        bench::check(db, sqlite3_prepare_v3(db,
                                            "SELECT METIN,SAYI,KODHANESIUZUNLUK FROM vq_1_1_Kodlar "
                                            "WHERE KODADI=?1 AND YIL=?2",
                                            -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr));
    }
    ~RawNumbering()
    {
        sqlite3_finalize(update);
        sqlite3_finalize(select);
    }

    // Raises the count first and reads it back within the same transaction, so no other writer can
    // come between. A fresh counter with SAYI 0, METIN FTR and width 6 yields FTR000001.
    std::string take()
    {
        // IMMEDIATE takes the write lock at once instead of at the UPDATE.
        rawExec(db, "BEGIN IMMEDIATE");
        for (sqlite3_stmt* st : {update, select}) {
            sqlite3_bind_text(st, 1, "SatisFaturaNo", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, "2024", -1, SQLITE_STATIC);
        }
        bench::check(db, sqlite3_step(update), SQLITE_DONE);
        sqlite3_reset(update);
        bench::check(db, sqlite3_step(select), SQLITE_ROW);
        char digits[32];
        // The width comes from the row and is only a minimum: at width 6, 42 becomes 000042, while
        // 1234567 keeps all seven digits.
        std::snprintf(digits, sizeof digits, "%0*lld", sqlite3_column_int(select, 2),
                      static_cast<long long>(sqlite3_column_int64(select, 1)));
        std::string code = bench::columnText(select, 0) + digits;
        // The select stopped on a row and is still active. The reset ends its read before the
        // COMMIT and lets the next call bind again; it must come after the columns are read.
        sqlite3_reset(select);
        rawExec(db, "COMMIT");
        return code;
    }
};

void BM_NumberingVsRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* rdb = bench::openRaw(dir.filePath(u"raw.fdata"_s));
    for (const QString& s : tableStatements())
        rawExec(rdb, s.toUtf8().constData());

    const QString cs = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + dir.filePath(u"ours.fdata"_s) + u';';
    db::Connection::createDatabaseFile(cs);
    auto conn = db::Connection::open(cs);
    for (const QString& s : tableStatements())
        conn->exec(s);
    SqlHistory history;
    // Set after the tables are created, so the history starts with the loop's statements. Its cost
    // is part of the service's measured time.
    conn->setExecuteHook([&history](db::Connection::Phase p, const QString& sql) {
        history.add(p == db::Connection::Phase::WillExecute, sql);
    });
    // A fixed date in the year of the counter row, 2024, keeps the run independent of the clock.
    OtoKod numbers(*conn, kTable, [] { return QDate(2024, 5, 1); });
    const QString counter = u"SatisFaturaNo"_s;
    const QString first = u"INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) "
                          "VALUES ('SatisFaturaNo',0,'FTR',6,'2024')"_s;

    SideBySide times;
    for (auto _ : state) {
        // Puts both counters back to zero before any timing; otherwise the second iteration would
        // go on from kNumbers and fail the check on the last number.
        rawExec(rdb, "DELETE FROM vq_1_1_Kodlar");
        rawExec(rdb, first.toUtf8().constData());
        conn->exec(u"DELETE FROM vq_1_1_Kodlar"_s);
        conn->exec(first);
        std::string rawLast;
        QString ourLast;

        // Created before the clock starts, so preparing the raw statements is not timed.
        RawNumbering raw(rdb);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kNumbers; ++i)
            rawLast = raw.take();
        const double r = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kNumbers; ++i)
            ourLast = numbers.fnk_OtoKodVer(counter, true);
        const double o = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        times.add(state, r, o);
        // Pads to six digits as the counter row asks: 10000 gives FTR010000. Reaching it from zero
        // shows that each side raised its counter exactly kNumbers times.
        const QString last = u"FTR%1"_s.arg(kNumbers, 6, 10, QChar(u'0'));
        if (rawLast != last.toStdString() || ourLast != last)
            state.SkipWithError("the last numbers differ");
    }
    times.report(state, "service_ms", 1.5);
    // By now each iteration's RawNumbering has finalized its statements, so nothing still uses the
    // connection.
    sqlite3_close_v2(rdb);
}

} // namespace

BENCHMARK(BM_NumberingVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

ZELVO_BENCHMARK_MAIN()
