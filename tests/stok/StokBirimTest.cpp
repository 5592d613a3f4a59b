// A card's units as every line screen offers them, and a line converted between its base unit and
// the chosen one.
#include "stok/StokDbTest.h"

#include "platform/db/MemDataset.h"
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

// A unit chosen on a line (every line editor's rule): the price typed stays the base unit's and the
// chosen unit's follows it, the quantity counts in the chosen unit; what is typed after the choice
// converts as before.
TEST(StokBirimCevirme, AUnitChoiceKeepsTheBasePrice)
{
    db::MemDataset satir;
    for (const char16_t* ad : { u"MIKTAR", u"MIKTAR2", u"BFIYAT", u"BFIYAT2", u"STOKBIRIM2_KATSAYI",
             u"STOKBIRIM2_STOK_EKBIRIMID" })
        satir.addField(QString::fromUtf16(ad), db::FieldType::Float);
    for (const char16_t* ad : { u"STOKBIRIM2", u"STOKBIRIMKODU2", u"STOKBIRIM2_KATSAYIISLEMKODU" })
        satir.addField(QString::fromUtf16(ad), db::FieldType::String, 20);
    satir.createDataSet();
    satir.append();
    for (const auto& [ad, deger] : { std::pair { u"MIKTAR"_s, 1.0 }, { u"MIKTAR2"_s, 1.0 }, { u"BFIYAT"_s, 7.25 },
             { u"BFIYAT2"_s, 7.25 }, { u"STOKBIRIM2_KATSAYI"_s, 1.0 } })
        satir.fieldByName(ad)->setValue(deger);
    const TStokBirimi adet { 0, u"ADET"_s, u"C62"_s, u"X"_s, 1 }, paket { 1, u"PAKET"_s, u"PK"_s, u"X"_s, 12 },
        yarim { 2, u"YARIM"_s, u"XBX"_s, u"/"_s, 2 };
    const auto durum = [&satir] {
        QStringList l;
        for (const char16_t* ad : { u"STOKBIRIM2", u"MIKTAR", u"MIKTAR2", u"BFIYAT", u"BFIYAT2" })
            l << satir.fieldByName(QString::fromUtf16(ad))->asString();
        return l.join(u'|');
    };
    const struct {
        const TStokBirimi* birim; // nullptr: MIKTAR2 typed
        double miktar2;
        const char16_t* beklenen; // STOKBIRIM2|MIKTAR|MIKTAR2|BFIYAT|BFIYAT2
    } adimlar[] = {
        { &paket, 0, u"PAKET|12|1|7.25|87" }, // a pack of 12 at the piece's 7,25
        { nullptr, 2, u"PAKET|24|2|7.25|87" }, // 2 packs: 174,00
        { &yarim, 0, u"YARIM|1|2|7.25|3.625" },
        { &adet, 0, u"ADET|2|2|7.25|7.25" }, // back to the base unit
    };
    for (const auto& a : adimlar) {
        SCOPED_TRACE(QString::fromUtf16(a.beklenen).toStdString());
        if (a.birim)
            ASSERT_EQ(fnk_SatirBirimSec(satir, *a.birim), QString());
        else {
            satir.fieldByName(u"MIKTAR2"_s)->setValue(a.miktar2);
            fnk_SatirTemeleCevir(satir);
        }
        EXPECT_EQ(durum(), QString::fromUtf16(a.beklenen));
    }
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
