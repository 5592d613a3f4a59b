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

} // namespace

void TfonkKontrol::fnkStokHar_Calc(db::RowSet& fDataSet)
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
    const StokHarSonuc s = fnk_StokHarHesapla(g);

    auto yaz = [&fDataSet](const QString& alan, double deger) { fDataSet.fieldByName(alan)->setValue(deger); };
    yaz(u"HSB_BFiyat_KDVHaric"_s, s.bFiyatKdvHaric);
    yaz(u"HSB_BFiyat_KDVDahil"_s, s.bFiyatKdvDahil);
    yaz(u"HSB_BFiyat_KDVHaric_IskHaric"_s, s.bFiyatKdvHaricIskHaric);
    yaz(u"HSB_AraToplam_KDVHaric"_s, s.topFiyatKdvHaric);
    yaz(u"HSB_AraToplam_KDVDahil"_s, s.topFiyatKdvDahil);
    yaz(u"HSB_KalemIskToplamTutar"_s, s.topIskontoTutar);
    yaz(u"HSB_KDVTutar"_s, s.kdvTutar);
    yaz(u"HSB_KDVTutar_Brut"_s, s.topKdvTutarBrut);
    yaz(u"HSB_TevkifatTutar"_s, s.topTevkifatTutar);
    yaz(u"HSB_VergiMatrahi"_s, s.vergiMatrahi);
    yaz(u"HSB_TopFiyat_KDVHaric"_s, s.topFiyatKdvHaric);
    yaz(u"HSB_TopFiyat_KDVDahil"_s, s.topFiyatKdvDahil);
    yaz(u"HSB_NetTutar"_s, s.topFiyatKdvDahil);
}

bool TfonkKontrol::fnk_IskontoOraniGecerli(double oran)
{
    return std::isfinite(oran) && oran >= 0 && oran <= 100;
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
