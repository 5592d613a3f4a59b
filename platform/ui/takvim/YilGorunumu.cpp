/*
 * Lays out a year as twelve month boxes and turns a point in them into a day. yerlestir does the
 * measuring: it fills m_aylar with a rectangle per day and m_olayGunleri with the days that have
 * events. gunAlani, konum and ciz read those results, so they follow a new size only after
 * yerlestir has run again. m_kutular stays empty, because events show as bold day numbers, not as
 * boxes.
 */
#include "platform/ui/takvim/YilGorunumu.h"

#include "platform/ui/takvim/Takvim.h"
#include "platform/ui/takvim/TarihGezgini.h"

#include <QPainter>

namespace takvim {

YilGorunumu::YilGorunumu(Takvim* takvim, QWidget* parent)
    : GorunumTabani(takvim, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void YilGorunumu::yerlestir()
{
    m_kutular.clear();
    m_aylar.clear();
    const int yil = m_takvim->gorunenBaslangic().date().year();
    const int w = viewport()->width(), h = viewport()->height();
    const int sutunlar = w >= h ? 4 : 3, satirlar = 12 / sutunlar;
    const int bosluk = 10;
    const int baslik = fontMetrics().height() + 8;
    for (int a = 0; a < 12; ++a) {
        const int sut = a % sutunlar, sat = a / sutunlar;
        const QRect kutu(sut * w / sutunlar + bosluk / 2, sat * h / satirlar + bosluk / 2, w / sutunlar - bosluk,
            h / satirlar - bosluk);
        AyKutusu ak { a + 1, kutu, QRect(kutu.left(), kutu.top(), kutu.width(), baslik), {} };
        // A row of weekday letters, then six weeks.
        const int satir = (kutu.height() - baslik) / 7;
        const QDate ilk(yil, a + 1, 1);
        // Steps back to the Monday on or before the 1st: a month starting on a Wednesday (3) goes
        // back 2 days, so its 1st lands in cell 2. With at most 6 leading cells and 31 days, 42
        // cells are enough.
        const QDate basla = ilk.addDays(1 - ilk.dayOfWeek());
        for (int i = 0; i < 42; ++i) {
            const QDate g = basla.addDays(i);
            if (g.month() != a + 1)
                continue;
            // Both edges are computed from the full width, so rounding leaves no gaps: at width
            // 100 the fourth cell runs from 42 to 57 and the fifth starts at 57.
            const int x1 = kutu.left() + (i % 7) * kutu.width() / 7, x2 = kutu.left() + (i % 7 + 1) * kutu.width() / 7;
            ak.gunler.push_back({ g, QRect(x1, kutu.top() + baslik + (i / 7 + 1) * satir, x2 - x1, satir) });
        }
        m_aylar.push_back(std::move(ak));
    }
    m_olayGunleri.clear();
    const QDate yilBasi(yil, 1, 1), yilSonu(yil + 1, 1, 1);
    for (const auto& o : gosterilecekler()) {
        // An end is exclusive: an event ending on the 5th at 00:00 marks days up to the 4th. One
        // without length marks its start day.
        const QDate son = o.bitis > o.baslangic ? o.bitis.addSecs(-1).date() : o.baslangic.date();
        // Cut to the shown year at both ends. A day with several events is added more than once,
        // which the binary search in ciz does not mind; it only needs the sorting below.
        for (QDate g = std::max(o.baslangic.date(), yilBasi); g <= son && g < yilSonu; g = g.addDays(1))
            m_olayGunleri.push_back(g.toJulianDay());
    }
    std::sort(m_olayGunleri.begin(), m_olayGunleri.end());
}

QRect YilGorunumu::gunAlani(const QDate& gun) const
{
    for (const auto& a : m_aylar)
        for (const auto& [g, r] : a.gunler)
            if (g == gun)
                return r;
    return {};
}

std::optional<Konum> YilGorunumu::konum(const QPoint& p) const
{
    // The title, the weekday letters and the gaps between boxes belong to no day and give nullopt.
    for (const auto& a : m_aylar)
        if (a.alan.contains(p))
            for (const auto& [g, r] : a.gunler)
                if (r.contains(p))
                    return Konum { g.startOfDay(), 86400 };
    return std::nullopt;
}

void YilGorunumu::ciz(QPainter& p, const QRect& alan)
{
    const QLocale dil = fnk_TakvimDili();
    const QDate bugun = QDate::currentDate();
    const QDateTime secBas = m_takvim->secimBaslangici(), secBit = m_takvim->secimBitisi();
    p.fillRect(viewport()->rect(), Qt::white);
    QFont kalin = font();
    kalin.setBold(true);
    for (const auto& a : m_aylar) {
        if (!a.alan.intersects(alan))
            continue;
        p.setPen(QColor(0xb8, 0xc4, 0xd4));
        p.drawRect(a.alan.adjusted(0, 0, -1, -1));
        p.fillRect(a.baslik, QColor(0xe4, 0xea, 0xf2));
        p.setPen(QColor(0x22, 0x2e, 0x3c));
        p.setFont(kalin);
        p.drawText(a.baslik, Qt::AlignCenter,
            dil.standaloneMonthName(a.ay) + QLatin1Char(' ')
                + QString::number(m_takvim->gorunenBaslangic().date().year()));
        p.setFont(font());
        const int satir = a.gunler.empty() ? 0 : a.gunler.front().second.height();
        for (int i = 0; i < 7; ++i) {
            const QRect r(a.alan.left() + i * a.alan.width() / 7, a.baslik.bottom() + 1, a.alan.width() / 7, satir);
            p.setPen(i >= 5 ? QColor(0xa0, 0x1c, 0x28) : QColor(0x5a, 0x66, 0x74));
            p.drawText(r, Qt::AlignCenter, dil.dayName(i + 1, QLocale::ShortFormat));
        }
        for (const auto& [g, r] : a.gunler) {
            // Overlap of half-open ranges: a selection ending at midnight does not colour the day
            // that begins then. Its colour wins over today's.
            const bool secili = secBas < g.addDays(1).startOfDay() && secBit > g.startOfDay();
            if (secili)
                p.fillRect(r.adjusted(1, 1, -1, -1), QColor(0xc4, 0xd9, 0xf5));
            else if (g == bugun)
                p.fillRect(r.adjusted(1, 1, -1, -1), QColor(0xfb, 0xe3, 0xb8));
            const bool olayli = std::binary_search(m_olayGunleri.begin(), m_olayGunleri.end(), g.toJulianDay());
            p.setFont(olayli ? kalin : font());
            p.setPen(g.dayOfWeek() >= 6 || fnk_ResmiTatil(g) ? QColor(0xa0, 0x1c, 0x28) : QColor(0x22, 0x2e, 0x3c));
            p.drawText(r, Qt::AlignCenter, QString::number(g.day()));
        }
        p.setFont(font());
    }
}

} // namespace takvim
