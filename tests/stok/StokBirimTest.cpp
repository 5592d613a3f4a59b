// A card's units as every line screen offers them, and a line converted between its base unit and
// the chosen one.
#include "stok/StokDbTest.h"

#include "stok/StokBirim.h"

namespace {

class StokBirimTest : public StokDbTest {
protected:
    static int ekBirim(int stokId, const QString& birim, const QString& islem, double katsayi, bool silindi = false)
    {
        return satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
            { { u"BAGLI_STOKID"_s, stokId }, { u"STOKBIRIM"_s, birim }, { u"STOKBIRIMKODU"_s, u"XBX"_s },
                { u"KATSAYI_ISLEMKODU"_s, islem }, { u"KATSAYI"_s, katsayi }, { u"SILINDI"_s, silindi } });
    }
};

TEST_F(StokBirimTest, BaseUnitFirstThenLiveExtraUnitsInIdOrder)
{
    const int c = kart(u"ÇAY"_s, { { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } });
    const int koli = ekBirim(c, u"KOLI"_s, u"X"_s, 12);
    ekBirim(c, u"ESKİ KOLI"_s, u"X"_s, 6, true);
    ekBirim(kart(u"BAŞKA"_s), u"PAKET"_s, u"X"_s, 4);
    const int yarim = ekBirim(c, u"YARIM"_s, u"/"_s, 2);

    QStringList gelen;
    for (const TStokBirimi& b : fnk_StokBirimleri(c))
        gelen << QStringList { QString::number(b.ekBirimId), b.birim, b.birimKodu, b.islem, QString::number(b.katsayi) }
                     .join(u'|');
    EXPECT_EQ(gelen, (QStringList { u"0|ADET|C62|X|1"_s, QString::number(koli) + u"|KOLI|XBX|X|12"_s,
                         QString::number(yarim) + u"|YARIM|XBX|/|2"_s }));
    EXPECT_TRUE(fnk_StokBirimleri(999).isEmpty());
}

TEST(StokBirimCevirme, BothWaysForEachOperation)
{
    const struct {
        const char16_t* islem;
        double katsayi, miktar, fiyat, miktar2, fiyat2;
    } vakalar[] = {
        { u"X", 12, 24, 5, 2, 60 }, // 24 ADET at 5,00 is 2 KOLI at 60,00
        { u"/", 1000, 2, 50, 2000, 0.05 }, // 2 KG at 50,00 is 2000 GRAM at 0,05
        { u"X", 1, 7, 3, 7, 3 }, // the base unit
    };
    for (const auto& v : vakalar) {
        const QString islem = QString::fromUtf16(v.islem);
        EXPECT_DOUBLE_EQ(fnk_BirimMiktari(v.miktar, islem, v.katsayi), v.miktar2) << v.katsayi;
        EXPECT_DOUBLE_EQ(fnk_BirimFiyati(v.fiyat, islem, v.katsayi), v.fiyat2) << v.katsayi;
        EXPECT_DOUBLE_EQ(fnk_TemelMiktar(v.miktar2, islem, v.katsayi), v.miktar) << v.katsayi;
        EXPECT_DOUBLE_EQ(fnk_TemelFiyat(v.fiyat2, islem, v.katsayi), v.fiyat) << v.katsayi;
    }
    // A factor of 0 stored before the check converts as 1, never into infinity.
    EXPECT_DOUBLE_EQ(fnk_BirimMiktari(24, u"X"_s, 0), 24);
    EXPECT_DOUBLE_EQ(fnk_TemelFiyat(5, u"/"_s, 0), 5);
}

TEST(StokBirimCevirme, InformationTextAndFactorCheck)
{
    EXPECT_EQ(fnk_BirimBilgi(u"KOLI"_s, u"X"_s, 12, u"ADET"_s), u"1 KOLI = X 12 ADET"_s);
    EXPECT_EQ(fnk_BirimBilgi(u"YARIM"_s, u"/"_s, 2.5, u"ADET"_s), u"1 YARIM = / 2,5 ADET"_s);
    EXPECT_EQ(fnk_BirimBilgi(u"GRAM"_s, u"/"_s, 1000, u"KG"_s), u"1 GRAM = / 1000 KG"_s);

    EXPECT_EQ(fnk_KatsayiKontrol(12), QString());
    EXPECT_EQ(fnk_KatsayiKontrol(0.001), QString());
    for (double yanlis : { 0.0, -3.0, std::nan("") })
        EXPECT_EQ(fnk_KatsayiKontrol(yanlis), u"Katsayı 0'dan büyük olmalıdır."_s) << yanlis;
}

} // namespace
