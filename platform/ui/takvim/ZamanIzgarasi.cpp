/*
 * Lays out and paints one or more days as columns of 48 half-hour slots, under a header and a band
 * for long events. The layout pass turns the events into boxes in m_kutular; painting and the
 * mapping from points to times take the same measures from olcu(), so they agree on every pixel.
 * The band's height depends on the rows it needs, so the layout settles m_bantSatirSayisi before
 * it measures the slot area. Showing the selection does not scroll by itself: it leaves a slot
 * number in m_bekleyenSatir, which the layout uses once there is room.
 */
#include "platform/ui/takvim/ZamanIzgarasi.h"

#include "platform/ui/takvim/Takvim.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace takvim {

namespace {

constexpr int slotSaniye_ZamanIzgarasi = 1800;
constexpr int slotSayisi_ZamanIzgarasi = 48;

// An event of 24 hours or more goes to the band even when it is not marked all-day. One from 22:00
// to 02:00 stays in the slots and is split at midnight.
bool bantta_ZamanIzgarasi(const Olay& o)
{
    return o.tumGun() || o.baslangic.secsTo(o.bitis) >= 86400;
}

} // namespace

// The vertical bar is shown at all times, so the viewport width, from which the columns are
// computed, does not change with the scroll range.
ZamanIzgarasi::ZamanIzgarasi(Takvim* takvim, QWidget* parent)
    : GorunumTabani(takvim, parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

int ZamanIzgarasi::slotYuksekligi() const
{
    return std::max(fontMetrics().height() + 8, 24);
}

int ZamanIzgarasi::bantSatirYuksekligi() const
{
    return fontMetrics().height() + 8;
}

// Measures afresh from font, viewport and visible range. The result is a snapshot: after
// m_bantSatirSayisi changes, an Olcu taken earlier still holds the old bant and ust.
ZamanIzgarasi::Olcu ZamanIzgarasi::olcu() const
{
    Olcu o;
    o.cetvel = fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 24;
    o.baslik = fontMetrics().height() + 12;
    o.bant = m_bantSatirSayisi * bantSatirYuksekligi() + 8;
    o.ust = o.baslik + o.bant;
    o.slot = slotYuksekligi();
    o.ilkGun = m_takvim->gorunenBaslangic().date();
    // The end day is not counted: Monday to Saturday gives 5 columns. The minimum of 1 keeps the
    // column width below from dividing by zero.
    o.gunSayisi = std::max<qint64>(1, o.ilkGun.daysTo(m_takvim->gorunenBitis().date()));
    o.sutun = double(viewport()->width() - o.cetvel) / o.gunSayisi;
    return o;
}

// Both edges are cut from the fractional width, so neighbouring columns meet without gaps. With a
// 60 pixel ruler and a column width of 188.6, the edges fall at 60, 248, 437 and so on.
QRect ZamanIzgarasi::sutunAlani(const Olcu& o, int gun) const
{
    const int x1 = o.cetvel + int(gun * o.sutun);
    const int x2 = o.cetvel + int((gun + 1) * o.sutun);
    return QRect(x1, 0, x2 - x1, viewport()->height());
}

void ZamanIzgarasi::yerlestir()
{
    m_kutular.clear();
    // bant and the Parca entries below point into this vector, so it must not change before the
    // method ends.
    const std::vector<Olay> olaylar = gosterilecekler();
    Olcu o = olcu();
    const QDateTime ilk = o.ilkGun.startOfDay();
    // Days outside the visible range are pulled to the nearest column: an event that began last
    // week starts in column 0.
    const auto gunNo
        = [&](const QDateTime& t) { return int(std::clamp<qint64>(o.ilkGun.daysTo(t.date()), 0, o.gunSayisi - 1)); };

    // The band: each event in the first row free over all its days.
    std::vector<std::pair<const Olay*, std::pair<int, int>>> bant;
    // Holds the last day taken in each band row. A row is free for an event only when that day
    // lies before the event's first one.
    std::vector<int> satirSonu;
    std::vector<int> satirlar;
    for (const auto& ol : olaylar) {
        if (!bantta_ZamanIzgarasi(ol) || ol.bitis <= ilk || ol.baslangic >= ilk.addDays(o.gunSayisi))
            continue;
        const int a = gunNo(ol.baslangic);
        // The end is exclusive: an event from Monday 00:00 to Wednesday 00:00 covers columns 0 and
        // 1, not Wednesday's.
        const int b = gunNo(ol.bitis.addSecs(-1));
        size_t s = 0;
        while (s < satirSonu.size() && satirSonu[s] >= a)
            ++s;
        if (s == satirSonu.size())
            satirSonu.push_back(b);
        else
            satirSonu[s] = b;
        bant.push_back({ &ol, { a, b } });
        satirlar.push_back(int(s));
    }
    // The band keeps one row even without events. The new row count moves ust, so the measures are
    // taken again before any box is placed.
    m_bantSatirSayisi = std::max<int>(1, int(satirSonu.size()));
    o = olcu();
    for (size_t i = 0; i < bant.size(); ++i) {
        const auto [a, b] = bant[i].second;
        const QRect sol = sutunAlani(o, a), sag = sutunAlani(o, b);
        const int y = o.baslik + 4 + satirlar[i] * bantSatirYuksekligi();
        m_kutular.push_back(
            { QRect(sol.left() + 2, y, sag.right() - sol.left() - 3, bantSatirYuksekligi() - 2), *bant[i].first });
    }

    QScrollBar* sb = verticalScrollBar();
    const int gorunur = std::max(0, viewport()->height() - o.ust);
    // Only the part that does not fit is scrollable: with 24 pixel slots the day is 1152 high, so
    // 500 visible pixels give a range of 0 to 652.
    sb->setRange(0, std::max(0, slotSayisi_ZamanIzgarasi * o.slot - gorunur));
    sb->setPageStep(gorunur);
    sb->setSingleStep(o.slot);
    // A pending slot waits until the slot area has some height, and the range must be set first,
    // because setValue() clamps to it.
    if (m_bekleyenSatir >= 0 && gorunur > 0) {
        const int satir = m_bekleyenSatir;
        const int onceki = sb->value();
        // Cleared before setValue(), since scrolling runs the layout again and that run must find
        // nothing pending. If the value does not change, the layout simply goes on below.
        m_bekleyenSatir = -1;
        sb->setValue(satir * o.slot);
        if (sb->value() != onceki)
            return; // scrolling laid it out again
    }

    // The time slots: per day the parts of the events that fall in it, overlapping ones side by side.
    const QRect izgara(0, o.ust, viewport()->width(), gorunur);
    const int kaydirma = sb->value();
    // With 24 pixel slots, 09:15 is 33300 seconds into the day and lands 444 pixels below its
    // start, less the scroll offset.
    const auto yKonumu = [&](const QDateTime& gunBasi, const QDateTime& t) {
        return o.ust - kaydirma + int(gunBasi.secsTo(t) * o.slot / slotSaniye_ZamanIzgarasi);
    };
    for (int g = 0; g < o.gunSayisi; ++g) {
        const QDateTime gunBasi = ilk.addDays(g), gunSonu = ilk.addDays(g + 1);
        struct Parca {
            const Olay* olay;
            QDateTime bas, bit;
            int sutun = 0, kume = 0;
        };
        std::vector<Parca> parcalar;
        for (const auto& ol : olaylar) {
            if (bantta_ZamanIzgarasi(ol))
                continue;
            const QDateTime bas = std::max(ol.baslangic, gunBasi);
            QDateTime bit = std::min(ol.bitis, gunSonu);
            // Leaves out events that start after this day or were over before it began. An event
            // without length that starts on this day passes, even at midnight.
            if (bas >= gunSonu || (bit <= bas && ol.baslangic < gunBasi))
                continue;
            if (bit.secsTo(bas) >= 0) // no length: one slot high
                bit = std::min(bas.addSecs(slotSaniye_ZamanIzgarasi), gunSonu);
            parcalar.push_back({ &ol, bas, bit });
        }
        // Earlier starts come first, and of two equal starts the longer one, so it gets the column
        // further left. The grouping below relies on this order.
        std::stable_sort(parcalar.begin(), parcalar.end(),
            [](const Parca& a, const Parca& b) { return a.bas != b.bas ? a.bas < b.bas : a.bit > b.bit; });
        std::vector<QDateTime> sutunSonu;
        size_t kumeBasi = 0;
        QDateTime kumeSonu;
        // Gives each part of the finished group the number of columns the group needed, so they
        // all share one width, then starts an empty group at son.
        const auto kumeyiKapat = [&](size_t son) {
            for (size_t k = kumeBasi; k < son; ++k)
                parcalar[k].kume = int(sutunSonu.size());
            sutunSonu.clear();
            kumeBasi = son;
        };
        for (size_t i = 0; i < parcalar.size(); ++i) {
            Parca& pr = parcalar[i];
            // A part that starts at or after the latest end in the group overlaps none of it. For
            // 09:00-11:00, 09:30-10:00 and 10:00-10:30, the first takes column 0, the second
            // column 1, and the third reuses column 1 because it is free at 10:00; all three are
            // half a column wide. A part at 11:00 would open a new group with the full width.
            if (!sutunSonu.empty() && pr.bas >= kumeSonu)
                kumeyiKapat(i);
            size_t s = 0;
            while (s < sutunSonu.size() && sutunSonu[s] > pr.bas)
                ++s;
            if (s == sutunSonu.size())
                sutunSonu.push_back(pr.bit);
            else
                sutunSonu[s] = pr.bit;
            pr.sutun = int(s);
            kumeSonu = (i == kumeBasi) ? pr.bit : std::max(kumeSonu, pr.bit);
        }
        kumeyiKapat(parcalar.size());
        // The strip of 8 pixels on the right stays free of boxes, while konum() still maps points
        // there to this day.
        const QRect sutun = sutunAlani(o, g).adjusted(2, 0, -8, 0);
        for (const Parca& pr : parcalar) {
            const double w = double(sutun.width()) / pr.kume;
            const int x1 = sutun.left() + int(pr.sutun * w), x2 = sutun.left() + int((pr.sutun + 1) * w);
            const QRect r(
                x1, yKonumu(gunBasi, pr.bas), x2 - x1 - 1, yKonumu(gunBasi, pr.bit) - yKonumu(gunBasi, pr.bas) - 1);
            // Clipping keeps the top of a slot box at or below ust. ciz() relies on that to tell
            // slot boxes from band boxes.
            const QRect gorunen = r.intersected(izgara);
            if (gorunen.isEmpty())
                continue;
            // True only where the event really ends in this part and that end is not scrolled out
            // of view; a part cut at midnight or at the lower edge gets false.
            const bool gercekSon = pr.bit == pr.olay->bitis && gorunen.bottom() == r.bottom();
            m_kutular.push_back({ gorunen, *pr.olay, gercekSon });
        }
    }
}

// Does nothing for a selection that starts outside the visible range, or for one that starts at
// midnight and lasts a day or more, as it has no single slot to scroll to.
void ZamanIzgarasi::secimiGoster()
{
    const QDateTime s = m_takvim->secimBaslangici();
    if (s < m_takvim->gorunenBaslangic() || s >= m_takvim->gorunenBitis()
        || (s.time() == QTime(0, 0) && s.secsTo(m_takvim->secimBitisi()) >= 86400))
        return;
    const Olcu o = olcu();
    const int y = (s.time().msecsSinceStartOfDay() / 1000 / slotSaniye_ZamanIzgarasi) * o.slot;
    const int deger = verticalScrollBar()->value();
    // Scrolls only when the slot is not wholly visible, so a selection already in view does not
    // make the grid jump.
    if (y < deger || y + o.slot > deger + viewport()->height() - o.ust) {
        m_bekleyenSatir = y / o.slot;
    }
    yenidenCiz();
}

// The ruler and the header have no time. A point in the band stands for the whole day, one in the
// grid for a single half hour.
std::optional<Konum> ZamanIzgarasi::konum(const QPoint& p) const
{
    const Olcu o = olcu();
    if (p.x() < o.cetvel || p.y() < o.baslik || p.x() >= viewport()->width())
        return std::nullopt;
    // The checks above ensure the viewport is wider than the ruler here, so the column width is
    // positive.
    const int gun = std::clamp(int((p.x() - o.cetvel) / o.sutun), 0, o.gunSayisi - 1);
    const QDateTime gunBasi = o.ilkGun.addDays(gun).startOfDay();
    if (p.y() < o.ust)
        return Konum { gunBasi, 86400 };
    // Undoes the layout's scroll shift: 100 pixels below ust, scrolled by 384 with 24 pixel slots,
    // is slot 20, or 10:00. The clamp catches points below the last slot.
    const int slot
        = std::clamp((p.y() - o.ust + verticalScrollBar()->value()) / o.slot, 0, slotSayisi_ZamanIzgarasi - 1);
    return Konum { gunBasi.addSecs(qint64(slot) * slotSaniye_ZamanIzgarasi), slotSaniye_ZamanIzgarasi };
}

// Paints in layers: slots, their events and the ruler under a clip, then the header and band with
// their events. It needs the boxes of a layout made with the current measures.
void ZamanIzgarasi::ciz(QPainter& p, const QRect&)
{
    const Olcu o = olcu();
    const QLocale dil = fnk_TakvimDili();
    const int w = viewport()->width(), h = viewport()->height();
    const int kaydirma = verticalScrollBar()->value();
    const QDateTime secBas = m_takvim->secimBaslangici(), secBit = m_takvim->secimBitisi();
    const QDate bugun = QDate::currentDate();
    p.fillRect(viewport()->rect(), Qt::white);

    // The slots, visible ones only.
    p.save();
    p.setClipRect(QRect(0, o.ust, w, h - o.ust));
    const int ilkSlot = std::max(0, kaydirma / o.slot);
    const int sonSlot = std::min(slotSayisi_ZamanIzgarasi - 1, (kaydirma + h - o.ust) / o.slot);
    for (int g = 0; g < o.gunSayisi; ++g) {
        const QRect sutun = sutunAlani(o, g);
        const QDate gun = o.ilkGun.addDays(g);
        const bool isGunu = gun.dayOfWeek() <= 5;
        for (int s = ilkSlot; s <= sonSlot; ++s) {
            const QDateTime t = gun.startOfDay().addSecs(qint64(s) * slotSaniye_ZamanIzgarasi);
            const QRect hucre(sutun.left(), o.ust - kaydirma + s * o.slot, sutun.width(), o.slot);
            QColor zemin = (isGunu && t.time() >= m_takvim->isBaslangici() && t.time() < m_takvim->isBitisi())
                ? QColor(0xff, 0xff, 0xff)
                : QColor(0xee, 0xf1, 0xf6);
            if (t >= secBas && t < secBit)
                zemin = QColor(0xc4, 0xd9, 0xf5);
            p.fillRect(hucre, zemin);
            // The line is at the slot's lower edge, so odd slots draw the darker full-hour line:
            // slot 17 runs from 08:30 to 09:00.
            p.setPen(s % 2 ? QColor(0xd0, 0xd8, 0xe3) : QColor(0xe6, 0xea, 0xf0));
            p.drawLine(hucre.left(), hucre.bottom(), hucre.right(), hucre.bottom());
        }
        p.setPen(QColor(0xb8, 0xc4, 0xd4));
        p.drawLine(sutun.left(), o.ust, sutun.left(), h);
    }
    for (const auto& k : m_kutular)
        if (k.alan.top() >= o.ust)
            olayCiz(p, k, QString());

    // The minute ruler.
    p.fillRect(QRect(0, o.ust, o.cetvel, h - o.ust), QColor(0xf4, 0xf6, 0xf9));
    QFont saatFontu = font();
    saatFontu.setBold(true);
    QFont dakikaFontu = font();
    dakikaFontu.setPointSizeF(font().pointSizeF() * 0.85);
    for (int s = ilkSlot; s <= sonSlot; ++s) {
        const int y = o.ust - kaydirma + s * o.slot;
        const QRect r(4, y + 2, o.cetvel - 10, o.slot - 2);
        p.setPen(QColor(0x3a, 0x4a, 0x5e));
        if (s % 2 == 0) {
            p.setFont(saatFontu);
            p.drawText(r, Qt::AlignRight | Qt::AlignTop, QTime(s / 2, 0).toString(QStringLiteral("HH:mm")));
            p.setPen(QColor(0xb8, 0xc4, 0xd4));
            p.drawLine(6, y, o.cetvel - 1, y);
        } else {
            p.setFont(dakikaFontu);
            p.setPen(QColor(0x70, 0x7e, 0x90));
            p.drawText(r, Qt::AlignRight | Qt::AlignTop, QStringLiteral("30"));
            p.setPen(QColor(0xdd, 0xe3, 0xea));
            p.drawLine(o.cetvel - 12, y, o.cetvel - 1, y);
        }
    }
    p.setFont(font());
    p.restore();

    // The header and the all-day band stay on top.
    p.fillRect(QRect(0, 0, w, o.ust), QColor(0xf4, 0xf6, 0xf9));
    for (int g = 0; g < o.gunSayisi; ++g) {
        const QRect sutun = sutunAlani(o, g);
        const QDate gun = o.ilkGun.addDays(g);
        const QRect baslik(sutun.left(), 0, sutun.width(), o.baslik);
        p.fillRect(baslik.adjusted(0, 0, 0, -1), gun == bugun ? QColor(0xfb, 0xe3, 0xb8) : QColor(0xe4, 0xea, 0xf2));
        p.setPen(QColor(0x22, 0x2e, 0x3c));
        const QString metin
            = dil.dayName(gun.dayOfWeek()) + QLatin1Char(' ') + gun.toString(QStringLiteral("dd.MM.yyyy"));
        p.drawText(baslik.adjusted(4, 0, -4, 0), Qt::AlignCenter,
            fontMetrics().elidedText(metin, Qt::ElideRight, baslik.width() - 8));
        QRect bant(sutun.left(), o.baslik, sutun.width(), o.bant);
        // The band is tinted only for days the selection covers from midnight to midnight, so a
        // selected half hour leaves it plain.
        const bool tumGunSecili = secBas <= gun.startOfDay() && secBit >= gun.addDays(1).startOfDay();
        p.fillRect(bant, tumGunSecili ? QColor(0xc4, 0xd9, 0xf5) : QColor(0xdd, 0xe5, 0xef));
        p.setPen(QColor(0xb8, 0xc4, 0xd4));
        p.drawLine(sutun.left(), 0, sutun.left(), o.ust);
    }
    p.setPen(QColor(0x9a, 0xaa, 0xbe));
    p.drawLine(0, o.ust - 1, w, o.ust - 1);
    p.drawLine(o.cetvel, o.baslik - 1, w, o.baslik - 1);
    // Band boxes show their start time unless they are all-day, because their position tells only
    // the day.
    for (const auto& k : m_kutular)
        if (k.alan.top() < o.ust) {
            const QString zaman = k.olay.tumGun() ? QString() : k.olay.baslangic.toString(QStringLiteral("HH:mm"));
            olayCiz(p, k, zaman);
        }
}

} // namespace takvim
