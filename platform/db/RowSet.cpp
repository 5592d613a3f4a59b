#include "platform/db/RowSet.h"

#include "platform/db/Connection.h"
#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace db {

// ---- comparison ------------------------------------------------------------------------------

int turkishCompare(const QString& a, const QString& b, bool caseInsensitive)
{
    if (!caseInsensitive)
        return a.compare(b);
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
    return turkishCompare(a.toString(), b.toString(), caseInsensitive);
}

QVariant RowRef::value(const QString& fieldName) const
{
    const int i = m_ds.fieldIndex(fieldName);
    if (i < 0)
        throw DbError(fieldName + u": alan bulunamadı"_s);
    return m_row.value(i);
}

// ---- life ----------------------------------------------------------------------------------

RowSet::RowSet(QObject* parent) : QObject(parent) {}
RowSet::~RowSet() = default;

Field* RowSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    if (active())
        throw DbError(u"Açık veri kümesine alan eklenemez: "_s + name);
    if (!m_declared)
        m_fields.clear(); // fields made from a former result give way to declared ones
    if (findField(name))
        throw DbError(name + u": alan iki kez tanımlandı"_s);
    m_declared = true;
    m_fields.push_back(std::make_unique<Field>(this, name, type, size, kind));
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
std::size_t slotOf(std::size_t key, std::size_t mask) { return (key * 0x9E3779B97F4A7C15ull >> 32) & mask; }
} // namespace

int RowSet::fieldIndex(const QString& name) const
{
    // Runs for every field access by name: no upper-cased copies; the key finds the field, and
    // names that merely share a key are told apart by comparing them.
    QStringView wanted(name);
    if (!wanted.isEmpty() && (wanted.front().isSpace() || wanted.back().isSpace()))
        wanted = wanted.trimmed();
    if (m_fieldSlots.empty())
        return -1;
    const std::size_t key = fieldNameKey(wanted);
    const std::size_t mask = m_fieldSlots.size() - 1;
    for (std::size_t s = slotOf(key, mask);; s = (s + 1) & mask) {
        const int i = m_fieldSlots[s];
        if (i < 0)
            return -1;
        const Field& f = *m_fields[size_t(i)];
        if (f.m_nameKey == key && asciiEqualsIgnoreCase(f.m_name, wanted))
            return i;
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

std::vector<int> RowSet::bindResultColumns(const QStringList& names, const QStringList& declTypes,
                                            const std::vector<FieldType>& sampleTypes)
{
    QHash<QString, int> byName;
    for (int i = 0; i < names.size(); ++i)
        if (!byName.contains(asciiUpper(names[i])))
            byName.insert(asciiUpper(names[i]), i);
    if (!m_declared) {
        bool same = m_fields.size() == size_t(names.size());
        for (size_t i = 0; same && i < m_fields.size(); ++i)
            same = m_fields[i]->m_name == names[int(i)];
        if (!same) {
            m_fields.clear();
            for (int i = 0; i < names.size(); ++i) {
                FieldType t = fieldTypeFromDecl(declTypes.value(i));
                if (t == FieldType::Unknown)
                    t = sampleTypes[size_t(i)];
                m_fields.push_back(std::make_unique<Field>(this, names[i], t, 0, FieldKind::Data));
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
        if (it == byName.constEnd())
            throw DbError(f.m_name + u": alan sorgunun sonucunda yok"_s);
        f.m_column = *it;
        cols[i] = *it;
    }
    return cols;
}

void RowSet::open()
{
    if (active())
        return;
    std::vector<QVariantList> rows;
    doOpen(rows);
    m_rows = std::move(rows);
    m_state = State::Browse;
    m_modified = false;
    calculateAll();
    rebuildView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emitReset();
    if (afterOpen)
        afterOpen(*this);
    scrolled();
}

void RowSet::close()
{
    if (!active())
        return;
    doClose();
    m_rows.clear();
    m_view.clear();
    m_buffer.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    m_modified = false;
    emitReset();
    if (afterClose)
        afterClose(*this);
}

void RowSet::requery()
{
    close();
    open();
}

// ---- cursor --------------------------------------------------------------------------------

void RowSet::scrolled()
{
    if (m_disableCount == 0)
        emit currentChanged(m_pos);
    if (afterScroll)
        afterScroll(*this);
}

void RowSet::first()
{
    checkBrowseMode();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void RowSet::last()
{
    checkBrowseMode();
    m_pos = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    scrolled();
}

void RowSet::next()
{
    checkBrowseMode();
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
    checkBrowseMode();
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    --m_pos;
    m_bof = false;
    m_eof = false;
    scrolled();
}

bool RowSet::moveTo(int recNo)
{
    checkBrowseMode();
    if (recNo < 0 || recNo >= int(m_view.size()))
        return false;
    if (recNo != m_pos) {
        m_pos = recNo;
        m_bof = m_eof = false;
        scrolled();
    }
    return true;
}

bool RowSet::matches(const QVariantList& row, const std::vector<int>& idx, const QVariantList& vals,
                      LocateOptions o) const
{
    for (size_t k = 0; k < idx.size(); ++k) {
        const QVariant& have = row[idx[k]];
        const QVariant& want = vals[int(k)];
        if (o.partialKey && !isNumeric(want) && !want.isNull()) {
            const QString h = have.toString(), w = want.toString();
            if (h.size() < w.size() || turkishCompare(h.left(w.size()), w, o.caseInsensitive) != 0)
                return false;
        } else if (compareValues(have, want, o.caseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

bool RowSet::locate(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    checkBrowseMode();
    std::vector<int> idx;
    for (const QString& n : fieldNames.split(u';', Qt::SkipEmptyParts))
        idx.push_back(fieldByName(n)->index());
    // Several fields take a list; anything else (a text is a sequence too) is one value.
    const bool isList = values.typeId() == QMetaType::QVariantList || values.typeId() == QMetaType::QStringList;
    QVariantList vals = idx.size() != 1 && isList ? values.toList() : QVariantList{values};
    if (vals.size() != int(idx.size()))
        throw DbError(u"Arama değerlerinin sayısı alanların sayısına uymuyor."_s);
    for (size_t k = 0; k < idx.size(); ++k)
        vals[int(k)] = m_fields[size_t(idx[k])]->convert(vals[int(k)]);
    for (int p = 0; p < int(m_view.size()); ++p) {
        if (matches(m_rows[size_t(m_view[size_t(p)])], idx, vals, options)) {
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
    if (recNo == m_pos && m_state == State::Edit)
        return m_buffer.value(fieldIndex);
    if (recNo < 0 || recNo >= int(m_view.size()))
        return {};
    return m_rows[size_t(m_view[size_t(recNo)])].value(fieldIndex);
}

// ---- field access --------------------------------------------------------------------------

const QVariantList* RowSet::currentRow() const
{
    if (m_calcRow)
        return m_calcRow;
    if (m_state == State::Edit || m_state == State::Insert)
        return &m_buffer;
    if (m_pos < 0 || m_pos >= int(m_view.size()))
        return nullptr;
    return &m_rows[size_t(m_view[size_t(m_pos)])];
}

void RowSet::setFieldValue(Field& f, const QVariant& v)
{
    if (m_calcRow) {
        if (f.m_kind == FieldKind::Data)
            throw DbError(f.m_name + u": hesaplanan alanlar yazılırken veri alanı değiştirilemez"_s);
        (*m_calcRow)[f.m_index] = f.convert(v);
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(u"Veri kümesi düzenleme kipinde değil: "_s + f.m_name);
    if (f.m_readOnly)
        throw DbError(f.m_name + u": alan salt okunur"_s);
    QVariant converted = f.convert(v);
    const bool numeric = f.m_type == FieldType::Float || f.m_type == FieldType::Integer || f.m_type == FieldType::AutoInc;
    if (numeric && converted.typeId() == QMetaType::QString) // text that is no number never reaches the table
        throw DbError(u"'"_s + v.toString() + u"' geçerli bir sayı değil ("_s + f.m_name + u")"_s);
    m_buffer[f.m_index] = std::move(converted);
    m_assigned[size_t(f.m_index)] = true;
    m_modified = true;
    if (f.m_kind == FieldKind::Data && hasCalcFields())
        calculate(m_buffer);
}

void RowSet::fieldsChanged()
{
    m_hasCalcFields = std::any_of(m_fields.begin(), m_fields.end(),
                                  [](const auto& f) { return f->m_kind != FieldKind::Data; });
    m_fieldSlots.clear();
    if (m_fields.empty())
        return;
    std::size_t size = 8;
    while (size < 2 * m_fields.size())
        size *= 2;
    m_fieldSlots.assign(size, -1);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        std::size_t s = slotOf(m_fields[i]->m_nameKey, size - 1);
        while (m_fieldSlots[s] >= 0)
            s = (s + 1) & (size - 1);
        m_fieldSlots[s] = int(i);
    }
}

void RowSet::calculate(QVariantList& row)
{
    if (m_inCalc)
        return;
    m_inCalc = true;
    QVariantList* saved = m_calcRow;
    m_calcRow = &row;
    try {
        for (const auto& f : m_fields) {
            if (f->m_kind != FieldKind::Lookup)
                continue;
            QVariant result;
            RowSet* l = f->m_lookupDataSet;
            if (l && l->active()) {
                const QVariant key = row.value(fieldIndex(f->m_keyField));
                const int keyIdx = l->fieldIndex(f->m_lookupKeyField);
                const int resIdx = l->fieldIndex(f->m_lookupResultField);
                if (keyIdx >= 0 && resIdx >= 0 && !key.isNull())
                    for (const auto& r : l->m_rows)
                        if (compareValues(r[keyIdx], key) == 0) {
                            result = r[resIdx];
                            break;
                        }
            }
            row[f->m_index] = result;
        }
        if (onCalcFields)
            onCalcFields(*this);
    } catch (...) {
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
    for (auto& r : m_rows)
        calculate(r);
}

// ---- editing -------------------------------------------------------------------------------

void RowSet::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void RowSet::append()
{
    if (!active())
        throw DbError(u"Veri kümesi kapalı."_s);
    checkBrowseMode();
    m_insertAt = int(m_view.size());
    m_buffer = QVariantList(int(m_fields.size()));
    m_assigned.assign(m_fields.size(), false);
    m_state = State::Insert;
    m_modified = false;
    if (hasCalcFields())
        calculate(m_buffer);
    if (onNewRecord)
        onNewRecord(*this);
    m_modified = false; // defaults set by onNewRecord alone do not make a record worth posting
}

void RowSet::insert()
{
    if (!active())
        throw DbError(u"Veri kümesi kapalı."_s);
    checkBrowseMode();
    const int at = m_pos < 0 ? 0 : m_pos;
    append();
    m_insertAt = at;
}

void RowSet::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    const QVariantList* row = currentRow();
    if (!row)
        throw DbError(u"Düzenlenecek kayıt yok."_s);
    m_buffer = *row;
    m_assigned.assign(m_fields.size(), false);
    m_state = State::Edit;
    m_modified = false;
}

bool RowSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return false;
    if (beforePost && !beforePost(*this))
        return false;
    const bool inserting = m_state == State::Insert;
    const QVariantList* original = inserting ? nullptr : &m_rows[size_t(m_view[size_t(m_pos)])];
    doPost(m_buffer, m_assigned, inserting, original);
    if (hasCalcFields())
        calculate(m_buffer);
    int at;
    if (inserting) {
        at = qBound(0, m_insertAt, int(m_view.size()));
        if (m_disableCount == 0)
            emit rowAboutToBeInserted(at); // the fields still read the buffer here
        m_rows.push_back(std::move(m_buffer));
        m_view.insert(m_view.begin() + at, int(m_rows.size()) - 1);
    } else {
        at = m_pos;
        m_rows[size_t(m_view[size_t(m_pos)])] = std::move(m_buffer);
    }
    m_state = State::Browse;
    m_modified = false;
    m_buffer = {}; // moved from; clear() of a shared list would allocate
    m_pos = at;
    m_bof = m_eof = false;
    if (m_disableCount == 0) {
        if (inserting)
            emit rowInserted(at);
        else
            emit rowChanged(at);
    }
    if (afterPost)
        afterPost(*this);
    if (inserting)
        scrolled();
    return true;
}

void RowSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    if (m_disableCount == 0 && m_pos >= 0)
        emit rowChanged(m_pos);
}

bool RowSet::remove()
{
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
    doDelete(m_rows[size_t(row)]);
    const int at = m_pos;
    if (m_disableCount == 0)
        emit rowAboutToBeRemoved(at);
    m_rows.erase(m_rows.begin() + row);
    m_view.erase(m_view.begin() + at);
    for (int& v : m_view)
        if (v > row)
            --v;
    if (m_pos >= int(m_view.size()))
        m_pos = int(m_view.size()) - 1;
    m_eof = m_view.empty();
    if (m_disableCount == 0)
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
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!m_filter || m_filter(RowRef(*this, m_rows[i])))
            m_view.push_back(int(i));
    if (!m_sortKeys.empty())
        std::stable_sort(m_view.begin(), m_view.end(), [this](int a, int b) {
            for (const auto& [idx, desc] : m_sortKeys) {
                const int c = compareValues(m_rows[size_t(a)][idx], m_rows[size_t(b)][idx]);
                if (c != 0)
                    return desc ? c > 0 : c < 0;
            }
            return false;
        });
}

void RowSet::setFilter(std::function<bool(const RowRef&)> filter)
{
    checkBrowseMode();
    const int keepRow = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    m_filter = std::move(filter);
    if (!active())
        return;
    rebuildView();
    const int p = keepRow >= 0 ? viewPosOfRow(keepRow) : -1;
    m_pos = p >= 0 ? p : (m_view.empty() ? -1 : 0);
    m_eof = m_view.empty();
    m_bof = true;
    emitReset();
    scrolled();
}

void RowSet::setSort(const QString& sortText)
{
    checkBrowseMode();
    std::vector<std::pair<int, bool>> keys;
    for (const QString& part : sortText.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        const bool desc = words.size() > 1 && words[1].compare(u"DESC"_s, Qt::CaseInsensitive) == 0;
        keys.emplace_back(fieldByName(words[0])->index(), desc);
    }
    const int keepRow = m_pos >= 0 ? m_view[size_t(m_pos)] : -1;
    m_sortKeys = std::move(keys);
    m_sortSpec = sortText;
    if (!active())
        return;
    rebuildView();
    m_pos = keepRow >= 0 ? viewPosOfRow(keepRow) : (m_view.empty() ? -1 : 0);
    emitReset();
    scrolled();
}

void RowSet::disableControls() { ++m_disableCount; }

void RowSet::enableControls()
{
    if (m_disableCount > 0 && --m_disableCount == 0) {
        emit dataReset();
        emit currentChanged(m_pos);
    }
}

void RowSet::emitReset()
{
    if (m_disableCount == 0)
        emit dataReset();
}

} // namespace db
