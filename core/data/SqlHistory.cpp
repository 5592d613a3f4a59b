/*
 * Queues SQL events with their time in milliseconds, and copies them oldest first into an
 * in-memory table on request.
 */
#include "core/data/SqlHistory.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

void SqlHistory::add(bool willExecute, const QString& sql)
{
    // Dropping the oldest before the push caps the queue at kMaxEvents: event 5001 pushes out
    // event 1.
    if (m_events.size() >= kMaxEvents)
        m_events.pop_front();
    m_events.push_back({QDateTime::currentMSecsSinceEpoch(), willExecute, sql});
}

void SqlHistory::fill(db::MemDataset& table) const
{
    // Fields are created only on the first fill; later calls just empty the rows.
    if (table.fieldCount() == 0) {
        table.addField(u"Tarih"_s, db::FieldType::DateTime);
        table.addField(u"vType"_s, db::FieldType::String, 50);
        table.addField(u"sqlQuery"_s, db::FieldType::Memo);
    }
    table.emptyDataSet();
    table.disableControls();
    for (const Event& e : m_events) {
        table.append();
        table.fieldByName(u"Tarih"_s)->setValue(QDateTime::fromMSecsSinceEpoch(e.msecs));
        table.fieldByName(u"vType"_s)->setValue(e.willExecute ? u"WillExecute"_s : u"ExecuteComplete"_s);
        table.fieldByName(u"sqlQuery"_s)->setValue(e.sql);
        table.post();
    }
    table.enableControls();
    table.first();
}
