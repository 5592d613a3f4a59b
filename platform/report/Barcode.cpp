/*
 * Encodes the data with libzint as an in-memory vector symbol, then replays its bars and its
 * readable text on the painter, scaled to the target rectangle. Each check that can fail sets the
 * error text and returns before the painter is touched, so refused data leaves the page as it was.
 */
#include "platform/report/Barcode.h"

#include <zint.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace report {

bool paintBarcode(QPainter& p, const QRectF& rect, const QString& symbology, const QString& data, bool showText,
    const QFont& font, QString* error)
{
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> sym(ZBarcode_Create(), &ZBarcode_Delete);
    if (!sym) {
        *error = u"barkod oluşturulamadı"_s;
        return false;
    }
    sym->symbology = symbology == u"ean13" ? BARCODE_EANX : BARCODE_CODE128;
    sym->input_mode = UNICODE_MODE;
    sym->show_hrt = showText ? 1 : 0;
    // BARCODE_EANX also takes shorter data as other EAN forms, so the length is checked first.
    // Zint adds the check digit to 12 digits and verifies it in 13.
    if (symbology == u"ean13" && data.size() != 12 && data.size() != 13) {
        *error = u"EAN-13 için 12 ya da 13 rakam gerekli"_s;
        return false;
    }
    const QByteArray utf8 = data.toUtf8();
    const int rc
        = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    // Codes below ZINT_ERROR are warnings; the symbol is still drawn.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(sym.get(), 0) >= ZINT_ERROR) {
        *error = QString::fromUtf8(sym->errtxt);
        return false;
    }
    const zint_vector* v = sym->vector;
    if (!v || v->width <= 0 || v->height <= 0) {
        *error = u"barkod çizilemedi"_s;
        return false;
    }
    // The axes scale separately: a 100 x 50 vector in a 200 x 200 rect gives sx = 2 and sy = 4.
    const double sx = rect.width() / v->width, sy = rect.height() / v->height;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        p.drawRect(QRectF(rect.left() + r->x * sx, rect.top() + r->y * sy, r->width * sx, r->height * sy));
    p.setPen(Qt::black);
    for (const zint_vector_string* s = v->strings; s; s = s->next) {
        QFont f = font;
        f.setPixelSize(qMax(1, int(s->fsize * sy)));
        p.setFont(f);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        const double w = (s->width > 0 ? s->width : v->width) * sx;
        const double cx = rect.left() + s->x * sx, base = rect.top() + s->y * sy;
        // With a 10-pixel font the box runs from 10 above the baseline to 2 below it.
        QRectF box(cx - w / 2, base - f.pixelSize(), w, f.pixelSize() * 1.2);
        int flags = Qt::AlignHCenter | Qt::AlignBottom;
        if (s->halign == 1) {
            box.moveLeft(cx);
            flags = Qt::AlignLeft | Qt::AlignBottom;
        } else if (s->halign == 2) {
            box.moveRight(cx);
            flags = Qt::AlignRight | Qt::AlignBottom;
        }
        p.drawText(box, flags, text);
    }
    p.restore();
    return true;
}

} // namespace report
