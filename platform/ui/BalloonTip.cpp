/*
 * Puts up a small notice under a control and takes it down after a timeout, on a click, or when
 * the control's window hides. showAt closes the balloon still showing, fills and sizes the new
 * one, places it and then starts the timer; sizing has to come before place, which reads the width
 * and height. The static s_current follows the latest balloon through a QPointer, which clears
 * itself once the widget is deleted on closing. paintEvent and stemPoint take the stem's position
 * from the same right inset, so the two agree.
 */
#include "platform/ui/BalloonTip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int kStemHeight = 10;
constexpr int kStemWidth = 14;
constexpr int kStemInset = 18; // from the right edge to the stem's tip
constexpr int kRadius = 6;
constexpr int kTextWidth = 360; // widest line before wrapping
} // namespace

QPointer<BalloonTip> BalloonTip::s_current;

BalloonTip::BalloonTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text->setWordWrap(true);
    m_text->setMaximumWidth(kTextWidth);
    for (QLabel* l : { m_title, m_text }) {
        l->setTextFormat(Qt::PlainText);
        // Clicks on the labels fall through to the balloon, whose mousePressEvent closes it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* layout = new QVBoxLayout(this);
    // The top margin leaves the stem's height free, so the labels start inside the body that
    // paintEvent draws below it.
    layout->setContentsMargins(10, kStemHeight + 6, 10, 8);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::close);
}

BalloonTip* BalloonTip::showAt(QWidget* target, const QString& title, const QString& text, int msecs)
{
    if (!target)
        return nullptr;
    if (s_current)
        s_current->close();
    auto* b = new BalloonTip(target->window());
    // A window of its own: it would stay on the screen when the control's window hides.
    target->window()->installEventFilter(b);
    b->m_title->setText(title);
    b->m_title->setVisible(!title.isEmpty());
    b->m_text->setText(text);
    // A word-wrapped label sizes itself narrow: lines run up to the widest the text needs.
    const QRect needed = b->m_text->fontMetrics().boundingRect(QRect(0, 0, kTextWidth, 10000), Qt::TextWordWrap, text);
    b->m_text->setMinimumWidth(needed.width() + 1);
    b->adjustSize();
    b->place(target);
    b->show();
    b->m_timer->start(qMax(0, msecs));
    s_current = b;
    return b;
}

BalloonTip* BalloonTip::current()
{
    return s_current && s_current->isVisible() ? s_current.data() : nullptr;
}

QString BalloonTip::title() const
{
    return m_title->text();
}

QString BalloonTip::text() const
{
    return m_text->text();
}

QPoint BalloonTip::stemPoint() const
{
    return mapToGlobal(QPoint(width() - kStemInset, 0));
}

void BalloonTip::place(QWidget* target)
{
    const QPoint tip = target->mapToGlobal(QPoint(target->width() / 2, target->height()));
    // The left edge is chosen so that the stem's tip lands on the control's middle: with a width
    // of 200 and a tip at x 500, the window starts at 318 and the stem stands at 318 + 182.
    QPoint topLeft(tip.x() - (width() - kStemInset), tip.y());
    // Kept on the screen, the stem then no longer meets the control exactly.
    if (const QScreen* s = QGuiApplication::screenAt(tip)) {
        const QRect area = s->availableGeometry();
        // The inner qMax keeps the upper bound from falling below the lower one when the balloon
        // is wider than the screen area; it then starts at the left edge.
        topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - width())));
        topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(topLeft);
}

void BalloonTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, kStemHeight + 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    const qreal x = width() - kStemInset;
    QPainterPath stem;
    stem.moveTo(x, 0.5);
    // The stem's base reaches one pixel into the body, so that united joins both shapes into one
    // outline with no line between them.
    stem.lineTo(x - kStemWidth / 2.0, body.top() + 1);
    stem.lineTo(x + kStemWidth / 2.0, body.top() + 1);
    stem.closeSubpath();
    path = path.united(stem);
    p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    p.setBrush(palette().color(QPalette::ToolTipBase));
    p.drawPath(path);
}

void BalloonTip::mousePressEvent(QMouseEvent*)
{
    close();
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == parent())
        close();
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
