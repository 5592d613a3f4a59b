#pragma once
// One long-lived SOAP client per integrator service. It posts a whole request envelope and hands
// back the whole reply envelope; reading and writing the messages is not its business. It keeps
// its connection, so consecutive queries to one server reuse one TLS keep-alive connection; a call
// that changes something at the integrator goes once, on a connection of its own, and a failure
// after it went out is told as an unknown outcome (TSoapHatasi::sonucBilinmiyor).
//
// Every post carries the password or a session: it goes over https only, to the host of the
// settings' address or of the service description; any other address is refused before a byte
// is sent.
//
// Calls run on the main thread, one at a time: while a call waits, the windows repaint and only
// the transport's wait window takes input (its cancel); a SOAP call started meanwhile, on any
// client, is refused. A call cancelled or ended by its deadline after it went out is an unknown
// outcome when it changes something.
// Failures raise TSoapHatasi: Tasima for network, TLS, HTTP and time-out, Yanit for a service
// description that cannot be used.
#include "platform/http/HttpBaglantisi.h"
#include "edonusum/soap/SoapAyarlari.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <functional>

// Whether an operation of the integrator's services only reads (it may be sent again when a kept
// connection drops unanswered) or changes something (never repeated by the transport).
enum class TSoapCagriTuru { Sorgu, Degisiklik };
// By the operation's name ("SendInvoice"); an operation not listed as a query changes something.
TSoapCagriTuru fnk_SoapCagriTuru(QStringView islem);

class TSoapIstemci {
public:
    explicit TSoapIstemci(const TSoapAyarlari& ayarlar = fnk_SoapAyarlari());
    ~TSoapIstemci();
    TSoapIstemci(const TSoapIstemci&) = delete;
    TSoapIstemci& operator=(const TSoapIstemci&) = delete;

    // Time-out and trusted certificates of the next calls.
    void setAyarlar(const TSoapAyarlari& ayarlar);
    const TSoapAyarlari& ayarlar() const { return m_ayarlar; }

    // Posts to a plain address.
    void adresKullan(const QString& adres);
    // Posts to the soap:address of the port `port` of the service `servis` of the service
    // description at `tanimAdresi`; the description is read once per address and names for the
    // client's life. The soap:address must be https on the description's host or on that of
    // `ayarAdresi` (the settings' plain address).
    void tanimKullan(
        const QString& tanimAdresi, const QString& servis, const QString& port, const QString& ayarAdresi = {});
    // Where the next call goes (reads the service description when it is not known yet).
    QUrl hedefAdres();

    // HTTP POST of `zarf` with the SOAP action `soapAction` (the operation's name and "Request",
    // which says whether the call is a query). The reply body for a 2xx status, and for an HTTP 500
    // that has a body (a SOAP fault); anything else raises, a 5xx to a call that changes something
    // as an unknown outcome.
    QByteArray gonder(const QString& soapAction, const QByteArray& zarf);

    // Called with the request text just before it is sent and with the reply text after it came.
    using Kanca = std::function<void(const QString& soapAction, const QByteArray& metin)>;
    void setOnceKanca(Kanca k) { m_once = std::move(k); }
    void setSonraKanca(Kanca k) { m_sonra = std::move(k); }

    // True while any SOAP call of the program waits for its reply.
    static bool cagriSuruyor();

private:
    struct Cevap {
        int durum = 0;
        QByteArray govde;
    };
    Cevap istekYap(const QUrl& url, const QByteArray* govde, const QString& soapAction, const QString& neIcin,
        TSoapCagriTuru tur);
    QUrl adresCoz();
    QUrl tanimdanAdresBul();
    void guvenliAdresDenetle(const QUrl& url) const;

    TSoapAyarlari m_ayarlar;
    bool m_ilkAyar = true;
    THttpBaglantisi m_http;
    bool m_tanimModu = false;
    QUrl m_adres;
    QString m_tanimAdresi, m_servis, m_port, m_ayarAdresi;
    QHash<QString, QUrl> m_bulunanAdresler; // description address + names -> soap:address
    Kanca m_once, m_sonra;
};
