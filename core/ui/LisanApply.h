#pragma once
// Applying the language file to the captions of a form and of its grids.
//
// Qt objects have no tag: the dynamic property "tag" (int) stands for it, and only an object
// whose tag is greater than 0 takes part. Each caption is looked up with its current text as the
// default, so a form run once against an empty file writes all its captions into it.
// An error (the file cannot be written) ends a walk; captions set before it stay.
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// The form's own captions, by kind of child (in creation order):
// - toolbar: each of its actions, or tool buttons added as widgets, by name, section "menu_button";
// - popup menu: each visible top-level item by name, the form's section;
// - label, check box, radio button, button, group box with a title: by name, the form's section
//   (buttons of a toolbar belong to the toolbar);
// - radio group (ui::RadioGroup): each item under the group's name + "_" + its position.
// The form's section is `sectionName`, or the form's objectName when empty. Returns an empty text.
QString lisanApplyToForm(QWidget* form, const QString& sectionName);

// One grid column whose caption the language file may set.
struct LisanGridColumn {
    QString name; // the column's component name: the key in "grid_field"
    QString caption;
    std::function<void(const QString&)> setCaption;
};
// The columns open to customisation of the grids of a form whose tag is greater than 0. The
// program's grid class is registered by the code that links it (lisanGridColumnsOf below).
using LisanGridColumns = std::function<std::vector<LisanGridColumn>(QWidget* form)>;
void setLisanGridColumns(LisanGridColumns columns);

// The column walk for any grid class with the program grid's column interface.
template <class Grid> std::vector<LisanGridColumn> lisanGridColumnsOf(QWidget* form)
{
    std::vector<LisanGridColumn> out;
    for (Grid* grid : form->findChildren<Grid*>()) {
        if (grid->property("tag").toInt() <= 0)
            continue;
        for (const QString& field : grid->columnFields()) {
            if (!grid->columnCustomizable(field))
                continue;
            out.push_back({ grid->columnName(field), grid->columnCaption(field),
                [grid, field](const QString& c) { grid->setColumnCaption(field, c); } });
        }
    }
    return out;
}

// Each column of the registered walk takes its caption from section "grid_field". Returns an
// empty text; nothing happens while no grid class is registered.
QString lisanApplyToGrids(QWidget* form);
