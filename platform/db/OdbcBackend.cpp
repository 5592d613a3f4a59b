/*
 * Runs SQL against SQL Server through ODBC handles: one environment and one connection for the
 * backend, and one statement handle for each prepared query. A query is prepared, its parameters
 * are bound, and the first next() executes it; each fetched row is then copied whole into a list
 * that value() reads. Outgoing values become bytes plus ODBC types in odbcParameter(). A write
 * transaction holds a session lock from before autocommit is switched off until after the commit
 * or rollback. Failures become exceptions carrying the driver's text, which has to be read before
 * the handle is freed.
 */
#include "platform/db/OdbcBackend.h"

#include "platform/db/DbRefusal.h"
#include "platform/db/JetDate.h"
#include "platform/db/SqlTokenizer.h"

#include <QDateTime>
#include <sql.h>
#include <sqlext.h>
#include <deque>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace db {

namespace {

// Joins the handle's diagnostic records, numbered from 1, with line feeds. Call it right after the
// failing call, because the next ODBC call on the same handle discards the records. The result is
// not empty even without a record, and endTransaction() relies on that: it takes an empty text for
// success.
QString diagnostics(SQLSMALLINT type, SQLHANDLE h)
{
    QString out;
    SQLCHAR state[8], msg[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRecA(type, h, i, state, &native, msg, sizeof msg, &len) == SQL_SUCCESS; ++i)
        out += (out.isEmpty() ? QString() : u"\n"_s) + QString::fromUtf8(reinterpret_cast<char*>(msg), len);
    return out.isEmpty() ? u"ODBC hatası"_s : out;
}

// SQL_NO_DATA does not count as success here; callers that accept it test for it themselves.
bool ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

class OdbcStatement : public Statement {
public:
    OdbcStatement(SQLHDBC dbc, const QString& sql) : m_sql(sql)
    {
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_st);
        const QByteArray u = sql.toUtf8();
        if (!ok(SQLPrepareA(m_st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(u.constData())), SQLINTEGER(u.size())))) {
            const QString msg = diagnostics(SQL_HANDLE_STMT, m_st);
            // The destructor does not run for a constructor that throws, so the handle is freed
            // here, after its message was read.
            SQLFreeHandle(SQL_HANDLE_STMT, m_st);
            throw DbError(msg, sql);
        }
    }
    ~OdbcStatement() override { SQLFreeHandle(SQL_HANDLE_STMT, m_st); }

    void bind(int index, const QVariant& v) override
    {
        // Indexes count from 0 here and from 1 in ODBC. Binding index 2 first makes room for 0 to
        // 2; a deque that grows at its end leaves the existing elements, and so the addresses
        // already given to the driver, in place.
        if (size_t(index) >= m_params.size())
            m_params.resize(size_t(index) + 1);
        OdbcParameter& p = m_params[size_t(index)];
        p = odbcParameter(v);
        static_assert(sizeof(SQLLEN) == sizeof(p.indicator), "the driver reads the indicator in place");
        // The driver keeps these addresses and reads the bytes and the indicator only when the
        // statement executes, so the parameter has to stay in m_params until then.
        if (!ok(SQLBindParameter(m_st, SQLUSMALLINT(index + 1), SQL_PARAM_INPUT, p.cType, p.sqlType,
                                 SQLULEN(p.columnSize), p.decimalDigits, p.data.data(), SQLLEN(p.data.size()),
                                 reinterpret_cast<SQLLEN*>(&p.indicator))))
            throw dbErrorFromEngine(diagnostics(SQL_HANDLE_STMT, m_st), m_sql);
    }

    bool next() override
    {
        if (!m_executed) {
            // Set before the call, so that a failed statement is not run a second time by another
            // next(); only reset() allows a new execution.
            m_executed = true;
            const SQLRETURN rc = SQLExecute(m_st);
            // ODBC 3 answers SQL_NO_DATA to an UPDATE or DELETE that touched no row, which is not
            // an error.
            if (!ok(rc) && rc != SQL_NO_DATA)
                throw dbErrorFromEngine(diagnostics(SQL_HANDLE_STMT, m_st), m_sql);
            SQLLEN n = 0;
            SQLRowCount(m_st, &n);
            m_changes = n;
            SQLSMALLINT cols = 0;
            SQLNumResultCols(m_st, &cols);
            m_columns = cols;
            // An INSERT or UPDATE ends here: it has already run and m_changes is set, but there is
            // no row to fetch.
            if (cols == 0)
                return false;
        }
        if (m_columns == 0)
            return false;
        const SQLRETURN rc = SQLFetch(m_st);
        if (rc == SQL_NO_DATA)
            return false;
        if (!ok(rc))
            throw dbErrorFromEngine(diagnostics(SQL_HANDLE_STMT, m_st), m_sql);
        readRow();
        return true;
    }

    int columnCount() const override
    {
        SQLSMALLINT cols = 0;
        SQLNumResultCols(m_st, &cols);
        return cols;
    }
    QString columnName(int i) const override
    {
        SQLCHAR name[256];
        SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColA(m_st, SQLUSMALLINT(i + 1), name, sizeof name, &len, &type, &size, &digits, &nullable);
        return QString::fromUtf8(reinterpret_cast<char*>(name), len);
    }
    QString columnDeclType(int i) const override
    {
        SQLCHAR name[256];
        SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColA(m_st, SQLUSMALLINT(i + 1), name, sizeof name, &len, &type, &size, &digits, &nullable);
        // Folds the driver's types into five names, which also decide how readRow() fetches the
        // column: DECIMAL travels as a double, and a type not listed here travels as text.
        switch (type) {
        case SQL_BIT: return u"BIT"_s;
        case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: return u"INT"_s;
        case SQL_FLOAT: case SQL_REAL: case SQL_DOUBLE: case SQL_NUMERIC: case SQL_DECIMAL: return u"FLOAT"_s;
        case SQL_TYPE_TIMESTAMP: case SQL_TYPE_DATE: return u"DATETIME"_s;
        default: return u"NVARCHAR"_s;
        }
    }
    QVariant value(int i) const override { return m_row.value(i); }
    qint64 rowsAffected() const override { return m_changes; }
    void reset() override
    {
        // The prepared statement survives. The driver lets go of the parameter addresses before
        // the memory behind them is cleared, and every parameter has to be bound again before the
        // next execution.
        SQLFreeStmt(m_st, SQL_CLOSE);
        SQLFreeStmt(m_st, SQL_RESET_PARAMS);
        m_params.clear();
        m_executed = false;
    }

private:
    // Fetches the columns from left to right, the order that ODBC drivers commonly demand of
    // SQLGetData; value() can then be asked for them in any order and repeatedly.
    void readRow()
    {
        m_row.clear();
        for (int i = 0; i < m_columns; ++i) {
            const QString decl = columnDeclType(i);
            SQLLEN ind = 0;
            if (decl == u"INT"_s || decl == u"BIT"_s) {
                qint64 x = 0;
                SQLGetData(m_st, SQLUSMALLINT(i + 1), SQL_C_SBIGINT, &x, sizeof x, &ind);
                // SQL NULL becomes an invalid QVariant, so it stays distinct from a stored 0.
                m_row << (ind == SQL_NULL_DATA ? QVariant() : QVariant(x));
            } else if (decl == u"FLOAT"_s) {
                double x = 0;
                SQLGetData(m_st, SQLUSMALLINT(i + 1), SQL_C_DOUBLE, &x, sizeof x, &ind);
                m_row << (ind == SQL_NULL_DATA ? QVariant() : QVariant(x));
            } else {
                QByteArray all;
                char buf[4096];
                // Long text arrives in pieces of at most 4095 bytes plus a zero. For 10000 bytes
                // the indicator reads 10000, then 5905, then 1810: two full pieces are taken, and
                // the third call returns SQL_SUCCESS and ends the loop.
                for (;;) {
                    const SQLRETURN rc = SQLGetData(m_st, SQLUSMALLINT(i + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
                    if (rc == SQL_NO_DATA || ind == SQL_NULL_DATA || !ok(rc))
                        break;
                    // The indicator tells what was left before this call, not what was copied. At
                    // 4096 or more, or when the total is unknown, the buffer was filled up to its
                    // closing zero.
                    const SQLLEN got = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf)) ? SQLLEN(sizeof buf - 1) : ind;
                    // Bytes are gathered first and decoded once after the loop, since a piece may
                    // end in the middle of a UTF-8 character.
                    all.append(buf, got);
                    if (rc == SQL_SUCCESS)
                        break;
                }
                if (ind == SQL_NULL_DATA)
                    m_row << QVariant();
                else if (decl == u"DATETIME"_s)
                    m_row << QVariant(QDateTime::fromString(QString::fromUtf8(all).left(19), u"yyyy-MM-dd HH:mm:ss"_s));
                else
                    m_row << QVariant(QString::fromUtf8(all));
            }
        }
    }

    SQLHSTMT m_st = nullptr;
    QString m_sql;
    // ODBC keeps pointers into each parameter and its indicator: never move them.
    std::deque<OdbcParameter> m_params;
    bool m_executed = false;
    int m_columns = 0;
    qint64 m_changes = 0;
    QVariantList m_row;
};

} // namespace

OdbcParameter odbcParameter(const QVariant& v)
{
    OdbcParameter p;
    // Copies the value's own memory, so the type passed in has to match the C type set beside it:
    // qint64 for SQL_C_SBIGINT, double for SQL_C_DOUBLE.
    const auto raw = [&p](const auto& x) { p.data = QByteArray(reinterpret_cast<const char*>(&x), sizeof x); };
    // Tested first, because a null variant can still carry a type such as Int and would otherwise
    // be sent as 0.
    if (!v.isValid() || v.isNull()) {
        p.cType = SQL_C_CHAR;
        p.sqlType = SQL_VARCHAR;
        p.indicator = SQL_NULL_DATA;
    } else if (v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        raw(qint64(v.typeId() == QMetaType::Bool ? (v.toBool() ? 1 : 0) : v.toLongLong()));
        p.cType = SQL_C_SBIGINT;
        p.sqlType = SQL_BIGINT;
        p.indicator = p.data.size();
    } else if (v.typeId() == QMetaType::Double) {
        raw(v.toDouble());
        p.cType = SQL_C_DOUBLE;
        p.sqlType = SQL_DOUBLE;
        p.indicator = p.data.size();
    } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        p.data = v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s).toLatin1();
        p.cType = SQL_C_CHAR;
        p.sqlType = SQL_TYPE_TIMESTAMP;
        // The pattern above gives 23 characters, three of them decimals of a second, as in
        // "2024-03-05 14:30:00.250". A plain date is sent as its midnight.
        p.columnSize = 23;
        p.decimalDigits = 3;
        p.indicator = p.data.size();
    } else {
        const QString text = withValidUtf16(v.toString());
        static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager takes UTF-16 wide characters");
        p.data = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        p.cType = SQL_C_WCHAR;
        p.sqlType = text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR; // NVARCHAR(n) holds up to 4000
        // Counted in UTF-16 units while the indicator counts bytes: "abc" has size 3 and indicator
        // 6. An empty text declares size 1, and its indicator of 0 keeps it an empty string rather
        // than NULL.
        p.columnSize = quint64(qMax<qsizetype>(1, text.size()));
        p.indicator = p.data.size(); // a length, not "up to the zero": a NUL in the text stays
    }
    // Appended after the indicator was set, so the closing zero unit is not counted as part of the
    // value.
    p.data.append(2, '\0');
    return p;
}

OdbcBackend::OdbcBackend(const QString& cs)
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
    // The ODBC version has to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    // In seconds; a login timeout takes effect only if it is set before connecting.
    SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    const QByteArray u = cs.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    if (!ok(SQLDriverConnectA(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(u.constData())),
                              SQLSMALLINT(u.size()), out, sizeof out, &outLen, SQL_DRIVER_NOPROMPT))) {
        const QString msg = diagnostics(SQL_HANDLE_DBC, m_dbc);
        // The message is read first, since this frees the handle it comes from; the destructor
        // will not run after the throw.
        disconnect();
        throw DbError(u"SQL Server bağlantısı kurulamadı: "_s + msg);
    }
    // The date literals of the SQL layer are 'yyyy-mm-dd', which the server reads by the login's
    // language unless the date order is set. Run directly: a prepared statement may keep the
    // setting to itself.
    SQLHSTMT st = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st);
    const bool set = ok(SQLExecDirectA(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SET DATEFORMAT ymd")), SQL_NTS));
    const QString msg = set ? QString() : diagnostics(SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    if (!set) {
        disconnect();
        throw DbError(msg, u"SET DATEFORMAT ymd"_s);
    }
}

OdbcBackend::~OdbcBackend() { disconnect(); }

// The connection has to be closed before its handle is freed, and the environment can go only
// after its connection. Clearing both pointers makes a second call do nothing.
void OdbcBackend::disconnect()
{
    if (m_dbc) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    m_dbc = m_env = nullptr;
}

// The statement borrows the connection and must not outlive this backend.
std::unique_ptr<Statement> OdbcBackend::prepare(const QString& sql)
{
    return std::make_unique<OdbcStatement>(m_dbc, sql);
}

qint64 OdbcBackend::lastInsertId()
{
    // @@IDENTITY is the last identity value of the session in any scope, a trigger's insert
    // included, so ask before inserting anything else. It is NULL when there was none, which gives
    // 0.
    auto st = prepare(u"SELECT CAST(@@IDENTITY AS BIGINT)"_s);
    return st->next() ? st->value(0).toLongLong() : 0;
}

QStringList OdbcBackend::tableNames()
{
    QStringList names;
    auto st = prepare(u"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE='BASE TABLE'"_s);
    while (st->next())
        names << st->value(0).toString();
    return names;
}

std::shared_ptr<TableInfo> OdbcBackend::tableInfo(const QString& storedName)
{
    auto info = std::make_shared<TableInfo>();
    info->name = storedName;
    auto st = prepare(u"SELECT c.COLUMN_NAME, c.DATA_TYPE, c.IS_NULLABLE, c.COLUMN_DEFAULT, "
                      "COLUMNPROPERTY(OBJECT_ID(c.TABLE_NAME), c.COLUMN_NAME, 'IsIdentity') "
                      "FROM INFORMATION_SCHEMA.COLUMNS c WHERE c.TABLE_NAME=? ORDER BY c.ORDINAL_POSITION"_s);
    st->bind(0, storedName);
    while (st->next()) {
        ColumnInfo c;
        c.name = st->value(0).toString();
        c.declType = st->value(1).toString().toUpper();
        c.notNull = st->value(2).toString() == u"NO"_s;
        c.defaultText = st->value(3).toString();
        // COLUMNPROPERTY returns 1 for an identity column; this, not a key constraint, decides
        // what counts as the key, and keyColumn stays empty for a table without one.
        c.primaryKey = st->value(4).toInt() == 1;
        if (c.primaryKey)
            info->keyColumn = c.name;
        info->columns.push_back(c);
    }
    // A table without columns in the catalogue does not exist for this login, which callers see as
    // a null pointer.
    return info->columns.isEmpty() ? nullptr : info;
}

namespace {

// One name for the whole database: application locks are kept per database.
constexpr char16_t kWriterLock[] = u"N'zelvo.yazici'";
// As long as SQLite waits for a busy file.
constexpr int kWriterLockTimeoutMs = 10000;

} // namespace

// The leading ? is the procedure's return code, bound as parameter 1 by callReturning(). The
// arguments go by position: resource, mode, owner, timeout.
QString odbcWriterLockCall()
{
    return u"{? = CALL sp_getapplock("_s + QString::fromUtf16(kWriterLock) + u", N'Exclusive', N'Session', "_s
        + QString::number(kWriterLockTimeoutMs) + u")}"_s;
}

// Resource and owner have to equal those of the lock call, or the server finds no such lock to
// release.
QString odbcWriterUnlockCall()
{
    return u"{? = CALL sp_releaseapplock("_s + QString::fromUtf16(kWriterLock) + u", N'Session')}"_s;
}

QString odbcWriterLockError(int returnCode)
{
    switch (returnCode) {
    case 0:
    case 1:
        return {};
    case -1:
        return u"Veri tabanına başka bir bilgisayar yazıyor ve beklenen süre doldu; kayıt yapılmadı. Biraz sonra "
               "tekrar deneyin."_s;
    case -3:
        return u"Veri tabanına aynı anda başka bir bilgisayar yazmak istedi; kayıt yapılmadı. Tekrar deneyin."_s;
    default:
        return u"Veri tabanında yazma sırası alınamadı (kod %1); kayıt yapılmadı."_s.arg(returnCode);
    }
}

int OdbcBackend::callReturning(const QString& call)
{
    SQLHSTMT st = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st);
    // Stays in place if the server delivers no return code; odbcWriterLockError() then reports a
    // refusal instead of a granted lock.
    SQLINTEGER code = -999;
    SQLLEN indicator = 0;
    // The driver writes into these two locals later, so both have to live until the results have
    // been read through.
    SQLRETURN rc = SQLBindParameter(st, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &code, 0, &indicator);
    if (ok(rc)) {
        const QByteArray u = call.toUtf8();
        rc = SQLExecDirectA(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(u.constData())), SQLINTEGER(u.size()));
    }
    if (!ok(rc) && rc != SQL_NO_DATA) {
        const QString msg = diagnostics(SQL_HANDLE_STMT, st);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw DbError(msg, call);
    }
    // The return code arrives after the last result.
    while (ok(SQLMoreResults(st))) {
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return code;
}

void OdbcBackend::begin()
{
    const QString refused = odbcWriterLockError(callReturning(odbcWriterLockCall()));
    if (!refused.isEmpty())
        throw DbError(refused, odbcWriterLockCall());
    // Reached only with the lock held, so a refusal leaves the connection in autocommit. The
    // server transaction opens with the next statement.
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
}

void OdbcBackend::endTransaction(bool commit)
{
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
    // Read at once: the next call on the connection would discard the diagnostics.
    const QString failed = ok(rc) ? QString() : diagnostics(SQL_HANDLE_DBC, m_dbc);
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    // Let go after the end, so that the next writer reads what this one committed.
    callReturning(odbcWriterUnlockCall());
    // Thrown last, so that a failed commit still puts autocommit back and releases the lock for
    // other workstations.
    if (!failed.isEmpty())
        throw DbError(failed);
}

void OdbcBackend::commit() { endTransaction(true); }

void OdbcBackend::savepoint(int level)
{
    auto st = prepare(u"SAVE TRANSACTION zsp"_s + QString::number(level));
    // prepare() alone does not run the statement; next() executes it and returns false, as there
    // is no result. Level 2 gives the name zsp2.
    st->next();
}

void OdbcBackend::rollbackToSavepoint(int level)
{
    // Undoes only the work since that savepoint; the transaction stays open and the writer lock
    // stays held.
    auto st = prepare(u"ROLLBACK TRANSACTION zsp"_s + QString::number(level));
    st->next();
}
void OdbcBackend::rollback() { endTransaction(false); }

} // namespace db
