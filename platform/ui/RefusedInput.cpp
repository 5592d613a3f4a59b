#include "platform/ui/RefusedInput.h"

#include "platform/ui/BalloonTip.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/TimeEdit.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPalette>

namespace ui {

namespace {

QString problemOf(QWidget* w)
{
    if (auto* n = qobject_cast<NumberEdit*>(w))
        return n->problem();
    if (auto* d = qobject_cast<DateEdit*>(w))
        return d->problem();
    if (auto* t = qobject_cast<TimeEdit*>(w))
        return t->problem();
    return {};
}

QString clean(QString text)
{
    text.remove(u'&');
    text = text.trimmed();
    while (text.endsWith(u':'))
        text = text.chopped(1).trimmed();
    return text;
}

QString labelText(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label ? clean(label->text()) : QString();
}

// The label of the item at `index` (the box or a layout holding it) inside `layout`; empty when
// none.
QString labelIn(QLayout* layout, int index)
{
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role {};
        form->getItemPosition(index, &row, &role);
        if (row >= 0 && role == QFormLayout::FieldRole)
            return labelText(form->itemAt(row, QFormLayout::LabelRole));
        return {};
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return column > 0 ? labelText(grid->itemAtPosition(row, column - 1)) : QString();
    }
    for (int i = index - 1; i >= 0; --i) { // a box layout: the label before it, over spacing
        QLayoutItem* before = layout->itemAt(i);
        if (before->spacerItem())
            continue;
        return labelText(before);
    }
    return {};
}

// Looks for `target` (a widget or a layout) in `layout` and its nested layouts; the label found
// around the innermost layout holding it first, then outwards.
bool findLabel(QLayout* layout, const QObject* target, QString& caption)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        const bool here = item->widget() == target || item->layout() == target;
        if (!here && !(item->layout() && findLabel(item->layout(), target, caption)))
            continue;
        if (caption.isEmpty())
            caption = labelIn(layout, i);
        return true;
    }
    return false;
}

} // namespace

RefusedInput firstRefusedInput(QWidget* area)
{
    if (!area)
        return {};
    QWidget* focus = QApplication::focusWidget();
    if (auto* typing = qobject_cast<DateEdit*>(focus); typing && area->isAncestorOf(typing))
        typing->commitText();
    if (auto* typing = qobject_cast<TimeEdit*>(focus); typing && area->isAncestorOf(typing))
        typing->commitText();
    // The focus chain gives the order the user goes through the boxes.
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!area->isAncestorOf(w))
            continue;
        if (const QString problem = problemOf(w); !problem.isEmpty()) {
            auto* box = static_cast<QLineEdit*>(w);
            return { box, boxCaption(box), problem };
        }
    }
    return {};
}

QString boxCaption(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (parent) {
        for (const QLabel* label : parent->window()->findChildren<QLabel*>())
            if (label->buddy() == box)
                return clean(label->text());
        QString caption;
        if (parent->layout() && findLabel(parent->layout(), box, caption) && !caption.isEmpty())
            return caption;
    }
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    return box->objectName();
}

namespace {

void markRefused(QLineEdit* box, bool refused)
{
    if (box->property("refused").toBool() == refused)
        return;
    box->setProperty("refused", refused);
    QPalette p = box->palette();
    if (refused) {
        box->setProperty("refusedOwnText", p.color(QPalette::Text));
        p.setColor(QPalette::Text, QColor(0xC0, 0x00, 0x00));
    } else {
        p.setColor(QPalette::Text, box->property("refusedOwnText").value<QColor>());
    }
    box->setPalette(p);
}

} // namespace

bool showRefusal(QLineEdit* box, const QString& problem, bool tell, bool balloon)
{
    if (problem.isEmpty()) {
        markRefused(box, false);
        return false;
    }
    if (!tell)
        return false;
    markRefused(box, true);
    if (balloon)
        BalloonTip::showAt(box, QStringLiteral("Uyarı"), problem, 4000);
    return true;
}

} // namespace ui
