#include "platform/ui/LookupComboBox.h"

#include "platform/db/RowSet.h"
#include "platform/ui/DisplayFormat.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <vector>

namespace ui {

// The source's rows as a table: the list columns, then the list field when no column shows it
// (the box reads its text from there; the drop-down hides it). Lookup lists are short, so every
// change of the source resets the whole model.
class LookupListModel : public QAbstractTableModel {
public:
    struct Column {
        QString field, caption;
        int width;
        bool fixed;
    };

    explicit LookupListModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_rows || !m_rows->active() ? 0 : m_rows->recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size()) + (extraColumn() ? 1 : 0);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        if (role == Qt::UserRole)
            return valueOf(index.row(), m_keyField);
        if (role == Qt::DisplayRole)
            return displayText(valueOf(index.row(), fieldOfColumn(index.column())));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_columns.size()))
            return m_columns[size_t(section)].caption;
        return {};
    }

    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    int columnOfField(const QString& field) const
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    QString shownField() const
    {
        return !m_listField.isEmpty() ? m_listField : m_columns.empty() ? m_keyField : m_columns.front().field;
    }
    int shownColumn() const
    {
        const int c = columnOfField(shownField());
        return c >= 0 ? c : int(m_columns.size());
    }
    bool extraColumn() const { return columnOfField(shownField()) < 0; }
    int rowOfKey(const QVariant& key) const
    {
        if (key.isNull())
            return -1;
        for (int r = 0; r < rowCount(); ++r)
            if (db::compareValues(valueOf(r, m_keyField), key) == 0)
                return r;
        return -1;
    }

    QPointer<db::RowSet> m_rows;
    QString m_keyField, m_listField;
    std::vector<Column> m_columns;

private:
    QString fieldOfColumn(int column) const
    {
        return column < int(m_columns.size()) ? m_columns[size_t(column)].field : shownField();
    }
    QVariant valueOf(int row, const QString& field) const
    {
        const db::Field* f = m_rows->findField(field);
        return f ? m_rows->valueAt(row, f->index()) : QVariant();
    }
};

LookupComboBox::LookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_model(new LookupListModel(this))
{
    setEditable(false);
    setModel(m_model);
    auto* table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setVisible(true);
    table->setShowGrid(false);
    table->setWordWrap(false);
    setView(table);
    connect(this, &QComboBox::activated, this, [this](int row) {
        m_key = itemData(row, Qt::UserRole);
        emit keyChosen(m_key);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &LookupComboBox::listReset);
}

void LookupComboBox::setListSource(db::RowSet* rows)
{
    if (m_model->m_rows)
        disconnect(m_model->m_rows, nullptr, this, nullptr);
    m_model->reset([&] { m_model->m_rows = rows; });
    if (!rows)
        return;
    auto reload = [this] { m_model->reset([] {}); };
    connect(rows, &db::RowSet::dataReset, this, reload);
    connect(rows, &db::RowSet::rowInserted, this, reload);
    connect(rows, &db::RowSet::rowRemoved, this, reload);
    connect(rows, &db::RowSet::rowChanged, this, reload);
}

db::RowSet* LookupComboBox::listSource() const
{
    return m_model->m_rows;
}

void LookupComboBox::setKeyField(const QString& fieldName)
{
    m_model->reset([&] { m_model->m_keyField = fieldName; });
}

QString LookupComboBox::keyField() const
{
    return m_model->m_keyField;
}

void LookupComboBox::setListField(const QString& fieldName)
{
    m_model->reset([&] { m_model->m_listField = fieldName; });
}

QString LookupComboBox::listField() const
{
    return m_model->shownField();
}

void LookupComboBox::addListColumn(const QString& fieldName, const QString& caption, int width, bool fixed)
{
    m_model->reset([&] {
        const LookupListModel::Column c { fieldName, caption, width, fixed };
        if (const int i = m_model->columnOfField(fieldName); i >= 0)
            m_model->m_columns[size_t(i)] = c;
        else
            m_model->m_columns.push_back(c);
    });
}

void LookupComboBox::clearListColumns()
{
    m_model->reset([&] { m_model->m_columns.clear(); });
}

int LookupComboBox::listColumnCount() const
{
    return int(m_model->m_columns.size());
}

QString LookupComboBox::listColumnField(int column) const
{
    return m_model->m_columns.at(size_t(column)).field;
}

QString LookupComboBox::listColumnCaption(int column) const
{
    return m_model->m_columns.at(size_t(column)).caption;
}

int LookupComboBox::listColumnWidth(int column) const
{
    return m_model->m_columns.at(size_t(column)).width;
}

void LookupComboBox::setKeyValue(const QVariant& key)
{
    m_key = key;
    selectKey();
}

void LookupComboBox::selectKey()
{
    setCurrentIndex(m_model->rowOfKey(m_key));
}

void LookupComboBox::listReset()
{
    setModelColumn(m_model->shownColumn());
    layoutView();
    selectKey();
}

void LookupComboBox::layoutView()
{
    auto* table = static_cast<QTableView*>(view());
    QHeaderView* header = table->horizontalHeader();
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const bool listed = c < listColumnCount();
        table->setColumnHidden(c, !listed);
        if (!listed)
            continue;
        const LookupListModel::Column& col = m_model->m_columns[size_t(c)];
        header->setSectionResizeMode(c, col.fixed ? QHeaderView::Fixed : QHeaderView::Interactive);
        // Never narrower than its caption in the header's font.
        const int w = std::max(col.width, header->sectionSizeHint(c));
        table->setColumnWidth(c, w);
        width += w;
    }
    // The drop-down is as wide as its columns, never narrower than the box.
    table->setMinimumWidth(width + table->frameWidth() * 2 + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

} // namespace ui
