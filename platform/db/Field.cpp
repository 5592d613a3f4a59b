/*
 * Maps declared column types to field types and converts values between cells, callers and typed
 * text. A field reads its value from the current row of its owning row set and hands changes back
 * to it. The typed readers such as asFloat start from value() and convert on each call, while
 * convert brings a raw value into the form of the field's type. Dates in either path go through
 * convertToDateTime.
 */
#include "platform/db/Field.h"

#include "platform/db/RowSet.h"
#include "platform/db/JetDate.h"

using namespace Qt::Literals::StringLiterals;

namespace db {

// Matches parts of the upper-cased declaration, first hit wins, so the order of the tests decides.
// "VARCHAR(50)" passes all tests down to CHAR and is a String.
FieldType fieldTypeFromDecl(const QString& decl)
{
    const QString d = decl.toUpper();
    if (d.isEmpty())
        return FieldType::Unknown;
    if (d.contains(u"DATE"_s) || d.contains(u"TIME"_s))
        return FieldType::DateTime;
    // BIT is compared whole, so a longer name that merely contains it is not taken for a Boolean.
    if (d == u"BIT"_s || d.startsWith(u"BOOL"_s))
        return FieldType::Boolean;
    if (d.contains(u"INT"_s) || d == u"COUNTER"_s)
        return FieldType::Integer;
    if (d.contains(u"REAL"_s) || d.contains(u"FLOA"_s) || d.contains(u"DOUB"_s) || d.contains(u"NUMERIC"_s)
        || d.contains(u"DECIMAL"_s) || d.contains(u"MONEY"_s))
        return FieldType::Float;
    // Tested before CHAR so that "NVARCHAR(MAX)" becomes a Memo and not a String.
    if (d.contains(u"TEXT"_s) || d.contains(u"MAX"_s))
        return FieldType::Memo;
    if (d.contains(u"CHAR"_s))
        return FieldType::String;
    if (d.contains(u"BLOB"_s) || d.contains(u"BINARY"_s) || d.contains(u"IMAGE"_s))
        return FieldType::Blob;
    return FieldType::Unknown;
}

// Returns 0 when no usable length is declared: "VARCHAR(50)" gives 50, while "NVARCHAR(MAX)" fails
// the number conversion and "DECIMAL(10,2)" is no character type.
int fieldSizeFromDecl(const QString& decl)
{
    if (!decl.contains(u"CHAR"_s, Qt::CaseInsensitive))
        return 0;
    const qsizetype open = decl.indexOf(u'('), close = decl.indexOf(u')');
    bool ok = false;
    const int size = open >= 0 && close > open ? decl.mid(open + 1, close - open - 1).trimmed().toInt(&ok) : 0;
    return ok && size > 0 ? size : 0;
}

QDateTime convertToDateTime(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return fromJetDate(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // A form must fit the whole text, so "31.12.2026" fails the first six and is taken by the
        // last, at midnight. Text that fits none gives an invalid QDateTime, which convert turns
        // into null.
        for (const auto& f : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-ddTHH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s,
                              u"yyyy-MM-dd"_s, u"dd.MM.yyyy HH:mm:ss"_s, u"dd.MM.yyyy HH:mm"_s, u"dd.MM.yyyy"_s}) {
            const QDateTime d = QDateTime::fromString(s, f);
            if (d.isValid())
                return d;
        }
        return {};
    }
    default:
        return {};
    }
}

Field::Field(RowSet* owner, QString name, FieldType type, int size, FieldKind kind)
    : m_owner(owner), m_name(std::move(name)), m_type(type), m_size(size), m_kind(kind)
{
    switch (type) {
    case FieldType::Integer: case FieldType::AutoInc: m_storedType = QMetaType::fromType<qlonglong>(); break;
    case FieldType::Float: m_storedType = QMetaType::fromType<double>(); break;
    case FieldType::Boolean: m_storedType = QMetaType::fromType<bool>(); break;
    case FieldType::String: case FieldType::Memo: m_storedType = QMetaType::fromType<QString>(); break;
    default: break; // dates are checked for validity; other types pass as they come
    }
    // A Boolean is the one type whose cell type differs from its stored type: the cell holds a
    // qlonglong, and m_valueType below names the bool that it stands for.
    m_cellType = type == FieldType::Boolean ? QMetaType::fromType<qlonglong>() : m_storedType;
    if (type == FieldType::DateTime)
        m_valueType = QMetaType::fromType<QDateTime>();
    else if (type == FieldType::Boolean)
        m_valueType = QMetaType::fromType<bool>();
}

// Only remembers the names; none is looked up or checked here.
void Field::setLookup(RowSet* lookupDataSet, const QString& keyField, const QString& lookupKeyField,
                      const QString& lookupResultField)
{
    m_lookupDataSet = lookupDataSet;
    m_keyField = keyField;
    m_lookupKeyField = lookupKeyField;
    m_lookupResultField = lookupResultField;
}

QVariant Field::value() const
{
    const QVariant* row = m_owner->currentRow();
    // The row is an array of cells with this field's at m_index. Without a current row the value
    // is null, which the readers below turn into an empty text, 0 or false.
    return row ? fromCell(row[m_index]) : QVariant();
}

void Field::setValue(const QVariant& v) { m_owner->setFieldValue(*this, v); }

bool Field::isNull() const { return value().isNull(); }

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? u"True"_s : u"False"_s;
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 reads as 0.3.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

int Field::asInteger() const { return int(asLargeInt()); }

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    // Fractions are rounded, not cut off: 2.6 gives 3.
    if (v.typeId() == QMetaType::Double)
        return qint64(qRound64(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 r = v.toString().trimmed().toLongLong(&ok);
        // Blank text counts as 0, but text such as "12a" throws and names the field.
        if (!ok && !v.toString().trimmed().isEmpty())
            throw DbError(u"'"_s + v.toString() + u"' geçerli bir tamsayı değil ("_s + m_name + u")"_s);
        return r;
    }
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        // A decimal comma is accepted, so "12,5" gives 12.5. Thousands separators are not:
        // "1.234,5" becomes "1.234.5" and throws. The message uses v because s has been altered.
        const double r = s.replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw DbError(u"'"_s + v.toString() + u"' geçerli bir sayı değil ("_s + m_name + u")"_s);
        return r;
    }
    return v.toDouble();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // -1 counts as true because Jet databases store True that way; any text not listed here is
        // false.
        return s.compare(u"True"_s, Qt::CaseInsensitive) == 0 || s == u"1"_s || s == u"-1"_s;
    }
    return v.toDouble() != 0;
}

QDateTime Field::asDateTime() const { return convertToDateTime(value()); }

void Field::otherToCell(QVariant& cell) const
{
    if (cell.isNull())
        return;
    const int t = cell.typeId();
    // Must come before convert, which would pass the number through fromJetDate.
    if (m_type == FieldType::DateTime && (t == QMetaType::Double || t == QMetaType::LongLong))
        cell = QVariant(); // a number no date stands for
    else
        cell = convert(cell);
}

// How a failure shows depends on the type: number fields return the text unchanged, date fields
// return null, and a Boolean field reads unknown text as false. Callers such as typedValue rely on
// the first two to refuse input.
QVariant Field::convert(const QVariant& raw) const
{
    if (raw.isNull()) // also true for an invalid variant
        return {};
    // Values already in the field's form, and plain ints, skip the general conversions.
    const int t = raw.typeId();
    switch (m_type) {
    case FieldType::Boolean:
        if (t == QMetaType::Bool)
            return raw;
        if (t == QMetaType::LongLong)
            return raw.value<qlonglong>() != 0;
        if (t == QMetaType::QString) {
            const QString s = raw.toString().trimmed();
            return s.compare(u"True"_s, Qt::CaseInsensitive) == 0 || s == u"1"_s || s == u"-1"_s;
        }
        return raw.toDouble() != 0;
    case FieldType::DateTime: {
        if (t == QMetaType::QDateTime && raw.value<QDateTime>().isValid())
            return raw;
        const QDateTime d = convertToDateTime(raw);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (t == QMetaType::LongLong)
            return raw;
        if (t == QMetaType::Int)
            return QVariant(qint64(raw.value<int>()));
        if (t == QMetaType::Double)
            return QVariant(qint64(qRound64(raw.toDouble())));
        if (t == QMetaType::Bool)
            return QVariant(qint64(raw.toBool() ? 1 : 0));
        if (t == QMetaType::QString) {
            const QString s = raw.toString().trimmed();
            // Blank text means no value here, so it becomes null, unlike in asLargeInt, which
            // reads it as 0.
            if (s.isEmpty())
                return {};
            bool ok = false;
            const qint64 r = s.toLongLong(&ok);
            // No decimal comma is handled for whole numbers, so "12,5" comes back as text and is
            // not rounded.
            return ok ? QVariant(r) : raw;
        }
        return QVariant(raw.toLongLong());
    case FieldType::Float:
        if (t == QMetaType::Double)
            return raw;
        if (t == QMetaType::Int)
            return QVariant(double(raw.value<int>()));
        if (t == QMetaType::QString) {
            // Typed text ("12,5") becomes a number; text that is none stays text for the caller to refuse.
            QString s = raw.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            const double r = s.replace(u',', u'.').toDouble(&ok);
            return ok ? QVariant(r) : raw;
        }
        return QVariant(raw.toDouble());
    case FieldType::String:
    case FieldType::Memo:
        if (t == QMetaType::QString)
            return raw;
        // The same 15 digits as in asString, so a number converted to text reads alike in both.
        if (t == QMetaType::Double)
            return QString::number(raw.toDouble(), 'g', 15);
        return raw.toString();
    default:
        return raw;
    }
}

} // namespace db
