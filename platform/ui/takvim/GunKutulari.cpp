/*
 * Lays out and paints one box per day for the week and month views. yerlestir() turns the viewport
 * size and the font height into day boxes in m_gunler, and turns the events to show into rows in
 * m_kutular, counting those that did not fit. ciz() and konum() then work only from these two
 * lists, so a layout has to come before painting or hit-testing and has to be repeated when the
 * size, font, dates or events change. The choice between week and month is read from the Takvim
 * whenever it is needed.
 */
#include "platform/ui/takvim/GunKutulari.h"

#include "platform/ui/takvim/Takvim.h"

#include <QPainter>

namespace takvim {

GunKutulari::GunKutulari(Takvim* takvim, QWidget* parent)
    : GorunumTabani(takvim, parent)
{
    // The boxes are fitted to the viewport, and events that find no room are counted instead of
    // scrolled to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool GunKutulari::ay() const
{
    return m_takvim->gorunum() == Gorunum::Ay;
}

// yerlestir() starts the event rows below this height and ciz() paints the day header with it, so
// both must take it from here or the rows would overlap the header.
int GunKutulari::baslikYuksekligi() const
{
    return fontMetrics().height() + 8;
}

int GunKutulari::satirYuksekligi() const
{
    return fontMetrics().height() + 6;
}

std::vector<GunKutulari::GunKutusu> GunKutulari::gunKutulari() const
{
    std::vector<GunKutusu> v;
    const QDate ilk = m_takvim->gorunenBaslangic().date();
    const int w = viewport()->width(), h = viewport()->height();
    if (ay()) {
        const int ust = baslikYuksekligi();
        // Six rows of seven days. The boxes start below the strip of weekday names, so 42 dates
        // are laid out even when the month needs fewer weeks.
        for (int i = 0; i < 42; ++i) {
            const int sat = i / 7, sut = i % 7;
            // Both edges come from the same formula, so a box ends where its neighbour begins and
            // rounding leaves no gap. With w = 100 the first columns are 0 to 14, 14 to 28, 28 to
            // 42 and 42 to 57.
            const int x1 = sut * w / 7, x2 = (sut + 1) * w / 7;
            const int y1 = ust + sat * (h - ust) / 6, y2 = ust + (sat + 1) * (h - ust) / 6;
            v.push_back({ ilk.addDays(i), QRect(x1, y1, x2 - x1, y2 - y1) });
        }
        return v;
    }
    for (int i = 0; i < 7; ++i) {
        const int sut = i < 3 ? 0 : 1;
        // Days 0 to 2 fill the left column and days 3 to 6 the right one. Day 6 would land in row
        // 3, so it is held at row 2 and shares that row with day 5.
        const int sat = i < 3 ? i : std::min(i - 3, 2);
        const int x1 = sut * w / 2, x2 = (sut + 1) * w / 2;
        int y1 = sat * h / 3, y2 = (sat + 1) * h / 3;
        // Days 5 and 6 split the last box at the same midpoint: with h = 300, day 5 takes 200 to
        // 250 and day 6 takes 250 to 300.
        if (i == 5)
            y2 = (y1 + y2) / 2;
        else if (i == 6)
            y1 = (y1 + y2) / 2;
        v.push_back({ ilk.addDays(i), QRect(x1, y1, x2 - x1, y2 - y1) });
    }
    return v;
}

void GunKutulari::yerlestir()
{
    m_kutular.clear();
    m_gunler = gunKutulari();
    std::vector<Olay> olaylar = gosterilecekler();
    // All-day and multi-day events head each day.
    std::stable_sort(olaylar.begin(), olaylar.end(), [](const Olay& a, const Olay& b) {
        // One second is taken off the end so that an event from 22:00 to midnight still counts as
        // a one-day event and is not moved to the head.
        const bool ta = a.tumGun() || a.baslangic.date() != a.bitis.addSecs(-1).date();
        const bool tb = b.tumGun() || b.baslangic.date() != b.bitis.addSecs(-1).date();
        return ta != tb ? ta : a.baslangic < b.baslangic;
    });
    const int bh = baslikYuksekligi(), lh = satirYuksekligi();
    for (GunKutusu& g : m_gunler) {
        // The limits are taken from startOfDay() and not by adding 24 hours, so a day on which the
        // clocks change keeps its true length.
        const QDateTime bas = g.gun.startOfDay(), bit = g.gun.addDays(1).startOfDay();
        std::vector<const Olay*> gunun;
        // An event is listed on each day it overlaps, and one ending exactly at midnight is left
        // out of the day that begins there. The second half of the test keeps an event of no
        // length that starts at that midnight.
        for (const auto& o : olaylar)
            if (o.baslangic < bit && (o.bitis > bas || o.baslangic >= bas))
                gunun.push_back(&o);
        // With a box 100 high, a header of 24 and rows of 22, (100 - 24 - 4) / 22 gives 3 rows.
        // Three events all show; of five only two do, the third row is left for the "+3" text, and
        // gizli is 3.
        const int sigan = std::max(0, (g.alan.height() - bh - 4) / lh);
        int gosterilen = int(gunun.size());
        if (gosterilen > sigan)
            gosterilen = std::max(0, sigan - 1); // the last line tells how many more
        g.gizli = int(gunun.size()) - gosterilen;
        for (int i = 0; i < gosterilen; ++i) {
            const QRect r(g.alan.left() + 3, g.alan.top() + bh + 2 + i * lh, g.alan.width() - 6, lh - 2);
            m_kutular.push_back({ r, *gunun[size_t(i)], false });
        }
    }
}

std::optional<Konum> GunKutulari::konum(const QPoint& p) const
{
    // A point outside the boxes, such as one on the month's strip of weekday names, has no date
    // and gives nullopt.
    for (const auto& g : m_gunler)
        if (g.alan.contains(p))
            return Konum { g.gun.startOfDay(), 86400 };
    return std::nullopt;
}

void GunKutulari::ciz(QPainter& p, const QRect& alan)
{
    const QLocale dil = fnk_TakvimDili();
    const QDate bugun = QDate::currentDate();
    const QDateTime secBas = m_takvim->secimBaslangici(), secBit = m_takvim->secimBitisi();
    // A day well inside the grid tells which month is shown: if the grid starts up to six days
    // before the first, adding 15 lands between the 10th and the 16th.
    const int anaAy = m_takvim->gorunenBaslangic().date().addDays(15).month();
    const int bh = baslikYuksekligi();
    const QFontMetrics fm = fontMetrics();
    p.fillRect(viewport()->rect(), Qt::white);
    if (ay()) {
        const int w = viewport()->width();
        p.fillRect(QRect(0, 0, w, bh), QColor(0xe4, 0xea, 0xf2));
        p.setPen(QColor(0x22, 0x2e, 0x3c));
        // The width of one name, that of day 6, decides the format for the whole strip, so long
        // and short names are not mixed. With columns 100 wide, that name may take up to 92
        // pixels.
        for (int i = 0; i < 7; ++i)
            p.drawText(QRect(i * w / 7, 0, w / 7, bh), Qt::AlignCenter,
                dil.dayName(i + 1,
                    fm.horizontalAdvance(dil.dayName(6)) + 8 > w / 7 ? QLocale::ShortFormat : QLocale::LongFormat));
    }
    for (const GunKutusu& g : m_gunler) {
        if (!g.alan.intersects(alan))
            continue;
        const bool baskaAy = ay() && g.gun.month() != anaAy;
        // The selection is half open, so one ending at midnight does not colour the day that
        // begins then.
        const bool secili = secBas < g.gun.addDays(1).startOfDay() && secBit > g.gun.startOfDay();
        QColor zemin = baskaAy ? QColor(0xee, 0xf1, 0xf5) : Qt::white;
        if (secili)
            zemin = QColor(0xc4, 0xd9, 0xf5);
        p.fillRect(g.alan, zemin);
        const QRect baslik(g.alan.left(), g.alan.top(), g.alan.width(), bh);
        QColor baslikZemini = baskaAy ? QColor(0xe6, 0xe9, 0xee) : QColor(0xe9, 0xee, 0xf5);
        if (g.gun == bugun)
            baslikZemini = QColor(0xfb, 0xe3, 0xb8);
        p.fillRect(baslik, baslikZemini);
        QString metin;
        if (!ay())
            metin = dil.dayName(g.gun.dayOfWeek()) + QLatin1Char(' ') + g.gun.toString(QStringLiteral("dd.MM.yyyy"));
        else if (g.gun.day() == 1)
            metin = QString::number(g.gun.day()) + QLatin1Char(' ') + dil.standaloneMonthName(g.gun.month());
        else
            metin = QString::number(g.gun.day());
        const bool haftaSonu = g.gun.dayOfWeek() >= 6;
        p.setPen(
            baskaAy ? QColor(0x98, 0xa2, 0xae) : (haftaSonu ? QColor(0xa0, 0x1c, 0x28) : QColor(0x22, 0x2e, 0x3c)));
        p.drawText(baslik.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
            fm.elidedText(metin, Qt::ElideRight, baslik.width() - 12));
        p.setPen(QColor(0xb8, 0xc4, 0xd4));
        // A one-pixel pen draws a rectangle's right and bottom lines just outside its size; taking
        // one off keeps the frame within the box.
        p.drawRect(g.alan.adjusted(0, 0, -1, -1));
        if (g.gizli > 0) {
            const QString ek = QStringLiteral("+%1").arg(g.gizli);
            const QRect r(
                g.alan.left() + 4, g.alan.bottom() - satirYuksekligi(), g.alan.width() - 8, satirYuksekligi() - 2);
            p.setPen(QColor(0x1c, 0x3f, 0x8c));
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, ek);
            p.setFont(font());
        }
    }
    // Events come after the day boxes, since the background fill of a box would otherwise cover
    // them.
    for (const auto& k : m_kutular) {
        if (!k.alan.intersects(alan))
            continue;
        const Olay& o = k.olay;
        QString zaman;
        if (!o.tumGun()) {
            zaman = o.baslangic.toString(QStringLiteral("HH:mm"));
            // The end time is added only in the week view, and only when the text takes less than
            // a third of the row. If the range is 80 pixels wide, the row must be wider than 240.
            if (!ay() && fm.horizontalAdvance(QStringLiteral("00:00 - 00:00 ")) * 3 < k.alan.width())
                zaman += QStringLiteral(" - ") + o.bitis.toString(QStringLiteral("HH:mm"));
        }
        olayCiz(p, k, zaman);
    }
}

} // namespace takvim
