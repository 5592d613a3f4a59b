// The stock-card search shared by the line routines and the line lookup, and the lookup that
// fills a line being edited: scale labels read alike in both paths, which card wins, what never
// matches, and the price with the VAT flag that belongs to it.
#include "KalemEkleFixture.h"

#include "core/posting/StokBul.h"

#include <string>

namespace {

// Offers the two ways into the search: ara calls it directly and returns the raw result, while bul
// goes through the service and changes the line it is given.
class KalemEkleStokBulTest : public KalemEkleFixture {
protected:
    TStokArama ara(TAramaTuru t, const QString& alan, const QString& aranan)
    {
        return fnk_StokKartAra(conn(), kTestCompanyPrefix, t, alan, aranan);
    }
    // Returns the line's own CARIHareketID, not the id of the card found; the card is read from
    // the line's StokId afterwards.
    int bul(db::RowSet& line, const QString& alan, const QString& aranan, const QString& yer = u"CTRL_STOKHAREKET"_s,
        TAramaTuru t = TAramaTuru::ftString)
    {
        return fk.fnk_StokBulHarkUpd(line, alan, aranan, t, yer);
    }
};

TEST_F(KalemEkleStokBulTest, ScaleLabelGivesTheSameQuantityThroughBothPaths)
{
    // Label 2712345012348 loses its check digit 8 and the prefix 2712345, leaving 01234, and 1234
    // / 1000 is 1.234. Had the prefix 27123 won, 4501234 would remain and give 4501.234. The
    // ten-digit label has no check digit to drop: after 27123 comes 01234, again 1.234.
    const struct {
        QString etiket;
        int* kart;
    } durumlar[] = {
        { u"2712345012348"_s, &peynir }, // EAN-13: the check digit goes; the longer prefix wins
        { u"2712301234"_s, &zeytin }, // five-character prefix, every following digit counts
    };
    auto h = baslik();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.etiket.toStdString());
        const int id = fk.fnk_KalemEkle(*h, TAramaTuru::ftString, u"Barkod"_s, d.etiket, u"FATURA"_s, u"NEW"_s);
        // Stops here on failure, because the reads below need the id of an inserted row.
        ASSERT_GT(id, 0);
        EXPECT_EQ(deger(id, u"STOKID"_s).toInt(), *d.kart);
        // The comparison is exact. A single division of 1234 by 1000 rounds to the same double as
        // the literal 1.234.
        EXPECT_EQ(deger(id, u"MIKTAR"_s).toDouble(), 1.234);

        // Starts from quantity 1, so the test shows that the label replaces a quantity already on
        // the line.
        auto line = kalem({ { u"MIKTAR"_s, 1.0 } });
        bul(*line, u"Barkod"_s, d.etiket);
        EXPECT_EQ(line->fieldByName(u"StokId"_s)->asInteger(), *d.kart);
        EXPECT_EQ(line->fieldByName(u"MIKTAR"_s)->asFloat(), 1.234);
        EXPECT_EQ(line->fieldByName(u"MIKTAR2"_s)->asFloat(), 1.234);
    }
}

TEST_F(KalemEkleStokBulTest, LookupFillsTheEditedLineFromTheCard)
{
    auto line = kalem({ { u"CARIHareketID"_s, 42 }, { u"IslemKodu"_s, 0 }, { u"MIKTAR"_s, 3.0 } });
    // The id is passed as text with ftInteger, and the result is the line's 42 rather than ELMA's
    // id.
    EXPECT_EQ(bul(*line, u"StokID"_s, QString::number(elma), u"CTRL_STOKHAREKET"_s, TAramaTuru::ftInteger), 42);
    EXPECT_EQ(line->state(), db::RowSet::State::Edit); // the form posts it
    QStringList got;
    for (const char16_t* f : { u"StokId", u"STOKADI", u"STOKKODUTXT", u"BARKOD", u"STOKBIRIM", u"STOKBIRIMKODU",
             u"STOKBIRIM2", u"STOKBIRIMKODU2", u"KDVORAN", u"MIKTAR", u"MIKTAR2", u"BFIYAT", u"BFIYAT2", u"KDVDAHIL" })
        got << line->fieldByName(QString::fromUtf16(f))->asString();
    // The card has no second unit, so KG and KGM appear twice. The typed quantity 3 stays and is
    // copied to MIKTAR2. The price was empty, so the sale price 12.5 is filled in with its VAT
    // flag.
    EXPECT_EQ(got.join(u'|').toStdString(),
        u"%1|ELMA|S1|8690000000011|KG|KGM|KG|KGM|10|3|3|12.5|12.5|True"_s.arg(elma).toStdString());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The onceki fields are what the line holds before the lookup; fiyat and kdvDahil are what it must
// hold afterwards.
struct LookupFiyatCase {
    const char* ad;
    const char16_t* yer;
    int islemKodu;
    double oncekiFiyat;
    bool oncekiKdvDahil;
    double fiyat;
    bool kdvDahil;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LookupFiyatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LookupFiyatCase& c, std::ostream* os)
{
    *os << c.ad;
}

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class LookupFiyatTest : public KalemEkleStokBulTest, public ::testing::WithParamInterface<LookupFiyatCase> { };

TEST_P(LookupFiyatTest, SetsThePriceWithTheFlagThatBelongsToIt)
{
    const LookupFiyatCase& c = GetParam();
    auto line = kalem(
        { { u"IslemKodu"_s, c.islemKodu }, { u"BFIYAT"_s, c.oncekiFiyat }, { u"KDVDAHIL"_s, c.oncekiKdvDahil } });
    // The same ELMA barcode is used throughout, so only yer, the transaction code and the earlier
    // price decide the outcome.
    bul(*line, u"Barkod"_s, kElmaBarkod, QString::fromUtf16(c.yer));
    EXPECT_EQ(line->fieldByName(u"BFIYAT"_s)->asFloat(), c.fiyat);
    EXPECT_EQ(line->fieldByName(u"KDVDAHIL"_s)->asBoolean(), c.kdvDahil);
}

// Code 0 takes the sale price, 1 the purchase price, and 2 leaves the price at 0. A typed 99 is
// kept with its flag false although the sale flag is 1, but retail replaces it with 14.0. Earlier
// flags are set opposite to the result where the flag must change. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fiyatlar, LookupFiyatTest,
    ::testing::Values(
        // Outside retail the sale price included VAT but the flag stayed false: VAT was added twice.
        LookupFiyatCase { "SaleTakesSaleFlag", u"CTRL_STOKHAREKET", 0, 0, false, 12.5, true },
        LookupFiyatCase { "PurchaseTakesPurchaseFlag", u"CTRL_STOKHAREKET", 1, 0, true, 10.0, false },
        LookupFiyatCase { "TypedPriceKeepsItsFlag", u"CTRL_STOKHAREKET", 0, 99, false, 99, false },
        LookupFiyatCase { "NoSideNoPrice", u"CTRL_STOKHAREKET", 2, 0, false, 0, false },
        LookupFiyatCase { "RetailAlwaysRetailPrice", u"CTRL_PERAKENDESATIS", 0, 99, false, 14.0, true }),
    [](const auto& info) { return std::string(info.param.ad); });

TEST_F(KalemEkleStokBulTest, ScaleCardWithoutLabelKeepsTheTypedQuantityOrOne)
{
    // Found by id or name, the card comes with no label digits to divide by 1000. A typed 3
    // therefore stays, while 0 and null both become 1.
    const struct {
        const char16_t* alan;
        QString aranan;
        QVariant onceki;
        double beklenen;
    } durumlar[] = {
        { u"StokID", QString::number(peynir), 3.0, 3.0 },
        { u"StokID", QString::number(peynir), 0.0, 1.0 },
        { u"StokADI", u"PEYNIR TAM YAĞLI"_s, QVariant(), 1.0 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.aranan.toStdString());
        auto line = kalem({ { u"MIKTAR"_s, d.onceki } });
        bul(*line, QString::fromUtf16(d.alan), d.aranan);
        EXPECT_EQ(line->fieldByName(u"StokId"_s)->asInteger(), peynir);
        EXPECT_EQ(line->fieldByName(u"MIKTAR"_s)->asFloat(), d.beklenen);
        EXPECT_EQ(line->fieldByName(u"MIKTAR2"_s)->asFloat(), d.beklenen);
    }
}

TEST_F(KalemEkleStokBulTest, LookupWithoutCardLeavesTheLineAlone)
{
    auto line = kalem({ { u"CARIHareketID"_s, 5 }, { u"STOKADI"_s, u"ESKİ AD"_s } });
    // Barcode 111 exists but its card is deleted, so the lookup must report it as not found and
    // still return the line's id, 5.
    EXPECT_EQ(bul(*line, u"Barkod"_s, u"111"_s), 5);
    EXPECT_EQ(dialogs.texts(), QStringList { u"Stok Kartı Bulunamadı"_s });
    // Still Browse, so the failed lookup never left the line open for editing.
    EXPECT_EQ(line->state(), db::RowSet::State::Browse);
    EXPECT_EQ(line->fieldByName(u"STOKADI"_s)->asString(), u"ESKİ AD"_s);
}

TEST_F(KalemEkleStokBulTest, ExactMatchWinsOverAScalePrefix)
{
    // PEYNIR's prefix 2712345 also fits this barcode and would read 00001 as a quantity of 0.001.
    // The whole barcode has to be tried first, and then no scale quantity is set.
    const int ozel = kart(u"ÖZEL", u"2712345000017"_s);
    const TStokArama r = ara(TAramaTuru::ftString, u"BARKOD"_s, u"2712345000017"_s);
    ASSERT_EQ(r.sonuc, TStokArama::Sonuc::Bulundu);
    EXPECT_EQ(r.kart.STOKID, ozel);
    EXPECT_FALSE(r.teraziMiktar);
}

TEST_F(KalemEkleStokBulTest, WhatNeverMatches)
{
    // The scale rows carry digits after the prefix, so they would match if the deleted and retired
    // filters were missing from the prefix search. "1 OR 1=1" must fail as a number; as SQL text
    // it would match every card.
    const struct {
        const char* ad;
        TAramaTuru tur;
        const char16_t* alan;
        QString aranan;
    } durumlar[] = {
        { "deleted by barcode", TAramaTuru::ftString, u"Barkod", u"111"_s },
        { "retired by barcode", TAramaTuru::ftString, u"Barkod", u"222"_s },
        { "deleted scale prefix", TAramaTuru::ftString, u"Barkod", u"2999912345"_s },
        { "retired scale prefix", TAramaTuru::ftString, u"Barkod", u"2888812345"_s },
        { "deleted by id", TAramaTuru::ftInteger, u"StokID", QString::number(silinmisTerazi) },
        // The prefix rule belongs to barcodes: the first seven characters of the name are no key.
        { "scale prefix on the name", TAramaTuru::ftString, u"STOKADI", u"PEYNIR X"_s },
        { "id that is no number", TAramaTuru::ftInteger, u"StokID", u"1 OR 1=1"_s },
        { "empty text", TAramaTuru::ftString, u"Barkod", QString() },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ara(d.tur, QString::fromUtf16(d.alan), d.aranan).sonuc, TStokArama::Sonuc::Bulunamadi) << d.ad;
    // With no field named there is nothing to search, which is a different result from an empty
    // text in a named field.
    EXPECT_EQ(ara(TAramaTuru::ftString, QString(), QString()).sonuc, TStokArama::Sonuc::AramaYok);
    // The search itself stays silent; the not-found message belongs to the lookup that fills a
    // line.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
