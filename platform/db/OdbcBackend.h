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

// Writers of one database take turns, as SQLite's BEGIN IMMEDIATE makes them: a transaction starts
// by taking one exclusive application lock of the database and lets it go after its commit or
// rollback, so a read-then-write (a counter, a balance check, a monthly run) is never done twice
// at once from two workstations. The lock belongs to the session and is let go explicitly: a
// transaction-owned one needs a transaction already open, which an ODBC transaction is not
// before its first statement. Each call is one ODBC procedure call whose return code is read.
QString odbcWriterLockCall();
QString odbcWriterUnlockCall();
// The user's message for a return code of the lock call below 0 (timed out, chosen as a deadlock
// victim, failed); empty for a granted lock (0, or 1 after waiting).
QString odbcWriterLockError(int returnCode);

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
    int callReturning(const QString& call); // the return code of a procedure call
    void disconnect();
    void* m_env = nullptr;
    void* m_dbc = nullptr;
};

} // namespace db
