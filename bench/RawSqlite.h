#pragma once
// The raw side of the benchmarks: a plain sqlite3 connection with the program's file settings
// (WAL, a busy timeout, the Jet functions and collation the text columns use).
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

} // namespace bench
