/*
 * Sends SOAP envelopes by HTTP and turns the transport's results into reply bytes or a
 * TSoapHatasi. gonder() takes the call lock, finds and checks the target address, runs the before
 * hook, posts through istekYap(), runs the after hook and then judges the status. The target is a
 * plain address or one looked up in a service description, which istekYap() fetches too. Whether
 * an operation is a query or a change decides the connection used and how a failure is told.
 * adresKullan() or tanimKullan() must come before gonder(), which refuses an empty address.
 */
#include "edonusum/soap/SoapIstemci.h"

#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapXml.h"

#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Depth of SOAP calls waiting for their reply, over every client: the nested event loop of a
// second call would finish the first call's wait out of order.
int g_soapCagriDerinligi = 0;

// Scope guard over g_soapCagriDerinligi: holding one means a call is running, and leaving the
// scope ends it on return and on exception alike.
class SoapCagriKilidi {
public:
    SoapCagriKilidi()
    {
        // The check comes before the increment because a constructor that throws gets no
        // destructor call; counting first would leave the depth one too high and block later
        // calls.
        if (g_soapCagriDerinligi > 0)
            throw TSoapHatasi(
                TSoapHatasi::Tur::Tasima, u"Önceki e-belge servis çağrısı henüz bitmedi; yeni çağrı yapılamaz."_s);
        ++g_soapCagriDerinligi;
    }
    ~SoapCagriKilidi() { --g_soapCagriDerinligi; }
    SoapCagriKilidi(const SoapCagriKilidi&) = delete;
    SoapCagriKilidi& operator=(const SoapCagriKilidi&) = delete;
};

QString soapSaniyeMetni(int ms)
{
    // Three decimals, then the trailing zeros go: 60000 gives 60.000, then 60. and at last 60;
    // 1500 gives 1,5. The point stops the loop, so the zero of 60 stays.
    QString s = QString::number(ms / 1000.0, 'f', 3);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

const QString kSoapCagrisi = u"E-belge servis çağrısı"_s;
const QString kTanimIstegi = u"Servis tanımı isteği"_s;

// The operations of the two services that only read: status, look-ups, lists, downloads,
// credits, and the login (a new session and nothing else).
constexpr QStringView kSorgular[] = {
    u"CheckCounter",
    u"CheckUser",
    u"GetDespatch",
    u"GetDespatchResponse",
    u"GetDespatchSerial",
    u"GetDespatchStatus",
    u"GetEnvelope",
    u"GetEnvelopeStatus",
    u"GetInvoice",
    u"GetInvoiceStatus",
    u"GetSessionInfo",
    u"GetUserList",
    u"GetUserListBinary",
    u"Login",
    u"getApplicationResponse",
};

bool ayniHost(const QUrl& a, const QUrl& b)
{
    // Two empty hosts do not match, so an unset ayarAdresi permits nothing. Ports are not
    // compared.
    return !a.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}

} // namespace

TSoapCagriTuru fnk_SoapCagriTuru(QStringView islem)
{
    // The comparison is exact, case included, so a misspelt or newly added name counts as a change
    // until it is listed.
    return std::ranges::find(kSorgular, islem) != std::end(kSorgular) ? TSoapCagriTuru::Sorgu
                                                                      : TSoapCagriTuru::Degisiklik;
}

TSoapIstemci::TSoapIstemci(const TSoapAyarlari& ayarlar)
{
    setAyarlar(ayarlar);
}

TSoapIstemci::~TSoapIstemci() = default;

void TSoapIstemci::setAyarlar(const TSoapAyarlari& ayarlar)
{
    // The certificate file is read for the first settings and again only when its path differs;
    // new contents under the same path are not picked up here.
    if (ayarlar.caDosyasi != m_ayarlar.caDosyasi || m_ilkAyar) {
        if (!m_http.setEkSertifikalar(ayarlar.caDosyasi))
            qWarning("SOAP: no certificate read from %s", qUtf8Printable(ayarlar.caDosyasi));
        m_ilkAyar = false;
    }
    m_ayarlar = ayarlar;
}

void TSoapIstemci::adresKullan(const QString& adres)
{
    m_tanimModu = false;
    m_adres = QUrl(adres.trimmed());
}

void TSoapIstemci::tanimKullan(
    const QString& tanimAdresi, const QString& servis, const QString& port, const QString& ayarAdresi)
{
    m_tanimModu = true;
    m_tanimAdresi = tanimAdresi.trimmed();
    m_servis = servis;
    m_port = port;
    m_ayarAdresi = ayarAdresi.trimmed();
}

QUrl TSoapIstemci::hedefAdres()
{
    if (!m_tanimModu)
        return m_adres;
    // The lock is needed since adresCoz() may fetch the description and wait. gonder() holds it
    // already and calls adresCoz() directly, as a second lock would throw.
    SoapCagriKilidi kilit;
    return adresCoz();
}

QUrl TSoapIstemci::adresCoz()
{
    if (!m_tanimModu)
        return m_adres;
    const QString anahtar = m_tanimAdresi + u'\n' + m_servis + u'\n' + m_port;
    auto it = m_bulunanAdresler.constFind(anahtar);
    // The entry is made only after the look-up succeeds: when tanimdanAdresBul() throws, nothing
    // is stored and the next call tries again.
    if (it == m_bulunanAdresler.constEnd())
        it = m_bulunanAdresler.insert(anahtar, tanimdanAdresBul());
    return *it;
}

QUrl TSoapIstemci::tanimdanAdresBul()
{
    const QUrl tanim(m_tanimAdresi);
    const Cevap c = istekYap(tanim, nullptr, {}, kTanimIstegi, TSoapCagriTuru::Sorgu);
    if (c.durum < 200 || c.durum > 299)
        throw TSoapHatasi(TSoapHatasi::Tur::Tasima,
            u"%1 yapılamadı (%2): HTTP %3"_s.arg(kTanimIstegi, m_tanimAdresi, QString::number(c.durum)));

    // By local names: the description may bind its prefixes as it likes. A DTD is refused before
    // any entity of it could be expanded.
    QXmlStreamReader x(c.govde);
    // Depths of the open element, the matched service and the matched port, -1 for none. With the
    // root at 1, service is 2, port 3 and address 4; the +1 tests accept direct children only, so
    // an address nested deeper or in another port is passed over.
    int derinlik = 0, servisDerinlik = -1, portDerinlik = -1;
    QString konum;
    while (!x.atEnd() && konum.isNull()) {
        switch (x.readNext()) {
        case QXmlStreamReader::DTD:
            throw TSoapHatasi(
                TSoapHatasi::Tur::Yanit, u"Servis tanımı DTD içeriyor, okunmadı (%1)."_s.arg(m_tanimAdresi));
        case QXmlStreamReader::StartElement: {
            ++derinlik;
            const QStringView ad = x.name();
            const QStringView isim = x.attributes().value(u"name"_s);
            if (servisDerinlik < 0) {
                if (ad == u"service"_s && isim == m_servis)
                    servisDerinlik = derinlik;
            } else if (portDerinlik < 0) {
                if (derinlik == servisDerinlik + 1 && ad == u"port"_s && isim == m_port)
                    portDerinlik = derinlik;
            } else if (derinlik == portDerinlik + 1 && ad == u"address"_s) {
                konum = x.attributes().value(u"location"_s).toString().trimmed();
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // The end tag is compared before derinlik drops, as the start tag was recorded after
            // it rose. Resetting lets the search go on among later siblings when a matched port
            // had no address.
            if (derinlik == portDerinlik)
                portDerinlik = -1;
            if (derinlik == servisDerinlik)
                servisDerinlik = -1;
            --derinlik;
            break;
        default:
            break;
        }
    }
    // A parse error counts only when no address was found; the loop stops at the first one and
    // does not read the rest.
    if (x.hasError() && konum.isNull())
        throw TSoapHatasi(
            TSoapHatasi::Tur::Yanit, u"Servis tanımı okunamadı (%1): %2"_s.arg(m_tanimAdresi, fnk_XmlOkumaHatasi(x)));
    if (konum.isEmpty())
        throw TSoapHatasi(TSoapHatasi::Tur::Yanit,
            u"Servis tanımında %1 servisinin %2 portu için adres bulunamadı (%3)."_s.arg(
                m_servis, m_port, m_tanimAdresi));
    return tanim.resolved(QUrl(konum));
}

void TSoapIstemci::guvenliAdresDenetle(const QUrl& url) const
{
    const QString adres = url.toDisplayString();
    if (url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0)
        throw TSoapHatasi(TSoapHatasi::Tur::Ayar,
            u"%1 yapılmadı: şifre ve oturum yalnızca https ile gönderilir; adres https değil (%2)."_s.arg(
                kSoapCagrisi, adres));
    // A description can name any server, so its address must share a host with the description or
    // the settings. In plain-address mode the address comes straight from the caller and this test
    // does not apply.
    if (m_tanimModu && !ayniHost(url, QUrl(m_tanimAdresi)) && !ayniHost(url, QUrl(m_ayarAdresi)))
        throw TSoapHatasi(TSoapHatasi::Tur::Ayar,
            u"%1 yapılmadı: servis tanımındaki adres (%2) ne tanımın sunucusunda ne ayarlardaki sunucuda; "
            "şifre ve oturum oraya gönderilmez."_s.arg(kSoapCagrisi, adres));
}

TSoapIstemci::Cevap TSoapIstemci::istekYap(
    const QUrl& url, const QByteArray* govde, const QString& soapAction, const QString& neIcin, TSoapCagriTuru tur)
{
    const QString adres = url.toDisplayString();
    const QString sema = url.scheme().toLower();
    // Plain http passes here because a description may be read over it; for a post, sadeceHttps
    // below rules it out.
    if (!url.isValid() || (sema != u"https"_s && sema != u"http"_s) || url.host().isEmpty())
        throw TSoapHatasi(TSoapHatasi::Tur::Tasima, u"%1 yapılamadı: adres geçerli değil (%2)."_s.arg(neIcin, adres));
    THttpBaglantisi::Basliklar basliklar;
    if (govde)
        basliklar
            = { { "Content-Type", "text/xml; charset=utf-8" }, { "SOAPAction", '"' + soapAction.toUtf8() + '"' } };
    // A redirect is not followed (a redirected POST would carry the password elsewhere): its
    // status comes back as any other.
    const bool degisiklik = tur == TSoapCagriTuru::Degisiklik;
    THttpBaglantisi::Istek istek;
    istek.yontem = govde ? "POST" : "GET";
    istek.url = url;
    istek.basliklar = basliklar;
    if (govde)
        istek.govde = *govde;
    istek.zamanAsimiMs = m_ayarlar.zamanAsimiMs;
    istek.yeniBaglanti = degisiklik;
    // Every post carries the password or a session: the transport refuses it over anything but
    // https, whatever checked the address before.
    istek.sadeceHttps = govde != nullptr;
    const THttpBaglantisi::Sonuc s = m_http.istek(istek);
    QString neden;
    switch (s.hata) {
    case THttpBaglantisi::Hata::Yok:
        return Cevap { s.durum, s.govde };
    case THttpBaglantisi::Hata::ZamanAsimi:
        neden = s.hataMetni.isEmpty() ? u"zaman aşımına uğradı: %1 saniye boyunca veri gelmedi"_s.arg(
                                            soapSaniyeMetni(m_ayarlar.zamanAsimiMs))
                                      : u"zaman aşımına uğradı: "_s + s.hataMetni;
        break;
    case THttpBaglantisi::Hata::Tls:
        throw TSoapHatasi(TSoapHatasi::Tur::Tasima,
            u"%1 için güvenli bağlantı kurulamadı (%2): %3"_s.arg(neIcin, adres, s.hataMetni));
    case THttpBaglantisi::Hata::Ag:
    case THttpBaglantisi::Hata::Boyut:
    case THttpBaglantisi::Hata::Iptal:
        neden = s.hataMetni;
        break;
    }
    // The unknown outcome is tested first, since the plain errors below say the call was not made
    // and would invite a second send. A query, or a change that did not go out, falls through to
    // them.
    if (degisiklik && s.istekGitmisOlabilir)
        throw fnk_SonucBilinmiyorHatasi(u" (%1): %2"_s.arg(adres, neden), u"İstek gönderildi ama yanıtı alınamadı"_s);
    if (s.hata == THttpBaglantisi::Hata::ZamanAsimi)
        throw TSoapHatasi(TSoapHatasi::Tur::Tasima, u"%1 %2 (%3)."_s.arg(neIcin, neden, adres));
    throw TSoapHatasi(TSoapHatasi::Tur::Tasima, u"%1 yapılamadı (%2): %3"_s.arg(neIcin, adres, neden));
}

QByteArray TSoapIstemci::gonder(const QString& soapAction, const QByteArray& zarf)
{
    SoapCagriKilidi kilit;
    const QUrl url = adresCoz();
    const QString adres = url.toDisplayString();
    if (!url.isValid() || url.host().isEmpty())
        throw TSoapHatasi(
            TSoapHatasi::Tur::Tasima, u"%1 yapılamadı: adres geçerli değil (%2)."_s.arg(kSoapCagrisi, adres));
    guvenliAdresDenetle(url);
    // The hook runs after the address checks, so it does not see a message refused for its
    // address.
    if (m_once)
        m_once(soapAction, zarf);
    // The 7 letters of the ending are cut: CheckUserRequest becomes CheckUser, the form kSorgular
    // holds. An action without that ending is used whole.
    const QStringView islem = QStringView(soapAction).endsWith(u"Request"_s) ? QStringView(soapAction).chopped(7)
                                                                             : QStringView(soapAction);
    const Cevap c = istekYap(url, &zarf, soapAction, kSoapCagrisi, fnk_SoapCagriTuru(islem));
    // Error replies reach the hook too, as the status is judged afterwards; when istekYap()
    // throws, it is not called.
    if (m_sonra)
        m_sonra(soapAction, c.govde);
    if (c.durum >= 200 && c.durum <= 299)
        return c.govde;
    // A SOAP fault comes with status 500; the reader finds it in the body.
    if (c.durum == 500 && !c.govde.isEmpty())
        return c.govde;
    // A server error answers a change that may have been done behind it (a gateway's 502 or 504);
    // a 4xx refused the request.
    if (c.durum >= 500 && fnk_SoapCagriTuru(islem) == TSoapCagriTuru::Degisiklik)
        throw fnk_SonucBilinmiyorHatasi(u" (%1): HTTP %2 yanıtı"_s.arg(url.toDisplayString(), QString::number(c.durum)),
            u"İstek gönderildi ama entegratör bir sunucu hatasıyla yanıt verdi"_s);
    // What ends here is, for example, a redirect, a 4xx, or a 5xx to a query, an empty 500
    // included.
    throw TSoapHatasi(TSoapHatasi::Tur::Tasima,
        // One arg() call: a "%2F" of the address must not take a later argument.
        u"%1 yapılamadı (%2): HTTP %3 yanıtı%4"_s.arg(kSoapCagrisi, url.toDisplayString(), QString::number(c.durum),
            c.govde.isEmpty() ? u", yanıt gövdesi boş."_s : u"."_s));
}

bool TSoapIstemci::cagriSuruyor()
{
    return g_soapCagriDerinligi > 0;
}
