#pragma once
// The server engine: SQL Server through ODBC (unixODBC with the FreeTDS driver).
#include "platform/db/Connection.h"

#include <QByteArray>

namespace db {

// How a value is handed to the driver: the ODBC C and SQL types and the bytes it reads.
struct OdbcParameter {
    short cType = 0;
    short sqlType = 0;
    quint64 columnSize = 0;
    short decimalDigits = 0;
    QByteArray data;      // ends with a zero unit
    qint64 indicator = 0; // byte length of data before the zero, or SQL_NULL_DATA
};

// Text goes as UTF-16 (SQL_C_WCHAR into NVARCHAR): a VARCHAR parameter is read in the server's
// collation and loses the Turkish letters of a non-Turkish one.
OdbcParameter odbcParameter(const QVariant& value);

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
    void disconnect();
    void* m_env = nullptr;
    void* m_dbc = nullptr;
};

} // namespace db
