#include "platform/ui/GridView.h"

#include "platform/db/DatasetModel.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridColumnEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QItemEditorFactory>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace ui {

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const ColumnEditor* e = editorOf(index))
        return e->createEditor(parent);
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* dateEdit = qobject_cast<QDateTimeEdit*>(editor)) {
        dateEdit->setDisplayFormat(dateFormatOf(index.data(Qt::EditRole).toDateTime()));
        dateEdit->setCalendarPopup(true);
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (const ColumnEditor* e = editorOf(index))
        e->setEditorValue(editor, index.data(kGridValueRole));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_focusFrame)
        option->state &= ~QStyle::State_HasFocus;
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (const ColumnEditor* e = editorOf(index)) {
        m_refused = !model->setData(index, e->editorValue(editor), Qt::EditRole);
        return;
    }
    QByteArray name = editor->metaObject()->userProperty().name();
    if (name.isEmpty())
        name = QItemEditorFactory::defaultFactory()->valuePropertyName(index.data(Qt::EditRole).userType());
    m_refused = !name.isEmpty() && !model->setData(index, editor->property(name), Qt::EditRole);
}

bool GridDelegate::commitAndClose(QWidget* editor, EndEditHint hint)
{
    m_refused = false;
    emit commitData(editor);
    if (m_refused)
        return true; // the error was shown; the typed text stays for correcting
    emit closeEditor(editor, hint);
    return true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
            return commitAndClose(editor, EditNextItem);
        case Qt::Key_Backtab:
            return commitAndClose(editor, EditPreviousItem);
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (qobject_cast<QTextEdit*>(editor) || qobject_cast<QPlainTextEdit*>(editor))
                break; // a new line in a memo
            return commitAndClose(editor, SubmitModelCache);
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // An error box or a popup took the focus for a moment: editing goes on.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == editor)
                return false; // focus moved inside the editor
        commitAndClose(editor, NoHint);
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void bindGrid(QAbstractItemView* view, db::DatasetModel* model, GridDelegate* delegate)
{
    view->setModel(model);
    if (!delegate)
        delegate = new GridDelegate(view);
    else if (!delegate->parent())
        delegate->setParent(view);
    view->setItemDelegate(delegate);
    // One line per row, as grids show: a long text ends in an ellipsis instead of wrapping.
    if (auto* table = qobject_cast<QTableView*>(view))
        table->setWordWrap(false);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) {
                         if (current.isValid())
                             model->setCurrentRow(current.row());
                     });
    QObject::connect(model, &db::DatasetModel::currentRowChanged, view, [view, model](int row) {
        if (row < 0 || row == view->currentIndex().row())
            return;
        const int column = qMax(0, view->currentIndex().column());
        view->selectionModel()->setCurrentIndex(model->index(row, column),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

} // namespace ui
