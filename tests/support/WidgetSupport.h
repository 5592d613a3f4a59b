#pragma once
// What a combo box offers, as "text=value" per item, for comparing a whole list at once.
#include <QComboBox>
#include <QStringList>

inline QStringList comboItems(const QComboBox& cb)
{
    QStringList out;
    for (int i = 0; i < cb.count(); ++i)
        out << cb.itemText(i) + u'=' + cb.itemData(i).toString();
    return out;
}
