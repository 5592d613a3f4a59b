#pragma once
// The server engine: SQL Server through ODBC (unixODBC with the FreeTDS driver).
#include "platform/db/Connection.h"

namespace db {

class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString& odbcConnectionString);
    ~OdbcBackend() override;

    QString kind() const override { return QString::fromUtf16(kKindMsSql); }
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    qint64 lastInsertId() override;
    QStringList tableNames() override;
    std::shared_ptr<TableInfo> tableInfo(const QString& storedName) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(int level) override;
    void releaseSavepoint(int) override {} // the server releases them with the transaction
    void rollbackToSavepoint(int level) override;

private:
    void endTransaction(bool commit);
    void* m_env = nullptr;
    void* m_dbc = nullptr;
};

} // namespace db
