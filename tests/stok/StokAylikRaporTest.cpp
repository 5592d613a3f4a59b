// The monthly stock report on a small company: one row per stock, side and currency of the year,
// each month's quantity and amount in its column and the year's in the total, the kinds counted
// (transfers and order lines never, production by its side), the filters, and the stocks a closed
// picker adds.
#include "cari/CariAylikRaporKurallari.h"
#include "core/data/VeriSeti.h"
#include "stok/StokAylikRaporKurallari.h"
#include "stok/StokDbTest.h"

#include <QDateTime>

namespace {

// Posts journal rows for three cards and checks what the monthly report makes of them. har stores
// one movement under its card's name, and rapor opens the report's statement for a filter and
// flattens each row to a line of text, which the tests compare in the report's own order. Filters
// start from yil2026, so a case changes just the setting it is about. The last test needs no
// journal: it checks the list of years offered and the stocks taken over from a closed picker.
class StokAylikRaporTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // The one card with a group; the stock group case filters by this 4.
        vida = kart(u"VİDA"_s, { { u"GRUP_ID1"_s, 4 } });
        somun = kart(u"SOMUN %50"_s);
        pul = kart(u"PUL"_s);
    }

    // A row of the year 2026 (or the given date); islem 1 purchase, 0 sale.
    static int har(int stok, int tur, int islem, double miktar, double fiyat, const QDateTime& tarih,
        QVariantMap ek = {})
    {
        // The date argument replaces a TARIH given in ek, while a STOKADI given in ek is kept and
        // the card's name is used only when there is none.
        ek[u"TARIH"_s] = tarih;
        auto st = conn().query(u"SELECT STOKADI FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { stok });
        if (st->next() && !ek.contains(u"STOKADI"_s))
            ek[u"STOKADI"_s] = st->value(0);
        return satir(stok, tur, islem, miktar, fiyat, ek);
    }
    static QDateTime gun(int ay, int gun, int saat = 0) { return QDateTime(QDate(2026, ay, gun), QTime(saat, 0)); }

    // "name|side|currency|total qty|total amount|qty per month..." per row, in the report's order.
    static QStringList rapor(const TStokAylikArama& a)
    {
        db::Dataset d;
        fnk_StokAylikRaporAlanlariKur(d);
        EXPECT_TRUE(veriseti::ac(d, fnk_StokAylikRaporSorgusu(a)));
        QStringList out;
        // Values are looked up by field name, so the order of the statement's columns does not
        // matter here.
        const auto v = [&d](int i, const QString& f) { return d.valueAt(i, d.fieldIndex(f)); };
        for (int i = 0; i < d.recordCount(); ++i) {
            // QString::number keeps six significant digits by default, so test figures must stay
            // small: 1234567 would read 1.23457e+06.
            QString s = v(i, u"JNStk_STOKADI"_s).toString() + u'|' + v(i, u"HSB_IslemTuru"_s).toString() + u'|'
                + v(i, u"PARABIRIMID"_s).toString() + u'|' + QString::number(v(i, u"TOPLAM_MIK"_s).toDouble()) + u'|'
                + QString::number(v(i, u"TOPLAM_TUTAR"_s).toDouble()) + u'|';
            QStringList aylar;
            for (int m = 1; m <= 12; ++m) {
                const QVariant mik = v(i, fnk_StokAylikKolonu(m) + u"_MIK"_s);
                // Checked apart from the value, because a NULL turned into a double is 0 as well
                // and would pass unnoticed in the text.
                EXPECT_FALSE(mik.isNull()) << "an empty month shows 0";
                aylar << QString::number(mik.toDouble());
            }
            // The text before the months already ends in a separator, so the months form the sixth
            // section and the name and side stay the first two.
            out << s + aylar.join(u',');
            EXPECT_EQ(v(i, u"hsb_YIL"_s).toString(), QString::number(a.yil));
        }
        return out;
    }
    static TStokAylikArama yil2026()
    {
        TStokAylikArama a;
        a.yil = 2026;
        return a;
    }

    int vida = 0, somun = 0, pul = 0;
};

TEST_F(StokAylikRaporTest, RowsPerStockSideAndCurrencyWithEachMonthInItsColumn)
{
    // The three VİDA sales have different kinds but share stock, side and currency, so they make
    // one row: 2 + 3 = 5 in January, 1 in December, 6 in total and 6 x 10 = 60 as the amount.
    har(vida, 1, 0, 2, 10, gun(1, 1)); // the year's first moment
    har(vida, 3, 0, 3, 10, gun(1, 20));
    // An upper bound at the midnight that begins 31 December would lose this row.
    har(vida, 7, 0, 1, 10, gun(12, 31, 23)); // late on the last day
    har(somun, 1, 1, 10, 5, gun(3, 3));
    har(somun, 1, 0, 4, 8, gun(4, 4));
    // Same stock, side and month as the line above, but its own row: 1 x 2 = 2 in EUR, while TRY
    // keeps 4 x 8 = 32.
    har(somun, 1, 0, 1, 2, gun(4, 5), { { u"PARABIRIMID"_s, u"EUR"_s } });
    har(pul, 9, 1, 6, 1, gun(5, 5)); // production counts by its side
    // Never counted: transfers, order lines, deleted rows, other years.
    har(pul, 1, 1, 50, 1, gun(5, 6), { { u"DEPOTRANSFERISLEMI"_s, true } });
    har(pul, 201, 0, 50, 1, gun(5, 6));
    har(pul, 1, 0, 50, 1, gun(5, 6), { { u"SILINDI"_s, true } });
    // One minute before the year, and below it the first moment after it. Either would add 50 to
    // VİDA's total of 6, so a bound that is off by a little shows at once.
    har(vida, 1, 0, 50, 1, QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
    har(vida, 1, 0, 50, 1, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));

    // The rows are compared unsorted: by name, then side, then currency, with EUR before TRY.
    EXPECT_EQ(rapor(yil2026()),
        (QStringList {
            u"PUL|ALIS (GİREN)|TRY|6|6|0,0,0,0,6,0,0,0,0,0,0,0"_s,
            u"SOMUN %50|ALIS (GİREN)|TRY|10|50|0,0,10,0,0,0,0,0,0,0,0,0"_s,
            u"SOMUN %50|SATIS (ÇIKAN)|EUR|1|2|0,0,0,1,0,0,0,0,0,0,0,0"_s,
            u"SOMUN %50|SATIS (ÇIKAN)|TRY|4|32|0,0,0,4,0,0,0,0,0,0,0,0"_s,
            u"VİDA|SATIS (ÇIKAN)|TRY|6|60|5,0,0,0,0,0,0,0,0,0,0,1"_s,
        }));
}

TEST_F(StokAylikRaporTest, FiltersNarrowTheRowsAndTypedValuesAreBound)
{
    har(vida, 1, 0, 2, 10, gun(2, 1), { { u"EVRAKNO"_s, u"A-1"_s } });
    har(vida, 1, 1, 5, 4, gun(2, 2));
    har(somun, 1, 0, 1, 8, gun(2, 3), { { u"PARABIRIMID"_s, u"EUR"_s } });
    // The row carries a name of its own. "50" without the percent sign is there to catch a typed
    // "%50" that is taken as a wildcard.
    har(pul, 1, 0, 1, 1, gun(2, 4), { { u"STOKADI"_s, u"PUL 50lik"_s } });

    struct Durum {
        const char* ad;
        // A std::function, because one case captures this to reach the card ids and the others
        // capture nothing.
        std::function<void(TStokAylikArama&)> kur;
        QStringList adlar; // name|side of each row
    };
    // The filter's side codes are not the journal's: islemTuru 2 asks for purchases and 1 for
    // sales, while a journal row has 1 for a purchase and 0 for a sale. The currency with quotes
    // in it must be compared as one plain value, which no row has. Pasted into the statement, its
    // OR would be read as a condition and bring rows back.
    const Durum durumlar[] = {
        { "every row", [](TStokAylikArama&) {},
            { u"PUL|SATIS (ÇIKAN)"_s, u"SOMUN %50|SATIS (ÇIKAN)"_s, u"VİDA|ALIS (GİREN)"_s, u"VİDA|SATIS (ÇIKAN)"_s } },
        { "purchases", [](TStokAylikArama& a) { a.islemTuru = 2; }, { u"VİDA|ALIS (GİREN)"_s } },
        { "sales", [](TStokAylikArama& a) { a.islemTuru = 1; },
            { u"PUL|SATIS (ÇIKAN)"_s, u"SOMUN %50|SATIS (ÇIKAN)"_s, u"VİDA|SATIS (ÇIKAN)"_s } },
        { "a currency", [](TStokAylikArama& a) { a.paraBirimi = u"EUR"_s; }, { u"SOMUN %50|SATIS (ÇIKAN)"_s } },
        { "a currency is bound", [](TStokAylikArama& a) { a.paraBirimi = u"EUR' OR 'a'='a"_s; }, {} },
        { "the stock group", [](TStokAylikArama& a) { a.grupId = 4; },
            { u"VİDA|ALIS (GİREN)"_s, u"VİDA|SATIS (ÇIKAN)"_s } },
        { "listed stocks", [this](TStokAylikArama& a) { a.stoklar = { somun, pul }; },
            { u"PUL|SATIS (ÇIKAN)"_s, u"SOMUN %50|SATIS (ÇIKAN)"_s } },
        { "a typed % is literal",
            [](TStokAylikArama& a) {
                a.metin = u"%50"_s;
                a.alanlar = { u"StokAdi"_s };
            },
            { u"SOMUN %50|SATIS (ÇIKAN)"_s } },
        { "two fields joined by VEYA",
            [](TStokAylikArama& a) {
                // No stock name contains "A-1"; only the document number of the VİDA sale does.
                // Joined by AND the two fields would find nothing.
                a.metin = u"A-1"_s;
                a.alanlar = { u"StokAdi"_s, u"EvrakNo"_s };
                a.baglac = u"OR"_s;
            },
            { u"VİDA|SATIS (ÇIKAN)"_s } },
        { "another year", [](TStokAylikArama& a) { a.yil = 2025; }, {} },
    };
    for (const Durum& d : durumlar) {
        // A fresh filter for each case, so that no setting carries over to the next one.
        TStokAylikArama a = yil2026();
        d.kur(a);
        QStringList adlar;
        // Only name and side are kept; quantities and months are the first test's subject.
        for (const QString& s : rapor(a))
            adlar << s.section(u'|', 0, 1);
        EXPECT_EQ(adlar, d.adlar) << d.ad;
    }
}

TEST_F(StokAylikRaporTest, YearListAndPickedStocks)
{
    // Each year once, the year before the current one included.
    EXPECT_EQ(fnk_AylikRaporYillari(QDate(2026, 6, 1)),
        (QList<int> { 2027, 2026, 2025, 2024, 2023, 2022, 2021, 2020, 2019, 2018, 2017 }));

    TStokSecim secim;
    EXPECT_TRUE(fnk_AylikSecilenStoklar(secim).isEmpty()) << "a picker left without a choice adds nothing";
    secim.cbSecimOK = true;
    // With nothing ticked, the row under the cursor is the choice.
    secim.satir = { { u"STOKID"_s, vida }, { u"STOKADI"_s, u"VİDA"_s } };
    EXPECT_EQ(fnk_AylikSecilenStoklar(secim), (QList<std::pair<int, QString>> { { vida, u"VİDA"_s } }));
    tfStokInfo s1, s2;
    s1.st_StokID = somun;
    s1.st_StokAdi = u"SOMUN %50"_s;
    s2.st_StokID = pul;
    s2.st_StokAdi = u"PUL"_s;
    // satir still holds VİDA here, so its absence from the result shows that ticked rows replace
    // the cursor's row instead of joining it.
    secim.secilenler = { s1, s2 };
    EXPECT_EQ(fnk_AylikSecilenStoklar(secim),
        (QList<std::pair<int, QString>> { { somun, u"SOMUN %50"_s }, { pul, u"PUL"_s } }))
        << "the ticked rows, not the row under the cursor";
}

} // namespace
