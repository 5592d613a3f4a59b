// Writing journal rows through the query component (append, set fields by name, post) against
// raw prepared SQLite inserts of the same rows. Both run in one transaction on a WAL file; each
// iteration times the raw side and then the component on fresh tables, so the ratio is taken
// from the same run (best iteration of each side; the mean is reported beside it). The
// component's connection carries the SQL-history hook that the program's main connection has,
// so the figure includes what the program really pays.
#include "core/data/SqlHistory.h"
#include "core/data/SqliteDdl.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"

#include <QTemporaryDir>
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kRows = bench::size(100000, 500);
const QString kTable = u"CARIHAREKET"_s;

// Both tables are created from this list, so the two sides write to the same column types. Neither
// side writes CARIHAREKETID.
const QVector<DdlColumn> kColumns = {
    {u"CARIHAREKETID"_s, u"ID"_s, {}},
    {u"CARIID"_s, u"INT"_s, u"0"_s},
    {u"TARIH"_s, u"DATETIME"_s, {}},
    {u"BORC"_s, u"FLOAT"_s, u"0"_s},
    {u"ALACAK"_s, u"FLOAT"_s, u"0"_s},
    {u"TUTAR"_s, u"FLOAT"_s, u"0"_s},
    {u"ISLEMKODU"_s, u"INT"_s, u"0"_s},
    {u"HAREKETTURKODU"_s, u"INT"_s, u"0"_s},
    {u"ODEMEKODU"_s, u"INT"_s, u"0"_s},
    {u"UNVAN"_s, u"NVARCHAR(150)"_s, {}},
    {u"ACIKLAMA"_s, u"NVARCHAR(250)"_s, {}},
    {u"EVRAKNO"_s, u"NVARCHAR(50)"_s, {}},
    {u"SILINDI"_s, u"BIT"_s, u"0"_s},
};

// The values in the types the program hands to the component, QDateTime and QString; RawRow holds
// the converted forms of the four that differ.
struct Row {
    int cariId;
    QDateTime tarih;
    double borc, alacak, tutar;
    int islemKodu, hareketTurKodu, odemeKodu;
    QString unvan, aciklama, evrakNo;
    bool silindi;
};

// The same rows as the raw side holds them: day numbers and UTF-8 text.
struct RawRow {
    double tarih;
    std::string unvan, aciklama, evrakNo;
};

// The fixed seed gives the same rows on every run. Rows lie 900 seconds apart, 96 to a day, so
// 100,000 of them cover about 1,042 days.
std::vector<Row> makeRows()
{
    static const QString names[] = {u"ÇAĞLAR GIDA LTD. ŞTİ."_s, u"Işık Yapı Malzemeleri"_s,
                                    u"ÖZGÜR TEKSTİL A.Ş."_s, u"Demir Oto Yedek Parça"_s, u"Şen Kırtasiye"_s};
    std::vector<Row> rows;
    rows.reserve(kRows);
    quint32 seed = 12345;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < kRows; ++i) {
        const double amount = double(rnd()) / 7.0;
        const bool in = rnd() % 2;
        // Values in a braced list are evaluated from left to right, so the draws keep a fixed
        // order: account, movement type, payment code, days, deleted mark. The document number is
        // padded to seven digits: row 42 gets EVR-0000042.
        rows.push_back({int(rnd() % 5000) + 1, start.addSecs(qint64(i) * 900), in ? 0.0 : amount,
                        in ? amount : 0.0, amount, in ? 1 : 0, int(rnd() % 6), int(rnd() % 4),
                        names[i % 5] + u' ' + QString::number(i % 997),
                        u"Fatura karşılığı ödeme, vade "_s + QString::number(rnd() % 90) + u" gün"_s,
                        u"EVR-"_s + QString::number(i).rightJustified(7, u'0'), rnd() % 50 == 0});
    }
    return rows;
}

// Done before any timing, so the raw side pays nothing for conversion while the component does its
// own inside the measured part. Entry i belongs to rows[i], and rawInsert relies on that.
std::vector<RawRow> rawRows(const std::vector<Row>& rows)
{
    std::vector<RawRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({toJetDate(r.tarih), r.unvan.toStdString(), r.aciklama.toStdString(), r.evrakNo.toStdString()});
    return out;
}

// Throws with SQLite's message unless the result is the wanted one. A step that ends a statement
// returns SQLITE_DONE, so such calls must pass that as want.
void check(sqlite3* db, int rc, int want = SQLITE_OK)
{
    if (rc != want)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void rawExec(sqlite3* db, const QString& sql)
{
    // The UTF-8 copy is a temporary that lives until the end of this statement, long enough for
    // the call.
    check(db, sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

// A raw connection with the same file settings as the program's embedded connections.
sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the raw file");
    sqlite3_busy_timeout(db, 10000);
    // The WAL mode is stored in the file, while the synchronous setting belongs to the connection
    // and has to be given on each open. With NORMAL in WAL mode a commit does not wait for a disk
    // sync; the syncs come at checkpoints.
    rawExec(db, u"PRAGMA journal_mode=WAL"_s);
    rawExec(db, u"PRAGMA synchronous=NORMAL"_s);
    db::registerJetFunctions(db); // the text columns use its collation
    return db;
}

// Returns the seconds from BEGIN to COMMIT, with the prepare included. rows and raw must be of the
// same length and order.
double rawInsert(sqlite3* db, const std::vector<Row>& rows, const std::vector<RawRow>& raw)
{
    const auto t0 = std::chrono::steady_clock::now();
    // IMMEDIATE takes the write lock here rather than at the first insert.
    check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    sqlite3_stmt* st = nullptr;
    // PERSISTENT tells SQLite that the statement will be used many times, so it avoids its small
    // pool of quick memory for it.
    check(db, sqlite3_prepare_v3(db,
                                 "INSERT INTO CARIHAREKET (CARIID,TARIH,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,"
                                 "ODEMEKODU,UNVAN,ACIKLAMA,EVRAKNO,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                                 -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const RawRow& t = raw[i];
        sqlite3_bind_int64(st, 1, r.cariId);
        sqlite3_bind_double(st, 2, t.tarih);
        sqlite3_bind_double(st, 3, r.borc);
        sqlite3_bind_double(st, 4, r.alacak);
        sqlite3_bind_double(st, 5, r.tutar);
        sqlite3_bind_int64(st, 6, r.islemKodu);
        sqlite3_bind_int64(st, 7, r.hareketTurKodu);
        sqlite3_bind_int64(st, 8, r.odemeKodu);
        // STATIC makes no copy: the texts belong to raw, which stays unchanged until the statement
        // is finalized. The lengths are in bytes, not characters; a letter such as Ç takes two.
        sqlite3_bind_text(st, 9, t.unvan.data(), int(t.unvan.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 10, t.aciklama.data(), int(t.aciklama.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 11, t.evrakNo.data(), int(t.evrakNo.size()), SQLITE_STATIC);
        sqlite3_bind_int(st, 12, r.silindi ? 1 : 0);
        check(db, sqlite3_step(st), SQLITE_DONE);
        // Makes the statement ready for the next row. The old bindings stay, but all twelve are
        // set again before the next step.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each row goes through append, twelve lookups by field name and post, and all of that is in the
// time, as is the commit.
double datasetPost(db::Connection& c, db::Dataset& ds, const std::vector<Row>& rows)
{
    const auto t0 = std::chrono::steady_clock::now();
    // c must be the connection that ds is set to, or the posts would fall outside this
    // transaction.
    db::Transaction tr(c);
    for (const Row& r : rows) {
        ds.append();
        ds.fieldByName(u"CARIID"_s)->setValue(r.cariId);
        ds.fieldByName(u"TARIH"_s)->setValue(r.tarih);
        ds.fieldByName(u"BORC"_s)->setValue(r.borc);
        ds.fieldByName(u"ALACAK"_s)->setValue(r.alacak);
        ds.fieldByName(u"TUTAR"_s)->setValue(r.tutar);
        ds.fieldByName(u"ISLEMKODU"_s)->setValue(r.islemKodu);
        ds.fieldByName(u"HAREKETTURKODU"_s)->setValue(r.hareketTurKodu);
        ds.fieldByName(u"ODEMEKODU"_s)->setValue(r.odemeKodu);
        ds.fieldByName(u"UNVAN"_s)->setValue(r.unvan);
        ds.fieldByName(u"ACIKLAMA"_s)->setValue(r.aciklama);
        ds.fieldByName(u"EVRAKNO"_s)->setValue(r.evrakNo);
        ds.fieldByName(u"SILINDI"_s)->setValue(r.silindi);
        ds.post();
    }
    tr.commit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

qint64 rawCount(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM CARIHAREKET", -1, &st, nullptr));
    // A COUNT without grouping gives exactly one row, even on an empty table, so one step is
    // enough.
    sqlite3_step(st);
    const qint64 n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

void BM_DatasetPostVsRaw(benchmark::State& state)
{
    // Declared first and so destroyed last, after the dataset and the connection that use a file
    // in it.
    QTemporaryDir dir;
    const std::vector<Row> rows = makeRows();
    const std::vector<RawRow> raw = rawRows(rows);
    // One text creates the table on both sides, so they cannot differ in columns or defaults.
    const QString create = sqliteCreateTable(kTable, u"ZrkID"_s, kColumns);
    const QString drop = u"DROP TABLE IF EXISTS "_s + kTable;

    sqlite3* rdb = openRaw(dir.filePath(u"raw.mdb"_s));

    const QString cs = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + dir.filePath(u"ds.mdb"_s) + u';';
    db::Connection::createDatabaseFile(cs);
    auto conn = db::Connection::open(cs);
    SqlHistory history;
    conn->setExecuteHook([&history](db::Connection::Phase p, const QString& sql) {
        history.add(p == db::Connection::Phase::WillExecute, sql);
    });
    db::Dataset ds;
    ds.setConnection(conn.get());
    // The condition is meant to match no row: the dataset opens empty but knows its fields, and
    // afterwards holds just the rows posted in this iteration.
    ds.setSql(u"Select * from CARIHAREKET where CARIHAREKETID = -1"_s);

    SideBySide times;
    for (auto _ : state) {
        rawExec(rdb, drop);
        rawExec(rdb, create);
        // The dataset is closed before its table is dropped and opened again on the new one. All
        // of this happens before the clocks in rawInsert and datasetPost start.
        ds.close();
        conn->exec(drop);
        conn->exec(create);
        ds.open();

        const double r = rawInsert(rdb, rows, raw);
        const double d = datasetPost(*conn, ds, rows);
        times.add(state, r, d);
        // The component is asked for the rows it holds, the raw side for the rows in its table.
        // Only the numbers are compared, not the contents.
        if (ds.recordCount() != kRows || rawCount(rdb) != kRows)
            state.SkipWithError("row count mismatch");
    }
    times.report(state, "dataset_ms", 1.6);
    ds.close();
    sqlite3_close_v2(rdb);
}

} // namespace

// The count is set by hand instead of by a minimum time, since every iteration also rebuilds both
// tables outside the measured part.
BENCHMARK(BM_DatasetPostVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

ZELVO_BENCHMARK_MAIN()
