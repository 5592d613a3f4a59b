#pragma once
// A local stand-in for the e-document integrator: HTTPS on 127.0.0.1 (a random port, the test
// certificate) served from a thread of its own, so the client's wait on the test's thread runs
// against it as against a remote service. Minimal HTTP/1.1 with keep-alive.
//
// - GET "<path>?wsdl" gives a small service description whose soap:address points back here
//   (/efatura and /eirsaliye; the service and port names are the test's);
// - a POST goes to the handler of its operation: the SOAP action without its "Request" suffix,
//   or, without an action, the body's first element read the same way; its reply element is
//   wrapped in an envelope. A handler of the path and the operation comes before one of the
//   operation alone: both services have "Login" and "CheckUser";
// - every request is recorded; faults can be injected for the next requests.
//
// Handlers run on the server's thread; the client's thread waits meanwhile.
// The scripted business state (users, sessions, registry, documents, statuses) is
// EntegratorSenaryoSupport.h.
#include <QByteArray>
#include <QDomElement>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class YerelEntegrator {
public:
    struct Istek {
        QByteArray yontem; // "GET", "POST"
        QByteArray yol; // with the query
        QMap<QByteArray, QByteArray> basliklar; // names in lower case
        QString soapAction; // without its quotes
        QString islem; // the handler's name; "wsdl" for the description
        QByteArray govde;
        int baglanti = 0; // 1-based number of the connection it came on
    };
    // A handler's reply: an element text wrapped in an envelope with 200, or a whole body.
    struct Yanit {
        Yanit(const QString& eleman)
            : govde(zarf(eleman))
        {
        }
        Yanit(int d, const QByteArray& g)
            : durum(d)
            , govde(g)
        {
        }
        int durum = 200;
        QByteArray govde;
    };
    using Isleyici = std::function<Yanit(const QDomElement& istek)>;

    enum class Ariza {
        SoapHatasi, // 500 with a SOAP fault holding a RequestFault
        BosHata, // 500 without a body
        BaglantiKopar, // the connection closes without a reply
        IsleyipKopar, // the request is handled, then the connection closes without a reply
        Gecikme, // the reply comes after `gecikmeMs`
        XmlDegil, // 200 with a body that is not XML
        Dtd, // the reply (envelope or description) starts with a DTD
        HazirYanit, // the reply given to yanitEkle (after the request was handled when asked)
    };

    struct Adlar {
        QString eFaturaServis = QStringLiteral("EFaturaServis");
        QString eFaturaPort = QStringLiteral("EFaturaServisPort");
        QString eIrsaliyeServis = QStringLiteral("EIrsaliyeServis");
        QString eIrsaliyePort = QStringLiteral("EIrsaliyeServisPort");
        QString servisNamespace = QStringLiteral("urn:zelvo:edonusum");
    };

    YerelEntegrator();
    explicit YerelEntegrator(const Adlar& adlar);
    ~YerelEntegrator();
    YerelEntegrator(const YerelEntegrator&) = delete;
    YerelEntegrator& operator=(const YerelEntegrator&) = delete;

    QString adres(const QString& yol = {}) const; // "https://127.0.0.1:<port><yol>"
    QString eFaturaAdresi() const { return adres(QStringLiteral("/efatura")); }
    QString eIrsaliyeAdresi() const { return adres(QStringLiteral("/eirsaliye")); }
    QString eFaturaTanimAdresi() const { return adres(QStringLiteral("/efatura?wsdl")); }
    QString eIrsaliyeTanimAdresi() const { return adres(QStringLiteral("/eirsaliye?wsdl")); }

    // `islem` is the operation ("Login"); a later handler replaces an earlier one.
    void isleyici(const QString& islem, Isleyici f);
    // Only for the requests posted to `yol` ("/efatura", "/eirsaliye").
    void isleyici(const QString& yol, const QString& islem, Isleyici f);
    QString servisNamespace() const;
    // The next `adet` requests of `islem` ("wsdl" for the description; empty: of any) get the
    // fault instead of their reply.
    void arizaEkle(Ariza ariza, int adet = 1, const QString& islem = {}, int gecikmeMs = 0);
    void arizalariTemizle();
    // The next `adet` requests of `islem` get the reply `y` instead of theirs; with `isle` the
    // request is handled first (a gateway that timed out on a served request).
    void yanitEkle(const Yanit& y, int adet, const QString& islem, bool isle);
    // A handler's fault with its RequestFault code (any other exception of a handler gets 3).
    struct KodluAriza : std::runtime_error {
        KodluAriza(const QString& mesaj, int k)
            : std::runtime_error(mesaj.toStdString())
            , kod(k)
        {
        }
        int kod;
    };

    QList<Istek> istekler() const;
    int baglantiSayisi() const; // accepted TLS connections

    // Hand-written envelopes.
    static QByteArray zarf(const QString& govdeIcerigi);
    QByteArray arizaZarfi(
        const QString& faultString, int hataKodu = 0, const QString& kisa = {}, const QString& uzun = {}) const;
    static QByteArray arizaZarfiYaz(const QString& servisNamespace, const QString& faultString, int hataKodu,
        const QString& kisa, const QString& uzun);

    class Sunucu;

private:
    std::unique_ptr<Sunucu> m_sunucu;
};
