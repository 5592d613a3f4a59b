// The stock card's balance page: the quantities and status it is given, and the per-currency
// balance with the figures of the chosen currency row.
#include "stok/StokSayfaTestSupport.h"

#include "platform/ui/DataGrid.h"
#include "stok/StokBakiyeSayfasi.h"

#include <QLineEdit>

namespace {

// Drives the balance page without the card screen around it and reads the texts of its boxes,
// which kutu finds by object name. The first test hands quantities to yukle and checks the
// remainder and status derived from them. The second stores journal rows, calls yukle to set the
// card and then the button's handler to compute the balance per currency. Moving the dataset to
// another currency row is enough to change the figures in the boxes.
class StokBakiyeSayfasiTest : public StokSayfaTest {
protected:
    static QString kutu(const TStokBakiyeSayfasi& s, const char16_t* ad)
    {
        auto* e = s.findChild<QLineEdit*>(QString::fromUtf16(ad));
        EXPECT_NE(e, nullptr) << QString::fromUtf16(ad).toStdString();
        return e ? e->text() : QString();
    }
};

TEST_F(StokBakiyeSayfasiTest, ShowsInOutRemainderAndStatus)
{
    // In the last case 0.1 + 0.2 is slightly more than 0.3 as a double, so the raw difference is a
    // tiny negative number. It must show as "0" with the status "-", not as negative stock.
    const struct {
        double giren, cikan;
        const char16_t *kalan, *durum;
    } durumlar[] = {
        { 10, 12.5, u"-2,5", u"EKSİ STOK" },
        { 1250, 250, u"1.000", u"NORMAL" },
        { 0.3, 0.1 + 0.2, u"0", u"-" },
    };
    TStokBakiyeSayfasi s;
    for (const auto& d : durumlar) {
        s.yukle(1, d.giren, d.cikan);
        EXPECT_EQ(kutu(s, u"edtKalanStokMik"), QString::fromUtf16(d.kalan));
        EXPECT_EQ(kutu(s, u"edtStokDurumu"), QString::fromUtf16(d.durum));
    }
    s.yukle(1, 1250, 250);
    EXPECT_EQ(kutu(s, u"edtGirenStokMik"), u"1.250"_s);
    EXPECT_EQ(kutu(s, u"edtCikanStokMik"), u"250"_s);
}

TEST_F(StokBakiyeSayfasiTest, BakiyeHesaplaShowsEachCurrencysFigures)
{
    const int kart = stokKart(u"Su 0,5 L"_s), diger = stokKart(u"Çay"_s);
    // The shared columns are set after copying ek, so they win over entries of the same name in
    // it.
    const auto satir = [](int stokId, const QString& pb, const QVariantMap& ek) {
        QVariantMap k = ek;
        k[u"STOKID"_s] = stokId;
        k[u"HAREKETTURKODU"_s] = 1;
        k[u"PARABIRIMID"_s] = pb;
        hareketEkle(k);
    };
    // The expected TRY figures follow from this row and the next, without VAT: 100 / 10 = 10,00
    // average purchase, 60 / 4 = 15,00 average sale, 4 x 10 = 40,00 cost of the sales and 60 - 40
    // = 20,00 profit.
    satir(kart, u"TRY"_s,
        { { u"ISLEMKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, 10 }, { u"CALC_GIRENSTOKTUTAR"_s, 120 },
            { u"CALC_GIRENSTOKTUTAR_KDVSIZ"_s, 100 } });
    satir(kart, u"TRY"_s,
        { { u"ISLEMKODU"_s, 0 }, { u"CALC_CIKANSTOKMIK"_s, 4 }, { u"CALC_CIKANSTOKTUTAR"_s, 72 },
            { u"CALC_CIKANSTOKTUTAR_KDVSIZ"_s, 60 } });
    satir(kart, u"USD"_s,
        { { u"ISLEMKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, 5 }, { u"CALC_GIRENSTOKTUTAR"_s, 60 },
            { u"CALC_GIRENSTOKTUTAR_KDVSIZ"_s, 50 } });
    // Counted by mistake, this deleted row would turn the USD quantity of 5 into 104; the other
    // card's EUR row below would add a third currency.
    satir(kart, u"USD"_s, { { u"ISLEMKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, 99 }, { u"SILINDI"_s, true } });
    satir(diger, u"EUR"_s, { { u"ISLEMKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, 7 } });

    TStokBakiyeSayfasi s;
    s.yukle(kart, 15, 4);
    s.btnBakiyeHesaplaClick();
    db::Dataset& b = s.adoStokBakiye;
    ASSERT_EQ(b.recordCount(), 2);
    auto* g = s.findChild<ui::DataGrid*>(u"grdBakiye"_s);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->columnCaption(u"PARABIRIMID"_s), u"PB"_s);

    ASSERT_TRUE(b.locate(u"PARABIRIMID"_s, u"TRY"_s));
    EXPECT_EQ(kutu(s, u"edtParaBirimi"), u"TRY"_s);
    EXPECT_EQ(kutu(s, u"edtGirenMiktar"), u"10"_s);
    EXPECT_EQ(kutu(s, u"edtCikanMiktar"), u"4"_s);
    EXPECT_EQ(kutu(s, u"edtAlisOrtBFiyat"), u"10,00"_s);
    EXPECT_EQ(kutu(s, u"edtSatisOrtBFiyat"), u"15,00"_s);
    EXPECT_EQ(kutu(s, u"edtSatisMaliyeti"), u"40,00"_s);
    EXPECT_EQ(kutu(s, u"edtSatisKarZarar"), u"20,00"_s);
    EXPECT_EQ(kutu(s, u"edtGirenTutar"), u"120,00"_s);
    EXPECT_EQ(kutu(s, u"edtCikanTutar"), u"72,00"_s);
    EXPECT_EQ(kutu(s, u"edtGirenTutarKdvsiz"), u"100,00"_s);
    EXPECT_EQ(kutu(s, u"edtCikanTutarKdvsiz"), u"60,00"_s);

    ASSERT_TRUE(b.locate(u"PARABIRIMID"_s, u"USD"_s));
    EXPECT_EQ(kutu(s, u"edtParaBirimi"), u"USD"_s);
    EXPECT_EQ(kutu(s, u"edtGirenMiktar"), u"5"_s);
    // Nothing was sold in USD, so the average sale price shows zero instead of a division by no
    // quantity.
    EXPECT_EQ(kutu(s, u"edtSatisOrtBFiyat"), u"0,00"_s);

    // Another card: nothing of this one stays.
    s.yukle(diger, 7, 0);
    // Loading another card closes the computed balance and empties its boxes.
    EXPECT_FALSE(b.active());
    EXPECT_EQ(kutu(s, u"edtParaBirimi"), QString());
}

} // namespace
