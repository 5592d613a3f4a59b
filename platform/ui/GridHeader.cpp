/*
 * Draws and sizes a table's column header and its narrow row header, leaving the background to the
 * style. Column captions are wrapped, with a strip at the right edge for a filter funnel and a
 * sort arrow. Sort marks, filtered columns and the hovered column are held by logical index; a
 * change asks for a repaint, and paintSection reads them. Presses on the funnel become
 * columnMenuRequested before QHeaderView sees them, while other clicks and drags go on to it. The
 * row header asks a callback for each row's mark while painting.
 */
#include "platform/ui/GridHeader.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// Used both as the widget's minimum and as the floor of the height computed from the captions, so
// the two agree.
constexpr int kMinHeight = 35;
constexpr int kMaxLines = 3;
constexpr int kMarkStrip = 16; // right edge of a section: filter button above, sort mark below
constexpr int kMargin = 4;

} // namespace

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false); // our own marks: several columns may sort
    setTextElideMode(Qt::ElideNone);
    setDefaultAlignment(Qt::AlignCenter);
    setMinimumHeight(kMinHeight);
    // Moves must arrive with no button held, or the funnel would not appear on hover.
    setMouseTracking(true);
    // A wider or narrower column may need more or fewer lines.
    connect(this, &QHeaderView::sectionResized, this, [this] { emit geometriesChanged(); });
}

void GridHeader::setSortMarks(QHash<int, SortMark> marks)
{
    // Replaces the whole set; a column absent from the new marks loses its arrow. A header paints
    // on its viewport, so that is what must be updated.
    m_marks = std::move(marks);
    viewport()->update();
}

void GridHeader::setFiltered(QSet<int> logicals)
{
    m_filtered = std::move(logicals);
    viewport()->update();
}

bool GridHeader::hasFilterButton(int logical) const
{
    // logicalIndexAt gives -1 beyond the last section, and without a filter predicate no column
    // has a button.
    return logical >= 0 && m_filterable && m_filterable(logical);
}

QRect GridHeader::filterButtonRect(int logical) const
{
    // An empty rectangle contains no point, so mouse hits on such columns fail without a further
    // check.
    if (!hasFilterButton(logical) || isSectionHidden(logical))
        return {};
    // In viewport coordinates: a section at 100 and 80 wide gives x = 164 and a button starting at
    // 166. paintSection places the funnel from its own rectangle, so change both together.
    const int x = sectionViewportPosition(logical) + sectionSize(logical) - kMarkStrip;
    return QRect(x + 2, 3, 12, 12);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logical);
    opt.rect = rect;
    // Text and sort arrow are taken out of the option so the style paints just the section's
    // background; both are drawn by hand below.
    const QString text = opt.text;
    opt.text.clear();
    opt.sortIndicator = QStyleOptionHeader::None;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();

    // The caption: wrapped, at most three lines, cut (not ellipsised) below them.
    QRect textRect = rect.adjusted(kMargin, 2, -kMarkStrip, -2);
    // A word wider than the room left of the marks takes the strip too: broken inside the word,
    // the line would lose the dots of its capitals.
    int enGenis = 0;
    for (const QString& kelime : text.split(u' ', Qt::SkipEmptyParts))
        enGenis = qMax(enGenis, fontMetrics().horizontalAdvance(kelime));
    // In a section 60 wide the room beside the strip is 40; a word of 46 does not fit, so the
    // caption gets 56 instead.
    if (enGenis > textRect.width())
        textRect = rect.adjusted(2, 2, -2, -2);
    const int lineHeight = fontMetrics().lineSpacing();
    const QRect bound = fontMetrics().boundingRect(textRect, Qt::TextWordWrap | Qt::AlignHCenter, text);
    // Rounds up to whole lines: a height of 31 with lines of 15 gives 3. Longer captions are held
    // at kMaxLines.
    const int lines = qMin(kMaxLines, qMax(1, (bound.height() + lineHeight - 1) / lineHeight));
    const int h = lines * lineHeight;
    // Centres the block of lines vertically in the section.
    const QRect lineRect(textRect.x(), textRect.y() + (textRect.height() - h) / 2, textRect.width(), h);
    painter->save();
    // Cut below the last line only: the dots of capital Ö and Ü reach above the first line's ascent.
    painter->setClipRect(
        QRect(lineRect.left(), rect.top(), lineRect.width(), lineRect.bottom() - rect.top() + 1).intersected(rect));
    painter->setPen(opt.palette.color(QPalette::ButtonText));
    painter->drawText(lineRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    painter->restore();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = opt.palette.color(QPalette::ButtonText);
    // The arrow points down for descending and up for ascending, in the lower part of the strip so
    // it stays clear of the funnel.
    if (const auto it = m_marks.constFind(logical); it != m_marks.cend()) {
        const int cx = rect.right() - kMarkStrip / 2;
        const int cy = rect.bottom() - 9;
        QPainterPath arrow;
        if (it->descending) {
            arrow.moveTo(cx - 4, cy - 2);
            arrow.lineTo(cx + 4, cy - 2);
            arrow.lineTo(cx, cy + 3);
        } else {
            arrow.moveTo(cx - 4, cy + 3);
            arrow.lineTo(cx + 4, cy + 3);
            arrow.lineTo(cx, cy - 2);
        }
        arrow.closeSubpath();
        painter->fillPath(arrow, ink);
        // The place in the sort order tells something only when several columns sort.
        if (m_marks.size() > 1) {
            QFont small = painter->font();
            small.setPointSizeF(small.pointSizeF() * 0.75);
            painter->setFont(small);
            painter->setPen(ink);
            painter->drawText(QRect(cx - 8, cy - 16, 16, 11), Qt::AlignCenter, QString::number(it->place));
        }
    }
    // A filtered column keeps its funnel without the mouse, so the user can see where rows are
    // being held back.
    if (hasFilterButton(logical) && (m_hover == logical || m_filtered.contains(logical))) {
        const QRect b(rect.right() - kMarkStrip + 2, rect.top() + 3, 12, 12);
        // A funnel: solid while the column filters, outlined otherwise.
        QPainterPath funnel;
        funnel.moveTo(b.left() + 1, b.top() + 2);
        funnel.lineTo(b.right() - 1, b.top() + 2);
        funnel.lineTo(b.center().x() + 1.5, b.center().y() + 1);
        funnel.lineTo(b.center().x() + 1.5, b.bottom() - 1);
        funnel.lineTo(b.center().x() - 1.5, b.bottom() - 2);
        funnel.lineTo(b.center().x() - 1.5, b.center().y() + 1);
        funnel.closeSubpath();
        const bool on = m_filtered.contains(logical);
        const QColor c = on ? opt.palette.color(QPalette::Highlight) : ink;
        painter->setPen(QPen(c, 1));
        painter->setBrush(on ? QBrush(c) : Qt::NoBrush);
        painter->drawPath(funnel);
    }
    painter->restore();
}

// Finds a width at which the caption fits in kMaxLines without breaking a word. It starts just
// above the widest word and widens by 8 until the wrapped height fits: a widest word of 50 tries
// 51, 59, 67 and so on. The margin and the mark strip are added at the end.
int GridHeader::captionWidth(int logical) const
{
    const QString text = model() ? model()->headerData(logical, orientation(), Qt::DisplayRole).toString() : QString();
    const QFontMetrics fm = fontMetrics();
    int word = 0;
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
        word = qMax(word, fm.horizontalAdvance(w));
    // Zero tells the caller there is no caption to fit, as also happens without a model.
    if (word == 0)
        return 0;
    int room = word + 1;
    const int most = kMaxLines * fm.lineSpacing();
    while (fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height() > most)
        room += 8;
    return room + kMargin + kMarkStrip;
}

QSize GridHeader::sectionSizeFromContents(int logical) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logical);
    const QString text = model() ? model()->headerData(logical, orientation(), Qt::DisplayRole).toString() : QString();
    // Wraps at the section's present width when it has one, so the height follows what the user
    // has set: 100 wide leaves 80 for text.
    const int width = (sectionSize(logical) > 0 ? sectionSize(logical) : size.width()) - kMargin - kMarkStrip;
    const int lineHeight = fontMetrics().lineSpacing();
    const QRect bound = fontMetrics().boundingRect(QRect(0, 0, qMax(10, width), 1000), Qt::TextWordWrap, text);
    const int lines = qMin(kMaxLines, qMax(1, (bound.height() + lineHeight - 1) / lineHeight));
    // Three lines of 15 need 53; a single line would need 23 and is raised to kMinHeight.
    size.setHeight(qMax(kMinHeight, lines * lineHeight + 8));
    // The base size knows nothing of the marks, so their strip is added to the width.
    size.setWidth(size.width() + kMarkStrip);
    return size;
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    const int logical = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && filterButtonRect(logical).contains(event->position().toPoint())) {
        // Set before the signal, so a release that arrives while a slot is running is already
        // recognised. The base class is not told of the press, which keeps it from starting a sort
        // click or a column drag.
        m_buttonPressed = true;
        const QRect b = filterButtonRect(logical);
        // The menu opens at the button's left edge, just under the header.
        emit columnMenuRequested(logical, mapToGlobal(QPoint(b.left(), height())));
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // The matching press was kept from the base class, so its release is kept from it as well.
    if (m_buttonPressed) {
        m_buttonPressed = false;
        event->accept();
        return;
    }
    // Stored before the base handler runs, because that emits sectionClicked, which carries the
    // section but not the keys held.
    m_clickModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const int logical = logicalIndexAt(event->position().toPoint());
    // Repaints when the mouse enters another section, not at each move within one.
    if (logical != m_hover) {
        m_hover = logical;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::leaveEvent(QEvent* event)
{
    // No section has index -1, so the hover funnel disappears.
    m_hover = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    const int logical = logicalIndexAt(event->pos());
    // A right click anywhere on a filterable column asks for the same menu, but at the mouse
    // position; other columns keep the default handling.
    if (hasFilterButton(logical)) {
        emit columnMenuRequested(logical, event->globalPos());
        event->accept();
        return;
    }
    QHeaderView::contextMenuEvent(event);
}

// ---- row indicator

GridRowIndicator::GridRowIndicator(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(false);
    setFixedWidth(15);
}

QSize GridRowIndicator::sizeHint() const
{
    // Keeps the hint equal to the fixed width, whatever the base class would ask for the row
    // labels.
    return QSize(15, QHeaderView::sizeHint().height());
}

void GridRowIndicator::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    QStyleOptionHeader opt;
    // The per-section initialisation is left out on purpose of the look: the option carries no
    // label, so no row number is drawn.
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logical;
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    // Asked afresh at each paint, so the header must be repainted when the current row or its
    // state changes. Without a callback the rows stay unmarked.
    const Mark mark = m_markOf ? m_markOf(logical) : Mark::None;
    if (mark == Mark::None)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = opt.palette.color(QPalette::ButtonText);
    const QPoint c = rect.center();
    switch (mark) {
    case Mark::Current: {
        // A small triangle pointing right, towards the row's cells.
        QPainterPath p;
        p.moveTo(c.x() - 2, c.y() - 4);
        p.lineTo(c.x() + 3, c.y());
        p.lineTo(c.x() - 2, c.y() + 4);
        p.closeSubpath();
        painter->fillPath(p, ink);
        break;
    }
    case Mark::Editing:
        // An upright bar, 3 wide and 11 high, centred on the row.
        painter->fillRect(QRect(c.x() - 1, c.y() - 5, 3, 11), ink);
        break;
    case Mark::Inserting:
        painter->setPen(ink);
        painter->drawText(rect, Qt::AlignCenter, u"*"_s);
        break;
    case Mark::None:
        break;
    }
    painter->restore();
}

} // namespace ui
