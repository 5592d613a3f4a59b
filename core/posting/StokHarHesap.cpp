// The line arithmetic as statements and as its C++ reference. Each C++ expression below mirrors
// the SQL text beside it operation for operation (same operands, same grouping), which is what
// keeps the two bit-equal: change one only together with the other.
#include "core/posting/StokHarHesap.h"

#include "platform/util/NumberText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An input column as the statements read it: NULL counts as 0.
QString girdi(const QString& kolon)
{
    return u"COALESCE("_s + kolon + u",0)"_s;
}

// A money amount to the kuruş; the statements call the same rounding (KURUS on the embedded file).
double kurus(double tutar)
{
    return util::roundDecimals(tutar, 2);
}

} // namespace

StokHarSonuc fnk_StokHarHesapla(const StokHarGirdi& g)
{
    StokHarSonuc s;
    // 1. unit prices
    const double kdvCarpan = 1 + (g.kdvOran / 100);
    const double x = (g.kdvDahil && kdvCarpan != 0) ? (g.bFiyat / kdvCarpan) : g.bFiyat;
    s.bFiyatKdvHaric = x;
    s.bFiyatKdvDahil = x * kdvCarpan;
    // 2. discount per unit, each rate on what the earlier ones left
    const double h = s.bFiyatKdvHaric;
    const auto& i = g.iskOran;
    const double d1 = h * (i[0] / 100);
    const double d2 = (h - d1) * i[1] / 100;
    const double d3 = (h - (d1 + d2)) * i[2] / 100;
    const double d4 = (h - (d1 + d2 + d3)) * i[3] / 100;
    const double d5 = (h - (d1 + d2 + d3 + d4)) * i[4] / 100;
    s.brmIskTutar = d1 + d2 + d3 + d4 + d5;
    // 3.-5. net unit price, VAT base, gross VAT
    s.bFiyatKdvHaricIskHaric = h - s.brmIskTutar;
    // A VAT-included price fixes the total the buyer pays: the base is taken out of it and the VAT
    // is the rest, so 1,21 at 18 % stays 1,21 (1,03 + 0,18), not 1,03 + 0,19.
    const double matrahHam = (s.bFiyatKdvHaricIskHaric * g.miktar) + g.matrahaEklenecekVergiTutari;
    if (g.kdvDahil && kdvCarpan != 0) {
        const double toplam = kurus(matrahHam * kdvCarpan);
        s.vergiMatrahi = kurus(toplam / kdvCarpan);
        s.topKdvTutarBrut = kurus(toplam - s.vergiMatrahi);
    } else {
        s.vergiMatrahi = kurus(matrahHam);
        s.topKdvTutarBrut = kurus(s.vergiMatrahi * (g.kdvOran / 100));
    }
    // 6. withholding
    const double brut = s.topKdvTutarBrut;
    if (g.tevkifatKullan && g.tevkifatPayOran > 0 && g.tevkifatPaydaOran > 0) {
        s.topTevkifatTutar = kurus((brut * g.tevkifatPayOran) / g.tevkifatPaydaOran);
        s.kdvTutar = kurus(brut - kurus((brut * g.tevkifatPayOran) / g.tevkifatPaydaOran));
    } else {
        s.topTevkifatTutar = 0;
        s.kdvTutar = brut;
    }
    // 7. totals
    s.araToplam = kurus(h * g.miktar);
    s.topFiyatKdvHaric = s.vergiMatrahi;
    s.topFiyatKdvDahil = kurus(s.vergiMatrahi + s.kdvTutar);
    s.topIskontoTutar = kurus(s.brmIskTutar * g.miktar);
    s.topGenelIsk = 0;
    // 8. sides
    const bool cikan = g.islemKodu == 0;
    const bool giren = g.islemKodu == 1;
    s.cikanStokMik = cikan ? g.miktar : 0;
    s.girenStokMik = giren ? g.miktar : 0;
    s.cikanStokTutar = cikan ? s.topFiyatKdvDahil : 0;
    s.girenStokTutar = giren ? s.topFiyatKdvDahil : 0;
    s.cikanStokTutarKdvsiz = cikan ? s.topFiyatKdvHaric : 0;
    s.girenStokTutarKdvsiz = giren ? s.topFiyatKdvHaric : 0;
    s.cikanKdvTutar = cikan ? s.kdvTutar : 0;
    s.girenKdvTutar = giren ? s.kdvTutar : 0;
    s.cikanTopIsk = cikan ? s.topIskontoTutar : 0;
    s.girenTopIsk = giren ? s.topIskontoTutar : 0;
    s.borc = cikan ? s.topFiyatKdvDahil : 0;
    s.alacak = giren ? s.topFiyatKdvDahil : 0;
    s.tutar = s.topFiyatKdvDahil;
    return s;
}

const std::vector<StokHarSutunu>& fnk_StokHarSutunlari()
{
    static const std::vector<StokHarSutunu> sutunlar = {
        { u"CALC_BFIYAT_KDVHARIC", &StokHarSonuc::bFiyatKdvHaric },
        { u"CALC_BFIYAT_KDVDAHIL", &StokHarSonuc::bFiyatKdvDahil },
        { u"CALC_BRM_ISKTUTAR", &StokHarSonuc::brmIskTutar },
        { u"CALC_BFIYAT_KDVHARIC_ISKHARIC", &StokHarSonuc::bFiyatKdvHaricIskHaric },
        { u"CALC_VERGIMATRAHI", &StokHarSonuc::vergiMatrahi },
        { u"CALC_TOPKDVTUTAR_BRUT", &StokHarSonuc::topKdvTutarBrut },
        { u"CALC_TOPTEVKIFATTUTAR", &StokHarSonuc::topTevkifatTutar },
        { u"KDVTUTAR", &StokHarSonuc::kdvTutar },
        { u"CALC_TOPKDVTUTAR", &StokHarSonuc::kdvTutar },
        { u"CALC_ARATOPLAM", &StokHarSonuc::araToplam },
        { u"CALC_TOPFIYAT_KDVHARIC", &StokHarSonuc::topFiyatKdvHaric },
        { u"CALC_TOPFIYAT_KDVDAHIL", &StokHarSonuc::topFiyatKdvDahil },
        { u"CALC_TOP_KALEMISK", &StokHarSonuc::topIskontoTutar },
        { u"CALC_TOPISKONTOTUTAR", &StokHarSonuc::topIskontoTutar },
        { u"CALC_TOP_GENELISK", &StokHarSonuc::topGenelIsk },
        { u"CALC_CIKANSTOKMIK", &StokHarSonuc::cikanStokMik },
        { u"CALC_GIRENSTOKMIK", &StokHarSonuc::girenStokMik },
        { u"CALC_CIKANSTOKTUTAR", &StokHarSonuc::cikanStokTutar },
        { u"CALC_GIRENSTOKTUTAR", &StokHarSonuc::girenStokTutar },
        { u"CALC_CIKANSTOKTUTAR_KDVSIZ", &StokHarSonuc::cikanStokTutarKdvsiz },
        { u"CALC_GIRENSTOKTUTAR_KDVSIZ", &StokHarSonuc::girenStokTutarKdvsiz },
        { u"CALC_CIKAN_KDVTUTAR", &StokHarSonuc::cikanKdvTutar },
        { u"CALC_GIREN_KDVTUTAR", &StokHarSonuc::girenKdvTutar },
        { u"CALC_CIKAN_TOPISK", &StokHarSonuc::cikanTopIsk },
        { u"CALC_GIREN_TOPISK", &StokHarSonuc::girenTopIsk },
        { u"BORC", &StokHarSonuc::borc },
        { u"ALACAK", &StokHarSonuc::alacak },
        { u"TUTAR", &StokHarSonuc::tutar },
    };
    return sutunlar;
}

QString fnk_StokHarGirdiSutunlari()
{
    return u"BFIYAT, KDVORAN, KDVDAHIL, MIKTAR, ISKORAN1, ISKORAN2, ISKORAN3, ISKORAN4, ISKORAN5, "
           "MATRAHAEKLENECEKVERGITUTARI, TEVKIFATKULLAN, TEVKIFATPAYORAN, TEVKIFATPAYDAORAN, ISLEMKODU"_s;
}

StokHarGirdi fnk_StokHarGirdisi(const QVariantList& d)
{
    auto sayi = [&d](int i) { return i < d.size() ? d[i].toDouble() : 0.0; };
    StokHarGirdi g;
    g.bFiyat = sayi(0);
    g.kdvOran = sayi(1);
    g.kdvDahil = sayi(2) == 1;
    g.miktar = sayi(3);
    for (int n = 0; n < 5; ++n)
        g.iskOran[size_t(n)] = sayi(4 + n);
    g.matrahaEklenecekVergiTutari = sayi(9);
    g.tevkifatKullan = sayi(10) == 1;
    g.tevkifatPayOran = sayi(11);
    g.tevkifatPaydaOran = sayi(12);
    g.islemKodu = d.size() > 13 && !d[13].isNull() ? d[13].toInt() : -1; // NULL: neither side
    return g;
}

QString fnk_KurusIfadesi(const QString& e, const QString& dbType)
{
    // As kurus() above: the server has no such function, so it rounds to 15 significant digits and
    // then to two places, both half away from zero on a decimal.
    if (dbType != u"msSQL"_s)
        return u"KURUS("_s + e + u")"_s;
    return u"CAST(ROUND(ROUND(CAST(("_s + e + u") AS DECIMAL(38,12)), CASE WHEN ("_s + e
        + u")=0 THEN 0 ELSE 14-CAST(FLOOR(LOG10(ABS("_s + e + u"))) AS INT) END), 2) AS FLOAT)"_s;
}

QStringList fnk_StokHarUpdSQL(const QString& tabloOnEki, const QString& dbType, const QString& sqlWhereQuery)
{
    auto kurus = [&dbType](const QString& e) { return fnk_KurusIfadesi(e, dbType); };
    const QString head = u"UPDATE  "_s + tabloOnEki + u"CARIHAREKET SET "_s;
    const QString where = u" WHERE SILINDI=False "_s + sqlWhereQuery;

    // 1. The divisor of a VAT-included price is tested: at -100 % it would be zero.
    const QString kdvCarpan = u"(1+("_s + girdi(u"KDVOran"_s) + u"/100))"_s;
    const QString bFiyat = girdi(u"BFIYAT"_s);
    const QString kdvDahilMi = u"KDVDAHIL=True AND "_s + kdvCarpan + u"<>0"_s;
    const QString x = dbType == u"msSQL"_s
        ? u" (CASE WHEN ("_s + kdvDahilMi + u") THEN ("_s + bFiyat + u"/"_s + kdvCarpan + u") ELSE "_s + bFiyat
            + u" END  ) "_s
        : u" (IIF("_s + kdvDahilMi + u",("_s + bFiyat + u"/"_s + kdvCarpan + u"),"_s + bFiyat + u")) "_s;

    // 2. The five discounts, each on what the earlier ones left.
    auto isk = [](int n) { return girdi(u"IskOran"_s + QString::number(n)); };
    const QString d1 = u" (CALC_BFIYAT_KDVHARIC * ("_s + isk(1) + u" / 100) ) "_s;
    const QString d2 = u" ((CALC_BFIYAT_KDVHARIC-"_s + d1 + u") * "_s + isk(2) + u" / 100) "_s;
    const QString d3 = u" ((CALC_BFIYAT_KDVHARIC-("_s + d1 + u"+"_s + d2 + u") ) * "_s + isk(3) + u" / 100) "_s;
    const QString d4
        = u" ((CALC_BFIYAT_KDVHARIC-("_s + d1 + u"+"_s + d2 + u"+"_s + d3 + u") ) * "_s + isk(4) + u" / 100) "_s;
    const QString d5 = u" ((CALC_BFIYAT_KDVHARIC-("_s + d1 + u"+"_s + d2 + u"+"_s + d3 + u"+"_s + d4 + u") ) * "_s
        + isk(5) + u" / 100) "_s;

    // 4.-5. The VAT base and the gross VAT; with a VAT-included price out of the rounded total.
    const QString matrahHam = u" (CALC_BFIYAT_KDVHARIC_ISKHARIC * "_s + girdi(u"MIKTAR"_s) + u") + "_s
        + girdi(u"MATRAHAEKLENECEKVERGITUTARI"_s);
    const QString dahilToplam = kurus(u"("_s + matrahHam + u") * "_s + kdvCarpan);

    // 6. Withholding only with a share and a denominator above 0 (no division by zero, no
    // negative withholding).
    const QString tevkifatVar = u"TEVKIFATKULLAN=#True AND "_s + girdi(u"TEVKIFATPayOran"_s) + u">0 AND "_s
        + girdi(u"TEVKIFATPayDaOran"_s) + u">0"_s;

    // The VAT less the withholding is the difference of the two rounded amounts: they add up.
    const QString tevkifat = kurus(u"( CALC_TOPKDVTUTAR_BRUT  * TEVKIFATPayOran ) /  TEVKIFATPayDaOran"_s);
    const QString netKdv = kurus(u"CALC_TOPKDVTUTAR_BRUT - "_s + tevkifat);

    // 8. One column of a side.
    auto taraf = [](const QString& kolon, int islemKodu, const QString& deger) {
        return u" "_s + kolon + u"=( #CASE_WHEN (IslemKodu="_s + QString::number(islemKodu) + u") #THEN "_s + deger
            + u" #ELSE 0.0 #END ), "_s;
    };
    const QString miktar = girdi(u"MIKTAR"_s);

    return {
        head + u" CALC_BFIYAT_KDVHARIC =("_s + x + u"), "_s + u" CALC_BFIYAT_KDVDAHIL=("_s + x + u" * "_s + kdvCarpan
            + u" )  "_s + u" WHERE SILINDI=False   "_s + sqlWhereQuery,
        head + u"CALC_BRM_ISKTutar="_s + u" ("_s + d1 + u"+"_s + d2 + u"+"_s + d3 + u"+"_s + d4 + u"+"_s + d5 + u") "_s
            + u"  "_s + where,
        head + u"CALC_BFIYAT_KDVHARIC_ISKHARIC=(CALC_BFIYAT_KDVHARIC - CALC_BRM_ISKTutar)  "_s + where,
        head + u"CALC_VERGIMATRAHI=#CASE_WHEN "_s + kdvDahilMi + u" #THEN "_s
            + kurus(dahilToplam + u" / "_s + kdvCarpan) + u" #ELSE "_s + kurus(matrahHam) + u" #END  "_s + where,
        head + u"CALC_TOPKDVTUTAR_BRUT=#CASE_WHEN "_s + kdvDahilMi + u" #THEN "_s
            + kurus(dahilToplam + u" - CALC_VERGIMATRAHI"_s) + u" #ELSE "_s
            + kurus(u"CALC_VERGIMATRAHI *  ("_s + girdi(u"KDVOran"_s) + u"/100)"_s) + u" #END   "_s + where,
        head + u"CALC_TOPTEVKIFATTUTAR=#CASE_WHEN "_s + tevkifatVar + u" #THEN "_s + tevkifat
            + u" #ELSE 0.0 #END, "_s + u"KDVTUTAR=#CASE_WHEN "_s + tevkifatVar + u" #THEN "_s + netKdv
            + u" #ELSE CALC_TOPKDVTUTAR_BRUT #END, "_s + u"CALC_TOPKDVTUTAR=#CASE_WHEN "_s + tevkifatVar + u" #THEN "_s
            + netKdv + u" #ELSE CALC_TOPKDVTUTAR_BRUT #END "_s + where,
        head + u"CALC_ARATOPLAM="_s + kurus(u"CALC_BFIYAT_KDVHARIC * "_s + miktar) + u"  , "_s
            + u"CALC_TOPFIYAT_KDVHARIC= CALC_VERGIMATRAHI  , "_s + u"CALC_TOPFIYAT_KDVDAHIL="_s
            + kurus(u"CALC_VERGIMATRAHI + KDVTUTAR"_s) + u"  , "_s + u"CALC_TOP_KALEMISK="_s
            + kurus(u"CALC_BRM_ISKTutar * "_s + miktar) + u", "_s + u"CALC_TOPISKONTOTUTAR="_s
            + kurus(u"CALC_BRM_ISKTutar * "_s + miktar) + u", "_s + u"CALC_TOP_GENELISK=0.0 "_s + where,
        head + taraf(u"CALC_CIKANStokMIK"_s, 0, miktar) + taraf(u"CALC_GIRENStokMIK"_s, 1, miktar)
            + taraf(u"CALC_CIKANStokTutar"_s, 0, u"CALC_TopFIYAT_KDVDAHIL"_s)
            + taraf(u"CALC_GIRENStokTutar"_s, 1, u"CALC_TopFIYAT_KDVDAHIL"_s)
            + taraf(u"CALC_CIKANStokTutar_KDVSIZ"_s, 0, u"CALC_TOPFIYAT_KDVHARIC"_s)
            + taraf(u"CALC_GIRENStokTutar_KDVSIZ"_s, 1, u"CALC_TOPFIYAT_KDVHARIC"_s)
            + taraf(u"CALC_CIKAN_KDVTUTAR"_s, 0, u"CALC_TOPKDVTUTAR"_s)
            + taraf(u"CALC_GIREN_KDVTUTAR"_s, 1, u"CALC_TOPKDVTUTAR"_s)
            + taraf(u"CALC_CIKAN_TOPISK"_s, 0, u"CALC_TOPISKONTOTUTAR"_s)
            + taraf(u"CALC_GIREN_TOPISK"_s, 1, u"CALC_TOPISKONTOTUTAR"_s)
            + taraf(u"BORC"_s, 0, u"CALC_TopFIYAT_KDVDAHIL"_s) + taraf(u"ALACAK"_s, 1, u"CALC_TopFIYAT_KDVDAHIL"_s)
            + u" Tutar=CALC_TopFIYAT_KDVDAHIL "_s + where,
    };
}
