// The e-invoice service calls: see EFaturaFonk.h. Every request gets the header of its call
// (EDonusumCagri.h); every reply is read only after a successful call.
#include "edonusum/EFaturaFonk.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/SirketDonemKurallari.h"
#include "core/ui/SaltOkuma.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/EDurumTablosu.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/SoapHatasi.h"
#include "platform/util/YanIs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <exception>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// An INVOICE with TRXID "0".
TSoapNesne& faturaEkle(TSoapNesne& sahip, QLatin1StringView uye)
{
    // The reference points at the item inside its owner, so callers fill the invoice in place and
    // must not use it after the owner is gone.
    TSoapNesne& f = sahip.ekle(uye);
    f.ata("TRXID"_L1, qint64(0));
    return f;
}

// Throws on a file that cannot be opened, with the path and the system's reason in the message;
// dosyaGonder catches it and turns it into a failed result.
QByteArray dosyaOkuEFaturaFonk(const QString& dosyaAdi)
{
    QFile f(dosyaAdi);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((u"Dosya okunamadı: "_s + dosyaAdi + u"\r"_s + f.errorString()).toStdString());
    return f.readAll();
}

// The send and the draft: one invoice with its header's four parties and its content; the
// message type decides the order on the wire.
void gonderimDoldur(TSoapNesne& istek, const QByteArray& icerik, const QString& no, const QString& uuid,
    const ttMukellefInfo& alici)
{
    // The company's tax number and alias are read once and written both to the request's SENDER
    // and to the invoice's HEADER, so the two places cannot differ. The same holds for the
    // receiver's values from `alici`.
    const QString vkn = fnk_AktifSirketAlani(u"VERGINO"_s);
    const QString gb = fnk_AktifSirketAlani(u"E_FATURA_IDENTIFIER_GB"_s);
    TSoapNesne& g = istek.nesne("SENDER"_L1);
    g.ata("vkn"_L1, vkn);
    g.ata("alias"_L1, gb);
    TSoapNesne& a = istek.nesne("RECEIVER"_L1);
    a.ata("vkn"_L1, alici.Identifier);
    a.ata("alias"_L1, alici.Alias);
    TSoapNesne& f = faturaEkle(istek, "INVOICE"_L1);
    f.ata("ID"_L1, no);
    f.ata("UUID"_L1, uuid);
    TSoapNesne& h = f.nesne("HEADER"_L1);
    h.ata("SENDER"_L1, vkn);
    h.ata("RECEIVER"_L1, alici.Identifier);
    h.ata("FROM"_L1, gb);
    h.ata("TO"_L1, alici.Alias);
    f.nesne("CONTENT"_L1).ata("deger"_L1, icerik);
}

// The answer of a send, a draft or an approval: the return code and the first invoice.
void gonderimYanitiOku(const TSoapNesne& yanit, ttFaturaSend& s, bool yanitKodu)
{
    // Runs after the service call has returned, so a reply without the return block or an invoice
    // is raised as an unknown outcome and not as a plain failure: the document may already have
    // been taken. The caller's catch passes it to gonderimHatasi.
    const TSoapNesne* donus = yanit.nesneVarsa("REQUEST_RETURN"_L1);
    const auto& faturalar = yanit.ogeler("INVOICE"_L1);
    if (!donus || faturalar.empty())
        throw fnk_SonucBilinmiyorHatasi(
            u": servisin yanıtında fatura bilgisi yok."_s, u"İstek gönderildi ama yanıtta faturanın bilgisi yok"_s);
    // Only the first invoice is read, because the requests built here carry exactly one.
    const TSoapNesne& f = faturalar.front();
    s.tt_RETURN_CODE = int(donus->sayi("RETURN_CODE"_L1));
    s.tt_UUID = f.metin("UUID"_L1);
    s.tt_FaturaNo = f.metin("ID"_L1);
    // Only the draft approval asks for this code; for a send or a draft load tt_RESPONSE_CODE
    // stays empty.
    if (yanitKodu)
        if (const TSoapNesne* h = f.nesneVarsa("HEADER"_L1))
            s.tt_RESPONSE_CODE = h->metin("RESPONSE_CODE"_L1);
    // Cleared after all the reads, so an error raised by one of them leaves the result a failure.
    s.tt_Error = false;
    s.tt_Aciklama = u"Gönderim BAŞARILI"_s;
}

// A failed send, draft, approval or signature: the message, and whether it may have been done.
void gonderimHatasi(ttFaturaSend& s, const std::exception& e)
{
    s.tt_Error = true;
    s.tt_Aciklama = fnk_EDonusumHataMesaji(e);
    // An error that is not a TSoapHatasi, such as the unreadable file of dosyaOkuEFaturaFonk,
    // gives a null pointer here, and the outcome counts as known.
    const auto* h = dynamic_cast<const TSoapHatasi*>(&e);
    s.tt_SonucBilinmiyor = h && h->sonucBilinmiyor;
}

// A file sent, or loaded as a draft that the integrator numbers.
ttFaturaSend dosyaGonder(
    const QString& dosya, const QString& no, const QString& uuid, const ttMukellefInfo& alici, bool taslak)
{
    // Starts as a failure by its defaults and is returned in every case; exceptions derived from
    // std::exception do not leave this function.
    ttFaturaSend s;
    try {
        TSoapNesne istek = fnk_EDonusumIstegi(taslak ? efatura::LoadInvoiceRequest2 : efatura::SendInvoiceRequest2,
            fnk_KendiBasligi(EFtrUserSession, u"TEST"_s));
        // The file is read while the request is being built, so an unreadable one ends the work
        // before the service is called.
        gonderimDoldur(istek, dosyaOkuEFaturaFonk(dosya), no, uuid, alici);
        // Asks the integrator to number the draft; the number it gives comes back through the
        // reply's ID into tt_FaturaNo.
        if (taslak)
            istek.ata("GENERATEINVOICEIDONLOAD"_L1, true);
        gonderimYanitiOku(fnk_EFaturaCagir(taslak ? "LoadInvoice"_L1 : "SendInvoice"_L1, istek), s, false);
    } catch (const std::exception& e) {
        gonderimHatasi(s, e);
    }
    return s;
}

// A name of the download folder: letters, digits, ".", "_" and "-" only, not a dot name.
bool guvenliDosyaAdi(const QString& ad)
{
    // Neither slash nor backslash is in the set, so a name cannot lead into another folder:
    // "ABC2024000000001" passes, "a/b" does not. "." and ".." consist of permitted characters and
    // need their own test.
    static const QRegularExpression izinli(u"^[A-Za-z0-9._-]+$"_s);
    return izinli.match(ad).hasMatch() && ad != u"."_s && ad != u".."_s;
}

} // namespace

// Created on the first call and never deleted. The object and its timer belong to the thread of
// that first call, which needs a running event loop for the timer to fire.
TfrmEFaturaFonk& frmEFaturaFonk()
{
    static TfrmEFaturaFonk* const f = new TfrmEFaturaFonk;
    return *f;
}

TfrmEFaturaFonk::TfrmEFaturaFonk(QObject* parent)
    : QObject(parent)
    , tmrLoginEDM(new QTimer(this))
{
    setObjectName(u"frmEDM_EFaturaFonk"_s);
    tmrLoginEDM->setObjectName(u"tmrLoginEDM"_s);
    tmrLoginEDM->setInterval(1000);
    // Fires once per start(), so a failed start-up login is not repeated by itself.
    tmrLoginEDM->setSingleShot(true);
    fnk_ZamanlayiciyaBagla(tmrLoginEDM, this, [this] { tmrLoginEDMTimer(); });
}

// A successful login replaces the program-wide session that the other requests here put in their
// headers. A failed one clears only the returned record's session; EFtrUserSession keeps its
// earlier value.
ttLoginInfo TfrmEFaturaFonk::fnkEDM_UserBagla(const QString& UserName, const QString& Sifre)
{
    ttLoginInfo g;
    try {
        // No session exists yet, so the header carries "0" in its place.
        TSoapNesne istek = fnk_EDonusumIstegi(efatura::LoginRequest2, fnk_KendiBasligi(u"0"_s, u"PROD"_s));
        istek.ata("USER_NAME"_L1, UserName);
        istek.ata("PASSWORD"_L1, Sifre);
        const TSoapNesne yanit = fnk_EFaturaCagir("Login"_L1, istek);
        g.lgn_userSession = yanit.metin("SESSION_ID"_L1);
        g.lgn_Error = false;
        EFtrUserSession = g.lgn_userSession;
    } catch (const std::exception& e) {
        g.lgn_Error = true;
        g.lgn_ErrorMsg = fnk_EDonusumHataMesaji(e);
        g.lgn_userSession.clear();
    }
    return g;
}

void TfrmEFaturaFonk::tmrLoginEDMTimer()
{
    tmrLoginEDM->stop();
    // The connection settings must be set from the company's row before the login, since each call
    // takes its port from them.
    if (frmData().AktifSirket.active())
        fnk_EDonusumBaglantisiniAyarla(frmData().AktifSirket);
    // Errors are not shown: the calls that need the session report them.
    if (fnk_AktifSirketMantik(u"E_FATURA"_s))
        fnkEDM_UserBagla(fnk_AktifSirketAlani(u"E_FATURA_USERNAME"_s), fnk_AktifSirketAlani(u"E_FATURA_SIFRE"_s));
}

// The returned list is never empty: without a match it holds one record with efatura_Mukellefi_Mi
// false. That record also stands for a failed query, so `hata` must be read to tell "not
// registered" from "no answer".
TMukellefSorgusu TfrmEFaturaFonk::fnk_MukellefInfoCB(
    QComboBox* myCBox, const QString& aRole, const QString& ara_VKN_TCKN)
{
    TMukellefSorgusu s;
    if (myCBox)
        myCBox->clear();
    try {
        TSoapNesne istek = fnk_EDonusumIstegi(efatura::CheckUserRequest2, fnk_KendiBasligi(EFtrUserSession, u"TEST"_s));
        istek.nesne("USER"_L1).ata("IDENTIFIER"_L1, ara_VKN_TCKN);
        const TSoapNesne yanit = fnk_EFaturaCagir("CheckUser"_L1, istek);
        // The list member is found as the first member of the reply's type, so the order of
        // members in the message model matters here.
        for (const TSoapNesne& u : yanit.ogeler(yanit.tip().uyeler.front().ad)) {
            // The reply can hold units of other roles; only an exact match with aRole is kept,
            // which is why a registered number may still end up without a record.
            if (u.metin("UNIT"_L1) != aRole)
                continue;
            ttMukellefInfo m;
            m.efatura_Mukellefi_Mi = true;
            m.Identifier = u.metin("IDENTIFIER"_L1);
            m.Unvan = u.metin("TITLE"_L1);
            m.Alias = u.metin("ALIAS"_L1);
            m.Typex = u.metin("TYPE"_L1);
            m.RegisterTime = u.metin("REGISTER_TIME"_L1);
            // The alias is stored as the item's data, so code using the box can read it without
            // taking the label apart.
            if (myCBox)
                myCBox->addItem(m.Alias + u" "_s + m.Typex, m.Alias);
            s.kayitlar << m;
        }
    } catch (const std::exception& e) {
        s.hata = true;
        s.hataMesaji = fnk_EDonusumHataMesaji(e);
    }
    // Nothing of the unit (or no answer): one item for "not registered" with the asked number.
    if (s.kayitlar.isEmpty()) {
        // The item's data is an empty string, which sets it apart from a unit that has an alias.
        if (myCBox)
            myCBox->addItem(u"Gib Kaydı Yok"_s, QString());
        ttMukellefInfo m;
        m.Identifier = ara_VKN_TCKN;
        s.kayitlar << m;
    }
    // Selects the last item, the same unit fnk_MukellefInfo returns: with three matches that is
    // index 2.
    if (myCBox && myCBox->count() > 0)
        myCBox->setCurrentIndex(myCBox->count() - 1);
    return s;
}

// Runs the list query without a combo box and keeps the last match. An unregistered number and a
// failed query give the same record, holding just the number, so pass `hata` when the difference
// matters.
ttMukellefInfo TfrmEFaturaFonk::fnk_MukellefInfo(const QString& aRole, const QString& ara_VKN_TCKN, bool* hata)
{
    ttMukellefInfo m;
    m.Identifier = ara_VKN_TCKN;
    const TMukellefSorgusu s = fnk_MukellefInfoCB(nullptr, aRole, ara_VKN_TCKN);
    if (hata)
        *hata = s.hata;
    if (!s.kayitlar.isEmpty() && s.kayitlar.last().efatura_Mukellefi_Mi)
        m = s.kayitlar.last();
    return m;
}

// A counter of 0 is a real balance only while tt_Error is false, because a failed call reports 0
// too.
tteKontor TfrmEFaturaFonk::fnkEDM_KontorHesapla()
{
    tteKontor k;
    try {
        const TSoapNesne yanit = fnk_EFaturaCagir("CheckCounter"_L1,
            fnk_EDonusumIstegi(efatura::CheckCounterRequest2, fnk_KendiBasligi(EFtrUserSession, u"PROD"_s)));
        k.tt_kontorSayisi = int(yanit.sayi("COUNTER_LEFT"_L1));
        k.tt_Error = false;
    } catch (const std::exception& e) {
        k.tt_Error = true;
        k.tt_kontorSayisi = 0;
        k.tt_ErrorMsg = fnk_EDonusumHataMesaji(e);
    }
    return k;
}

// Hands the shared status query the e-invoice caller and the element names of this service; the
// query turns a failure into the record's error.
ttFaturaStatus TfrmEFaturaFonk::fnkFaturaStatu(const QString& eFaturaNo, const QString& myUUID)
{
    return fnk_EDurumSorgula(fnk_EFaturaCagir, efatura::GetInvoiceStatusRequest2, "GetInvoiceStatus"_L1, "INVOICE"_L1,
        "INVOICE_STATUS"_L1, eFaturaNo, myUUID);
}

ttStatuText TfrmEFaturaFonk::fnk_EFaturaDurumTXT(const QString& DurumKodu)
{
    return fnk_EDurumMetni(DurumKodu);
}

ttDownFile TfrmEFaturaFonk::fnkEFaturaINDIR(
    const QString& eFaturaNo, const QString& myUUID, const QString& myFileName, const QString& myFileType)
{
    QString tur = myFileType;
    // A known lower-case extension overrides the requested type: "a.pdf" with "XML" fetches PDF.
    // The comparison is exact, so "a.PDF" leaves the requested type in force.
    const QString uzanti = QFileInfo(myFileName).suffix();
    static const std::pair<const char16_t*, const char16_t*> uzantilar[]
        = { { u"xml", u"XML" }, { u"pdf", u"PDF" }, { u"html", u"HTML" }, { u"zip", u"ZIP" } };
    for (const auto& [u, t] : uzantilar)
        if (uzanti == QStringView(u))
            tur = QString::fromUtf16(t);
    // Reached with a type shorter than three characters, such as an empty one, when the extension
    // did not settle it either.
    if (tur.size() < 3)
        tur = u"PDF"_s;
    ttDownFile d;
    d.tt_fileExt = tur;
    try {
        TSoapNesne istek = fnk_EDonusumIstegi(
            efatura::GetInvoiceRequest2, fnk_EntegratorGetirBasligi(EFtrUserSession, u"TEST"_s));
        TSoapNesne& k = istek.nesne("INVOICE_SEARCH_KEY"_L1);
        k.ata("LIMIT"_L1, 10);
        k.ata("ID"_L1, eFaturaNo);
        k.ata("UUID"_L1, myUUID);
        istek.ata("HEADER_ONLY"_L1, u"N"_s);
        // "ZIP" is no content type of the request: it is asked for as "ALL", while tt_fileExt
        // still reports ZIP.
        istek.ata("INVOICE_CONTENT_TYPE"_L1, tur == u"ZIP"_s ? u"ALL"_s : tur);
        const TSoapNesne yanit = fnk_EFaturaCagir("GetInvoice"_L1, istek);
        // Every item writes the same file: the last content stays.
        QByteArray icerik;
        for (const TSoapNesne& f : yanit.ogeler(yanit.tip().uyeler.front().ad))
            if (const TSoapNesne* c = f.nesneVarsa("CONTENT"_L1); c && !c->bayt("deger"_L1).isEmpty())
                icerik = c->bayt("deger"_L1);
        // Tested before writing, so a reply without content leaves an existing file of that name
        // as it was.
        if (icerik.isEmpty()) {
            d.tt_ErrorMsg = u"Entegratörden indirilecek içerik gelmedi."_s;
            return d;
        }
        QString hata;
        if (!fnk_BytesDosyaya(icerik, myFileName, &hata)) {
            d.tt_ErrorMsg = hata;
            return d;
        }
        d.tt_Error = false;
        d.tt_FileDirName = myFileName;
    } catch (const std::exception& e) {
        d.tt_Error = true;
        d.tt_ErrorMsg = fnk_EDonusumHataMesaji(e);
        d.tt_FileDirName.clear();
    }
    return d;
}

// Unlike the sends, this has no catch: an error of the call reaches the caller, who must handle
// it.
void TfrmEFaturaFonk::fnkIsaretle(const QString& FaturaNo, const QString& myUUID, bool MarkBool)
{
    TSoapNesne istek = fnk_EDonusumIstegi(efatura::MarkInvoiceRequest2, fnk_KendiBasligi(EFtrUserSession, u"TEST"_s));
    TSoapNesne& m = istek.nesne("MARK"_L1);
    m.ata("value"_L1, MarkBool ? u"READ"_s : u"UNREAD"_s);
    TSoapNesne& f = faturaEkle(m, "INVOICE"_L1);
    // Values of five characters or fewer are left out of the request: "12345" is not sent,
    // "123456" is. The UUID follows the same rule.
    if (FaturaNo.size() > 5)
        f.ata("ID"_L1, FaturaNo);
    if (myUUID.size() > 5)
        f.ata("UUID"_L1, myUUID);
    // Called for its effect alone: it puts a HEADER without values into the invoice.
    f.nesne("HEADER"_L1);
    fnk_EFaturaCagir("MarkInvoice"_L1, istek);
}

// Errors reach the caller as exceptions, so an empty list means the service answered without
// invoices.
QList<TEFaturaListeOgesi> TfrmEFaturaFonk::fnk_EFaturaListesi(const TEFaturaAramaAnahtari& a)
{
    TSoapNesne istek = fnk_EDonusumIstegi(
        efatura::GetInvoiceRequest2, fnk_EntegratorGetirBasligi(EFtrUserSession, u"PROD"_s, u"Y"_s));
    TSoapNesne& k = istek.nesne("INVOICE_SEARCH_KEY"_L1);
    k.ata("LIMIT"_L1, a.LIMIT);
    // Holds pointers to the caller's strings, not copies. Empty criteria are left out of the
    // request, so they are not sent as blank filters.
    const std::pair<QLatin1StringView, const QString*> metinler[] = { { "ID"_L1, &a.ID }, { "UUID"_L1, &a.UUID },
        { "DIRECTION"_L1, &a.DIRECTION }, { "SENDER"_L1, &a.SENDER }, { "RECEIVER"_L1, &a.RECEIVER } };
    for (const auto& [uye, deger] : metinler)
        if (!deger->isEmpty())
            k.ata(uye, *deger);
    // The two dates are independent: a search can send only a start, only an end, both or neither.
    if (a.START_DATE)
        k.ata("START_DATE"_L1, *a.START_DATE);
    if (a.END_DATE)
        k.ata("END_DATE"_L1, *a.END_DATE);
    istek.ata("HEADER_ONLY"_L1, u"Y"_s);
    const TSoapNesne yanit = fnk_EFaturaCagir("GetInvoice"_L1, istek);
    QList<TEFaturaListeOgesi> ogeler;
    for (const TSoapNesne& f : yanit.ogeler(yanit.tip().uyeler.front().ad)) {
        TEFaturaListeOgesi o;
        o.ID = f.metin("ID"_L1);
        o.UUID = f.metin("UUID"_L1);
        // An item without HEADER is still listed, with just its ID and UUID filled.
        if (const TSoapNesne* h = f.nesneVarsa("HEADER"_L1)) {
            o.PROFILEID = h->metin("PROFILEID"_L1);
            o.INVOICE_TYPE = h->metin("INVOICE_TYPE"_L1);
            o.INVOICE_SEND_TYPE = h->metin("INVOICE_SEND_TYPE"_L1);
            o.SENDER = h->metin("SENDER"_L1);
            o.RECEIVER = h->metin("RECEIVER"_L1);
            o.SUPPLIER = h->metin("SUPPLIER"_L1);
            o.CUSTOMER = h->metin("CUSTOMER"_L1);
            o.ISSUE_DATE = h->tarih("ISSUE_DATE"_L1);
            o.STATUS = h->metin("STATUS"_L1);
        }
        ogeler << o;
    }
    return ogeler;
}

// Every item of the reply ends up either counted in `yazilan` or named in `hatalar`. One bad item
// does not stop the rest, and an error raised midway keeps what was recorded before it.
TSonBelgelerSonucu TfrmEFaturaFonk::btnInvoiceReceive()
{
    TSonBelgelerSonucu r;
    try {
        TSoapNesne istek = fnk_EDonusumIstegi(
            efatura::GetInvoiceRequest2, fnk_EntegratorGetirBasligi(EFtrUserSession, u"PROD"_s));
        TSoapNesne& k = istek.nesne("INVOICE_SEARCH_KEY"_L1);
        const QDate bugun = QDate::currentDate();
        k.ata("LIMIT"_L1, 10);
        // Goes back thirty months, not days; a day missing in the target month becomes its last
        // one, so 2024-08-31 gives 2022-02-28.
        k.ata("START_DATE"_L1, bugun.addMonths(-30));
        k.ata("END_DATE"_L1, bugun);
        k.ata("READ_INCLUDED"_L1, true);
        istek.ata("HEADER_ONLY"_L1, u"N"_s);
        istek.ata("INVOICE_CONTENT_TYPE"_L1, u"ALL"_s);
        const TSoapNesne yanit = fnk_EFaturaCagir("GetInvoice"_L1, istek);
        // Joined without a separator, so dir_Root must end with one. mkpath also succeeds when the
        // folder already exists.
        const QString klasor = AktifDizin.dir_Root + u"download"_s;
        if (!QDir().mkpath(klasor)) {
            r.hatalar << u"Klasör oluşturulamadı: "_s + klasor;
            return r;
        }
        for (const TSoapNesne& f : yanit.ogeler(yanit.tip().uyeler.front().ad)) {
            const QString id = f.metin("ID"_L1);
            // The number comes from the service and becomes a file name, so it is checked before
            // any path is built from it.
            if (!guvenliDosyaAdi(id)) {
                r.hatalar << u"Geçersiz belge numarası, kaydedilmedi: "_s + id;
                continue;
            }
            const TSoapNesne* c = f.nesneVarsa("CONTENT"_L1);
            QString hata;
            // Without a CONTENT block the write is skipped and `hata` stays empty, which gives the
            // text "içerik boş" below; a failed write brings its own message.
            if (c && fnk_BytesDosyaya(c->bayt("deger"_L1), QDir(klasor).filePath(id + u".zip"_s), &hata))
                ++r.yazilan;
            else
                r.hatalar << id + u": "_s + (hata.isEmpty() ? u"içerik boş"_s : hata);
        }
    } catch (const std::exception& e) {
        r.hatalar << fnk_EDonusumHataMesaji(e);
    }
    return r;
}

ttFaturaSend TfrmEFaturaFonk::frmEDM_FaturaGonderFile(
    const QString& fileName, const QString& FaturaNo, const QString& FaturaUUID, const ttMukellefInfo& AliciInfo)
{
    return dosyaGonder(fileName, FaturaNo, FaturaUUID, AliciInfo, false);
}

// Differs from the send above only in the last flag, which selects the LoadInvoice operation and
// the integrator's numbering.
ttFaturaSend TfrmEFaturaFonk::frmEDM_FaturaGonderTaslakFile(
    const QString& fileName, const QString& FaturaNo, const QString& FaturaUUID, const ttMukellefInfo& AliciInfo)
{
    return dosyaGonder(fileName, FaturaNo, FaturaUUID, AliciInfo, true);
}

// Approval uses the same SendInvoice operation as a send, but the invoice names the loaded draft
// by UUID and carries no content.
ttFaturaSend TfrmEFaturaFonk::frmEDM_TaslakOnayla(const QString& faturaUUID)
{
    ttFaturaSend s;
    try {
        TSoapNesne istek
            = fnk_EDonusumIstegi(efatura::SendInvoiceRequest2, fnk_KendiBasligi(EFtrUserSession, u"TEST"_s));
        TSoapNesne& f = faturaEkle(istek, "INVOICE"_L1);
        f.ata("UUID"_L1, faturaUUID);
        f.ata("ID"_L1, QString());
        // True makes the reader also take RESPONSE_CODE, which the later SMS confirmation refers
        // to.
        gonderimYanitiOku(fnk_EFaturaCagir("SendInvoice"_L1, istek), s, true);
    } catch (const std::exception& e) {
        gonderimHatasi(s, e);
    }
    return s;
}

ttFaturaSend TfrmEFaturaFonk::frmEDM_SendInvoiceResponseWithServerSign(
    const QString& faturaUUID, const QString& vSTATUS, const QString& vDESCRIPTION)
{
    ttFaturaSend s;
    try {
        TSoapNesne istek = fnk_EDonusumIstegi(
            efatura::SendInvoiceResponseWithServerSignRequest2, fnk_KendiBasligi(EFtrUserSession, u"TEST"_s));
        istek.ata("STATUS"_L1, vSTATUS);
        faturaEkle(istek, "INVOICE"_L1).ata("UUID"_L1, faturaUUID);
        istek.ekle("DESCRIPTION"_L1, vDESCRIPTION);
        // The reply is not read: a call that raises nothing counts as success, so the number, UUID
        // and return code of the result keep their defaults.
        fnk_EFaturaCagir("SendInvoiceResponseWithServerSign"_L1, istek);
        s.tt_Error = false;
        s.tt_Aciklama = u"Gönderim BAŞARILI"_s;
    } catch (const std::exception& e) {
        gonderimHatasi(s, e);
    }
    return s;
}

QString fnk_Base64Metin(const QByteArray& bytes)
{
    const QByteArray b = bytes.toBase64();
    QString s;
    // Room for the text, two characters per line break and a little spare: 114 bytes become 152
    // characters in two lines, 154 with the break, and 158 are reserved.
    s.reserve(b.size() + b.size() / 38 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        if (i > 0)
            s += u"\r\n"_s;
        // The last piece may be shorter than 76, and no break follows it; empty input gives an
        // empty string.
        s += QString::fromLatin1(b.mid(i, 76));
    }
    return s;
}

// Returns true only when the whole content is on disk under FileName. `hata` may be null and is
// written only on failure.
bool fnk_BytesDosyaya(const QByteArray& bytes, const QString& FileName, QString* hata)
{
    // Refused before the file is touched, so an empty download cannot replace an existing file.
    if (bytes.isEmpty()) {
        if (hata)
            *hata = u"Yazılacak içerik boş."_s;
        return false;
    }
    // Tens of MB reach the disk in seconds: the windows keep painting meanwhile.
    const std::optional<QString> yazilamadi
        = util::fnk_YanIsteCalistir([&bytes, &FileName]() -> std::optional<QString> {
              QSaveFile f(FileName);
              // QSaveFile writes to a temporary file and puts it in place at commit(). After a
              // failed open, a short write or a failed commit, the previous file remains.
              if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
                  return f.errorString();
              return std::nullopt;
          });
    // An empty optional means success; otherwise it holds the system's error text for the message.
    if (!yazilamadi)
        return true;
    if (hata)
        *hata = u"Dosya yazılamadı: "_s + FileName + u"\r"_s + *yazilamadi;
    return false;
}
