// The e-invoice / e-archive send: see EFaturaGonderKurallari.h.
#include "edonusum/EFaturaGonderKurallari.h"

#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "edonusum/EBelgeGonderimKaydi.h"
#include "edonusum/ubl/EFaturaUBLCreate.h"
#include "edonusum/ubl/UblOrtak.h"
#include "platform/db/Dataset.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {
// Opens the message for a send that certainly failed; the integrator's own explanation is appended
// after the closing line break.
const QString kGonderimBasarisiz = u"SONUC\rİşlem Başarısızlıkla sonuçlandı.\rLütfen daha sonra tekrar deneyin.\r"_s;

// Everything that must hold before anything is written for a send; the user's message otherwise.
QString gonderimEngeliEFaturaGonder(const TEFaturaGonderimi& g, const TEFaturaGonderBasligi& b)
{
    // The checks run in order and the first failure decides the message; an empty result lets the
    // send go on.
    if (const QString e = fnk_EBelgeEttnHatasi(b.EFATURA_ETTN); !e.isEmpty())
        return e;
    // The comparison is exact, so an empty or differently cased mode is refused too.
    // fnk_EFaturaRotasi and the choice between draft and direct send only test for "interaktif";
    // without this check an unknown mode would be sent directly like "efatura".
    if (g.sirketModu != u"efatura"_s && g.sirketModu != u"interaktif"_s)
        return u"Şirketin e-Fatura gönderim şekli (\""_s + g.sirketModu
            + u"\") tanınmıyor; \"efatura\" ya da \"interaktif\" olmalı.\rŞirket kartındaki ayarı düzeltin."_s;
    // Evaluated look-ups always hold a record: none means it has not run yet.
    if (g.alici.sorgu.kayitlar.isEmpty())
        return u"Alıcının GİB mükellef kaydı henüz sorgulanmadı; sorgu bitince yeniden deneyin."_s;
    // Tested apart from the empty list, because fnk_EFaturaAliciDegerlendir adds a blank record
    // even when the look-up failed; a non-empty list does not prove that the registry answered.
    if (g.alici.sorgu.hata)
        return u"Alıcının GİB mükellef kaydı sorgulanamadı; kayıt öğrenilmeden fatura gönderilemez.\r"_s
            + g.alici.sorgu.hataMesaji + u"\rPencereyi kapatıp yeniden açarak sorguyu tekrarlayın."_s;
    // fnk_EFaturaGonder later reads the record with at(), which needs a valid index. With three
    // records, 0 to 2 pass; -1 (nothing selected) and 3 are refused.
    if (g.aliciSirasi < 0 || g.aliciSirasi >= g.alici.sorgu.kayitlar.size())
        return u"Alıcının posta kutusu (PK) seçilmedi."_s;
    return {};
}

// The status query of the ETTN and the status words, for settling a send of unknown outcome.
std::function<ttFaturaStatus()> sorguEFaturaGonder(const QString& ettn)
{
    // The ETTN is captured by value because the returned function is called after this one has
    // ended. The number is passed empty, so the status is asked by the UUID alone.
    return [ettn] { return frmEFaturaFonk().fnkFaturaStatu(QString(), ettn); };
}
ttStatuText esleEFaturaGonder(const QString& kod)
{
    return frmEFaturaFonk().fnk_EFaturaDurumTXT(kod);
}

// An approval or a signature that may have sent the draft: the invoice is marked unknown until its
// status is asked (the callers refresh it next). What the user is told of the mark.
QString sonucBilinmiyorEFaturaGonder(const QString& ettn)
{
    // An id of 0 counts as no live header. That case and a failed write both end in the second
    // text, which asks the user to do what the record could not enforce.
    const int id = fnk_EBelgeCanliBaslik(fnk_FaturaBasligi(), ettn);
    if (id != 0 && fnk_EBelgeSonucBilinmiyorYaz(fnk_FaturaBasligi(), id))
        return u"\rGönderimin sonucu bilinmiyor olarak kaydedildi; fatura, durumu sorgulanana kadar değiştirilemez "
               "ve yeniden gönderilemez."_s;
    return u"\rGönderimin sonucu bilinmiyor, ama bu bilgi kayda yazılamadı. Faturayı değiştirmeyin ve yeniden "
           "göndermeden önce durumunu sorgulayın."_s;
}

// A draft approved (and signed) is sent: it locks whatever the status query after it answers.
void gonderildiEFaturaGonder(const QString& ettn, const QString& no)
{
    if (const int id = fnk_EBelgeCanliBaslik(fnk_FaturaBasligi(), ettn))
        fnk_EBelgeGonderimiSakla(fnk_FaturaBasligi(), id, no, kEBelgeGonderildi);
}

// The header's columns for the send, read again at the send: it may have changed meanwhile.
std::optional<TEFaturaGonderBasligi> baslikEFaturaGonder(int faturaId)
{
    // The reason is shown here, so callers only have to stop when they get nothing back.
    QString hata;
    auto b = fnk_EFaturaGonderBaslikOku(faturaId, &hata);
    if (!b)
        Dialogs::error(hata);
    return b;
}
} // namespace

std::optional<TEFaturaGonderBasligi> fnk_EFaturaGonderBaslikOku(int faturaId, QString* hata)
{
    db::Dataset d;
    d.setConnection(frmData().Bagla_AdoMainConnect());
    // The table prefix is joined into the text because a parameter cannot stand for a table name;
    // the id itself goes in as a parameter.
    d.setSql(u"SELECT FATURAID, EVRAKNO, TARIH, UNVAN, VERGINO, EFATURA_ETTN, IRSALIYEYERINEGECER, CALC_NETTUTAR, "
             "SILINDI FROM "_s
        + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s);
    d.setParams({ faturaId });
    d.open();
    // isEmpty comes first so that SILINDI is read only when there is a row.
    if (d.isEmpty() || d.fieldByName(u"SILINDI"_s)->asBoolean()) {
        // `hata` may be null: fnk_EFaturaTaslakOnayla passes nullptr because it only wants the
        // number.
        if (hata)
            *hata = d.isEmpty() ? u"Fatura bulunamadı."_s
                                : u"Bu fatura silinmiş; e-Fatura / e-Arşiv olarak gönderilemez."_s;
        return std::nullopt;
    }
    TEFaturaGonderBasligi b;
    b.FATURAID = d.fieldByName(u"FATURAID"_s)->asInteger();
    b.EVRAKNO = d.fieldByName(u"EVRAKNO"_s)->asString();
    // Only the day is kept, as the registration date is compared with it by day.
    b.TARIH = d.fieldByName(u"TARIH"_s)->asDateTime().date();
    b.UNVAN = d.fieldByName(u"UNVAN"_s)->asString();
    b.VERGINO = d.fieldByName(u"VERGINO"_s)->asString();
    b.EFATURA_ETTN = d.fieldByName(u"EFATURA_ETTN"_s)->asString();
    b.IRSALIYEYERINEGECER = d.fieldByName(u"IRSALIYEYERINEGECER"_s)->asBoolean();
    b.CALC_NETTUTAR = d.fieldByName(u"CALC_NETTUTAR"_s)->asFloat();
    return b;
}

QDate fnk_TarihCoz(const QString& metin)
{
    // "2024-03-15T10:20:00" is cut to "2024-03-15" and split into 2024, 03 and 15. A text without
    // "T" is taken whole; anything that does not give three parts is unreadable.
    const QStringList p = metin.section(u'T', 0, 0).split(u'-');
    if (p.size() != 3)
        return {};
    bool y = false, a = false, g = false;
    // The flags catch parts that are not numbers, such as "2024-xx-01". For 2024-02-30 all three
    // flags are true, but QDate itself is then invalid, so the caller's isValid test covers both
    // cases.
    const QDate d(p[0].toInt(&y), p[1].toInt(&a), p[2].toInt(&g));
    return y && a && g ? d : QDate();
}

QString fnk_EFaturaRotasi(const QString& sirketModu, bool aliciKayitli)
{
    // With "efatura", a registered buyer gives "E-FATURA" and an unregistered one "EARSIVFATURA";
    // with "interaktif" both give "EARSIVFATURA".
    return sirketModu != u"interaktif"_s && aliciKayitli ? kEFaturaRotasi : kEArsivRotasi;
}

QStringList fnk_EFaturaSenaryolari(const QString& rota)
{
    // Any other value, an empty one included, gets the e-archive scenarios.
    if (rota == kEFaturaRotasi)
        return { u"TEMELFATURA"_s, u"TICARIFATURA"_s, u"KAMU"_s };
    return { u"EARSIVFATURA"_s, u"KAMU"_s };
}

QStringList fnk_EFaturaTipleri()
{
    return { u"SATIS"_s, u"TEVKIFAT"_s, u"IADE"_s, u"ISTISNA"_s, u"KONAKLAMAVERGISI"_s };
}

TEFaturaAlici fnk_EFaturaAliciDegerlendir(const TMukellefSorgusu& sorgu, int secili, const QDate& faturaTarihi)
{
    TEFaturaAlici a;
    a.sorgu = sorgu;
    // The blank record lets first() below work on an empty answer, and keeps an empty list free to
    // mean that no look-up has been evaluated yet.
    if (a.sorgu.kayitlar.isEmpty())
        a.sorgu.kayitlar << ttMukellefInfo {};
    // Registration is judged by the first record, not the selected one, so picking another alias
    // cannot change the route.
    a.kayitli = a.sorgu.kayitlar.first().efatura_Mukellefi_Mi;
    a.kayitZamani = a.sorgu.kayitlar.first().RegisterTime;
    if (!a.kayitli)
        return a;
    // A position outside the list, such as -1, falls back to the first record.
    const ttMukellefInfo& m = a.sorgu.kayitlar.value(secili, a.sorgu.kayitlar.first());
    a.unvan = m.Unvan;
    a.kayitZamani = m.RegisterTime;
    const QDate kayit = fnk_TarihCoz(a.kayitZamani);
    // Only a strictly later day warns: registered on 15 March, an invoice of 14 March gets the
    // text and one of 15 March does not. An unreadable date on either side gives no warning. The
    // dialog also unlocks the route choice by this text, so it is more than a message.
    if (kayit.isValid() && faturaTarihi.isValid() && kayit > faturaTarihi)
        a.uyari = u"DİKKAT "_s + kayit.toString(ProgramFormat.shortDateFormat)
            + u" Tarihinde e-Fatura mükellefi olmuş\rKesilecek Fatura Tarihi :"_s
            + faturaTarihi.toString(ProgramFormat.shortDateFormat);
    return a;
}

bool fnk_EFaturaSecimleriKaydet(int faturaId, const TEFaturaSecimleri& s)
{
    if (s.senaryo.isEmpty() || s.tip.isEmpty()) {
        Dialogs::error(u"Fatura senaryosu ve tipi seçilmedi; GİB kaydı sorgusu bitince yeniden deneyin."_s);
        return false;
    }
    TEBelgeKolonlari kolonlar { { u"EFATURA_SENARYO"_s, s.senaryo }, { u"EFATURA_FATURATIPKODU"_s, s.tip },
        { u"IRSALIYEYERINEGECER"_s, s.irsaliyeYerineGecer } };
    // The stored title survives on the e-archive route and when the registered one is short: 5
    // characters leave UNVAN alone, 6 replace it.
    if (s.profil == kEFaturaRotasi && s.gibUnvan.size() > 5)
        kolonlar.append({ u"UNVAN"_s, s.gibUnvan });
    return fnk_EBelgeBaslikYaz(
        fnk_FaturaBasligi(), faturaId, kolonlar, u"Fatura senaryosu ve tipi kaydedilemedi; fatura değiştirilmedi."_s);
}

QString fnk_EFaturaOnizle(int faturaId, const TEFaturaSecimleri& s, bool hamXml)
{
    const auto b = baslikEFaturaGonder(faturaId);
    // The header is read first, so the choices are not written for a missing or deleted invoice.
    // Both calls have told the user by the time they fail.
    if (!b || !fnk_EFaturaSecimleriKaydet(faturaId, s))
        return {};
    // The request carries the id and the display flags but none of the choices, which is why they
    // are stored before the document is built.
    ttEftrGonderInfo w;
    w.vFaturaID = faturaId;
    w.vOnizleme = true;
    w.vSafXMLGoster = hamXml;
    try {
        return fnk_EFatura(w);
    } catch (const TUblHatasi& e) {
        Dialogs::error(e.mesaj());
    }
    return {};
}

bool fnk_EFaturaGonder(const TEFaturaGonderimi& g)
{
    if (!g.onay) {
        Dialogs::message(u"GÖNDERİM İÇİN ONAY VERMEDİNİZ.\r[X] Faturamı doğru şekilde doldurdum ve gönderiyi "
                         "onaylıyorum \rOnay kutusunu işaretlemeniz gerekir."_s);
        return false;
    }
    // The ETTN used from here on comes from this fresh read, not from what the window shows.
    const auto b = baslikEFaturaGonder(g.faturaId);
    if (!b)
        return false;
    if (const QString e = gonderimEngeliEFaturaGonder(g, *b); !e.isEmpty()) {
        Dialogs::error(e);
        return false;
    }
    // An earlier send of unknown outcome is settled with the integrator before another one, and an
    // invoice the integrator holds does not go again.
    const TEBelgeGonderimOnu o = fnk_EBelgeGonderimOncesi(
        fnk_FaturaBasligi(), g.faturaId, b->EFATURA_ETTN, sorguEFaturaGonder(b->EFATURA_ETTN), esleEFaturaGonder);
    // Both answers end the send here; Kapat returns true and closes the dialog, Dur leaves it
    // open.
    if (o == TEBelgeGonderimOnu::Dur || o == TEBelgeGonderimOnu::Kapat)
        return o == TEBelgeGonderimOnu::Kapat;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"GIB e GÖNDERİLECEK. \rGönderme işlemini onaylıyor musunuz?\r"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return false;
    // The resend is recorded before anything goes out; if that cannot be written, nothing is sent.
    if (o == TEBelgeGonderimOnu::YenidenGonder && !fnk_EBelgeYenidenGonderimiSakla(fnk_FaturaBasligi(), g.faturaId))
        return false;
    if (!fnk_EFaturaSecimleriKaydet(g.faturaId, g.secimler))
        return false;
    // Unlike the preview, this sets the placeholder number and the ETTN. The integrator's number
    // comes back in tt_FaturaNo and is stored after the send.
    ttEftrGonderInfo w;
    w.vFaturaID = g.faturaId;
    w.vFaturaNo = kEFaturaYerTutucuNo;
    w.vUUID = b->EFATURA_ETTN;
    QString dosya;
    try {
        dosya = fnk_EFatura(w);
    } catch (const TUblHatasi& e) {
        Dialogs::error(e.mesaj());
        return false;
    }
    if (dosya.isEmpty() || !QFileInfo::exists(dosya)) {
        Dialogs::error(u"UBL Dosyası Üretme Hatası!"_s);
        return false;
    }
    // The index was checked by gonderimEngeliEFaturaGonder; at() must not be reached without that
    // check.
    const ttMukellefInfo& alici = g.alici.sorgu.kayitlar.at(g.aliciSirasi);
    TfrmEFaturaFonk& f = frmEFaturaFonk();
    const bool taslak = g.sirketModu == u"interaktif"_s;
    const ttFaturaSend r = taslak ? f.frmEDM_FaturaGonderTaslakFile(dosya, kEFaturaYerTutucuNo, b->EFATURA_ETTN, alici)
                                  : f.frmEDM_FaturaGonderFile(dosya, kEFaturaYerTutucuNo, b->EFATURA_ETTN, alici);
    // Tested before the plain error because tt_Error is set here too. Reported as a simple
    // failure, an invoice that may have arrived would invite a second send.
    if (r.tt_Error && r.tt_SonucBilinmiyor) {
        EBelgeBeklemesi()(1000);
        const TEBelgeSonucCozumu c = fnk_EBelgeSonucunuCoz(
            fnk_FaturaBasligi(), g.faturaId, b->EFATURA_ETTN, sorguEFaturaGonder(b->EFATURA_ETTN), esleEFaturaGonder);
        Dialogs::message(u"SONUC BİLİNMİYOR\r"_s + r.tt_Aciklama + u"\r\r"_s + c.mesaj);
        // Only an outcome settled as sent closes the dialog.
        return c.sonuc == TEBelgeSonucu::Gonderildi;
    }
    if (r.tt_Error) {
        Dialogs::error(kGonderimBasarisiz + r.tt_Aciklama);
        return false;
    }
    // The integrator has it now, sent or as a draft, whatever the status query after it answers: a
    // failed write is told (with the number) and the dialog closes, so that it is not sent twice.
    if (!fnk_EBelgeGonderimiSakla(
            fnk_FaturaBasligi(), g.faturaId, r.tt_FaturaNo, taslak ? kEBelgeTaslak : kEBelgeGonderildi))
        return true;
    if (!taslak) {
        Dialogs::message(u"SONUC\r"_s + r.tt_FaturaNo + u" Nolu fatura gönderildi.\r"_s + r.tt_Aciklama);
    } else {
        // "Hayır" keeps the invoice stored as a draft and the dialog open.
        if (!onayVerildi(Dialogs::fnk_MesajKutusu(r.tt_FaturaNo
                    + u" Nolu fatura Taslak Olarak Kaydedildi.\rE-İMZA sürecini Şimdi Başlatmak İstiyor Musunuz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
            return false;
        fnk_EFaturaTaslakOnayla(b->EFATURA_ETTN);
    }
    EBelgeBeklemesi()(1000);
    fnk_EFaturaDurumGuncelle(b->EFATURA_ETTN);
    return true;
}

void fnk_EFaturaTaslakOnayla(const QString& faturaETTN)
{
    if (const QString e = fnk_EBelgeEttnHatasi(faturaETTN); !e.isEmpty()) {
        Dialogs::error(e);
        return;
    }
    TfrmEFaturaFonk& f = frmEFaturaFonk();
    // The call layer refuses an approval while an earlier send's outcome is unknown.
    const ttFaturaSend onay = f.frmEDM_TaslakOnayla(faturaETTN);
    // An unknown outcome marks the invoice; a definite failure is only told and leaves the header
    // as it was.
    if (onay.tt_Error) {
        if (onay.tt_SonucBilinmiyor) {
            Dialogs::error(u"SONUC BİLİNMİYOR\r"_s + onay.tt_Aciklama + sonucBilinmiyorEFaturaGonder(faturaETTN));
            return;
        }
        Dialogs::error(u"SONUC-BAŞARISIZ\r"_s + onay.tt_Aciklama);
        return;
    }
    Dialogs::message(u"SONUC\r"_s + onay.tt_Aciklama);
    // A response code of up to 3 characters means no SMS step, so the invoice is recorded as sent
    // at once. A longer one is the reference shown to the user and returned with the signature.
    if (onay.tt_RESPONSE_CODE.size() <= 3) {
        gonderildiEFaturaGonder(faturaETTN, onay.tt_FaturaNo);
        return;
    }
    bool tamam = false;
    const QString kod = Dialogs::inputBox(u"SMS DOĞRULA"_s,
        onay.tt_RESPONSE_CODE + u" Referans kodu \rSMS Doğrulama Mesajını girin"_s, QString(), &tamam);
    // Cancelling or leaving the code empty ends without a signature, and the header is not marked
    // as sent.
    if (!tamam || kod.isEmpty())
        return;
    // This number is for the messages only. When the approval returned none, the header's EVRAKNO
    // is used, or an empty text if the header cannot be read.
    QString no = onay.tt_FaturaNo;
    if (no.isEmpty()) {
        if (const int id = fnk_EBelgeCanliBaslik(fnk_FaturaBasligi(), faturaETTN))
            no = fnk_EFaturaGonderBaslikOku(id, nullptr).value_or(TEFaturaGonderBasligi {}).EVRAKNO;
    }
    // The approval's reference travels as vSTATUS and the user's SMS code as vDESCRIPTION.
    const ttFaturaSend imza = f.frmEDM_SendInvoiceResponseWithServerSign(faturaETTN, onay.tt_RESPONSE_CODE, kod);
    if (imza.tt_Error && imza.tt_SonucBilinmiyor) {
        Dialogs::error(u"SONUC BİLİNMİYOR\r"_s + imza.tt_Aciklama + u"\r"_s + no
            + u" Nolu faturanın imzalanıp imzalanmadığı bilinmiyor; SMS kodunu yeniden girmeden önce durumunu "
              "sorgulayın.\r"_s + sonucBilinmiyorEFaturaGonder(faturaETTN));
    } else if (imza.tt_Error) {
        Dialogs::error(u"HATA OLUŞTU \r"_s + imza.tt_Aciklama + u"\r"_s + no + u" Nolu fatura imzalanmadı.\r"_s);
    } else {
        Dialogs::message(u"IMZALAMA TAMAMLANDI \r"_s + no + u" Nolu fatura gönderildi.\r"_s);
        // The approval's own number is passed, not `no`, so that a number borrowed from the header
        // for display is not stored as if it had been returned.
        gonderildiEFaturaGonder(faturaETTN, onay.tt_FaturaNo);
    }
}

void fnk_EFaturaDurumGuncelle(const QString& faturaETTN)
{
    // Without a real ETTN there is nothing to ask (the approval has said so).
    if (!fnk_UblEttnGecerli(faturaETTN))
        return;
    const QString m
        = fnk_EBelgeDurumGuncelle(fnk_FaturaBasligi(), faturaETTN, sorguEFaturaGonder(faturaETTN), esleEFaturaGonder);
    if (!m.isEmpty())
        Dialogs::message(m);
}
