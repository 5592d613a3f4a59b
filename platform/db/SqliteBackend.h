#pragma once
// The embedded engine: an SQLite file standing in for a Jet file. Every connection gets the Jet
// functions, the Turkish collation and LIKE, WAL mode and a busy timeout; statement texts pass
// through the Jet-to-SQLite adaptation before they are prepared.
#include "platform/db/Connection.h"

struct sqlite3;

namespace db {

class SqliteBackend : public Backend {
public:
    SqliteBackend(const QString& path, bool create);
    ~SqliteBackend() override;

    QString kind() const override { return QString::fromUtf16(kKindAccess); }
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    qint64 lastInsertId() override;
    QStringList tableNames() override;
    std::shared_ptr<TableInfo> tableInfo(const QString& storedName) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(int level) override;
    void releaseSavepoint(int level) override;
    void rollbackToSavepoint(int level) override;

    sqlite3* handle() const { return m_db; }

private:
    void run(const char* sql);
    sqlite3* m_db = nullptr;
};

} // namespace db
