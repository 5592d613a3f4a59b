#pragma once
// Fills an open row set in tests: each list gives the values of the first fields, in their order.
#include "platform/db/RowSet.h"

#include <initializer_list>

namespace dbtest {

inline void appendRows(db::RowSet& rows, std::initializer_list<QVariantList> values)
{
    for (const QVariantList& r : values) {
        rows.append();
        for (int i = 0; i < r.size(); ++i)
            rows.field(i)->setValue(r[i]);
        if (!rows.post())
            throw db::DbError(QStringLiteral("test row refused"));
    }
}

} // namespace dbtest
