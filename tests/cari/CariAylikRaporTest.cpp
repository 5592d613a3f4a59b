// The monthly account report: its year list and its pivot on a company database.
#include "cari/CariAylikRaporKurallari.h"

#include "cari/CariTestSupport.h"
#include "core/data/FonkDB.h"

namespace {

// One text per row: "UNVAN PB borç/alacak/kalan [month columns with a value]".
QStringList rapor(const AylikRaporArama& a)
{
    const AylikRaporSorgusu s = fnk_AylikRaporSorgusu(a);
    auto q = TFonkDB::fnk_QuerySelf(s.sql, s.params);
    QStringList out;
    // A query that could not be opened becomes a marker row, so it shows up as a mismatch in the
    // comparison instead of passing for an empty report.
    if (!q->active())
        return { u"<açılmadı>"_s };
    for (q->first(); !q->eof(); q->next()) {
        QString r = q->fieldByName(u"JNCr_Unvan"_s)->asString() + u' ' + q->fieldByName(u"PARABIRIMID"_s)->asString()
            + u' ' + q->fieldByName(u"hsb_YIL"_s)->asString() + u' '
            + QString::number(q->fieldByName(u"hsb_ToplamBorc"_s)->asFloat()) + u'/'
            + QString::number(q->fieldByName(u"hsb_ToplamAlacak"_s)->asFloat()) + u'/'
            + QString::number(q->fieldByName(u"hsb_KALANBAKIYE"_s)->asFloat());
        // Months run in calendar order with debit before credit, which fixes the order of the text
        // whatever order the query gives its columns.
        for (int m = 1; m <= 12; ++m)
            for (const QString& t : { u"Borc"_s, u"Alacak"_s }) {
                const double v = q->fieldByName(u"hsb_"_s + fnk_AylikRaporAyKolonu(m) + u'_' + t)->asFloat();
                // A zero cell leaves no text, so an expected string names just the months that
                // carry money.
                if (v != 0)
                    r += u' ' + fnk_AylikRaporAyKolonu(m) + u'_' + t + u'=' + QString::number(v);
            }
        out << r;
    }
    return out;
}

} // namespace

TEST(CariAylikRaporYillari, GelecekYildan2017yeTekrarsiz)
{
    const QList<int> y = fnk_AylikRaporYillari(QDate(2022, 5, 1));
    // The list begins one year after the given date's year: 2022 gives 2023 down to 2017, which is
    // seven years.
    EXPECT_EQ(y.first(), 2023);
    EXPECT_EQ(y.last(), 2017);
    EXPECT_EQ(y.size(), 7);
    EXPECT_EQ(fnk_AylikRaporYillari(QDate(2026, 1, 1)).mid(0, 3), (QList<int> { 2027, 2026, 2025 }));
}

class CariAylikRaporTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_oz = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Öz Gıda"_s }, { u"GRUP_ID1"_s, 4 }, { u"SEHIR1"_s, u"İzmir"_s } });
        // This title carries both LIKE wildcards, and the card gets no GRUP_ID1. The filter cases
        // below depend on both.
        m_ak
            = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ak_Yapı %"_s }, { u"SEHIR1"_s, u"Bursa"_s } });
    }
    static void h(int cari, QDate tarih, double borc, double alacak, QVariantMap ek = {})
    {
        // The 15:00 time puts the rows of 31 December and 1 January off midnight, so the year
        // limits are tested with a time of day.
        QVariantMap m { { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(tarih, QTime(15, 0)) }, { u"BORC"_s, borc },
            { u"ALACAK"_s, alacak }, { u"ISLEMKODU"_s, borc > 0 ? 0 : 1 }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"HAREKETTURKODU"_s, 0 } };
        // Inserting a map overwrites equal keys, so an entry in ek wins over the defaults above;
        // that is how a row becomes USD or gets another kind.
        m.insert(ek);
        hareketEkle(m);
    }
    int m_oz = 0, m_ak = 0;
};

TEST_F(CariAylikRaporTest, AylaraDagilirKalanBorcEksiAlacak)
{
    h(m_oz, QDate(2024, 3, 10), 100, 0);
    h(m_oz, QDate(2024, 5, 2), 0, 40);
    h(m_oz, QDate(2024, 5, 20), 0, 5, { { u"PARABIRIMID"_s, u"USD"_s } });
    // Never counted: invoice and retail lines, deleted rows, rows without an account, other years.
    h(m_oz, QDate(2024, 3, 11), 999, 0, { { u"HAREKETTURKODU"_s, 3 } });
    h(m_oz, QDate(2024, 3, 11), 999, 0, { { u"HAREKETTURKODU"_s, 7 } });
    h(m_oz, QDate(2024, 3, 11), 999, 0, { { u"SILINDI"_s, true } });
    h(0, QDate(2024, 3, 11), 999, 0);
    h(m_oz, QDate(2023, 12, 31), 999, 0);
    h(m_oz, QDate(2025, 1, 1), 999, 0);

    AylikRaporArama a;
    a.yil = 2024;
    // "-" switches the currency filter off, so both currencies come back, each on its own row: TRY
    // 100 - 40 = 60, USD 0 - 5 = -5. A 999 that slipped in would change these totals.
    a.paraBirimi = u"-"_s;
    EXPECT_EQ(rapor(a),
        (QStringList { u"Öz Gıda TRY 2024 100/40/60 Mart_Borc=100 Mayis_Alacak=40"_s,
            u"Öz Gıda USD 2024 0/5/-5 Mayis_Alacak=5"_s }));
    a.paraBirimi = u"USD"_s;
    EXPECT_EQ(rapor(a), (QStringList { u"Öz Gıda USD 2024 0/5/-5 Mayis_Alacak=5"_s }));
}

TEST_F(CariAylikRaporTest, GrupVeAramaSuzgecleri)
{
    h(m_oz, QDate(2024, 1, 5), 10, 0);
    h(m_ak, QDate(2024, 1, 5), 20, 0);
    AylikRaporArama a;
    a.yil = 2024;
    a.paraBirimi = u"-"_s;
    struct Durum {
        int grup;
        QString metin;
        bool sehir;
        QStringList unvanlar;
    };
    // Group 0 means no group filter, -1 the cards without a group, and 4 that group alone.
    const Durum durumlar[] = {
        { 0, {}, false, { u"Ak_Yapı %"_s, u"Öz Gıda"_s } },
        { -1, {}, false, { u"Ak_Yapı %"_s } },
        { 4, {}, false, { u"Öz Gıda"_s } },
        { 0, u"_"_s, false, { u"Ak_Yapı %"_s } }, // an escaped wildcard matches only itself
        { 0, u"%"_s, false, { u"Ak_Yapı %"_s } },
        { 0, u"a"_s, true, { u"Ak_Yapı %"_s } }, // title and city both must match
        { 0, u"gıd"_s, false, { u"Öz Gıda"_s } },
    };
    for (const Durum& d : durumlar) {
        a.grupId = d.grup;
        a.aramaMetni = d.metin;
        a.sehir = d.sehir;
        QStringList unvanlar;
        // Titles contain spaces, so the title is cut at " TRY" and not at the first blank.
        for (const QString& r : rapor(a))
            unvanlar << r.section(u" TRY"_s, 0, 0);
        EXPECT_EQ(unvanlar, d.unvanlar) << d.grup << ' ' << d.metin.toStdString();
    }
    a.grupId = 0;
    a.aramaMetni = u"izm"_s;
    a.cariAdi = false;
    a.sehir = true;
    // With the title search off, "izm" can match through the city alone, and neither title
    // contains it. The one row also shows that a lower-case i finds the capital İ of İzmir.
    EXPECT_EQ(rapor(a).size(), 1);
}
