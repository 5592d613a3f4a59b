/*
 * Lays waiting indicators over a form as its direct child widgets. The overlay is found again by
 * its object name, and an event filter on the form keeps it the same size. The wait box is one
 * widget that changes parent; as a child it is destroyed with the form it stands on, and the
 * guarded pointer then turns null, so that the next showOn() makes another.
 */
#include "platform/ui/WaitPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {
const QString kOverlayName = u"pnlLoading_"_s;
constexpr int kOverlayAlpha = 120; // of 255
} // namespace

BusyOverlay::BusyOverlay(QWidget* form)
    : QWidget(form)
{
    setObjectName(kOverlayName);
    hide();
    form->installEventFilter(this);
}

BusyOverlay* BusyOverlay::of(QWidget* form, bool create)
{
    if (!form)
        return nullptr;
    // Direct children only, so that the overlay of a form nested in this one is not taken for its
    // own.
    if (auto* o = form->findChild<BusyOverlay*>(kOverlayName, Qt::FindDirectChildrenOnly))
        return o;
    return create ? new BusyOverlay(form) : nullptr;
}

void BusyOverlay::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void BusyOverlay::cover()
{
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

bool BusyOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Not consumed: the form still has to handle its own resize.
    return false;
}

void BusyOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kOverlayAlpha));
    if (m_caption.isEmpty())
        return;
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

QPointer<WaitPanel> WaitPanel::s_shared;

WaitPanel::WaitPanel()
    : m_caption(new QLabel(u"İŞLEM DEVAM EDİYOR. LÜTFEN BEKLEYİN"_s, this))
{
    setFixedSize(360, 162);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QFont f = m_caption->font();
    f.setBold(true);
    m_caption->setFont(f);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    hide();
}

WaitPanel* WaitPanel::shared()
{
    return s_shared;
}

WaitPanel* WaitPanel::showOn(QWidget* form)
{
    if (!form)
        return nullptr;
    if (!s_shared)
        s_shared = new WaitPanel;
    centreInFront(s_shared, form);
    return s_shared;
}

void WaitPanel::hideShared()
{
    if (s_shared)
        s_shared->hide();
}

QString WaitPanel::caption() const
{
    return m_caption->text();
}

void centreInFront(QWidget* widget, QWidget* form)
{
    // Only a direct child can stand in front of the form's other children and its overlay.
    if (widget->parentWidget() != form)
        widget->setParent(form);
    const QSize s = widget->size();
    // A 360 x 162 box on an 800 x 600 form goes to (220, 219).
    widget->move((form->width() - s.width()) / 2, (form->height() - s.height()) / 2);
    widget->raise();
    // setParent() hides a widget, so it has to be shown again after a move to another form.
    widget->show();
}

} // namespace ui
