/*
 * Converts quantities and unit prices in opposite directions by one factor, so quantity times
 * price is the same in both units, apart from rounding.
 */
#include "core/posting/BirimCevrim.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool carpar(const QString& islem)
{
    return islem.trimmed() != u"/"_s; // "X" and anything unknown multiply, as the grid's default
}

double gecerli(double katsayi)
{
    // NaN fails this comparison too and becomes 1.
    return katsayi > 0 ? katsayi : 1.0;
}

} // namespace

double fnk_BirimMiktari(double miktar, const QString& islem, double katsayi)
{
    katsayi = gecerli(katsayi);
    // With "X" and 12, a quantity of 24 becomes 2.
    return carpar(islem) ? miktar / katsayi : miktar * katsayi;
}

double fnk_BirimFiyati(double bfiyat, const QString& islem, double katsayi)
{
    katsayi = gecerli(katsayi);
    return carpar(islem) ? bfiyat * katsayi : bfiyat / katsayi;
}

double fnk_TemelMiktar(double miktar2, const QString& islem, double katsayi)
{
    katsayi = gecerli(katsayi);
    return carpar(islem) ? miktar2 * katsayi : miktar2 / katsayi;
}

double fnk_TemelFiyat(double bfiyat2, const QString& islem, double katsayi)
{
    katsayi = gecerli(katsayi);
    // With "X" and 12, a price of 60 goes back to 5.
    return carpar(islem) ? bfiyat2 / katsayi : bfiyat2 * katsayi;
}
