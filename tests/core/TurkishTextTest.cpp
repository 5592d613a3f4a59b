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
    struct Case { double amount; int type; QString words; };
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
