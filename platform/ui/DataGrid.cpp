// The grid widget: wires the view, header, footer, filter box and find panel to the dataset.
// Column settings live by field name in Private::settings, so they outlive model resets; the
// view's header holds order, widths and hidden columns and is carried across a change of the
// dataset's fields by field name.
#include "platform/ui/DataGrid.h"

#include "platform/db/DatasetModel.h"
#include "platform/db/VariantCell.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridFilterPopup.h"
#include "platform/ui/GridFind.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// The hashes settings, placed and footerValues are keyed by this upper-cased name, so that
// "Amount" and "AMOUNT" reach the same entry. A lookup with the raw field name would miss it.
QString keyOf(const QString& field)
{
    return field.toUpper();
}

// What callers asked for one column, kept whether or not the column exists at the moment. An entry
// appears with the first setter call for a field; readers fall back to these defaults when there
// is none.
struct ColumnSettings {
    QString caption;
    QString name;
    bool customizable = true;
    bool readOnly = false;
    QString format; // computed columns (a field's pattern lives in the model)
    // Not owned: nothing here deletes it, so the editor has to stay alive as long as the column
    // uses it.
    const ColumnEditor* editor = nullptr;
    FooterSummary summary = FooterSummary::None;
    DataGrid::FooterCompute footerCompute; // a caller's own summary, in place of `summary`
    QString footerFormat;
    // Wanted before the column exists (or again after the dataset's fields changed).
    std::optional<bool> visible;
    // Left unset, the column takes the header's default section size. A place remembered from
    // before a reset goes ahead of this value.
    std::optional<int> width;
};

} // namespace

class GridModel;
class GridTableView;

// State and logic behind the public widget, shared with the model, the view and the callbacks,
// which hold plain pointers to it. They must be gone before it is destroyed, which the grid's
// destructor sees to.
struct DataGrid::Private {
    DataGrid* q;
    // Turns null when the dataset is deleted, so code that runs late has to test it before use.
    QPointer<db::RowSet> ds;
    GridModel* model = nullptr;
    GridTableView* view = nullptr;
    GridHeader* header = nullptr;
    GridRowIndicator* indicator = nullptr;
    GridDelegate* delegate = nullptr;
    GridFooter* footer = nullptr;
    QWidget* filterBox = nullptr;
    QCheckBox* chkFilter = nullptr;
    QLabel* lblFilter = nullptr;
    QWidget* findPanel = nullptr;
    QLineEdit* edtFind = nullptr;
    QTimer findTimer;

    QHash<QString, ColumnSettings> settings;
    QStringList columns; // field (or title) of each model column
    GridEditMode mode = GridEditMode::Default;
    bool locked = false; // the user's rights: no cell takes a value, no row is added
    // The order counts: sortText writes the keys out in it, and updateSortMarks numbers the header
    // marks by it.
    std::vector<std::pair<QString, bool>> sort; // field, descending
    QString findText;
    bool findApplied = false;
    // The caller's own filter text. columnFilterText makes one text of it and the column
    // conditions; both are kept while the filter is switched off.
    QString baseFilter;
    std::vector<ColumnCondition> conditions;
    bool filterEnabled = true;
    bool footerVisible = false;
    // Mutable because const readers compute the footer on demand; footerDirty says whether the
    // cached values still hold.
    mutable QHash<QString, QVariant> footerValues;
    mutable bool footerDirty = true;
    struct Placed {
        int visual;
        int width;
        bool hidden;
    };
    QHash<QString, Placed> placed; // header state by field, kept over a model reset

    explicit Private(DataGrid* grid)
        : q(grid)
    {
    }

    // Returns a pointer into the hash, or null for a column out of range or without settings. Use
    // it at once: adding an entry to settings can move the stored values and leave the pointer
    // dangling.
    const ColumnSettings* settingsOf(int column) const
    {
        if (column < 0 || column >= columns.size())
            return nullptr;
        const auto it = settings.constFind(keyOf(columns[column]));
        return it == settings.cend() ? nullptr : &*it;
    }
    // Gives the logical index, not the position on the screen. If a name occurs twice the lowest
    // index wins, and -1 means that no column has this name.
    int columnOf(const QString& field) const
    {
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].compare(field, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    QString fieldOfColumn(int column) const;
    db::Field* dataField(int column) const;
    bool sortable(int column) const;
    QString formatOf(int column) const;
    QString cellText(int column, const QVariant& value) const;

    void readColumns();
    void keepPlaces();
    void placeColumns(int from = 0);
    void columnsChanged();
    void applyFind();
    void applyColumnFilter();
    void applySort();
    void updateSortMarks();
    void updateFilterBox();
    void computeFooter() const;
    void invalidateFooter();
    void widenToContents();
    // widenPending folds a burst of changes into one measuring run; widenOnShow remembers that a
    // run was put off because the view was hidden.
    bool widenPending = false;
    bool widenOnShow = false;
    void headerClicked(int logical);
    void columnMenu(int logical, const QPoint& globalPos);
    void showFilterPopup(int logical, const QPoint& globalPos);
    bool appendRow();
    void applyEditMode();
};

// ---- the model: captions, column editors' texts, read-only columns

class GridModel : public db::DatasetModel {
public:
    GridModel(db::RowSet* ds, DataGrid::Private* d, QObject* parent)
        : db::DatasetModel(ds, parent)
        , m_d(d)
    {
    }

    // Goes past the caption override below to the base model's title. Computed columns are keyed
    // by this title, so taking the caption instead would change their key whenever a caption is
    // set.
    QString baseTitle(int column) const
    {
        return db::DatasetModel::headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // The unformatted value behind a cell: from the record for a field column, from the base
    // model's edit role for a computed one. Cell texts and footer summaries start from it.
    QVariant rawValue(int row, int column) const
    {
        if (const db::Field* f = fieldOfColumn(column))
            return fieldValue(row, f->index());
        return db::DatasetModel::data(index(row, column), Qt::EditRole);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == kGridValueRole)
            return rawValue(index.row(), index.column());
        // Columns with an editor, and computed columns with a pattern of their own, get their text
        // here. The others go to the base model, which received its patterns through
        // setDisplayFormat.
        if (role == Qt::DisplayRole) {
            const ColumnSettings* s = m_d->settingsOf(index.column());
            if (s && (s->editor || (!fieldOfColumn(index.column()) && !s->format.isEmpty())))
                return m_d->cellText(index.column(), rawValue(index.row(), index.column()));
        }
        return db::DatasetModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // The display role is blanked for rows, so the base model's row titles do not show beside
        // the row marks; other roles pass through.
        if (o == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant() : db::DatasetModel::headerData(section, o, role);
        if (role == Qt::DisplayRole)
            if (const ColumnSettings* s = m_d->settingsOf(section); s && !s->caption.isEmpty())
                return s->caption;
        return db::DatasetModel::headerData(section, o, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Both flags are dropped for a read-only column: ItemIsEditable stands for opening an
        // editor, while a check box is toggled in place under ItemIsUserCheckable.
        Qt::ItemFlags f = db::DatasetModel::flags(index);
        if (const ColumnSettings* s = m_d->settingsOf(index.column()); s && s->readOnly)
            f &= ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        return f;
    }

    // Reports the whole column as changed so that the view repaints it. An empty model has no last
    // row to name, hence the test. The signal also marks the footer stale, through the connection
    // made in setDataSet.
    void refreshColumn(int column)
    {
        if (column >= 0 && rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
    void refreshHeader(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

private:
    DataGrid::Private* m_d;
};

// ---- the view: the house keys

class GridTableView : public QTableView {
public:
    GridTableView(DataGrid::Private* d, QWidget* parent)
        : QTableView(parent)
        , m_d(d)
    {
    }

protected:
    // A hidden view would measure every row: the columns are measured once it shows.
    void showEvent(QShowEvent* event) override
    {
        // Measuring waits for the next turn of the event loop, after the show event has gone
        // through. If the view is hidden again by then, widenToContents puts the run off once
        // more.
        QTableView::showEvent(event);
        if (m_d->widenOnShow)
            QTimer::singleShot(0, this, [this] { m_d->widenToContents(); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // While a cell editor is open, the row keys below leave the event to the base class, so an
        // Escape there does not cancel the whole record.
        const bool editing = state() == QAbstractItemView::EditingState;
        db::RowSet* ds = m_d->ds;
        const bool appending = m_d->mode == GridEditMode::EditAppend && ds && ds->active();
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (!editing && event->modifiers() == Qt::NoModifier) {
                nextCell();
                return;
            }
            break;
        case Qt::Key_Down:
            // An empty grid counts too: without a current cell the row is -1, which equals 0 - 1,
            // so Down adds the first row.
            if (appending && !editing && event->modifiers() == Qt::NoModifier && model()
                && currentIndex().row() == model()->rowCount() - 1) {
                // An untouched new row stays the only one; a filled one posts and another follows.
                if (!(ds->state() == db::RowSet::State::Insert && !ds->modified()))
                    m_d->appendRow();
                return;
            }
            break;
        case Qt::Key_Insert:
            if (appending && !editing && event->modifiers() == Qt::NoModifier) {
                m_d->appendRow();
                return;
            }
            break;
        case Qt::Key_Escape:
            // Drops the record's pending insert or edit. In Browse there is nothing to drop, and
            // the key goes on to the base class.
            if (!editing && ds && ds->active() && ds->state() != db::RowSet::State::Browse) {
                ds->cancel();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (event->modifiers() & Qt::ControlModifier)
                return; // rows are never deleted from the keyboard
            break;
        default:
            break;
        }
        QTableView::keyPressEvent(event);
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // Enter in an editor: the value is in, the next cell takes the focus (no editor).
        if (hint == QAbstractItemDelegate::SubmitModelCache) {
            // For SubmitModelCache the base class would call submit on the model. NoHint prevents
            // that, so moving on to the next cell does not by itself submit the record.
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            nextCell();
            return;
        }
        QTableView::closeEditor(editor, hint);
    }

private:
    // Steps as the view's own Tab movement does, by the visual order of the columns. The Rows flag
    // is needed when whole rows are selected: the selection model is called directly here and
    // would otherwise mark a single cell.
    void nextCell()
    {
        const QModelIndex next = moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
        if (next.isValid())
            selectionModel()->setCurrentIndex(next,
                QItemSelectionModel::ClearAndSelect
                    | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    }
    DataGrid::Private* m_d;
};

// ---- column facts

QString DataGrid::Private::fieldOfColumn(int column) const
{
    // A computed column has no field, so its base title stands in as its name in columns and as
    // its key in settings and placed.
    if (const db::Field* f = model ? model->fieldOfColumn(column) : nullptr)
        return f->fieldName();
    return model ? model->baseTitle(column) : QString();
}

// Gives the field if the grid may sort and filter by it, that is stored data other than a blob,
// and null otherwise. Header clicks, the column menu and the filter popup all begin with this
// test.
db::Field* DataGrid::Private::dataField(int column) const
{
    db::Field* f = model ? model->fieldOfColumn(column) : nullptr;
    return f && f->kind() == db::FieldKind::Data && f->dataType() != db::FieldType::Blob ? f : nullptr;
}

bool DataGrid::Private::sortable(int column) const
{
    return dataField(column) != nullptr;
}

QString DataGrid::Private::formatOf(int column) const
{
    // The pattern in settings counts for columns without a field. For a field column the model's
    // pattern is used, since setColumnDisplayFormat hands it on to the model.
    const ColumnSettings* s = settingsOf(column);
    if (s && !s->format.isEmpty() && !(model && model->fieldOfColumn(column)))
        return s->format;
    return model ? model->displayFormatOfColumn(column) : QString();
}

QString DataGrid::Private::cellText(int column, const QVariant& value) const
{
    // The editor's text comes first. An invalid QVariant means that the editor has no text for
    // this value, and the normal formatting takes over.
    if (const ColumnSettings* s = settingsOf(column); s && s->editor) {
        const QVariant t = s->editor->displayText(value);
        if (t.isValid())
            return t.toString();
    }
    if (const db::Field* f = model ? model->fieldOfColumn(column) : nullptr;
        f && f->dataType() == db::FieldType::Boolean)
        return {}; // a check box
    return ui::displayText(value, formatOf(column));
}

// ---- columns across model resets

void DataGrid::Private::readColumns()
{
    columns.clear();
    for (int c = 0; model && c < model->columnCount(); ++c)
        columns << fieldOfColumn(c);
}

// Must run while the header still describes the names in columns, so before a reset or a change of
// model; afterwards sections and names no longer match. placeColumns reads the result back.
void DataGrid::Private::keepPlaces()
{
    placed.clear();
    QHeaderView* h = view->horizontalHeader();
    for (int c = 0; c < columns.size() && c < h->count(); ++c)
        placed.insert(keyOf(columns[c]), { h->visualIndex(c), h->sectionSize(c), h->isSectionHidden(c) });
}

// Puts the columns from `from` on where the user had them (by field), else as the settings ask.
void DataGrid::Private::placeColumns(int from)
{
    QHeaderView* h = view->horizontalHeader();
    // Example: field A stood at place 2 and C at 0, and B is new with logical index 1. The wanted
    // places are 2, 0 and 1048577, which sort to C, A, B and end up as the visual places 0, 1 and
    // 2.
    std::vector<std::pair<int, int>> order; // wanted visual, logical
    for (int c = 0; c < columns.size(); ++c) {
        // Columns before `from` are laid out already. They enter the list with their present
        // place, so that the new ones are ordered among them, and their width and visibility stay
        // untouched.
        if (c < from) {
            order.emplace_back(h->visualIndex(c), c);
            continue;
        }
        const QString key = keyOf(columns[c]);
        const auto p = placed.constFind(key);
        const ColumnSettings s = settings.value(key);
        if (p != placed.cend()) {
            h->resizeSection(c, p->width);
            view->setColumnHidden(c, p->hidden);
            order.emplace_back(p->visual, c);
            continue;
        }
        h->resizeSection(c, s.width.value_or(h->defaultSectionSize()));
        view->setColumnHidden(c, !s.visible.value_or(true));
        order.emplace_back((1 << 20) + c, c); // after the placed ones, in field order
    }
    std::stable_sort(order.begin(), order.end());
    // Filled from the left: each move takes a section from place i or further right and puts it at
    // i, so the places already settled are not disturbed.
    for (int i = 0; i < int(order.size()); ++i)
        h->moveSection(h->visualIndex(order[size_t(i)].second), i);
}

void DataGrid::Private::columnsChanged()
{
    // A reset that brings the same names in the same order leaves the layout, marks and find
    // alone. Otherwise placeColumns goes by what keepPlaces stored at the start of the reset, and
    // fields new to the grid follow their settings.
    const QStringList before = columns;
    readColumns();
    if (columns == before)
        return;
    placeColumns();
    updateSortMarks();
    updateFilterBox();
    // The find's plan holds field positions of the old columns.
    if (findApplied)
        QTimer::singleShot(0, q, [this] { applyFind(); });
}

// ---- find

namespace {

// What the filter needs to know about one searched column, copied out of the grid when the find is
// applied. Later changes do not reach it; setColumnVisible and setColumnDisplayFormat therefore
// run applyFind again.
struct FindColumn {
    int field;
    db::FieldType type;
    QString pattern;
    const ColumnEditor* editor;
};

// The row test made from the find text: a row stays if at least one searched column contains the
// text. A column is judged by its editor's text if there is one, else by the stored cell read
// directly, else by the formatted value.
struct FindPlan {
    TurkishFinder finder;
    std::vector<FindColumn> columns;
    const db::RowSet* ds; // the plan lives in this set's filter

    bool matches(const db::RowRef& row) const
    {
        // A reopen with other fields runs the old plan once before the grid makes a new one.
        const int fieldCount = ds->fieldCount();
        for (const FindColumn& c : columns) {
            if (c.field >= fieldCount)
                continue;
            const QVariant& cell = row.cell(c.field);
            // Null and empty cells have no text to search and are skipped before one is made.
            if (db::variant::isNullVariant(cell) || db::variant::isEmpty(cell))
                continue;
            // A valid editor text settles the column. The raw value behind it, such as the key of
            // a lookup, is not searched, because the user does not see it in the cell.
            if (c.editor) {
                const QVariant t = c.editor->displayText(row.field(c.field).fromCell(cell));
                if (t.isValid()) {
                    if (finder.foundIn(t.toString()))
                        return true;
                    continue;
                }
            }
            // Inside this switch, continue goes on to the next column with this one already
            // judged, while break falls to the general formatting at the end of the loop. Plain
            // strings, day numbers and numbers are read straight from the cell, which spares the
            // conversion through fromCell.
            switch (c.type) {
            case db::FieldType::String:
            case db::FieldType::Memo:
                if (db::variant::hasType(cell, QMetaType::fromType<QString>())) {
                    if (finder.foundIn(db::variant::get<QString>(cell)))
                        return true;
                    continue;
                }
                break;
            case db::FieldType::DateTime:
                // Without a pattern a date held as a day number becomes text directly. With one,
                // the general formatting below has to make the text, as the cell shows the date in
                // that pattern.
                if (c.pattern.isEmpty() && db::variant::hasType(cell, QMetaType::fromType<double>())) {
                    if (finder.foundIn(dayNumberText(db::variant::get<double>(cell))))
                        return true;
                    continue;
                }
                break;
            case db::FieldType::Float:
            case db::FieldType::Integer:
            case db::FieldType::AutoInc:
                if (finder.foundIn(ui::displayText(cell, c.pattern)))
                    return true;
                continue;
            default:
                break;
            }
            if (finder.foundIn(ui::displayText(row.field(c.field).fromCell(cell), c.pattern)))
                return true;
        }
        return false;
    }
};

} // namespace

// Builds the dataset's row filter from findText and the columns visible now. An empty text takes
// the filter off, but only if the find had set one, so a filter put there by other code stays.
// Errors are reported to the user here and do not reach the caller.
void DataGrid::Private::applyFind()
{
    if (!ds)
        return;
    try {
        if (findText.isEmpty()) {
            if (findApplied) {
                findApplied = false;
                ds->setFilter(nullptr);
            }
            return;
        }
        auto plan = std::make_shared<FindPlan>(FindPlan { TurkishFinder(findText), {}, ds.data() });
        QHeaderView* h = view->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            const int c = h->logicalIndex(visual);
            // Computed columns have no field in the row to read and are left out, as are hidden,
            // Boolean and blob columns.
            const db::Field* f = model->fieldOfColumn(c);
            if (!f || h->isSectionHidden(c) || f->dataType() == db::FieldType::Boolean
                || f->dataType() == db::FieldType::Blob)
                continue;
            const ColumnSettings* s = settingsOf(c);
            plan->columns.push_back({ f->index(), f->dataType(), formatOf(c), s ? s->editor : nullptr });
        }
        // Set before the call: if setFilter throws halfway, an empty find text or the destructor
        // will still take the filter off.
        findApplied = true;
        ds->setFilter([plan](const db::RowRef& row) { return plan->matches(row); });
    } catch (...) {
        reportCurrentException();
    }
}

// ---- column filter

void DataGrid::Private::applyColumnFilter()
{
    if (ds && ds->active()) {
        // Switched off, the dataset gets an empty filter while baseFilter and conditions stay, so
        // switching on brings the same filter back. A text the dataset already has is not set
        // again.
        const QString text = filterEnabled ? columnFilterText(baseFilter, conditions) : QString();
        if (ds->gridFilter() != text) {
            try {
                ds->setGridFilter(text);
            } catch (...) {
                reportCurrentException();
            }
        }
    }
    updateFilterBox();
    emit q->filterChanged();
}

void DataGrid::Private::updateFilterBox()
{
    // The text is shown even while the filter is off. Hiding the box then would take away the
    // check box that switches it on again.
    const QString text = columnFilterText(baseFilter, conditions);
    filterBox->setVisible(!text.isEmpty());
    lblFilter->setText(text);
    lblFilter->setToolTip(text);
    {
        // Without the blocker setChecked would emit toggled, which is connected to
        // setFilterEnabled.
        const QSignalBlocker block(chkFilter);
        chkFilter->setChecked(filterEnabled);
    }
    // The header marks the filters in force, so the set stays empty while filtering is off.
    // Conditions on fields without a column are passed over.
    QSet<int> filtered;
    for (const ColumnCondition& c : conditions)
        if (const int col = columnOf(c.field); col >= 0 && filterEnabled)
            filtered.insert(col);
    header->setFiltered(filtered);
}

void DataGrid::Private::columnMenu(int logical, const QPoint& globalPos)
{
    if (!dataField(logical))
        return;
    // popup returns at once, so the menu has to outlive this method and deletes itself on closing.
    // The clear action passes an empty condition, which setColumnCondition takes as a removal.
    auto* menu = new QMenu(q);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString field = fieldOfColumn(logical);
    menu->addAction(u"Filtrele..."_s, q, [this, logical, globalPos] { showFilterPopup(logical, globalPos); });
    QAction* clear = menu->addAction(u"Temizle"_s, q, [this, field] {
        q->setColumnCondition({ field, {}, false, {} });
    });
    clear->setEnabled(!q->columnCondition(field).isEmpty());
    menu->popup(globalPos);
}

void DataGrid::Private::showFilterPopup(int logical, const QPoint& globalPos)
{
    const db::Field* f = dataField(logical);
    if (!f)
        return;
    const QString field = f->fieldName();
    const ColumnCondition current = q->columnCondition(field);
    std::vector<GridFilterPopup::Choice> choices;
    // The empty choice is offered if the present condition already includes it, even when the rows
    // at hand hold no null. Otherwise the loop looks for a null and stops at the first.
    bool hasEmpty = current.empty;
    for (int r = 0; ds && r < ds->recordCount() && !hasEmpty; ++r)
        hasEmpty = ds->valueAt(r, f->index()).isNull();
    if (hasEmpty)
        choices.push_back({ {}, {}, current.empty });
    // A choice shows the text of the cell but carries the raw value, and the tick is decided by
    // comparing raw values with those in the present condition.
    for (const QVariant& v : q->columnValues(field)) {
        const bool checked = std::any_of(current.values.cbegin(), current.values.cend(),
            [&](const QVariant& c) { return db::compareValues(c, v) == 0; });
        choices.push_back({ cellText(logical, v), v, checked });
    }
    const bool text = f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo;
    auto* popup = new GridFilterPopup(
        field, choices, current.contains, text, [this](const ColumnCondition& c) { q->setColumnCondition(c); }, q);
    popup->move(globalPos);
    popup->show();
}

// ---- sorting

void DataGrid::Private::applySort()
{
    // The marks follow the sort list even without an open dataset. The list is kept, and
    // setDataSet applies it when it is given a dataset that is already active.
    updateSortMarks();
    if (!ds || !ds->active())
        return;
    try {
        ds->setSort(q->sortText());
    } catch (...) {
        reportCurrentException();
    }
}

void DataGrid::Private::updateSortMarks()
{
    QHash<int, GridHeader::SortMark> marks;
    // Places count the keys that have a column: with a sort by A, X and B where X has no column, A
    // gets 1 and B gets 2.
    int place = 0;
    for (const auto& [field, desc] : sort)
        if (const int c = columnOf(field); c >= 0)
            marks.insert(c, { ++place, desc });
    header->setSortMarks(marks);
}

// Ctrl takes the column out of the sort, Shift adds it ascending or flips its direction in place,
// and a plain click makes it the single key. Ctrl goes first if both are held. Example: with A
// ascending, Shift on B gives A, B; Shift on B again gives A, B descending; Ctrl on A leaves B
// descending.
void DataGrid::Private::headerClicked(int logical)
{
    if (!sortable(logical))
        return;
    const QString field = fieldOfColumn(logical);
    const Qt::KeyboardModifiers mods = header->clickModifiers();
    auto it = std::find_if(
        sort.begin(), sort.end(), [&](const auto& s) { return s.first.compare(field, Qt::CaseInsensitive) == 0; });
    if (mods & Qt::ControlModifier) {
        if (it == sort.end())
            return;
        sort.erase(it);
    } else if (mods & Qt::ShiftModifier) {
        if (it != sort.end())
            it->second = !it->second;
        else
            sort.emplace_back(field, false);
    } else {
        // Descending comes up if the column is already the single key and ascending, so plain
        // clicks on A alternate between the two. With A and B sorted, a plain click on A starts
        // over at ascending.
        const bool descending = sort.size() == 1 && it != sort.end() && !it->second;
        sort.assign(1, { field, descending });
    }
    applySort();
}

// ---- footer

void DataGrid::Private::invalidateFooter()
{
    // The values are computed by the next reader and not here, so many changes in a row cost one
    // pass over the rows.
    footerDirty = true;
    if (footerVisible)
        footer->update();
    // The values changed: once the change is through, the columns are measured again.
    if (!widenPending) {
        widenPending = true;
        QTimer::singleShot(0, q, [this] { widenToContents(); });
    }
}

// Dates and amounts, and the footer's summaries under them, show whole ("14.12.20…" or a sum
// without its leading digits reads wrong): a column narrower than the values in its rows, its
// footer text or its caption is widened. Text values keep their width (elided), and no column is
// narrowed.
void DataGrid::Private::widenToContents()
{
    // Cleared first, so that a change arriving from here on can queue a new run. A hidden view
    // leaves its request in widenOnShow, which showEvent picks up.
    widenPending = false;
    widenOnShow = !view->isVisible();
    if (!model || widenOnShow)
        return;
    QHeaderView* h = view->horizontalHeader();
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount() && c < h->count(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        // Collects the largest demand on the width. With cells asking for 72, a footer text of 95
        // and a caption of 60 it becomes 95 + 10 = 105: a section of 80 grows to that, one of 120
        // stays as it is.
        int need = 0;
        const db::Field* f = model->fieldOfColumn(c);
        // A computed column has no field type, so the type of the value in its first row decides
        // whether it counts as a date or an amount.
        const QVariant first = rows > 0 ? model->index(0, c).data(Qt::EditRole) : QVariant();
        const bool whole = f ? (f->dataType() == db::FieldType::DateTime || f->dataType() == db::FieldType::Float
                                   || f->dataType() == db::FieldType::Integer)
                             : (first.typeId() == QMetaType::Double || first.typeId() == QMetaType::QDate
                                   || first.typeId() == QMetaType::QDateTime);
        // The cast is needed because QTableView declares sizeHintForColumn protected while
        // QAbstractItemView has it public. The call is virtual and still reaches the table's
        // version.
        if (whole && rows > 0)
            need = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
        if (footerVisible && c < columns.size() && !columns[c].isEmpty()) {
            const QString text = q->footerText(columns[c]);
            if (!text.isEmpty())
                need = qMax(need, footer->fontMetrics().horizontalAdvance(text) + 10);
        }
        // Nor a caption: its words are never broken, and it keeps to the header's lines.
        if (h->isVisible())
            need = qMax(need, header->captionWidth(c));
        if (need > h->sectionSize(c))
            h->resizeSection(c, need);
    }
}

void DataGrid::Private::computeFooter() const
{
    if (!footerDirty)
        return;
    // Cleared before the work, so that a footerCompute asking the grid for a footer value gets
    // what is there so far and does not start the computation again.
    footerDirty = false;
    footerValues.clear();
    if (!model)
        return;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (it->summary == FooterSummary::None && !it->footerCompute)
            continue;
        // Settings can name a field that has no column now. It gets no value, and footerText then
        // returns an empty string.
        const int c = columnOf(it.key());
        if (c < 0)
            continue;
        if (it->footerCompute) {
            footerValues.insert(it.key(), it->footerCompute(*model));
            continue;
        }
        // The accumulator gets unformatted values, so rounding by a display pattern does not enter
        // the summary.
        SummaryAccumulator acc(it->summary);
        const db::Field* f = model->fieldOfColumn(c);
        const int rows = model->rowCount();
        for (int r = 0; r < rows; ++r)
            acc.add(f ? model->fieldValue(r, f->index()) : model->rawValue(r, c));
        footerValues.insert(it.key(), acc.result());
    }
}

// ---- editing

bool DataGrid::Private::appendRow()
{
    // Insert and Down both add their rows through here, so the lock stops them whatever the edit
    // mode allows. A failed append is reported to the user and gives false.
    if (locked || !ds || !ds->active())
        return false;
    try {
        ds->append();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

void DataGrid::Private::applyEditMode()
{
    // Default and ReadOnly both bar editing. They differ in the selection: ReadOnly marks whole
    // rows, Default single cells.
    const bool editable = mode == GridEditMode::EditAppend || mode == GridEditMode::EditOnly;
    if (model)
        model->setReadOnly(!editable);
    view->setEditTriggers(editable
            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
            : QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(
        mode == GridEditMode::ReadOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view->viewport()->update();
}

// ---- the widget

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    d->view = new GridTableView(d.get(), this);
    d->view->setObjectName(u"view"_s);
    d->header = new GridHeader(d->view);
    d->view->setHorizontalHeader(d->header);
    d->indicator = new GridRowIndicator(d->view);
    d->view->setVerticalHeader(d->indicator);
    d->indicator->setSectionResizeMode(QHeaderView::Fixed);
    d->indicator->setDefaultSectionSize(25);
    // The current row's mark follows the dataset's state, and other rows get none. The dataset is
    // tested as well, because it can be gone while the model still stands.
    d->indicator->setMarkOf([this](int row) {
        if (!d->model || row != d->model->currentRow() || !d->ds)
            return GridRowIndicator::Mark::None;
        switch (d->ds->state()) {
        case db::RowSet::State::Insert:
            return GridRowIndicator::Mark::Inserting;
        case db::RowSet::State::Edit:
            return GridRowIndicator::Mark::Editing;
        default:
            return GridRowIndicator::Mark::Current;
        }
    });
    d->header->setFilterable([this](int logical) { return d->dataField(logical) != nullptr; });
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setTabKeyNavigation(true);
    d->view->setWordWrap(false);
    d->indicator->setResizeContentsPrecision(300); // rows a column is measured over beyond those in sight
    d->view->setAlternatingRowColors(false);
    d->delegate = new GridDelegate(d->view);
    d->delegate->setFocusFrameShown(false);
    // The editor is looked up by column at each call, so one set later or a change of columns
    // takes effect without telling the delegate again.
    d->delegate->setColumnEditors([this](const QModelIndex& index) -> const ColumnEditor* {
        const ColumnSettings* s = d->settingsOf(index.column());
        return s ? s->editor : nullptr;
    });
    layout->addWidget(d->view, 1);

    d->footer = new GridFooter(
        d->view,
        [this](int logical) {
            GridFooter::Cell cell;
            const QString field = logical < d->columns.size() ? d->columns[logical] : QString();
            cell.text = field.isEmpty() ? QString() : footerText(field);
            const db::Field* f = d->model ? d->model->fieldOfColumn(logical) : nullptr;
            // A computed column has no field and so does not count as text: its summary is aligned
            // to the right like numbers and dates.
            const bool text = f && (f->dataType() == db::FieldType::String || f->dataType() == db::FieldType::Memo);
            cell.alignment = text ? Qt::AlignLeft : Qt::AlignRight;
            return cell;
        },
        this);
    d->footer->setObjectName(u"footer"_s);
    d->footer->hide();
    layout->addWidget(d->footer);

    d->filterBox = new QWidget(this);
    d->filterBox->setObjectName(u"filterBox"_s);
    d->filterBox->setAttribute(Qt::WA_StyledBackground);
    auto* fl = new QHBoxLayout(d->filterBox);
    fl->setContentsMargins(4, 2, 4, 2);
    d->chkFilter = new QCheckBox(d->filterBox);
    d->chkFilter->setObjectName(u"chkFilter"_s);
    d->lblFilter = new QLabel(d->filterBox);
    d->lblFilter->setObjectName(u"lblFilter"_s);
    d->lblFilter->setTextFormat(Qt::PlainText);
    // Ignoring the label's own wish keeps a long filter text from forcing the grid wider; the tool
    // tip holds the full text.
    d->lblFilter->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* clearFilter = new QToolButton(d->filterBox);
    clearFilter->setObjectName(u"btnFilterClear"_s);
    clearFilter->setText(u"Temizle"_s);
    clearFilter->setAutoRaise(true);
    fl->addWidget(d->chkFilter);
    fl->addWidget(d->lblFilter, 1);
    fl->addWidget(clearFilter);
    d->filterBox->hide();
    layout->addWidget(d->filterBox);
    connect(d->chkFilter, &QCheckBox::toggled, this, &DataGrid::setFilterEnabled);
    // Clearing goes through setFilterText, which drops the column conditions along with the base
    // filter.
    connect(clearFilter, &QToolButton::clicked, this, [this] { setFilterText({}); });

    d->findPanel = new QWidget(this);
    d->findPanel->setObjectName(u"findPanel"_s);
    d->findPanel->setAttribute(Qt::WA_StyledBackground);
    auto* pl = new QHBoxLayout(d->findPanel);
    pl->setContentsMargins(4, 3, 4, 3);
    auto* closeFind = new QToolButton(d->findPanel);
    closeFind->setObjectName(u"btnFindClose"_s);
    closeFind->setText(u"×"_s);
    closeFind->setAutoRaise(true);
    d->edtFind = new QLineEdit(d->findPanel);
    d->edtFind->setObjectName(u"edtFind"_s);
    d->edtFind->setPlaceholderText(u"Ara..."_s);
    d->edtFind->setClearButtonEnabled(true);
    pl->addWidget(closeFind);
    pl->addWidget(d->edtFind, 1);
    d->findPanel->hide();
    layout->addWidget(d->findPanel);

    d->findTimer.setSingleShot(true);
    // Typing restarts this timer, so the rows are filtered once the user pauses for 300 ms and not
    // at each keystroke.
    d->findTimer.setInterval(300);
    connect(&d->findTimer, &QTimer::timeout, this, [this] { setFindText(d->edtFind->text()); });
    connect(d->edtFind, &QLineEdit::textChanged, this, [this] { d->findTimer.start(); });
    auto closePanel = [this] {
        setFindText({});
        setFindPanelVisible(false);
        d->view->setFocus();
    };
    connect(closeFind, &QToolButton::clicked, this, closePanel);
    // Bound to the edit alone, so that Escape in the table keeps its own meaning of cancelling the
    // record.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), d->edtFind, nullptr, nullptr, Qt::WidgetShortcut);
    connect(esc, &QShortcut::activated, this, closePanel);
    // Acts while the focus is in the grid or one of its children, so with two grids in a window
    // the one in use opens its panel.
    auto* find = new QShortcut(QKeySequence::Find, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        setFindPanelVisible(true);
        d->edtFind->setFocus();
        d->edtFind->selectAll();
    });

    connect(d->header, &QHeaderView::sectionClicked, this, [this](int logical) { d->headerClicked(logical); });
    connect(d->header, &GridHeader::columnMenuRequested, this,
        [this](int logical, const QPoint& pos) { d->columnMenu(logical, pos); });
    connect(d->view, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
    d->applyEditMode();
}

DataGrid::~DataGrid()
{
    // The find's predicate must not outlive the grid whose columns it reads.
    if (d->ds && d->findApplied) {
        // An exception leaving a destructor would end the program, so a failure to take the filter
        // off is dropped.
        try {
            d->ds->setFilter(nullptr);
        } catch (...) {
        }
    }
    // The view, footer and model read the settings in d: they go first.
    const QList<QObject*> children = this->children();
    // The list is a copy, because a deleted child takes itself off the parent's own list. Leaving
    // the children to QWidget would be too late: the member d is destroyed before the base class
    // destructor runs.
    for (QObject* child : children)
        delete child;
}

// Swaps the dataset under the view while settings, sort, filter and find stay. The order matters:
// remember the column places, bind the view to the new model, delete the old model, lay out the
// columns, and then apply sort, filter and find if the dataset is already open.
void DataGrid::setDataSet(db::RowSet* dataSet)
{
    // A dataset that died first (d->ds already null) still has a model to drop.
    if (d->ds == dataSet && (dataSet || !d->model))
        return;
    // The old dataset may live on without the grid. Its rows would stay narrowed by the find if
    // the filter were left in it.
    if (d->ds && d->findApplied) {
        try {
            d->ds->setFilter(nullptr);
        } catch (...) {
            reportCurrentException();
        }
    }
    d->findApplied = false;
    d->keepPlaces();
    // A Qt view does not delete its old selection model when it gets another model, so the pointer
    // is kept here and released below.
    QItemSelectionModel* oldSelection = d->view->selectionModel();
    GridModel* oldModel = d->model;
    d->model = nullptr;
    d->ds = dataSet;
    if (dataSet) {
        d->model = new GridModel(dataSet, d.get(), this);
        d->model->setLocked(d->locked);
        for (auto it = d->settings.cbegin(); it != d->settings.cend(); ++it)
            if (!it->format.isEmpty())
                d->model->setDisplayFormat(it.key(), it->format); // patterns given before the dataset
        bindGrid(d->view, d->model, d->delegate);
        // A reset is framed by this pair of connections: the places are stored while the header
        // still has the old columns, and columnsChanged puts them back by name afterwards.
        connect(d->model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { d->keepPlaces(); });
        connect(d->model, &QAbstractItemModel::modelReset, this, [this] {
            d->columnsChanged();
            d->invalidateFooter();
        });
        // Columns before `first` keep their layout and the rest are placed. readColumns has to run
        // first, since placeColumns goes by the names in columns.
        connect(d->model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first) {
            d->readColumns();
            d->placeColumns(first);
            d->updateSortMarks();
        });
        for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
            connect(d->model, signal, this, [this] { d->invalidateFooter(); });
        connect(d->model, &QAbstractItemModel::dataChanged, this, [this] { d->invalidateFooter(); });
        connect(d->model, &db::DatasetModel::currentRowChanged, this, [this](int row) {
            d->indicator->viewport()->update();
            emit currentRowChanged(row);
        });
        // The row mark depends on the dataset's state, so a change of state needs a repaint. With
        // the viewport as context the connection ends when the viewport goes.
        connect(dataSet, &db::RowSet::stateChanged, d->indicator->viewport(),
            [this] { d->indicator->viewport()->update(); });
        // A form's dataset member dies before the grid among the form's children: the model
        // reads the rows, so it goes with them.
        connect(dataSet, &QObject::destroyed, d->model, [this] { setDataSet(nullptr); });
    } else {
        d->view->setModel(nullptr);
    }
    if (oldSelection && oldSelection != d->view->selectionModel())
        oldSelection->deleteLater();
    // Deleted now that the view no longer uses it; the connections made on it go with it.
    delete oldModel;
    d->columns.clear();
    d->readColumns();
    d->placeColumns();
    d->applyEditMode();
    d->updateSortMarks();
    d->updateFilterBox();
    d->invalidateFooter();
    // Sort and filter are set only if the grid has some, so a dataset's own are not wiped by an
    // unused grid. applyFind does nothing for an empty text here, because findApplied was reset
    // above.
    if (dataSet && dataSet->active()) {
        if (!d->sort.empty())
            d->applySort();
        if (!d->conditions.empty() || !d->baseFilter.isEmpty())
            d->applyColumnFilter();
        d->applyFind();
    }
}

db::RowSet* DataGrid::dataSet() const
{
    return d->ds;
}
db::DatasetModel* DataGrid::model() const
{
    return d->model;
}
QTableView* DataGrid::view() const
{
    return d->view;
}

// Lists the names in their order on the screen, hidden columns included.
QStringList DataGrid::columnFields() const
{
    QStringList out;
    QHeaderView* h = d->view->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (logical >= 0 && logical < d->columns.size())
            out << d->columns[logical];
    }
    return out;
}

// The caption is stored even if the column does not exist yet; headerData finds it once it does.
// The names in columns come from the model, so a column found there has a model to refresh.
void DataGrid::setColumnCaption(const QString& field, const QString& caption)
{
    d->settings[keyOf(field)].caption = caption;
    if (const int c = d->columnOf(field); c >= 0)
        d->model->refreshHeader(c);
}

QString DataGrid::columnCaption(const QString& field) const
{
    const int c = d->columnOf(field);
    if (c >= 0)
        return d->model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return d->settings.value(keyOf(field)).caption;
}

void DataGrid::setColumnName(const QString& field, const QString& componentName)
{
    d->settings[keyOf(field)].name = componentName;
}

// Falls back from the given name to the field name as the column spells it, and last to the name
// passed in.
QString DataGrid::columnName(const QString& field) const
{
    const QString name = d->settings.value(keyOf(field)).name;
    if (!name.isEmpty())
        return name;
    const int c = d->columnOf(field);
    return c >= 0 ? d->columns[c] : field;
}

// Searches the columns that exist now. One without a given name is found by its field name, and no
// match gives an empty string.
QString DataGrid::fieldOfColumnName(const QString& componentName) const
{
    for (const QString& f : std::as_const(d->columns))
        if (columnName(f).compare(componentName, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    // Stored first, so that the wish also holds for a column that does not exist yet. If the
    // column already has this state, the method stops and the find is not run again.
    d->settings[keyOf(field)].visible = visible;
    const int c = d->columnOf(field);
    if (c < 0 || d->view->isColumnHidden(c) == !visible)
        return;
    d->view->setColumnHidden(c, !visible);
    if (!d->findText.isEmpty())
        d->applyFind(); // the find searches the visible columns
}

// The header answers for an existing column, as its state can differ from the stored wish. Without
// a column the wish counts, and visible is the default.
bool DataGrid::columnVisible(const QString& field) const
{
    const int c = d->columnOf(field);
    if (c >= 0)
        return !d->view->isColumnHidden(c);
    return d->settings.value(keyOf(field)).visible.value_or(true);
}

void DataGrid::setColumnCustomizable(const QString& field, bool customizable)
{
    d->settings[keyOf(field)].customizable = customizable;
}

bool DataGrid::columnCustomizable(const QString& field) const
{
    return d->settings.value(keyOf(field)).customizable;
}

void DataGrid::setColumnWidth(const QString& field, int width)
{
    d->settings[keyOf(field)].width = width;
    if (const int c = d->columnOf(field); c >= 0)
        d->view->setColumnWidth(c, width);
}

// For a column that does not exist this is the width asked for, or 0 if none was.
int DataGrid::columnWidth(const QString& field) const
{
    const int c = d->columnOf(field);
    if (c >= 0)
        return d->view->columnWidth(c);
    return d->settings.value(keyOf(field)).width.value_or(0);
}

void DataGrid::setColumnReadOnly(const QString& field, bool readOnly)
{
    d->settings[keyOf(field)].readOnly = readOnly;
}

void DataGrid::setColumnDisplayFormat(const QString& field, const QString& pattern)
{
    d->settings[keyOf(field)].format = pattern;
    // A field's pattern goes to the model even when the field has no column, while a computed
    // column is formatted here and just needs its cells refreshed. Without a model the pattern
    // waits in settings until setDataSet hands it on.
    const int c = d->columnOf(field);
    if (d->model && !(c >= 0 && !d->model->fieldOfColumn(c)))
        d->model->setDisplayFormat(field, pattern);
    else if (c >= 0)
        d->model->refreshColumn(c);
    d->invalidateFooter();
    // The find's plan holds a copy of the old pattern, so it is built again.
    if (!d->findText.isEmpty())
        d->applyFind();
}

void DataGrid::setColumnEditor(const QString& field, const ColumnEditor* editor)
{
    d->settings[keyOf(field)].editor = editor;
    const int c = d->columnOf(field);
    if (c >= 0)
        d->model->refreshColumn(c);
    // A lookup's texts change with its list.
    if (auto* lookup = dynamic_cast<const LookupColumnEditor*>(editor); lookup && lookup->listSource()) {
        // Keeps the field name and not the column index, because the columns may have changed by
        // the time the list does.
        auto refresh = [this, field] {
            if (const int col = d->columnOf(field); col >= 0 && d->model)
                d->model->refreshColumn(col);
        };
        db::RowSet* list = lookup->listSource();
        connect(list, &db::RowSet::dataReset, this, refresh);
        connect(list, &db::RowSet::rowChanged, this, refresh);
    }
}

void DataGrid::moveColumn(const QString& field, int position)
{
    const int c = d->columnOf(field);
    if (c < 0)
        return;
    QHeaderView* h = d->view->horizontalHeader();
    // The position is a visual one and is held within the header: in a grid of 5 columns, 9 means
    // 4 and -1 means 0.
    h->moveSection(h->visualIndex(c), qBound(0, position, h->count() - 1));
}

// The text by the same rules as the cell's. It is empty for an unknown field, for a row out of
// range, and for a Boolean without an editor text, which shows as a check box.
QString DataGrid::displayText(int row, const QString& field) const
{
    const int c = d->columnOf(field);
    if (c < 0 || !d->model || row < 0 || row >= d->model->rowCount())
        return {};
    return d->cellText(c, d->model->rawValue(row, c));
}

// ---- footer

void DataGrid::setFooterVisible(bool visible)
{
    d->footerVisible = visible;
    d->footer->setVisible(visible);
    d->invalidateFooter();
}

bool DataGrid::footerVisible() const
{
    return d->footerVisible;
}

void DataGrid::setFooterSummary(const QString& field, FooterSummary summary, const QString& format)
{
    ColumnSettings& s = d->settings[keyOf(field)];
    s.summary = summary;
    // A summary and a caller's function exclude each other: each of the two setters clears the
    // other's member. computeFooter would take the function if both were set.
    s.footerCompute = nullptr;
    s.footerFormat = format;
    d->invalidateFooter();
}

void DataGrid::setFooterCompute(const QString& field, FooterCompute compute, const QString& format)
{
    ColumnSettings& s = d->settings[keyOf(field)];
    s.summary = FooterSummary::None;
    s.footerCompute = std::move(compute);
    s.footerFormat = format;
    d->invalidateFooter();
}

QVariant DataGrid::footerValue(const QString& field) const
{
    // Computes again only if something changed since the last reading. A field without a summary
    // gives an invalid QVariant.
    d->computeFooter();
    return d->footerValues.value(keyOf(field));
}

QString DataGrid::footerText(const QString& field) const
{
    const QVariant v = footerValue(field);
    if (v.isNull())
        return {};
    const ColumnSettings s = d->settings.value(keyOf(field));
    QString format = s.footerFormat;
    // A count is not a value of the column: with the column's own pattern, a count of 12 under a
    // date column would read as a date. It takes no pattern but one given for the footer.
    if (format.isEmpty() && s.summary != FooterSummary::Count)
        format = d->formatOf(d->columnOf(field));
    return ui::displayText(v, format);
}

// ---- find

void DataGrid::setFindPanelVisible(bool visible)
{
    d->findPanel->setVisible(visible);
}
bool DataGrid::findPanelVisible() const
{
    // isHidden asks for the panel's own state; isVisible would be false as long as the grid itself
    // is not on the screen.
    return !d->findPanel->isHidden();
}

void DataGrid::setFindText(const QString& text)
{
    // A text set from code, or by closing the panel, overtakes one still waiting for the typing
    // pause.
    d->findTimer.stop();
    if (d->edtFind->text() != text) {
        // Without the blocker textChanged would start the timer again for a text that is applied
        // right here.
        const QSignalBlocker block(d->edtFind);
        d->edtFind->setText(text);
    }
    if (text == d->findText)
        return;
    d->findText = text;
    d->applyFind();
    emit filterChanged();
}

QString DataGrid::findText() const
{
    return d->findText;
}

// ---- column filter

void DataGrid::setFilterText(const QString& filterText)
{
    // Replaces the whole filter: the conditions chosen per column go too. An empty text clears
    // everything and leaves filterEnabled as it was.
    d->baseFilter = filterText.trimmed();
    d->conditions.clear();
    if (!d->baseFilter.isEmpty())
        d->filterEnabled = true; // a new filter is meant to filter
    d->applyColumnFilter();
}

QString DataGrid::filterText() const
{
    return columnFilterText(d->baseFilter, d->conditions);
}

void DataGrid::setFilterEnabled(bool enabled)
{
    if (d->filterEnabled == enabled)
        return;
    d->filterEnabled = enabled;
    d->applyColumnFilter();
}

bool DataGrid::filterEnabled() const
{
    return d->filterEnabled;
}

// Keeps one condition per field: the old one is removed and the new one goes to the end of the
// list. An empty condition therefore just clears the field, while a filled one also switches the
// filter on.
void DataGrid::setColumnCondition(const ColumnCondition& condition)
{
    auto& cs = d->conditions;
    cs.erase(std::remove_if(cs.begin(), cs.end(),
                 [&](const ColumnCondition& c) { return c.field.compare(condition.field, Qt::CaseInsensitive) == 0; }),
        cs.end());
    if (!condition.isEmpty()) {
        cs.push_back(condition);
        d->filterEnabled = true;
    }
    d->applyColumnFilter();
}

// A field without a condition gives an empty one that carries its name, so callers can use the
// result without a test.
ColumnCondition DataGrid::columnCondition(const QString& field) const
{
    for (const ColumnCondition& c : d->conditions)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return { field, {}, false, {} };
}

// Collects the distinct values of a field in ascending order, nulls left out: rows holding b, a,
// null and b give a, b. An unknown field or a closed dataset gives an empty list.
QVariantList DataGrid::columnValues(const QString& field) const
{
    QVariantList out;
    const db::RowSet* ds = d->ds;
    const int fi = ds ? ds->fieldIndex(field) : -1;
    if (fi < 0 || !ds->active())
        return out;
    std::vector<QVariant> values;
    values.reserve(size_t(ds->recordCount()));
    for (int r = 0; r < ds->recordCount(); ++r) {
        QVariant v = ds->valueAt(r, fi);
        if (!v.isNull())
            values.push_back(std::move(v));
    }
    const db::Field& f = *ds->field(fi);
    // Sorting puts equal values side by side, so comparing with the last one taken is enough to
    // drop repeats. This holds as long as the sort and the test below use the same comparison.
    std::sort(values.begin(), values.end(),
        [&](const QVariant& a, const QVariant& b) { return db::compareFieldValues(f, a, b) < 0; });
    for (const QVariant& v : values)
        if (out.isEmpty() || db::compareFieldValues(f, out.last(), v) != 0)
            out << v;
    return out;
}

// ---- sorting

void DataGrid::setSortText(const QString& sortText)
{
    // Reads what sortText writes and looser forms too: "[Name] DESC, Amount" becomes Name
    // descending and Amount ascending. The direction is cut off before the brackets, since it
    // stands behind them. Without a model the fields cannot be checked, and the names are taken as
    // given.
    d->sort.clear();
    for (const QString& part : sortText.split(u',', Qt::SkipEmptyParts)) {
        QString item = part.trimmed();
        bool desc = false;
        if (item.endsWith(u" DESC"_s, Qt::CaseInsensitive)) {
            desc = true;
            item.chop(5);
        } else if (item.endsWith(u" ASC"_s, Qt::CaseInsensitive)) {
            item.chop(4);
        }
        item = item.trimmed();
        if (item.startsWith(u'[') && item.endsWith(u']'))
            item = item.mid(1, item.size() - 2);
        // Computed columns (and fields the dataset lacks) never sort.
        if (d->model && !d->sortable(d->columnOf(item)))
            continue;
        d->sort.emplace_back(item, desc);
    }
    d->applySort();
}

QString DataGrid::sortText() const
{
    QStringList parts;
    for (const auto& [field, desc] : d->sort)
        parts << u'[' + field + (desc ? u"] DESC"_s : u"] ASC"_s);
    return parts.join(u',');
}

void DataGrid::clearSorting()
{
    if (d->sort.empty())
        return;
    d->sort.clear();
    d->applySort();
}

// ---- editing

void DataGrid::setLocked(bool locked)
{
    // The lock is kept apart from the edit mode and outlasts a change of dataset, as setDataSet
    // passes it to the new model.
    d->locked = locked;
    if (d->model)
        d->model->setLocked(locked);
    d->view->viewport()->update();
}

bool DataGrid::locked() const
{
    return d->locked;
}

void DataGrid::setEditMode(GridEditMode mode)
{
    d->mode = mode;
    d->applyEditMode();
}

GridEditMode DataGrid::editMode() const
{
    return d->mode;
}

// A field that the dataset has but the grid shows no column for can still be read. An unknown
// field or a row out of range gives an invalid QVariant.
QVariant DataGrid::value(int row, const QString& field) const
{
    const int c = d->columnOf(field);
    if (c >= 0 && d->model && row >= 0 && row < d->model->rowCount())
        return d->model->rawValue(row, c);
    if (d->model && d->ds && row >= 0 && row < d->model->rowCount() && d->ds->fieldIndex(field) >= 0)
        return d->model->fieldValue(row, field); // a field without a column
    return {};
}

int DataGrid::currentRow() const
{
    return d->model ? d->model->currentRow() : -1;
}

} // namespace ui
