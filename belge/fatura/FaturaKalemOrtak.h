#pragma once
// Small field helpers the invoice line rules share.
#include "platform/db/RowSet.h"

#include <QVariant>

// A missing or empty field reads as 0 or "".
inline double sayiAlan(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

inline QString metinAlan(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f && !f->isNull() ? f->asString() : QString();
}

// Sets the field only when the value differs (an empty text and NULL count as the same), so that
// a store by key writes only the columns that really changed.
inline void degistir(db::RowSet& r, const QString& ad, const QVariant& deger)
{
    auto bos = [](const QVariant& v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    db::Field* f = r.fieldByName(ad);
    const QVariant simdi = f->value();
    if (bos(deger) ? bos(simdi) : !simdi.isNull() && db::compareValues(simdi, deger, false) == 0)
        return;
    f->setValue(deger);
}
