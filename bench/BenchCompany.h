#pragma once
// A company database in a folder of the caller's, made the program's shared connection: the
// program's state points at it (embedded kind, company prefix "vq_1_1_"), `fill` writes its rows
// with raw SQLite before the program opens it. Returns the file's path.
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "platform/db/Dataset.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace bench {

inline QString openBenchCompany(const QTemporaryDir& dir, const std::function<void(const QString& file)>& fill)
{
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = QStringLiteral("Access");
    DBConnInfo.dbFileName = QStringLiteral("zelvo.fdata");
    AktifTabloOnEki = kTestCompanyPrefix;
    const QString file = AktifDizin.dir_veri + DBConnInfo.dbFileName;
    createCompanyDatabase(file);
    fill(file);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    return file;
}

// A bench company for one benchmark: the program's connection and a raw handle on the same file.
struct BenchCompany {
    QTemporaryDir dir;
    sqlite3* raw = nullptr;
    explicit BenchCompany(const std::function<void(const QString& file)>& fill)
    {
        raw = openRaw(openBenchCompany(dir, fill));
    }
    ~BenchCompany()
    {
        sqlite3_close(raw);
        frmData().closeMain();
    }
};

// One row of a per-account-and-currency sum, compared between both sides: id, currency and two
// sums in cents.
using SumRow = std::tuple<int, std::string, qint64, qint64>;
inline qint64 cents(double v)
{
    return qint64(std::llround(v * 100));
}

// The raw side's rows (columns: id, currency, sum, sum); the statement is reset for the next run.
inline std::vector<SumRow> rawSumRows(sqlite3* raw, sqlite3_stmt* st)
{
    std::vector<SumRow> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.emplace_back(sqlite3_column_int(st, 0), columnText(st, 1), cents(sqlite3_column_double(st, 2)),
            cents(sqlite3_column_double(st, 3)));
    check(raw, rc, SQLITE_DONE);
    sqlite3_reset(st);
    return out;
}

// Our side's rows from a dataset's fields (no id field: every row has id 1).
inline std::vector<SumRow> datasetSumRows(
    db::Dataset& d, const QString& id, const QString& currency, const QString& first, const QString& second)
{
    std::vector<SumRow> out;
    const int i = d.fieldIndex(id), p = d.fieldIndex(currency), a = d.fieldIndex(first), b = d.fieldIndex(second);
    for (int r = 0; r < d.recordCount(); ++r)
        out.emplace_back(i < 0 ? 1 : d.valueAt(r, i).toInt(), d.valueAt(r, p).toString().toStdString(),
            cents(d.valueAt(r, a).toDouble()), cents(d.valueAt(r, b).toDouble()));
    return out;
}

} // namespace bench
