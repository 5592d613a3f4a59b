// The display side of the line arithmetic: the calculated HSB_ fields of a line grid, filled from
// the current record's (possibly unsaved) inputs by the same reference arithmetic that the stored
// columns follow, so a grid shows what the document's totals will sum. Also the range check of
// the discount rates that the line service applies before a post.
//
// Which stored value each display field shows: the VAT base and the line totals include the
// added taxes (as stored), every discount rate counts (as stored), and a line with price 0 is
// computed like any other (its added taxes still make a base, VAT and a total).
#include "core/posting/FonkKontrol.h"

#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "platform/db/RowSet.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

double sayi(const db::RowSet& ds, const QString& alan)
{
    const db::Field* f = ds.fieldByName(alan);
    return f->isNull() ? 0.0 : f->asFloat();
}

bool mantiksal(const db::RowSet& ds, const QString& alan)
{
    const db::Field* f = ds.fieldByName(alan);
    return !f->isNull() && f->asBoolean();
}

// The calculated fields of a line and the stored value each shows.
const std::pair<const char16_t*, double StokHarSonuc::*> kGosterilenler[] = {
    { u"HSB_BFiyat_KDVHaric", &StokHarSonuc::bFiyatKdvHaric },
    { u"HSB_BFiyat_KDVDahil", &StokHarSonuc::bFiyatKdvDahil },
    { u"HSB_BFiyat_KDVHaric_IskHaric", &StokHarSonuc::bFiyatKdvHaricIskHaric },
    { u"HSB_AraToplam_KDVHaric", &StokHarSonuc::topFiyatKdvHaric },
    { u"HSB_AraToplam_KDVDahil", &StokHarSonuc::topFiyatKdvDahil },
    { u"HSB_KalemIskToplamTutar", &StokHarSonuc::topIskontoTutar },
    { u"HSB_KDVTutar", &StokHarSonuc::kdvTutar },
    { u"HSB_KDVTutar_Brut", &StokHarSonuc::topKdvTutarBrut },
    { u"HSB_TevkifatTutar", &StokHarSonuc::topTevkifatTutar },
    { u"HSB_VergiMatrahi", &StokHarSonuc::vergiMatrahi },
    { u"HSB_TopFiyat_KDVHaric", &StokHarSonuc::topFiyatKdvHaric },
    { u"HSB_TopFiyat_KDVDahil", &StokHarSonuc::topFiyatKdvDahil },
    { u"HSB_NetTutar", &StokHarSonuc::topFiyatKdvDahil },
};

} // namespace

void TfonkKontrol::fnkStokHar_CalcAlanlariKur(db::RowSet& fDataSet)
{
    for (const auto& gosterilen : kGosterilenler) {
        const QString ad = QString::fromUtf16(gosterilen.first);
        if (!fDataSet.findField(ad))
            fDataSet.addField(ad, db::FieldType::Float, 0, db::FieldKind::Calculated);
    }
    fDataSet.onCalcFields = [](db::RowSet& r) { fnkStokHar_Calc(r); };
}

StokHarGirdi TfonkKontrol::fnkStokHar_Girdi(const db::RowSet& fDataSet)
{
    StokHarGirdi g;
    g.bFiyat = sayi(fDataSet, u"BFiyat"_s);
    g.kdvDahil = mantiksal(fDataSet, u"KDVDahil"_s);
    g.kdvOran = sayi(fDataSet, u"KDVOran"_s);
    g.miktar = sayi(fDataSet, u"Miktar"_s);
    for (int n = 0; n < 5; ++n)
        g.iskOran[size_t(n)] = sayi(fDataSet, u"IskOran"_s + QString::number(n + 1));
    g.matrahaEklenecekVergiTutari = sayi(fDataSet, u"MATRAHAEKLENECEKVERGITUTARI"_s);
    g.tevkifatKullan = mantiksal(fDataSet, u"TevkifatKullan"_s);
    g.tevkifatPayOran = sayi(fDataSet, u"TevkifatPayOran"_s);
    g.tevkifatPaydaOran = sayi(fDataSet, u"TevkifatPaydaOran"_s);
    return g;
}

void TfonkKontrol::fnkStokHar_Calc(db::RowSet& fDataSet)
{
    const StokHarSonuc s = fnk_StokHarHesapla(fnkStokHar_Girdi(fDataSet));

    for (const auto& [alan, deger] : kGosterilenler)
        fDataSet.fieldByName(QString::fromUtf16(alan))->setValue(s.*deger);
}

bool TfonkKontrol::fnk_IskontoOraniGecerli(double oran)
{
    return std::isfinite(oran) && oran >= 0 && oran <= 100;
}

QString TfonkKontrol::fnk_KdvOraniHatasi(const db::RowSet& vDataSet)
{
    const db::Field* f = vDataSet.findField(u"KDVORAN"_s);
    if (!f || f->isNull() || fnk_IskontoOraniGecerli(f->asFloat()))
        return {};
    return u"KDV oranı 0 ile 100 arasında olmalıdır."_s;
}

bool TfonkKontrol::fnk_IskontoOranlariKontrol(db::RowSet& vDataSet)
{
    for (int n = 1; n <= 5; ++n) {
        const db::Field* f = vDataSet.findField(u"ISKORAN"_s + QString::number(n));
        if (!f || f->isNull() || fnk_IskontoOraniGecerli(f->asFloat()))
            continue;
        Dialogs::error(u"HATA: İskonto %1 oranı 0 ile 100 arasında olmalıdır."_s.arg(n));
        return false;
    }
    return true;
}
