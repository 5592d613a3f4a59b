#pragma once
// A QVariant's type and value read in place. The row store's hot paths (every cell of a result,
// every field set) cannot afford metaType() and value<T>(), which are library calls; the private
// layout they read instead is reached from here alone, so a Qt upgrade that changes it breaks
// one spot.
#include <QMetaType>
#include <QVariant>

namespace db::variant {

// Holds exactly this type (a null value of the type, as QVariant(QMetaType) makes, counts too).
inline bool hasType(const QVariant& v, QMetaType t) { return v.data_ptr().typeInterface() == t.iface(); }
// Made null: no value, with or without a type.
inline bool isNullVariant(const QVariant& v) { return v.data_ptr().is_null; }
// The type id, or UnknownType for a null or typeless value.
inline int typeIdOrNull(const QVariant& v)
{
    const QVariant::Private& d = v.data_ptr();
    return d.is_null ? int(QMetaType::UnknownType) : d.typeId();
}
// No type at all: default-made or moved from.
inline bool isEmpty(const QVariant& v) { return !v.data_ptr().typeInterface(); }
// Destroying it would free or run something (most numbers and empties need nothing).
inline bool needsDestroy(const QVariant& v)
{
    const QVariant::Private& d = v.data_ptr();
    return d.is_shared || (d.typeInterface() && d.typeInterface()->dtor);
}
// A number type (integers of every width and floating point; not Bool).
inline bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}
// The value of a cell known to hold a T.
template <class T>
const T& get(const QVariant& v) { return v.data_ptr().get<T>(); }

} // namespace db::variant
