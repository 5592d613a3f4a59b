#pragma once
// Reading away from the GUI thread: work that reads the database runs on a worker thread over a
// connection of its own (an SQLite file in WAL lets a reader work beside the writer), and what it
// read comes back to the thread of a context object through a queued call. A statement's result
// read there to its end (ReadResult) opens a dataset later without running the statement again.
//
// Invariants: a worker never touches the caller's connection, datasets or widgets; its result is
// dropped when the context object is gone before it arrives; stopBackgroundReads() interrupts the
// running statements and waits for every worker, so none outlives the program's shutdown.
#include "platform/db/Connection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace db {

// A statement's result read to its end: its columns and the rows' values, for the statement text
// and parameters it was read for.
class ReadResult : public std::enable_shared_from_this<ReadResult> {
public:
    // Runs the statement on `c` and reads every row; DbError when it fails.
    static std::shared_ptr<const ReadResult> read(Connection& c, const QString& sql, const QVariantList& params = {});

    const QString& sql() const { return m_sql; }
    const QVariantList& params() const { return m_params; }
    int rowCount() const { return int(m_rows.size()); }
    // A forward-only statement over the rows (the read result stays shared and unchanged).
    std::unique_ptr<Statement> cursor() const;

private:
    friend class ReadCursor;
    QString m_sql;
    QVariantList m_params;
    QStringList m_names, m_declTypes;
    std::vector<QVariantList> m_rows;
};

namespace detail {
// Runs `job` on a worker thread with a connection opened from the connection string; `deliver`
// then runs on the GUI thread with the job's outcome (empty error text on success).
void startBackgroundRead(const QString& connectionString, std::function<void(Connection&)> job,
    std::function<void(const QString& error)> deliver);
} // namespace detail

// Runs work(connection) on a worker thread; done(result) then runs on the context's thread, or
// failed(message) when the work threw (or its connection could not be opened). Neither runs
// once the context is destroyed.
template <class R>
void readInBackground(QObject* context, const QString& connectionString, std::function<R(Connection&)> work,
    std::function<void(R)> done, std::function<void(const QString&)> failed = {})
{
    auto result = std::make_shared<R>();
    QPointer<QObject> guard(context);
    detail::startBackgroundRead(
        connectionString, [result, work = std::move(work)](Connection& c) { *result = work(c); },
        [guard, result, done = std::move(done), failed = std::move(failed)](const QString& error) {
            if (!guard)
                return;
            if (error.isEmpty())
                done(std::move(*result));
            else if (failed)
                failed(error);
        });
}

// The number of workers running or waiting.
int backgroundReadsRunning();
// Waits until no worker runs; false on time-out (msecs < 0: no limit). Results already read are
// delivered on the next turns of the event loop.
bool waitForBackgroundReads(int msecs = -1);
// Interrupts the running statements and waits for every worker (the program's shutdown).
void stopBackgroundReads();

} // namespace db
