#pragma once
// What a user would see cut in a shown window: a control that sticks out of its box, two
// controls that lie over each other, a caption, a button or a box narrower than its text, a column
// caption or a calendar's day name cut, a date or amount column narrower than its values. Content
// that scrolls (inside a scroll area or a table) and the pages of a stacked widget are left alone:
// only what is laid out on the screen is measured.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridHeader.h"

namespace gui {

namespace detail {

// "pnlSol/btnYeni": the names from below the root, the class where a widget has no name.
inline QString widgetYolu(const QWidget* w, const QWidget* kok)
{
    QStringList parcalar;
    for (const QWidget* x = w; x && x != kok; x = x->parentWidget())
        parcalar.prepend(x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName());
    return parcalar.join(u'/');
}

// One of Qt's inner widgets, part of a tab bar, a header or a scroll bar, or a table's cell
// editor: not laid out by the screen.
inline bool olculmez(const QWidget* w, const QWidget* kok)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* x = w; x && x != kok; x = x->parentWidget()) {
        if (qobject_cast<const QScrollBar*>(x) || qobject_cast<const QTabBar*>(x) || qobject_cast<const QHeaderView*>(x))
            return true;
        const QWidget* p = x->parentWidget();
        if (const auto* v = p ? qobject_cast<const QAbstractItemView*>(p->parentWidget()) : nullptr;
            v && v->viewport() == p)
            return true;
    }
    return false;
}

// The content of a scroll area may be larger than its viewport: the user scrolls to the rest.
inline bool kaydirilir(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    const auto* a = p ? qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) : nullptr;
    return a && a->viewport() == p;
}

inline bool yerlesimde(const QLayout* l, const QWidget* w)
{
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w || (it->layout() && yerlesimde(it->layout(), w)))
            return true;
    }
    return false;
}

// How many pixels of a control's text do not fit in the room the control gives it; 0 when the
// whole text shows, wraps, or there is none.
inline int metinEksigi(const QWidget* w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->text().trimmed().isEmpty())
            return 0;
        return l->minimumSizeHint().width() - l->width();
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString metin = QString(b->text()).remove(u'&').trimmed();
        if (metin.isEmpty())
            return 0;
        const int gerek = fm.horizontalAdvance(metin);
        if (qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b)) {
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            const auto alan = qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                                    : QStyle::SE_CheckBoxContents;
            return gerek - b->style()->subElementRect(alan, &o, b).width();
        }
        const auto* t = qobject_cast<const QToolButton*>(b);
        const bool yaziYalniz = t && t->toolButtonStyle() == Qt::ToolButtonTextOnly;
        const int simge = !b->icon().isNull() && !yaziYalniz ? b->iconSize().width() + 4 : 0;
        if (t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return 0;
        // A tool button squeezed below its size hint cuts its text in the middle ("Stok…zelt");
        // the hint keeps 6 spare pixels round the contents, and a drop-down's arrow is counted
        // twice where a style sheet pads for it.
        const int ipucu = t && !t->menu() && t->popupMode() != QToolButton::InstantPopup
            ? t->sizeHint().width() - 6 - b->width()
            : 0;
        return qMax(ipucu, gerek + simge + 4 - b->width());
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable() || c->currentText().isEmpty())
            return 0;
        // The chosen item's text beside the arrow: the style sheet's own measure leaves the arrow
        // over the last letters, so the room is counted from what is drawn.
        return fm.horizontalAdvance(c->currentText()) + 28 - c->width();
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // A box the user types into scrolls; one that only shows a value must hold it.
        if (!e->isReadOnly() || e->text().isEmpty())
            return 0;
        return fm.horizontalAdvance(e->text()) + 6 - e->width();
    }
    return 0;
}

// A control that shows text or rows (a picture or an icon may be scaled down).
inline bool yaziGosterir(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().trimmed().isEmpty();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}

// Date and amount values must show whole: text columns may be elided.
inline bool tamGosterilmeli(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// How many pixels of a header section's caption do not show. The grids' own header wraps a caption
// on up to three lines in the room left of its marks (a word too long for it takes the marks'
// strip too, and is cut); other headers show one line between the style's margins.
inline int baslikEksigi(const QHeaderView* h, int c)
{
    const QString metin = h->model()->headerData(c, Qt::Horizontal).toString();
    const int genislik = h->sectionSize(c);
    const QFontMetrics fm = h->fontMetrics();
    if (qobject_cast<const ui::GridHeader*>(h)) {
        int kelime = 0;
        for (const QString& k : metin.split(u' ', Qt::SkipEmptyParts))
            kelime = qMax(kelime, fm.horizontalAdvance(k));
        const int yer = kelime > genislik - 20 ? genislik - 4 : genislik - 20;
        const int satir = fm.boundingRect(QRect(0, 0, qMax(1, yer), 10000), Qt::TextWordWrap, metin).height();
        if (satir > 3 * fm.lineSpacing())
            return satir - 3 * fm.lineSpacing();
        return kelime - (genislik - 4);
    }
    QStyleOptionHeader o;
    o.initFrom(h);
    o.section = c;
    o.text = metin;
    o.orientation = Qt::Horizontal;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), h).width() - genislik;
}

} // namespace detail

// One line per fault under `kok` (a shown window), empty when nothing is cut.
inline QStringList yerlesimHatalari(QWidget* kok)
{
    QStringList out;
    const auto hata = [&](const QWidget* w, const QString& ne) { out << detail::widgetYolu(w, kok) + QStringLiteral(": ") + ne; };
    const QList<QWidget*> hepsi = kok->findChildren<QWidget*>();
    for (QWidget* w : hepsi) {
        if (!w->isVisible() || w->isWindow() || detail::olculmez(w, kok))
            continue;
        QWidget* p = w->parentWidget();
        const QRect r = w->geometry();
        if (!r.isEmpty() && !detail::kaydirilir(w) && !p->rect().adjusted(-1, -1, 1, 1).contains(r))
            hata(w, QStringLiteral("kutusunun dışına taşıyor (%1,%2 %3x%4 / %5x%6)").arg(r.x()).arg(r.y()).arg(r.width())
                        .arg(r.height()).arg(p->width()).arg(p->height()));
        if (const int eksik = detail::metinEksigi(w); eksik > 1)
            hata(w, QStringLiteral("metninin %1 pikseli sığmıyor").arg(eksik));
        // A control squeezed below the height it needs (radio buttons over each other, a list over
        // its buttons): the box round it is too short for what it holds. The height a layout may
        // give it is its own minimum height when set, else its minimum size hint.
        const int enAz = w->minimumHeight() > 0 ? w->minimumHeight() : w->minimumSizeHint().height();
        if (detail::yaziGosterir(w) && w->sizePolicy().verticalPolicy() != QSizePolicy::Ignored
            && detail::yerlesimde(p->layout(), w) && w->height() + 1 < enAz)
            hata(w, QStringLiteral("sıkışmış (%1 < %2 yükseklik)").arg(w->height()).arg(enAz));
        // Siblings over each other: a stacked widget's pages share their place by design, and a
        // control placed by hand over laid-out ones (the caption buttons) floats there on purpose.
        if (qobject_cast<QStackedWidget*>(p) || r.isEmpty())
            continue;
        const bool yerlesik = detail::yerlesimde(p->layout(), w);
        bool sonraki = false; // each pair once: only the siblings after w
        for (QObject* o : p->children()) {
            if (o == w) {
                sonraki = true;
                continue;
            }
            auto* k = qobject_cast<QWidget*>(o);
            if (!sonraki || !k || !k->isVisible() || k->isWindow() || detail::olculmez(k, kok)
                || detail::yerlesimde(p->layout(), k) != yerlesik)
                continue;
            const QRect ortak = r.intersected(k->geometry());
            if (ortak.width() > 2 && ortak.height() > 2)
                hata(w, QStringLiteral("%1 ile üst üste").arg(detail::widgetYolu(k, kok)));
        }
    }
    // A column's caption shows whole in its header section.
    for (QHeaderView* h : kok->findChildren<QHeaderView*>()) {
        if (!h->isVisible() || h->orientation() != Qt::Horizontal || !h->model())
            continue;
        for (int c = 0; c < h->count(); ++c) {
            const QString metin = h->model()->headerData(c, Qt::Horizontal).toString();
            if (h->isSectionHidden(c) || metin.trimmed().isEmpty())
                continue;
            if (const int eksik = detail::baslikEksigi(h, c); eksik > 1)
                hata(h, QStringLiteral("başlık \"%1\" sığmıyor (%2 piksel)").arg(metin).arg(eksik));
        }
    }
    // A month calendar's day names show whole above their columns (its cells keep the style's
    // focus margin on both sides).
    for (QCalendarWidget* takvim : kok->findChildren<QCalendarWidget*>()) {
        auto* v = takvim->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        if (!takvim->isVisible() || !v || !v->model() || takvim->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader)
            continue;
        const int kenar = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            const QModelIndex i = v->model()->index(0, c);
            const QVariant yazi = i.data(Qt::FontRole);
            const QFontMetrics fm(yazi.isValid() ? qvariant_cast<QFont>(yazi) : v->font());
            const int gerek = fm.horizontalAdvance(i.data().toString()) + kenar;
            if (gerek > v->columnWidth(c))
                hata(takvim, QStringLiteral("gün adı \"%1\" sığmıyor (%2 < %3)").arg(i.data().toString()).arg(v->columnWidth(c)).arg(gerek));
        }
    }
    // Date and amount columns, and the footer under them, must show their values whole.
    for (ui::DataGrid* g : kok->findChildren<ui::DataGrid*>()) {
        if (!g->isVisible())
            continue;
        // A column shown under its database name ("ISLEMKODU") was given no caption. Only names
        // no caption is ("...KODU", "...ID", "...TXT", with "_"): "FATURALANDI" is a word.
        static const QRegularExpression hamAd(QStringLiteral("^[A-Z0-9_]*(KODU|ID|TXT|_[A-Z0-9_]+)$"));
        for (const QString& alan : g->columnFields())
            if (g->view()->horizontalHeader()->isVisible() && g->columnVisible(alan) && g->columnCaption(alan) == alan
                && hamAd.match(alan).hasMatch())
                hata(g, QStringLiteral("\"%1\" kolonu başlıksız").arg(alan));
        if (!g->footerVisible())
            continue;
        for (const QString& alan : g->columnFields()) {
            const QString metin = g->footerText(alan);
            if (metin.isEmpty() || !g->columnVisible(alan))
                continue;
            const int gerek = g->findChild<QWidget*>(QStringLiteral("footer"))->fontMetrics().horizontalAdvance(metin) + 8;
            if (gerek > g->columnWidth(alan) + 1)
                hata(g, QStringLiteral("alt toplam \"%1\" sığmıyor (%2 < %3)").arg(metin).arg(g->columnWidth(alan)).arg(gerek));
        }
    }
    for (QTableView* v : kok->findChildren<QTableView*>()) {
        if (!v->isVisible() || !v->model() || v->model()->rowCount() == 0)
            continue;
        QAbstractItemModel* m = v->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c) || !detail::tamGosterilmeli(m->index(0, c).data(Qt::EditRole)))
                continue;
            const int gerek = static_cast<QAbstractItemView*>(v)->sizeHintForColumn(c);
            if (gerek > v->columnWidth(c) + 1)
                hata(v, QStringLiteral("\"%1\" kolonu dar (%2 < %3)").arg(m->headerData(c, Qt::Horizontal).toString())
                            .arg(v->columnWidth(c))
                            .arg(gerek));
        }
    }
    return out;
}

} // namespace gui
