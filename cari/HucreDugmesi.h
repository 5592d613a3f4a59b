#pragma once
// The small push button some grid cells carry (the "…" of a document number or an account title,
// the commands of the cash book): its drawing and its click, so that every such cell looks and
// answers alike whatever its delegate draws beside it.
#include <QRect>
#include <QString>

class QEvent;
class QPainter;
class QStyleOptionViewItem;

// Draws a raised, enabled push button with `metin` at `dugme`, in the cell's palette and font.
void fnk_HucreDugmesiCiz(QPainter* p, const QStyleOptionViewItem& hucre, const QRect& dugme, const QString& metin);
// True for a left-button release inside `dugme`.
bool fnk_HucreDugmesineTiklandi(const QEvent* event, const QRect& dugme);
