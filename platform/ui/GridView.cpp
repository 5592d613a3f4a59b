#include "platform/ui/GridView.h"

#include "platform/db/DatasetModel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridColumnEditor.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QItemEditorFactory>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// A cell with a check box and neither text nor picture.
bool onlyCheck(const QStyleOptionViewItem& opt)
{
    return (opt.features & QStyleOptionViewItem::HasCheckIndicator) && opt.text.isEmpty() && opt.icon.isNull();
}

const QStyle* styleOf(const QStyleOptionViewItem& opt)
{
    return opt.widget ? opt.widget->style() : QApplication::style();
}

QRect centredCheck(const QStyleOptionViewItem& opt)
{
    const QStyle* style = styleOf(opt);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget),
        style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget));
    return QStyle::alignedRect(opt.direction, Qt::AlignCenter, size, opt.rect);
}

// The dataset model under the grid's proxies and the cell's column there.
std::pair<const db::DatasetModel*, int> sourceCell(const QModelIndex& index)
{
    QModelIndex at = index;
    const QAbstractItemModel* model = index.model();
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        at = proxy->mapToSource(at);
        model = proxy->sourceModel();
    }
    return { qobject_cast<const db::DatasetModel*>(model), at.column() };
}

const db::Field* fieldOfCell(const QModelIndex& index)
{
    const auto [data, column] = sourceCell(index);
    return data ? data->fieldOfColumn(column) : nullptr;
}

// A cell of a date field shown without a time of day: typed in a date box, whose text the model
// reads ("31.12.2026", "10122026") or refuses with why.
bool dateOnlyCell(const QModelIndex& index)
{
    const auto [data, column] = sourceCell(index);
    const db::Field* f = data ? data->fieldOfColumn(column) : nullptr;
    if (!f || f->dataType() != db::FieldType::DateTime)
        return false;
    const QVariant value = index.data(Qt::EditRole);
    return !data->displayFormatOfColumn(column).contains(u'H')
        && (value.isNull() || value.toDateTime().time() == QTime(0, 0));
}

// The view's property holding the row that was current when a mouse button last went down on it.
constexpr char kRowBeforePress[] = "gridRowBeforePress";

// Notes on the view the row that was current when a mouse button goes down on its cells, so that
// a click opens a drop-down only where its button showed before the click (the press itself
// makes the row current).
class PressWatcher : public QObject {
public:
    explicit PressWatcher(QAbstractItemView* view)
        : QObject(view)
        , m_view(view)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_view->setProperty(kRowBeforePress, m_view->currentIndex().row());
        return false;
    }

private:
    QAbstractItemView* m_view;
};

} // namespace

bool GridDelegate::showsDropDown(const QAbstractItemView* view, const QModelIndex& index) const
{
    const ColumnEditor* e = editorOf(index);
    if (!view || !e || !e->hasDropDown() || !(index.flags() & Qt::ItemIsEditable)
        || view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const QModelIndex current = view->currentIndex();
    return current.isValid() && current.row() == index.row() && current.model() == index.model();
}

QRect GridDelegate::dropDownRect(const QStyleOptionViewItem& option)
{
    const QStyle* style = styleOf(option);
    // A narrow cell keeps half of its width for its text.
    const int width
        = qMin(style->pixelMetric(QStyle::PM_ScrollBarExtent, &option, option.widget) + 2, option.rect.width() / 2);
    return { option.rect.right() - width, option.rect.top() + 1, width, option.rect.height() - 2 };
}

void GridDelegate::paintDropDown(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QStyle* style = styleOf(option);
    QStyleOptionButton button;
    button.rect = dropDownRect(option);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, option.widget);
    QStyleOption arrow;
    const int side = qMax(5, qMin(button.rect.width(), button.rect.height()) / 2);
    arrow.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(side, side), button.rect);
    arrow.state = QStyle::State_Enabled;
    arrow.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!onlyCheck(opt)) {
        if (!showsDropDown(qobject_cast<const QAbstractItemView*>(option.widget), index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The text keeps clear of the button at the cell's right end.
        const QRect button = dropDownRect(option);
        QStyleOptionViewItem text = option;
        text.rect.setRight(button.left() - 1);
        QStyledItemDelegate::paint(painter, text, index);
        const QRect strip(
            button.left() - 1, option.rect.top(), option.rect.right() - button.left() + 2, option.rect.height());
        painter->fillRect(
            strip, (option.state & QStyle::State_Selected) ? option.palette.highlight() : option.palette.base());
        paintDropDown(painter, option);
        return;
    }
    // The cell's background and selection as the style draws them, then the box in the middle.
    const QStyle* style = styleOf(opt);
    QStyleOptionViewItem cell = opt;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, opt.widget);
    QStyleOptionViewItem box = opt;
    box.rect = centredCheck(opt);
    box.state &= ~QStyle::State_HasFocus;
    box.state |= opt.checkState == Qt::Checked   ? QStyle::State_On
        : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                 : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
}

bool GridDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    const bool mouse
        = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    // The drop-down button of the current row: a click opens the cell's editor with its list open.
    auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
    // A view not bound by bindGrid keeps no row: its current row counts.
    const QVariant rowBeforePress = view ? view->property(kRowBeforePress) : QVariant();
    if (mouse && showsDropDown(view, index) && (!rowBeforePress.isValid() || rowBeforePress.toInt() == index.row())) {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && dropDownRect(option).contains(e->position().toPoint())) {
            // After the click's own handling: the view is done with the event when the editor opens.
            if (type == QEvent::MouseButtonRelease)
                QTimer::singleShot(
                    0, this, [this, v = QPointer<QAbstractItemView>(view), cell = QPersistentModelIndex(index)] {
                        if (!v || !cell.isValid() || !showsDropDown(v, cell))
                            return;
                        v->setCurrentIndex(cell);
                        m_openList = true;
                        v->edit(cell);
                        m_openList = false;
                    });
            return true;
        }
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!mouse || !onlyCheck(opt))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The style's own hit test looks at the left of the cell; the box is in the middle.
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    const auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton || !centredCheck(opt).contains(e->position().toPoint()))
        return false;
    if (type != QEvent::MouseButtonRelease)
        return true; // the press and a double click only belong to the box
    const auto state = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const ColumnEditor* e = editorOf(index))
        return e->createEditor(parent);
    if (dateOnlyCell(index)) {
        auto* box = new DateEdit(parent);
        box->setRefusalShown(false); // the model reports a text it refuses
        return box;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Typing stops at a text column's width, as in the card boxes; a stored longer text is shown
    // whole, never cut.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const db::Field* f = fieldOfCell(index);
        if (f && f->dataType() == db::FieldType::String && f->size() > 0)
            line->setMaxLength(int(qMax(qsizetype(f->size()), index.data(Qt::EditRole).toString().size())));
    }
    if (auto* dateEdit = qobject_cast<QDateTimeEdit*>(editor)) {
        dateEdit->setDisplayFormat(dateFormatOf(index.data(Qt::EditRole).toDateTime()));
        dateEdit->setCalendarPopup(true);
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (const ColumnEditor* e = editorOf(index)) {
        e->setEditorValue(editor, index.data(kGridValueRole));
        // Opened by its button: the list opens once the editor is in place and shown.
        if (auto* box = qobject_cast<QComboBox*>(editor); box && m_openList) {
            m_openList = false;
            QTimer::singleShot(0, box, [box] { box->showPopup(); });
        }
    } else if (auto* box = qobject_cast<DateEdit*>(editor))
        box->setDate(index.data(Qt::EditRole).toDateTime().date());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_focusFrame)
        option->state &= ~QStyle::State_HasFocus;
}

void setCellTextColor(QStyleOptionViewItem* option, const QColor& color)
{
    option->palette.setColor(QPalette::Text, color);
    const bool lightSelection = option->palette.color(QPalette::Highlight).lightness() >= 128;
    option->palette.setColor(QPalette::HighlightedText,
        lightSelection ? color.darker(125) : QColor::fromHsl(color.hslHue(), 255, 225));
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
    if (!view->property(kRowBeforePress).isValid()) {
        view->setProperty(kRowBeforePress, -1);
        view->viewport()->installEventFilter(new PressWatcher(view));
    }
    // The current row's cells draw their drop-down buttons: both rows are drawn again.
    QObject::connect(
        view->selectionModel(), &QItemSelectionModel::currentRowChanged, view, [view] { view->viewport()->update(); });
    QObject::connect(model, &db::DatasetModel::currentRowChanged, view, [view, model](int row) {
        if (row < 0 || row == view->currentIndex().row())
            return;
        int column = view->currentIndex().column();
        // No column yet: the leftmost one shown, so that a grid whose first field sits elsewhere
        // (moved to the end, or hidden) does not open scrolled to it.
        if (column < 0) {
            column = 0;
            if (auto* table = qobject_cast<QTableView*>(view)) {
                const QHeaderView* h = table->horizontalHeader();
                for (int v = 0; v < h->count(); ++v)
                    if (!h->isSectionHidden(h->logicalIndex(v))) {
                        column = h->logicalIndex(v);
                        break;
                    }
            }
        }
        view->selectionModel()->setCurrentIndex(model->index(row, column),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

} // namespace ui
