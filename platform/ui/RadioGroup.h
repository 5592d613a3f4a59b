#pragma once
// A captioned box of radio-button items, one of which may be chosen (itemIndex, -1 for none).
// The items are plain captions; their buttons belong to the group and are kept when the captions
// change, so a caption change keeps the choice. Settings forms store itemIndex as an integer.
// With more than one column the items fill the columns top to bottom, one after the other, so a
// long list takes less height.
#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;
class QGridLayout;

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns)
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    explicit RadioGroup(const QString& title, QWidget* parent = nullptr);

    QStringList items() const;
    // New captions: buttons are reused in order, added or removed to match; the choice stays
    // when its position still exists, else none is chosen.
    void setItems(const QStringList& captions);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    int itemIndex() const;
    // -1, or any position outside the items, chooses none.
    void setItemIndex(int index);

signals:
    void itemsChanged();

private:
    QButtonGroup* m_group;
    void placeButtons();

    QGridLayout* m_layout;
    int m_columns = 1;
    std::vector<QRadioButton*> m_buttons;
};

} // namespace ui
