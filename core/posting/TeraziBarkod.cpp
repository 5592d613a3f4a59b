/*
 * Checks the EAN-13 check digit and reads the quantity behind a label's prefix; the check decides
 * whether the last digit is dropped.
 */
#include "core/posting/TeraziBarkod.h"

#include <QLocale>

bool fnk_Ean13Gecerli(QStringView metin)
{
    if (metin.size() != 13)
        return false;
    int toplam = 0;
    for (int i = 0; i < 13; ++i) {
        const char16_t c = metin[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        if (i < 12)
            toplam += (c - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer % 10 maps a remainder of 0 to check digit 0: a sum of 62 asks for 8, a sum of 60
    // for 0.
    return (10 - toplam % 10) % 10 == metin[12].unicode() - u'0';
}

std::optional<double> fnk_TeraziMiktar(QStringView etiket, int barkodUzunluk, double bolen)
{
    if (barkodUzunluk <= 0 || etiket.size() <= barkodUzunluk)
        return std::nullopt;
    // With prefix length 7 and bolen 1000, 2712345012508 is valid, so 01250 remains and gives
    // 1.25.
    const qsizetype son = fnk_Ean13Gecerli(etiket) ? etiket.size() - 1 : etiket.size();
    const QStringView hane = etiket.mid(barkodUzunluk, son - barkodUzunluk);
    if (hane.isEmpty())
        return std::nullopt;
    for (QChar c : hane)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    double miktar = QLocale::c().toDouble(hane);
    if (bolen > 0)
        miktar /= bolen;
    if (!(miktar > 0))
        return std::nullopt;
    return miktar;
}
