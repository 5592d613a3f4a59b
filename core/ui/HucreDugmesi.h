#pragma once
// The small push button some grid cells carry (the "…" of a document number or an account title,
// the commands of the cash book): its drawing and its click, so that every such cell looks and
// answers alike whatever its delegate draws beside it; and the delegates of a column whose cells
// carry the "…" beside their text and of one whose cells are each a button.
#include "platform/ui/GridView.h"

#include <QRect>
#include <QString>

#include <functional>

class QEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

// Draws a raised, enabled push button with `metin` at `dugme`, in the cell's palette and font.
// The width a cell button captioned `metin` needs in `gorunum` (its caption whole, with the
// button's frame and the cell's margin).
int fnk_HucreDugmesiGenisligi(const QWidget* gorunum, const QString& metin);
void fnk_HucreDugmesiCiz(QPainter* p, const QStyleOptionViewItem& hucre, const QRect& dugme, const QString& metin);
// True for a left-button release inside `dugme`.
bool fnk_HucreDugmesineTiklandi(const QEvent* event, const QRect& dugme);

// True when the cell's grid is locked by the user's rights (DataGrid::setLocked).
bool fnk_HucreKilitli(const QModelIndex& hucre);

// A column whose cells show their text with a "…" button at the right end; a click on the button
// runs `komut` for the clicked row (the view need not have made it current yet). The button puts a
// value in the cell: a locked grid shows none.
class TUcNoktaliHucre : public ui::GridDelegate {
public:
    TUcNoktaliHucre(std::function<void(int row)> komut, QObject* parent);

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    std::function<void(int row)> m_komut;
};

// A column whose cells are each one push button captioned `metin`; a click runs `komut` for the
// clicked row. A button that writes (`yazar`: a delete, a payment) is not shown in a locked grid.
class TDugmeHucresi : public ui::GridDelegate {
public:
    TDugmeHucresi(QString metin, std::function<void(int row)> komut, QObject* parent, bool yazar = false);

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    QString m_metin;
    std::function<void(int row)> m_komut;
    bool m_yazar;
};
