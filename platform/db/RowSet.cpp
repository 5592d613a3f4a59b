/*
 * Keeps the rows of a result in a store and shows them through a view, a list of store row numbers
 * chosen by the filters and ordered by the sort; the cursor is a position in that view. open() has
 * doOpen() fill the store, then computes the calculated fields and builds the view. Editing and
 * inserting work on a separate buffer, which post() hands to doPost() and then moves into the
 * store. Moving the cursor or changing a filter or sort first settles a pending record: posted if
 * modified, otherwise cancelled. Field names are resolved through a small hash table rebuilt when
 * the fields change.
 */
#include "platform/db/RowSet.h"

#include "platform/db/Connection.h"
#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/SqlTokenizer.h"

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace db {

// ---- comparison ------------------------------------------------------------------------------

int turkishCompare(const QString& a, const QString& b, bool caseInsensitive)
{
    if (!caseInsensitive)
        return a.compare(b);
    // Weights decide at the first unit that differs; if the common part is equal, the shorter text
    // comes first, so "ab" precedes "abc".
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uint32_t wa = turkishWeight(a[i].unicode()), wb = turkishWeight(b[i].unicode());
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    // Bool counts as a number, so true equals 1.
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}
} // namespace

int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    const bool an = a.isNull(), bn = b.isNull();
    // Nulls equal each other and come before every other value, so an ascending sort puts them
    // first.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const auto x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached also when only one side is a number: 10 against the text "9" is compared as two
    // texts, not by amount.
    return turkishCompare(a.toString(), b.toString(), caseInsensitive);
}

namespace {
// A date as wall-clock milliseconds, whether a day number or a date-time; nothing for others.
std::optional<qint64> dateMsecs(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::LongLong: case QMetaType::Int:
        return jetDateMsecs(v.toDouble());
    case QMetaType::QDateTime: {
        QDateTime d = v.toDateTime();
        if (!d.isValid())
            return std::nullopt;
        // Only the date and time parts are used below, so a date-time in UTC is first brought to
        // local time; otherwise the same moment in two time specifications would compare as
        // different.
        if (d.timeSpec() != Qt::LocalTime)
            d = d.toLocalTime();
        return jetDateMsecs(d.date(), d.time());
    }
    default:
        return std::nullopt;
    }
}
} // namespace

// Both a day number and a QDateTime can stand for a date, so on a date field each side is brought
// to milliseconds first. If either side does not convert, the general comparison decides.
int compareFieldValues(const Field& field, const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    if (field.dataType() == FieldType::DateTime && !a.isNull() && !b.isNull()) {
        const auto x = dateMsecs(a), y = dateMsecs(b);
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    return compareValues(a, b, caseInsensitive);
}

const Field& RowRef::field(int fieldIndex) const { return *m_ds.field(fieldIndex); }

// A cell holds the stored form of a value; fromCell() turns it into the form callers see.
QVariant RowRef::value(int fieldIndex) const { return m_ds.field(fieldIndex)->fromCell(m_row[size_t(fieldIndex)]); }

QVariant RowRef::value(const QString& fieldName) const
{
    const int i = m_ds.fieldIndex(fieldName);
    // A wrong name in a filter thus stops with an error instead of silently hiding rows.
    if (i < 0)
        throw DbError(fieldName + u": alan bulunamadı"_s);
    return value(i);
}

// ---- life ----------------------------------------------------------------------------------

RowSet::RowSet(QObject* parent) : QObject(parent) {}
RowSet::~RowSet() = default;

Field* RowSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    // Each row gets one cell per field when the set opens, so the number of fields has to stay
    // fixed until it is closed.
    if (active())
        throw DbError(u"Açık veri kümesine alan eklenemez: "_s + name);
    if (!m_declared)
        m_fields.clear(); // fields made from a former result give way to declared ones
    if (findField(name))
        throw DbError(name + u": alan iki kez tanımlandı"_s);
    m_declared = true;
    m_fields.push_back(std::make_unique<Field>(this, name, type, size, kind));
    // The index is also the position of the field's cell in every row and in the buffer.
    m_fields.back()->m_index = int(m_fields.size()) - 1;
    fieldsChanged();
    return m_fields.back().get();
}

void RowSet::clearFields()
{
    if (active())
        throw DbError(u"Açık veri kümesinin alanları silinemez."_s);
    m_fields.clear();
    m_declared = false;
    fieldsChanged();
}


namespace {
// asciiUpper(name) equals the upper-cased name of the same length that starts at `upper`.
bool sameUpperName(QStringView name, const char16_t* upper)
{
    // The caller has already checked that the lengths agree. Only a to z are folded; other
    // letters, the Turkish ones included, have to match exactly.
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        if (c >= u'a' && c <= u'z')
            c -= 32;
        if (c != upper[i])
            return false;
    }
    return true;
}
} // namespace

int RowSet::fieldIndex(const QString& name) const
{
    // Runs for every field access by name: no upper-cased copies; the key finds the field, and
    // names that merely share a key are told apart by comparing them.
    QStringView wanted(name);
    // Surrounding blanks are ignored, which lets names cut from a list such as "A; B" be found.
    if (!wanted.isEmpty() && (wanted.front().isSpace() || wanted.back().isSpace()))
        wanted = wanted.trimmed();
    if (m_fieldSlots.empty())
        return -1;
    const std::size_t key = fieldNameKey(wanted);
    // The table size is a power of two, so the mask wraps the probe from the last slot to the
    // first.
    const std::size_t mask = m_fieldSlots.size() - 1;
    // Ends at a match or at an empty slot. There always is an empty one, since the table has at
    // least twice as many slots as fields.
    for (std::size_t s = slotOf(key);; s = (s + 1) & mask) {
        const FieldSlot& slot = m_fieldSlots[s];
        if (slot.index < 0)
            return -1;
        if (slot.key == key && slot.nameSize == wanted.size() && sameUpperName(wanted, m_slotNames.data() + slot.nameAt))
            return slot.index;
    }
}

Field* RowSet::findField(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : m_fields[size_t(i)].get();
}

Field* RowSet::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DbError(name + u": alan bulunamadı"_s);
    return f;
}

// Returns for each field the number of its result column, or -1 for fields that are not read from
// the result. Declared fields dictate what the result has to contain; without declared fields, the
// result dictates the fields.
std::vector<int> RowSet::bindResultColumns(const QStringList& names, const QStringList& declTypes,
                                            const std::vector<FieldType>& sampleTypes)
{
    // Of two columns whose names differ at most in ASCII case, the first one is used.
    QHash<QString, int> byName;
    for (int i = 0; i < names.size(); ++i)
        if (!byName.contains(asciiUpper(names[i])))
            byName.insert(asciiUpper(names[i]), i);
    if (!m_declared) {
        // The same names in the same order keep the existing Field objects, so pointers to them
        // and settings made on them survive a requery.
        bool same = m_fields.size() == size_t(names.size());
        for (size_t i = 0; same && i < m_fields.size(); ++i)
            same = m_fields[i]->m_name == names[int(i)];
        if (!same) {
            m_fields.clear();
            for (int i = 0; i < names.size(); ++i) {
                FieldType t = fieldTypeFromDecl(declTypes.value(i));
                // A column without a usable declared type, such as an expression, takes the type
                // of the sample; sampleTypes needs an entry for each such column.
                if (t == FieldType::Unknown)
                    t = sampleTypes[size_t(i)];
                const int size = t == FieldType::String ? fieldSizeFromDecl(declTypes.value(i)) : 0;
                m_fields.push_back(std::make_unique<Field>(this, names[i], t, size, FieldKind::Data));
                m_fields.back()->m_index = i;
            }
            fieldsChanged();
        }
    }
    std::vector<int> cols(m_fields.size(), -1);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = *m_fields[i];
        if (f.m_kind != FieldKind::Data)
            continue;
        const auto it = byName.constFind(asciiUpper(f.m_name));
        // A data field that the query does not deliver stops the open instead of reading as null
        // throughout.
        if (it == byName.constEnd())
            throw DbError(f.m_name + u": alan sorgunun sonucunda yok"_s);
        cols[i] = *it;
    }
    return cols;
}

void RowSet::open()
{
    if (active())
        return;
    m_rows.reset(fieldCount());
    doOpen(m_rows);
    Q_ASSERT(m_rows.width() == fieldCount()); // a doOpen that makes fields anew resets the store
    m_buffer.assign(size_t(fieldCount()), QVariant());
    // Set already here, so onCalcFields and the filters run on a set in Browse state; the catch
    // block takes it back.
    m_state = State::Browse;
    m_modified = false;
    try {
        calculateAll();
        rebuildView(); // a filter or sort naming a field the new result lacks throws here
    } catch (...) {
        // Nothing was announced yet: leave the set closed, as before the open.
        m_state = State::Inactive;
        m_view.clear();
        m_buffer.clear();
        doClose();
        m_rows.reset(m_rows.width());
        throw;
    }
    // An empty result has position -1 with both m_bof and m_eof true; otherwise the first row
    // becomes current.
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emitReset();
    emitState();
    if (afterOpen)
        afterOpen(*this);
    scrolled();
}

// A record still being edited or inserted is dropped without being posted; call post() first to
// keep it.
void RowSet::close()
{
    if (!active())
        return;
    doClose();
    m_rows.reset(m_rows.width()); // the memory stays for the next open
    m_view.clear();
    m_buffer.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    m_modified = false;
    emitReset();
    emitState();
    if (afterClose)
        afterClose(*this);
}

// The cursor returns to the first row, pending edits are lost, and the close and open handlers
// run. If the open fails, the set stays closed.
void RowSet::requery()
{
    close();
    open();
}

// ---- cursor --------------------------------------------------------------------------------

void RowSet::scrolled()
{
    if (notifying())
        emit currentChanged(m_pos);
    if (afterScroll)
        afterScroll(*this);
}

void RowSet::first()
{
    leaveRecord();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void RowSet::last()
{
    leaveRecord();
    // For an empty view this gives -1, the position that stands for no record.
    m_pos = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    scrolled();
}

void RowSet::next()
{
    leaveRecord();
    // Past the last row only m_eof changes and the cursor stays, without a scroll. With three
    // rows, calls from position 0 lead to 1 and 2, and the third sets m_eof, so a loop until end
    // of file handles each row once.
    if (m_pos + 1 >= int(m_view.size())) {
        m_eof = true;
        return;
    }
    ++m_pos;
    m_bof = false;
    m_eof = false;
    scrolled();
}

void RowSet::prior()
{
    leaveRecord();
    // The counterpart of next(): on the first row, or without rows, only m_bof is set.
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    --m_pos;
    m_bof = false;
    m_eof = false;
    scrolled();
}

// Answers false where first() and next() throw if the pending record was refused. recNo is checked
// after that record is settled, because posting an insert makes the view longer. Moving to the
// current row sends no notice.
bool RowSet::moveTo(int recNo)
{
    if (!checkBrowseMode())
        return false;
    if (recNo < 0 || recNo >= int(m_view.size()))
        return false;
    if (recNo != m_pos) {
        m_pos = recNo;
        m_bof = m_eof = false;
        scrolled();
    }
    return true;
}

bool RowSet::matches(Row row, const std::vector<int>& idx, const QVariantList& vals,
                      LocateOptions o) const
{
    for (size_t k = 0; k < idx.size(); ++k) {
        const Field& f = *m_fields[size_t(idx[k])];
        const QVariant& have = row[size_t(idx[k])];
        const QVariant& want = vals[int(k)];
        // A partial key matches the start of a text: "Ank" finds "Ankara", but "Ankara" does not
        // find "Ank". Numbers and nulls are compared whole even with this option.
        if (o.partialKey && !isNumeric(want) && !want.isNull()) {
            const QString h = f.fromCell(have).toString(), w = want.toString();
            if (h.size() < w.size() || turkishCompare(h.left(w.size()), w, o.caseInsensitive) != 0)
                return false;
        } else if (compareFieldValues(f, have, want, o.caseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

// Searches the view from the top, so rows hidden by a filter are not found. Without a match the
// cursor stays where it is, although a pending record has been settled by then.
bool RowSet::locate(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    if (!checkBrowseMode())
        return false;
    std::vector<int> idx;
    for (const QString& n : fieldNames.split(u';', Qt::SkipEmptyParts))
        idx.push_back(fieldByName(n)->index());
    // Several fields take a list; anything else (a text is a sequence too) is one value.
    const bool isList = values.typeId() == QMetaType::QVariantList || values.typeId() == QMetaType::QStringList;
    QVariantList vals = idx.size() != 1 && isList ? values.toList() : QVariantList{values};
    // "A;B" needs two values; a lone value or a longer list is refused before any row is compared.
    if (vals.size() != int(idx.size()))
        throw DbError(u"Arama değerlerinin sayısı alanların sayısına uymuyor."_s);
    // The values are brought into the form the cells are stored in, so that a key typed as text
    // can match a number.
    for (size_t k = 0; k < idx.size(); ++k)
        vals[int(k)] = m_fields[size_t(idx[k])]->convert(vals[int(k)]);
    for (int p = 0; p < int(m_view.size()); ++p) {
        if (matches(m_rows.row(size_t(m_view[size_t(p)])), idx, vals, options)) {
            m_pos = p;
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    }
    return false;
}

QVariant RowSet::valueAt(int recNo, int fieldIndex) const
{
    // A record being inserted is not a row of the view yet; the current row shows its own values.
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    const Field& f = *m_fields[size_t(fieldIndex)];
    // The row under edit shows what has been typed so far, while the store still holds the old
    // values.
    if (recNo == m_pos && m_state == State::Edit)
        return f.fromCell(m_buffer[size_t(fieldIndex)]);
    if (recNo < 0 || recNo >= int(m_view.size()))
        return {};
    return f.fromCell(m_rows.row(size_t(m_view[size_t(recNo)]))[size_t(fieldIndex)]);
}

// Reads the pending record by field, including an inserted one that valueAt() does not show;
// outside Edit and Insert the answer is an invalid value.
QVariant RowSet::bufferValue(int fieldIndex) const
{
    if ((m_state != State::Edit && m_state != State::Insert) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return m_fields[size_t(fieldIndex)]->fromCell(m_buffer[size_t(fieldIndex)]);
}

// ---- field access --------------------------------------------------------------------------

const QVariant* RowSet::currentRow() const
{
    // The row being calculated comes first, because calculate() may work on any row while the
    // cursor stands elsewhere. Next comes the buffer, then the stored row; null means there is no
    // current record.
    if (m_calcRow)
        return m_calcRow;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.data();
    if (m_pos < 0 || m_pos >= int(m_view.size()))
        return nullptr;
    return m_rows.row(size_t(m_view[size_t(m_pos)])).data();
}

void RowSet::setFieldValue(Field& f, const QVariant& v)
{
    // During a calculation writes go straight into the row being computed, without marking the
    // record as modified and without signals. Refusing data fields keeps a handler from changing
    // stored data while the set merely opens.
    if (m_calcRow) {
        if (f.m_kind == FieldKind::Data)
            throw DbError(f.m_name + u": hesaplanan alanlar yazılırken veri alanı değiştirilemez"_s);
        m_calcRow[f.m_index] = f.convert(v);
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(u"Veri kümesi düzenleme kipinde değil: "_s + f.m_name);
    if (f.m_readOnly)
        throw DbError(f.m_name + u": alan salt okunur"_s);
    QVariant& cell = m_buffer[size_t(f.m_index)];
    // Already in the field's form: the usual case (the type read in place, metaType() is a call).
    if (variant::hasType(v, f.m_storedType) && !variant::isNullVariant(v)) {
        if (!variant::isEmpty(cell))
            cell = v;
        else // an empty cell, as a new record's are: made a copy without being cleared first
            new (&cell) QVariant(v);
    } else {
        QVariant converted = f.convert(v);
        const bool numeric = f.m_type == FieldType::Float || f.m_type == FieldType::Integer || f.m_type == FieldType::AutoInc;
        // Checked on the converted copy, so a refused text leaves the former value in the cell.
        if (numeric && converted.typeId() == QMetaType::QString) // text that is no number never reaches the table
            throw DbError(u"'"_s + v.toString() + u"' geçerli bir sayı değil ("_s + f.displayLabel() + u")"_s);
        cell = std::move(converted);
    }
    // Marks the field as assigned even if the new value equals the old one; doPost() receives
    // these marks.
    m_assigned[size_t(f.m_index)] = true;
    m_modified = true;
    // Done before the signal, so whoever reacts to it already reads the new calculated values.
    if (f.m_kind == FieldKind::Data && hasCalcFields())
        calculate(m_buffer.data());
    if (notifying())
        emit fieldChanged(f.m_index);
}

// fieldIndex() reads the table built here and not m_fields, so a changed field list can be found
// by name only after this has run.
void RowSet::fieldsChanged()
{
    m_hasCalcFields = std::any_of(m_fields.begin(), m_fields.end(),
                                  [](const auto& f) { return f->m_kind != FieldKind::Data; });
    m_fieldSlots.clear();
    if (m_fields.empty())
        return;
    std::size_t size = 8;
    m_slotShift = 61;
    // Keeps the table at most half full. The shift falls by one with each doubling, so 64 minus
    // the shift is the number of slot bits: five fields need 16 slots and shift 60.
    while (size < 2 * m_fields.size()) {
        size *= 2;
        --m_slotShift;
    }
    m_fieldSlots.assign(size, FieldSlot{});
    m_slotNames.clear();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const std::size_t key = fieldNameKey(m_fields[i]->m_name);
        std::size_t s = slotOf(key);
        // A taken slot sends the field on to the next free one. Of two fields with the same name
        // the earlier is met first, so a lookup by name returns that one.
        while (m_fieldSlots[s].index >= 0)
            s = (s + 1) & (size - 1);
        const QString upper = asciiUpper(m_fields[i]->m_name);
        // The upper-cased names lie end to end in one array, and the slot keeps start and length:
        // "Id" and "Ad" give IDAD, starting at 0 and 2.
        m_fieldSlots[s] = {key, int(i), int(m_slotNames.size()), int(upper.size())};
        m_slotNames.insert(m_slotNames.end(), upper.utf16(), upper.utf16() + upper.size());
    }
}

// Fills the lookup fields first, in field order, and then calls onCalcFields, which can therefore
// read them. Other calculated fields are not cleared beforehand, so the handler has to set each of
// its fields on every path or the former value stays.
void RowSet::calculate(QVariant* row)
{
    // A calculation started from within a handler or signal of a running one is ignored, which
    // prevents endless recursion.
    if (m_inCalc)
        return;
    m_inCalc = true;
    QVariant* saved = m_calcRow;
    m_calcRow = row;
    try {
        for (const auto& f : m_fields) {
            if (f->m_kind != FieldKind::Lookup)
                continue;
            QVariant result;
            RowSet* l = f->m_lookupDataSet;
            if (l && l->active()) {
                const int own = fieldIndex(f->m_keyField);
                const QVariant key = own >= 0 ? m_fields[size_t(own)]->fromCell(row[own]) : QVariant();
                const int keyIdx = l->fieldIndex(f->m_lookupKeyField);
                const int resIdx = l->fieldIndex(f->m_lookupResultField);
                const RowStore& rows = l->m_rows;
                // Scans the other set's store rather than its view, so its filters hide nothing
                // here; the first live match wins. The cost is one pass over that store per lookup
                // field and record. A null key matches nothing.
                if (keyIdx >= 0 && resIdx >= 0 && !key.isNull())
                    for (size_t i = 0; i < rows.size(); ++i)
                        if (rows.isLive(i) && compareFieldValues(*l->field(keyIdx), rows.row(i)[size_t(keyIdx)], key) == 0) {
                            result = l->field(resIdx)->fromCell(rows.row(i)[size_t(resIdx)]);
                            break;
                        }
            }
            // Written even when nothing was found, so a result from a former key does not linger.
            row[f->m_index] = result;
        }
        if (onCalcFields)
            onCalcFields(*this);
    } catch (...) {
        // Left set, m_calcRow would make later reads and writes go to this row, and m_inCalc would
        // switch off every further calculation.
        m_calcRow = saved;
        m_inCalc = false;
        throw;
    }
    m_calcRow = saved;
    m_inCalc = false;
}

void RowSet::calculateAll()
{
    if (!hasCalcFields())
        return;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows.isLive(i))
            calculate(m_rows.row(i).data());
}

// ---- editing -------------------------------------------------------------------------------

bool RowSet::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return true;
    // False means that beforePost or the post scope refused the record, which is then still being
    // edited. An unmodified record is simply given up.
    if (m_modified)
        return post();
    cancel();
    return true;
}

void RowSet::leaveRecord()
{
    // Turns the refusal into an exception, so the cursor moves and view changes that call this
    // stop before altering anything.
    if (!checkBrowseMode())
        throw DbError(u"Kayıt kaydedilmedi; önce düzeltin ya da vazgeçin."_s);
}

void RowSet::emitState()
{
    if (notifying())
        emit stateChanged(m_state);
}

void RowSet::append()
{
    if (!active())
        throw DbError(u"Veri kümesi kapalı."_s);
    leaveRecord();
    // The size is read after leaveRecord(), which may just have added a row by posting.
    startInsert(int(m_view.size()));
}

void RowSet::insert()
{
    if (!active())
        throw DbError(u"Veri kümesi kapalı."_s);
    leaveRecord();
    startInsert(m_pos < 0 ? 0 : m_pos);
}

void RowSet::startInsert(int at)
{
    // Only remembered: the view and m_pos stay as they are until post() puts the row in, so
    // cancelling has nothing to take out.
    m_insertAt = at;
    for (QVariant& v : m_buffer)
        if (!variant::isEmpty(v)) // a posted record left its cells empty already
            v = QVariant();
    m_assigned.assign(m_fields.size(), false);
    m_state = State::Insert;
    m_modified = false;
    emitState();
    try {
        if (hasCalcFields())
            calculate(m_buffer.data());
        // Fields set by the handler stay marked in m_assigned, so doPost() learns of the defaults
        // even though m_modified is cleared afterwards.
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        // A failed handler leaves no half-made record behind.
        m_state = State::Browse;
        m_modified = false;
        emitState();
        throw;
    }
    m_modified = false; // defaults set by onNewRecord alone do not make a record worth posting
}

void RowSet::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    const QVariant* row = currentRow();
    if (!row)
        throw DbError(u"Düzenlenecek kayıt yok."_s);
    // The stored row is left untouched until post(), so cancel() needs no copy of the old values.
    std::copy(row, row + m_buffer.size(), m_buffer.begin());
    m_assigned.assign(m_fields.size(), false);
    m_state = State::Edit;
    m_modified = false;
    emitState();
}

bool RowSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return false;
    // With a post scope set, this call hands it the whole post as a function. The flag makes the
    // inner call take the ordinary path below, so beforePost, doPost and afterPost all run inside
    // the scope.
    if (postScope && !m_inPostScope) {
        m_inPostScope = true;
        struct Reset {
            bool& flag;
            // Runs on exceptions too; otherwise the next post would go past the scope.
            ~Reset() { flag = false; }
        } reset { m_inPostScope };
        return postScope(*this, [this] { return post(); });
    }
    if (beforePost && !beforePost(*this))
        return false;
    const bool inserting = m_state == State::Insert;
    // The row as stored before this edit, for doPost() to compare with; an insert has none.
    const Row original = inserting ? Row() : std::as_const(m_rows).row(size_t(m_view[size_t(m_pos)]));
    // A failure here leaves the record in edit or insert, as typed, for the user to correct.
    doPost(m_buffer, m_assigned, inserting, original);
    // The record is written: whatever fails from here on must not lose it from the view.
    std::exception_ptr calcError;
    if (hasCalcFields()) {
        try {
            // Computed before the buffer moves into the store. An error is kept aside and thrown
            // again once the row is in the view and its signals have gone out.
            calculate(m_buffer.data());
        } catch (...) {
            calcError = std::current_exception();
        }
    }
    int at;
    if (inserting) {
        // The view may have become shorter since the insert began: a place of 5 with three rows
        // left becomes 3.
        at = qBound(0, m_insertAt, int(m_view.size()));
        // Room first: nothing may throw between the two insert signals.
        m_view.reserve(m_view.size() + 1);
        m_rows.reserveRow();
        if (notifying())
            emit rowAboutToBeInserted(at); // the fields still read the buffer here
        m_rows.append(m_buffer); // leaves the buffer's cells null for the next record
        // The new row is the last one in the store but takes the chosen place in the view. Neither
        // filter nor sort is applied to it until the view is next rebuilt.
        m_view.insert(m_view.begin() + at, int(m_rows.size()) - 1);
    } else {
        at = m_pos;
        std::move(m_buffer.begin(), m_buffer.end(), m_rows.row(size_t(m_view[size_t(m_pos)])).begin());
    }
    m_state = State::Browse;
    m_modified = false;
    m_pos = at;
    m_bof = m_eof = false;
    if (notifying()) {
        if (inserting)
            emit rowInserted(at);
        else
            emit rowChanged(at);
    }
    emitState();
    // The record is saved at this point, but afterPost and the scroll notice are skipped.
    if (calcError)
        std::rethrow_exception(calcError);
    if (afterPost)
        afterPost(*this);
    // An edit stays on its row; only an insert has moved the cursor.
    if (inserting)
        scrolled();
    return true;
}

void RowSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const bool editing = m_state == State::Edit;
    m_state = State::Browse;
    m_modified = false;
    for (QVariant& v : m_buffer)
        v = QVariant();
    // The state has already changed, so listeners reading the row get the stored values again. An
    // insert had no row in the view to refresh.
    if (notifying() && editing && m_pos >= 0)
        emit rowChanged(m_pos);
    emitState();
}

bool RowSet::remove()
{
    // A record not yet posted is only discarded; neither beforeDelete nor doDelete() runs for it.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    cancel();
    if (m_pos < 0)
        throw DbError(u"Silinecek kayıt yok."_s);
    if (beforeDelete && !beforeDelete(*this))
        return false;
    const int row = m_view[size_t(m_pos)];
    // Runs before the store and view change, so an exception leaves the row visible.
    doDelete(std::as_const(m_rows).row(size_t(row)));
    const int at = m_pos;
    if (notifying())
        emit rowAboutToBeRemoved(at);
    // The other numbers in m_view are not adjusted, so the store has to keep its numbering; the
    // removed row merely stops being live.
    m_rows.remove(size_t(row));
    m_view.erase(m_view.begin() + at);
    // The row after the removed one moves up into its place. After removing the last of three,
    // position 2 becomes 1; after removing the only row it becomes -1.
    if (m_pos >= int(m_view.size()))
        m_pos = int(m_view.size()) - 1;
    m_eof = m_view.empty();
    if (notifying())
        emit rowRemoved(at);
    if (afterDelete)
        afterDelete(*this);
    scrolled();
    return true;
}

// ---- filter, sort, controls ----------------------------------------------------------------

int RowSet::viewPosOfRow(int row) const
{
    const auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

void RowSet::rebuildView()
{
    // Names are resolved first, so that a field gone leaves the view as it was: the fields may
    // have been made anew (fewer, or in another order) since the filter or sort was set.
    const bool gridFilter = !m_gridFilter.isEmpty();
    if (gridFilter)
        m_gridFilter.bind(*this);
    std::vector<std::pair<int, bool>> keys;
    keys.reserve(m_sortKeys.size());
    for (const auto& [name, desc] : m_sortKeys)
        keys.emplace_back(fieldByName(name)->index(), desc);
    m_view.clear();
    m_view.reserve(m_rows.liveCount());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_rows.isLive(i))
            continue;
        const RowRef row(*this, std::as_const(m_rows).row(i));
        // A row has to pass both filters, the function and the grid's text, where they are set.
        if ((!m_filter || m_filter(row)) && (!gridFilter || m_gridFilter.matches(row)))
            m_view.push_back(int(i));
    }
    // A stable sort keeps rows with equal keys in store order, and without keys the view is simply
    // in that order.
    if (!keys.empty())
        std::stable_sort(m_view.begin(), m_view.end(), [this, &keys](int a, int b) {
            for (const auto& [idx, desc] : keys) {
                const int c = compareFieldValues(*m_fields[size_t(idx)], m_rows.row(size_t(a))[size_t(idx)],
                                                 m_rows.row(size_t(b))[size_t(idx)]);
                // The first key that differs decides. Descending tests for greater instead of
                // negating the result, so equal rows are never "less", as the sort requires. With
                // "[F] ASC,[G] DESC", (A,2) comes before (A,1).
                if (c != 0)
                    return desc ? c > 0 : c < 0;
            }
            return false;
        });
}

void RowSet::refreshView()
{
    // Remembers the store row rather than the position, so the cursor follows its record to a new
    // place; if a filter now hides it, the first row becomes current.
    const int keepRow = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    rebuildView();
    const int p = keepRow >= 0 ? viewPosOfRow(keepRow) : -1;
    m_pos = p >= 0 ? p : (m_view.empty() ? -1 : 0);
    m_eof = m_view.empty();
    m_bof = true;
    emitReset();
    scrolled();
}

void RowSet::setFilter(std::function<bool(const RowRef&)> filter)
{
    // Settles the pending record while the old filter still applies, so a refused record leaves
    // the filter unchanged.
    leaveRecord();
    m_filter = std::move(filter);
    if (active())
        refreshView();
}

void RowSet::setGridFilter(const QString& filterText)
{
    GridFilter parsed = GridFilter::parse(filterText);
    // A trial binding on an open set: an unknown field throws here, before the pending record or
    // the present filter is touched. On a closed set the names are resolved when it opens.
    if (active() && !parsed.isEmpty())
        parsed.bind(*this);
    leaveRecord();
    m_gridFilter = std::move(parsed);
    m_gridFilterText = filterText;
    if (active())
        refreshView();
}

void RowSet::setSort(const QString& sortText)
{
    // Keys as the grids write them: "[F] ASC,[G] DESC", or plain names; ASC is the default.
    std::vector<std::pair<QString, bool>> keys;
    const auto malformed = [&] { return DbError(u"Sıralama metni hatalı: "_s + sortText); };
    std::vector<SqlToken> toks;
    for (const SqlToken& t : tokenizeSql(sortText, SqlLexMode::Jet))
        if (!sqlTokenIsBlank(t))
            toks.push_back(t);
    // Each round takes a name, an optional direction and a comma. Everything is read into a local
    // list, so a faulty text leaves the present sort in force, while an empty text yields no keys
    // and removes the sort.
    for (size_t i = 0; i < toks.size();) {
        const QString fieldName = sqlTokenName(sortText, toks[i]);
        if (fieldName.isEmpty())
            throw malformed();
        bool desc = false;
        ++i;
        if (i < toks.size() && (sqlTokenIsWord(sortText, toks[i], u"ASC", Qt::CaseInsensitive)
                                || sqlTokenIsWord(sortText, toks[i], u"DESC", Qt::CaseInsensitive))) {
            // The word is ASC or DESC at this point, so its length tells them apart.
            desc = toks[i].len == 4;
            ++i;
        }
        if (i < toks.size()) {
            // Refuses two names without a comma between them, as well as a comma with nothing
            // after it.
            if (!sqlTokenIsSymbol(sortText, toks[i], u',') || i + 1 == toks.size())
                throw malformed();
            ++i;
        }
        // Stores the field's own spelling; an unknown name throws here, so the fields have to
        // exist before a sort is set.
        keys.emplace_back(fieldByName(fieldName)->fieldName(), desc);
    }
    leaveRecord();
    m_sortKeys = std::move(keys);
    m_sortSpec = sortText;
    if (active())
        refreshView();
}

// Qt calls this when something connects to a signal; the flag is set from the first connection on.
void RowSet::connectNotify(const QMetaMethod&) { m_watched = true; }

void RowSet::disableControls() { ++m_disableCount; }

void RowSet::enableControls()
{
    // Calls nest: after two disables, the first enable lowers the count to 1 and the second sends
    // one reset for everything that happened meanwhile. A surplus enable is ignored.
    if (m_disableCount > 0 && --m_disableCount == 0) {
        emit dataReset();
        emit currentChanged(m_pos);
    }
}

void RowSet::emitReset()
{
    if (notifying())
        emit dataReset();
}

} // namespace db
