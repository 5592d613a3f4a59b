/*
 * Carries requests to the e-invoice and e-despatch SOAP services and turns the replies back into
 * objects. A request built with fnk_EDonusumIstegi goes to fnk_EFaturaCagir or fnk_EIrsaliyeCagir,
 * where a gate checks it against the stored document headers before a shared template encodes it,
 * posts it and decodes the reply. Failures travel as exceptions; fnk_EDurumSorgula catches them
 * for status queries and sorts them by what they say about the document. That sorting decides
 * whether a document of unknown outcome may be sent again.
 */
#include "edonusum/EDonusumCagri.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/SaltOkuma.h"
#include "edonusum/EBelgeGonderimKaydi.h"
#include "edonusum/soap/EDonusumPortlari.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/EIrsaliyeMesajlari.h"
#include "edonusum/soap/SoapAyarlari.h"
#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapIstemci.h"
#include "edonusum/soap/SoapXml.h"
#include "platform/util/YanIs.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

TSoapIsimAlanlari isimAlanlariEDonusumCagri(const TSoapAyarlari& a)
{
    TSoapIsimAlanlari n;
    n.servis = a.servisNamespace;
    n.ortakSema = a.ortakSemaNamespace;
    n.gibEFatura = a.gibEFaturaNamespace;
    return n;
}

const TSoapIslem& islemEDonusumCagri(const TSoapServis& servis, QLatin1StringView ad)
{
    const TSoapIslem* i = servis.islem(QString(ad));
    if (!i)
        throw std::logic_error("unknown operation");
    // A name the service lacks is a mistake in the calling code, so it is thrown as a logic_error
    // and not as a TSoapHatasi.
    return *i;
}

// The documents a request names by UUID in its top-level items `uye` (INVOICE, DESPATCH), each
// with whether the item carries the document itself (a new send or draft) or only names it.
QList<QPair<QString, bool>> belgeleriEDonusumCagri(const TSoapNesne& istek, QLatin1StringView uye)
{
    QList<QPair<QString, bool>> r;
    // Looks only at the type description, so a member is known to be declared as an object before
    // its value is read.
    const auto uyeVar = [](const TSoapNesne& n, QLatin1StringView ad, TSoapCokluk* cokluk) {
        for (const TSoapUye& u : n.tip().uyeler)
            if (u.ad == ad && u.deger == TSoapDegerTuru::Nesne) {
                if (cokluk)
                    *cokluk = u.cokluk;
                return true;
            }
        return false;
    };
    TSoapCokluk cokluk {};
    // Only a repeated or list member is walked. A request type without `uye`, or with it as a
    // single object, yields an empty list and so passes the gate without a header check.
    if (!uyeVar(istek, uye, &cokluk) || (cokluk != TSoapCokluk::Tekrarli && cokluk != TSoapCokluk::Liste))
        return r;
    for (const TSoapNesne& b : istek.ogeler(uye)) {
        const QString uuid = b.metin("UUID"_L1).trimmed();
        if (uuid.isEmpty())
            continue;
        TSoapCokluk c {};
        // An item with a UUID and a filled single CONTENT gives {uuid, true}; one with the UUID
        // alone gives {uuid, false}, and the gate then checks it for an unknown outcome only.
        const bool icerik = uyeVar(b, "CONTENT"_L1, &c) && c != TSoapCokluk::Tekrarli && c != TSoapCokluk::Liste
            && b.nesneVarsa("CONTENT"_L1);
        r.append({ uuid, icerik });
    }
    return r;
}

// Every change that names a document passes here: a screen the user may only read changes nothing
// at the integrator either, a send of unknown outcome is settled first, and a document the
// integrator holds is not taken in twice, whichever window or path asks for it.
void gonderimKapisiEDonusumCagri(
    const TEBelgeBasligi& baslik, QLatin1StringView ad, const TSoapNesne& istek, QLatin1StringView uye)
{
    // Queries must get past: the status query is what settles a document under the unknown mark,
    // and it would otherwise be blocked by that mark.
    if (fnk_SoapCagriTuru(QString(ad)) != TSoapCagriTuru::Degisiklik)
        return;
    if (fnk_EtkinEkranSaltOkunur())
        throw TSoapHatasi(TSoapHatasi::Tur::Istek, fnk_SaltOkumaMesaji());
    // The first refused document stops the whole request, so one that names several is sent
    // complete or not at all.
    for (const auto& [uuid, yeniBelge] : belgeleriEDonusumCagri(istek, uye)) {
        QString engel;
        try {
            engel = fnk_EBelgeGonderimEngeli(baslik, uuid, yeniBelge);
        } catch (const std::exception& e) {
            // An unreadable header counts as a refusal; the request does not go out on an
            // unchecked state.
            engel = baslik.belgeAdi + u" gönderilmedi: ETTN "_s + uuid
                + u" ile kayıtlı belgenin gönderim durumu okunamadı.\r"_s + QString::fromUtf8(e.what());
        }
        if (!engel.isEmpty())
            throw TSoapHatasi(TSoapHatasi::Tur::Istek, engel);
    }
}

template <class Port>
TSoapNesne cagirEDonusumCagri(const Port& port, const TSoapServis& servis, QLatin1StringView ad, const TSoapNesne& istek)
{
    const TSoapIslem& islem = islemEDonusumCagri(servis, ad);
    const TSoapAyarlari ayar = port.istemci->ayarlar();
    // A document of tens of MB takes seconds to encode into the request and to decode from the
    // reply: the windows keep painting meanwhile.
    const TSoapIsimAlanlari isimAlanlari = isimAlanlariEDonusumCagri(ayar);
    // The lambda holds references to locals of this call. That works because fnk_YanIsteCalistir
    // hands back the result here, so the locals outlive the work.
    const QByteArray zarf
        = util::fnk_YanIsteCalistir([&islem, &istek, &isimAlanlari] { return fnk_SoapIstekYaz(islem, istek, isimAlanlari); });
    // Stands outside the try block: what the port throws reaches the caller unchanged, and only a
    // failure to decode the reply is reinterpreted below.
    const QByteArray yanit = port.cagir(QString(ad), zarf);
    try {
        return util::fnk_YanIsteCalistir([&islem, &yanit] { return fnk_SoapYanitOku(islem, yanit); });
    } catch (const TSoapHatasi& h) {
        // A change answered with something that is neither its reply nor a fault (an HTML page
        // with 200) may have been done.
        if (h.tur != TSoapHatasi::Tur::Yanit || fnk_SoapCagriTuru(QString(ad)) != TSoapCagriTuru::Degisiklik)
            throw;
        // An unreadable reply to a query is simply rethrown, as nothing can have changed. For a
        // change the error is replaced by one that says the outcome is unknown, so the caller does
        // not take it for a failed send.
        throw fnk_SonucBilinmiyorHatasi(u" ("_s + QString(ad) + u"): "_s + h.mesaj, u"İstek gönderildi ama yanıtı okunamadı"_s);
    }
}

// Gives nullptr when no company dataset is open; the callers turn that into an empty text or
// false. The field belongs to the dataset and is read at once, not kept.
const db::Field* aktifSirketAlaniEDonusumCagri(const QString& alan)
{
    const db::Dataset& sirket = frmData().AktifSirket;
    return sirket.active() ? sirket.findField(alan) : nullptr;
}

} // namespace

TSoapNesne fnk_EDonusumIstegi(const TSoapTip& tip, const TIstekBasligiDegerleri& baslik)
{
    TSoapNesne istek(tip);
    fnk_IstekBasligiDoldur(istek, baslik);
    return istek;
}

QString fnk_EDonusumHataMesaji(const std::exception& e)
{
    // TSoapHatasi carries its text as a QString, so it is taken directly; other exceptions offer
    // only bytes, which are read as UTF-8.
    if (const auto* s = dynamic_cast<const TSoapHatasi*>(&e))
        return s->mesaj;
    return QString::fromUtf8(e.what());
}

QString fnk_AktifSirketAlani(const QString& alan)
{
    const db::Field* f = aktifSirketAlaniEDonusumCagri(alan);
    return f ? f->asString() : QString();
}

bool fnk_AktifSirketMantik(const QString& alan)
{
    const db::Field* f = aktifSirketAlaniEDonusumCagri(alan);
    return f && f->asBoolean();
}

QString fnk_AktifSirketAdSoyad()
{
    const QString adiSoyadi = fnk_AktifSirketAlani(u"ADISOYADI"_s).trimmed();
    // A trimmed name under six characters is treated as not filled in: "Ali" falls back to
    // SIRKETADI, while "Ali Can" with seven is used.
    return adiSoyadi.size() >= 6 ? adiSoyadi : fnk_AktifSirketAlani(u"SIRKETADI"_s).trimmed();
}

TIstekBasligiDegerleri fnk_KendiBasligi(const QString& oturum, const QString& neden)
{
    const TSoapAyarlari a = fnk_SoapAyarlari();
    // The values are matched by position and are all strings, so a swapped pair would still
    // compile. The last place is the one fnk_EntegratorGetirBasligi fills from `sikistirilmis`.
    return { oturum, a.uygulamaAdi, a.yapimciSirketAdi, a.yapimciAlanAdi, neden, u"N"_s };
}

TIstekBasligiDegerleri fnk_EntegratorDurumBasligi(const QString& oturum)
{
    const TSoapAyarlari a = fnk_SoapAyarlari();
    return { oturum, a.entegratorBaglayiciAdi, a.entegratorKanalAdi, a.entegratorAlanAdi, u"TEST"_s, u"N"_s };
}

TIstekBasligiDegerleri fnk_EntegratorGetirBasligi(const QString& oturum, const QString& neden, const QString& sikistirilmis)
{
    const TSoapAyarlari a = fnk_SoapAyarlari();
    // The fourth value is entegratorPcAdi, where the status header above uses entegratorAlanAdi.
    return { oturum, a.entegratorBaglayiciAdi, a.entegratorKanalAdi, a.entegratorPcAdi, neden, sikistirilmis };
}

TSoapNesne fnk_EFaturaCagir(QLatin1StringView islem, const TSoapNesne& istek)
{
    // The gate comes before the port is made, so a refused request causes no traffic. The header
    // descriptor and the member name must belong to the same service, or the UUIDs would be looked
    // up in the wrong table.
    gonderimKapisiEDonusumCagri(fnk_FaturaBasligi(), islem, istek, "INVOICE"_L1);
    const EFaturaEDMPort port = GetEFaturaEDMPort(EFtrConnInfo, &fnk_EFaturaIstemcisi());
    return cagirEDonusumCagri(port, efatura::fnk_EFaturaServisi(), islem, istek);
}

TSoapNesne fnk_EIrsaliyeCagir(QLatin1StringView islem, const TSoapNesne& istek)
{
    gonderimKapisiEDonusumCagri(fnk_IrsaliyeBasligi(), islem, istek, "DESPATCH"_L1);
    const EIrsaliyeEDMPort port = GetEIrsaliyeEDMPort(EIrsConnInfo, &fnk_EIrsaliyeIstemcisi());
    return cagirEDonusumCagri(port, eirsaliye::fnk_EIrsaliyeServisi(), islem, istek);
}

TEntegratorHataKodlari fnk_EntegratorHataKodlari()
{
    TEntegratorHataKodlari k;
    const QString dosya = AktifDizin.dir_iniFileMain;
    if (dosya.isEmpty())
        return k;
    // A text that is not a whole number keeps the default: " 120 " is read as 120, "abc" or a
    // blank leaves the value the struct started with.
    const auto oku = [&dosya](const QString& anahtar, int varsayilan) {
        bool tamam = false;
        const int v = fnk_IniOkuYaz(dosya, u"EDonusum"_s, anahtar, QString::number(varsayilan), 0, false, false)
                          .toString()
                          .trimmed()
                          .toInt(&tamam);
        return tamam ? v : varsayilan;
    };
    k.belgeYok = oku(u"BelgeYokHataKodu"_s, k.belgeYok);
    k.oturum = oku(u"OturumHataKodu"_s, k.oturum);
    k.mesgul = oku(u"MesgulHataKodu"_s, k.mesgul);
    return k;
}

// BelgeYok is the only result that lets a document go again without asking the user, so it needs
// an exact code match. Errors that are not service faults, such as an unreadable reply, say
// nothing about the document and give Bilinmiyor.
TEDurumHatasi fnk_EDurumHatasi(const std::exception& e)
{
    const auto* h = dynamic_cast<const TSoapHatasi*>(&e);
    if (!h || h->tur != TSoapHatasi::Tur::Ariza)
        return TEDurumHatasi::Bilinmiyor;
    // A fault without the integrator's detail carries no code the program knows.
    if (!h->requestFault)
        return TEDurumHatasi::Taninmayan;
    const int kod = h->requestFault->ERROR_CODE;
    const TEntegratorHataKodlari k = fnk_EntegratorHataKodlari();
    if (kod == k.belgeYok)
        return TEDurumHatasi::BelgeYok;
    // A session or busy fault means the question was not answered, so the outcome stays unknown
    // and the user is not offered a new send before sending.
    if (kod == k.oturum || kod == k.mesgul)
        return TEDurumHatasi::Bilinmiyor;
    return TEDurumHatasi::Taninmayan;
}

ttFaturaStatus fnk_EDurumSorgula(TEDonusumCagrisi cagir, const TSoapTip& istekTipi, QLatin1StringView islem,
    QLatin1StringView belge, QLatin1StringView durum, const QString& no, const QString& uuid)
{
    ttFaturaStatus s;
    try {
        TSoapNesne istek = fnk_EDonusumIstegi(istekTipi, fnk_EntegratorDurumBasligi(EFtrUserSession));
        TSoapNesne& b = istek.nesne(belge);
        b.ata("TRXID"_L1, qint64(0));
        // Short values are taken as absent: a number of three characters is left out, one of four
        // is sent. The UUID needs at least six.
        if (no.size() > 3)
            b.ata("ID"_L1, no);
        if (uuid.size() > 5)
            b.ata("UUID"_L1, uuid);
        const TSoapNesne yanit = cagir(islem, istek);
        const TSoapNesne* d = yanit.nesneVarsa(durum);
        // A reply without the status item is thrown into the catch below, so it ends as a failed
        // query with Bilinmiyor and not as an empty status.
        if (!d)
            throw TSoapHatasi(TSoapHatasi::Tur::Yanit, u"Servisin yanıtında durum bilgisi yok."_s);
        s.tt_UUID = d->metin("UUID"_L1);
        s.tt_FaturaNo = d->metin("ID"_L1);
        s.tt_STATUS_ID = s.tt_FaturaNo;
        // All spaces are dropped, so "A - B" becomes "A-B"; the mapping and the status table are
        // given this form.
        s.tt_STATUS = d->metin("STATUS"_L1).remove(u' ');
        s.tt_STATUS_DESCRIPTION = d->metin("STATUS_DESCRIPTION"_L1);
        s.tt_Error = false;
    } catch (const std::exception& e) {
        // Exceptions derived from std::exception end here, so callers must test tt_Error before
        // they use the other fields. tt_HataTuru is what fnk_EBelgeSonucunuCoz then branches on.
        s.tt_Error = true;
        s.tt_ErrorMsg = fnk_EDonusumHataMesaji(e);
        s.tt_HataTuru = fnk_EDurumHatasi(e);
    }
    return s;
}
