// The bar chart's painting: layout from the widget's size and font, no state but the drawing.
#include "core/ui/GrafikCizimU.h"

#include "core/NumberFormat.h"
#include "core/TurkishText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace anasayfa;

QList<AyEtiketi> fnk_AyEtiketleri(const QFontMetrics& fm, const QRect& alan)
{
    const double grup = alan.width() / 12.0;
    const int satir = fm.height();
    int uzun = 0, kisa = 0;
    for (int ay = 1; ay <= 12; ++ay) {
        uzun = std::max(uzun, fm.horizontalAdvance(fnk_AyAdi(ay)));
        kisa = std::max(kisa, fm.horizontalAdvance(fnk_AyAdi(ay).left(3)));
    }
    // Four pixels are kept free beside the widest name: in a plot 600 wide a group has 50, so 46
    // still fits whole and 47 turns all twelve names into three letters.
    const bool tam = uzun + 4 <= grup;
    const int en = tam ? uzun : kisa;
    // Every `adim`-th month, so that neighbouring names keep a gap of a few pixels.
    int adim = 1;
    // With groups of 20 pixels and short names of 25, 29 exceeds 20 but not 40, so the step
    // becomes 2 and months 1, 3, 5 and so on are named. The cap of 12 leaves at least the first
    // month.
    while (adim < 12 && en + 4 > grup * adim)
        ++adim;
    QList<AyEtiketi> out;
    for (int ay = 0; ay < 12; ay += adim) {
        const int merkez = alan.left() + int(grup * ay + grup / 2);
        const QString ad = tam ? fnk_AyAdi(ay + 1) : fnk_AyAdi(ay + 1).left(3);
        // When months are skipped a name may be wider than its group, so the rectangle grows with
        // the text instead of cutting it.
        const int w = std::max(int(grup), fm.horizontalAdvance(ad));
        out.append({ QRect(merkez - w / 2, alan.bottom() + 4, w, satir), ad });
    }
    return out;
}

TGrafikCizim::TGrafikCizim(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Painting may come before the first setCizim and reads two series by index, so a drawing is
    // set from the start.
    m_cizim = fnk_GrafikCizimi(Grafik::Cari, {});
}

void TGrafikCizim::setCizim(const GrafikCizimi& c)
{
    m_cizim = c;
    update();
}

void TGrafikCizim::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm(font());
    const int satir = fm.height();

    // Legend: a swatch and the name of each series, centred on top.
    int legendGenislik = 0;
    for (const GrafikSerisi& s : m_cizim.seriler)
        legendGenislik += 14 + 6 + fm.horizontalAdvance(s.ad.trimmed()) + 18;
    // A legend wider than the widget would give a negative start; it then begins at 4 and runs off
    // the right side only.
    int x = std::max(4, (width() - legendGenislik) / 2);
    const int legendY = 6;
    for (const GrafikSerisi& s : m_cizim.seriler) {
        const QRect kare(x, legendY + (satir - 12) / 2, 14, 12);
        p.fillRect(kare, s.zemin);
        p.setPen(s.kenar);
        // drawRect draws its right and bottom lines one pixel outside the given size, so the
        // outline is shrunk to stay on the swatch.
        p.drawRect(kare.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        const QString ad = s.ad.trimmed();
        p.drawText(QPoint(x + 20, legendY + fm.ascent()), ad);
        x += 14 + 6 + fm.horizontalAdvance(ad) + 18;
    }

    const GrafikEkseni e = fnk_GrafikEkseni(m_cizim);
    // Steps below 1 need decimals, or neighbouring grid lines would show the same rounded number.
    const QString desen = e.adim < 1 ? u"###,###,##0.00"_s : u"###,###,##0"_s;
    int solBosluk = 0;
    // The half step of slack absorbs rounding from repeated addition: three steps of 0.1 sum to
    // slightly more than 0.3, and a plain comparison with a top of 0.3 would lose that line. The
    // grid loop below must use the same bounds, so that the margin fits every label drawn.
    for (double v = e.alt; v <= e.ust + e.adim / 2; v += e.adim)
        solBosluk = std::max(solBosluk, fm.horizontalAdvance(formatFloat(desen, v)));
    const QRect alan(solBosluk + 12, legendY + satir + 10, width() - solBosluk - 12 - 8,
        height() - (legendY + satir + 10) - satir - 10);
    if (alan.width() < 24 || alan.height() < 24)
        return;
    // Maps a value linearly to a pixel row, growing upwards: on an axis from 0 to 100 over 200
    // pixels, 25 lies 50 above the bottom. The axis ends must differ, since their distance is the
    // divisor.
    auto yKonum
        = [&](double v) { return alan.bottom() - int(std::lround((v - e.alt) / (e.ust - e.alt) * alan.height())); };

    // Grid lines with their values.
    for (double v = e.alt; v <= e.ust + e.adim / 2; v += e.adim) {
        const int y = yKonum(v);
        p.setPen(QColor(0xe1, 0xe6, 0xec));
        p.drawLine(alan.left(), y, alan.right(), y);
        p.setPen(QColor(0x55, 0x60, 0x6c));
        // Adding steps up from a negative start can miss zero by a tiny remainder, which is shown
        // as a plain 0.
        const QString metin = formatFloat(desen, std::abs(v) < e.adim / 1e6 ? 0.0 : v);
        p.drawText(QRect(0, y - satir / 2, solBosluk + 6, satir), Qt::AlignRight | Qt::AlignVCenter, metin);
    }
    const int sifirY = yKonum(0);
    p.setPen(QColor(0x8a, 0x94, 0xa0));
    p.drawLine(alan.left(), sifirY, alan.right(), sifirY);

    // Month groups: two bars each, the months' names below.
    const double grup = alan.width() / 12.0;
    // A group of 50 pixels gets two bars of 16, which leaves 18 as the gap to the next month.
    const int cubuk = std::max(2, int(grup * 0.32));
    for (int ay = 0; ay < 12; ++ay) {
        const int merkez = alan.left() + int(grup * ay + grup / 2);
        for (int s = 0; s < 2; ++s) {
            const GrafikSerisi& seri = m_cizim.seriler[size_t(s)];
            const int y = yKonum(seri.deger[size_t(ay)]);
            // The bars meet at the group's centre: with centre 65 and width 16 they cover 49 to 64
            // and 65 to 80, as QRect includes both corner points. Ordering the two heights lets
            // negative values hang below the zero line.
            const QRect r(QPoint(merkez - cubuk + s * cubuk, std::min(y, sifirY)),
                QPoint(merkez - 1 + s * cubuk, std::max(y, sifirY)));
            // A zero value would still give a rectangle one pixel high, so nothing is drawn for
            // it.
            if (seri.deger[size_t(ay)] == 0)
                continue;
            p.fillRect(r, seri.zemin);
            p.setPen(seri.kenar);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (const AyEtiketi& e : fnk_AyEtiketleri(fm, alan))
        p.drawText(e.yer, Qt::AlignCenter, e.ad);
}
