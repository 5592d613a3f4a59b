// The display arithmetic of line grids: the calculated HSB_ fields of a record being typed show
// the figures the stored recompute will write (added taxes in the VAT base, every discount rate,
// price 0 computed like any line), checked against worked figures and against the stored columns
// of the same lines on a real company file.
#include "HesapFixture.h"

#include "platform/db/MemDataset.h"

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Spelled as the record's fields. In upper case the same names are the journal columns, which the
// comparison with stored lines relies on.
const QStringList kGirdiler = { u"BFiyat"_s, u"KDVDahil"_s, u"KDVOran"_s, u"Miktar"_s, u"IskOran1"_s, u"IskOran2"_s,
    u"IskOran3"_s, u"IskOran4"_s, u"IskOran5"_s, u"MATRAHAEKLENECEKVERGITUTARI"_s, u"TevkifatKullan"_s,
    u"TevkifatPayOran"_s, u"TevkifatPaydaOran"_s };

// Each display field with the stored column that shows the same value.
const std::vector<std::pair<QString, QString>> kEsler = {
    { u"HSB_BFiyat_KDVHaric"_s, u"CALC_BFIYAT_KDVHARIC"_s },
    { u"HSB_BFiyat_KDVDahil"_s, u"CALC_BFIYAT_KDVDAHIL"_s },
    { u"HSB_BFiyat_KDVHaric_IskHaric"_s, u"CALC_BFIYAT_KDVHARIC_ISKHARIC"_s },
    { u"HSB_AraToplam_KDVHaric"_s, u"CALC_TOPFIYAT_KDVHARIC"_s },
    { u"HSB_AraToplam_KDVDahil"_s, u"CALC_TOPFIYAT_KDVDAHIL"_s },
    { u"HSB_KalemIskToplamTutar"_s, u"CALC_TOPISKONTOTUTAR"_s },
    { u"HSB_KDVTutar"_s, u"KDVTUTAR"_s },
    { u"HSB_KDVTutar_Brut"_s, u"CALC_TOPKDVTUTAR_BRUT"_s },
    { u"HSB_TevkifatTutar"_s, u"CALC_TOPTEVKIFATTUTAR"_s },
    { u"HSB_VergiMatrahi"_s, u"CALC_VERGIMATRAHI"_s },
    { u"HSB_TopFiyat_KDVHaric"_s, u"CALC_TOPFIYAT_KDVHARIC"_s },
    { u"HSB_TopFiyat_KDVDahil"_s, u"CALC_TOPFIYAT_KDVDAHIL"_s },
    { u"HSB_NetTutar"_s, u"CALC_TOPFIYAT_KDVDAHIL"_s },
};

// A line grid's dataset: the input fields and the thirteen calculated ones.
class SatirGridi {
public:
    // The fields and the calculation handler are set before the dataset opens, and the append then
    // gives a record being typed, for which the handler fills the calculated fields.
    SatirGridi()
    {
        for (const QString& f : kGirdiler)
            ds.addField(
                f, f == u"KDVDahil"_s || f == u"TevkifatKullan"_s ? db::FieldType::Boolean : db::FieldType::Float);
        for (const auto& [hsb, kolon] : kEsler)
            ds.addField(hsb, db::FieldType::Float, 0, db::FieldKind::Calculated);
        ds.onCalcFields = &TfonkKontrol::fnkStokHar_Calc;
        ds.open();
        ds.append();
    }
    // Each key must be the name of an input field; inputs that are left out stay as the append
    // made them.
    void yaz(const QVariantMap& m)
    {
        for (auto it = m.begin(); it != m.end(); ++it)
            ds.fieldByName(it.key())->setValue(it.value());
    }
    double oku(const QString& f) const { return ds.fieldByName(f)->asFloat(); }
    db::MemDataset ds;
};

} // namespace

TEST(StokHarCalc, ShowsTheStoredFigures)
{
    // 100 less 10 % is 90, less 10 % again 81. Three of them make a base of 243, VAT of 48.6 and a
    // total of 291.6; the discount is 300 - 243 = 57.
    const QVariantMap temel { { u"BFiyat"_s, 100.0 }, { u"KDVOran"_s, 20.0 }, { u"Miktar"_s, 3.0 },
        { u"IskOran1"_s, 10.0 }, { u"IskOran2"_s, 10.0 } };
    // Works on a copy of the base line; a key that is already there takes the new value.
    auto ile = [&](QVariantMap ek) {
        QVariantMap m = temel;
        m.insert(ek);
        return m;
    };
    struct Ornek {
        const char* ad;
        QVariantMap girdi;
        // Lists the fields worth working out by hand. For the withholding, 2/10 of 48.6 is 9.72,
        // which leaves 38.88 of VAT and a total of 281.88. An added tax of 10 lifts the base from
        // 243 to 253, so the VAT becomes 50.6.
        std::vector<std::pair<QString, double>> beklenen;
    } ornekler[] = {
        { "TwoDiscounts", temel,
            { { u"HSB_BFiyat_KDVHaric_IskHaric"_s, 81 }, { u"HSB_VergiMatrahi"_s, 243 }, { u"HSB_KDVTutar"_s, 48.6 },
                { u"HSB_NetTutar"_s, 291.6 }, { u"HSB_KalemIskToplamTutar"_s, 57 }, { u"HSB_TevkifatTutar"_s, 0 } } },
        { "Withholding",
            ile({ { u"TevkifatKullan"_s, true }, { u"TevkifatPayOran"_s, 2.0 }, { u"TevkifatPaydaOran"_s, 10.0 } }),
            { { u"HSB_TevkifatTutar"_s, 9.72 }, { u"HSB_KDVTutar"_s, 38.88 }, { u"HSB_KDVTutar_Brut"_s, 48.6 },
                { u"HSB_TopFiyat_KDVDahil"_s, 281.88 } } },
        { "AddedTaxAsStored", ile({ { u"MATRAHAEKLENECEKVERGITUTARI"_s, 10.0 } }),
            { { u"HSB_VergiMatrahi"_s, 253 }, { u"HSB_KDVTutar"_s, 50.6 }, { u"HSB_AraToplam_KDVHaric"_s, 253 },
                { u"HSB_NetTutar"_s, 303.6 } } },
        { "VatIncluded",
            { { u"BFiyat"_s, 120.0 }, { u"KDVOran"_s, 20.0 }, { u"KDVDahil"_s, true }, { u"Miktar"_s, 1.0 } },
            { { u"HSB_BFiyat_KDVHaric"_s, 100 }, { u"HSB_BFiyat_KDVDahil"_s, 120 }, { u"HSB_NetTutar"_s, 120 } } },
        { "NegativeDiscountAsStored",
            { { u"BFiyat"_s, 100.0 }, { u"KDVOran"_s, 20.0 }, { u"Miktar"_s, 1.0 }, { u"IskOran1"_s, -10.0 } },
            { { u"HSB_BFiyat_KDVHaric_IskHaric"_s, 110 }, { u"HSB_KalemIskToplamTutar"_s, -10 } } },
        { "WithholdingWithoutDenominator", ile({ { u"TevkifatKullan"_s, true }, { u"TevkifatPayOran"_s, 2.0 } }),
            { { u"HSB_TevkifatTutar"_s, 0 }, { u"HSB_KDVTutar"_s, 48.6 } } },
        { "PriceZeroStillCarriesItsAddedTax",
            { { u"BFiyat"_s, 0.0 }, { u"KDVOran"_s, 20.0 }, { u"Miktar"_s, 2.0 },
                { u"MATRAHAEKLENECEKVERGITUTARI"_s, 10.0 } },
            { { u"HSB_VergiMatrahi"_s, 10 }, { u"HSB_KDVTutar"_s, 2 }, { u"HSB_NetTutar"_s, 12 } } },
    };
    for (const Ornek& o : ornekler) {
        // A new grid for each sample, so that no input of the previous one stays in the record.
        SatirGridi g;
        g.yaz(o.girdi);
        for (const auto& [alan, deger] : o.beklenen)
            EXPECT_NEAR(g.oku(alan), deger, 1e-9) << o.ad << ": " << alan.toStdString();
    }

    // A new record with nothing typed yet shows zeros, never an empty total.
    SatirGridi bos;
    for (const auto& [hsb, kolon] : kEsler) {
        // Null is tested apart from the value, since a null field read as a number could pass for
        // 0.
        EXPECT_FALSE(bos.ds.fieldByName(hsb)->isNull()) << hsb.toStdString();
        EXPECT_EQ(bos.oku(hsb), 0) << hsb.toStdString();
    }
}

class StokHarCalcVsStored : public HesapFixture { };

TEST_F(StokHarCalcVsStored, EveryDisplayFieldEqualsItsStoredColumn)
{
    // The fixed seed repeats the same lines on each run with the same standard library, so a
    // reported line number can be found again.
    std::mt19937 rng(7);
    auto tek = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    // Gives 0 to n - 1, so zar(n) == 0 holds about once in n draws.
    auto zar = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 60; ++i) {
        // The ranges reach the guarded cases on purpose: price 0, negative quantities, shares from
        // -2 to 8 against denominators from 0 to 10. The VAT rate is a multiple of 5 up to 15,
        // with or without 8 added.
        QVariantMap girdi { { u"BFiyat"_s, zar(8) == 0 ? 0.0 : tek(0, 5000) }, { u"KDVDahil"_s, zar(2) == 0 },
            { u"KDVOran"_s, double(zar(4) * 5 + zar(2) * 8) }, { u"Miktar"_s, tek(-2, 300) },
            { u"MATRAHAEKLENECEKVERGITUTARI"_s, zar(3) == 0 ? tek(0, 80) : 0.0 }, { u"TevkifatKullan"_s, zar(2) == 0 },
            { u"TevkifatPayOran"_s, double(zar(11) - 2) }, { u"TevkifatPaydaOran"_s, double(zar(11)) } };
        for (int n = 1; n <= 5; ++n)
            girdi.insert(u"IskOran"_s + QString::number(n), zar(2) == 0 ? tek(-10, 100) : 0.0);

        QVariantMap kolonlar;
        // Turns field names into column names. QString::toUpper ignores the locale, so "Miktar"
        // becomes "MIKTAR" on a Turkish system too, without a dotted capital I.
        for (auto it = girdi.begin(); it != girdi.end(); ++it)
            kolonlar.insert(it.key().toUpper(), it.value());
        const int id = satirEkle(kolonlar);
        ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
        QStringList stored;
        for (const auto& [hsb, kolon] : kEsler)
            stored << kolon;
        // Some columns are named more than once, because the thirteen display fields share ten
        // stored columns; the map holds each of them once.
        const QVariantMap depo = satir(id, stored);

        SatirGridi g;
        // The grid gets the generated values themselves, not the ones read back, so both sides
        // start from the same doubles.
        g.yaz(girdi);
        // Compared exactly, without a tolerance: the display and the stored recompute must agree
        // to the last bit, so their order of operations and rounding must match.
        for (const auto& [hsb, kolon] : kEsler)
            ASSERT_EQ(g.oku(hsb), depo.value(kolon).toDouble()) << "line " << i << ": " << hsb.toStdString();
    }
}
