// Column editors: a fixed list of described values, and a lookup over a second dataset whose
// drop-down is a small table of the list columns.
#include "platform/ui/GridColumnEditor.h"

#include "platform/db/RowSet.h"
#include "platform/db/VariantCell.h"
#include "platform/ui/DisplayFormat.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace ui {

// The prefix keeps numbers and texts apart: the integer 5 and the double 5.0 both give "#5", while
// the text "5" gives "$5". A null gives the empty key, which no other value can produce, since the
// rest all start with a prefix.
QString columnValueKey(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Seventeen significant digits keep two different doubles from sharing a key. A Bool counts as
    // a number, so true and 1 both give "#1".
    if (db::variant::isNumberType(value.typeId()) || value.typeId() == QMetaType::Bool)
        return u'#' + QString::number(value.toDouble(), 'g', 17);
    return u'$' + value.toString();
}

// ---- fixed list

QVariant ComboColumnEditor::displayText(const QVariant& value) const
{
    const QString key = columnValueKey(value);
    // The first item with the same key wins. A null value finds an item whose own value is null,
    // because both keys are empty.
    for (const Item& item : m_items)
        if (columnValueKey(item.value) == key)
            return item.description;
    return {};
}

QWidget* ComboColumnEditor::createEditor(QWidget* parent) const
{
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    // The stored value goes in the combo box's default data role, where itemData and currentData
    // read it back.
    for (const Item& item : m_items)
        box->addItem(item.description, item.value);
    return box;
}

void ComboColumnEditor::setEditorValue(QWidget* editor, const QVariant& value) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box)
        return;
    const QString key = columnValueKey(value);
    // Stays -1 for a value the list lacks. Setting that index matters, because a non-editable
    // combo box selects its first item when it is filled and would otherwise show a value the cell
    // does not hold.
    int at = -1;
    for (int i = 0; i < box->count() && at < 0; ++i)
        if (columnValueKey(box->itemData(i)) == key)
            at = i;
    box->setCurrentIndex(at);
}

QVariant ComboColumnEditor::editorValue(QWidget* editor) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    return box && box->currentIndex() >= 0 ? box->currentData() : QVariant();
}

// ---- lookup

namespace {

// One past Qt::UserRole, which is the combo box's own default role for item data.
constexpr int kKeyRole = Qt::UserRole + 1;

// The list's rows as the drop-down shows them: one column per list column, then the shown
// field when no list column has it (hidden); the key in kKeyRole of the first column.
int fillLookupModel(const LookupColumnEditor& e, QStandardItemModel& model)
{
    // Drops the rows and with them the box's selection, so a caller that wants to keep the choice
    // must read it first.
    model.clear();
    std::vector<QString> fields;
    QStringList captions;
    for (const auto& c : e.listColumns()) {
        fields.push_back(c.field);
        captions << c.caption;
    }
    // With columns "Code" and "Name" and the list field "name", shown is 1. With the list field
    // "Id", a third column is added and shown is 2, one past the last list column.
    int shown = -1;
    for (size_t i = 0; i < fields.size() && shown < 0; ++i)
        if (fields[i].compare(e.listField(), Qt::CaseInsensitive) == 0)
            shown = int(i);
    if (shown < 0) {
        shown = int(fields.size());
        fields.push_back(e.listField());
        captions << e.listField();
    }
    model.setColumnCount(int(fields.size()));
    model.setHorizontalHeaderLabels(captions);
    db::RowSet* rows = e.listSource();
    // Without an active dataset the model keeps its headers and has no rows, but the returned
    // column still exists.
    if (!rows || !rows->active())
        return shown;
    const int keyIndex = rows->fieldIndex(e.keyField());
    std::vector<int> indexes;
    for (const QString& f : fields)
        indexes.push_back(rows->fieldIndex(f));
    for (int r = 0; r < rows->recordCount(); ++r) {
        QList<QStandardItem*> items;
        // A field the dataset lacks gives an empty cell, so the other cells stay under their own
        // captions.
        for (int fi : indexes) {
            auto* item = new QStandardItem(fi >= 0 ? displayText(rows->valueAt(r, fi)) : QString());
            item->setEditable(false);
            items << item;
        }
        // The key sits on column 0 whatever field that column shows, so readers need not know the
        // layout. The row has at least one item, since the shown field is added even when there
        // are no list columns.
        items[0]->setData(keyIndex >= 0 ? rows->valueAt(r, keyIndex) : QVariant(), kKeyRole);
        model.appendRow(items);
    }
    return shown;
}

} // namespace

LookupColumnEditor::~LookupColumnEditor()
{
    // The connected lambdas capture this and have no context object, so Qt would not drop them
    // with the editor; a later dataset signal would write into freed memory.
    disconnectSource();
}

void LookupColumnEditor::disconnectSource()
{
    for (const auto& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
}

void LookupColumnEditor::setListSource(db::RowSet* rows, const QString& keyField)
{
    // Must come before the new pointer is stored: otherwise the end of the old dataset would later
    // reset m_rows although it points to the new one.
    disconnectSource();
    m_rows = rows;
    m_keyField = keyField;
    m_textsValid = false;
    if (!rows)
        return;
    // Marks the texts stale without rebuilding them, so a run of row changes costs one rebuild at
    // the next displayText.
    auto drop = [this] { m_textsValid = false; };
    m_connections.push_back(QObject::connect(rows, &db::RowSet::dataReset, drop));
    m_connections.push_back(QObject::connect(rows, &db::RowSet::rowChanged, drop));
    m_connections.push_back(QObject::connect(rows, &db::RowSet::rowInserted, drop));
    m_connections.push_back(QObject::connect(rows, &db::RowSet::rowRemoved, drop));
    // The dataset is not owned here and may go first; after that the editor behaves as if it had
    // no source.
    m_connections.push_back(QObject::connect(rows, &QObject::destroyed, [this] {
        m_rows = nullptr;
        m_textsValid = false;
    }));
}

void LookupColumnEditor::setListField(const QString& field)
{
    m_listField = field;
    // The cached texts came from the previous field.
    m_textsValid = false;
}

QVariant LookupColumnEditor::displayText(const QVariant& value) const
{
    if (!m_rows || !m_rows->active() || value.isNull())
        return {};
    // One pass over the list fills the cache, so painting many cells does not search the dataset
    // for each. If a field is missing, the flag stays false and the next call tries again.
    if (!m_textsValid) {
        m_texts.clear();
        const int keyIndex = m_rows->fieldIndex(m_keyField);
        const int shownIndex = m_rows->fieldIndex(listField());
        if (keyIndex < 0 || shownIndex < 0)
            return {};
        for (int r = 0; r < m_rows->recordCount(); ++r) {
            const QString key = columnValueKey(m_rows->valueAt(r, keyIndex));
            // With duplicate keys the first row wins, the same row setEditorValue selects.
            if (!m_texts.contains(key))
                m_texts.insert(key, ui::displayText(m_rows->valueAt(r, shownIndex)));
        }
        m_textsValid = true;
    }
    const auto it = m_texts.constFind(columnValueKey(value));
    // A key that is found with an empty text gives a valid empty string, which differs from the
    // invalid result for a value outside the list.
    return it == m_texts.cend() ? QVariant() : QVariant(*it);
}

QWidget* LookupColumnEditor::createEditor(QWidget* parent) const
{
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    // Model and view are children of the box and go with it.
    auto* model = new QStandardItemModel(box);
    auto* list = new QTableView(box);
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->setDefaultSectionSize(22);
    list->setWordWrap(false);
    box->setModel(model);
    box->setView(list);

    // Runs once now and again at each dataset reset while the box lives. It uses this, so the
    // column editor must outlive the boxes it creates.
    auto refill = [this, box, model, list] {
        // Read before the model is cleared and restored by key, since a reload may have moved the
        // row.
        const QVariant current = box->currentIndex() >= 0 ? editorValue(box) : QVariant();
        const int shown = fillLookupModel(*this, *model);
        box->setModelColumn(shown);
        int total = 0;
        for (int c = 0; c < model->columnCount(); ++c) {
            // The one column past m_columns is the added shown field: hidden in the list, yet
            // still the model column, so the closed box displays it.
            const bool listed = c < int(m_columns.size());
            list->setColumnHidden(c, !listed);
            if (listed) {
                list->setColumnWidth(c, m_columns[size_t(c)].width);
                total += m_columns[size_t(c)].width;
            }
        }
        // Lets the drop-down be wider than the cell: columns of 60 and 140 need 200, plus the
        // scroll bar and both frame edges.
        list->setMinimumWidth(total + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth());
        if (current.isValid())
            setEditorValue(box, current);
    };
    refill();
    // The box is the connection's context, so the refill stops when the box is destroyed.
    if (m_rows)
        QObject::connect(m_rows, &db::RowSet::dataReset, box, refill);
    return box;
}

void LookupColumnEditor::setEditorValue(QWidget* editor, const QVariant& value) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || !box->model())
        return;
    // Compared by key rather than by variant type, so an integer 7 selects a row whose key is
    // stored as 7.0.
    const QString key = columnValueKey(value);
    int at = -1;
    for (int r = 0; r < box->model()->rowCount() && at < 0; ++r)
        if (columnValueKey(box->model()->index(r, 0).data(kKeyRole)) == key)
            at = r;
    box->setCurrentIndex(at);
}

QVariant LookupColumnEditor::editorValue(QWidget* editor) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || box->currentIndex() < 0)
        return {};
    // Not currentData, which would read the shown column and the default role; the key is on
    // column 0 under its own role.
    return box->model()->index(box->currentIndex(), 0).data(kKeyRole);
}

} // namespace ui
