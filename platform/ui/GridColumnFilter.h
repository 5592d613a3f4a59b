#pragma once
// The user's column filter as a grid filter text (platform/db/GridFilter.h): per column a set
// of chosen values, empty cells, or a contained text; the columns' conditions joined by AND.
//
// Invariants: every value is written as a literal of its field's type (texts quoted with the
// quote doubled, numbers with a decimal point, dates as #yyyy-mm-dd#, True/False), so the text
// reads back to the same values; a condition that chooses nothing writes nothing.
#include <QString>
#include <QVariant>

#include <vector>

namespace ui {

struct ColumnCondition {
    QString field;
    QVariantList values; // the cell equals one of them
    bool empty = false; // or the cell is empty
    QString contains; // or, for texts, the cell contains this

    bool isEmpty() const { return values.isEmpty() && !empty && contains.isEmpty(); }
};

// A value as a literal of the filter text.
QString filterLiteral(const QVariant& value);
QString conditionText(const ColumnCondition& condition);
// `base` (a text set as a whole) and the columns' conditions, joined by AND.
QString columnFilterText(const QString& base, const std::vector<ColumnCondition>& conditions);

} // namespace ui
