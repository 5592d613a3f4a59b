/*
 * Turns mouse events on a calendar view into calls on the Takvim object, and draws single event
 * boxes for the view. Events come from Takvim through gosterilecekler(), the subclass's
 * yerlestir() places them in m_kutular, and hit tests and tooltips read the boxes from there. A
 * press chooses the operation in m_islem, moves compute a range or a preview from the times
 * konum() gives, and the release hands changed times to Takvim. A new layout may replace the
 * boxes, so pointers into m_kutular are short-lived.
 */
#include "platform/ui/takvim/GorunumTabani.h"

#include "platform/ui/takvim/Takvim.h"
#include "platform/ui/takvim/Tekrar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace takvim {

// Ids decide as soon as either event has one, so an occurrence with id 0 never equals an event
// that has an id. Two events without ids match by parent and by index within it.
bool fnk_AyniOlay(const Olay& a, const Olay& b)
{
    if (a.id != 0 || b.id != 0)
        return a.id == b.id;
    return a.parentId == b.parentId && a.tekrarIndeksi == b.tekrarIndeksi;
}

namespace {

// Breaks at blanks only; a word too long for the width and the last line that fits end in "…".
QStringList satirlaraBol_GorunumTabani(const QFontMetrics& fm, const QString& yazi, int genislik, int enFazla)
{
    QStringList satirlar;
    QString satir;
    const QStringList kelimeler = yazi.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < kelimeler.size(); ++i) {
        const QString aday = satir.isEmpty() ? kelimeler[i] : satir + QLatin1Char(' ') + kelimeler[i];
        // The first word of a line is taken even when it is too wide, since no other line would
        // hold it better; elidedText() shortens it later.
        if (satir.isEmpty() || fm.horizontalAdvance(aday) <= genislik) {
            satir = aday;
            continue;
        }
        if (satirlar.size() + 1 == enFazla) {
            // On the last allowed line all remaining words are joined on, which keeps the text too
            // wide and so gives it the closing ellipsis.
            satir = aday + QLatin1Char(' ') + kelimeler.mid(i + 1).join(QLatin1Char(' '));
            break;
        }
        satirlar << fm.elidedText(satir, Qt::ElideRight, genislik);
        satir = kelimeler[i];
    }
    if (!satir.isEmpty())
        satirlar << fm.elidedText(satir, Qt::ElideRight, genislik);
    return satirlar;
}

} // namespace

QLocale fnk_TakvimDili()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

QColor fnk_EtiketRengi(const Olay& o)
{
    return o.etiketRengi ? QColor::fromRgb(QRgb(o.etiketRengi)) : QColor(0x4a, 0x7e, 0xc2);
}

QColor fnk_OlayZemini(const Olay& o)
{
    // The label colour washed out, so that black text stays readable on any label; an all-day
    // event stronger, which marks it where no band sets it apart.
    const int pay = o.tumGun() ? 55 : 35;
    const QColor e = o.etiketRengi ? fnk_EtiketRengi(o) : QColor(0x9c, 0xc0, 0xee);
    // A weighted mean with white: the unlabelled red of 156 becomes 220 at 35 percent and 200 at
    // 55, so the higher share is darker.
    const auto karistir = [pay](int c) { return (c * pay + 255 * (100 - pay)) / 100; };
    return QColor(karistir(e.red()), karistir(e.green()), karistir(e.blue()));
}

GorunumTabani::GorunumTabani(Takvim* takvim, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_takvim(takvim)
{
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
}

void GorunumTabani::yenidenCiz()
{
    yerlestir();
    viewport()->update();
}

std::optional<QRect> GorunumTabani::olayAlani(const Olay& o) const
{
    for (const auto& k : m_kutular)
        if (fnk_AyniOlay(k.olay, o))
            return k.alan;
    return std::nullopt;
}

bool GorunumTabani::uzatmaKenarinda(const OlayKutusu& k, const QPoint& p) const
{
    // bottom() is the last row inside the box, so a box on rows 100 to 139 stretches from rows 135
    // to 139. Points below it pass too; the mouse handlers first find the box through kutuBul().
    return k.uzatilabilir && p.y() >= k.alan.bottom() - 4;
}

std::vector<Olay> GorunumTabani::gosterilecekler() const
{
    std::vector<Olay> v = m_takvim->olaylar();
    if (m_suruklendi)
        for (auto& o : v)
            if (fnk_AyniOlay(o, m_suruklenen)) {
                // Changes the local copy, so Takvim keeps the old times until olayTasi() is
                // called.
                o.baslangic = m_yeniBas;
                o.bitis = m_yeniBit;
            }
    return v;
}

bool GorunumTabani::seciliMi(const Olay& o) const
{
    return m_takvim->secili(o);
}

void GorunumTabani::olayCiz(QPainter& p, const OlayKutusu& k, const QString& zamanMetni, bool metinli) const
{
    const QRect r = k.alan.adjusted(0, 0, -1, -1);
    if (r.width() < 3 || r.height() < 3)
        return;
    p.save();
    p.setClipRect(k.alan);
    p.fillRect(r, fnk_OlayZemini(k.olay));
    p.fillRect(QRect(r.left(), r.top(), 5, r.height() + 1), fnk_EtiketRengi(k.olay));
    const bool secili = seciliMi(k.olay);
    p.setPen(QPen(secili ? QColor(0x1c, 0x3f, 0x8c) : QColor(0x8a, 0xa8, 0xcf), secili ? 2 : 1));
    p.drawRect(secili ? r.adjusted(1, 1, 0, 0) : r);

    QRect metin = r.adjusted(9, 2, -4, -2);
    if (k.olay.tur != OlayTuru::Basit) {
        // The recurrence mark: the series' arrows at the top right; a pattern shown as itself (its
        // rule is not expanded) an exclamation mark.
        const int boy = p.fontMetrics().height();
        const bool okunamayan = k.olay.tur == OlayTuru::Desen;
        p.setPen(okunamayan ? QColor(0xb0, 0x1c, 0x1c) : QColor(0x33, 0x33, 0x33));
        p.drawText(QRect(metin.right() - boy, metin.top(), boy, boy), Qt::AlignCenter,
            okunamayan ? QStringLiteral("!") : QStringLiteral("\u21bb"));
        metin.setRight(metin.right() - boy - 2);
    }
    if (!metinli) {
        p.restore();
        return;
    }
    p.setPen(Qt::black);
    QString yazi = k.olay.konu;
    if (!k.olay.yer.isEmpty())
        yazi += QStringLiteral(" (%1)").arg(k.olay.yer);
    if (!zamanMetni.isEmpty())
        yazi = zamanMetni + QLatin1Char(' ') + yazi;
    const QFontMetrics fm = p.fontMetrics();
    const int satirSayisi = std::max(1, metin.height() / fm.lineSpacing());
    const QStringList satirlar = satirlaraBol_GorunumTabani(fm, yazi, metin.width(), satirSayisi);
    // A single line is centred in height, several start at the top: with 16-pixel lines a text
    // area 20 high gives one line moved down by 2, one 40 high gives room for two.
    const int ustBosluk = satirSayisi == 1 ? (metin.height() - fm.lineSpacing()) / 2 : 0;
    for (int i = 0; i < satirlar.size(); ++i)
        p.drawText(QRect(metin.left(), metin.top() + ustBosluk + i * fm.lineSpacing(), metin.width(), fm.lineSpacing()),
            Qt::AlignLeft | Qt::AlignVCenter, satirlar[i]);
    p.restore();
}

bool GorunumTabani::viewportEvent(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(e);
    // The whole text of a box that shows it shortened.
    const auto* ipucu = static_cast<QHelpEvent*>(e);
    if (const OlayKutusu* k = kutuBul(ipucu->pos())) {
        const Olay& o = k->olay;
        // The end is exclusive, so one second is taken off: 22:00 to midnight counts as one day
        // and shows hours alone.
        const QString bicim = o.baslangic.date() == o.bitis.addSecs(-1).date() ? QStringLiteral("HH:mm")
                                                                               : QStringLiteral("dd.MM.yyyy HH:mm");
        QString metin = o.tumGun() ? QStringLiteral("Tüm gün")
                                   : o.baslangic.toString(bicim) + QStringLiteral(" - ") + o.bitis.toString(bicim);
        metin += QLatin1Char('\n') + o.konu;
        if (!o.yer.isEmpty())
            metin += QLatin1Char('\n') + o.yer;
        if (o.tur == OlayTuru::Desen)
            metin += QLatin1Char('\n') + fnk_OkunamayanTekrar();
        QToolTip::showText(ipucu->globalPos(), metin, viewport(), k->alan);
    } else {
        QToolTip::hideText();
    }
    return true;
}

void GorunumTabani::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    ciz(p, e->rect());
}

void GorunumTabani::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    yenidenCiz();
}

void GorunumTabani::scrollContentsBy(int, int)
{
    yenidenCiz();
}

const OlayKutusu* GorunumTabani::kutuBul(const QPoint& p) const
{
    // The last drawn lies on top.
    for (auto it = m_kutular.rbegin(); it != m_kutular.rend(); ++it)
        if (it->alan.contains(p))
            return &*it;
    return nullptr;
}

void GorunumTabani::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint p = e->position().toPoint();
    m_basilanNokta = p;
    m_suruklendi = false;
    const auto kn = konum(p);
    if (const OlayKutusu* k = kutuBul(p)) {
        // Copied, and the edge tested, before olaySec(): a changed selection calls for a new
        // layout, which may leave k dangling.
        const Olay olay = k->olay;
        const bool uzatma = uzatmaKenarinda(*k, p);
        if (e->modifiers() & Qt::ControlModifier) {
            m_takvim->olaySec(olay, true);
            m_islem = Islem::Yok;
            return;
        }
        if (!seciliMi(olay))
            m_takvim->olaySec(olay, false);
        if (kn) {
            m_islem = uzatma ? Islem::Uzatma : Islem::Tasima;
            m_suruklenen = olay;
            m_basilanKonum = *kn;
        }
        return;
    }
    if (!kn)
        return;
    m_takvim->secimiTemizle();
    m_takvim->setSecim(kn->zaman, kn->zaman.addSecs(kn->adimSaniye));
    m_islem = Islem::Secim;
    m_basilanKonum = *kn;
}

void GorunumTabani::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (m_islem == Islem::Yok || !(e->buttons() & Qt::LeftButton)) {
        // The stretching edge shows itself under the pointer.
        const OlayKutusu* k = e->buttons() == Qt::NoButton ? kutuBul(p) : nullptr;
        if (k && uzatmaKenarinda(*k, p))
            viewport()->setCursor(uzatmaImleci());
        else
            viewport()->unsetCursor();
        return;
    }
    if (!m_suruklendi && (p - m_basilanNokta).manhattanLength() < QApplication::startDragDistance())
        return;
    const auto kn = konum(p);
    // Times of different steps do not mix: a drag begun on a 1800-second slot ignores points whose
    // step is a day.
    if (!kn || kn->adimSaniye != m_basilanKonum.adimSaniye)
        return;
    const qint64 adim = kn->adimSaniye;
    if (m_islem == Islem::Secim) {
        // The pressed slot stays inside in both directions: pressed at 10:00 and dragged back to
        // 09:00 with 1800-second steps, the range is 09:00 to 10:30.
        const QDateTime a = std::min(kn->zaman, m_basilanKonum.zaman);
        const QDateTime b = std::max(kn->zaman, m_basilanKonum.zaman);
        m_takvim->setSecim(a, b.addSecs(adim));
        return;
    }
    m_suruklendi = true;
    if (m_islem == Islem::Tasima) {
        // Shifting both ends by the pointer's travel keeps the duration and the offset in the
        // slot: pressed at 10:00 and now at 11:30, an event of 09:45 to 10:45 goes to 11:15 to
        // 12:15.
        const qint64 fark = m_basilanKonum.zaman.secsTo(kn->zaman);
        m_yeniBas = m_suruklenen.baslangic.addSecs(fark);
        m_yeniBit = m_suruklenen.bitis.addSecs(fark);
    } else {
        m_yeniBas = m_suruklenen.baslangic;
        // The end is that of the slot under the pointer, but at least one step after the start:
        // for a start at 10:00 and the pointer at 09:00, 10:30 with 1800-second steps.
        m_yeniBit = std::max(m_suruklenen.baslangic.addSecs(adim), kn->zaman.addSecs(adim));
    }
    yenidenCiz();
}

void GorunumTabani::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Worked out before the state is reset below; an event dragged back to its old times counts as
    // not moved.
    const bool tasi = (m_islem == Islem::Tasima || m_islem == Islem::Uzatma) && m_suruklendi
        && (m_yeniBas != m_suruklenen.baslangic || m_yeniBit != m_suruklenen.bitis);
    m_islem = Islem::Yok;
    // Cleared before olayTasi(), so that a layout made from there shows Takvim's times and not the
    // preview.
    m_suruklendi = false;
    if (tasi)
        m_takvim->olayTasi(m_suruklenen, m_yeniBas, m_yeniBit);
    else
        yenidenCiz();
}

void GorunumTabani::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint p = e->position().toPoint();
    // The second press arrives here and not in mousePressEvent(), so with no operation set, moving
    // the pointer before the release drags nothing.
    m_islem = Islem::Yok;
    if (const OlayKutusu* k = kutuBul(p)) {
        const Olay olay = k->olay;
        m_takvim->olayDuzenle(olay);
    } else if (const auto kn = konum(p)) {
        // A new event goes into the selected range when the pointer is in it, else into its slot.
        if (kn->zaman < m_takvim->secimBaslangici() || kn->zaman >= m_takvim->secimBitisi()) {
            m_takvim->secimiTemizle();
            m_takvim->setSecim(kn->zaman, kn->zaman.addSecs(kn->adimSaniye));
        }
        m_takvim->yeniOlayEkle();
    }
}

} // namespace takvim
