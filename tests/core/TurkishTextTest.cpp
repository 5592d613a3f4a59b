/*
 * Checks the Turkish text helpers: month names, day differences, amounts written out in words and
 * file names folded to ASCII. Bad input is answered with a value and not with an exception, a dash
 * for a month outside 1 to 12 and an empty string for an amount that cannot be written.
 * fnk_TutarYaziIle is called both with a double and with the amount as text, because a double
 * cannot hold the kuruş of the largest amounts.
 */
#include "core/TurkishText.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;

TEST(TurkishText, MonthNames)
{
    EXPECT_EQ(fnk_AyAdi(1), u"OCAK"_s);
    EXPECT_EQ(fnk_AyAdi(2), u"ŞUBAT"_s);
    EXPECT_EQ(fnk_AyAdi(4), u"NİSAN"_s);
    EXPECT_EQ(fnk_AyAdi(8), u"AĞUSTOS"_s);
    EXPECT_EQ(fnk_AyAdi(9), u"EYLÜL"_s);
    EXPECT_EQ(fnk_AyAdi(12), u"ARALIK"_s);
    EXPECT_EQ(fnk_AyAdi(0), u"-"_s);
    EXPECT_EQ(fnk_AyAdi(13), u"-"_s);
}

TEST(TurkishText, DayDifference)
{
    const auto at = [](int m, int d, int h, int min) {
        return QDateTime(QDate(2024, m, d), QTime(h, min));
    };
    struct Case { QDateTime a, b; int days; };
    // Full 24-hour spans count, not changes of date: from 1 March 12:00 to 3 March 11:59 is 47
    // hours 59 minutes, which gives 1, and the reverse gives -1.
    const Case cases[] = {
        {at(3, 1, 12, 0), at(3, 3, 11, 59), 1},
        {at(3, 3, 0, 0), at(3, 1, 0, 0), -2},
        {at(3, 3, 11, 59), at(3, 1, 12, 0), -1}, // truncated toward zero
        {at(3, 1, 0, 0), at(3, 1, 23, 59), 0},
        {at(2, 28, 0, 0), at(3, 1, 0, 0), 2},    // leap year
        {at(1, 1, 0, 0), at(12, 31, 0, 0), 365},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnk_GunFarki(u"GUN"_s, c.a, c.b), c.days) << c.a.toString().toStdString();

    // A whole calendar day across a daylight-saving change is still one day.
    const QTimeZone berlin("Europe/Berlin");
    // Without time zone data on the system the zone is invalid and this check is left out. The
    // clocks go forward in the night between the two dates, so noon to noon is only 23 elapsed
    // hours; dividing the elapsed time by 24 hours would give 0.
    if (berlin.isValid()) {
        const QDateTime a(QDate(2024, 3, 30), QTime(12, 0), berlin);
        const QDateTime b(QDate(2024, 3, 31), QTime(12, 0), berlin);
        EXPECT_EQ(fnk_GunFarki(u"GUN"_s, a, b), 1);
    }
}

TEST(TurkishText, AmountInWords)
{
    const QString tl = u"TL"_s;
    const QString kr = u"KRŞ"_s;
    // type selects the parts: 0 gives lira and kuruş, 1 lira only, 2 kuruş only, and another
    // number such as 3 gives an empty string.
    struct Case { double amount; int type; QString words; };
    // A zero part has no number word but may keep its unit: 0.05 gives " TL-BEŞ KRŞ" with a
    // leading space, and with type 0 the kuruş part is dropped when it is zero. The double nearest
    // to 2.675 lies slightly below it, yet 68 kuruş is expected, so the rounding has to work on
    // the decimal digits and not on the binary value.
    const Case cases[] = {
        {1250.75, 0, u"BİNİKİYÜZELLİ TL-YETMİŞBEŞ KRŞ"_s},
        {1000, 0, u"BİN TL"_s},
        {1000000, 0, u"BİRMİLYON TL"_s},
        {1001000, 0, u"BİRMİLYONBİN TL"_s},
        {2000, 0, u"İKİBİN TL"_s},
        {11000, 0, u"ONBİRBİN TL"_s},       // only a group of exactly one thousand drops BİR
        {101000, 0, u"YÜZBİRBİN TL"_s},
        {0.05, 0, u" TL-BEŞ KRŞ"_s},
        {0.5, 0, u" TL-ELLİ KRŞ"_s},        // one decimal digit means tens of kuruş
        {0, 0, u" TL"_s},
        {1, 0, u"BİR TL"_s},
        {999.999, 0, u"BİN TL"_s},          // rounds to kuruş first
        {2.675, 0, u"İKİ TL-ALTMIŞSEKİZ KRŞ"_s},
        {100, 0, u"YÜZ TL"_s},
        {219, 0, u"İKİYÜZONDOKUZ TL"_s},
        {1234567890123.45, 0,
         u"BİRTRİLYONİKİYÜZOTUZDÖRTMİLYARBEŞYÜZALTMIŞYEDİMİLYONSEKİZYÜZDOKSANBİNYÜZYİRMİÜÇ TL-KIRKBEŞ KRŞ"_s},
        {1e15, 0, u"BİRKATRİLYON TL"_s},
        {1250.75, 1, u"BİNİKİYÜZELLİ TL"_s},
        {1250.75, 2, u"YETMİŞBEŞ KRŞ"_s},
        {1250, 2, u" KRŞ"_s},
        {1250.75, 3, QString()},
        {-5, 0, QString()},                  // outside the range
        {1e18, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnk_TutarYaziIle(c.amount, tl, kr, c.type), c.words)
            << c.amount << " type " << c.type;
}

TEST(TurkishText, AmountInWordsIsExactOverTheWholeRange)
{
    const QString tl = u"TL"_s;
    const QString kr = u"KRŞ"_s;
    const QString n999 = u"DOKUZYÜZDOKSANDOKUZ"_s;
    // Spells 999999999999999999, the largest whole part that is accepted: six groups of 999, from
    // KATRİLYON down to the units.
    const QString top = n999 + u"KATRİLYON"_s + n999 + u"TRİLYON"_s + n999 + u"MİLYAR"_s + n999
                        + u"MİLYON"_s + n999 + u"BİN"_s + n999 + u" TL"_s;
    struct Case { QString amount; QString words; };
    // Amounts given as text keep digits that a double would lose, such as the 19 digits of
    // 12345678901234567,89. Both comma and point serve as the decimal sign, but grouping is
    // refused. 0,005 rounds up to one kuruş and 0,0049999999999999999 down to none, while -0,001
    // is refused for its sign although it would round to zero.
    const Case cases[] = {
        // 13 to 18 integer digits, kuruş kept
        {u"1234567890123,45"_s,
         u"BİRTRİLYONİKİYÜZOTUZDÖRTMİLYARBEŞYÜZALTMIŞYEDİMİLYONSEKİZYÜZDOKSANBİNYÜZYİRMİÜÇ TL-KIRKBEŞ KRŞ"_s},
        {u"99999999999999,99"_s, u"DOKSANDOKUZTRİLYON"_s + n999 + u"MİLYAR"_s + n999 + u"MİLYON"_s + n999
                                     + u"BİN"_s + n999 + u" TL-DOKSANDOKUZ KRŞ"_s},
        {u"100000000000000,01"_s, u"YÜZTRİLYON TL-BİR KRŞ"_s},
        {u"1000000000000001,10"_s, u"BİRKATRİLYONBİR TL-ON KRŞ"_s},
        {u"12345678901234567,89"_s,
         u"ONİKİKATRİLYONÜÇYÜZKIRKBEŞTRİLYONALTIYÜZYETMİŞSEKİZMİLYARDOKUZYÜZBİRMİLYONİKİYÜZOTUZDÖRTBİNBEŞYÜZALTMIŞYEDİ"
         u" TL-SEKSENDOKUZ KRŞ"_s},
        {u"999999999999999999,99"_s, top + u"-DOKSANDOKUZ KRŞ"_s},
        // rounding to kuruş, half away from zero on the digits given
        {u"999999999999999999,994999"_s, top + u"-DOKSANDOKUZ KRŞ"_s},
        {u"999999999999999999,995"_s, QString()},  // carries to 10^18
        {u"1000000000000000000"_s, QString()},
        {u"12345678901234,565"_s, u"ONİKİTRİLYONÜÇYÜZKIRKBEŞMİLYARALTIYÜZYETMİŞSEKİZMİLYONDOKUZYÜZBİRBİN"
                                  u"İKİYÜZOTUZDÖRT TL-ELLİYEDİ KRŞ"_s},
        {u"99999999999999,995"_s, u"YÜZTRİLYON TL"_s},
        {u"0,005"_s, u" TL-BİR KRŞ"_s},
        {u"0,0049999999999999999"_s, u" TL"_s},
        {u"1250.75"_s, u"BİNİKİYÜZELLİ TL-YETMİŞBEŞ KRŞ"_s},
        {u" 1000 "_s, u"BİN TL"_s},
        {u"0,5"_s, u" TL-ELLİ KRŞ"_s},
        // not an amount in range
        {u"-5"_s, QString()},
        {u"-0,001"_s, QString()},
        {u"1.250,75"_s, QString()},
        {u"12a"_s, QString()},
        {u""_s, QString()},
        {u","_s, QString()},
    };
    // The explicit view makes this call use the form of the function that reads the digits from
    // text.
    for (const Case& c : cases)
        EXPECT_EQ(fnk_TutarYaziIle(QStringView(c.amount), tl, kr, 0), c.words) << c.amount.toStdString();

    // A double is exact up to 15 significant digits.
    EXPECT_EQ(fnk_TutarYaziIle(9999999999999.99, tl, kr, 0),
              u"DOKUZTRİLYON"_s + n999 + u"MİLYAR"_s + n999 + u"MİLYON"_s + n999 + u"BİN"_s + n999
                  + u" TL-DOKSANDOKUZ KRŞ"_s);
    // Fifteen nines are still exact as a double, so none of the five groups may come out rounded.
    EXPECT_EQ(fnk_TutarYaziIle(999999999999999.0, tl, kr, 1),
              n999 + u"TRİLYON"_s + n999 + u"MİLYAR"_s + n999 + u"MİLYON"_s + n999 + u"BİN"_s + n999 + u" TL"_s);
    EXPECT_EQ(fnk_TutarYaziIle(u"12345678901234567,89"_s, tl, kr, 2), u"SEKSENDOKUZ KRŞ"_s);
}

TEST(TurkishText, FileNamesFoldTurkishToLowerAsciiWithOneDashBetweenWords)
{
    // A run of characters other than letters and digits becomes one dash, and no dash stays at
    // either end. "../../etc/passwd" gives etc-passwd, without dots or slashes. Text made up only
    // of punctuation gives an empty name, which a caller has to expect.
    const std::pair<const char16_t*, const char16_t*> durumlar[] = {
        { u"Satış Faturası 000001", u"satis-faturasi-000001" },
        { u"Giden İrsaliye GD-000042", u"giden-irsaliye-gd-000042" },
        { u"Tahsilat / Tediye Makbuzu", u"tahsilat-tediye-makbuzu" },
        { u"  ÇIĞIR Ölçü Şüpheli IŞIK ", u"cigir-olcu-supheli-isik" },
        { u"Müşteri: \"Ağaç & Oğlu\" A.Ş.", u"musteri-agac-oglu-a-s" },
        { u"Crème brûlée", u"creme-brulee" },
        { u"../../etc/passwd", u"etc-passwd" },
        { u"?*:", u"" },
    };
    for (const auto& [metin, ad] : durumlar)
        EXPECT_EQ(fnk_DosyaAdiYap(QString::fromUtf16(metin)), QString::fromUtf16(ad)) << QString::fromUtf16(metin).toStdString();
}
