#pragma once
// Refilling the items of a plain combo box in one update bracket: the clearing and the items
// added one by one are neither painted nor signalled, so a screen that reloads its list when
// the selection changes does not run once per item.
#include <QList>
#include <QString>
#include <QVariant>

class QComboBox;

struct ComboItem {
    QString text;
    QVariant value; // the item data
};

// Replaces the items and selects the item at `select` (none when out of range). The change
// signals fire once afterwards, and only when the selected text or value differs from before.
void fnk_ComboDoldur(QComboBox* combo, const QList<ComboItem>& items, int select);
