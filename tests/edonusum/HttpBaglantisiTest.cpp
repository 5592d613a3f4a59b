// The SOAP client's own HTTP/1.1: the reply reader fed whole and byte by byte, and the kept
// connection against a plain scripted server on the test's thread (the client's local event
// loop serves it): reuse, closing, the single second sending, the request as written.
#include "edonusum/soap/HttpBaglantisi.h"
#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapIstemci.h"
#include "support/QStringPrinter.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Asama = THttpYanitOkuyucu::Asama;

struct OkumaDurumu {
    const char* ad;
    QByteArray yanit;
    bool kapanir = false; // the connection ends after the bytes
    int durum = 0; // 0: the reply is refused
    QByteArray govde; // or a part of the error
    bool baglantiKapanacak = false;
};

const QByteArray kUzunDeger(THttpYanitOkuyucu::kBaslikSiniri, 'a');

const QList<OkumaDurumu> kOkumalar = {
    { "content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 200, "hello" },
    { "names in any case", "HTTP/1.1 500 Hata\r\ncontent-LENGTH: 3\r\nCONNECTION: Close\r\n\r\nabc", false, 500, "abc",
        true },
    { "chunked with extension, trailer",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n4;x=y\r\nWiki\r\nA\r\n"
        "pedia in c\r\n0\r\nX-Son: 1\r\n\r\n",
        false, 200, "Wikipedia in c" },
    { "chunked over a length",
        "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", false, 200,
        "abc" },
    { "up to the close", "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<a/>\r\n", true, 200, "<a/>\r\n", true },
    { "unknown coding runs to the close", "HTTP/1.1 200 OK\r\nTransfer-Encoding: ozel\r\n\r\nxyz", true, 200, "xyz",
        true },
    { "1.0 closes", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false, 200, "ok", true },
    { "1.0 asking to keep", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok", false, 200,
        "ok" },
    { "interim reply first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false,
        201, "ok" },
    { "no content", "HTTP/1.1 204 No Content\r\n\r\n", false, 204, "" },
    { "redirect read as any status", "HTTP/1.1 302 Found\r\nLocation: https://x/\r\nContent-Length: 0\r\n\r\n", false,
        302, "" },
    { "bare line ends", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, 200, "ok" },
    { "bytes after the reply", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP", false, 200, "ok", true },
    { "header near the limit", "HTTP/1.1 200 OK\r\nX: " + kUzunDeger.left(60000) + "\r\nContent-Length: 1\r\n\r\nx",
        false, 200, "x" },

    { "status without code", "HTTP/1.1 OK\r\n\r\n", false, 0, "durum satırı bozuk" },
    { "not HTTP", "<html><body>hata</body></html>\r\n\r\n", false, 0, "durum satırı bozuk" },
    { "HTTP/2 text", "HTTP/2 200\r\n\r\n", false, 0, "durum satırı bozuk" },
    { "header over the limit", "HTTP/1.1 200 OK\r\nX: " + kUzunDeger + "\r\n\r\n", false, 0, "64 KiB" },
    { "line over the limit", "HTTP/1.1 200 OK" + kUzunDeger, false, 0, "64 KiB" },
    { "bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, 0, "parça boyu" },
    { "chunk longer than said", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n", false, 0,
        "boyundan uzun" },
    { "bad length", "HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\n", false, 0, "Content-Length" },
    { "lengths disagree", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok", false, 0,
        "Content-Length" },
    { "compressed", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 2\r\n\r\nok", false, 0, "kodlama" },
    { "body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, 0, "tamamlanmadan" },
    { "chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", true, 0,
        "tamamlanmadan" },
};

TEST(SoapHttpYanitOkuyucu, ReadsWholeOrByteByByteAlike)
{
    for (const OkumaDurumu& d : kOkumalar) {
        for (const qsizetype parca : { d.yanit.size(), qsizetype(1) }) {
            SCOPED_TRACE(std::string(d.ad) + (parca == 1 ? " (byte by byte)" : ""));
            THttpYanitOkuyucu o;
            for (qsizetype i = 0; i < d.yanit.size() && !o.bitti() && !o.hatali(); i += parca)
                o.ekle(d.yanit.mid(i, parca));
            if (d.kapanir) {
                EXPECT_FALSE(o.bitti());
                o.kapandi();
            }
            if (d.durum == 0) {
                ASSERT_TRUE(o.hatali());
                EXPECT_TRUE(o.hata().contains(QString::fromUtf8(d.govde))) << qPrintable(o.hata());
                continue;
            }
            ASSERT_TRUE(o.bitti()) << qPrintable(o.hata());
            EXPECT_EQ(o.durum(), d.durum);
            EXPECT_EQ(o.govde(), d.govde);
            if (parca > 1) // a reply fed byte by byte has no bytes after it yet
                EXPECT_EQ(o.baglantiKapanacak(), d.baglantiKapanacak);
        }
    }
}

// Plain HTTP on 127.0.0.1 answering each whole request with the next scripted step.
class BetikSunucu {
public:
    enum class Son { Ac, Kapat, Kopar }; // keep the connection, close it after the bytes, reset it
    struct Adim {
        QByteArray yanit;
        Son son = Son::Ac;
    };
    struct Alinan {
        int baglanti;
        QByteArray metin;
    };

    BetikSunucu()
    {
        QObject::connect(&m_sunucu, &QTcpServer::newConnection, &m_sunucu, [this] {
            while (QTcpSocket* s = m_sunucu.nextPendingConnection()) {
                const int no = ++m_baglantilar;
                auto tampon = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, no, tampon] {
                    *tampon += s->readAll();
                    while (istekAl(s, no, *tampon)) { }
                });
            }
        });
        m_sunucu.listen(QHostAddress::LocalHost);
    }
    QString adres(const QString& yol) const
    {
        return u"http://127.0.0.1:%1%2"_s.arg(QString::number(m_sunucu.serverPort()), yol);
    }
    void ekle(const QList<Adim>& adimlar) { m_adimlar.insert(m_adimlar.end(), adimlar.begin(), adimlar.end()); }
    QList<Alinan> alinanlar;

private:
    bool istekAl(QTcpSocket* s, int no, QByteArray& tampon)
    {
        const qsizetype son = tampon.indexOf("\r\n\r\n");
        if (son < 0)
            return false;
        const qsizetype uzunlukBasi = tampon.left(son).toLower().indexOf("content-length: ");
        const qsizetype uzunluk = uzunlukBasi < 0
            ? 0
            : tampon.mid(uzunlukBasi + 16, tampon.indexOf('\r', uzunlukBasi) - uzunlukBasi - 16).toLongLong();
        if (tampon.size() < son + 4 + uzunluk)
            return false;
        alinanlar.append({ no, tampon.left(son + 4 + uzunluk) });
        tampon.remove(0, son + 4 + uzunluk);
        const Adim a
            = m_adimlar.empty() ? Adim { "HTTP/1.1 599 Betik bitti\r\nContent-Length: 0\r\n\r\n" } : m_adimlar.front();
        if (!m_adimlar.empty())
            m_adimlar.pop_front();
        s->write(a.yanit);
        if (a.son == Son::Kopar)
            s->abort();
        else if (a.son == Son::Kapat)
            s->disconnectFromHost();
        return a.son == Son::Ac;
    }

    QTcpServer m_sunucu;
    int m_baglantilar = 0;
    std::deque<Adim> m_adimlar;
};

QByteArray tamam(const QByteArray& govde, const QByteArray& ek = {})
{
    return "HTTP/1.1 200 OK\r\n" + ek + "Content-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde;
}

TEST(SoapHttpBaglantisi, KeepsClosesAndSendsAgainOnlyWhenAKeptConnectionDroppedUnanswered)
{
    using Adim = BetikSunucu::Adim;
    using Son = BetikSunucu::Son;
    struct Durum {
        const char* ad;
        QList<Adim> adimlar;
        QList<QByteArray> sonuclar; // per call: the body, or "!" and a part of the error
        QList<int> baglantilar; // of the requests the server got
    };
    const QList<Durum> durumlar = {
        { "kept", { { tamam("a") }, { tamam("b") }, { tamam("c") } }, { "a", "b", "c" }, { 1, 1, 1 } },
        { "closed on request", { { tamam("a", "Connection: close\r\n") }, { tamam("b") } }, { "a", "b" }, { 1, 2 } },
        { "read up to the close", { { "HTTP/1.1 200 OK\r\n\r\nsonuna kadar", Son::Kapat }, { tamam("b") } },
            { "sonuna kadar", "b" }, { 1, 2 } },
        { "chunked",
            { { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n" }, { tamam("b") } },
            { "ab", "b" }, { 1, 1 } },
        { "kept one dropped", { { tamam("a") }, { {}, Son::Kopar }, { tamam("b") } }, { "a", "b" }, { 1, 1, 2 } },
        { "kept one closed", { { tamam("a") }, { {}, Son::Kapat }, { tamam("b") } }, { "a", "b" }, { 1, 1, 2 } },
        { "dropped again", { { tamam("a") }, { {}, Son::Kopar }, { {}, Son::Kopar }, { tamam("c") } },
            { "a", "!", "c" }, { 1, 1, 2, 3 } },
        { "new one dropped", { { {}, Son::Kapat }, { tamam("b") } }, { "!", "b" }, { 1, 2 } },
        { "dropped after a part",
            { { tamam("a") }, { "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", Son::Kapat }, { tamam("c") } },
            { "a", "!tamamlanmadan", "c" }, { 1, 1, 2 } },
        { "bad status line", { { "FOO 200\r\n\r\n" }, { tamam("b") } }, { "!durum satırı bozuk", "b" }, { 1, 2 } },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        BetikSunucu sunucu;
        sunucu.ekle(d.adimlar);
        THttpBaglantisi b;
        const QByteArray govde = "<x/>";
        for (const QByteArray& beklenen : d.sonuclar) {
            const THttpBaglantisi::Sonuc s = b.istek("POST", QUrl(sunucu.adres(u"/s"_s)), {}, &govde, 5000);
            if (beklenen.startsWith('!')) {
                EXPECT_EQ(s.hata, THttpBaglantisi::Hata::Ag);
                EXPECT_TRUE(s.hataMetni.contains(QString::fromUtf8(beklenen.mid(1)))) << qPrintable(s.hataMetni);
            } else {
                EXPECT_EQ(s.hata, THttpBaglantisi::Hata::Yok) << qPrintable(s.hataMetni);
                EXPECT_EQ(s.govde, beklenen);
            }
        }
        QList<int> baglantilar;
        for (const BetikSunucu::Alinan& a : sunucu.alinanlar)
            baglantilar << a.baglanti;
        EXPECT_EQ(baglantilar, d.baglantilar);
    }
}

TEST(SoapHttpBaglantisi, RequestsGoOutAsWritten)
{
    BetikSunucu sunucu;
    sunucu.ekle({ { tamam("<r/>") }, { tamam("<wsdl/>") } });
    TSoapIstemci c;
    c.adresKullan(sunucu.adres(u"/efatura"_s));
    const QByteArray zarf = "<Envelope>ş</Envelope>";
    EXPECT_EQ(c.gonder(u"LoginRequest"_s, zarf), "<r/>");
    THttpBaglantisi b;
    EXPECT_EQ(b.istek("GET", QUrl(sunucu.adres(u"/yok%2Fx?wsdl"_s)), {}, nullptr, 5000).govde, "<wsdl/>");

    const QByteArray host = "Host: 127.0.0.1:" + sunucu.adres({}).section(u':', 2).toUtf8() + "\r\n";
    ASSERT_EQ(sunucu.alinanlar.size(), 2);
    EXPECT_EQ(sunucu.alinanlar[0].metin,
        "POST /efatura HTTP/1.1\r\n" + host
            + "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"LoginRequest\"\r\nContent-Length: "
            + QByteArray::number(zarf.size()) + "\r\nConnection: keep-alive\r\n\r\n" + zarf);
    EXPECT_EQ(sunucu.alinanlar[1].metin, "GET /yok%2Fx?wsdl HTTP/1.1\r\n" + host + "Connection: keep-alive\r\n\r\n");
}

TEST(SoapHttpBaglantisi, TimeOutCoversTheWholeExchangeAndTheNextRequestOpensAnew)
{
    BetikSunucu sunucu;
    sunucu.ekle({ { tamam("a") }, { "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nab" }, { tamam("c") } });
    THttpBaglantisi b;
    const QUrl url(sunucu.adres(u"/s"_s));
    EXPECT_EQ(b.istek("GET", url, {}, nullptr, 5000).govde, "a");
    // Bytes keep the exchange going, but not past its time.
    EXPECT_EQ(b.istek("GET", url, {}, nullptr, 200).hata, THttpBaglantisi::Hata::ZamanAsimi);
    EXPECT_EQ(b.istek("GET", url, {}, nullptr, 5000).govde, "c");
    EXPECT_EQ(b.acilanBaglanti(), 2);
}

TEST(SoapHttpBaglantisi, OnlyHttpAndHttpsAddressesAreUsed)
{
    TSoapIstemci c;
    for (const QString& adres : { u"ftp://127.0.0.1/efatura"_s, u"file:///tmp/x"_s, u"http:///efatura"_s }) {
        SCOPED_TRACE(qPrintable(adres));
        c.adresKullan(adres);
        try {
            c.gonder(u"LoginRequest"_s, "<x/>");
            ADD_FAILURE() << "no error";
        } catch (const TSoapHatasi& h) {
            EXPECT_EQ(h.tur, TSoapHatasi::Tur::Tasima);
            EXPECT_TRUE(h.mesaj.contains(u"adres geçerli değil"_s)) << qPrintable(h.mesaj);
        }
    }
}

} // namespace
