// The picker's and the service list's statements: which cards a search finds, with the typed text
// matched literally in the ticked fields.
#include "stok/StokDbTest.h"

#include "core/data/FonkDB.h"
#include "stok/StokArama.h"

namespace {

// Runs the picker's and the service list's statements over one small set of cards and compares the
// card names that come back. SetUp stores cards that each differ in one respect a search must
// notice; ara builds the picker's statement together with its parameters, and ad executes a
// statement and collects its STOKADI column. The expected lists hold every card a search should
// find, so a card added to the set can change the result of several cases. The picker's names are
// compared in the order the statement returns them.
class StokAramaTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // An account group names no stock card, even by a stock card's group id.
        const int cariGrubu = satirEkle(AktifTabloOnEki + u"Gruplar"_s,
            { { u"GRUP_TURKODU"_s, u"CariGrup_1"_s }, { u"GRUPADI"_s, u"MÜŞTERİ"_s } });
        const int grup = satirEkle(AktifTabloOnEki + u"Gruplar"_s,
            { { u"GRUP_TURKODU"_s, u"StokGrup_1"_s }, { u"GRUPADI"_s, u"İÇECEK"_s } });
        m_grup = grup;
        kart(u"ÇAY %10_X"_s, { { u"STOKKODUTXT"_s, u"CY-1"_s }, { u"BARKOD"_s, u"869"_s }, { u"GRUP_ID1"_s, grup } });
        // As a LIKE pattern "%10_" would also fit this name, which is how a lost escape would
        // show. The code holds "%10" but the name does not, so the card is found only when one
        // matching field is enough.
        kart(u"ÇAY 1000X"_s, { { u"STOKKODUTXT"_s, u"CY%10"_s }, { u"BARKOD"_s, u"111"_s } });
        kart(u"SU %10"_s, { { u"STOKKODUTXT"_s, u"%10S"_s }, { u"BARKOD"_s, u"222"_s }, { u"SIKKULLANILAN"_s, true } });
        // The quote stands in both the code and the barcode, so the search for "O'NE" has to get
        // through two conditions. The group id is that of the account group, whose name must not
        // appear on the card.
        kart(u"KAHVE"_s,
            { { u"STOKKODUTXT"_s, u"O'NEIL"_s }, { u"BARKOD"_s, u"22O'NE"_s }, { u"GRUP_ID1"_s, cariGrubu } });
        // This card and the deleted one below contain "ÇAY", so a search for that word would list
        // them if either exclusion were lost.
        kart(u"ESKİ ÇAY"_s, { { u"ESKISTOK"_s, true } });
        kart(u"SİLİNMİŞ ÇAY"_s, { { u"SILINDI"_s, true } });
        // A service card whose code alone holds "%10": the picker's searches for that text must
        // leave it out, and the service list must find it.
        kart(u"NAKLİYE"_s, { { u"STOKTURKODU"_s, 1 }, { u"STOKKODUTXT"_s, u"H%10"_s } });
        kart(u"MONTAJ"_s, { { u"STOKTURKODU"_s, 1 } });
    }

    static QStringList ad(const QString& sql, const QVariantList& params)
    {
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sql, params);
        EXPECT_TRUE(r.ok);
        QStringList out;
        for (int i = 0; i < int(r.rows.size()); ++i)
            out << r.value(i, u"STOKADI"_s).toString();
        return out;
    }
    static QStringList ara(const TStokAramaSecenek& s)
    {
        QVariantList params;
        const QString sql = fnk_StokSecSorgusu(s, params);
        return ad(sql, params);
    }

    int m_grup = 0;
};

const QString kAd = u"tblMAIN.STOKADI"_s, kKod = u"tblMAIN.STOKKODUTXT"_s, kBarkod = u"tblMAIN.BARKOD"_s;

TEST_F(StokAramaTest, TextIsMatchedLiterallyInTheTickedFields)
{
    // With "%10" in name and code, either field is enough for three cards. When both must match
    // only "SU %10" stays, since its code is "%10S", while "ÇAY %10_X" has the code "CY-1".
    const struct {
        QString metin;
        QStringList kolonlar;
        bool ve;
        QStringList adlar;
    } vakalar[] = {
        // "%" and "_" are no wildcards: "1000X" has no "%10_"
        { u"%10_"_s, { kAd }, true, { u"ÇAY %10_X"_s } },
        { u"%10"_s, { kAd, kKod }, false, { u"ÇAY %10_X"_s, u"ÇAY 1000X"_s, u"SU %10"_s } },
        { u"%10"_s, { kAd, kKod }, true, { u"SU %10"_s } },
        { u"O'NE"_s, { kKod, kBarkod }, true, { u"KAHVE"_s } },
        { u"çay"_s, { kAd }, true, { u"ÇAY %10_X"_s, u"ÇAY 1000X"_s } }, // Turkish case folding
        { u"22"_s, { kBarkod }, true, { u"KAHVE"_s, u"SU %10"_s } },
        { u"ÇAY"_s, {}, true, { u"ÇAY %10_X"_s, u"ÇAY 1000X"_s, u"KAHVE"_s, u"SU %10"_s } }, // no field ticked
        { {}, { kAd }, true, { u"ÇAY %10_X"_s, u"ÇAY 1000X"_s, u"KAHVE"_s, u"SU %10"_s } },
    };
    for (const auto& v : vakalar) {
        TStokAramaSecenek s;
        s.metin = v.metin;
        s.kolonlar = v.kolonlar;
        s.ve = v.ve;
        EXPECT_EQ(ara(s), v.adlar) << v.metin.toStdString() << (v.ve ? " VE" : " VEYA");
    }
}

TEST_F(StokAramaTest, KindRetiredFrequentAndGroupNarrowTheList)
{
    // Each case starts from default options and changes one setting, so a wrong list points at
    // that filter alone.
    const auto secenek = [](auto degistir) {
        TStokAramaSecenek s;
        degistir(s);
        return s;
    };
    EXPECT_EQ(ara(secenek([](TStokAramaSecenek& s) { s.eskiStok = true; })), QStringList { u"ESKİ ÇAY"_s });
    EXPECT_EQ(ara(secenek([](TStokAramaSecenek& s) { s.sikKullanilan = true; })), QStringList { u"SU %10"_s });
    EXPECT_EQ(ara(secenek([&](TStokAramaSecenek& s) { s.grupId = m_grup; })), QStringList { u"ÇAY %10_X"_s });
    EXPECT_EQ(ara(secenek([](TStokAramaSecenek& s) { s.stokTuru = 1; })),
        (QStringList { u"MONTAJ"_s, u"NAKLİYE"_s }));

    // The group's current name comes with each row.
    QVariantList params;
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(fnk_StokSecSorgusu({}, params), params);
    QStringList gruplar;
    for (int i = 0; i < int(r.rows.size()); ++i)
        gruplar << r.value(i, u"STOKADI"_s).toString() + u"|"_s + r.value(i, u"HSB_GRUPADI"_s).toString();
    // Cards without a group must still come, with an empty name, so the group may not narrow the
    // rows. KAHVE shows an empty name rather than "MÜŞTERİ".
    EXPECT_EQ(gruplar, (QStringList { u"ÇAY %10_X|İÇECEK"_s, u"ÇAY 1000X|"_s, u"KAHVE|"_s, u"SU %10|"_s }));
}

TEST_F(StokAramaTest, ServiceListShowsLiveServiceCardsOnly)
{
    QVariantList params;
    QStringList hizmetler = ad(fnk_HizmetListSorgusu({}, { kAd }, true, params), params);
    // Sorted here because the order of the service list is not what this test checks.
    hizmetler.sort();
    EXPECT_EQ(hizmetler, (QStringList { u"MONTAJ"_s, u"NAKLİYE"_s }));
    params.clear();
    EXPECT_EQ(ad(fnk_HizmetListSorgusu(u"%10"_s, { kAd, kKod }, false, params), params), QStringList { u"NAKLİYE"_s });
}

} // namespace
