#pragma once
// The column filter's drop-down: the column's distinct values to tick, "(Boş)" for empty cells,
// and, for text columns, a text the cell contains. "Tamam" hands the chosen condition back.
#include "platform/ui/GridColumnFilter.h"

#include <QFrame>

#include <functional>

class QLineEdit;
class QListWidget;

namespace ui {

class GridFilterPopup : public QFrame {
public:
    struct Choice {
        QString text;
        QVariant value; // null: the empty cells
        bool checked = false;
    };
    using Apply = std::function<void(const ColumnCondition&)>;

    GridFilterPopup(const QString& field, const std::vector<Choice>& choices, const QString& contains, bool textColumn,
        Apply apply, QWidget* parent);
    ColumnCondition condition() const;

private:
    QString m_field;
    QListWidget* m_list;
    QLineEdit* m_contains = nullptr;
};

} // namespace ui
