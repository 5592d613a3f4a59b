// The monthly accrual view: which cards it lists and what each shows of a month.
#include "gelirgider/GelirGiderDbTest.h"

#include "gelirgider/GGTahakkukKurallari.h"
#include "platform/db/Dataset.h"

#include <map>

namespace {

// One card's row of the view, copied out of the dataset so that it outlives it.
struct Ozet {
    double buAy, borc, alacak;
    QString grup;
};

} // namespace

class GGTahakkukTest : public GelirGiderDbTest {
protected:
    // Runs the search and keys the rows by STOKID, so a test can look a card up without relying on
    // the row order. An open that fails is reported but does not stop the walk over the rows.
    std::map<int, Ozet> listele(const TGGTahakkukArama& a)
    {
        db::Dataset d;
        fnk_GGTahakkukAlanlariKur(d);
        EXPECT_TRUE(fnk_GGTahakkukAc(d, a));
        std::map<int, Ozet> out;
        const auto f = [&d](const QString& ad) { return d.fieldByName(ad)->asFloat(); };
        for (d.first(); !d.eof(); d.next())
            out[d.fieldByName(u"STOKID"_s)->asInteger()] = { f(u"HSB_BuAyTahakkuk"_s), f(u"HSB_TopBorc"_s),
                f(u"HSB_TopAlacak"_s), d.fieldByName(u"HSB_GrupAdi"_s)->asString() };
        return out;
    }
    // A search for March 2026 on one side: 1 for expenses, 0 for income. The dates written by the
    // tests are chosen around this month.
    static TGGTahakkukArama mart(int islemKodu)
    {
        TGGTahakkukArama a;
        a.islemKodu = islemKodu;
        a.yil = 2026;
        a.ay = 3;
        return a;
    }
};

TEST_F(GGTahakkukTest, TheMonthsBookingAndPaymentsPerCard)
{
    // Each side: the entry in its side's column, the payment in the other; April's payment and a
    // deleted row are not March's.
    for (const int taraf : { 1, 0 }) {
        const int kart = ggKart(u"KİRA %1"_s.arg(taraf), taraf);
        const int giris = ggGiris(kart, taraf, 500);
        ggOdeme(giris, 200);
        ggOdeme(giris, 100, { { u"TARIH"_s, QDate(2026, 4, 2) } });
        ggOdeme(giris, 50, { { u"SILINDI"_s, 1 } });
        // Half an hour before midnight on the last day: the month has to run to the end of the
        // 31st, not to its start.
        ggGiris(kart, taraf, 70, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(23, 30)) } });
        ggGiris(kart, taraf, 90, { { u"TARIH"_s, QDate(2026, 2, 28) } });

        const auto l = listele(mart(taraf));
        ASSERT_EQ(l.size(), 1u) << taraf;
        const Ozet& o = l.at(kart);
        // 500 + 70 = 570; February's 90 stays out.
        EXPECT_DOUBLE_EQ(o.buAy, 570) << taraf;
        EXPECT_DOUBLE_EQ(taraf ? o.borc : o.alacak, 200) << taraf;
        EXPECT_DOUBLE_EQ(taraf ? o.alacak : o.borc, 570) << taraf;
    }
}

TEST_F(GGTahakkukTest, EveryLiveCardOfTheSideTheUnbookedOnesAndTheGroup)
{
    const int grup = satirEkle(AktifTabloOnEki + u"Gruplar"_s,
        { { u"GRUP_TURKODU"_s, u"GiderGrup_1"_s }, { u"GRUPADI"_s, u"FATURALAR"_s } });
    std::vector<int> kartlar;
    for (int i = 0; i < 25; ++i)
        kartlar.push_back(ggKart(u"GİDER %1"_s.arg(i, 2, 10, QChar(u'0')), 1, { { u"GRUP_ID1"_s, i < 3 ? grup : 0 } }));
    ggGiris(kartlar[0], 1, 100);
    // Booked, but in April, so for March this card still counts as unbooked.
    ggGiris(kartlar[1], 1, 100, { { u"TARIH"_s, QDate(2026, 4, 1) } });
    ggKart(u"GELİR"_s, 0);
    const int silinen = ggKart(u"ESKİ"_s, 1, { { u"SILINDI"_s, 1 } });
    ggGiris(silinen, 1, 100);

    TGGTahakkukArama a = mart(1);
    auto l = listele(a);
    EXPECT_EQ(l.size(), 25u);
    EXPECT_FALSE(l.count(silinen));
    EXPECT_EQ(l.at(kartlar[0]).grup, u"FATURALAR"_s);
    EXPECT_EQ(l.at(kartlar[5]).grup, QString());

    a.islemYapilmayanlar = true;
    l = listele(a);
    // The 25 cards less the first, the one with an entry in March.
    EXPECT_EQ(l.size(), 24u);
    EXPECT_FALSE(l.count(kartlar[0]));
    EXPECT_TRUE(l.count(kartlar[1]));

    a.grupId = grup;
    l = listele(a);
    // The filters combine: the group holds cards 0 to 2 and card 0 is booked, which leaves two.
    EXPECT_EQ(l.size(), 2u);
}
