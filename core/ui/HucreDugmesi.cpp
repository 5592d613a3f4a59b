// A grid cell's push button: see HucreDugmesi.h.
#include "core/ui/HucreDugmesi.h"

#include "platform/db/DatasetModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

void fnk_HucreDugmesiCiz(QPainter* p, const QStyleOptionViewItem& hucre, const QRect& dugme, const QString& metin)
{
    QStyleOptionButton b;
    b.rect = dugme;
    b.text = metin;
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.palette = hucre.palette;
    b.fontMetrics = hucre.fontMetrics;
    // The cell's own view supplies the style so the button matches it; an option without a widget
    // falls back to the application's style.
    const QWidget* w = hucre.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
}

int fnk_HucreDugmesiGenisligi(const QWidget* gorunum, const QString& metin)
{
    QStyleOptionButton b;
    b.text = metin;
    b.fontMetrics = gorunum->fontMetrics();
    // TextShowMnemonic measures an "&" as the mnemonic mark and not as a character.
    const QSize yazi = b.fontMetrics.size(Qt::TextShowMnemonic, metin);
    // The 4 extra pixels are the 2-pixel margin that TDugmeHucresi leaves on the left and right of
    // its button.
    return gorunum->style()->sizeFromContents(QStyle::CT_PushButton, &b, yazi, gorunum).width() + 4;
}

bool fnk_HucreDugmesineTiklandi(const QEvent* event, const QRect& dugme)
{
    // The type is tested before the cast, since only a mouse event may be read as a QMouseEvent.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* m = static_cast<const QMouseEvent*>(event);
    return m->button() == Qt::LeftButton && dugme.contains(m->position().toPoint());
}

bool fnk_HucreKilitli(const QModelIndex& hucre)
{
    // An index of another model class, or one without a model, gives null here and counts as not
    // locked.
    const auto* m = qobject_cast<const db::DatasetModel*>(hucre.model());
    return m && m->locked();
}

namespace {

// The button at the cell's right end; a narrow cell keeps half of it for its text.
QRect ucNoktaDugmesi(const QRect& hucre)
{
    // A cell 100 wide gets a 21-pixel button, one 30 wide gets 15. With left edge 0 and width 100,
    // right() is 99, so the button covers 78 to 98 and one pixel stays free at the end.
    const int g = qMin(21, hucre.width() / 2);
    return { hucre.right() - g, hucre.top() + 1, g, hucre.height() - 2 };
}

} // namespace

TUcNoktaliHucre::TUcNoktaliHucre(std::function<void(int row)> komut, QObject* parent)
    : ui::GridDelegate(parent)
    , m_komut(std::move(komut))
{
}

void TUcNoktaliHucre::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A locked grid's cell takes no value: it shows its text alone.
    if (fnk_HucreKilitli(index)) {
        ui::GridDelegate::paint(p, option, index);
        return;
    }
    const QRect dugme = ucNoktaDugmesi(option.rect);
    QStyleOptionViewItem metin = option;
    // The text gets only the space left of the button, so the base class cannot lay it out
    // underneath.
    metin.rect.setRight(dugme.left() - 1);
    ui::GridDelegate::paint(p, metin, index);
    p->fillRect(dugme.adjusted(-1, 0, 0, 0), option.palette.base());
    fnk_HucreDugmesiCiz(p, option, dugme, u"…"_s);
}

bool TUcNoktaliHucre::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The hit area comes from the same helper as the drawing, so the two must change together. A
    // handled click returns true and never reaches the base delegate.
    if (!fnk_HucreKilitli(index) && fnk_HucreDugmesineTiklandi(event, ucNoktaDugmesi(option.rect))) {
        m_komut(index.row());
        return true;
    }
    return ui::GridDelegate::editorEvent(event, model, option, index);
}

TDugmeHucresi::TDugmeHucresi(QString metin, std::function<void(int row)> komut, QObject* parent, bool yazar)
    : ui::GridDelegate(parent)
    , m_metin(std::move(metin))
    , m_komut(std::move(komut))
    , m_yazar(yazar)
{
}

void TDugmeHucresi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->fillRect(option.rect, option.palette.base());
    // With a writing button in a locked grid only the base colour filled above remains.
    if (!(m_yazar && fnk_HucreKilitli(index)))
        fnk_HucreDugmesiCiz(p, option, option.rect.adjusted(2, 2, -2, -2), m_metin);
}

bool TDugmeHucresi::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // The condition and the margins repeat those of paint(), so a button that is not drawn cannot
    // be clicked.
    if ((m_yazar && fnk_HucreKilitli(index)) || !fnk_HucreDugmesineTiklandi(event, option.rect.adjusted(2, 2, -2, -2)))
        return false;
    m_komut(index.row());
    return true;
}
