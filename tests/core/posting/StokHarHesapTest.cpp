// The stored line arithmetic on a real company file: the recompute statements against the C++
// reference (worked figures, money to the kuruş, random lines bit for bit, NULL inputs, sides, the
// guarded withholding and VAT divisor), which rows a document's recompute touches, the SQL Server text
// of the statements, and a recompute that fails at any of its statements leaving the file as it
// was.
#include "HesapFixture.h"

#include "core/data/SqlDialect.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// The names come from the same table that the reference comparison walks, so a column added there
// is read and checked without a change here.
QStringList sonucKolonlari()
{
    QStringList k;
    for (const StokHarSutunu& a : fnk_StokHarSutunlari())
        k << QString::fromUtf16(a.first);
    return k;
}

// The inputs of a line as journal columns; a null QVariant writes NULL.
QVariantMap kolonlar(const StokHarGirdi& g)
{
    // Each input is written explicitly, and the kind is always 3. Tests that need a document link,
    // stale results or other flags insert them into the returned map.
    QVariantMap m { { u"BFIYAT"_s, g.bFiyat }, { u"KDVORAN"_s, g.kdvOran }, { u"KDVDAHIL"_s, g.kdvDahil },
        { u"MIKTAR"_s, g.miktar }, { u"MATRAHAEKLENECEKVERGITUTARI"_s, g.matrahaEklenecekVergiTutari },
        { u"TEVKIFATKULLAN"_s, g.tevkifatKullan }, { u"TEVKIFATPAYORAN"_s, g.tevkifatPayOran },
        { u"TEVKIFATPAYDAORAN"_s, g.tevkifatPaydaOran }, { u"ISLEMKODU"_s, g.islemKodu }, { u"HAREKETTURKODU"_s, 3 } };
    // The array counts from 0 and the columns from 1: iskOran[0] goes to ISKORAN1.
    for (int n = 0; n < 5; ++n)
        m.insert(u"ISKORAN"_s + QString::number(n + 1), g.iskOran[size_t(n)]);
    return m;
}

// Discounts that are not given are 0, as the array is value-initialised. The members not set here
// keep the defaults of StokHarGirdi; among them is side 0, the outgoing one.
StokHarGirdi satirGirdi(double bFiyat, double kdv, double miktar, std::array<double, 5> isk = {})
{
    StokHarGirdi g;
    g.bFiyat = bFiyat;
    g.kdvOran = kdv;
    g.miktar = miktar;
    g.iskOran = isk;
    return g;
}

class StokHarHesap : public HesapFixture {
protected:
    // Every stored column of the row equals the reference exactly (+0 and -0 alike); none is NULL.
    void referansaEsit(int id, const StokHarSonuc& r, const std::string& ad)
    {
        const QVariantMap m = satir(id, sonucKolonlari());
        // Each entry pairs a column name with a pointer to the member of the result that holds its
        // value, so one loop covers the whole result.
        for (const StokHarSutunu& a : fnk_StokHarSutunlari()) {
            const QVariant v = m.value(QString::fromUtf16(a.first));
            // Tested before the value, because a null QVariant converts to 0 and would pass
            // wherever the reference is 0.
            ASSERT_FALSE(v.isNull()) << ad << ": " << QString::fromUtf16(a.first).toStdString() << " is NULL";
            EXPECT_EQ(v.toDouble(), r.*(a.second)) << ad << ": " << QString::fromUtf16(a.first).toStdString();
        }
    }
};

struct OrnekSatir {
    std::string ad;
    StokHarGirdi girdi;
    std::vector<std::pair<const char16_t*, double>> beklenen; // figures worked out by hand
};

// Takes the line by value, so the shared base line stays as it is and the change applies to the
// returned copy.
StokHarGirdi ile(StokHarGirdi g, const std::function<void(StokHarGirdi&)>& degistir)
{
    degistir(g);
    return g;
}

} // namespace

TEST_F(StokHarHesap, WorkedFiguresAndGuardsMatchTheReference)
{
    // 100 less 10 % twice is 81, a unit discount of 19. Three of them give a base of 243 and VAT
    // of 48.6; before discounts the line is 300, so the total discount is 57.
    const StokHarGirdi temel = satirGirdi(100, 20, 3, { 10, 10 });
    // Besides worked amounts the list covers the guards. At a VAT rate of -100 the divisor 1 +
    // (-100/100) is 0, so the price of 50 is taken as it is, and with VAT it becomes 50 × 0 = 0. A
    // side other than 0 and 1 still gets its TUTAR but fills neither debit nor credit.
    const std::vector<OrnekSatir> ornekler = {
        { "TwoDiscounts", temel,
            { { u"CALC_BRM_ISKTUTAR", 19 }, { u"CALC_BFIYAT_KDVHARIC_ISKHARIC", 81 }, { u"CALC_VERGIMATRAHI", 243 },
                { u"KDVTUTAR", 48.6 }, { u"CALC_TOPFIYAT_KDVDAHIL", 291.6 }, { u"CALC_ARATOPLAM", 300 },
                { u"CALC_TOPISKONTOTUTAR", 57 }, { u"BORC", 291.6 }, { u"ALACAK", 0 }, { u"CALC_CIKANSTOKMIK", 3 },
                { u"CALC_GIRENSTOKMIK", 0 } } },
        { "Withholding2of10",
            ile(temel,
                [](StokHarGirdi& g) {
                    // 2/10 of the 48.6 VAT is 9.72 withheld. The remaining 38.88 on top of 243
                    // gives 281.88.
                    g.tevkifatKullan = true;
                    g.tevkifatPayOran = 2;
                    g.tevkifatPaydaOran = 10;
                }),
            { { u"CALC_TOPTEVKIFATTUTAR", 9.72 }, { u"KDVTUTAR", 38.88 }, { u"CALC_TOPKDVTUTAR", 38.88 },
                { u"CALC_TOPFIYAT_KDVDAHIL", 281.88 } } },
        { "AddedTaxInTheVatBase", ile(temel, [](StokHarGirdi& g) { g.matrahaEklenecekVergiTutari = 10; }),
            { { u"CALC_VERGIMATRAHI", 253 }, { u"KDVTUTAR", 50.6 }, { u"CALC_TOPFIYAT_KDVDAHIL", 303.6 } } },
        { "VatIncludedPrice", ile(satirGirdi(120, 20, 1), [](StokHarGirdi& g) { g.kdvDahil = true; }),
            { { u"CALC_BFIYAT_KDVHARIC", 100 }, { u"CALC_BFIYAT_KDVDAHIL", 120 } } },
        { "NegativeDiscountRaisesThePrice", satirGirdi(100, 20, 1, { -10 }),
            { { u"CALC_BFIYAT_KDVHARIC_ISKHARIC", 110 } } },
        { "WithholdingWithZeroDenominatorIsNone",
            ile(temel,
                [](StokHarGirdi& g) {
                    // The denominator keeps its default, so the share must not be divided by it;
                    // the VAT stays whole at 48.6.
                    g.tevkifatKullan = true;
                    g.tevkifatPayOran = 2;
                }),
            { { u"CALC_TOPTEVKIFATTUTAR", 0 }, { u"KDVTUTAR", 48.6 } } },
        { "WithholdingWithNegativeShareIsNone",
            ile(temel,
                [](StokHarGirdi& g) {
                    g.tevkifatKullan = true;
                    // Without the guard a share of -2/10 would withhold -9.72 and raise the VAT
                    // from 48.6 to 58.32.
                    g.tevkifatPayOran = -2;
                    g.tevkifatPaydaOran = 10;
                }),
            { { u"CALC_TOPTEVKIFATTUTAR", 0 }, { u"KDVTUTAR", 48.6 } } },
        { "VatIncludedAtMinus100IsTakenWithoutVat",
            ile(satirGirdi(50, -100, 2), [](StokHarGirdi& g) { g.kdvDahil = true; }),
            { { u"CALC_BFIYAT_KDVHARIC", 50 }, { u"CALC_BFIYAT_KDVDAHIL", 0 }, { u"CALC_TOPFIYAT_KDVDAHIL", 0 } } },
        { "IncomingSide", ile(satirGirdi(10, 10, 2), [](StokHarGirdi& g) { g.islemKodu = 1; }),
            { { u"ALACAK", 22 }, { u"BORC", 0 }, { u"CALC_GIRENSTOKMIK", 2 }, { u"CALC_CIKANSTOKMIK", 0 },
                { u"TUTAR", 22 } } },
        { "OtherSideFillsNoSideColumn", ile(satirGirdi(10, 10, 2), [](StokHarGirdi& g) { g.islemKodu = 2; }),
            { { u"ALACAK", 0 }, { u"BORC", 0 }, { u"CALC_GIRENSTOKMIK", 0 }, { u"CALC_CIKANSTOKMIK", 0 },
                { u"TUTAR", 22 } } },
        { "PriceZeroWithAddedTax",
            ile(satirGirdi(0, 20, 4), [](StokHarGirdi& g) { g.matrahaEklenecekVergiTutari = 10; }),
            { { u"CALC_VERGIMATRAHI", 10 }, { u"KDVTUTAR", 2 }, { u"TUTAR", 12 } } },
    };
    for (const OrnekSatir& o : ornekler) {
        const int id = satirEkle(kolonlar(o.girdi));
        ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0) << o.ad;
        const QVariantMap m = satir(id, sonucKolonlari());
        // The hand-worked figures are allowed a tiny tolerance.
        for (const auto& [kolon, deger] : o.beklenen)
            EXPECT_NEAR(m.value(QString::fromUtf16(kolon)).toDouble(), deger, 1e-9)
                << o.ad << ": " << QString::fromUtf16(kolon).toStdString();
        // The comparison with the reference is exact and covers every result column, also those
        // the sample does not list.
        referansaEsit(id, fnk_StokHarHesapla(o.girdi), o.ad);
    }
}

// Money is stored to the kuruş, half away from zero on the decimal form (3,825 is 3,83 although
// its binary form lies below); quantities and unit prices keep every digit, and the VAT left after
// withholding is the difference of the two rounded amounts.
TEST_F(StokHarHesap, MoneyIsStoredToTheKurusQuantitiesAndUnitPricesAreNot)
{
    const std::vector<OrnekSatir> ornekler = {
        { "FiftyAt8.50Less10AtOnePercent", satirGirdi(8.5, 1, 50, { 10 }),
            { { u"CALC_ARATOPLAM", 425 }, { u"CALC_TOPISKONTOTUTAR", 42.5 }, { u"CALC_VERGIMATRAHI", 382.5 },
                { u"CALC_TOPKDVTUTAR_BRUT", 3.83 }, { u"KDVTUTAR", 3.83 }, { u"CALC_TOPFIYAT_KDVDAHIL", 386.33 },
                { u"BORC", 386.33 }, { u"CALC_CIKAN_KDVTUTAR", 3.83 } } },
        { "PurchaseSideAlike", ile(satirGirdi(8.5, 1, 50, { 10 }), [](StokHarGirdi& g) { g.islemKodu = 1; }),
            { { u"ALACAK", 386.33 }, { u"CALC_GIRENSTOKTUTAR", 386.33 }, { u"CALC_GIREN_KDVTUTAR", 3.83 } } },
        { "HalfBelowInBinaryGoesUp", satirGirdi(1.005, 0, 1), // 1.00499999999999989...
            { { u"CALC_BFIYAT_KDVHARIC", 1.005 }, { u"CALC_VERGIMATRAHI", 1.01 }, { u"TUTAR", 1.01 } } },
        { "NegativeHalfGoesAwayFromZero", satirGirdi(2.675, 0, -1),
            { { u"CALC_VERGIMATRAHI", -2.68 }, { u"CALC_ARATOPLAM", -2.68 }, { u"TUTAR", -2.68 },
                { u"CALC_CIKANSTOKMIK", -1 } } },
        { "NegativeBelowHalfGoesToZero", satirGirdi(0.004, 20, -1),
            { { u"CALC_VERGIMATRAHI", 0 }, { u"KDVTUTAR", 0 }, { u"TUTAR", 0 } } },
        { "VatIncludedKeepsItsUnitPrice",
            ile(satirGirdi(10, 18, 3), [](StokHarGirdi& g) { g.kdvDahil = true; }),
            { { u"CALC_BFIYAT_KDVHARIC", 10 / 1.18 }, { u"CALC_VERGIMATRAHI", 25.42 }, { u"KDVTUTAR", 4.58 },
                { u"CALC_TOPFIYAT_KDVDAHIL", 30 } } },
        // The buyer pays 1,21: the VAT is what the base leaves of it (1,03 + 0,19 would be 1,22).
        { "VatIncludedTotalIsThePriceTimesTheQuantity",
            ile(satirGirdi(1.21, 18, 1), [](StokHarGirdi& g) { g.kdvDahil = true; }),
            { { u"CALC_VERGIMATRAHI", 1.03 }, { u"KDVTUTAR", 0.18 }, { u"CALC_TOPFIYAT_KDVDAHIL", 1.21 } } },
        { "VatIncludedNegativeQuantity",
            ile(satirGirdi(1.35, 20, -2), [](StokHarGirdi& g) { g.kdvDahil = true; }),
            { { u"CALC_VERGIMATRAHI", -2.25 }, { u"KDVTUTAR", -0.45 }, { u"CALC_TOPFIYAT_KDVDAHIL", -2.7 } } },
        { "FractionalQuantityKept", satirGirdi(10, 0, 0.333, { 12.5 }),
            { { u"CALC_CIKANSTOKMIK", 0.333 }, { u"CALC_BRM_ISKTUTAR", 1.25 },
                { u"CALC_TOPISKONTOTUTAR", 0.42 }, { u"CALC_ARATOPLAM", 3.33 }, { u"CALC_VERGIMATRAHI", 2.91 } } },
        // 20 % of 100,05 is 20,01; half of it withheld is 10,005: 10,01 withheld, 10,00 left.
        { "WithholdingAndItsRestAddUp",
            ile(satirGirdi(100.05, 20, 1),
                [](StokHarGirdi& g) {
                    // Rounding the rest on its own would turn 10.005 into 10.01 as well, and the
                    // two parts would come to 20.02. Subtracting the rounded 10.01 from 20.01
                    // gives 10.00.
                    g.tevkifatKullan = true;
                    g.tevkifatPayOran = 5;
                    g.tevkifatPaydaOran = 10;
                }),
            { { u"CALC_TOPKDVTUTAR_BRUT", 20.01 }, { u"CALC_TOPTEVKIFATTUTAR", 10.01 }, { u"KDVTUTAR", 10 },
                { u"CALC_TOPKDVTUTAR", 10 }, { u"CALC_TOPFIYAT_KDVDAHIL", 110.05 } } },
        { "AddedTaxRoundedWithTheBase",
            ile(satirGirdi(3.333, 10, 3), [](StokHarGirdi& g) { g.matrahaEklenecekVergiTutari = 0.125; }),
            { { u"CALC_VERGIMATRAHI", 10.12 }, { u"KDVTUTAR", 1.01 }, { u"CALC_TOPFIYAT_KDVDAHIL", 11.13 } } },
    };
    for (const OrnekSatir& o : ornekler) {
        const int id = satirEkle(kolonlar(o.girdi));
        ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0) << o.ad;
        const QVariantMap m = satir(id, sonucKolonlari());
        // Exactly the nearest double of the figure: nothing left below the kuruş.
        for (const auto& [kolon, deger] : o.beklenen)
            EXPECT_EQ(m.value(QString::fromUtf16(kolon)).toDouble(), deger)
                << o.ad << ": " << QString::fromUtf16(kolon).toStdString();
        referansaEsit(id, fnk_StokHarHesapla(o.girdi), o.ad);
    }
}

TEST_F(StokHarHesap, NullInputsCountAsZeroAndNoStoredAmountIsNull)
{
    // A row as a writer that leaves inputs out (or clears them) stores it.
    const int id = satirEkle(
        { { u"HAREKETTURKODU"_s, 3 }, { u"ISLEMKODU"_s, 0 }, { u"BFIYAT"_s, 100.0 }, { u"MIKTAR"_s, 2.0 } });
    // Written straight to the table to get real NULLs. The withholding is switched on while both
    // its shares are NULL, so it must come out as none.
    db.conn().exec(u"UPDATE "_s + J
            + u" SET KDVORAN=NULL, ISKORAN1=NULL, ISKORAN2=NULL, ISKORAN3=NULL, ISKORAN4=NULL, "
              u"ISKORAN5=NULL, MATRAHAEKLENECEKVERGITUTARI=NULL, TEVKIFATKULLAN=1, "
              u"TEVKIFATPAYORAN=NULL, TEVKIFATPAYDAORAN=NULL WHERE CARIHAREKETID=?"_s,
        { id });
    ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
    // The reference line has 0 for the rates and no withholding, so equality means that NULL was
    // read as 0 and the amounts are those of 2 at 100.
    referansaEsit(id, fnk_StokHarHesapla(satirGirdi(100, 0, 2)), "null rates");

    // Nothing at all: no price, no quantity, no side.
    const int bos = satirEkle({ { u"HAREKETTURKODU"_s, 3 } });
    db.conn().exec(
        u"UPDATE "_s + J + u" SET BFIYAT=NULL, MIKTAR=NULL, ISLEMKODU=NULL WHERE CARIHAREKETID=?"_s, { bos });
    ASSERT_EQ(fk.fnk_StokHarGuncelle(bos), 0);
    StokHarGirdi hic;
    // A NULL side must match neither 0 nor 1. The reference stands for it with -1, so that it is
    // not taken for the outgoing side.
    hic.islemKodu = -1;
    referansaEsit(bos, fnk_StokHarHesapla(hic), "all null");
}

// Jet's True is -1, and rows written by other programs or typed SQL carry it: the file stores it
// as 1, so the VAT-included price and the withholding are taken as switched on.
TEST_F(StokHarHesap, TrueWrittenAsMinusOneCountsAsTrue)
{
    StokHarGirdi g = satirGirdi(120, 20, 2);
    g.tevkifatPayOran = 5;
    g.tevkifatPaydaOran = 10;
    // Both flags are still false in g at this point; the -1 values below replace them in the row
    // alone.
    QVariantMap k = kolonlar(g);
    k.insert(u"KDVDAHIL"_s, -1);
    k.insert(u"TEVKIFATKULLAN"_s, -1);
    const int id = satirEkle(k);
    EXPECT_EQ(satir(id, { u"KDVDAHIL"_s, u"TEVKIFATKULLAN"_s }),
        (QVariantMap { { u"KDVDAHIL"_s, 1 }, { u"TEVKIFATKULLAN"_s, 1 } }));
    ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
    // The reference is switched on only now, so the comparison shows that a stored -1 acts like a
    // true flag.
    g.kdvDahil = true;
    g.tevkifatKullan = true;
    referansaEsit(id, fnk_StokHarHesapla(g), "true as -1");
    const QVariantMap m = satir(id, { u"CALC_BFIYAT_KDVHARIC"_s, u"CALC_TOPTEVKIFATTUTAR"_s, u"KDVTUTAR"_s });
    // 120 with 20 % VAT inside is 100 without it. Two of them carry 40 of VAT, and 5/10 of that
    // gives 20 withheld and 20 left.
    EXPECT_NEAR(m.value(u"CALC_BFIYAT_KDVHARIC"_s).toDouble(), 100, 1e-9);
    EXPECT_NEAR(m.value(u"CALC_TOPTEVKIFATTUTAR"_s).toDouble(), 20, 1e-9);
    EXPECT_NEAR(m.value(u"KDVTUTAR"_s).toDouble(), 20, 1e-9);
}

TEST_F(StokHarHesap, RandomLinesEqualTheReferenceBitForBit)
{
    // A fixed seed, so a failing row comes up again in the next run with the same build.
    std::mt19937_64 rng(20240315);
    auto tek = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto zar = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const double kdvler[] = { 0, 1, 8, 10, 18, 20 };
    // Keeps each line's inputs beside its row id, since the rows are stored first and compared
    // only after the recompute of the whole document.
    std::vector<std::pair<int, StokHarGirdi>> satirlar;
    // One transaction for the 400 inserts spares a commit for each; it is committed before the
    // recompute.
    db::Transaction tx(db.conn());
    for (int i = 0; i < 400; ++i) {
        StokHarGirdi g;
        g.bFiyat = zar(10) == 0 ? 0 : tek(0, 20000);
        // One rate in four is an arbitrary one from -50 to 100, the others are taken from the
        // list. The divisor 1 + rate/100 stays at 0.5 or more; the zero divisor has its own worked
        // case.
        g.kdvOran = zar(4) == 0 ? tek(-50, 100) : kdvler[zar(6)];
        g.kdvDahil = zar(2) == 0;
        g.miktar = zar(3) == 0 ? double(zar(50)) : tek(-5, 1000);
        for (double& r : g.iskOran)
            r = zar(3) == 0 ? tek(-20, 100) : 0;
        g.matrahaEklenecekVergiTutari = zar(4) == 0 ? tek(0, 500) : 0;
        g.tevkifatKullan = zar(3) == 0;
        // The share runs from -3 to 10 and the denominator from 0 to 10, so negative shares, zero
        // denominators and shares above the denominator all occur.
        g.tevkifatPayOran = double(zar(11)) - (zar(8) == 0 ? 3 : 0);
        g.tevkifatPaydaOran = double(zar(11));
        // Sides 0 and 1 fill their own columns; side 2 must fill none of them.
        g.islemKodu = zar(3);
        QVariantMap k = kolonlar(g);
        k.insert(u"FATURAID"_s, 7);
        satirlar.emplace_back(satirEkle(k), g);
    }
    tx.commit();

    // One call recomputes the 400 rows together, so each row must get its own figures and none of
    // its neighbours'.
    ASSERT_EQ(fk.fnk_StokHarGuncelle_FTR(7), 0);
    for (const auto& [id, g] : satirlar) {
        referansaEsit(id, fnk_StokHarHesapla(g), "row " + std::to_string(id));
        // The EXPECT checks in the helper do not stop this loop, so it asks for a failure itself.
        if (HasFailure())
            break; // one row's report is enough
    }
}

TEST_F(StokHarHesap, ADocumentsRecomputeTouchesItsLiveRowsOnly)
{
    // One kind of document: a label, the recompute that starts from a document id, and the journal
    // column that links a line to it.
    struct Belge {
        const char* ad;
        // A pointer to a member function fits this type: the checker is passed as the first
        // argument and the document id as the second.
        std::function<int(TfonkKontrol&, int)> giris;
        QString bag;
    };
    const Belge belgeler[] = {
        { "invoice", &TfonkKontrol::fnk_StokHarGuncelle_FTR, u"FATURAID"_s },
        { "order", &TfonkKontrol::fnk_StokHarGuncelle_SIP, u"SIPARISID"_s },
        { "despatch", &TfonkKontrol::fnk_StokHarGuncelle_IRS, u"IRSALIYEID"_s },
    };
    const double eski = 777; // stale stored values that only a recompute would replace
    for (const Belge& b : belgeler) {
        // Adds a line at 10 with 20 % VAT whose stored totals are wrong on purpose: a recompute
        // would set TUTAR to 12, so 777 marks a row that was not touched.
        auto ekle = [&](int belgeId, bool silindi) {
            QVariantMap k = kolonlar(satirGirdi(10, 20, 1));
            k.insert(b.bag, belgeId);
            k.insert(u"SILINDI"_s, silindi);
            k.insert(u"TUTAR"_s, eski);
            k.insert(u"CALC_TOPFIYAT_KDVDAHIL"_s, eski);
            return satirEkle(k);
        };
        const int canli1 = ekle(5, false), canli2 = ekle(5, false);
        // Three rows that must be left alone: a deleted line of the same document, a line of
        // another document, and one without a link.
        const int silinmis = ekle(5, true), baskaBelge = ekle(6, false), bagsiz = ekle(0, false);
        ASSERT_EQ(b.giris(fk, 5), 0) << b.ad;
        for (int id : { canli1, canli2 })
            EXPECT_DOUBLE_EQ(satir(id, { u"TUTAR"_s }).value(u"TUTAR"_s).toDouble(), 12) << b.ad;
        for (int id : { silinmis, baskaBelge, bagsiz })
            EXPECT_EQ(satir(id, { u"TUTAR"_s, u"CALC_TOPFIYAT_KDVDAHIL"_s }),
                (QVariantMap { { u"TUTAR"_s, eski }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, eski } }))
                << b.ad << " row " << id;
        // A link of 0 is no document: none of the unlinked rows is recomputed.
        ASSERT_EQ(b.giris(fk, 0), 0);
        // The unlinked row holds 0 in its link column, so a recompute that merely compared the
        // link with 0 would have found it.
        EXPECT_EQ(satir(bagsiz, { u"TUTAR"_s }).value(u"TUTAR"_s).toDouble(), eski) << b.ad;
    }
}

TEST_F(StokHarHesap, ChangingTheSideMovesEveryValue)
{
    // Side 0 by default, so the first recompute fills the outgoing columns.
    const int id = satirEkle(kolonlar(satirGirdi(100, 20, 3, { 10, 10 })));
    ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
    EXPECT_NEAR(satir(id, { u"CALC_CIKANSTOKTUTAR"_s }).value(u"CALC_CIKANSTOKTUTAR"_s).toDouble(), 291.6, 1e-9);
    db.conn().exec(u"UPDATE "_s + J + u" SET ISLEMKODU=1 WHERE CARIHAREKETID=?"_s, { id });
    ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
    StokHarGirdi g = satirGirdi(100, 20, 3, { 10, 10 });
    g.islemKodu = 1;
    // Compares every column, so amounts left behind in the outgoing columns would be found, not
    // just missing ones on the incoming side.
    referansaEsit(id, fnk_StokHarHesapla(g), "moved to side 1");
    EXPECT_NEAR(satir(id, { u"ALACAK"_s }).value(u"ALACAK"_s).toDouble(), 291.6, 1e-9);
}

TEST(StokHarSql, ServerTextCarriesTheGuardsAndBindsTheCondition)
{
    // Begins with AND because it is appended to the statement's own WHERE SILINDI=0. The id stays
    // a placeholder and is bound when the statement runs.
    const QString kosul = u" AND FATURAID<>0 AND FATURAID=? "_s;
    const QStringList ms = fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"msSQL"_s, kosul);
    // ASSERT, because the lines below index into the list. The test with a failing statement
    // counts on the same number of statements.
    ASSERT_EQ(ms.size(), 8);
    QStringList t;
    // The builder's text still holds macros; this step turns them into the server's own SQL.
    for (const QString& s : ms)
        t << fnk_SQL_Suz(s, u"msSQL"_s);

    // Compared as a whole. In one UPDATE the right-hand sides read the row as it was before, so
    // the second column repeats the price expression instead of reading the first column.
    EXPECT_EQ(t[0],
        u"UPDATE  vq_1_1_CARIHAREKET SET  CALC_BFIYAT_KDVHARIC =( (CASE WHEN (KDVDAHIL=1 AND "
        "(1+(COALESCE(KDVOran,0)/100))<>0) THEN (COALESCE(BFIYAT,0)/(1+(COALESCE(KDVOran,0)/100))) ELSE "
        "COALESCE(BFIYAT,0) END  ) ),  CALC_BFIYAT_KDVDAHIL=( (CASE WHEN (KDVDAHIL=1 AND "
        "(1+(COALESCE(KDVOran,0)/100))<>0) THEN (COALESCE(BFIYAT,0)/(1+(COALESCE(KDVOran,0)/100))) ELSE "
        "COALESCE(BFIYAT,0) END  )  * (1+(COALESCE(KDVOran,0)/100)) )   WHERE SILINDI=0    AND FATURAID<>0 "
        "AND FATURAID=? "_s);
    // The server has no KURUS: it rounds to 15 significant digits and then to the kuruş on a decimal.
    EXPECT_TRUE(t[5].startsWith(
        u"UPDATE  vq_1_1_CARIHAREKET SET CALC_TOPTEVKIFATTUTAR=CASE WHEN TEVKIFATKULLAN=1 AND "
        "COALESCE(TEVKIFATPayOran,0)>0 AND COALESCE(TEVKIFATPayDaOran,0)>0 THEN CAST(ROUND(ROUND(CAST((( "
        "CALC_TOPKDVTUTAR_BRUT  * TEVKIFATPayOran ) /  TEVKIFATPayDaOran) AS DECIMAL(38,12)), CASE WHEN (( "
        "CALC_TOPKDVTUTAR_BRUT  * TEVKIFATPayOran ) /  TEVKIFATPayDaOran)=0 THEN 0 ELSE "
        "14-CAST(FLOOR(LOG10(ABS(( CALC_TOPKDVTUTAR_BRUT  * TEVKIFATPayOran ) /  TEVKIFATPayDaOran))) AS INT) "
        "END), 2) AS FLOAT) ELSE 0.0 END, KDVTUTAR=CASE WHEN "_s))
        << t[5].toStdString();
    // The money columns. Each has to begin with the double rounding, either directly or after a
    // CASE condition.
    for (const QString& kolon : { u"CALC_VERGIMATRAHI="_s, u"CALC_TOPKDVTUTAR_BRUT="_s, u"KDVTUTAR="_s,
             u"CALC_TOPKDVTUTAR="_s, u"CALC_ARATOPLAM="_s, u"CALC_TOPFIYAT_KDVDAHIL="_s, u"CALC_TOPISKONTOTUTAR="_s }) {
        const QString hepsi = t.join(u'\n');
        // The leading space matters: without it "KDVTUTAR=" would also be found inside
        // "CALC_TOPKDVTUTAR=".
        const qsizetype at = hepsi.indexOf(u" "_s + kolon);
        ASSERT_GE(at, 0) << kolon.toStdString();
        // Anchored at the assignment just found. The condition before the rounding may be at most
        // 120 characters long, so that the pattern does not run on to some later rounding.
        EXPECT_TRUE(hepsi.mid(at).contains(QRegularExpression(u"^ "_s + QRegularExpression::escape(kolon)
            + u"(CASE WHEN .{0,120} THEN )?CAST\\(ROUND\\(ROUND\\(CAST\\("_s)))
            << kolon.toStdString();
    }
    for (int i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(t[i].startsWith(u"UPDATE  vq_1_1_CARIHAREKET SET "_s));
        // The condition must close the statement, right after the test for deleted rows; two
        // spacings are in use before it.
        EXPECT_TRUE(t[i].endsWith(u" WHERE SILINDI=0 "_s + kosul) || t[i].endsWith(u" WHERE SILINDI=0   "_s + kosul));
        EXPECT_FALSE(t[i].contains(u'#')) << "an untranslated macro";
        EXPECT_FALSE(t[i].contains(u"IIF"_s, Qt::CaseInsensitive));
        EXPECT_FALSE(t[i].contains(u"True"_s) || t[i].contains(u"False"_s));
    }
    // Every input is read through COALESCE: no bare one is left beside its guarded form.
    for (const QString& girdi :
        { u"BFIYAT"_s, u"KDVOran"_s, u"MIKTAR"_s, u"IskOran3"_s, u"MATRAHAEKLENECEKVERGITUTARI"_s }) {
        const QString hepsi = t.join(u'\n');
        // The underscore counts as a word character, so BFIYAT is not found inside
        // CALC_BFIYAT_KDVHARIC. The search respects case, so the names must be spelled as in the
        // statements.
        EXPECT_EQ(hepsi.count(QRegularExpression(u"\\b"_s + girdi + u"\\b"_s)),
            hepsi.count(u"COALESCE("_s + girdi + u",0)"_s))
            << girdi.toStdString();
    }
    // The quantity is copied without a rounding around it, unlike the money columns.
    EXPECT_TRUE(
        t[7].contains(u" CALC_CIKANStokMIK=( CASE WHEN (IslemKodu=0) THEN COALESCE(MIKTAR,0) ELSE 0.0 END ), "_s));
    // The embedded kind writes the price expression with IIF.
    EXPECT_TRUE(fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, kosul)[0].contains(u" (IIF(KDVDAHIL=True AND "_s));
    // This text has not been through the translation, so the macro and the KURUS call still stand
    // in it.
    EXPECT_TRUE(fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, kosul)[3].contains(u" #THEN KURUS("_s));
}

TEST_F(StokHarHesap, AFailingStatementLeavesTheFileAsItWas)
{
    // A document whose stored values are stale: a recompute would change every line.
    for (int i = 1; i <= 3; ++i) {
        // Three different lines, 1 at 10, 2 at 20 and 3 at 30, each with a 5 % discount and 3/10
        // withholding.
        QVariantMap k = kolonlar(satirGirdi(10.0 * i, 20, i, { 5 }));
        k.insert(u"FATURAID"_s, 9);
        k.insert(u"TEVKIFATKULLAN"_s, true);
        k.insert(u"TEVKIFATPAYORAN"_s, 3);
        k.insert(u"TEVKIFATPAYDAORAN"_s, 10);
        satirEkle(k);
    }
    ASSERT_EQ(fk.fnk_StokHarGuncelle_FTR(9), 0);
    // Quantity, discount and side change after the recompute, so the stored results no longer fit
    // the inputs. The snapshot below holds this stale state.
    db.conn().exec(u"UPDATE "_s + J + u" SET MIKTAR=MIKTAR+1, ISKORAN2=7, ISLEMKODU=1 WHERE FATURAID=9"_s);
    const auto once = tumSatirlar(J);

    // Fails the first statement, then the second, and so on to the eighth, so each possible
    // half-done state has to be undone.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        int sayac = 0;
        db.conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
            // The counter moves only for an UPDATE that is about to run, because the tests before
            // it cut the condition short; other statements do not shift the count.
            if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s) && ++sayac == n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers script;
        EXPECT_EQ(fk.fnk_StokHarGuncelle_FTR(9), -1);
        db.conn().setExecuteHook({});
        // One failure gives one box, which starts with the text of the database error.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.startsWith(u"HATA : \ndisk dolu\n"_s))
            << script.shown()[0].text.toStdString();
        EXPECT_EQ(tumSatirlar(J), once);
        EXPECT_EQ(butunluk(), u"ok"_s);
    }

    // Inside a caller's transaction only the recompute goes back; the caller's own write stays.
    {
        // The caller's transaction is open before the recompute starts, so the recompute may undo
        // its own statements but must not roll back the whole transaction.
        db::Transaction dis(db.conn());
        const int yeni = satirEkle({ { u"ACIKLAMA"_s, u"çağıranın satırı"_s } });
        db.conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
            // Fails at the statement that sets the VAT before withholding, so that there is
            // earlier work to undo.
            if (p == db::Connection::Phase::WillExecute && sql.contains(u"CALC_TOPKDVTUTAR_BRUT="_s))
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers script;
        EXPECT_EQ(fk.fnk_StokHarGuncelle_FTR(9), -1);
        db.conn().setExecuteHook({});
        // Commits after the failed recompute: whatever it had left undone would now become
        // permanent and show in the comparison.
        dis.commit();
        EXPECT_EQ(satir(yeni, { u"ACIKLAMA"_s }).value(u"ACIKLAMA"_s).toString(), u"çağıranın satırı"_s);
        auto simdi = tumSatirlar(J);
        // It was added last, so taking it off leaves the rows that the snapshot holds.
        simdi.removeLast(); // the caller's row
        EXPECT_EQ(simdi, once) << "the statements before the failing one were kept";
    }

    // Without a failure the same recompute goes through.
    EXPECT_EQ(fk.fnk_StokHarGuncelle_FTR(9), 0);
    // The lines were first computed on side 0, with nothing in the incoming quantity. Three values
    // other than 0 show that the move to side 1 has now been computed.
    EXPECT_EQ(tekDeger(u"SELECT COUNT(*) FROM "_s + J + u" WHERE FATURAID=9 AND CALC_GIRENSTOKMIK<>0"_s).toInt(), 3);
}
