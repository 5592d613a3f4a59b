/*
 * Rebuilds a combo's items with its signals blocked, then restores the selection either silently
 * or with signals, depending on whether the selected text and value are the same as before.
 */
#include "core/ui/ComboFill.h"

#include <QComboBox>
#include <QSignalBlocker>

void fnk_ComboDoldur(QComboBox* combo, const QList<ComboItem>& items, int select)
{
    const bool hadSelection = combo->currentIndex() >= 0;
    const QString oldText = combo->currentText();
    const QVariant oldValue = combo->currentData();
    const bool repaint = combo->updatesEnabled();
    combo->setUpdatesEnabled(false);
    {
        const QSignalBlocker block(combo);
        combo->clear();
        for (const ComboItem& item : items)
            combo->addItem(item.text, item.value);
        // Adding to an empty combo can select its first item; back at -1, selecting item 0 below
        // is again a change that signals.
        combo->setCurrentIndex(-1);
    }
    const bool inRange = select >= 0 && select < items.size();
    const bool same = inRange && hadSelection && items[select].text == oldText && items[select].value == oldValue;
    if (same) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(select);
    } else if (inRange) {
        combo->setCurrentIndex(select);
    }
    combo->setUpdatesEnabled(repaint);
}
