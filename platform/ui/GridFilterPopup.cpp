/*
 * Shows a popup with a tick list of values and, for text columns, a text box, and turns their
 * state into a ColumnCondition. The raw values travel with the list items, so nothing is parsed
 * back from the shown text. Confirming reads the condition, closes the popup and calls the
 * callback; cancelling just closes it.
 */
#include "platform/ui/GridFilterPopup.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ui {

GridFilterPopup::GridFilterPopup(const QString& field, const std::vector<Choice>& choices, const QString& contains,
    bool textColumn, Apply apply, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_field(field)
    , m_list(new QListWidget(this))
{
    setObjectName(u"filterPopup"_s);
    // The popup deletes itself, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_list->setObjectName(u"lstValues"_s);
    for (const Choice& c : choices) {
        auto* item = new QListWidgetItem(c.value.isNull() ? u"(Boş)"_s : c.text, m_list);
        item->setData(Qt::UserRole, c.value);
        // Not selectable: a row can be ticked but never highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
    }
    layout->addWidget(m_list);
    if (textColumn) {
        m_contains = new QLineEdit(contains, this);
        m_contains->setObjectName(u"edtContains"_s);
        m_contains->setPlaceholderText(u"İçeren..."_s);
        layout->addWidget(m_contains);
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"Tamam"_s, this);
    ok->setObjectName(u"btnTamam"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"İptal"_s, this);
    cancel->setObjectName(u"btnIptal"_s);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The condition is read while the list is certain to exist and passed on after the popup has
    // closed. The callback is captured by value, so the caller's copy may be gone by then.
    connect(ok, &QPushButton::clicked, this, [this, apply] {
        const ColumnCondition c = condition();
        close();
        apply(c);
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // A list 300 wide gives 340; a narrow or empty one still gets 220.
    resize(qMax(220, m_list->sizeHintForColumn(0) + 40), 320);
}

ColumnCondition GridFilterPopup::condition() const
{
    ColumnCondition c;
    c.field = m_field;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QVariant v = item->data(Qt::UserRole);
        // The row for empty cells carries a null value and becomes the flag instead of a member of
        // values.
        if (v.isNull())
            c.empty = true;
        else
            c.values << v;
    }
    if (m_contains)
        c.contains = m_contains->text();
    return c;
}

} // namespace ui
