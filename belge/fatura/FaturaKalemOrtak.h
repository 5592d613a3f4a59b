#pragma once
// Small field helpers the invoice line rules share.
#include "platform/db/RowSet.h"

#include <QVariant>

#include <utility>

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

// A grid's post routed to a line rule through the dataset's post scope: while this lives the
// row's posts are the plain ones, and the scope is put back after.
class TPostKapsamiDisinda {
public:
    explicit TPostKapsamiDisinda(db::RowSet& r)
        : m_r(r)
        , m_kapsam(std::exchange(r.postScope, nullptr))
    {
    }
    ~TPostKapsamiDisinda() { m_r.postScope = std::move(m_kapsam); }
    TPostKapsamiDisinda(const TPostKapsamiDisinda&) = delete;
    TPostKapsamiDisinda& operator=(const TPostKapsamiDisinda&) = delete;

private:
    db::RowSet& m_r;
    decltype(db::RowSet::postScope) m_kapsam;
};
