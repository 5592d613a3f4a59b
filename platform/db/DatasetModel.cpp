/*
 * Presents the records of a row set to Qt item views, visible fields first and computed columns
 * after them. Signals of the row set keep m_rowCount and m_pending current and become insert,
 * remove and change notices; views then call data(), which fetches the value from the row set or a
 * computed column's function. Typed input goes the other way: setData checks it, moves the cursor
 * to the row and sets the field. While a record is being inserted, model rows and row set
 * positions differ by one from m_pending on, so positions pass through viewPos or modelRow where
 * the two meet.
 */
#include "platform/db/DatasetModel.h"

#include "platform/db/Connection.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ErrorReport.h"
#include "platform/util/NumberText.h"

#include <algorithm>

namespace db {

DatasetModel::DatasetModel(RowSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
{
    rebuildColumns();
    m_pending = ds->insertPos();
    // The row set may already be inserting when the model is built: with 5 records and insertPos()
    // 2 the model starts with 6 rows.
    m_rowCount = ds->recordCount() + (m_pending >= 0 ? 1 : 0);
    connect(ds, &RowSet::dataReset, this, &DatasetModel::resetFromDataSet);
    connect(ds, &RowSet::stateChanged, this, &DatasetModel::stateChanged);
    // The signal gives a row set position, so with a pending row at 2 a change at 2 repaints model
    // row 3.
    connect(ds, &RowSet::rowChanged, this, [this](int r) {
        const int row = modelRow(r);
        rowsChangedFrom(row, row);
    });
    // The field number is ignored and the whole row repainted, because computed columns may depend
    // on the changed field.
    connect(ds, &RowSet::fieldChanged, this, [this](int) {
        const int row = currentRow();
        if (row >= 0)
            rowsChangedFrom(row, row);
    });
    // The pending record posts between these two signals, before the row set reports browse state:
    // it already is a row here, so only a record that was not pending is a new row.
    connect(ds, &RowSet::rowAboutToBeInserted, this, [this](int r) {
        if (m_pending < 0)
            beginInsertRows({}, r, r);
    });
    connect(ds, &RowSet::rowInserted, this, [this](int r) {
        // The pending row turns into a record, so the row count stays as it is. Clearing m_pending
        // here also keeps stateChanged from taking the later browse state for a cancelled insert
        // and removing the row.
        if (m_pending >= 0) {
            m_pending = -1;
        } else {
            ++m_rowCount;
            endInsertRows();
        }
        rowsChangedFrom(r, r);
    });
    connect(ds, &RowSet::rowAboutToBeRemoved, this, [this](int r) {
        const int row = modelRow(r);
        beginRemoveRows({}, row, row);
    });
    connect(ds, &RowSet::rowRemoved, this, [this](int r) {
        // The count drops before endRemoveRows, since views may ask for rowCount() as soon as that
        // call signals them.
        --m_rowCount;
        endRemoveRows();
        // The remaining rows moved up with their contents unchanged, so -1 limits the repaint to
        // running columns.
        rowsChangedFrom(modelRow(r), -1);
    });
    connect(ds, &RowSet::currentChanged, this, [this] { emit currentRowChanged(currentRow()); });
}

// Rebuilds the column list only; m_computed and m_formats outlive it, so formats and computed
// columns need not be set again after a reset. With fields 0 to 3, field 1 hidden and one computed
// column, the list is fields 0, 2, 3 and then computed 0.
void DatasetModel::rebuildColumns()
{
    m_columns.clear();
    for (int i = 0; i < m_ds->fieldCount(); ++i) {
        const Field* f = m_ds->field(i);
        if (f->visible())
            m_columns.push_back({i, -1, m_formats.value(asciiUpper(f->fieldName()))});
    }
    for (size_t c = 0; c < m_computed.size(); ++c)
        m_columns.push_back({-1, int(c), m_computed[c].format});
}

void DatasetModel::resetFromDataSet()
{
    beginResetModel();
    rebuildColumns();
    m_pending = m_ds->insertPos();
    m_rowCount = m_ds->recordCount() + (m_pending >= 0 ? 1 : 0);
    // Cached running values belong to the old rows; computedValue builds them again from row 0
    // when asked.
    for (Computed& c : m_computed)
        c.cache.clear();
    endResetModel();
}

void DatasetModel::stateChanged(RowSet::State state)
{
    // Acts on two transitions only: an insert begins with no pending row, or the insert state ends
    // with one still there. A posted record does not reach the second branch, because rowInserted
    // has already cleared m_pending.
    if (state == RowSet::State::Insert && m_pending < 0) {
        const int at = m_ds->insertPos();
        beginInsertRows({}, at, at);
        // Both members must change before endInsertRows, or a view reading at that signal would
        // get the old row mapping. With the new row at 2, the record formerly in model row 2 is
        // now found in row 3.
        m_pending = at;
        ++m_rowCount;
        endInsertRows();
        rowsChangedFrom(at, -1);
        emit currentRowChanged(at);
    } else if (state != RowSet::State::Insert && m_pending >= 0) {
        // cancelled (or its new-record handler failed): the pending row goes
        const int at = m_pending;
        beginRemoveRows({}, at, at);
        m_pending = -1;
        --m_rowCount;
        endRemoveRows();
        rowsChangedFrom(at, -1);
        emit currentRowChanged(currentRow());
    }
}

// Rows [row, lastRow] changed (lastRow -1: none but the rows' places); running columns depend on
// the rows above, so they change from `row` to the end.
void DatasetModel::rowsChangedFrom(int row, int lastRow)
{
    if (row < 0)
        return;
    bool running = false;
    for (Computed& c : m_computed) {
        // Values above the changed row stay usable: a change in row 3 with 10 cached values keeps
        // rows 0 to 2, and the next read sums on from row 3.
        if (c.running && c.cache.size() > size_t(row))
            c.cache.resize(size_t(row));
        running = running || c.running;
    }
    // After the last row is removed, `row` equals m_rowCount: the caches had to be cut, but no
    // cell is left to repaint.
    if (row >= m_rowCount)
        return;
    if (lastRow >= 0)
        emit dataChanged(index(row, 0), index(qMin(lastRow, m_rowCount - 1), columnCount() - 1));
    // Computed columns are the last ones, so with 7 columns of which 2 are computed the repaint
    // starts at column 5. It covers computed columns that are not running as well.
    if (running)
        emit dataChanged(index(row, int(m_columns.size() - m_computed.size())),
                         index(m_rowCount - 1, columnCount() - 1));
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

namespace {
// The field of a column's index; nullptr for a computed column (-1) and for one past the fields:
// the fields of a closed dataset may be laid out again before its next open resets the columns.
Field* fieldAt(const RowSet& ds, int field)
{
    return field >= 0 && field < ds.fieldCount() ? ds.field(field) : nullptr;
}
} // namespace

Field* DatasetModel::fieldOfColumn(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return nullptr;
    return fieldAt(*m_ds, m_columns[size_t(column)].field);
}

int DatasetModel::columnOfField(const QString& fieldName) const
{
    const int fi = m_ds->fieldIndex(fieldName);
    // Without the test of fi, an index of -1 would match the first computed column, whose field is
    // also -1. A hidden field has no column and gives -1.
    for (size_t c = 0; fi >= 0 && c < m_columns.size(); ++c)
        if (m_columns[c].field == fi)
            return int(c);
    return -1;
}

int DatasetModel::columnOfComputed(const QString& title) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].computed >= 0 && m_computed[size_t(m_columns[c].computed)].title == title)
            return int(c);
    return -1;
}

void DatasetModel::setDisplayFormat(const QString& fieldName, const QString& pattern)
{
    // The pattern is kept even when the field has no column yet; rebuildColumns picks it up under
    // the same upper-cased name.
    m_formats.insert(asciiUpper(fieldName), pattern);
    const int c = columnOfField(fieldName);
    if (c >= 0) {
        m_columns[size_t(c)].format = pattern;
        if (m_rowCount > 0)
            emit dataChanged(index(0, c), index(m_rowCount - 1, c));
    }
}

QString DatasetModel::displayFormatOfColumn(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].format : QString();
}

int DatasetModel::addComputedColumn(const QString& title, Compute compute, bool running, const QString& displayFormat)
{
    // The column number holds until a reset in which the number of visible fields changes, as
    // those come first. columnOfComputed finds the column again by its title.
    const int column = int(m_columns.size());
    beginInsertColumns({}, column, column);
    m_computed.push_back({title, std::move(compute), running, displayFormat, {}, {}});
    m_columns.push_back({-1, int(m_computed.size()) - 1, displayFormat});
    endInsertColumns();
    return column;
}

int DatasetModel::addCheckColumn(const QString& title, CheckGet checked, CheckSet setChecked)
{
    // A check column is a plain computed column whose function returns the mark; what sets it
    // apart is setChecked, stored below in the entry just added at the back.
    const int column = addComputedColumn(title, [checked = std::move(checked)](const DatasetModel& m, int row,
                                                                               const QVariant&) {
        return QVariant(checked(m, row));
    });
    m_computed.back().setChecked = std::move(setChecked);
    return column;
}

void DatasetModel::addComputedColumnsOf(const DatasetModel& other)
{
    for (const Computed& c : other.m_computed) {
        if (std::any_of(m_computed.cbegin(), m_computed.cend(), [&](const Computed& own) { return own.title == c.title; }))
            continue;
        const int column = int(m_columns.size());
        beginInsertColumns({}, column, column);
        // The functions are copied but the cache starts empty and fills from this model's own
        // rows. The functions receive the model they are called for, so the copies read through
        // this one.
        m_computed.push_back({c.title, c.compute, c.running, c.format, {}, c.setChecked});
        m_columns.push_back({-1, int(m_computed.size()) - 1, c.format});
        endInsertColumns();
    }
}

// Gives nullptr for a field's column, a computed column without setChecked and a column out of
// range. The pointer is into m_computed, so it must not be kept across adding a column.
const DatasetModel::Computed* DatasetModel::checkColumn(int column) const
{
    if (column < 0 || column >= int(m_columns.size()) || m_columns[size_t(column)].computed < 0)
        return nullptr;
    const Computed& c = m_computed[size_t(m_columns[size_t(column)].computed)];
    return c.setChecked ? &c : nullptr;
}

void DatasetModel::notifyColumnChanged(int column)
{
    if (column >= 0 && column < int(m_columns.size()) && m_rowCount > 0)
        emit dataChanged(index(0, column), index(m_rowCount - 1, column));
}

QVariant DatasetModel::fieldValue(int row, int fieldIndex) const
{
    // The test for row >= 0 matters because m_pending is -1 when nothing is being inserted, and a
    // row of -1 would then match it.
    if (row == m_pending && row >= 0)
        return m_ds->bufferValue(fieldIndex);
    return m_ds->valueAt(viewPos(row), fieldIndex);
}

QVariant DatasetModel::fieldValue(int row, const QString& fieldName) const
{
    return fieldValue(row, m_ds->fieldByName(fieldName)->index());
}

QVariant DatasetModel::computedValue(const Computed& c, int row) const
{
    if (!c.running)
        return c.compute(*this, row, {});
    // Summed once from the last cached row down to this one; scrolling back reads the cache.
    auto& cache = c.cache;
    // Rows are computed strictly downwards, each from the one above: with 3 values cached and row
    // 5 asked for, rows 3, 4 and 5 are added, row 3 starting from the value of row 2.
    while (cache.size() <= size_t(row)) {
        const int r = int(cache.size());
        cache.push_back(c.compute(*this, r, r > 0 ? cache.back() : QVariant()));
    }
    return cache[size_t(row)];
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= int(m_columns.size()))
        return {};
    const Column& col = m_columns[size_t(index.column())];
    const Field* f = fieldAt(*m_ds, col.field);
    if (role == Qt::TextAlignmentRole) {
        const bool numeric = f ? f->dataType() == FieldType::Float || f->dataType() == FieldType::Integer
                                     || f->dataType() == FieldType::AutoInc
                               : true; // computed columns are sums and balances
        return numeric ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return {};
    // The column names a field the row set no longer has. It must end here, since the next branch
    // would use its computed index of -1 to read m_computed.
    if (!f && col.field >= 0)
        return {};
    if (!f) {
        const Computed& c = m_computed[size_t(col.computed)];
        if (c.setChecked) { // a box and no text
            const bool on = c.compute(*this, index.row(), {}).toBool();
            if (role == Qt::CheckStateRole)
                return on ? Qt::Checked : Qt::Unchecked;
            return role == Qt::EditRole ? QVariant(on) : QVariant();
        }
        // Qt views draw a box for a cell that returns a valid check state, so columns without one
        // must answer with an invalid variant.
        if (role == Qt::CheckStateRole)
            return {};
        const QVariant v = computedValue(c, index.row());
        return role == Qt::DisplayRole ? QVariant(ui::displayText(v, col.format)) : v;
    }
    const QVariant v = fieldValue(index.row(), col.field);
    if (f->dataType() == FieldType::Boolean) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? v : QVariant(); // a check box, no text
    }
    if (role == Qt::CheckStateRole)
        return {};
    if (role == Qt::DisplayRole)
        return ui::displayText(v, col.format);
    // Numbers are typed with the decimal comma in a plain line editor.
    if (f->dataType() == FieldType::Float && !v.isNull() && ui::hasNumberFormatter())
        return ui::editText(v.toDouble());
    return v;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_columns.size())) {
        const Column& col = m_columns[size_t(section)];
        if (col.field < 0)
            return m_computed[size_t(col.computed)].title;
        const Field* f = fieldAt(*m_ds, col.field);
        return f ? f->displayLabel() : QString();
    }
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const Field* f = fieldOfColumn(index.column());
    // A lock leaves the ticks of a column of no field (a choice of rows, not a value).
    if (!f && !m_readOnly && checkColumn(index.column()))
        return fl | Qt::ItemIsUserCheckable;
    // Only fields of kind Data can take input; for other kinds, as for a read-only field, the cell
    // keeps the base flags and setData refuses it.
    if (m_readOnly || m_locked || !f || f->readOnly() || f->kind() != FieldKind::Data)
        return fl;
    // A Boolean cell is checkable but not editable, so it is ticked in place and no text editor
    // opens on it.
    if (f->dataType() == FieldType::Boolean)
        return fl | Qt::ItemIsUserCheckable;
    return fl | Qt::ItemIsEditable;
}

int DatasetModel::currentRow() const
{
    return m_pending >= 0 ? m_pending : modelRow(m_ds->recNo());
}

bool DatasetModel::goToRow(int row)
{
    if (row < 0 || row >= m_rowCount)
        return false;
    // Staying on the row must not post it: setData comes through here for each cell, and several
    // cells of one row share one edit.
    if (row == currentRow())
        return true;
    try {
        // The position is taken before the post, while m_pending still describes the rows on
        // screen; posting clears it and viewPos would then give another answer.
        int target = viewPos(row);
        if (m_pending >= 0) {
            // Leaving the pending row posts it (rows from its place on move down) or drops it.
            const int at = m_pending;
            const int before = m_ds->recordCount();
            if (!m_ds->checkBrowseMode())
                return false;
            // A grown record count tells a posted row from a dropped one. With 5 records, a
            // pending row at 2 and model row 4 wanted, target is 3; after a post at 2 that record
            // lies at 4, after a drop it is still at 3.
            if (m_ds->recordCount() > before && target >= at)
                ++target;
        }
        return m_ds->moveTo(target);
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
}

void DatasetModel::setCurrentRow(int row)
{
    // A grid that answers currentRowChanged by calling this slot stops at the first test, so the
    // two do not call each other endlessly.
    if (row != currentRow() && !goToRow(row))
        emit currentRowChanged(currentRow());
}

namespace {

// A text typed into a cell: a number the Turkish way and within the digits a REAL holds, a date as
// the date boxes take it. A text the cell cannot take as typed is refused with why, never changed;
// a text that is no number names the column by the caption the user sees.
QVariant typedValue(const Field& f, const QVariant& v, const QString& baslik)
{
    // Values from editors that deliver a date, number or bool need no reading and pass as they
    // are.
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return v;
    if (f.dataType() == FieldType::Float) {
        if (const QString problem = util::numberInputProblem(t); !problem.isEmpty())
            throw DbError(problem);
        if (const std::optional<double> n = util::parseNumberText(t))
            return *n;
    }
    // Integer text comes straight here, Float text only when parseNumberText did not take it.
    // Field::convert hands back the string itself when it is no number, so the type of the result
    // decides: "12a" stays a string and is refused.
    if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Integer) {
        // The general form ("1,5E20") as the field reads it.
        if (const QVariant n = f.convert(v); n.typeId() != QMetaType::QString)
            return n;
        throw DbError(QStringLiteral("'") + t + QStringLiteral("' geçerli bir sayı değil (") + baslik + u')');
    }
    if (f.dataType() == FieldType::DateTime) {
        if (const QDate d = util::parseDateText(t); d.isValid())
            return d.startOfDay();
        // Here failure shows as null, not as a returned string: convert gives null for text in
        // none of its date forms.
        if (const QVariant d = f.convert(v); !d.isNull()) // with its time of day
            return d;
        throw DbError(util::dateInputProblem(t));
    }
    return v;
}

} // namespace

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A tick in a check column moves no cursor and opens no edit; the owner of the marks is told,
    // and the repaint is signalled here because no field changes.
    if (const Computed* c = checkColumn(index.column())) {
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable) || index.row() >= m_rowCount)
            return false;
        c->setChecked(*this, index.row(), value.toInt() == Qt::Checked);
        emit dataChanged(index, index);
        return true;
    }
    Field* f = fieldOfColumn(index.column());
    if (!f || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    try {
        // The text is checked before the cursor moves, so refused input neither posts the row
        // being left nor changes the current one.
        v = typedValue(*f, v, headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString().trimmed());
        if (!goToRow(index.row()))
            return false;
        // A row already being edited or inserted keeps its buffer with the cells typed so far;
        // only a browsing row set needs edit() first.
        if (m_ds->state() == RowSet::State::Browse)
            m_ds->edit();
        // No dataChanged is emitted here: the row set's fieldChanged signal, connected in the
        // constructor, repaints the row.
        f->setValue(v);
        return true;
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
}

} // namespace db
