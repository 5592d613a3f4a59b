/*
 * Runs database reads on a small thread pool and hands the outcome back through the GUI event
 * loop. A started read opens its own connection, lists it as interruptible, runs the job, takes it
 * off the list and queues the delivery. Stopping uses that list and a flag under one mutex to end
 * reads in progress. Separately, a result copied into memory can be replayed through cursors that
 * need no connection.
 */
#include "platform/db/BackgroundRead.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QSet>
#include <QThreadPool>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace db {

// Declared outside the unnamed namespace so that it is the class ReadResult befriends. Each cursor
// keeps its own row position and a share of the result.
class ReadCursor : public Statement {
public:
    explicit ReadCursor(std::shared_ptr<const ReadResult> r)
        : m_r(std::move(r))
    {
    }
    void bind(int, const QVariant&) override { }
    // Starts before the first row: with two rows the position goes 0, 1, then 2, which returns
    // false. value() is valid only after a true return.
    bool next() override { return ++m_row < int(m_r->m_rows.size()); }
    int columnCount() const override { return int(m_r->m_names.size()); }
    QString columnName(int i) const override { return m_r->m_names.at(i); }
    QString columnDeclType(int i) const override { return m_r->m_declTypes.at(i); }
    QVariant value(int i) const override { return m_r->m_rows[size_t(m_row)].at(i); }
    qint64 rowsAffected() const override { return 0; }
    void reset() override { m_row = -1; }

private:
    std::shared_ptr<const ReadResult> m_r;
    int m_row = -1;
};

std::shared_ptr<const ReadResult> ReadResult::read(Connection& c, const QString& sql, const QVariantList& params)
{
    auto r = std::make_shared<ReadResult>();
    r->m_sql = sql;
    r->m_params = params;
    auto st = c.query(sql, params);
    // Columns are taken before the rows, so an empty result still has its names and types.
    const int n = st->columnCount();
    for (int i = 0; i < n; ++i) {
        r->m_names << st->columnName(i);
        r->m_declTypes << st->columnDeclType(i);
    }
    while (st->next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << st->value(i);
        r->m_rows.push_back(std::move(row));
    }
    return r;
}

std::unique_ptr<Statement> ReadResult::cursor() const
{
    // shared_from_this() needs an owning shared_ptr, which read() provides through make_shared.
    return std::make_unique<ReadCursor>(shared_from_this());
}

namespace {

struct Workers {
    QThreadPool pool;
    QMutex mutex;
    QSet<Connection*> open; // the workers' connections, for the interrupt
    bool stopping = false;
    Workers() { pool.setMaxThreadCount(2); }
};

Workers& workers()
{
    static Workers* w = new Workers; // outlives every static that might still start a read
    return *w;
}

} // namespace

namespace detail {

void startBackgroundRead(const QString& connectionString, std::function<void(Connection&)> job,
    std::function<void(const QString& error)> deliver)
{
    workers().pool.start([connectionString, job = std::move(job), deliver = std::move(deliver)] {
        QString error;
        try {
            std::unique_ptr<Connection> c = Connection::open(connectionString);
            {
                // Checking the flag and listing the connection under one lock leaves no gap: a
                // stop either finds the connection to interrupt or the worker sees the flag.
                QMutexLocker l(&workers().mutex);
                if (workers().stopping)
                    throw DbError(u"Okuma durduruldu."_s);
                workers().open.insert(c.get());
            }
            try {
                job(*c);
            } catch (...) {
                // Unlisted before unwinding destroys the connection, or a stop could interrupt a
                // dangling pointer.
                QMutexLocker l(&workers().mutex);
                workers().open.remove(c.get());
                throw;
            }
            QMutexLocker l(&workers().mutex);
            workers().open.remove(c.get());
        } catch (const DbError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = u"Okuma tamamlanamadı."_s;
        }
        // The application object lives on the GUI thread for the whole run; the deliverer checks
        // its own context there.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [deliver, error] { deliver(error); }, Qt::QueuedConnection);
    });
}

} // namespace detail

int backgroundReadsRunning()
{
    return workers().pool.activeThreadCount();
}

bool waitForBackgroundReads(int msecs)
{
    return workers().pool.waitForDone(msecs);
}

void stopBackgroundReads()
{
    workers().pool.clear(); // those not started yet never start
    {
        QMutexLocker l(&workers().mutex);
        workers().stopping = true;
        for (Connection* c : std::as_const(workers().open))
            c->interrupt();
    }
    // Waits with the mutex released, because finishing workers need it to unlist their
    // connections.
    workers().pool.waitForDone();
    QMutexLocker l(&workers().mutex);
    // Lowered again so that later reads can run.
    workers().stopping = false;
}

} // namespace db
