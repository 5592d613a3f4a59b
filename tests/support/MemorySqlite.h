// An in-memory SQLite database for tests of generated SQL. It registers
// stand-ins (returning NULL) for the Jet functions that translated SQL calls,
// so such statements prepare without the real connection's functions.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

class MemorySqlite
{
public:
    MemorySqlite()
    {
        sqlite3_open(":memory:", &m_db);
        for (const char* name : {"NOW", "CStr", "DateDiff", "DateAdd", "DATEPART", "MONTH", "YEAR"})
            sqlite3_create_function(m_db, name, -1, SQLITE_UTF8, nullptr, &nullFunction, nullptr, nullptr);
    }
    ~MemorySqlite() { sqlite3_close(m_db); }
    MemorySqlite(const MemorySqlite&) = delete;
    MemorySqlite& operator=(const MemorySqlite&) = delete;

    sqlite3* handle() const { return m_db; }

    // Prepares every statement of the text; empty when all prepare, else the
    // engine's message.
    QString prepareError(const QString& sql) const
    {
        return forEach(sql, [](sqlite3_stmt*) { return true; });
    }

    // Runs every statement of the text; empty on success, else the message.
    QString exec(const QString& sql) const
    {
        return forEach(sql, [](sqlite3_stmt* st) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            return rc == SQLITE_DONE;
        });
    }

    // The rows of one query (empty on error).
    QList<QVariantList> rows(const QString& sql) const
    {
        QList<QVariantList> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), int(sql.size() * 2), &st, nullptr) != SQLITE_OK)
            return out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT:
                    row << QVariant(QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, c)),
                                                       sqlite3_column_bytes16(st, c) / 2));
                    break;
                case SQLITE_BLOB:
                    row << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                               sqlite3_column_bytes(st, c)));
                    break;
                default: row << QVariant(); break;
                }
            }
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }

    // The first column of the first row.
    QVariant value(const QString& sql) const
    {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }

private:
    static void nullFunction(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

    template <typename Fn>
    QString forEach(const QString& sql, Fn fn) const
    {
        const char16_t* p = reinterpret_cast<const char16_t*>(sql.utf16());
        const char16_t* end = p + sql.size();
        while (p < end) {
            sqlite3_stmt* st = nullptr;
            const void* tail = nullptr;
            if (sqlite3_prepare16_v2(m_db, p, int((end - p) * 2), &st, &tail) != SQLITE_OK)
                return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db)));
            p = static_cast<const char16_t*>(tail);
            if (!st)
                break;
            const bool ok = fn(st);
            const QString message = ok ? QString()
                                       : QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db)));
            sqlite3_finalize(st);
            if (!ok)
                return message;
        }
        return {};
    }

    sqlite3* m_db = nullptr;
};
