#pragma once
// Weighing-scale labels. A scale prints the item's identifying prefix (the card's first
// `BarkodUzunluk` barcode characters) followed by digits that carry the weight or the count; an
// EAN-13 label ends with a check digit. One rule reads the quantity for every caller, so a label
// gives the same quantity whether it is scanned into a document or typed into a line.
#include <QStringView>

#include <optional>

// True for 13 ASCII digits whose last digit is the EAN-13 check digit of the first twelve.
bool fnk_Ean13Gecerli(QStringView metin);

// The quantity on a scale label: the digits after the first `barkodUzunluk` characters (without
// the check digit when the label is a valid EAN-13), divided by `bolen` when it is above 0.
// Nothing when there are no such digits, when they are not all digits, or when the quantity is
// not above 0.
std::optional<double> fnk_TeraziMiktar(QStringView etiket, int barkodUzunluk, double bolen);
