// The e-document entries: see EDonusumGiris.h.
#include "belge/EDonusumGiris.h"

#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"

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
}

TEDonusumGirisleri& EDonusumGirisleri()
{
    static TEDonusumGirisleri g;
    return g;
}
