#pragma once
// The raw side of the benchmarks: a plain sqlite3 connection with the program's file settings
// (WAL, a busy timeout, the Jet functions and collation the text columns use).
#include "core/data/SqliteDdl.h"
#include "platform/db/JetFunctions.h"

#include <QString>
#include <QVariantList>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

inline void check(sqlite3* db, int rc, int want = SQLITE_OK)
{
    if (rc != want)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Runs a statement that returns no rows; an error throws.
inline void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " (" + sql + ")");
}

// A prepared statement; an error throws.
inline sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr));
    return st;
}

// Commits the filling transaction, checkpoints the WAL into the file and closes the connection.
inline void commitAndClose(sqlite3* db)
{
    exec(db, "COMMIT");
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

// Reads every column of the current row as the engine gives it (no copies kept); the sum of what
// was read keeps the reads from being optimised away.
inline double readRow(sqlite3_stmt* st)
{
    double sum = 0;
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sum += sqlite3_column_double(st, c);
            break;
        case SQLITE_TEXT:
            sum += double(sqlite3_column_bytes(st, c)) + double(*sqlite3_column_text(st, c));
            break;
        default:
            break;
        }
    }
    return sum;
}

inline sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the raw file");
    sqlite3_busy_timeout(db, 10000);
    check(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr));
    check(db, sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr));
    db::registerJetFunctions(db);
    return db;
}

// Binds a statement's parameters as the program's connection passes them: whole numbers as
// integers, everything else as text.
inline void bindParams(sqlite3* db, sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            check(db, sqlite3_bind_int64(st, i + 1, v.toLongLong()));
        else
            check(db, sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT));
    }
}

// The index of the result column named `name`, -1 when there is none.
inline int columnIndex(sqlite3_stmt* st, const char* name)
{
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (std::string(sqlite3_column_name(st, c)) == name)
            return c;
    return -1;
}

// Whether the text column `col` of each row holds what it held in the first row read (the raw
// sides' running balance follows the first row's currency only).
class SameAsFirst {
public:
    bool operator()(sqlite3_stmt* st, int col)
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        const std::string text = p ? p : "";
        if (!m_seen) {
            m_first = text;
            m_seen = true;
        }
        return text == m_first;
    }

private:
    std::string m_first;
    bool m_seen = false;
};

// A text column as UTF-8 bytes (empty for null).
inline std::string columnText(sqlite3_stmt* st, int i)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(st, i))) : std::string();
}

// The journal-like table the read benchmarks fill: keys, codes, REAL amounts, dates and texts.
inline void createJournal(sqlite3* db)
{
    using namespace Qt::Literals::StringLiterals;
    const QVector<DdlColumn> columns = {
        {u"CARIHAREKETID"_s, u"ID"_s, {}},       {u"CARIID"_s, u"INT"_s, u"0"_s},
        {u"TARIH"_s, u"DATETIME"_s, {}},         {u"VADETARIHI"_s, u"DATETIME"_s, {}},
        {u"BORC"_s, u"FLOAT"_s, u"0"_s},         {u"ALACAK"_s, u"FLOAT"_s, u"0"_s},
        {u"TUTAR"_s, u"FLOAT"_s, u"0"_s},        {u"KUR"_s, u"FLOAT"_s, u"0"_s},
        {u"ISLEMKODU"_s, u"INT"_s, u"0"_s},      {u"HAREKETTURKODU"_s, u"INT"_s, u"0"_s},
        {u"ODEMEKODU"_s, u"INT"_s, u"0"_s},      {u"UNVAN"_s, u"NVARCHAR(150)"_s, {}},
        {u"ACIKLAMA"_s, u"NVARCHAR(250)"_s, {}}, {u"EVRAKNO"_s, u"NVARCHAR(50)"_s, {}},
        {u"SILINDI"_s, u"BIT"_s, u"0"_s},
    };
    check(db, sqlite3_exec(db, sqliteCreateTable(u"CARIHAREKET"_s, u"ZrkID"_s, columns).toUtf8().constData(),
                           nullptr, nullptr, nullptr));
}

} // namespace bench
