#include "platform/db/Connection.h"

#include "platform/db/OdbcBackend.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/db/SqliteBackend.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <atomic>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace db {

QString asciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

int TableInfo::indexOf(const QString& column) const
{
    return byUpperName.value(asciiUpper(column), -1);
}

namespace {

// Reads "Key=Value;" pairs; keys compared without case and with blanks around them ignored.
QHash<QString, QString> parsePairs(const QString& s)
{
    QHash<QString, QString> pairs;
    for (const QString& part : s.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        pairs.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return pairs;
}

} // namespace

QString Connection::kindOf(const QString& cs)
{
    const auto p = parsePairs(cs);
    const QString provider = p.value(u"provider"_s).toLower();
    if (provider.startsWith(u"sqloledb") || provider.startsWith(u"sqlncli") || p.contains(u"initial catalog"_s)
        || p.contains(u"driver"_s))
        return QString::fromUtf16(kKindMsSql);
    return QString::fromUtf16(kKindAccess);
}

QString Connection::dataSourcePath(const QString& cs)
{
    // Jet strings were written with Windows separators (and a doubled one after the folder).
    QString path = parsePairs(cs).value(u"data source"_s);
    if (path.isEmpty())
        return path;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(path);
}

namespace {

// "Journal Mode=WAL" or "Journal Mode=DELETE" chooses the embedded file's journal; without it the
// file system decides.
JournalChoice journalChoiceOf(const QString& cs)
{
    const QString mode = parsePairs(cs).value(u"journal mode"_s);
    if (mode.compare(u"WAL"_s, Qt::CaseInsensitive) == 0)
        return JournalChoice::Wal;
    if (mode.compare(u"DELETE"_s, Qt::CaseInsensitive) == 0)
        return JournalChoice::Rollback;
    return JournalChoice::Automatic;
}

} // namespace

QString Connection::odbcConnectionString(const QString& cs)
{
    const auto p = parsePairs(cs);
    if (p.contains(u"driver"_s))
        return cs; // already an ODBC string
    QString server = p.value(u"data source"_s);
    QString port;
    const qsizetype comma = server.indexOf(u',');
    if (comma > 0) {
        port = server.mid(comma + 1);
        server = server.left(comma);
    }
    QString odbc = u"Driver=FreeTDS;Server="_s + server + u";Port="_s + (port.isEmpty() ? u"1433"_s : port)
                   + u";Database="_s + p.value(u"initial catalog"_s) + u";TDS_Version=7.4;ClientCharset=UTF-8"_s;
    if (p.contains(u"user id"_s))
        odbc += u";UID="_s + p.value(u"user id"_s) + u";PWD="_s + p.value(u"password"_s);
    else if (p.value(u"integrated security"_s).compare(u"SSPI"_s, Qt::CaseInsensitive) == 0)
        odbc += u";Trusted_Connection=Yes"_s;
    return odbc;
}

std::unique_ptr<Connection> Connection::open(const QString& cs)
{
    if (cs.trimmed().isEmpty())
        throw DbError(u"Bağlantı bilgisi boş: veri tabanı türü tanınmıyor."_s);
    std::unique_ptr<Backend> backend;
    if (kindOf(cs) == QString::fromUtf16(kKindMsSql))
        backend = std::make_unique<OdbcBackend>(odbcConnectionString(cs));
    else
        backend = std::make_unique<SqliteBackend>(dataSourcePath(cs), false, journalChoiceOf(cs));
    return std::unique_ptr<Connection>(new Connection(std::move(backend), cs));
}

void Connection::createDatabaseFile(const QString& cs)
{
    const QString path = dataSourcePath(cs);
    if (path.isEmpty())
        throw DbError(u"Veri dosyasının yolu bağlantı bilgisinde yok."_s);
    if (QFile::exists(path))
        throw DbError(u"Veri dosyası zaten var: "_s + path);
    SqliteBackend created(path, true);
}

Connection::Connection(std::unique_ptr<Backend> backend, QString cs)
    : m_backend(std::move(backend)), m_connectionString(std::move(cs))
{
}

// Per thread: the connections it began a transaction on that is still open, and what waits until
// there is none. A transaction may end on another thread than the one that began it.
struct ThreadTransactions {
    std::atomic<int> open { 0 };
    std::vector<std::function<void()>> waiting;
};

namespace {

thread_local ThreadTransactions t_transactions;

void runWaiting(ThreadTransactions& t)
{
    // A waiting step may itself open and end a transaction: it runs after those queued before it.
    while (t.open == 0 && !t.waiting.empty()) {
        std::function<void()> f = std::move(t.waiting.front());
        t.waiting.erase(t.waiting.begin());
        try {
            f();
        } catch (...) {
            // Called from a transaction's end, often a destructor: nothing may escape.
        }
    }
}

} // namespace

Connection::~Connection()
{
    if (m_transactionDepth > 0) {
        // Closed inside a transaction: the lock goes before anything that waited for it runs.
        m_transactionDepth = 0;
        try {
            dropStatements();
            m_backend->rollback();
        } catch (...) {
        }
        transactionEnded();
    }
}

void Connection::afterTransactions(std::function<void()> f)
{
    t_transactions.waiting.push_back(std::move(f));
    runWaiting(t_transactions);
}

bool Connection::transactionOpenOnThisThread()
{
    return t_transactions.open > 0;
}

void Connection::transactionEnded()
{
    ThreadTransactions* owner = std::exchange(m_owner, nullptr);
    if (!owner)
        return;
    --owner->open;
    if (owner == &t_transactions)
        runWaiting(*owner);
}

QString Connection::kind() const { return m_backend->kind(); }

bool Connection::readOnly() const { return m_backend->readOnly(); }

namespace {

Connection::WriteGuard& writeGuard()
{
    static Connection::WriteGuard g;
    return g;
}

// Whether the statement writes rows; reads, and the schema work of the program itself, pass.
bool writesRows(QStringView sql)
{
    const QStringView head = sql.trimmed();
    if (head.isEmpty())
        return false;
    const char16_t c = head.front().unicode() | 0x20; // ASCII lower case
    if (c != u'i' && c != u'u' && c != u'd' && c != u'r')
        return false;
    return head.startsWith(u"INSERT", Qt::CaseInsensitive) || head.startsWith(u"UPDATE", Qt::CaseInsensitive)
        || head.startsWith(u"DELETE", Qt::CaseInsensitive) || head.startsWith(u"REPLACE", Qt::CaseInsensitive);
}

} // namespace

void Connection::setWriteGuard(WriteGuard guard) { writeGuard() = std::move(guard); }

void Connection::guardWrite(const QString& sql)
{
    if (writeGuard() && writesRows(sql))
        writeGuard()(sql);
}

void Connection::notify(Phase phase, const QString& sql)
{
    if (m_hook)
        m_hook(phase, sql);
}

namespace {

bool isDdl(QStringView sql)
{
    const QStringView head = sql.trimmed();
    if (head.isEmpty())
        return false;
    const char16_t c = head.front().unicode() | 0x20; // ASCII lower case
    if (c != u'c' && c != u'a' && c != u'd') // rows are written far more often than tables made
        return false;
    return head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"ALTER", Qt::CaseInsensitive)
           || head.startsWith(u"DROP", Qt::CaseInsensitive);
}

void bindAll(Statement& st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        st.bind(i, params[i]);
}

} // namespace

// Preparing a select costs more than running it on a few rows (a header, a card, a line's sums),
// and screens ask the same few texts again and again.
struct QueryPool {
    QHash<QString, std::shared_ptr<Statement>> idle;
};

namespace {

// A statement lent out by query(): on release it goes back to the pool it came from.
class PooledStatement : public Statement {
public:
    PooledStatement(std::shared_ptr<Statement> st, QString sql, std::weak_ptr<QueryPool> pool)
        : m_st(std::move(st)), m_sql(std::move(sql)), m_pool(std::move(pool))
    {
    }
    ~PooledStatement() override
    {
        const auto pool = m_pool.lock();
        if (!pool || pool->idle.contains(m_sql))
            return;
        try {
            m_st->reset();
        } catch (...) {
            return;
        }
        if (pool->idle.size() >= 64) // a few texts repeat; this only bounds the others
            pool->idle.clear();
        pool->idle.insert(m_sql, std::move(m_st));
    }
    void bind(int index, const QVariant& value) override { m_st->bind(index, value); }
    bool next() override { return m_st->next(); }
    int columnCount() const override { return m_st->columnCount(); }
    QString columnName(int i) const override { return m_st->columnName(i); }
    QString columnDeclType(int i) const override { return m_st->columnDeclType(i); }
    QVariant value(int i) const override { return m_st->value(i); }
    qint64 rowsAffected() const override { return m_st->rowsAffected(); }
    void reset() override { m_st->reset(); }

private:
    std::shared_ptr<Statement> m_st;
    QString m_sql;
    std::weak_ptr<QueryPool> m_pool;
};

} // namespace

template <class ValueAt>
qint64 Connection::run(const QString& sql, qsizetype count, ValueAt valueAt)
{
    guardWrite(sql);
    notify(Phase::WillExecute, sql);
    // Shared text data of the same length is the same text: it cannot change while m_lastSql holds it.
    if (!m_last || sql.isEmpty() || sql.size() != m_lastSql.size() || !sql.isSharedWith(m_lastSql)) {
        auto it = m_cache.find(sql);
        if (it == m_cache.end()) {
            if (m_cache.size() >= 64)
                dropStatements();
            it = m_cache.insert(sql, std::shared_ptr<Statement>(prepare(sql)));
        }
        m_last = it->get();
        m_lastSql = sql;
        m_lastIsDdl = isDdl(sql);
    }
    Statement& st = *m_last; // left reset by its last run
    const bool ddl = m_lastIsDdl;
    try {
        for (qsizetype i = 0; i < count; ++i)
            st.bind(int(i), valueAt(i));
        while (st.next()) {
        }
    } catch (...) {
        st.reset();
        throw;
    }
    const qint64 changed = st.rowsAffected();
    st.reset();
    notify(Phase::ExecuteComplete, sql);
    if (ddl) {
        dropStatements();
        forgetSchema();
    }
    return changed;
}

qint64 Connection::exec(const QString& sql, const QVariantList& params)
{
    return run(sql, params.size(), [&params](qsizetype i) -> const QVariant& { return params[i]; });
}

qint64 Connection::execInPlace(const QString& sql, const std::vector<const QVariant*>& params)
{
    return run(sql, qsizetype(params.size()), [&params](qsizetype i) -> const QVariant& { return *params[size_t(i)]; });
}

std::unique_ptr<Statement> Connection::query(const QString& sql, const QVariantList& params)
{
    refreshSchemaIfChanged(); // a query opens a dataset, whose posts then follow the current layout
    guardWrite(sql);
    notify(Phase::WillExecute, sql);
    if (!m_queryPool)
        m_queryPool = std::make_shared<QueryPool>();
    std::shared_ptr<Statement> st = m_queryPool->idle.take(sql);
    if (!st)
        st = prepare(sql);
    auto lent = std::make_unique<PooledStatement>(std::move(st), sql, m_queryPool);
    bindAll(*lent, params);
    notify(Phase::ExecuteComplete, sql);
    return lent;
}

// The engines read a text only up to a NUL, and SQLite reads a lone surrogate together with the
// unit after it, a quote included: the engine must see the very text the caller and the
// translation saw.
std::unique_ptr<Statement> Connection::prepare(const QString& sql)
{
    if (sql.contains(QChar(0)))
        throw DbError(u"SQL cümlesinde NUL karakteri olamaz."_s, sql);
    return m_backend->prepare(withValidUtf16(sql));
}

void Connection::dropStatements()
{
    m_last = nullptr;
    m_lastSql.clear();
    m_cache.clear();
    m_queryPool.reset(); // statements still lent out are finalized when released
}

qint64 Connection::lastInsertId() { return m_backend->lastInsertId(); }

void Connection::interrupt() { m_backend->interrupt(); }

// A transaction begun inside another is a savepoint: its rollback undoes only its own work and
// the outer transaction goes on.
void Connection::begin()
{
    if (m_transactionDepth == 0) {
        m_backend->begin();
        try {
            refreshSchemaIfChanged();
        } catch (...) {
            m_backend->rollback(); // else the engine's transaction outlives the failed begin
            throw;
        }
        m_owner = &t_transactions;
        ++m_owner->open;
    } else {
        m_backend->savepoint(m_transactionDepth);
    }
    ++m_transactionDepth;
}

void Connection::commit()
{
    if (m_transactionDepth <= 0)
        throw DbError(u"Açık bir işlem (transaction) yok."_s);
    --m_transactionDepth;
    if (m_transactionDepth > 0) {
        m_backend->releaseSavepoint(m_transactionDepth);
        return;
    }
    const auto ended = qScopeGuard([this] { transactionEnded(); });
    m_backend->commit();
}

void Connection::rollback()
{
    if (m_transactionDepth <= 0)
        return;
    --m_transactionDepth;
    if (m_transactionDepth > 0) {
        m_backend->rollbackToSavepoint(m_transactionDepth);
        return;
    }
    const auto ended = qScopeGuard([this] { transactionEnded(); });
    dropStatements(); // statements may hold read locks
    m_backend->rollback();
}

QStringList Connection::tableNames()
{
    refreshSchemaIfChanged();
    if (!m_tableListLoaded) {
        m_tableNames.clear();
        for (const QString& t : m_backend->tableNames())
            m_tableNames.insert(asciiUpper(t), t);
        m_tableListLoaded = true;
    }
    return m_tableNames.values();
}

const TableInfo* Connection::tableInfo(const QString& table)
{
    refreshSchemaIfChanged();
    const QString key = asciiUpper(table);
    auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return it->get();
    tableNames();
    const auto stored = m_tableNames.constFind(key);
    if (stored == m_tableNames.constEnd())
        return nullptr;
    auto info = m_backend->tableInfo(*stored);
    if (!info)
        return nullptr;
    for (int i = 0; i < info->columns.size(); ++i)
        info->byUpperName.insert(asciiUpper(info->columns[i].name), i);
    m_tables.insert(key, info);
    return info.get();
}

// The layouts are read again when the engine's schema version moved: DDL through query(), or by
// another connection or program. One cheap read per check; a run of posts makes none.
void Connection::refreshSchemaIfChanged()
{
    const qint64 version = m_backend->schemaVersion();
    if (version != m_schemaVersion) {
        m_schemaVersion = version;
        forgetSchema();
    }
}

void Connection::forgetSchema()
{
    m_queryPool.reset();
    m_tables.clear();
    m_tableListLoaded = false;
    ++m_schemaGeneration;
}

} // namespace db
