// The warranty state of a serial: see SeriNoGarantiDurumu.h.
#include "servis/SeriNoGarantiDurumu.h"

#include "core/posting/HareketTuru.h"
#include "servis/SeriNoKalemKurallari.h"

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

TGarantiDurumu fnk_GarantiDurumu(const QDateTime& tarih, int garantiGun, const QDateTime& simdi)
{
    TGarantiDurumu d;
    d.bitis = fnk_GarantiBitisTarihi(tarih, garantiGun);
    if (!d.bitis.isValid())
        return d;
    const int n = int(std::llabs(simdi.secsTo(d.bitis)) / 86400);
    d.var = simdi < d.bitis;
    if (d.var) {
        d.kalanGun = n + 1;
        d.cumle = QString::number(n + 1) + u"-gün GARANTİLİ ."_s;
    } else {
        d.kalanGun = -n;
        d.cumle = QString::number(n) + u"-gün önce BİTTİ."_s;
    }
    return d;
}

QString fnk_SeriNoIslemTuruMetni(const QVariant& islemKodu, bool iade)
{
    if (islemKodu.isNull())
        return {};
    // A purchase return is on the sale side: it must not read as a sale to the supplier.
    if (iade)
        return hareket::fatura::turKelimesi(islemKodu.toInt(), true);
    return islemKodu.toInt() == 0 ? u"SATIŞ"_s : u"ALIŞ"_s;
}
