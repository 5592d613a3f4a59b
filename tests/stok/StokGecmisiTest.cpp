// The stock card's history page: which journal rows it lists, in which order, how many, and the
// joined and summed columns it shows.
#include "stok/StokSayfaTestSupport.h"

#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokGecmisi.h"
#include "stok/StokGecmisiSayfasi.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

class StokGecmisiTest : public StokSayfaTest {
protected:
    // Writes one journal row dated at midnight. The three keys set here win over the same keys in
    // ek, so callers use ek for other columns.
    static int satir(int stokId, const QDate& gun, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"STOKID"_s] = stokId;
        k[u"HAREKETTURKODU"_s] = 1;
        k[u"TARIH"_s] = QDateTime(gun, QTime(0, 0));
        return hareketEkle(k);
    }
    // Keeps the order of the dataset, since that order is part of what is tested.
    static QList<int> idler(const db::Dataset& d)
    {
        QList<int> out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        return out;
    }
};

TEST_F(StokGecmisiTest, ListsTheNewestThousandLiveRowsOfTheCardOldestFirst)
{
    const int kart = stokKart(u"Su 0,5 L"_s), diger = stokKart(u"Çay"_s);
    // 1003 live rows over 40 days written in no order, so days repeat and the id breaks the tie;
    // deleted rows and another card's rows among them.
    QList<std::pair<QDate, int>> canli;
    {
        db::Transaction t(conn());
        // The fixed seed gives the same dates on every run.
        QRandomGenerator rnd(7);
        const QDate ilk(2026, 1, 1);
        for (int i = 0; i < 1003; ++i) {
            const QDate gun = ilk.addDays(int(rnd.bounded(40)));
            canli.push_back({ gun, satir(kart, gun) });
            // True for i = 0, 100 and so on to 1000: eleven deleted rows and eleven of the other
            // card, dated a day before the earliest possible live row.
            if (i % 100 == 0) {
                satir(kart, ilk.addDays(-1), { { u"SILINDI"_s, true } });
                satir(diger, ilk.addDays(-1));
            }
        }
        t.commit();
    }
    // Pairs compare by date first and then by id, which is the order the page must show.
    std::sort(canli.begin(), canli.end());
    QList<int> beklenen;
    // With a limit of 1000 the loop starts at 3 and leaves out the three oldest of the 1003 rows.
    // The count must not fall below the limit, or the start would be negative.
    for (int i = int(canli.size()) - kStokGecmisiSiniri; i < int(canli.size()); ++i)
        beklenen << canli[i].second;

    TStokGecmisiSayfasi s;
    s.yukle(kart);
    EXPECT_FALSE(s.adoStokGecmisi.active()); // the button reads, not the card's loading
    s.btnGecmisListeleClick();
    EXPECT_EQ(idler(s.adoStokGecmisi), beklenen);
}

TEST_F(StokGecmisiTest, RowsWithoutADateAreTheOldestAndCutByTheirId)
{
    const int kart = stokKart(u"Su 0,5 L"_s);
    QList<int> tarihsiz;
    QList<std::pair<QDate, int>> tarihliler;
    {
        db::Transaction t(conn());
        // Written directly and not through satir, which would set a date.
        for (int i = 0; i < 3; ++i)
            tarihsiz << hareketEkle({ { u"STOKID"_s, kart }, { u"HAREKETTURKODU"_s, 1 } });
        // Three undated rows and the limit less two dated ones make one row more than the limit,
        // so exactly one has to go.
        for (int i = 0; i < kStokGecmisiSiniri - 2; ++i) {
            const QDate gun = QDate(2026, 1, 1).addDays(i % 30);
            tarihliler.push_back({ gun, satir(kart, gun) });
        }
        t.commit();
    }
    std::sort(tarihliler.begin(), tarihliler.end());
    QList<int> tarihli;
    for (const auto& [gun, id] : tarihliler)
        tarihli << id;
    TStokGecmisiSayfasi s;
    s.yukle(kart);
    s.btnGecmisListeleClick();
    // The oldest row without a date is the one cut off.
    EXPECT_EQ(idler(s.adoStokGecmisi), (QList<int> { tarihsiz[1], tarihsiz[2] } + tarihli));
}

TEST_F(StokGecmisiTest, ShowsTheAccountAndWarehouseAndSumsInAndOut)
{
    const int kart = stokKart(u"Su 0,5 L"_s);
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Yıldız Market"_s } });
    const int depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ARKA DEPO"_s } });
    // The earlier date makes this row 0 in the grid, as the page lists the oldest first.
    satir(kart, QDate(2026, 2, 1),
        { { u"CARIID"_s, cari }, { u"DEPOID"_s, depo }, { u"ISLEMKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, 24 },
            { u"CALC_GIRENSTOKTUTAR"_s, 120.5 } });
    // This row has no warehouse and must still be listed: the count of 2 below fails if the join
    // drops it.
    satir(kart, QDate(2026, 2, 2),
        { { u"CARIID"_s, cari }, { u"ISLEMKODU"_s, 0 }, { u"CALC_CIKANSTOKMIK"_s, 2.5 },
            { u"CALC_CIKANSTOKTUTAR"_s, 30 } });

    TStokGecmisiSayfasi s;
    s.yukle(kart);
    s.btnGecmisListeleClick();
    auto* g = s.findChild<ui::DataGrid*>(u"grdGecmis"_s);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->displayText(0, u"JNCR_UNVAN"_s), u"Yıldız Market"_s);
    EXPECT_EQ(g->displayText(0, u"JNDP_DEPOADI"_s), u"ARKA DEPO"_s);
    EXPECT_EQ(g->displayText(0, u"İŞLEM TÜRÜ"_s), u"MAL ALIŞ"_s);
    EXPECT_EQ(g->displayText(1, u"İŞLEM TÜRÜ"_s), u"MAL SATIŞ"_s);
    // Each total has a value in one row only, so the row that lacks it must add nothing: 24 stays
    // 24.
    EXPECT_EQ(g->footerValue(u"CALC_GIRENSTOKMIK"_s).toDouble(), 24);
    EXPECT_EQ(g->footerValue(u"CALC_CIKANSTOKMIK"_s).toDouble(), 2.5);
    EXPECT_EQ(g->footerValue(u"CALC_GIRENSTOKTUTAR"_s).toDouble(), 120.5);
    EXPECT_EQ(g->footerValue(u"CALC_CIKANSTOKTUTAR"_s).toDouble(), 30);

    // Another card shown: its (empty) history, never the rows listed before.
    s.yukle(stokKart(u"Çay"_s));
    // The same page and grid are used again, and yukle alone reads nothing, so the button has to
    // be pressed before the rows are counted.
    s.btnGecmisListeleClick();
    EXPECT_EQ(g->model()->rowCount(), 0);
}

} // namespace
