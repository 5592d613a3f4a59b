// The e-despatch send: see EIrsaliyeIslemKurallari.h.
#include "edonusum/EIrsaliyeIslemKurallari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "edonusum/EBelgeGonderimKaydi.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/EFaturaFonk.h"
#include "edonusum/EIrsaliyeFonk.h"
#include "edonusum/ubl/EIrsaliyeXMLFonk.h"
#include "edonusum/ubl/UblOrtak.h"
#include "platform/db/Dataset.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {
// Live header, valid ETTN; the user is told otherwise.
std::optional<TEIrsaliyeIslemBasligi> gonderilebilirEIrsaliyeIslem(int irsaliyeId)
{
    // hata carries the result of both checks: it stays empty when the header is live, then takes
    // the answer of the ETTN check, so the single test below covers a missing, a deleted and an
    // unusable note.
    QString hata;
    auto b = fnk_EIrsaliyeIslemBaslikOku(irsaliyeId, &hata);
    if (b)
        hata = fnk_EBelgeEttnHatasi(b->EFATURA_ETTN);
    if (!hata.isEmpty()) {
        Dialogs::error(hata);
        return std::nullopt;
    }
    return b;
}

// A send needs the receiver's registration as the service reported it.
QString aliciEngeliEIrsaliyeIslem(const TEIrsaliyeSicili& sicil)
{
    // This test comes first because hata is false by default too: a record on which no look-up has
    // run would otherwise pass as a good answer.
    if (!sicil.sorgulandi)
        return u"Alıcının GİB mükellef kaydı henüz sorgulanmadı; sorgu bitince yeniden deneyin."_s;
    if (sicil.hata)
        return u"Alıcının GİB mükellef kaydı sorgulanamadı; kayıt öğrenilmeden irsaliye gönderilemez.\r"_s
            + sicil.hataMesaji + u"\rPencereyi kapatıp yeniden açarak sorguyu tekrarlayın."_s;
    // Empty means nothing stands in the way. A receiver that was looked up and found not
    // registered also ends here and may be sent to.
    return {};
}

// Stores the choices, gathers the note and writes it; the file's path, or empty when the user was
// told why not.
QString belgeHazirlaEIrsaliyeIslem(int irsaliyeId, const TEIrsaliyeSecimleri& s, bool onizleme)
{
    // The choices go into the header before the gathering, which is given only the id and not the
    // profile or the type. A preview therefore changes the header as well.
    if (!fnk_EIrsaliyeSecimleriKaydet(irsaliyeId, s))
        return {};
    try {
        eirsaliye::ttEIrsaliyeInfo info;
        fnk_EIrsaliyeBilgiTopla(irsaliyeId, info);
        // Both switches are set after the gathering, so nothing it fills in can overwrite them.
        info.eirs_Preview = onizleme;
        info.eirs_tutarlariGoster = s.tutarlariGoster;
        const QString dosya = fnk_EIrsaliyeXML(info);
        // A returned path is not enough; the file must also exist on disk, because the callers
        // open it or send it next.
        if (!dosya.isEmpty() && QFileInfo::exists(dosya))
            return dosya;
        Dialogs::error(u"UBL Dosyası Üretme Hatası!"_s);
    } catch (const TUblHatasi& e) {
        // Only TUblHatasi is turned into a message; any other exception passes on to the caller.
        Dialogs::error(e.mesaj());
    }
    return {};
}
// The status query of the ETTN and the status words, for settling a send of unknown outcome.
std::function<ttFaturaStatus()> sorguEIrsaliyeIslem(const QString& ettn)
{
    // ettn is captured by value, so the function stays usable after the caller's string is gone.
    // The number is left empty, which makes the UUID the only key of the query.
    return [ettn] { return static_cast<ttFaturaStatus>(fnkEIrs_IrsaliyeStatu(QString(), ettn)); };
}
ttStatuText esleEIrsaliyeIslem(const QString& kod)
{
    return frmEFaturaFonk().fnk_EFaturaDurumTXT(kod);
}

} // namespace

// Reads one header by its id and refuses a deleted one. Both the dialog's opening and the preview
// and send steps go through here, so a note deleted while the dialog is open is still caught.
std::optional<TEIrsaliyeIslemBasligi> fnk_EIrsaliyeIslemBaslikOku(int irsaliyeId, QString* hata)
{
    db::Dataset d;
    d.setConnection(frmData().Bagla_AdoMainConnect());
    // SILINDI is selected and not filtered on, so the messages can tell a missing note from a
    // deleted one. Id 0 finds nothing, even if the table holds such a row.
    d.setSql(u"SELECT IRSALIYEID, EFATURA_ETTN, TARIH, UNVAN, VERGINO, SILINDI FROM "_s + AktifTabloOnEki
        + u"IRSALIYEBASLIK WHERE IRSALIYEID<>0 AND IRSALIYEID=?"_s);
    d.setParams({ irsaliyeId });
    d.open();
    // The empty test must stay first: without a row there is no SILINDI value to read.
    if (d.isEmpty() || d.fieldByName(u"SILINDI"_s)->asBoolean()) {
        if (hata)
            *hata
                = d.isEmpty() ? u"İrsaliye bulunamadı."_s : u"Bu irsaliye silinmiş; e-İrsaliye olarak gönderilemez."_s;
        return std::nullopt;
    }
    TEIrsaliyeIslemBasligi b;
    b.IRSALIYEID = d.fieldByName(u"IRSALIYEID"_s)->asInteger();
    b.EFATURA_ETTN = d.fieldByName(u"EFATURA_ETTN"_s)->asString();
    b.TARIH = d.fieldByName(u"TARIH"_s)->asDateTime().date();
    b.UNVAN = d.fieldByName(u"UNVAN"_s)->asString();
    b.VERGINO = d.fieldByName(u"VERGINO"_s)->asString();
    return b;
}

// Logs in, then asks for the receiver and the company one after the other. Only the login and the
// receiver's query decide the hata of the result.
TEIrsaliyeSicili fnk_EIrsaliyeSicilSorgula(const QString& aliciVergiNo)
{
    TEIrsaliyeSicili s;
    // The trimmed number is set before the login, so the result of a failed login still names the
    // number that was asked for.
    s.alici.Identifier = aliciVergiNo.trimmed();
    // This says that the attempt was made, not that it succeeded. After a failed login the send
    // then reports the failure instead of asking the user to wait.
    s.sorgulandi = true;
    const TEIrsaliyeGirisSonucu g
        = fnkEIrs_UserBagla(fnk_AktifSirketAlani(u"E_FATURA_USERNAME"_s), fnk_AktifSirketAlani(u"E_FATURA_SIFRE"_s));
    if (g.hata) {
        s.hata = true;
        s.hataMesaji = u"e-İrsaliye servisine giriş yapılamadı.\r"_s + g.hataMesaji;
        Dialogs::error(s.hataMesaji);
        return s;
    }
    QString hata;
    s.alici = fnkEIrs_MukellefInfo(u"PK"_s, s.alici.Identifier, &hata);
    s.hata = !hata.isEmpty();
    s.hataMesaji = hata;
    // No error pointer is passed for the company, so a failure here does not reach s.hata and does
    // not hold back a send.
    s.firma = fnkEIrs_MukellefInfo(u"GB"_s, fnk_AktifSirketAlani(u"VERGINO"_s).trimmed());
    return s;
}

QStringList fnk_EIrsaliyeProfilleri()
{
    return { u"TEMELIRSALIYE"_s };
}

QStringList fnk_EIrsaliyeTipleri()
{
    return { u"SEVK"_s };
}

bool fnk_EIrsaliyeSecimleriKaydet(int irsaliyeId, const TEIrsaliyeSecimleri& s)
{
    // The dialog's combo boxes are empty until the look-up fills them, and empty values must not
    // overwrite the stored profile and type.
    if (s.profil.isEmpty() || s.tip.isEmpty()) {
        Dialogs::error(u"İrsaliye profili ve tipi seçilmedi; GİB kaydı sorgusu bitince yeniden deneyin."_s);
        return false;
    }
    TEBelgeKolonlari kolonlar { { u"EFATURA_SENARYO"_s, s.profil }, { u"EFATURA_FATURATIPKODU"_s, s.tip } };
    // A title of 0 or 1 characters leaves UNVAN alone: with "A" two columns are written, with "AB"
    // three. An unregistered receiver gives an empty title and so keeps the name in the header.
    if (s.gibUnvan.size() >= 2)
        kolonlar.append({ u"UNVAN"_s, s.gibUnvan });
    return fnk_EBelgeBaslikYaz(fnk_IrsaliyeBasligi(), irsaliyeId, kolonlar,
        u"İrsaliye senaryosu ve tipi kaydedilemedi; irsaliye değiştirilmedi."_s);
}

QString fnk_EIrsaliyeOnizle(int irsaliyeId, const TEIrsaliyeSecimleri& s)
{
    QString hata;
    if (!fnk_EIrsaliyeIslemBaslikOku(irsaliyeId, &hata)) {
        Dialogs::error(hata);
        return {};
    }
    // The preview needs neither the confirmation box nor an answer from the registry, but it
    // stores the choices just as a send does.
    return belgeHazirlaEIrsaliyeIslem(irsaliyeId, s, true);
}

// The checks run from the cheapest to the dearest: the tick, the look-up already held in memory,
// the header in the database, the state of an earlier send, and only then the file and the service
// call. True tells the dialog to close, false leaves it open.
bool fnk_EIrsaliyeGonder(int irsaliyeId, const TEIrsaliyeSecimleri& s, bool onay, const TEIrsaliyeSicili& sicil)
{
    if (!onay) {
        Dialogs::message(u"GÖNDERİM İÇİN ONAY VERMEDİNİZ.\r[X] E-İrsaliyeyi doğru şekilde doldurdum ve gönderiyi "
                         "onaylıyorum \rOnay kutusunu işaretlemeniz gerekir."_s);
        return false;
    }
    if (const QString e = aliciEngeliEIrsaliyeIslem(sicil); !e.isEmpty()) {
        Dialogs::error(e);
        return false;
    }
    // The header is read again here, since the dialog may have been open for some time since it
    // loaded the note.
    const auto b = gonderilebilirEIrsaliyeIslem(irsaliyeId);
    if (!b)
        return false;
    // An earlier send of unknown outcome is settled with the integrator before another one, and a
    // note the integrator holds does not go again under the same ETTN.
    const TEBelgeGonderimOnu o = fnk_EBelgeGonderimOncesi(fnk_IrsaliyeBasligi(), irsaliyeId, b->EFATURA_ETTN,
        sorguEIrsaliyeIslem(b->EFATURA_ETTN), esleEIrsaliyeIslem);
    // Neither answer sends anything. Dur gives false and keeps the dialog open, Kapat gives true
    // and closes it.
    if (o == TEBelgeGonderimOnu::Dur || o == TEBelgeGonderimOnu::Kapat)
        return o == TEBelgeGonderimOnu::Kapat;
    // The note has no question of its own: the user's "Evet" to sending again confirmed it.
    if (o == TEBelgeGonderimOnu::YenidenGonder && !fnk_EBelgeYenidenGonderimiSakla(fnk_IrsaliyeBasligi(), irsaliyeId))
        return false;
    const ttMukellefInfo_Irsaliye& alici = sicil.alici;
    // The file is written only after an earlier send has been settled, and with the preview switch
    // off.
    const QString dosya = belgeHazirlaEIrsaliyeIslem(irsaliyeId, s, false);
    if (dosya.isEmpty())
        return false;
    // The same constant goes out as the document number for each note; the number stored
    // afterwards is the one the service returns in r.tt_FaturaNo.
    const ttIrsaliyeSend r = fnkEIrs_IrsaliyeGonderFile(dosya, kUblYerTutucuNo, b->EFATURA_ETTN, alici);
    // This case has to be tested before the plain error, because tt_Error is set here too. In the
    // other order a note that may have arrived would be reported as failed.
    if (r.tt_Error && r.tt_SonucBilinmiyor) {
        EBelgeBeklemesi()(1000);
        const TEBelgeSonucCozumu c = fnk_EBelgeSonucunuCoz(fnk_IrsaliyeBasligi(), irsaliyeId, b->EFATURA_ETTN,
            sorguEIrsaliyeIslem(b->EFATURA_ETTN), esleEIrsaliyeIslem);
        Dialogs::message(u"SONUC BİLİNMİYOR\r"_s + r.tt_Aciklama + u"\r\r"_s + c.mesaj);
        // The dialog closes only when the query settles the note as sent; with any other result it
        // stays open.
        return c.sonuc == TEBelgeSonucu::Gonderildi;
    }
    if (r.tt_Error) {
        Dialogs::error(u"SONUC\rİşlem BAŞARISIZ OLDU.\r\rLütfen daha sonra tekrar deneyin.\r"_s + r.tt_Aciklama);
        return false;
    }
    // The note is already out at this point, so a failed store still gives true and closes the
    // dialog; only the status refresh and the success message are skipped.
    if (!fnk_EBelgeGonderimiSakla(fnk_IrsaliyeBasligi(), irsaliyeId, r.tt_FaturaNo, kEBelgeGonderildi))
        return true;
    EBelgeBeklemesi()(1000);
    fnk_eIrsDurumUpdate(b->EFATURA_ETTN);
    Dialogs::message(u"SONUC\r"_s + r.tt_FaturaNo + u" Nolu fatura gönderildi.\r"_s + r.tt_Aciklama);
    return true;
}

void fnk_eIrsDurumUpdate(const QString& faturaETTN)
{
    // An ETTN of the wrong form ends here without a message, before any query is made.
    if (!fnk_UblEttnGecerli(faturaETTN))
        return;
    // An empty answer means there is nothing to tell the user.
    const QString m = fnk_EBelgeDurumGuncelle(
        fnk_IrsaliyeBasligi(), faturaETTN, sorguEIrsaliyeIslem(faturaETTN), esleEIrsaliyeIslem);
    if (!m.isEmpty())
        Dialogs::message(m);
}
