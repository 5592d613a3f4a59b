#pragma once
// A combo box whose items are ticked rather than chosen (the pickers' "Arama Kriteri" boxes): a
// click on an item toggles it and the list stays open; the box shows the ticked captions, or its
// placeholder when none is ticked.
#include <QObject>
#include <QStringList>

class QComboBox;
class QStandardItemModel;

class CokluSecim : public QObject {
public:
    CokluSecim(QComboBox* combo, const QString& placeholder);

    void ekle(const QString& baslik, const QString& deger, bool isaretli);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* model() const;
    void yaziGoster();

    QComboBox* m_combo;
};

// The values of the ticked items, in the box's order.
QStringList fnk_IsaretliDegerler(const QComboBox* combo);
