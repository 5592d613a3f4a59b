#pragma once
// What the scheduler's views share: the event boxes laid out from the shown events, hit tests, and
// the mouse (selecting a range, selecting events with Ctrl, dragging an event to move it or its
// edge to stretch it, double click). A view says where each event goes and which time lies under a
// point; the drag works on those times, so it snaps to the view's step (a slot or a day).
#include "platform/ui/takvim/TakvimOlay.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

namespace takvim {

class Takvim;

// Whether two shown events are the same one (an occurrence has no id of its own).
bool fnk_AyniOlay(const Olay& a, const Olay& b);
QLocale fnk_TakvimDili();
// An event's fill and its label stripe.
QColor fnk_OlayZemini(const Olay& o);
QColor fnk_EtiketRengi(const Olay& o);

struct OlayKutusu {
    QRect alan;
    Olay olay;
    bool uzatilabilir = false; // its stretching edge is shown
};

// A time under a point and the step the mouse moves it by.
struct Konum {
    QDateTime zaman;
    qint64 adimSaniye = 1800;
};

class GorunumTabani : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GorunumTabani(Takvim* takvim, QWidget* parent = nullptr);

    // The events or the selection changed: lay out again and repaint.
    void yenidenCiz();
    // The selection moved from outside (a view switch, the navigator): bring it into sight.
    virtual void secimiGoster() { }
    const std::vector<OlayKutusu>& kutular() const { return m_kutular; }
    // The point of an event's box (for tests and keys); nullopt when it is not shown.
    std::optional<QRect> olayAlani(const Olay& o) const;

protected:
    // Lays out `m_kutular` from `gosterilecekler()` for the current size and scroll.
    virtual void yerlestir() = 0;
    virtual void ciz(QPainter& p, const QRect& alan) = 0;
    virtual std::optional<Konum> konum(const QPoint& p) const = 0;
    // Whether `p` lies on the edge of a box that stretches the event.
    virtual bool uzatmaKenarinda(const OlayKutusu& k, const QPoint& p) const;
    virtual Qt::CursorShape uzatmaImleci() const { return Qt::SizeVerCursor; }

    // The shown events, the one being dragged at its new place.
    std::vector<Olay> gosterilecekler() const;
    // Draws an event's box: fill, label stripe, a recurrence mark and, with `metinli`, its time, subject
    // and location.
    void olayCiz(QPainter& p, const OlayKutusu& k, const QString& zamanMetni, bool metinli = true) const;
    bool seciliMi(const Olay& o) const;

    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    Takvim* m_takvim;
    std::vector<OlayKutusu> m_kutular;

private:
    const OlayKutusu* kutuBul(const QPoint& p) const;

    enum class Islem { Yok, Secim, Tasima, Uzatma };
    Islem m_islem = Islem::Yok;
    QPoint m_basilanNokta;
    Konum m_basilanKonum;
    bool m_suruklendi = false;
    Olay m_suruklenen;
    QDateTime m_yeniBas, m_yeniBit;
};

} // namespace takvim
