#pragma once
// Grid glue: a view over a DatasetModel whose current row and the dataset's cursor move together,
// and a delegate that keeps the cell editor open when the model refuses the typed value.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace db {
class DatasetModel;
}

namespace ui {

// Editors in the program's forms (dates "dd.MM.yyyy"); a value that setData refuses (the error
// was reported) leaves the editor open with the typed text for the user to correct.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool commitAndClose(QWidget* editor, EndEditHint hint);
    mutable bool m_refused = false;
};

// Sets the model and the delegate on the view and keeps the view's current row and the model's
// current row in step (a refused move sends the view back to the row being edited).
void bindGrid(QAbstractItemView* view, db::DatasetModel* model);

} // namespace ui
