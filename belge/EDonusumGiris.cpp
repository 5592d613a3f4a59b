// The e-document entries: see EDonusumGiris.h.
#include "belge/EDonusumGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PlaceholderEkran.h"

using namespace Qt::Literals::StringLiterals;

namespace {
void hazirDegil(const QString& ad)
{
    Dialogs::message(fnk_EditorHazirDegil(ad));
}
} // namespace

TEDonusumGirisleri::TEDonusumGirisleri()
{
    fnk_EFaturaGonder = [](int) { hazirDegil(u"E-Fatura / E-Arşiv Gönder"_s); };
    fnk_TaslakGonder = [](const QString&) { hazirDegil(u"Taslak Fatura Onayı"_s); };
    fnk_eDurumUpdate = [](const QString&) {};
    fnk_eIrsDurumUpdate = [](const QString&) {};
    // No service yet: a failed query, never an exception, so that callers take their "no status" path.
    fnkFaturaStatu = [](const QString&, const QString&) {
        ttFaturaStatus s;
        s.tt_ErrorMsg = fnk_EditorHazirDegil(u"E-Fatura Durum Sorgusu"_s);
        return s;
    };
    fnk_EFaturaDurumTXT = [](const QString& kod) {
        return ttStatuText { kod, u"BILINMIYOR"_s, u"Durum Bulunamadı!"_s };
    };
    fnkEFaturaINDIR = [](const QString&, const QString&, const QString&, const QString&) {
        ttDownFile d;
        d.tt_ErrorMsg = fnk_EditorHazirDegil(u"E-Fatura İndir"_s);
        return d;
    };
    fnk_EFaturaIndirPenceresi = [](const QString&, const QString&) { hazirDegil(u"E-Fatura Arşiv İndir"_s); };
    fnk_EIrsaliyeGonder = [](int) { hazirDegil(u"e-İrsaliye Gönder"_s); };
    fnkEIrs_IrsaliyeStatu = [](const QString&, const QString&) {
        ttIrsaliyeStatus s;
        s.tt_ErrorMsg = fnk_EditorHazirDegil(u"E-İrsaliye Durum Sorgusu"_s);
        return s;
    };
    fnk_EIrsaliyeDurumTXT = [](const QString& kod) {
        return ttStatuText { kod, u"BILINMIYOR"_s, u"Durum Bulunamadı!"_s };
    };
    // The carrier list comes with the e-document side; until then the shipment's carrier fields
    // stay typeable and the list says it is not there yet.
    fnk_TasiyiciSEC = []() -> TTasiyiciSecimi {
        Dialogs::message(fnk_HazirDegilMesaji());
        return std::nullopt;
    };
}

TEDonusumGirisleri& EDonusumGirisleri()
{
    static TEDonusumGirisleri g;
    return g;
}
