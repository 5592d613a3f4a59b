/*
 * Talks to the e-despatch service: logs in, looks up a buyer's registration, sends a despatch file
 * and asks for its status. A successful login stores the session in the global EIrsUserSession,
 * which the look-up and the sending put into their request headers, so login has to come first.
 * The look-up yields the receiver's identifier and alias, which the sending needs for its
 * addressing. In these three calls exceptions are caught and turned into fields of the returned
 * structure, so callers must check those fields.
 */
#include "edonusum/EIrsaliyeFonk.h"

#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/EDurumTablosu.h"
#include "edonusum/soap/EIrsaliyeMesajlari.h"
#include "edonusum/soap/SoapHatasi.h"

#include <QFile>

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

TEIrsaliyeGirisSonucu fnkEIrs_UserBagla(const QString& UserName, const QString& Password)
{
    TEIrsaliyeGirisSonucu g;
    try {
        // There is no session yet, so "0" takes the place where the later calls pass
        // EIrsUserSession.
        TSoapNesne istek = fnk_EDonusumIstegi(eirsaliye::LoginRequest2, fnk_KendiBasligi(u"0"_s, u"TEST"_s));
        istek.ata("USER_NAME"_L1, UserName);
        istek.ata("PASSWORD"_L1, Password);
        g.oturum = fnk_EIrsaliyeCagir("Login"_L1, istek).metin("SESSION_ID"_L1);
        g.hata = false;
        // Set only after the reply was read, so a failed login leaves the earlier session value as
        // it was.
        EIrsUserSession = g.oturum;
    } catch (const std::exception& e) {
        g.hata = true;
        g.hataMesaji = fnk_EDonusumHataMesaji(e);
    }
    return g;
}

ttMukellefInfo_Irsaliye fnkEIrs_MukellefInfo(const QString& UnitCode, const QString& TaxNumber, QString* hata)
{
    ttMukellefInfo_Irsaliye m;
    // Filled in beforehand, so a number that is not registered still comes back with its
    // identifier and efatura_Mukellefi_Mi as the struct sets it.
    m.Identifier = TaxNumber;
    try {
        TSoapNesne istek
            = fnk_EDonusumIstegi(eirsaliye::CheckUserRequest2, fnk_KendiBasligi(EIrsUserSession, u"TEST"_s));
        istek.nesne("USER"_L1).ata("IDENTIFIER"_L1, TaxNumber);
        const TSoapNesne yanit = fnk_EIrsaliyeCagir("CheckUser"_L1, istek);
        // The list is taken by the name of the reply type's first member, so that type must keep
        // the user list in first place.
        for (const TSoapNesne& u : yanit.ogeler(yanit.tip().uyeler.front().ad)) {
            // One tax number can have entries for several units; those of other units are skipped.
            // The loop runs to the end, so if two entries fit, the later one's alias and title
            // remain.
            if (u.metin("UNIT"_L1) != UnitCode)
                continue;
            m.efatura_Mukellefi_Mi = true;
            m.Identifier = u.metin("IDENTIFIER"_L1);
            m.Unvan = u.metin("TITLE"_L1);
            m.Alias = u.metin("ALIAS"_L1);
            m.Typex = u.metin("TYPE"_L1);
        }
    } catch (const std::exception& e) {
        const QString mesaj = fnk_EDonusumHataMesaji(e);
        Dialogs::error(mesaj);
        if (hata)
            *hata = mesaj;
        // The loop may have filled some fields before the error. Resetting them keeps a half-read
        // entry from passing as a registered buyer; only the number asked for is put back.
        m = {};
        m.Identifier = TaxNumber;
    }
    return m;
}

ttIrsaliyeSend fnkEIrs_IrsaliyeGonderFile(
    const QString& FileName, const QString& DocumentID, const QString& UUID, const ttMukellefInfo_Irsaliye& Receiver)
{
    ttIrsaliyeSend s;
    try {
        QFile dosya(FileName);
        // Thrown inside the try, so an unreadable file ends in tt_Aciklama like other errors, and
        // before any request is made.
        if (!dosya.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                (u"Dosya okunamadı: "_s + FileName + u"\r"_s + dosya.errorString()).toStdString());
        const QByteArray icerik = dosya.readAll();
        const QString vkn = fnk_AktifSirketAlani(u"VERGINO"_s);
        const QString gb = fnk_AktifSirketAlani(u"E_FATURA_IDENTIFIER_GB"_s);
        TSoapNesne istek
            = fnk_EDonusumIstegi(eirsaliye::SendDespatchRequest2, fnk_KendiBasligi(EIrsUserSession, u"TEST"_s));
        TSoapNesne& alici = istek.nesne("RECEIVER"_L1);
        alici.ata("vkn"_L1, Receiver.Identifier);
        alici.ata("alias"_L1, Receiver.Alias);
        TSoapNesne& gonderen = istek.nesne("SENDER"_L1);
        gonderen.ata("vkn"_L1, vkn);
        gonderen.ata("alias"_L1, gb);
        TSoapNesne& d = istek.ekle("DESPATCH"_L1);
        d.ata("TRXID"_L1, qint64(0));
        d.ata("ID"_L1, DocumentID);
        d.ata("UUID"_L1, UUID);
        // The document header repeats the tax numbers and aliases of the outer SENDER and
        // RECEIVER. Both are filled from the same variables so that they cannot differ.
        TSoapNesne& h = d.nesne("HEADER"_L1);
        h.ata("SENDER"_L1, vkn);
        h.ata("RECEIVER"_L1, Receiver.Identifier);
        h.ata("FROM"_L1, gb);
        h.ata("TO"_L1, Receiver.Alias);
        h.ata("EARCHIVE"_L1, false);
        d.nesne("CONTENT"_L1).ata("deger"_L1, icerik);
        const TSoapNesne yanit = fnk_EIrsaliyeCagir("SendDespatch"_L1, istek);
        const TSoapNesne* donus = yanit.nesneVarsa("REQUEST_RETURN"_L1);
        const auto& irsaliyeler = yanit.ogeler("DESPATCH"_L1);
        // The request has already gone out, so the despatch may have arrived. This is raised as an
        // unknown outcome, not as a plain failure.
        if (!donus || irsaliyeler.empty())
            throw fnk_SonucBilinmiyorHatasi(u": servisin yanıtında irsaliye bilgisi yok."_s,
                u"İstek gönderildi ama yanıtta irsaliyenin bilgisi yok"_s);
        s.tt_RETURN_CODE = int(donus->sayi("RETURN_CODE"_L1));
        s.tt_UUID = irsaliyeler.front().metin("UUID"_L1);
        s.tt_FaturaNo = irsaliyeler.front().metin("ID"_L1);
        // Cleared only after the reply's fields have been read, so an exception while reading them
        // still ends as an error.
        s.tt_Error = false;
        s.tt_Aciklama = u"Gönderim BAŞARILI"_s;
    } catch (const TSoapHatasi& e) {
        s.tt_Error = true;
        // For an Ariza error the detail is put on a line before the message; other kinds show the
        // message alone.
        s.tt_Aciklama = e.tur == TSoapHatasi::Tur::Ariza ? e.detay + u"\r"_s + e.mesaj : e.mesaj;
        // Lets the caller tell a certain failure from an unknown outcome, where sending again
        // could create the despatch twice.
        s.tt_SonucBilinmiyor = e.sonucBilinmiyor;
    } catch (const std::exception& e) {
        s.tt_Error = true;
        s.tt_Aciklama = fnk_EDonusumHataMesaji(e);
    }
    return s;
}

ttIrsaliyeStatus fnkEIrs_IrsaliyeStatu(const QString& DocumentID, const QString& UUID)
{
    ttIrsaliyeStatus s;
    // The shared query returns the invoice status type. The cast assigns only that base part of s,
    // and whatever the derived type adds keeps its initial value.
    static_cast<ttFaturaStatus&>(s) = fnk_EDurumSorgula(fnk_EIrsaliyeCagir, eirsaliye::GetDespatchStatusRequest2,
        "GetDespatchStatus"_L1, "DESPATCH"_L1, "DESPATCH_STATUS"_L1, DocumentID, UUID);
    return s;
}

ttStatuText fnk_EIrsaliyeDurumTXT(const QString& StatusCode)
{
    // Despatch codes are looked up in the same text table as invoice codes, so a change there
    // affects both.
    return fnk_EDurumMetni(StatusCode);
}
