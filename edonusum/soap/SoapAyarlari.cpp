/*
 * Builds a complete settings object from the main settings file, with a built-in value wherever
 * the file gives none. Nothing is kept here between calls, so settings taken earlier do not follow
 * later edits of the file.
 */
#include "edonusum/soap/SoapAyarlari.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"

using namespace Qt::Literals::StringLiterals;

TSoapAyarlari fnk_SoapAyarlari()
{
    const QString dosya = AktifDizin.dir_iniFileMain;
    // Trims the stored text and falls back to varsayilan when nothing is left, so a key holding
    // only blanks counts as not set.
    const auto metin = [&dosya](const QString& anahtar, const QString& varsayilan) {
        if (dosya.isEmpty())
            return varsayilan;
        const QString v
            = fnk_IniOkuYaz(dosya, u"EDonusum"_s, anahtar, varsayilan, 0, false, false).toString().trimmed();
        return v.isEmpty() ? varsayilan : v;
    };
    TSoapAyarlari a;
    a.zamanAsimiMs = 60000;
    // The lower bound is 1 ms: a stored 0 or -5 becomes 1, while 30000 stays.
    if (!dosya.isEmpty())
        a.zamanAsimiMs
            = qMax(1, fnk_IniOkuYaz(dosya, u"EDonusum"_s, u"ZamanAsimiMs"_s, 60000, 1, false, false).toInt());
    // The empty default means that no extra certificate file is named; the texts below fall back
    // to a non-empty value.
    a.caDosyasi = metin(u"CaDosyasi"_s, QString());
    a.servisNamespace = metin(u"ServisNamespace"_s, u"urn:zelvo:edonusum"_s);
    a.ortakSemaNamespace = metin(u"OrtakSemaNamespace"_s, u"urn:zelvo:edonusum:ortak"_s);
    a.gibEFaturaNamespace = metin(u"GibEFaturaNamespace"_s, u"urn:zelvo:edonusum:efatura"_s);
    a.uygulamaAdi = metin(u"UygulamaAdi"_s, u"Kordavin Zelvo"_s);
    a.yapimciSirketAdi = metin(u"YapimciSirketAdi"_s, u"Kordavin"_s);
    a.yapimciAlanAdi = metin(u"YapimciAlanAdi"_s, u"kordavin.com.tr"_s);
    a.entegratorAlanAdi = metin(u"EntegratorAlanAdi"_s, u"entegrator.local"_s);
    a.entegratorBaglayiciAdi = metin(u"EntegratorBaglayiciAdi"_s, u"Entegratör Bağlayıcı"_s);
    a.entegratorKanalAdi = metin(u"EntegratorKanalAdi"_s, u"Entegratör"_s);
    a.entegratorPcAdi = metin(u"EntegratorPcAdi"_s, u"Entegratör PC"_s);
    a.eFaturaServisAdi = metin(u"EFaturaServisAdi"_s, u"EFaturaServis"_s);
    a.eFaturaPortAdi = metin(u"EFaturaPortAdi"_s, u"EFaturaServisPort"_s);
    a.eIrsaliyeServisAdi = metin(u"EIrsaliyeServisAdi"_s, u"EIrsaliyeServis"_s);
    a.eIrsaliyePortAdi = metin(u"EIrsaliyePortAdi"_s, u"EIrsaliyeServisPort"_s);
    return a;
}
