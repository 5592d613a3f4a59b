#pragma once
// What the warehouse tests read from a list: the names of its rows, in the order shown.
#include "platform/db/Dataset.h"

#include <QStringList>

inline QStringList depoAdlari(const db::Dataset& d)
{
    QStringList out;
    for (int i = 0; i < d.recordCount(); ++i)
        out << d.valueAt(i, d.fieldIndex(QStringLiteral("DEPOADI"))).toString();
    return out;
}
