/*
 * Turns an account e-mail and password into one HTTPS POST, reads the JSON reply into a result
 * value, and separately copies an accepted account into a company row. The download builds the
 * body and the Authorization header with two small helpers, sends them with the settings it is
 * given, and hands only a 2xx body to the reply reader. It does not touch the company row: the
 * caller passes `efaturauser` to the copying step, and only after tamam() is true, because an
 * empty object would blank the account fields. Nothing is kept between calls.
 */
#include "core/data/EFaturaHesapIndir.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/TextCodec.h"
#include "platform/db/RowSet.h"
#include "platform/http/HttpBaglantisi.h"
#include "platform/util/OrderedJson.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kBolum = u"EFaturaHesap"_s;
const QString kYol = u"/api/e-fatura/user-info.php"_s;

QString ayar(const QString& anahtar, const QVariant& varsayilan, int tur)
{
    return fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, kBolum, anahtar, varsayilan, tur, false, false).toString();
}

// A JSON number becomes text with up to 17 significant digits, so 1234567890 gives "1234567890"
// and not an exponent form. A missing member, null, a truth value, an array or an object gives an
// empty text, so callers cannot tell these from a member sent empty.
QString metin(const QJsonObject& o, const QString& ad)
{
    const QJsonValue v = o.value(ad);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    return {};
}

EFaturaHesapSonucu sonuc(EFaturaHesapSonucu::Durum d, const QString& mesaj)
{
    EFaturaHesapSonucu s;
    s.durum = d;
    s.mesaj = mesaj;
    return s;
}

const QString kIstekHatasi = u"e-fatura / e-Arşiv Bilgileriniz Yüklenemiyor.\rHesabınız bulunamadı!"_s;

} // namespace

EFaturaHesapAyari fnk_EFaturaHesapAyari()
{
    EFaturaHesapAyari a;
    QString kok = ayar(u"Adres"_s, u"https://www.kordavin.com.tr"_s, 0).trimmed();
    // kYol starts with a slash, so every slash at the end of the base is cut first; a base ending
    // in "//" would otherwise give three in a row.
    while (kok.endsWith(u'/'))
        kok.chop(1);
    a.adres = kok + kYol;
    // toInt() gives 0 for text that is no number; that and any negative value are raised to 1, so
    // such a setting means a 1 ms limit, not the default.
    a.zamanAsimiMs = qMax(1, ayar(u"ZamanAsimiMs"_s, 30000, 1).toInt());
    a.caDosyasi = ayar(u"CaDosyasi"_s, QString(), 0).trimmed();
    return a;
}

QByteArray fnk_EFaturaHesapGovde(const QString& mail, const QDate& tarih)
{
    // "sysdate" is added before "mail"; a QJsonObject would sort its keys and put "mail" first.
    // The date's form follows the program's short date format, and an invalid date gives an empty
    // text.
    return OrderedJsonObject()
        .add(u"sysdate"_s, tarih.toString(ProgramFormat.shortDateFormat))
        .add(u"mail"_s, mail)
        .toCompact()
        .toUtf8();
}

QByteArray fnk_EFaturaHesapYetki(const QString& mail, const QString& sifre)
{
    // Basic authentication splits the decoded text at its first colon, so the mail must hold none
    // while the password may. "ab" and "cd" give "Basic YWI6Y2Q=".
    return "Basic " + fnk_Base64UTF8(mail + u':' + sifre).toLatin1();
}

EFaturaHesapSonucu fnk_EFaturaHesapYanitiOku(const QByteArray& govde)
{
    QJsonParseError hata {};
    const QJsonDocument doc = QJsonDocument::fromJson(govde, &hata);
    // Valid JSON whose top level is an array parses without error, so the object test is needed
    // too. An empty body already fails as a parse error.
    if (hata.error != QJsonParseError::NoError || !doc.isObject())
        return sonuc(EFaturaHesapSonucu::Durum::JsonDegil, u"HATA OLUŞTU!\r Hesap yüklemede hata oluştu"_s);
    const QJsonObject o = doc.object();
    // Any error code but 0 is a refusal, also one sent as text.
    const QJsonValue e = o.value(u"error"_s);
    // 5, "5", "x" and true refuse; 0, " 0 ", a blank text, false, null and a missing member pass.
    // Text is compared as text, so "0.0" refuses. This runs before the account is read, so a reply
    // with both an error and an account is refused.
    const bool hataVar = e.isDouble() ? e.toDouble() != 0
        : e.isString()                ? e.toString().trimmed() != u"0"_s && !e.toString().trimmed().isEmpty()
        : e.isBool()                  ? e.toBool()
                                      : false;
    if (hataVar)
        return sonuc(EFaturaHesapSonucu::Durum::HesapHatasi, u"Hesap Mail adresi veya şifresi yanlış"_s);
    // toObject() gives an empty object when the member is missing or of another type, so the
    // "eftrusr" test below catches those replies as well.
    const QJsonObject kullanici = o.value(u"efaturauser"_s).toObject();
    // Without the integrator account there is nothing to load: the row must not be emptied.
    if (metin(kullanici, u"eftrusr"_s).trimmed().isEmpty())
        return sonuc(EFaturaHesapSonucu::Durum::IstekHatasi, kIstekHatasi);
    EFaturaHesapSonucu s = sonuc(EFaturaHesapSonucu::Durum::Tamam, u"AYARLARINIZ BAŞARIYLA YÜKLENDİ"_s);
    s.efaturauser = kullanici;
    return s;
}

EFaturaHesapSonucu fnk_EFaturaHesapIndir(
    const QString& mail, const QString& sifre, const EFaturaHesapAyari& ayar, const QDate& tarih)
{
    // Three UTF-16 units is the shortest entry accepted. Blanks count, since nothing is trimmed
    // here. The parameter `ayar` hides the file's function of the same name.
    if (mail.size() <= 2 || sifre.size() <= 2)
        return sonuc(EFaturaHesapSonucu::Durum::GecersizGiris, u"Kullanıcı adı ve Şifre geçersiz"_s);

    // The password goes in the Authorization header: never over anything but TLS.
    const QUrl url(ayar.adres);
    // An address without a scheme has an empty one and also ends here, before the header with the
    // password is built.
    if (url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0) {
        EFaturaHesapSonucu s = sonuc(EFaturaHesapSonucu::Durum::IstekHatasi, kIstekHatasi);
        s.adres = ayar.adres;
        s.ayrinti = u"Hesap servisinin adresi https ile başlamalı."_s;
        return s;
    }
    THttpBaglantisi http;
    // A failed read is only logged; the request still goes out.
    if (!http.setEkSertifikalar(ayar.caDosyasi))
        qWarning("Account service: no certificate read from %s", qUtf8Printable(ayar.caDosyasi));
    THttpBaglantisi::Istek istek;
    istek.yontem = "POST";
    istek.url = url;
    istek.basliklar = {
        { "User-Agent", "kordavin-0" },
        { "Accept", "application/json" },
        { "Content-Type", "application/json" },
        { "Content-Encoding", "utf-8" },
        { "Authorization", fnk_EFaturaHesapYetki(mail, sifre) },
    };
    istek.govde = fnk_EFaturaHesapGovde(mail, tarih);
    istek.zamanAsimiMs = ayar.zamanAsimiMs;
    // Redirects are followed, so the scheme test above covers the first address only; sadeceHttps
    // carries the same rule to the later ones.
    istek.yonlendirmeIzle = true;
    istek.cerezler = true;
    istek.sadeceHttps = true;
    const THttpBaglantisi::Sonuc cevap = http.istek(istek);

    EFaturaHesapSonucu s;
    // The transport error is tested before the HTTP status, so a broken transfer is not judged by
    // its status or body.
    if (cevap.hata != THttpBaglantisi::Hata::Yok) {
        s = sonuc(EFaturaHesapSonucu::Durum::IstekHatasi, kIstekHatasi);
        if (cevap.hata == THttpBaglantisi::Hata::ZamanAsimi)
            s.ayrinti = u"Hesap servisi zaman aşımına uğradı: %1."_s.arg(cevap.hataMetni.isEmpty()
                    ? u"%1 milisaniye boyunca veri gelmedi"_s.arg(ayar.zamanAsimiMs)
                    : cevap.hataMetni);
        else
            s.ayrinti = cevap.hataMetni;
    } else if (cevap.durum < 200 || cevap.durum > 299) {
        s = sonuc(EFaturaHesapSonucu::Durum::IstekHatasi, kIstekHatasi);
        s.ayrinti = u"Hesap servisi HTTP %1 yanıtı verdi."_s.arg(cevap.durum);
    } else {
        s = fnk_EFaturaHesapYanitiOku(cevap.govde);
    }
    // Set after the branches because each of them replaces `s` whole. The raw reply is kept for
    // failures too, so the memo can show what came with an HTTP error.
    s.adres = ayar.adres;
    s.hamYanit = cevap.govde;
    return s;
}

void fnk_EFaturaHesapUygula(db::RowSet& sirket, const QJsonObject& u, bool firmaBilgileri)
{
    static const std::pair<const char16_t*, const char16_t*> hesap[] = {
        { u"eftrusr", u"E_FATURA_USERNAME" },
        { u"eftrpsw", u"E_FATURA_SIFRE" },
        { u"mukelleftur", u"EFATURA_GIB_MUKELLEFTURU" },
        { u"gib_pk", u"E_FATURA_IDENTIFIER_PK" },
        { u"gib_gb", u"E_FATURA_IDENTIFIER_GB" },
        { u"vergino", u"VERGINO" },
    };
    static const std::pair<const char16_t*, const char16_t*> firma[] = {
        { u"unvan", u"SIRKETADI" },
        { u"adres", u"ADRES1" },
        { u"sehir", u"SEHIR1" },
        { u"ilce", u"ILCE1" },
        { u"vergid", u"VERGIDAIRESI" },
        { u"mersisno", u"MERSISNO" },
        { u"hizmetno", u"HIZMETNO" },
        { u"ticsicilno", u"TICSICILNO" },
    };
    static const std::pair<const char16_t*, const char16_t*> adresler[] = {
        { u"eftrdefwsdl", u"EFTR_DEFWSDL" },
        { u"eftrdefurl", u"EFTR_DEFURL" },
        { u"eirsdefwsdl", u"EIRS_DEFWSDL" },
        { u"eirsdefurl", u"EIRS_DEFURL" },
    };
    // Written even when empty: a member missing from the reply clears its field.
    for (const auto& [uye, alan] : hesap)
        sirket.fieldByName(QString::fromUtf16(alan))->setValue(metin(u, QString::fromUtf16(uye)));
    if (!firmaBilgileri)
        return;
    for (const auto& [uye, alan] : firma)
        sirket.fieldByName(QString::fromUtf16(alan))->setValue(metin(u, QString::fromUtf16(uye)));
    for (const auto& [uye, alan] : adresler) {
        // Unlike the two loops above, an empty value is skipped, so an address already in the row
        // stays.
        const QString v = metin(u, QString::fromUtf16(uye));
        if (!v.isEmpty())
            sirket.fieldByName(QString::fromUtf16(alan))->setValue(v);
    }
}
