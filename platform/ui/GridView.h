#pragma once
// Grid glue: a view over a DatasetModel whose current row and the dataset's cursor move together,
// and a delegate that keeps the cell editor open when the model refuses the typed value and draws
// a cell that is only a check box (a Boolean) with the box in its middle. In the current row of an
// editable grid, a cell whose column editor is a drop-down shows its button, which opens the list.
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace db {
class DatasetModel;
}

namespace ui {

class ColumnEditor;

// A model role for the stored value of a cell, as a column editor takes and gives it (the edit
// role of a number is its typing text).
constexpr int kGridValueRole = Qt::UserRole + 1;

// Editors in the program's forms (a date without a time of day in a date box, "dd.MM.yyyy"); a
// value that setData refuses (the error was reported) leaves the editor open with the typed text
// for the user to correct.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    using ColumnEditorOf = std::function<const ColumnEditor*(const QModelIndex& index)>;

    // Cells whose column has a column editor are edited with it (values through kGridValueRole).
    void setColumnEditors(ColumnEditorOf editorOf) { m_editorOf = std::move(editorOf); }
    void setFocusFrameShown(bool shown) { m_focusFrame = shown; }
    // True when the cell shows its drop-down button: its column editor is a drop-down, the cell
    // takes a value in its view (editable, the view's editing on) and the cell is in the current row.
    bool showsDropDown(const QAbstractItemView* view, const QModelIndex& index) const;
    // The drop-down button's place in a cell: the cell's right end, the width of a scroll bar.
    static QRect dropDownRect(const QStyleOptionViewItem& option);

    // The check box of a cell that shows nothing else sits in the middle of the cell, and clicks
    // toggle it there; other cells keep the style's layout.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool commitAndClose(QWidget* editor, EndEditHint hint);
    void paintDropDown(QPainter* painter, const QStyleOptionViewItem& option) const;
    const ColumnEditor* editorOf(const QModelIndex& index) const { return m_editorOf ? m_editorOf(index) : nullptr; }
    mutable bool m_refused = false;
    ColumnEditorOf m_editorOf;
    bool m_focusFrame = true;
    // Set while the drop-down button opens the cell's editor: its list opens with it.
    mutable bool m_openList = false;
};

// Gives a cell's text a colour of its own (a negative amount in red) that stays readable when the
// row is selected: on a light selection the colour itself, a shade darker; on a dark one a pale
// shade of it.
void setCellTextColor(QStyleOptionViewItem* option, const QColor& color);

// Sets the model and the delegate on the view and keeps the view's current row and the model's
// current row in step (a refused move sends the view back to the row being edited). The delegate
// (nullptr: a new GridDelegate) is given to the view.
void bindGrid(QAbstractItemView* view, db::DatasetModel* model, GridDelegate* delegate = nullptr);

} // namespace ui
