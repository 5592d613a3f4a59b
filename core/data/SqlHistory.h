#pragma once
// The SQL history of the main connection: one event before and one after every statement.
// Kept in a ring of the newest events so that a long session does not grow without bound;
// the history view copies it into an in-memory table when it is shown.
#include "platform/db/MemDataset.h"

#include <QString>
#include <deque>

class SqlHistory {
public:
    static constexpr size_t kMaxEvents = 5000;

    void add(bool willExecute, const QString& sql);
    void clear() { m_events.clear(); }
    size_t size() const { return m_events.size(); }

    // Fills a table with the fields Tarih, vType ("WillExecute" / "ExecuteComplete") and sqlQuery.
    void fill(db::MemDataset& table) const;

private:
    struct Event {
        qint64 msecs;
        bool willExecute;
        QString sql;
    };
    std::deque<Event> m_events;
};
