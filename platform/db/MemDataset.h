#pragma once
// The in-memory table: the same cursor and field interface over rows that live only in memory
// (open-form registry, multiple choices of pickers, the SQL history, chosen payments).
// Fields are declared first; open() (or createDataSet()) starts it empty. An AutoInc field
// numbers new rows from 1.
#include "platform/db/RowSet.h"

namespace db {

class MemDataset : public RowSet {
    Q_OBJECT
public:
    explicit MemDataset(QObject* parent = nullptr) : RowSet(parent) {}
    void createDataSet() { close(); open(); }
    void emptyDataSet() { createDataSet(); }

protected:
    void doOpen(RowStore& rows) override;
    void doPost(MutableRow buffer, const std::vector<bool>& assigned, bool inserting, Row original) override;
    void doDelete(Row) override {}

private:
    qint64 m_nextId = 1;
};

} // namespace db
