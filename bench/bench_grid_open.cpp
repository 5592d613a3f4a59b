// A read-only grid over 100,000 journal rows (15 columns: keys, codes, REAL amounts, dates,
// texts): the query component's open, the grid model and the first paint of a fixed-size table
// view (offscreen), against reading every column of every row through raw SQLite into memory.
// Each iteration times the raw side and then the grid, so the ratio comes from the same run
// (best iteration of each side; the mean is reported beside it). The amounts carry the settings'
// display pattern and the dates the Turkish form, so the paint formats what a user would see.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/GridView.h"

#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kRows = bench::size(100000, 500);

const char* const kSql = "SELECT CARIHAREKETID, CARIID, TARIH, VADETARIHI, BORC, ALACAK, TUTAR, KUR, ISLEMKODU, "
                         "HAREKETTURKODU, ODEMEKODU, UNVAN, ACIKLAMA, EVRAKNO, SILINDI FROM CARIHAREKET";

using bench::check;
using bench::columnText;
using bench::openRaw;

// The journal file, made once per process.
struct Journal {
    QTemporaryDir dir;
    QString path;

    Journal() : path(dir.filePath(u"grid.mdb"_s))
    {
        sqlite3* db = openRaw(path);
        bench::createJournal(db);
        // Five years of movements out of date order, in and out amounts, Turkish names.
        const std::string fill =
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows - 1)
            + ") INSERT INTO CARIHAREKET (CARIID,TARIH,VADETARIHI,BORC,ALACAK,TUTAR,KUR,ISLEMKODU,HAREKETTURKODU,"
              "ODEMEKODU,UNVAN,ACIKLAMA,EVRAKNO,SILINDI) SELECT i * 37 % 5000 + 1, 43831.0 + i * 7919 % 1826, "
              "43831.0 + i * 7919 % 1826 + i % 90, CASE i % 2 WHEN 0 THEN i * 0.37 ELSE 0 END, "
              "CASE i % 2 WHEN 1 THEN i * 0.37 ELSE 0 END, i * 0.37, 1 + i % 4000 / 100.0, i % 2, i % 6, i % 4, "
              "CASE i % 5 WHEN 0 THEN 'ÇAĞLAR GIDA LTD. ŞTİ.' WHEN 1 THEN 'Işık Yapı Malzemeleri' "
              "WHEN 2 THEN 'ÖZGÜR TEKSTİL A.Ş.' WHEN 3 THEN 'Demir Oto Yedek Parça' ELSE 'Şen Kırtasiye' END "
              "|| ' ' || (i % 997), 'Fatura karşılığı ödeme, vade ' || (i * 31 % 90) || ' gün', "
              "'EVR-' || (1000000 + i), i % 50 = 0 FROM n";
        check(db, sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr));
        check(db, sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr));
        sqlite3_close_v2(db);
    }
};

const Journal& journal()
{
    static Journal j;
    return j;
}

struct RawRow {
    qint64 id, cariId;
    double tarih, vade, borc, alacak, tutar, kur;
    qint64 islemKodu, hareketTurKodu, odemeKodu;
    std::string unvan, aciklama, evrakNo;
    bool silindi;
};

double rawRead(sqlite3* db, std::vector<RawRow>& rows)
{
    const auto t0 = std::chrono::steady_clock::now();
    rows.clear();
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, kSql, -1, &st, nullptr));
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), sqlite3_column_double(st, 2),
                        sqlite3_column_double(st, 3), sqlite3_column_double(st, 4), sqlite3_column_double(st, 5),
                        sqlite3_column_double(st, 6), sqlite3_column_double(st, 7), sqlite3_column_int64(st, 8),
                        sqlite3_column_int64(st, 9), sqlite3_column_int64(st, 10), columnText(st, 11), columnText(st, 12),
                        columnText(st, 13), sqlite3_column_int(st, 14) != 0});
    check(db, sqlite3_finalize(st));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Open, model, view and the first paint, as a list form does when it is shown.
double gridOpen(db::Dataset& ds, int& painted)
{
    const auto t0 = std::chrono::steady_clock::now();
    ds.close();
    ds.open();
    db::DatasetModel model(&ds);
    model.setReadOnly(true);
    for (const QString& f : {u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s})
        model.setDisplayFormat(f, u"###,###,##0.00#"_s);
    model.setDisplayFormat(u"KUR"_s, u"###,###,##0.0000"_s);
    QTableView view;
    view.resize(1280, 720);
    ui::bindGrid(&view, &model);
    const QPixmap shot = view.grab();
    painted = shot.width();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GridOpenVsRaw(benchmark::State& state)
{
    const Journal& j = journal();
    sqlite3* rdb = openRaw(j.path);
    auto conn = db::Connection::open(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + j.path + u';');
    db::Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(QString::fromLatin1(kSql));

    std::vector<RawRow> rows;
    rows.reserve(kRows);
    SideBySide times;
    for (auto _ : state) {
        const double r = rawRead(rdb, rows);
        int painted = 0;
        const double g = gridOpen(ds, painted);
        times.add(state, r, g);
        if (ds.recordCount() != kRows || rows.size() != size_t(kRows) || painted <= 0
            || ds.fieldByName(u"CARIHAREKETID"_s)->asLargeInt() != rows.front().id)
            state.SkipWithError("result mismatch");
    }
    times.report(state, "grid_ms", 2.0);
    ds.close();
    sqlite3_close_v2(rdb);
}

} // namespace

BENCHMARK(BM_GridOpenVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

ZELVO_GUI_BENCHMARK_MAIN()
