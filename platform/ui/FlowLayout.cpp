/*
 * Arranges items left to right in rows that wrap at the available width and stretch to fill it.
 * place does the work for both layout passes: heightForWidth calls it to measure and setGeometry
 * to move the items, so the height promised for a width matches the rows laid out. The layout owns
 * its items until takeAt hands one out.
 */
#include "platform/ui/FlowLayout.h"

#include <QWidget>

namespace ui {

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt(0) gives null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const
{
    // The widest item: everything else may go to a row of its own.
    QSize s;
    for (const QLayoutItem* item : m_items)
        s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // All in one row.
    int w = 0, h = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        w += (w ? m_spacing : 0) + item->sizeHint().width();
        h = qMax(h, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return { w + m.left() + m.right(), h + m.top() + m.bottom() };
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int FlowLayout::place(const QRect& rect, bool apply) const
{
    const QRect r = rect.marginsRemoved(contentsMargins());
    // Rows first, so each row's items share the row's spare width.
    QList<QList<QLayoutItem*>> rows(1);
    int x = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const int w = item->sizeHint().width();
        // x > 0 keeps an item wider than the row from leaving an empty row before it. At width 200
        // and spacing 6, two items of 90 take 186 and a third would need 282, so it starts the
        // next row.
        if (x > 0 && x + m_spacing + w > r.width()) {
            rows.append(QList<QLayoutItem*>());
            x = 0;
        }
        x += (x ? m_spacing : 0) + w;
        rows.last().append(item);
    }
    int y = r.y();
    for (const QList<QLayoutItem*>& row : rows) {
        if (row.isEmpty())
            continue;
        int hint = 0, h = 0;
        for (const QLayoutItem* item : row) {
            hint += item->sizeHint().width();
            h = qMax(h, item->sizeHint().height());
        }
        // With 10 spare pixels and 3 items the running shares below are 3, 3 and 4, so integer
        // division loses none.
        const int spare = qMax(0, r.width() - hint - m_spacing * int(row.size() - 1));
        int left = r.x();
        for (int i = 0; i < row.size(); ++i) {
            QLayoutItem* item = row[i];
            // The row's spare width shared out evenly, so the row ends at the right edge.
            const int w = item->sizeHint().width() + (spare * (i + 1) / int(row.size()) - spare * i / int(row.size()));
            if (apply)
                item->setGeometry(QRect(left, y, w, h));
            left += w + m_spacing;
        }
        y += h + m_spacing;
    }
    // y stands one spacing past the last row, and has not moved when there was no row.
    const int used = y > r.y() ? y - m_spacing - r.y() : 0;
    return used + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace ui
