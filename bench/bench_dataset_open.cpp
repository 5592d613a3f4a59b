// Opening the newest 1000 journal rows through the query component against the same query run
// through raw SQLite, reading every column of every row into values. The 1,000,000-row table is
// built once per process with raw SQLite in a temporary file and indexed on TARIH. Each
// iteration times the raw side and then the component, so the ratio is taken from the same run
// (best iteration of each side; the mean is reported beside it). The component's connection
// carries the SQL-history hook of the program's main connection.
#include "core/data/SqlHistory.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetFunctions.h"

#include <QTemporaryDir>
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Must stay at or above kTop, also in the smoke run, because each iteration expects exactly kTop
// rows.
const int kRows = bench::size(1000000, 2000);
constexpr int kTop = 1000;

// The Jet form of the query; kSqliteSql is the same one with LIMIT in place of TOP. A change to
// the columns, the order or the row limit has to be made in both, and in kTop for the limit.
const QString kJetSql = u"Select TOP 1000 CARIHAREKETID, CARIID, TARIH, BORC, ALACAK, TUTAR, ISLEMKODU, "
                        "HAREKETTURKODU, ODEMEKODU, UNVAN, ACIKLAMA, EVRAKNO, SILINDI FROM CARIHAREKET "
                        "ORDER BY TARIH DESC"_s;
// rawOpen reads these columns by position, from 0 for CARIHAREKETID to 12 for SILINDI, so their
// order is tied to RawRow.
const char* const kSqliteSql = "Select CARIHAREKETID, CARIID, TARIH, BORC, ALACAK, TUTAR, ISLEMKODU, "
                               "HAREKETTURKODU, ODEMEKODU, UNVAN, ACIKLAMA, EVRAKNO, SILINDI FROM CARIHAREKET "
                               "ORDER BY TARIH DESC LIMIT 1000";

using bench::check;
using bench::openRaw;

// The journal file, made once per process.
struct Journal {
    // Declared before path, which is built from it. The directory is removed with its contents
    // when the object goes.
    QTemporaryDir dir;
    QString path;

    Journal() : path(dir.filePath(u"journal.mdb"_s))
    {
        sqlite3* db = openRaw(path);
        bench::createJournal(db);
        // One transaction for the whole load; otherwise each insert would be a commit of its own.
        check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
        sqlite3_stmt* st = nullptr;
        check(db, sqlite3_prepare_v2(db,
                                     "INSERT INTO CARIHAREKET (CARIID,TARIH,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,"
                                     "ODEMEKODU,UNVAN,ACIKLAMA,EVRAKNO,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                                     -1, &st, nullptr));
        static const char* const names[] = {"ÇAĞLAR GIDA LTD. ŞTİ.", "Işık Yapı Malzemeleri",
                                            "ÖZGÜR TEKSTİL A.Ş.", "Demir Oto Yedek Parça", "Şen Kırtasiye"};
        quint32 seed = 4711;
        auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
        for (int i = 0; i < kRows; ++i) {
            // Five years of movements, entered out of date order as journals are.
            const double tarih = 43831.0 + double(rnd() % 1826) + double(rnd() % 86400) / 86400.0;
            const double amount = double(rnd()) / 7.0;
            const bool in = rnd() % 2;
            // 5 and 997 share no factor, so there are 4985 different names; row 4985 repeats the
            // name of row 0.
            const std::string unvan = std::string(names[i % 5]) + ' ' + std::to_string(i % 997);
            const std::string aciklama = "Fatura karşılığı ödeme, vade " + std::to_string(rnd() % 90) + " gün";
            const std::string evrak = "EVR-" + std::to_string(1000000 + i);
            sqlite3_bind_int64(st, 1, rnd() % 5000 + 1);
            sqlite3_bind_double(st, 2, tarih);
            sqlite3_bind_double(st, 3, in ? 0.0 : amount);
            sqlite3_bind_double(st, 4, in ? amount : 0.0);
            sqlite3_bind_double(st, 5, amount);
            sqlite3_bind_int64(st, 6, in ? 1 : 0);
            sqlite3_bind_int64(st, 7, rnd() % 6);
            sqlite3_bind_int64(st, 8, rnd() % 4);
            sqlite3_bind_text(st, 9, unvan.data(), int(unvan.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 10, aciklama.data(), int(aciklama.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 11, evrak.data(), int(evrak.size()), SQLITE_TRANSIENT);
            // About one row in fifty is marked deleted. Neither query filters on the mark, so such
            // rows count among the thousand.
            sqlite3_bind_int(st, 12, rnd() % 50 == 0);
            check(db, sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
        // Built after the load, which spares updating it on every insert. With it the newest rows
        // can be read from the end of the index instead of sorting the whole table.
        check(db, sqlite3_exec(db, "CREATE INDEX IX_CARIHAREKET_TARIH ON CARIHAREKET (TARIH)", nullptr, nullptr,
                               nullptr));
        // Moves what the load left in the write-ahead log into the database file and empties the
        // log, so neither side has to read through it.
        check(db, sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr));
        sqlite3_close_v2(db);
    }
};

const Journal& journal()
{
    // Built on the first call, before any timing. The library may call the benchmark function
    // several times while it looks for the iteration count, and those calls share this one file.
    static Journal j;
    return j;
}

// The members stand in the order of the select list, since rawOpen fills them by position. The
// texts are copies, because SQLite's own column memory does not outlive the next step.
struct RawRow {
    qint64 id, cariId;
    double tarih, borc, alacak, tutar;
    qint64 islemKodu, hareketTurKodu, odemeKodu;
    std::string unvan, aciklama, evrakNo;
    bool silindi;
};

// Returns the seconds for one full query: clearing the old rows, prepare, steps, copies and
// finalize. The statement is prepared anew each time, so its compilation is part of the figure.
double rawOpen(sqlite3* db, std::vector<RawRow>& rows)
{
    const auto t0 = std::chrono::steady_clock::now();
    rows.clear();
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, kSqliteSql, -1, &st, nullptr));
    // The loop ends on an error as well as on the last row; the finalize below returns the error
    // of the last step, and check throws on it.
    while (sqlite3_step(st) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_double(st, 2),
                        sqlite3_column_double(st, 3), sqlite3_column_double(st, 4), sqlite3_column_double(st, 5),
                        sqlite3_column_int64(st, 6), sqlite3_column_int64(st, 7), sqlite3_column_int64(st, 8),
                        bench::columnText(st, 9), bench::columnText(st, 10), bench::columnText(st, 11),
                        sqlite3_column_int(st, 12) != 0});
    }
    check(db, sqlite3_finalize(st));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Closing the previous result counts in the time, as clearing the old rows does on the raw side.
double datasetOpen(db::Dataset& ds)
{
    const auto t0 = std::chrono::steady_clock::now();
    ds.close();
    ds.open();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DatasetOpenVsRaw(benchmark::State& state)
{
    const Journal& j = journal();
    sqlite3* rdb = openRaw(j.path);
    auto conn = db::Connection::open(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + j.path + u';');
    SqlHistory history;
    // The hook holds history by reference, so no statement may run on this connection once history
    // is gone.
    conn->setExecuteHook([&history](db::Connection::Phase p, const QString& sql) {
        history.add(p == db::Connection::Phase::WillExecute, sql);
    });
    db::Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(kJetSql);

    std::vector<RawRow> rows;
    // Room for all rows up front, so that growing the vector does not count against the raw side.
    rows.reserve(kTop);
    SideBySide times;
    for (auto _ : state) {
        const double r = rawOpen(rdb, rows);
        const double d = datasetOpen(ds);
        times.add(state, r, d);
        // Runs after both times are taken. It compares the row counts and the id of the newest
        // row, not every value.
        if (ds.recordCount() != kTop || rows.size() != size_t(kTop)
            || ds.fieldByName(u"CARIHAREKETID"_s)->asLargeInt() != rows.front().id)
            state.SkipWithError("result mismatch");
    }
    times.report(state, "dataset_ms", 1.5);
    ds.close();
    sqlite3_close_v2(rdb);
}

} // namespace

// Two seconds of runs; one in the smoke run.
void runLength(benchmark::internal::Benchmark* b)
{
    // The library takes either a fixed iteration count or a minimum time, not both, hence the two
    // branches.
    if (bench::smoke())
        b->Iterations(1);
    else
        b->MinTime(2.0);
}
// With manual time the library uses the seconds handed to it for each iteration, which leaves the
// checks out of the result.
BENCHMARK(BM_DatasetOpenVsRaw)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(runLength);

ZELVO_BENCHMARK_MAIN()
