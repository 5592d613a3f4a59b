#pragma once
// A database connection of one of the two kinds: "Access" (an SQLite file) or "msSQL" (ODBC).
// Statements run with bound parameters; a hook sees every statement before and after it runs.
// Table and column names are matched without regard to ASCII case; table layouts are cached.
#include "platform/db/DbError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {

inline constexpr const char16_t* kKindAccess = u"Access";
inline constexpr const char16_t* kKindMsSql = u"msSQL";

struct ColumnInfo {
    QString name;      // as stored
    QString declType;  // as declared (upper case)
    bool primaryKey = false;
    bool notNull = false;
    QString defaultText;
};

struct TableInfo {
    QString name; // as stored
    QVector<ColumnInfo> columns;
    QString keyColumn; // single-column primary key, empty when none
    int indexOf(const QString& column) const; // -1 when missing; ASCII-case-insensitive
    bool hasColumn(const QString& column) const { return indexOf(column) >= 0; }
    QHash<QString, int> byUpperName;
};

// A prepared statement of a backend; forward-only over its rows.
class Statement {
public:
    virtual ~Statement() = default;
    virtual void bind(int index, const QVariant& value) = 0; // 0-based
    virtual bool next() = 0;                                   // true while a row is available
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual QString columnDeclType(int i) const = 0;           // upper case, empty if unknown
    virtual QVariant value(int i) const = 0;
    virtual qint64 rowsAffected() const = 0;
    virtual void reset() = 0; // ready to bind and run again
};

class Backend;
struct QueryPool;
struct ThreadTransactions;

class Connection {
public:
    enum class Phase { WillExecute, ExecuteComplete };
    using ExecuteHook = std::function<void(Phase, const QString& sql)>;
    // Asked before every statement that writes rows (INSERT, UPDATE, DELETE, REPLACE) on any
    // connection; it refuses the statement by throwing, before anything runs.
    using WriteGuard = std::function<void(const QString& sql)>;

    // Opens from a connection string: a Jet string ("Data Source=<file>") opens the SQLite file,
    // which must exist; an SQL Server string is mapped to an ODBC (FreeTDS) string. A Jet string
    // may ask for the file's journal with "Journal Mode=WAL" or "Journal Mode=DELETE". Without the
    // key the file keeps the journal it has, except that a file in WAL on a shared folder is
    // switched to DELETE, and refused while another connection holds it in WAL.
    static std::unique_ptr<Connection> open(const QString& connectionString);
    // Creates an empty embedded database file (the counterpart of creating a Jet file).
    static void createDatabaseFile(const QString& connectionString);
    // The file named by "Data Source=" of a Jet connection string.
    static QString dataSourcePath(const QString& connectionString);
    static QString kindOf(const QString& connectionString);
    static QString odbcConnectionString(const QString& sqlServerString);

    ~Connection();

    QString kind() const; // "Access" or "msSQL"
    // True when the data file was opened read-only (it may not be written): every write is then
    // refused with a Turkish message.
    bool readOnly() const;
    QString connectionString() const { return m_connectionString; }

    // Runs a statement that yields no rows; returns the number of rows it changed.
    qint64 exec(const QString& sql, const QVariantList& params = {});
    // The same with the values given by address: a caller that keeps the values (a dataset's
    // edit buffer) binds them where they are instead of copying them into a list.
    qint64 execInPlace(const QString& sql, const std::vector<const QVariant*>& params);
    // Prepares and binds a statement; the caller steps through its rows with next().
    std::unique_ptr<Statement> query(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId();

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }
    // Runs `f` when this thread holds no transaction on any connection: at once, or as soon as its
    // last open one ends (committed or rolled back). What waits on a person (a message box) goes
    // through here, so that no other program or window waits on the write lock meanwhile.
    static void afterTransactions(std::function<void()> f);
    // True while this thread holds a transaction on any connection.
    static bool transactionOpenOnThisThread();
    // Makes the statement running on this connection stop with an error; safe from any thread.
    void interrupt();

    void setExecuteHook(ExecuteHook hook) { m_hook = std::move(hook); }
    // The one guard of the process (unset: every write runs).
    static void setWriteGuard(WriteGuard guard);

    QStringList tableNames();                         // user tables, as stored
    const TableInfo* tableInfo(const QString& table); // nullptr when missing; cached
    void forgetSchema();                              // after DDL
    // Changes whenever cached layouts are dropped, so callers may keep a TableInfo* while it holds.
    quint64 schemaGeneration() const { return m_schemaGeneration; }

    Backend& backend() { return *m_backend; }

    // Expires when the connection is closed: whoever keeps the connection's address (a dataset
    // bound to it) checks this before using it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    Connection(std::unique_ptr<Backend> backend, QString connectionString);
    void notify(Phase phase, const QString& sql);
    // The outermost transaction of this connection ended; the last one of the thread that began it
    // runs what waited for it.
    void transactionEnded();
    static void guardWrite(const QString& sql);
    // Drops the cached layouts when the engine's schema changed since they were read. tableNames(),
    // tableInfo(), query() and the start of a transaction check it.
    void refreshSchemaIfChanged();
    std::unique_ptr<Statement> prepare(const QString& sql);
    template <class ValueAt>
    qint64 run(const QString& sql, qsizetype count, ValueAt valueAt);

    std::unique_ptr<Backend> m_backend;
    // Prepared statements of query() at rest, one per text: a statement given out comes back here
    // (reset) when its caller drops it, unless the pool was dropped meanwhile. Declared after the
    // backend, so that they are finalized before it closes.
    std::shared_ptr<QueryPool> m_queryPool;
    QString m_connectionString;
    ExecuteHook m_hook;
    int m_transactionDepth = 0;
    ThreadTransactions* m_owner = nullptr; // the beginning thread's, while one is open
    QHash<QString, std::shared_ptr<TableInfo>> m_tables; // by upper-case name
    bool m_tableListLoaded = false;
    quint64 m_schemaGeneration = 0;
    qint64 m_schemaVersion = -1; // the engine's, when the layouts were last known current
    QHash<QString, QString> m_tableNames; // upper -> stored
    // Prepared statements of exec(), reused by text; few distinct texts repeat in a run.
    QHash<QString, std::shared_ptr<Statement>> m_cache;
    // The statement of the last exec(): a run of posts passes the same text object again, which
    // is found without hashing the text.
    QString m_lastSql;
    Statement* m_last = nullptr;
    bool m_lastIsDdl = false;
    void dropStatements();
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
};

// Rolls back in its destructor unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c) { m_c.begin(); }
    ~Transaction()
    {
        if (!m_done) {
            try { m_c.rollback(); } catch (...) {}
        }
    }
    void commit() { m_c.commit(); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
};

// What a database engine offers the connection.
class Backend {
public:
    virtual ~Backend() = default;
    virtual QString kind() const = 0;
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    virtual qint64 lastInsertId() = 0;
    virtual QStringList tableNames() = 0;
    virtual std::shared_ptr<TableInfo> tableInfo(const QString& storedName) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Nested transactions: level 1 is the first one inside the outer transaction.
    virtual void savepoint(int level) = 0;
    virtual void releaseSavepoint(int level) = 0;
    virtual void rollbackToSavepoint(int level) = 0;
    // A number that changes with every change of the tables' layouts, by any connection; -1 when
    // the engine does not tell.
    virtual qint64 schemaVersion() { return -1; }
    // Stops the running statement (called from another thread); nothing where the engine cannot.
    virtual void interrupt() { }
    // True when the database was opened read-only.
    virtual bool readOnly() const { return false; }
};

QString asciiUpper(const QString& s); // identifiers are upper-cased with ASCII rules only

} // namespace db
