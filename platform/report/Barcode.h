#pragma once
// Barcodes (EAN-13, Code 128) drawn as vector bars through libzint, so they stay crisp in PDF and
// print. Data that the symbology refuses (a wrong EAN check digit, letters in EAN) yields an error
// text instead of a symbol.
#include <QFont>
#include <QPainter>
#include <QString>

namespace report {

// Paints the symbol stretched over rect; false with the error text when the data is refused.
bool paintBarcode(QPainter& p, const QRectF& rect, const QString& symbology, const QString& data, bool showText,
    const QFont& font, QString* error);

} // namespace report
