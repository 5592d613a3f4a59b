#pragma once
// Applying the language file to the captions of a form and of its grids.
//
// Qt objects have no tag: the dynamic property "tag" (int) stands for it, and only an object
// whose tag is greater than 0 takes part. Each caption is looked up with its current text as the
// default, so a form run once against an empty file writes all its captions into it.
// An error (the file cannot be written) ends a walk; captions set before it stay.
#include <QString>
#include <QWidget>

// The form's own captions, by kind of child (in creation order):
// - toolbar: each of its actions, or tool buttons added as widgets, by name, section "menu_button";
// - popup menu: each visible top-level item by name, the form's section;
// - label, check box, radio button, button, group box with a title: by name, the form's section
//   (buttons of a toolbar belong to the toolbar);
// - radio group (ui::RadioGroup): each item under the group's name + "_" + its position.
// The form's section is `sectionName`, or the form's objectName when empty. Returns an empty text.
QString lisanApplyToForm(QWidget* form, const QString& sectionName);

// Each column open to customisation of the program's grids (ui::DataGrid) of the form whose tag
// is greater than 0 takes its caption from section "grid_field", keyed by the column's component
// name. Returns an empty text.
QString lisanApplyToGrids(QWidget* form);
