#pragma once
// The raw side of the benchmarks: a plain sqlite3 connection with the program's file settings
// (WAL, a busy timeout, the Jet functions and collation the text columns use).
#include "core/data/SqliteDdl.h"
#include "platform/db/JetFunctions.h"

#include <QString>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

inline void check(sqlite3* db, int rc, int want = SQLITE_OK)
{
    if (rc != want)
        throw std::runtime_error(sqlite3_errmsg(db));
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
