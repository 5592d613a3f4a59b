/*
 * Answers scripted HTTPS requests on a worker thread while the test's thread sets handlers and
 * faults and reads back what came in. Bytes of a connection gather in its own buffer; istekIsle
 * cuts one request off it, records it, picks a fault and a handler under the lock, then sends
 * either the fault's reply or the one olagan builds. Handlers, faults, recorded requests and the
 * connection count are shared between both threads and guarded by m_kilit. The constructor returns
 * once the server has tried to listen, so addresses can be asked for right after it.
 */
#include "support/YerelEntegratorSupport.h"

#include "support/TestCertificateSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSoapNs = u"http://schemas.xmlsoap.org/soap/envelope/"_s;

// One injected fault. `kalan` counts down per matching request; a spent entry stays in the list at
// 0 and matches no more. Only yanitEkle fills `hazir` and `isle`.
struct EntegratorArizasi {
    YerelEntegrator::Ariza tur;
    int kalan;
    QString islem;
    int gecikmeMs;
    std::optional<YerelEntegrator::Yanit> hazir = {};
    bool isle = false;
};

// Lives as long as its socket; `tampon` keeps the bytes of a request that has not fully arrived
// between two readyRead signals.
struct EntegratorBaglantisi {
    int no = 0;
    QByteArray tampon;
};

QString entegratorIslemAdi(QString ad)
{
    // "LoginRequest" becomes "Login" (7 letters off); a name without the suffix stays as it is, so
    // both spellings find the same handler.
    if (ad.endsWith(u"Request"_s))
        ad.chop(7);
    return ad;
}

QByteArray entegratorDtdEkle(const QByteArray& govde)
{
    const QByteArray dtd = "<!DOCTYPE kok [<!ENTITY ek \"genisletildi\">]>";
    // An XML declaration may stand only at the very start of a document, so the DTD goes right
    // behind its "?>" (2 characters past the index found).
    if (govde.startsWith("<?xml")) {
        const qsizetype son = govde.indexOf("?>") + 2;
        return govde.left(son) + dtd + govde.mid(son);
    }
    return dtd + govde;
}

} // namespace

class YerelEntegrator::Sunucu {
public:
    explicit Sunucu(const Adlar& adlar)
        : m_adlar(adlar)
    {
        m_thread.setObjectName(u"YerelEntegrator"_s);
        m_thread.start();
        // The call runs on the server's thread because m_kurucu lives there, so the QSslServer and
        // its sockets belong to that thread. Blocking until it is done means m_port is set before
        // anyone can call adres.
        QMetaObject::invokeMethod(
            &m_kurucu, [this] { kur(); }, Qt::BlockingQueuedConnection);
    }
    ~Sunucu()
    {
        // The server has to go on its own thread and while that thread's event loop still runs:
        // after quit() this blocking call would never return. Its sockets are its children and go
        // with it, and with them their delayed replies.
        QMetaObject::invokeMethod(
            &m_kurucu, [this] { delete m_ssl; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Reads m_port without the lock: it is written once, before the constructor returns.
    QString adres(const QString& yol) const { return u"https://127.0.0.1:"_s + QString::number(m_port) + yol; }

    // Guards the four members below it; m_adlar is const and needs no lock.
    mutable QMutex m_kilit;
    QMap<QString, Isleyici> m_isleyiciler;
    QList<EntegratorArizasi> m_arizalar;
    QList<Istek> m_istekler;
    int m_baglantilar = 0;
    const Adlar m_adlar;

private:
    // Made on the test's thread, moved to the server's before any use.
    struct Kurucu : QObject {
        explicit Kurucu(QThread* t) { moveToThread(t); }
    };

    void kur()
    {
        m_ssl = new QSslServer;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QFile sertifika(testCertificate().certFile), anahtar(testCertificate().keyFile);
        if (sertifika.open(QIODevice::ReadOnly) && anahtar.open(QIODevice::ReadOnly)) {
            // Both files must be PEM, and the key an RSA one.
            tls.setLocalCertificate(QSslCertificate(&sertifika, QSsl::Pem));
            tls.setPrivateKey(QSslKey(&anahtar, QSsl::Rsa, QSsl::Pem));
        }
        m_ssl->setSslConfiguration(tls);
        // QSslServer queues a connection when its handshake is done, so the sockets taken here are
        // already encrypted. The loop empties the queue, as one signal may find several waiting.
        QObject::connect(m_ssl, &QTcpServer::pendingConnectionAvailable, m_ssl, [this] {
            while (QTcpSocket* s = m_ssl->nextPendingConnection())
                baglantiAl(s);
        });
        // With no port given the system picks a free one, which is known only after listen.
        m_ssl->listen(QHostAddress::LocalHost);
        m_port = m_ssl->serverPort();
    }

    void baglantiAl(QTcpSocket* s)
    {
        // Shared with the readyRead lambda, which keeps it alive after this method returns.
        auto b = std::make_shared<EntegratorBaglantisi>();
        {
            QMutexLocker l(&m_kilit);
            b->no = ++m_baglantilar;
        }
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        const auto oku = [this, s, b] {
            b->tampon += s->readAll();
            // One read may bring several requests or a part of one; the loop stops at an
            // incomplete request or a closed connection.
            while (istekIsle(s, *b)) { }
        };
        QObject::connect(s, &QTcpSocket::readyRead, s, oku);
        // The request may have come with the end of the handshake, before the connection above.
        if (s->bytesAvailable() > 0)
            oku();
    }

    // Takes one whole request off the buffer and answers it; false when none is complete yet or
    // the connection was closed.
    bool istekIsle(QTcpSocket* s, EntegratorBaglantisi& b)
    {
        const qsizetype son = b.tampon.indexOf("\r\n\r\n");
        if (son < 0)
            return false;
        Istek ist;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes
        // off. value() gives an empty text for a missing part, so a malformed request line does
        // not go out of range.
        const QList<QByteArray> satirlar = b.tampon.left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        ist.yontem = ilk.value(0);
        ist.yol = ilk.value(1);
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const qsizetype iki = satirlar[i].indexOf(':');
            if (iki > 0)
                ist.basliklar[satirlar[i].left(iki).trimmed().toLower()] = satirlar[i].mid(iki + 1).trimmed();
        }
        // A missing length counts as 0, which is the usual case of a GET. With the blank line
        // found at 120 and a length of 50, the request takes 120 + 4 + 50 = 174 bytes; whatever
        // follows stays in the buffer for the next round.
        const qsizetype uzunluk = ist.basliklar.value("content-length").toLongLong();
        if (b.tampon.size() < son + 4 + uzunluk)
            return false;
        ist.govde = b.tampon.mid(son + 4, uzunluk);
        b.tampon.remove(0, son + 4 + uzunluk);
        ist.baglanti = b.no;

        QByteArray action = ist.basliklar.value("soapaction");
        if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"'))
            action = action.mid(1, action.size() - 2);
        ist.soapAction = QString::fromUtf8(action);

        QDomDocument belge;
        QDomElement ilkEleman;
        // Namespace processing is on because localName() is empty without it.
        if (ist.yontem == "POST" && belge.setContent(ist.govde, true)) {
            const QDomElement govde = belge.documentElement().firstChildElement();
            // Goes through all children of the envelope, since a Header may come before the Body.
            for (QDomElement e = govde; !e.isNull(); e = e.nextSiblingElement())
                if (e.localName() == u"Body"_s)
                    ilkEleman = e.firstChildElement();
        }
        const QUrl url(QString::fromUtf8(ist.yol));
        if (ist.yontem == "GET")
            ist.islem = url.query() == u"wsdl"_s ? u"wsdl"_s : QString();
        else if (!ist.soapAction.isEmpty())
            ist.islem = entegratorIslemAdi(ist.soapAction);
        else
            ist.islem = entegratorIslemAdi(ilkEleman.localName());

        std::optional<EntegratorArizasi> ariza;
        Isleyici isleyici;
        {
            QMutexLocker l(&m_kilit);
            m_istekler << ist;
            // The first entry that fits is used, in the order of adding, and a request uses up one
            // count of one entry. With BosHata added twice for "Login", `kalan` goes 2, 1, 0 and
            // the third Login is answered normally. The entry is copied because the list may
            // change once the lock is released.
            for (EntegratorArizasi& a : m_arizalar) {
                if (a.kalan > 0 && (a.islem.isEmpty() || a.islem == ist.islem)) {
                    --a.kalan;
                    ariza = a;
                    break;
                }
            }
            // The key of path and operation ("/efatura Login") is looked up first, then the
            // operation alone. The copy is called after the lock is released, so a handler may
            // itself add handlers or faults; under this non-recursive lock it would deadlock.
            isleyici = m_isleyiciler.value(url.path() + u' ' + ist.islem, m_isleyiciler.value(ist.islem));
        }

        // The request is already recorded here, though its handler does not run.
        if (ariza && ariza->tur == Ariza::BaglantiKopar) {
            s->abort();
            return false;
        }
        if (ariza && ariza->tur == Ariza::IsleyipKopar) {
            // The reply is dropped, but what the handler changed stays, as when a service did the
            // work and its answer was lost.
            olagan(ist, url, ilkEleman, isleyici);
            s->abort();
            return false;
        }
        if (ariza && ariza->tur == Ariza::HazirYanit && ariza->isle)
            olagan(ist, url, ilkEleman, isleyici);
        // Only the chosen branch is evaluated, so olagan runs here just for requests without a
        // replacing reply. Gecikme and Dtd fall through to it and alter its reply further down.
        Yanit y = ariza && ariza->tur == Ariza::HazirYanit ? *ariza->hazir
            : ariza && ariza->tur == Ariza::SoapHatasi     ? Yanit(500, arizaYaz(u"Enjekte edilen hata"_s, 9999))
            : ariza && ariza->tur == Ariza::BosHata        ? Yanit(500, {})
            : ariza && ariza->tur == Ariza::XmlDegil       ? Yanit(200, "Bu bir XML belgesi değil")
                                                           : olagan(ist, url, ilkEleman, isleyici);
        if (ariza && ariza->tur == Ariza::Dtd)
            y.govde = entegratorDtdEkle(y.govde);

        const bool kapat = ist.basliklar.value("connection").toLower() == "close";
        // Built after the DTD was put in, so that Content-Length counts it too.
        QByteArray cevap = "HTTP/1.1 " + QByteArray::number(y.durum) + (y.durum < 400 ? " OK" : " Error")
            + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(y.govde.size())
            + (kapat ? "\r\nConnection: close" : "") + "\r\n\r\n" + y.govde;
        if (ariza && ariza->tur == Ariza::Gecikme) {
            QPointer<QTcpSocket> p(s);
            // A timer instead of a sleep keeps the server's thread free for other connections. The
            // client may have given up meanwhile, so the socket's state is looked at again before
            // writing.
            QTimer::singleShot(ariza->gecikmeMs, s, [p, cevap, kapat] {
                if (p && p->state() == QAbstractSocket::ConnectedState) {
                    p->write(cevap);
                    if (kapat)
                        p->disconnectFromHost();
                }
            });
            return true;
        }
        s->write(cevap);
        if (kapat) {
            // Unlike abort(), this sends the pending bytes before it closes.
            s->disconnectFromHost();
            return false;
        }
        return true;
    }

    // The reply without a fault. Its own SOAP faults carry code 1 for a body that could not be
    // read, 2 for an operation without a handler and 3 for a handler's exception without a code.
    Yanit olagan(const Istek& ist, const QUrl& url, const QDomElement& ilkEleman, const Isleyici& isleyici) const
    {
        if (ist.yontem == "GET") {
            if (ist.islem == u"wsdl"_s && url.path() == u"/efatura"_s)
                return Yanit(200, tanim(m_adlar.eFaturaServis, m_adlar.eFaturaPort, url.path()));
            if (ist.islem == u"wsdl"_s && url.path() == u"/eirsaliye"_s)
                return Yanit(200, tanim(m_adlar.eIrsaliyeServis, m_adlar.eIrsaliyePort, url.path()));
            return Yanit(404, "Bulunamadı");
        }
        if (ilkEleman.isNull())
            return Yanit(500, arizaYaz(u"İstek okunamadı"_s, 1));
        if (!isleyici)
            return Yanit(500, arizaYaz(u"Bilinmeyen işlem: "_s + ist.islem, 2));
        try {
            return isleyici(ilkEleman);
        } catch (const KodluAriza& e) {
            return Yanit(500, arizaYaz(QString::fromUtf8(e.what()), e.kod));
        } catch (const std::exception& e) {
            return Yanit(500, arizaYaz(QString::fromUtf8(e.what()), 3));
        }
    }

    QByteArray arizaYaz(const QString& mesaj, int kod) const
    {
        return YerelEntegrator::arizaZarfiYaz(m_adlar.servisNamespace, mesaj, kod, {}, {});
    }

    // The real port comes after a decoy of another protocol and under a decoy service of the same
    // port name: the client has to go by both names.
    QByteArray tanim(const QString& servis, const QString& port, const QString& yol) const
    {
        // The multi-argument arg() fills all places in one pass, so a "%" in a name is not taken
        // for a place. The decoys lead to /yanlis; a handler set for the operation alone would
        // still answer there, and then only the recorded path shows the wrong choice.
        return uR"(<?xml version="1.0" encoding="utf-8"?>
<wsdl:definitions xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:soap12="http://schemas.xmlsoap.org/wsdl/soap12/" xmlns:tns="%1" targetNamespace="%1">
  <wsdl:service name="%2Eski">
    <wsdl:port name="%3" binding="tns:Baglama"><soap:address location="%5"/></wsdl:port>
  </wsdl:service>
  <wsdl:service name="%2">
    <wsdl:port name="%3Soap12" binding="tns:Baglama12"><soap12:address location="%5"/></wsdl:port>
    <wsdl:port name="%3" binding="tns:Baglama"><soap:address location="%4"/></wsdl:port>
  </wsdl:service>
</wsdl:definitions>
)"_s.arg(m_adlar.servisNamespace, servis, port, adres(yol), adres(u"/yanlis"_s))
            .toUtf8();
    }

    // Must stay before m_kurucu, whose constructor moves it to this thread; members are also
    // destroyed in reverse order.
    QThread m_thread;
    Kurucu m_kurucu { &m_thread };
    QSslServer* m_ssl = nullptr;
    quint16 m_port = 0;
};

YerelEntegrator::YerelEntegrator()
    : YerelEntegrator(Adlar {})
{
}

YerelEntegrator::YerelEntegrator(const Adlar& adlar)
    : m_sunucu(std::make_unique<Sunucu>(adlar))
{
}

// Defined here because unique_ptr needs the complete Sunucu to delete it, and the header only
// declares that class.
YerelEntegrator::~YerelEntegrator() = default;

QString YerelEntegrator::adres(const QString& yol) const
{
    return m_sunucu->adres(yol);
}

void YerelEntegrator::isleyici(const QString& islem, Isleyici f)
{
    QMutexLocker l(&m_sunucu->m_kilit);
    m_sunucu->m_isleyiciler[islem] = std::move(f);
}

void YerelEntegrator::isleyici(const QString& yol, const QString& islem, Isleyici f)
{
    // The same key that istekIsle builds. The lock is left to the other overload, as taking it
    // here too would deadlock.
    isleyici(yol + u' ' + islem, std::move(f));
}

QString YerelEntegrator::servisNamespace() const
{
    return m_sunucu->m_adlar.servisNamespace;
}

void YerelEntegrator::arizaEkle(Ariza ariza, int adet, const QString& islem, int gecikmeMs)
{
    QMutexLocker l(&m_sunucu->m_kilit);
    // With `adet` 0 or less the entry never matches.
    m_sunucu->m_arizalar.append({ ariza, adet, islem, gecikmeMs });
}

void YerelEntegrator::yanitEkle(const Yanit& y, int adet, const QString& islem, bool isle)
{
    QMutexLocker l(&m_sunucu->m_kilit);
    m_sunucu->m_arizalar.append({ Ariza::HazirYanit, adet, islem, 0, y, isle });
}

void YerelEntegrator::arizalariTemizle()
{
    QMutexLocker l(&m_sunucu->m_kilit);
    // A request that has already picked its fault keeps its copy and still gets it.
    m_sunucu->m_arizalar.clear();
}

QList<YerelEntegrator::Istek> YerelEntegrator::istekler() const
{
    QMutexLocker l(&m_sunucu->m_kilit);
    // The copy is made while the lock is held, so the test can go through it while the server adds
    // more.
    return m_sunucu->m_istekler;
}

int YerelEntegrator::baglantiSayisi() const
{
    QMutexLocker l(&m_sunucu->m_kilit);
    return m_sunucu->m_baglantilar;
}

QByteArray YerelEntegrator::zarf(const QString& govdeIcerigi)
{
    // The content goes in unescaped and must be well-formed XML; it may use the "soap" prefix, as
    // the fault text below does.
    return (u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<soap:Envelope xmlns:soap=\"%1\"><soap:Body>%2</soap:Body></soap:Envelope>"_s)
        .arg(kSoapNs, govdeIcerigi)
        .toUtf8();
}

QByteArray YerelEntegrator::arizaZarfi(
    const QString& faultString, int hataKodu, const QString& kisa, const QString& uzun) const
{
    return arizaZarfiYaz(m_sunucu->m_adlar.servisNamespace, faultString, hataKodu, kisa, uzun);
}

// Static so that Sunucu can use it without a YerelEntegrator. The texts are escaped, so a message
// with "<" or "&" keeps the envelope readable, and the code is turned into text to fit the
// one-pass arg() call.
QByteArray YerelEntegrator::arizaZarfiYaz(
    const QString& ns, const QString& faultString, int hataKodu, const QString& kisa, const QString& uzun)
{
    // RequestFault is in the service namespace, its members unqualified.
    return zarf(u"<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%1</faultstring><detail>"
                "<ns1:RequestFault xmlns:ns1=\"%2\"><INTL_TXN_ID>0</INTL_TXN_ID><ERROR_CODE>%3</ERROR_CODE>"
                "<ERROR_SHORT_DES>%4</ERROR_SHORT_DES><ERROR_LONG_DES>%5</ERROR_LONG_DES></ns1:RequestFault>"
                "</detail></soap:Fault>"_s.arg(faultString.toHtmlEscaped(), ns.toHtmlEscaped(),
                    QString::number(hataKodu), kisa.toHtmlEscaped(), uzun.toHtmlEscaped()));
}
