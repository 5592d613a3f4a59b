#pragma once
// The program's grid: a table view over a DatasetModel with a find panel, footer sums, the
// house editing modes, a user column filter, column editors, and a column layout kept in an INI
// file. Every list, picker and editable grid of the program is one of these.
//
// Invariants:
// - What the grid shows is what its dataset holds: the find text and the column filter are
//   applied as the dataset's own filter (RowSet::setFilter / setGridFilter) and a header click
//   sorts the dataset (RowSet::setSort), so a report printed from the dataset shows the grid's
//   rows in the grid's order. The grid touches the dataset's predicate filter, grid filter and
//   sort only when its own find text, column filter or sorting changes.
// - Columns are known by their field name (computed columns by their title); each column also
//   has a component name (default: the field name), the key of its caption in the language file
//   and of its entry in the layout file. Settings made by field name outlive a reopen of the
//   dataset with another select list.
// - Only columns bound to data fields sort and filter; the find panel searches the visible
//   columns bound to fields (a computed column has no value before the rows are placed).
// - The grid's current row and the dataset's cursor move together (ui::bindGrid).
#include "platform/ui/GridColumnEditor.h"
#include "platform/ui/GridColumnFilter.h"
#include "platform/ui/GridFooter.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QTableView;

namespace db {
class DatasetModel;
class RowSet;
} // namespace db

namespace ui {

// The house behaviour of a grid (the program's itDefault, itSaltOkunur, itDuzeltEkle,
// itSadeceDuzelt): whether rows can be appended, inserted and edited, and how the selection looks.
enum class GridEditMode {
    Default, // nothing editable, cell selection
    ReadOnly, // nothing editable, whole rows selected
    EditAppend, // append, insert and edit; single cells
    EditOnly, // edit only, same display as EditAppend
};

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Shows the dataset (nullptr: nothing). The grid makes its model and columns from the
    // dataset's fields, and remakes the columns when the dataset's fields change (a reopen with
    // another select list), keeping the settings made by field name.
    void setDataSet(db::RowSet* dataSet);
    db::RowSet* dataSet() const;
    db::DatasetModel* model() const;
    QTableView* view() const;

    // Columns, by field name (case-insensitive) or, for computed columns, their title.
    QStringList columnFields() const; // in display order
    void setColumnCaption(const QString& field, const QString& caption);
    QString columnCaption(const QString& field) const;
    void setColumnName(const QString& field, const QString& componentName);
    QString columnName(const QString& field) const;
    QString fieldOfColumnName(const QString& componentName) const;
    void setColumnVisible(const QString& field, bool visible);
    bool columnVisible(const QString& field) const;
    // A column hidden from customisation is left out of the layout file and the caption walk.
    void setColumnCustomizable(const QString& field, bool customizable);
    bool columnCustomizable(const QString& field) const;
    void setColumnWidth(const QString& field, int width);
    int columnWidth(const QString& field) const;
    void setColumnReadOnly(const QString& field, bool readOnly);
    void setColumnDisplayFormat(const QString& field, const QString& pattern);
    void setColumnEditor(const QString& field, const ColumnEditor* editor); // nullptr: default editor
    // Moves a column to a display position.
    void moveColumn(const QString& field, int position);
    // The text a cell shows (an editor's description, a formatted number or date).
    QString displayText(int row, const QString& field) const;

    // Footer: one summary per column, formatted with the column's display pattern (or `format`;
    // a count in the general form unless `format` is given).
    void setFooterVisible(bool visible);
    bool footerVisible() const;
    void setFooterSummary(const QString& field, FooterSummary summary, const QString& format = {});
    // A summary of the caller's own over the rows the grid shows (a text is shown as it is),
    // reckoned whenever the footer is; setFooterSummary replaces it.
    using FooterCompute = std::function<QVariant(const db::DatasetModel& model)>;
    void setFooterCompute(const QString& field, FooterCompute compute, const QString& format = {});
    // The summary over the rows the grid shows (null when the column has none).
    QVariant footerValue(const QString& field) const;
    QString footerText(const QString& field) const;

    // Find panel (opened by the user with Ctrl+F, at the bottom): rows whose display text in any
    // visible column contains the text, compared case-insensitively with Turkish rules. Typing
    // in the panel applies after a short pause; setFindText applies at once.
    void setFindPanelVisible(bool visible);
    bool findPanelVisible() const;
    void setFindText(const QString& text);
    QString findText() const;

    // The user's column filter, a grid filter text (platform/db/GridFilter.h); the filter box
    // under the grid shows it and switches it off. Empty = no filter. setFilterText replaces the
    // whole filter; the column menu adds or removes one column's condition; either switches a
    // new, non-empty filter on.
    void setFilterText(const QString& filterText);
    QString filterText() const;
    void setFilterEnabled(bool enabled);
    bool filterEnabled() const;
    void setColumnCondition(const ColumnCondition& condition); // an empty one removes the column's
    ColumnCondition columnCondition(const QString& field) const;
    // The distinct non-empty values of a column over the rows shown, in sort order.
    QVariantList columnValues(const QString& field) const;

    // Sorting by the column headers ("[F] ASC,[G] DESC" in sort order; computed columns never sort).
    void setSortText(const QString& sortText);
    QString sortText() const;
    void clearSorting();

    // A lock from outside the form (the user's rights): no cell takes a value and no row is
    // added, whatever the edit mode or the model's own read-only say, until it is taken away.
    void setLocked(bool locked);
    bool locked() const;
    void setEditMode(GridEditMode mode);
    GridEditMode editMode() const;

    // Layout: column order, widths, visibility and sorting of the customisable columns, in the
    // INI file under the section `section` (default: the grid's objectName, else "DataGrid").
    // Returns false when the file cannot be read or written; a missing file restores nothing.
    bool saveLayout(const QString& iniPath, const QString& section = {}) const;
    bool restoreLayout(const QString& iniPath, const QString& section = {});

    // Value of a field at a model row as the grid holds it (null stays null).
    QVariant value(int row, const QString& field) const;
    int currentRow() const;

signals:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);
    void filterChanged(); // the find text or the column filter changed

private:
    struct Private;
    friend class GridModel;
    friend class GridTableView;
    std::unique_ptr<Private> d;
};

} // namespace ui
