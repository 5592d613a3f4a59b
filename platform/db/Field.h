#pragma once
// A field of a dataset: its declaration (name, type, size, tag, kind) and typed access to the
// value of the dataset's current record. Declared ("persistent") fields keep their order and
// their settings across opens; undeclared ones are made from the result's columns.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/JetDate.h"
#include "platform/db/VariantCell.h"

namespace db {

class RowSet;

enum class FieldType { Unknown, String, Memo, Integer, AutoInc, Float, Boolean, DateTime, Blob };
enum class FieldKind { Data, Calculated, Lookup };

class Field {
public:
    Field(RowSet* owner, QString name, FieldType type, int size, FieldKind kind);

    QString fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    FieldKind kind() const { return m_kind; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool r) { m_readOnly = r; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString& l) { m_label = l; }
    int index() const { return m_index; } // position in the dataset's field list

    // Lookup fields: the value of lookupResultField in lookupDataSet on the row whose
    // lookupKeyField equals this dataset's keyField.
    void setLookup(RowSet* lookupDataSet, const QString& keyField, const QString& lookupKeyField,
                   const QString& lookupResultField);

    QVariant value() const;
    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;

    // Converts a stored value to the field's type (dates from day numbers, Booleans from 0/1).
    QVariant convert(const QVariant& raw) const;
    // Makes a value read from the database, in place, what a row keeps: dates and Booleans stay
    // the engine's numbers (making local date-times of a whole result costs more than reading
    // it), given in the field's form when read (fromCell); a date out of range becomes null.
    // Anything else takes the field's form.
    void toCell(QVariant& cell) const
    {
        // Runs for every cell of a result: the type is read in place (metaType() is a library call).
        if (m_type == FieldType::DateTime) { // a day number, REAL or (a whole day) INTEGER
            if (variant::hasType(cell, QMetaType::fromType<double>()) && jetDateInRange(variant::get<double>(cell)))
                return;
            if (variant::hasType(cell, QMetaType::fromType<qlonglong>()) && jetDateInRange(double(variant::get<qlonglong>(cell))))
                return;
        } else if (variant::hasType(cell, m_cellType)) {
            return;
        }
        otherToCell(cell);
    }
    // A cell of a row as the field gives it.
    QVariant fromCell(const QVariant& cell) const
    {
        if ((m_type != FieldType::DateTime && m_type != FieldType::Boolean) || variant::isNullVariant(cell)
            || variant::hasType(cell, m_valueType))
            return cell;
        return convert(cell);
    }

private:
    friend class RowSet;
    void otherToCell(QVariant& cell) const;
    RowSet* m_owner;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_tag = 0;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_label;
    int m_index = -1;
    QMetaType m_storedType;    // the form convert() leaves a value in, when that is one type
    QMetaType m_cellType;      // the form a row keeps a read value in unconverted (dates: see toCell)
    QMetaType m_valueType;     // the form value() gives, for dates and Booleans
    RowSet* m_lookupDataSet = nullptr;
    QString m_keyField, m_lookupKeyField, m_lookupResultField;
};

FieldType fieldTypeFromDecl(const QString& declType);
// The width of a text column from its declared type ("VARCHAR(225)" -> 225); 0 when it has none.
int fieldSizeFromDecl(const QString& declType);
// A key of a field name that ignores ASCII case (names equal but for ASCII case have equal keys),
// so that finding a field by name mostly compares numbers. Inline: it runs for every access of a
// field by name.
inline std::size_t fieldNameKey(QStringView name)
{
    // The length and three characters, upper-cased: cheap to build, and it sets apart nearly all
    // columns of a table; names that share a key are compared in full.
    const qsizetype n = name.size();
    if (n == 0)
        return 0;
    auto up = [](QChar ch) -> std::size_t {
        const char16_t c = ch.unicode();
        return c >= u'a' && c <= u'z' ? c - 32 : c;
    };
    return (std::size_t(n & 0xffff) << 48) | (up(name[0]) << 32) | (up(name[n / 2]) << 16) | up(name[n - 1]);
}

// A stored date as a date-time: day numbers since 1899-12-30, date-times, or ISO / Turkish texts.
QDateTime convertToDateTime(const QVariant& v);

} // namespace db
