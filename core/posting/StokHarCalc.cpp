// The display side of the line arithmetic: the calculated HSB_ fields of a line grid, filled from
// the current record's (possibly unsaved) inputs by the same reference arithmetic that the stored
// columns follow, so a grid shows what the document's totals will sum. Also the check of a line's
// typed price and rates that every line kind passes before a post.
//
// Which stored value each display field shows: the VAT base and the line totals include the
// added taxes (as stored), every discount rate counts (as stored), and a line with price 0 is
// computed like any other (its added taxes still make a base, VAT and a total).
#include "core/posting/FonkKontrol.h"

#include "core/posting/StokHarHesap.h"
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

namespace {

QString iskontoHatasi(const db::RowSet& r)
{
    for (int n = 1; n <= 5; ++n) {
        const db::Field* f = r.findField(u"ISKORAN"_s + QString::number(n));
        if (f && !f->isNull() && !TfonkKontrol::fnk_IskontoOraniGecerli(f->asFloat()))
            return u"HATA: İskonto %1 oranı 0 ile 100 arasında olmalıdır."_s.arg(n);
    }
    return {};
}

// A withholding is a share of the VAT: more than all of it would make the VAT negative.
QString tevkifatHatasi(const db::RowSet& r)
{
    const db::Field* kullan = r.findField(u"TEVKIFATKULLAN"_s);
    const db::Field* pay = r.findField(u"TEVKIFATPAYORAN"_s);
    const db::Field* payda = r.findField(u"TEVKIFATPAYDAORAN"_s);
    if (!kullan || kullan->isNull() || !kullan->asBoolean() || !pay || !payda)
        return {};
    const double p = pay->isNull() ? 0.0 : pay->asFloat();
    const double q = payda->isNull() ? 0.0 : payda->asFloat();
    if (std::isfinite(p) && std::isfinite(q) && p >= 0 && q >= 0 && p <= q)
        return {};
    return u"Tevkifat oranı geçersiz: pay 0 ile payda arasında olmalıdır (tevkifat KDV'yi aşamaz)."_s;
}

// A price below 0 turns a sale into a credit of the account and a purchase into a debt of ours:
// returns go through return documents.
QString fiyatHatasi(const db::RowSet& r)
{
    for (const QString& alan : { u"BFIYAT"_s, u"BFIYAT2"_s }) {
        const db::Field* f = r.findField(alan);
        if (f && !f->isNull() && f->asFloat() < 0)
            return TfonkKontrol::kEksiFiyat;
    }
    return {};
}

} // namespace

const QString TfonkKontrol::kEksiFiyat
    = u"Birim Fiyat sıfırdan küçük olamaz. İade için iade belgesi düzenleyin."_s;

QString TfonkKontrol::fnk_KalemDegerHatasi(const db::RowSet& kalem)
{
    for (const QString& hata :
        { fiyatHatasi(kalem), iskontoHatasi(kalem), fnk_KdvOraniHatasi(kalem), tevkifatHatasi(kalem) })
        if (!hata.isEmpty())
            return hata;
    return {};
}
