/*
 * Puts the language file's texts on a form's tagged children and on the column captions of its
 * tagged grids. The form walk picks the treatment by the child's class and passes its name and
 * present text to the shared file; the text that comes back is set on the child. A lookup may also
 * write to the file, so a walk can throw, and both entry points stop quietly when it does.
 */
#include "core/ui/LisanApply.h"

#include "core/ui/LisanFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

using namespace Qt::Literals::StringLiterals;

namespace {

QString look(const QString& section, const QString& key, const QString& current)
{
    return LisanFile::shared().caption(section, key, current);
}

void applyToolBar(QToolBar* bar)
{
    const QString section = u"menu_button"_s;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        // A widget placed on the toolbar is wrapped in a QWidgetAction, and the visible text
        // belongs to the button inside. So the button's name is the key, and a wrapped widget that
        // is no button is passed over.
        if (auto* wa = qobject_cast<QWidgetAction*>(a)) {
            auto* b = qobject_cast<QAbstractButton*>(wa->defaultWidget());
            if (b && !b->objectName().isEmpty())
                b->setText(look(section, b->objectName(), b->text()));
        } else if (!a->objectName().isEmpty()) {
            a->setText(look(section, a->objectName(), a->text()));
        }
    }
}

void applyOne(QObject* o, const QString& section)
{
    // Toolbars and menus come before the name check because their entries are looked up under the
    // actions' own names; the container itself may be nameless.
    if (auto* bar = qobject_cast<QToolBar*>(o)) {
        applyToolBar(bar);
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator() && a->isVisible() && !a->objectName().isEmpty())
                a->setText(look(section, a->objectName(), a->text()));
        }
        return;
    }
    const QString name = o->objectName();
    if (name.isEmpty())
        return;
    if (auto* group = qobject_cast<ui::RadioGroup*>(o)) {
        QStringList items = group->items();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // In a group named "rgTip" the second item is looked up as "rgTip_1". Setting the list
            // in each round keeps the items already done if a later lookup throws.
            items[i] = look(section, name + u'_' + QString::number(i), items[i]);
            group->setItems(items);
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(o)) {
        if (!box->title().isEmpty())
            box->setTitle(look(section, name, box->title()));
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setText(look(section, name, label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        if (!qobject_cast<QToolBar*>(button->parentWidget()))
            button->setText(look(section, name, button->text()));
    }
}

} // namespace

QString lisanApplyToForm(QWidget* form, const QString& sectionName)
{
    const QString section = sectionName.isEmpty() ? form->objectName() : sectionName;
    try {
        for (QObject* o : form->findChildren<QObject*>()) {
            if (o->property("tag").toInt() > 0)
                applyOne(o, section);
        }
    } catch (const std::exception&) {
        // The walk ends here; what was set stays.
    }
    return {};
}

QString lisanApplyToGrids(QWidget* form)
{
    try {
        for (ui::DataGrid* grid : form->findChildren<ui::DataGrid*>()) {
            // A missing property converts to 0, so an untagged grid drops out here.
            if (grid->property("tag").toInt() <= 0)
                continue;
            for (const QString& field : grid->columnFields()) {
                if (grid->columnCustomizable(field))
                    grid->setColumnCaption(
                        field, look(u"grid_field"_s, grid->columnName(field), grid->columnCaption(field)));
            }
        }
    } catch (const std::exception&) {
        // As for the form's captions: the walk ends, what was set stays.
    }
    return {};
}
