/*
 * Shows one day as a horizontal time line, each event as a bar on a row of its own, under a header
 * that vertical scrolling leaves in place. x turns a time into a pixel with the horizontal scroll
 * taken off, and konum goes back to a half-hour slot. yerlestir sets the scroll ranges and stores
 * the visible bars in m_kutular, which ciz draws. secimiGoster does not scroll itself: it leaves
 * an hour in m_bekleyenSaat for yerlestir to apply.
 */
#include "platform/ui/takvim/ZamanCizelgesi.h"

#include "platform/ui/takvim/Takvim.h"

#include <QPainter>
#include <QScrollBar>

namespace takvim {

ZamanCizelgesi::ZamanCizelgesi(Takvim* takvim, QWidget* parent)
    : GorunumTabani(takvim, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int ZamanCizelgesi::saatGenisligi() const
{
    // Twelve hours in sight, never narrower than the hour's text.
    return std::max(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) * 2 + 16, viewport()->width() / 12);
}

// Height of the header, two equal rows: the day's title and the hours. ciz works out one such row
// on its own, so the two must change together.
int ZamanCizelgesi::ust() const
{
    return 2 * (fontMetrics().height() + 8);
}

int ZamanCizelgesi::satirYuksekligi() const
{
    return fontMetrics().height() + 12;
}

int ZamanCizelgesi::x(const QDateTime& t) const
{
    const QDateTime gunBasi = m_takvim->gorunenBaslangic();
    // Times outside the day fall on its edges. With 100 pixels an hour, 09:30 is 34200 seconds, so
    // 950 before the scroll is taken off.
    const qint64 sn = std::clamp<qint64>(gunBasi.secsTo(t), 0, 86400);
    return int(sn * saatGenisligi() / 3600) - horizontalScrollBar()->value();
}

void ZamanCizelgesi::yerlestir()
{
    m_kutular.clear();
    const int sw = saatGenisligi(), u = ust(), sy = satirYuksekligi();
    const std::vector<Olay> olaylar = gosterilecekler();
    QScrollBar* yatay = horizontalScrollBar();
    QScrollBar* dikey = verticalScrollBar();
    yatay->setRange(0, std::max(0, 24 * sw - viewport()->width()));
    yatay->setPageStep(viewport()->width());
    yatay->setSingleStep(sw / 2);
    const int gorunur = std::max(0, viewport()->height() - u);
    dikey->setRange(0, std::max(0, int(olaylar.size()) * sy + 8 - gorunur));
    dikey->setPageStep(gorunur);
    dikey->setSingleStep(sy);
    if (m_bekleyenSaat >= 0 && viewport()->width() > 0) {
        const int saat = m_bekleyenSaat;
        const int onceki = yatay->value();
        // Cleared before setValue, which can run this method again through scrolling; that inner
        // run must not find the hour still waiting. If the value does not move, being there
        // already or at its limit, the layout goes on below.
        m_bekleyenSaat = -1;
        yatay->setValue(saat * sw);
        if (yatay->value() != onceki)
            return; // scrolling laid it out again
    }
    const QDateTime gunBasi = m_takvim->gorunenBaslangic(), gunSonu = m_takvim->gorunenBitis();
    const QRect izgara(0, u, viewport()->width(), gorunur);
    for (size_t i = 0; i < olaylar.size(); ++i) {
        const Olay& o = olaylar[i];
        const int x1 = x(std::max(o.baslangic, gunBasi));
        const int x2 = std::max(x1 + 8, x(std::min(o.bitis, gunSonu)));
        const QRect r(x1, u + 4 + int(i) * sy - dikey->value(), x2 - x1, sy - 4);
        const QRect gorunen = r.intersected(izgara);
        // The last value is true only when the event ends by the day's end and its right edge is
        // not cut off by the viewport, since a cut edge is not the event's real end.
        if (!gorunen.isEmpty())
            m_kutular.push_back({ gorunen, o, o.bitis <= gunSonu && gorunen.right() == r.right() });
    }
}

void ZamanCizelgesi::secimiGoster()
{
    const QDateTime s = m_takvim->secimBaslangici();
    const int sx = x(s);
    // Asks for a scroll only when the start is off to the left or within half an hour's width of
    // the right edge. The full hour is used, 14 for 14:30.
    if (sx < 0 || sx >= viewport()->width() - saatGenisligi() / 2)
        m_bekleyenSaat = s.time().hour();
    yenidenCiz();
}

bool ZamanCizelgesi::uzatmaKenarinda(const OlayKutusu& k, const QPoint& p) const
{
    return k.uzatilabilir && p.x() >= k.alan.right() - 4;
}

std::optional<Konum> ZamanCizelgesi::konum(const QPoint& p) const
{
    if (p.y() < ust())
        return std::nullopt;
    const int yarim = saatGenisligi() / 2;
    // Adds back the scroll that x takes off. With 100-pixel hours scrolled by 800, a point at 130
    // gives 930 / 50 = slot 18, which is 09:00; the clamp keeps points past the ends in the first
    // or last half hour.
    const int slot = std::clamp((p.x() + horizontalScrollBar()->value()) / yarim, 0, 47);
    return Konum { m_takvim->gorunenBaslangic().addSecs(qint64(slot) * 1800), 1800 };
}

void ZamanCizelgesi::ciz(QPainter& p, const QRect&)
{
    const QLocale dil = fnk_TakvimDili();
    const int w = viewport()->width(), h = viewport()->height();
    const int sw = saatGenisligi(), u = ust(), satir = fontMetrics().height() + 8;
    const QDate gun = m_takvim->gorunenBaslangic().date();
    const QDateTime secBas = m_takvim->secimBaslangici(), secBit = m_takvim->secimBitisi();
    const bool isGunu = gun.dayOfWeek() <= 5;
    p.fillRect(viewport()->rect(), Qt::white);
    for (int s = 0; s < 48; ++s) {
        const QDateTime t = gun.startOfDay().addSecs(qint64(s) * 1800);
        const int x1 = x(t), x2 = x(t.addSecs(1800));
        if (x2 < 0 || x1 > w)
            continue;
        QColor zemin = isGunu && t.time() >= m_takvim->isBaslangici() && t.time() < m_takvim->isBitisi()
            ? QColor(0xff, 0xff, 0xff)
            : QColor(0xee, 0xf1, 0xf6);
        if (t >= secBas && t < secBit)
            zemin = QColor(0xc4, 0xd9, 0xf5);
        p.fillRect(QRect(x1, u, x2 - x1, h - u), zemin);
        p.setPen(s % 2 ? QColor(0xe6, 0xea, 0xf0) : QColor(0xc9, 0xd3, 0xdf));
        p.drawLine(x1, u, x1, h);
    }
    p.save();
    // Keeps the bars and the text beside them out of the header. restore() lifts the clip before
    // the header is drawn, which would otherwise be cut away.
    p.setClipRect(QRect(0, u, w, h - u));
    const QFontMetrics fm = fontMetrics();
    for (const auto& k : m_kutular) {
        const Olay& o = k.olay;
        const QString zaman = o.tumGun() ? QStringLiteral("Tüm gün")
                                         : o.baslangic.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ")
                + o.bitis.toString(QStringLiteral("HH:mm"));
        // A bar too short for its text has it beside it.
        const QString yazi
            = zaman + QLatin1Char(' ') + o.konu + (o.yer.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(o.yer));
        const bool sigar = fm.horizontalAdvance(yazi) + 32 <= k.alan.width();
        olayCiz(p, k, zaman, sigar);
        if (!sigar) {
            p.setPen(QColor(0x33, 0x3d, 0x4a));
            p.drawText(
                QRect(k.alan.right() + 6, k.alan.top(), w, k.alan.height()), Qt::AlignVCenter | Qt::AlignLeft, yazi);
        }
    }
    p.restore();

    // The day's title and the hours on top.
    p.fillRect(QRect(0, 0, w, u), QColor(0xf4, 0xf6, 0xf9));
    p.fillRect(QRect(0, 0, w, satir), QColor(0xe4, 0xea, 0xf2));
    p.setPen(QColor(0x22, 0x2e, 0x3c));
    QFont kalin = font();
    kalin.setBold(true);
    p.setFont(kalin);
    p.drawText(QRect(8, 0, w - 16, satir), Qt::AlignVCenter | Qt::AlignLeft,
        dil.dayName(gun.dayOfWeek()) + QLatin1Char(' ') + gun.toString(QStringLiteral("dd.MM.yyyy")));
    p.setFont(font());
    for (int s = 0; s < 24; ++s) {
        // The hours go through x like the slots below, so they follow sideways scrolling while the
        // title above them stays put.
        const int x1 = x(gun.startOfDay().addSecs(qint64(s) * 3600));
        if (x1 + sw < 0 || x1 > w)
            continue;
        p.setPen(QColor(0xb8, 0xc4, 0xd4));
        p.drawLine(x1, satir, x1, u);
        p.setPen(QColor(0x3a, 0x4a, 0x5e));
        p.drawText(QRect(x1 + 4, satir, sw - 8, u - satir), Qt::AlignVCenter | Qt::AlignLeft,
            QTime(s, 0).toString(QStringLiteral("HH:mm")));
    }
    p.setPen(QColor(0x9a, 0xaa, 0xbe));
    p.drawLine(0, u - 1, w, u - 1);
}

} // namespace takvim
