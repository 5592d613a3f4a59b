/*
 * Reckons column summaries and paints them in a strip under a table view. A SummaryAccumulator is
 * fed one value at a time through add and asked for its result at the end. GridFooter holds no
 * summaries: at each paint it asks its callback for a column's text and reads the column's place
 * from the view's header. The view must therefore outlive the footer, and whoever changes a
 * summary must ask the footer to update.
 */
#include "platform/ui/GridFooter.h"

#include "platform/db/RowSet.h"
#include "platform/db/VariantCell.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>

namespace ui {

void SummaryAccumulator::add(const QVariant& value)
{
    if (value.isNull() || m_kind == FooterSummary::None)
        return;
    ++m_count;
    // Counted before the kind is known, then taken back for non-numbers, so the average divides by
    // what was summed: 4, "x" and 8 give 12 / 2 = 6.
    switch (m_kind) {
    case FooterSummary::Sum:
    case FooterSummary::Average:
        if (db::variant::isNumberType(value.typeId()))
            m_sum += value.toDouble();
        else
            --m_count; // only numbers add up
        break;
    case FooterSummary::Min:
        // A null m_best means nothing was taken yet. The strict comparison keeps the first of
        // equal values.
        if (m_best.isNull() || db::compareValues(value, m_best) < 0)
            m_best = value;
        break;
    case FooterSummary::Max:
        if (m_best.isNull() || db::compareValues(value, m_best) > 0)
            m_best = value;
        break;
    case FooterSummary::Last:
        m_best = value;
        break;
    default:
        break;
    }
}

QVariant SummaryAccumulator::result() const
{
    switch (m_kind) {
    case FooterSummary::Sum:
        return m_sum;
    case FooterSummary::Count:
        return m_count;
    case FooterSummary::Average:
        // Null over no numbers, which also avoids dividing by zero.
        return m_count ? QVariant(m_sum / double(m_count)) : QVariant();
    case FooterSummary::Min:
    case FooterSummary::Max:
    case FooterSummary::Last:
        return m_best;
    case FooterSummary::None:
        break;
    }
    return {};
}

GridFooter::GridFooter(QTableView* view, CellOf cellOf, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_cellOf(std::move(cellOf))
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_StyledBackground);
    QHeaderView* header = view->horizontalHeader();
    // No geometry is cached, so a repaint is enough to follow the header.
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, qMax(25, fontMetrics().height() + 8));
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    // A plain QWidget subclass with its own paintEvent must draw this primitive itself for a style
    // sheet background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
    QHeaderView* header = m_view->horizontalHeader();
    // The view's cells start after its frame and the row indicator.
    const int x0
        = m_view->frameWidth() + m_view->verticalHeader()->width() * (m_view->verticalHeader()->isVisible() ? 1 : 0);
    const int right = x0 + m_view->viewport()->width();
    // Keeps cells of half-scrolled columns off the row indicator and the vertical scroll bar's
    // side.
    p.setClipRect(QRect(x0, 0, right - x0, height()));
    const QColor line = palette().color(QPalette::Mid);
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walks the columns as displayed, but the callback expects the logical index, which stays
        // the same when a column is moved.
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const int x = x0 + header->sectionViewportPosition(logical);
        const int w = header->sectionSize(logical);
        // Columns scrolled out of sight are skipped before the callback is asked.
        if (x + w < x0 || x > right)
            continue;
        const QRect cell(x, 0, w, height());
        p.setPen(line);
        // Drawn before the text check, so columns without a summary still get their divider.
        p.drawLine(cell.topRight(), cell.bottomRight());
        const Cell c = m_cellOf(logical);
        if (c.text.isEmpty())
            continue;
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(cell.adjusted(4, 0, -4, 0), int(c.alignment | Qt::AlignVCenter), c.text);
    }
}

} // namespace ui
