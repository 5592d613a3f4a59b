// The paid amount of an income or expense entry and the state shown beside it.
#include "gelirgider/GelirGiderDbTest.h"

#include "gelirgider/GGOdenen.h"

TEST(GGOdemeDurumu, DecidedInKurus)
{
    const struct {
        double tutar, odenen;
        const char16_t* durum;
    } kosullar[] = {
        { 1000, 0, u"BEKLİYOR" },
        { 1000, 0.004, u"BEKLİYOR" },
        { 1000, 0.5, u"KISMİ ÖDEME" },
        { 1000, 500, u"KISMİ ÖDEME" },
        { 1000, 999.996, u"ÖDENDİ" },
        { 0.3, 0.1 + 0.2, u"ÖDENDİ" },
        { 1000, 1200, u"ÖDENDİ" },
    };
    for (const auto& k : kosullar)
        EXPECT_EQ(fnk_GGOdemeDurumu(k.tutar, k.odenen), QString::fromUtf16(k.durum)) << k.tutar << " " << k.odenen;
}

class GGOdenenTest : public GelirGiderDbTest {};

TEST_F(GGOdenenTest, EveryLivePaymentOfTheEntryCounts)
{
    const int kart = ggKart(u"KİRA"_s, 1);
    const int giris = ggGiris(kart, 1, 1000);
    ggOdeme(giris, 300);
    ggOdeme(giris, 200);
    ggOdeme(giris, 50, { { u"SILINDI"_s, 1 } });
    // Left in another currency by a change of the entry before its currency was locked: it still
    // paid this entry.
    ggOdeme(giris, 70, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int bos = ggGiris(kart, 1, 400);

    const auto odenen = [](int id) {
        auto q = conn().query(
            u"SELECT "_s + fnk_GGOdenenTutarSQL(u"G"_s) + u" FROM "_s + tablo() + u" G WHERE G.CARIHAREKETID=?"_s, { id });
        EXPECT_TRUE(q->next());
        return q->value(0).toDouble();
    };
    EXPECT_DOUBLE_EQ(odenen(giris), 570);
    EXPECT_DOUBLE_EQ(odenen(bos), 0);
}
