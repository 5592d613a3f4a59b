// A grid cell's push button: see HucreDugmesi.h.
#include "cari/HucreDugmesi.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QWidget>

void fnk_HucreDugmesiCiz(QPainter* p, const QStyleOptionViewItem& hucre, const QRect& dugme, const QString& metin)
{
    QStyleOptionButton b;
    b.rect = dugme;
    b.text = metin;
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.palette = hucre.palette;
    b.fontMetrics = hucre.fontMetrics;
    // A null `hucre.widget` is allowed: the application's style then draws the button and `w` goes
    // on to it as null.
    const QWidget* w = hucre.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
}

bool fnk_HucreDugmesineTiklandi(const QEvent* event, const QRect& dugme)
{
    // The type is tested before the cast, because only a mouse event may be read as QMouseEvent;
    // any other event answers false here.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* m = static_cast<const QMouseEvent*>(event);
    return m->button() == Qt::LeftButton && dugme.contains(m->position().toPoint());
}
