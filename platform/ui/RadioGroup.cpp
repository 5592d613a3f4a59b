#include "platform/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QGridLayout>

namespace ui {

RadioGroup::RadioGroup(QWidget* parent)
    : RadioGroup(QString(), parent)
{
}

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
}

QStringList RadioGroup::items() const
{
    QStringList out;
    for (const QRadioButton* b : m_buttons)
        out.append(b->text());
    return out;
}

void RadioGroup::setItems(const QStringList& captions)
{
    const int chosen = itemIndex();
    while (m_buttons.size() > std::size_t(captions.size())) {
        QRadioButton* b = m_buttons.back();
        m_buttons.pop_back();
        m_group->removeButton(b);
        delete b;
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (std::size_t(i) < m_buttons.size()) {
            m_buttons[std::size_t(i)]->setText(captions[i]);
            continue;
        }
        auto* b = new QRadioButton(captions[i], this);
        m_group->addButton(b, int(i));
        m_buttons.push_back(b);
    }
    placeButtons();
    // A removed chosen button leaves the group with none checked; a kept one stays checked.
    if (chosen >= int(m_buttons.size()))
        setItemIndex(-1);
    emit itemsChanged();
}

void RadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    placeButtons();
}

void RadioGroup::placeButtons()
{
    const int n = int(m_buttons.size());
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i)
        m_layout->addWidget(m_buttons[std::size_t(i)], i % qMax(1, rows), i / qMax(1, rows));
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < int(m_buttons.size())) {
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked button.
    m_group->setExclusive(false);
    for (QRadioButton* b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
}

} // namespace ui
