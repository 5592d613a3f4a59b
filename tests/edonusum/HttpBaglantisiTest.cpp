// The SOAP client's HTTP over libcurl against a hostile scripted server on the test's thread (the
// client's local event loop serves it): huge and endless replies, slow and stalled ones, a
// redirect, dropped connections for a change and for a query, bad certificates, addresses a
// password must not go to, a reply trickling above the rate floor until the deadline, and a
// cancel in the wait window. Memory and time stay bounded in every case.
#include "platform/http/HttpBaglantisi.h"
#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapIstemci.h"
#include "support/QStringPrinter.h"
#include "support/TestCertificateSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The peak resident memory since the last reset, in MB (Linux).
void tepeBellekSifirla()
{
    // Writing 5 here makes the kernel set VmHWM back to the current resident size, so a later
    // reading covers only what happened since. Where the file can't be opened nothing is reset.
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
qint64 tepeBellekMb()
{
    // Returns 0 when the file or the line is missing; two such readings then differ by 0.
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("VmHWM:"))
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return 0;
}

// A certificate for 127.0.0.1 that ran out years ago.
struct EskiSertifika {
    // The folder and the files in it go when this object is destroyed, so the paths below are good
    // only while it lives.
    QTemporaryDir klasor;
    QString sertifika, anahtar, hata;
    EskiSertifika()
    {
        sertifika = klasor.filePath(u"cert.pem"_s);
        anahtar = klasor.filePath(u"key.pem"_s);
        // "openssl ca" wants its database file to exist, even empty. Opening for writing creates
        // it, and the temporary closes it at once.
        QFile(klasor.filePath(u"index.txt"_s)).open(QIODevice::WriteOnly);
        QFile seri(klasor.filePath(u"serial"_s));
        QFile ayar(klasor.filePath(u"ca.cnf"_s));
        if (!seri.open(QIODevice::WriteOnly) || !ayar.open(QIODevice::WriteOnly)) {
            hata = u"files"_s;
            return;
        }
        // Both files are closed before openssl runs, since QFile buffers its writes and another
        // process would otherwise read them empty.
        seri.write("01\n");
        seri.close();
        ayar.write("[ca]\ndefault_ca=c\n[c]\ndatabase=index.txt\nserial=serial\nnew_certs_dir=.\ndefault_md=sha256\n"
                   "policy=p\ncopy_extensions=copy\nunique_subject=no\n[p]\ncommonName=supplied\n");
        ayar.close();
        // Runs openssl and waits up to a minute. It writes progress to its error output even when
        // it succeeds, so that text is kept only after a failure.
        const auto calistir = [this](const QStringList& arg) {
            QProcess p;
            p.setWorkingDirectory(klasor.path());
            p.start(u"openssl"_s, arg);
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                hata += QString::fromLocal8Bit(p.readAllStandardError());
        };
        calistir({ u"req"_s, u"-new"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-subj"_s, u"/CN=127.0.0.1"_s,
            u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, anahtar, u"-out"_s, u"req.csr"_s });
        // "ca" is used for the signing because it takes explicit start and end dates. The
        // certificate is signed with its own key and was valid for one day, 1 to 2 January 2020.
        calistir({ u"ca"_s, u"-batch"_s, u"-config"_s, u"ca.cnf"_s, u"-selfsign"_s, u"-keyfile"_s, anahtar, u"-in"_s,
            u"req.csr"_s, u"-startdate"_s, u"20200101000000Z"_s, u"-enddate"_s, u"20200102000000Z"_s, u"-out"_s,
            sertifika });
    }
};

// Plain HTTP, or TLS with the given certificate, on 127.0.0.1, answering each whole request with
// the next scripted step.
class DusmanSunucu {
public:
    enum class Tur {
        Yanit, // the bytes, the connection kept
        Kapat, // closes without a reply
        Sonsuz, // the bytes, then 1 MB pieces for ever
        SonsuzParcali, // the bytes, then 1 MB chunks for ever
        Damla, // the bytes, then `parca` pieces of `boy` bytes every `aralikMs`
        Durgun, // the bytes, then nothing
    };
    // The last three fields count only for Damla. { Damla, head, 30, 50 } sends the head, then 30
    // pieces of 100 bytes 50 ms apart: 3000 bytes in 1.5 seconds.
    struct Adim {
        Tur tur = Tur::Yanit;
        QByteArray yanit;
        int parca = 0;
        int aralikMs = 0;
        int boy = 100;
    };
    // One request that arrived whole. The body is not kept, only the length its header announced,
    // so a 12 MB send costs nothing here.
    struct Alinan {
        int baglanti;
        QByteArray basliklar;
        qint64 govdeBoyu;
    };

    // An empty certificate path chooses plain HTTP. No port is passed to listen(), so the system
    // picks a free one and several servers can run side by side; adres() reads it back.
    explicit DusmanSunucu(const QString& sertifika = {}, const QString& anahtar = {})
    {
        if (!sertifika.isEmpty()) {
            auto* ssl = new QSslServer;
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            QFile s(sertifika), a(anahtar);
            if (s.open(QIODevice::ReadOnly) && a.open(QIODevice::ReadOnly)) {
                tls.setLocalCertificate(QSslCertificate(&s, QSsl::Pem));
                tls.setPrivateKey(QSslKey(&a, QSsl::Rsa, QSsl::Pem));
            }
            ssl->setSslConfiguration(tls);
            m_sunucu.reset(ssl);
            m_sema = u"https"_s;
        } else {
            m_sunucu = std::make_unique<QTcpServer>();
        }
        // QSslServer queues a socket only once its handshake is done, so a client that rejects the
        // certificate never reaches baglantiAl(). The loop is there because several connections
        // may be waiting at one signal.
        QObject::connect(m_sunucu.get(), &QTcpServer::pendingConnectionAvailable, m_sunucu.get(), [this] {
            while (QTcpSocket* s = m_sunucu->nextPendingConnection())
                baglantiAl(s);
        });
        m_sunucu->listen(QHostAddress::LocalHost);
    }
    // `host` changes only the name in the address; the server still listens on 127.0.0.1. Passing
    // "localhost" lets a test reach the same server under another name.
    QString adres(const QString& yol, const QString& host = u"127.0.0.1"_s) const
    {
        return u"%1://%2:%3%4"_s.arg(m_sema, host, QString::number(m_sunucu->serverPort()), yol);
    }
    // Steps are added to the end and used up in order by all connections together, whichever one a
    // request comes on.
    void ekle(const QList<Adim>& adimlar) { m_adimlar.insert(m_adimlar.end(), adimlar.begin(), adimlar.end()); }
    // Reads at most `bayt` of a request every `aralikMs`.
    void yavasOku(int bayt, int aralikMs)
    {
        // Set this before the client connects: baglantiAl() chooses between timed and immediate
        // reading once for each connection.
        m_yavasBayt = bayt;
        m_yavasAralik = aralikMs;
    }
    // In the order the requests were completed, including those that were dropped without a reply.
    QList<Alinan> alinanlar;
    int baglantilar = 0;

private:
    // State of one connection, shared with its read handler. `tampon` holds the bytes received
    // that do not yet make up a whole request.
    struct Baglanti {
        int no = 0;
        QByteArray tampon;
    };

    void baglantiAl(QTcpSocket* s)
    {
        auto b = std::make_shared<Baglanti>();
        b->no = ++baglantilar;
        QPointer<QTcpSocket> p(s);
        // Runs for each arrival, or each timer tick in slow mode. One read may complete several
        // requests, hence the loop; the socket is checked again each time because answering may
        // have ended it.
        const auto oku = [this, p, b] {
            if (!p)
                return;
            b->tampon += m_yavasBayt > 0 ? p->read(m_yavasBayt) : p->readAll();
            while (p && istekAl(p, *b)) { }
        };
        if (m_yavasBayt > 0) {
            // Both Qt's buffer and the kernel's are made small. Otherwise they would swallow much
            // of the body at full speed and the sender would hardly notice the slow reader.
            s->setReadBufferSize(m_yavasBayt);
            s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, m_yavasBayt);
            auto* saat = new QTimer(s);
            QObject::connect(saat, &QTimer::timeout, s, oku);
            saat->start(m_yavasAralik);
        } else {
            QObject::connect(s, &QIODevice::readyRead, s, oku);
            // readyRead tells only of new data. Bytes that came before the connect above would lie
            // unread until more arrived, so they are taken now.
            if (s->bytesAvailable() > 0)
                oku();
        }
    }

    // Takes one whole request off the buffer and plays the next step. Returns true only if the
    // connection can serve another request, which is what keeps the caller's loop going.
    bool istekAl(QTcpSocket* s, Baglanti& b)
    {
        const qsizetype son = b.tampon.indexOf("\r\n\r\n");
        if (son < 0)
            return false;
        const QByteArray basliklar = b.tampon.left(son);
        // The search runs on a lower-case copy because header names ignore case; the positions are
        // the same in the original. 16 is the length of "content-length: ". If this is the last
        // header no '\r' follows, and mid() then runs to the end.
        const qsizetype bas = basliklar.toLower().indexOf("content-length: ");
        const qint64 uzunluk
            = bas < 0 ? 0 : basliklar.mid(bas + 16, basliklar.indexOf('\r', bas) - bas - 16).toLongLong();
        // 4 is the blank line after the headers. With 50 bytes of headers and a body of 4, nothing
        // is answered until 58 bytes are there.
        if (b.tampon.size() < son + 4 + uzunluk)
            return false;
        // Recorded before the step is played, so a request that is then dropped counts too. The
        // tests on repeated queries depend on this.
        alinanlar.append({ b.no, basliklar, uzunluk });
        b.tampon.remove(0, son + 4 + uzunluk);
        // A request beyond the script gets a 599 at once, so it shows up as a wrong status instead
        // of a wait until the time-out.
        const Adim a = m_adimlar.empty() ? Adim { Tur::Yanit, "HTTP/1.1 599 Betik bitti\r\nContent-Length: 0\r\n\r\n" }
                                         : m_adimlar.front();
        if (!m_adimlar.empty())
            m_adimlar.pop_front();
        if (a.tur == Tur::Kapat) {
            s->abort();
            return false;
        }
        s->write(a.yanit);
        QPointer<QTcpSocket> p(s);
        if (a.tur == Tur::Sonsuz || a.tur == Tur::SonsuzParcali) {
            const QByteArray parca(1024 * 1024, 'x');
            // 100000 is hexadecimal for 1048576, the size of the piece, as chunked encoding
            // requires.
            const QByteArray yazilacak = a.tur == Tur::Sonsuz ? parca : "100000\r\n" + parca + "\r\n";
            // Tops the socket up to at least two pieces and less than three. The server shares the
            // process whose memory is measured, so it must not queue without limit; the state
            // check ends the flow when the client hangs up.
            const auto doldur = [p, yazilacak] {
                while (p && p->state() == QAbstractSocket::ConnectedState && p->bytesToWrite() < 2 * yazilacak.size())
                    p->write(yazilacak);
            };
            QObject::connect(s, &QIODevice::bytesWritten, s, doldur);
            // The first fill has to be made by hand in order to start the chain: bytesWritten
            // comes only after something was written.
            doldur();
        } else if (a.tur == Tur::Damla) {
            auto* saat = new QTimer(s);
            // The count is shared because the handler outlives this call. For 30 pieces, ticks 1
            // to 30 write and tick 31 stops the timer; the connection stays open.
            auto kalan = std::make_shared<int>(a.parca);
            QObject::connect(saat, &QTimer::timeout, s, [p, saat, kalan, boy = a.boy] {
                if (!p || (*kalan)-- <= 0)
                    return saat->stop();
                p->write(QByteArray(boy, 'd'));
            });
            saat->start(a.aralikMs);
        }
        // After the other kinds the reply is unfinished or endless, so a further request on this
        // connection must not be answered behind it.
        return a.tur == Tur::Yanit;
    }

    // Owns the plain or the TLS server. The accepted sockets are its children, and their timers
    // are children of the sockets, so all of them go with it.
    std::unique_ptr<QTcpServer> m_sunucu;
    QString m_sema = u"http"_s;
    std::deque<Adim> m_adimlar;
    int m_yavasBayt = 0;
    int m_yavasAralik = 0;
};

// A complete reply with the right length. `ek` goes in front of the Content-Length header as it
// is, so each line in it must end with "\r\n".
QByteArray tamam(const QByteArray& govde, const QByteArray& ek = {})
{
    return "HTTP/1.1 200 OK\r\n" + ek + "Content-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde;
}

using Adim = DusmanSunucu::Adim;
using DTur = DusmanSunucu::Tur;
using Hata = THttpBaglantisi::Hata;

// Compared word for word in two tests, once for each way a certificate can be refused and once
// beside the log.
const QString kSertifikaHatasi = u"Sunucunun sertifikası doğrulanamadı: güvenilen bir kuruluşça verilmemiş, süresi "
                                 "geçmiş ya da bu adrese ait değil."_s;

TEST(SoapHttpBaglantisi, HostileRepliesEndWithinBoundedMemoryAndTime)
{
    constexpr qint64 kMb = 1024 * 1024;
    // The rows fill these fields by position, so a new field belongs at the end. `durum` and
    // `govdeBoyu` are compared only when `hata` is Yok.
    struct Durum {
        const char* ad;
        QList<Adim> adimlar; // after a first answered query when `tutulan`
        bool degisiklik = false; // a call that changes something
        bool tutulan = false; // on a kept connection
        qint64 istekBoyu = 4;
        Hata hata = Hata::Yok;
        int durum = 200;
        qint64 govdeBoyu = 0; // of the reply
        int alinan = 1; // requests the server got for the call
        int enCokMs = 3000;
        bool yavasOku = false;
        int zamanAsimiMs = 1000;
    };
    // The drip brings 2000 bytes a second for 1.5 seconds, past its 1000 ms time-out, and must
    // succeed. The trickle brings 10 bytes a second and must not. The two size rows with a length
    // announce far more than the 64 MB limit in their headers.
    const QList<Durum> durumlar = {
        { "a length of 10^11", { { DTur::Yanit, "HTTP/1.1 200 OK\r\nContent-Length: 100000000000\r\n\r\nabc" } }, false,
            false, 4, Hata::Boyut },
        { "500 MB by its length",
            { { DTur::Sonsuz, "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(500 * kMb) + "\r\n\r\n" } },
            false, false, 4, Hata::Boyut },
        { "endless chunks", { { DTur::SonsuzParcali, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" } }, false,
            false, 4, Hata::Boyut, 0, 0, 1, 10000 },
        { "endless up to the close", { { DTur::Sonsuz, "HTTP/1.1 200 OK\r\n\r\n" } }, false, false, 4, Hata::Boyut, 0,
            0, 1, 10000 },
        { "a drip that keeps flowing above 1 KB a second",
            { { DTur::Damla, "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n", 30, 50 } }, false, false, 4, Hata::Yok,
            200, 3000, 1, 6000 },
        // 10 bytes a second never leave a second without a byte; the send is not repeated.
        { "a trickle", { { DTur::Damla, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", 1000, 100, 1 } }, true,
            false, 4, Hata::ZamanAsimi, 0, 0, 1, 4000 },
        { "a stall", { { DTur::Durgun, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc" } }, false, false, 4,
            Hata::ZamanAsimi, 0, 0, 1, 4000 },
        // The kernel's buffers hold a few MB that the reader drains after the last byte left.
        { "a slow reader of a large send", { { DTur::Yanit, tamam("ok") } }, true, false, 12 * kMb, Hata::Yok, 200, 2,
            1, 15000, true, 2000 },
        { "a redirect is not followed",
            { { DTur::Yanit, "HTTP/1.1 302 Found\r\nLocation: /baska\r\nContent-Length: 0\r\n\r\n" } }, true, false, 4,
            Hata::Yok, 302 },
        { "a change dropped on a kept connection goes once", { { DTur::Kapat } }, true, true, 4, Hata::Ag, 0, 0, 1 },
        { "a query dropped on a kept connection goes once more", { { DTur::Kapat }, { DTur::Yanit, tamam("b") } },
            false, true, 4, Hata::Yok, 200, 1, 2 },
        { "a query dropped twice", { { DTur::Kapat }, { DTur::Kapat } }, false, true, 4, Hata::Ag, 0, 0, 2 },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DusmanSunucu sunucu;
        // 64 KB every 20 ms is about 3.3 MB a second, so 12 MB takes 192 ticks, some 3.8 seconds:
        // longer than the row's 2000 ms time-out, well under its 15 seconds.
        if (d.yavasOku)
            sunucu.yavasOku(64 * 1024, 20);
        // Queued ahead of the row's own steps, for the query that opens the connection below.
        if (d.tutulan)
            sunucu.ekle({ { DTur::Yanit, tamam("a") } });
        sunucu.ekle(d.adimlar);
        THttpBaglantisi b;
        const QUrl url(sunucu.adres(u"/s"_s));
        const QByteArray ilk = "<x/>";
        // A query leaves its connection open, so the call under test meets a connection that was
        // good a moment ago. That is the case in which repeating is considered.
        if (d.tutulan)
            ASSERT_EQ(b.istek("POST", url, {}, &ilk, 1000, false).govde, "a");
        const int once = int(sunucu.alinanlar.size());
        // Built before the peak is reset, so the 12 MB body is part of the starting figure and not
        // of the growth.
        const QByteArray govde(d.istekBoyu, 'g');
        tepeBellekSifirla();
        const qint64 bellek = tepeBellekMb();
        QElapsedTimer sure;
        sure.start();
        const THttpBaglantisi::Sonuc s = b.istek("POST", url, {}, &govde, d.zamanAsimiMs, d.degisiklik);
        EXPECT_LT(sure.elapsed(), d.enCokMs);
        // Shows that the time-out does not limit the whole exchange as long as data flows. The
        // trickle is also a Damla, but it expects an error and so is left out here.
        if (d.hata == Hata::Yok && (d.yavasOku || d.adimlar.value(0).tur == DTur::Damla))
            EXPECT_GT(sure.elapsed(), d.zamanAsimiMs) << "the exchange outlasted its time-out";
        // The bound lies below the 500 MB reply, so a client that collected it all would fail. The
        // server's own buffers are in this figure too.
        EXPECT_LT(tepeBellekMb() - bellek, 400);
        EXPECT_EQ(s.hata, d.hata) << qPrintable(s.hataMetni);
        EXPECT_EQ(sunucu.alinanlar.size() - once, d.alinan);
        if (d.hata == Hata::Yok) {
            EXPECT_EQ(s.durum, d.durum);
            EXPECT_EQ(s.govde.size(), d.govdeBoyu);
            // Each attempt must carry the full body, the repeated one as well; a resend that did
            // not rewind the body would show here.
            for (const DusmanSunucu::Alinan& a : sunucu.alinanlar.mid(once))
                EXPECT_EQ(a.govdeBoyu, d.istekBoyu);
        } else {
            // A failure hands over no partial body. In all these rows the server had the request,
            // so the result must also say that it may have gone out.
            EXPECT_TRUE(s.govde.isEmpty());
            EXPECT_TRUE(s.istekGitmisOlabilir);
        }
        if (d.hata == Hata::Boyut)
            EXPECT_TRUE(s.hataMetni.contains(u"64 MB sınırını aşıyor"_s)) << qPrintable(s.hataMetni);
        // The text for a flow that is too slow, checked only for the trickle and not for the
        // stall, where nothing comes at all.
        if (d.hata == Hata::ZamanAsimi && d.adimlar.value(0).tur == DTur::Damla)
            EXPECT_EQ(s.hataMetni, u"veri bu süre boyunca saniyede 1024 bayttan yavaş aktı"_s);
    }
}

TEST(SoapHttpBaglantisi, QueriesKeepOneConnectionAndChangesOpenTheirOwn)
{
    DusmanSunucu sunucu;
    for (int i = 0; i < 5; ++i)
        sunucu.ekle({ { DTur::Yanit, tamam("r") } });
    THttpBaglantisi b;
    const QUrl url(sunucu.adres(u"/s"_s));
    const QByteArray govde = "<x/>";
    // The order matters: the query after the first change shows that the change did not replace or
    // close the kept connection.
    for (const bool degisiklik : { false, false, true, false, true }) {
        SCOPED_TRACE(degisiklik);
        EXPECT_EQ(b.istek("POST", url, { { "SOAPAction", "\"X\"" } }, &govde, 5000, degisiklik).govde, "r");
    }
    QList<int> baglantilar;
    for (const DusmanSunucu::Alinan& a : sunucu.alinanlar)
        baglantilar << a.baglanti;
    // A query goes on the kept connection; each change on a new one.
    EXPECT_EQ(baglantilar, QList<int>({ 1, 1, 2, 1, 3 }));
    // The client's own count of opened connections has to agree with what the server saw.
    EXPECT_EQ(b.acilanBaglanti(), 3);
    EXPECT_TRUE(sunucu.alinanlar.value(0).basliklar.contains("SOAPAction: \"X\""));
    // With "Expect: 100-continue" libcurl waits for an interim reply before the body, and this
    // server sends none.
    EXPECT_FALSE(sunucu.alinanlar.value(0).basliklar.toLower().contains("expect:"));
}

TEST(SoapHttpBaglantisi, CertificatesThatCannotBeTrustedGetNoRequest)
{
    ASSERT_TRUE(testCertificate().error.isEmpty()) << qPrintable(testCertificate().error);
    const EskiSertifika eski;
    // Checked first, because a server without a usable certificate would fail the handshake as
    // well, for a reason this test is not about.
    ASSERT_TRUE(eski.hata.isEmpty()) << qPrintable(eski.hata);
    struct Durum {
        const char* ad;
        QString sertifika, anahtar; // the server's
        QString guvenilen; // the client's extra trust
        QString host;
        bool baglanir;
    };
    const TestCertificate& t = testCertificate();
    // Each refused row has a single thing wrong: the trust, the name or the date. The expired
    // certificate is given as trusted, so only its dates can be the cause.
    const QList<Durum> durumlar = {
        { "trusted", t.certFile, t.keyFile, t.certFile, u"127.0.0.1"_s, true },
        { "self-signed, not trusted", t.certFile, t.keyFile, {}, u"127.0.0.1"_s, false },
        { "another host's", t.certFile, t.keyFile, t.certFile, u"localhost"_s, false },
        { "expired", eski.sertifika, eski.anahtar, eski.sertifika, u"127.0.0.1"_s, false },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DusmanSunucu sunucu(d.sertifika, d.anahtar);
        sunucu.ekle({ { DTur::Yanit, tamam("ok") } });
        THttpBaglantisi b;
        b.setEkSertifikalar(d.guvenilen);
        const QByteArray govde = "<x/>";
        const THttpBaglantisi::Sonuc s = b.istek("POST", QUrl(sunucu.adres(u"/s"_s, d.host)), {}, &govde, 5000, true);
        EXPECT_EQ(s.hata, d.baglanir ? Hata::Yok : Hata::Tls) << qPrintable(s.hataMetni);
        // The handshake must fail before anything is sent: the server then has no request, not
        // even its headers.
        EXPECT_EQ(sunucu.alinanlar.size(), d.baglanir ? 1 : 0);
        if (!d.baglanir)
            EXPECT_EQ(s.hataMetni, kSertifikaHatasi);
    }
}

// libcurl's messages go to the log; the user reads each kind of failure in Turkish.
TEST(SoapHttpBaglantisi, FailuresAreToldInTurkishAloneAndLogged)
{
    ASSERT_TRUE(testCertificate().error.isEmpty());
    // Static, because a message handler is a plain function pointer: the lambda may capture
    // nothing but can still reach this list.
    static QStringList kayit;
    kayit.clear();
    const QtMessageHandler onceki
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& metin) { kayit << metin; });
    // A port on which nothing listens: the system gives one out, and the server closes at the end
    // of the block. Connecting to it is then refused.
    int kapaliPort = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        kapaliPort = s.serverPort();
    }
    DusmanSunucu duz;
    DusmanSunucu tls(testCertificate().certFile, testCertificate().keyFile);
    // Answers in plain HTTP whatever it is sent, a TLS greeting too.
    QTcpServer duzYanit;
    ASSERT_TRUE(duzYanit.listen(QHostAddress::LocalHost));
    // Writes without reading first, so a client that opens with TLS gets plain text where it
    // expects the server's part of the handshake.
    QObject::connect(&duzYanit, &QTcpServer::newConnection, [&duzYanit] {
        while (QTcpSocket* s = duzYanit.nextPendingConnection())
            s->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
    });
    // `metin` must match the user's text exactly, while `kayitta` need only occur in the log, in
    // any case. The time-out row expects no text at all. Names under .invalid are reserved and
    // never resolve.
    const struct {
        const char* ad;
        QString adres;
        Hata hata;
        QString metin;
        QString kayitta; // from libcurl's text
    } durumlar[] = {
        { "a refused connection", u"http://127.0.0.1:%1/s"_s.arg(kapaliPort), Hata::Ag,
            u"Sunucuya bağlanılamadı; sunucu bağlantıyı kabul etmiyor ya da ulaşılamıyor."_s, u"connect"_s },
        { "a name that is not found", u"http://zelvo-entegrator.invalid/s"_s, Hata::Ag,
            u"Sunucu adı çözülemedi; adresi ve internet bağlantısını kontrol edin."_s, u"resolve"_s },
        { "no reply within the time-out", duz.adres(u"/durgun"_s), Hata::ZamanAsimi, {}, u"callback"_s },
        { "a certificate not trusted", tls.adres(u"/s"_s), Hata::Tls, kSertifikaHatasi, u"certificate"_s },
        { "a handshake with a server that speaks no TLS", u"https://127.0.0.1:%1/s"_s.arg(duzYanit.serverPort()),
            Hata::Tls, u"Sunucuyla güvenli bağlantı için anlaşılamadı (TLS el sıkışması başarısız)."_s, u"SSL"_s },
    };
    // Only this server gets a step; the other rows fail before a request is sent.
    duz.ekle({ { DTur::Durgun, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" } });
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Emptied for each row, so a match can only come from this call's messages.
        kayit.clear();
        THttpBaglantisi b;
        const QByteArray govde = "<x/>";
        QElapsedTimer sure;
        sure.start();
        const THttpBaglantisi::Sonuc s = b.istek("POST", QUrl(d.adres), {}, &govde, 1000, false);
        EXPECT_LT(sure.elapsed(), 5000);
        EXPECT_EQ(s.hata, d.hata);
        EXPECT_EQ(s.hataMetni, d.metin);
        EXPECT_TRUE(kayit.join(u'\n').contains(d.kayitta, Qt::CaseInsensitive)) << qPrintable(kayit.join(u'\n'));
    }
    qInstallMessageHandler(onceki);
    EXPECT_EQ(tls.alinanlar.size(), 0);
}

TEST(SoapIstemciGuvenligi, PasswordAndSessionGoOnlyOverHttpsToTheNamedHost)
{
    ASSERT_TRUE(testCertificate().error.isEmpty());
    // The smallest description with one service and one port. The names S and P must be the ones
    // passed to tanimKullan() below.
    const auto tanim = [](const QString& adres) {
        return u"<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/"
               "wsdl/soap/\"><service name=\"S\"><port name=\"P\"><soap:address location=\"%1\"/></port></service>"
               "</definitions>"_s.arg(adres)
                   .toUtf8();
    };
    // The description comes over plain HTTP from "localhost"; the service is TLS on 127.0.0.1.
    struct Durum {
        const char* ad;
        bool tanimModu;
        QString adres; // the settings' address, or the description's soap:address (%1 plain, %2 TLS port)
        // In the last row this address has no port while the service has one, and the call still
        // goes out: it is the host that has to match.
        QString ayarAdresi; // in description mode
        bool gider;
    };
    const QList<Durum> durumlar = {
        { "plain http in the settings", false, u"http://127.0.0.1:%1/efatura"_s, {}, false },
        { "https in the settings", false, u"https://127.0.0.1:%2/efatura"_s, {}, true },
        { "description naming plain http on its host", true, u"http://localhost:%1/efatura"_s, {}, false },
        { "description naming another host", true, u"https://127.0.0.1:%2/efatura"_s, {}, false },
        { "description naming the settings' host", true, u"https://127.0.0.1:%2/efatura"_s,
            u"https://127.0.0.1/efatura"_s, true },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DusmanSunucu duz;
        DusmanSunucu servis(testCertificate().certFile, testCertificate().keyFile);
        const QString adres = QString(d.adres)
                                  .replace(u"%1"_s, duz.adres({}).section(u':', 2))
                                  .replace(u"%2"_s, servis.adres({}).section(u':', 2));
        // Must come before the reply below, since the description is fetched from this server
        // first.
        if (d.tanimModu)
            duz.ekle({ { DTur::Yanit, tamam(tanim(adres)) } });
        // Both servers could answer a call. A password sent to the wrong one would be received and
        // counted, not hidden by some other failure.
        duz.ekle({ { DTur::Yanit, tamam("<r/>") } });
        servis.ekle({ { DTur::Yanit, tamam("<r/>") } });
        TSoapAyarlari ayar;
        // The certificate is trusted in every row, so a refusal can only be about the address.
        ayar.caDosyasi = testCertificate().certFile;
        ayar.zamanAsimiMs = 5000;
        TSoapIstemci c(ayar);
        if (d.tanimModu)
            c.tanimKullan(duz.adres(u"/efatura?wsdl"_s, u"localhost"_s), u"S"_s, u"P"_s, d.ayarAdresi);
        else
            c.adresKullan(adres);
        std::optional<TSoapHatasi> h;
        try {
            EXPECT_EQ(c.gonder(u"LoginRequest"_s, "<PASSWORD>gizli</PASSWORD>"), "<r/>");
        } catch (const TSoapHatasi& e) {
            h = e;
        }
        EXPECT_EQ(!h.has_value(), d.gider) << (h ? qPrintable(h->mesaj) : "");
        // Only POSTs count, because fetching the description is itself a request to the plain
        // server.
        int postlar = 0;
        for (const DusmanSunucu::Alinan& a : duz.alinanlar + servis.alinanlar)
            postlar += a.basliklar.startsWith("POST");
        EXPECT_EQ(postlar, d.gider ? 1 : 0);
        if (h) {
            // The refusal is reported as a settings error, the kind the user can put right.
            EXPECT_EQ(h->tur, TSoapHatasi::Tur::Ayar);
            EXPECT_TRUE(h->mesaj.contains(u"yapılmadı"_s)) << qPrintable(h->mesaj);
        }
    }
}

// A reply that keeps flowing just above the rate floor ends at the call's deadline (ten times its
// time-out); a change that went out is then an unknown outcome, a query a plain failure. The
// server gets the call once.
TEST(HttpBaglantisiBeklemesi, ATrickleAboveTheRateFloorEndsAtTheDeadline)
{
    ASSERT_TRUE(testCertificate().error.isEmpty());
    // Ten times 60 seconds at 110 * 1024 bytes a second is 67584000 bytes, just over 64 MB
    // (67108864). At 109 KB it would fall short.
    EXPECT_GE(THttpBaglantisi::toplamSure(60000) / 1000 * 110 * 1024, THttpBaglantisi::kYanitSiniri)
        << "the default deadline must let the largest reply through at 110 KB a second";
    // The rows differ only in the operation's name, so the client has to tell from it whether the
    // outcome is unknown.
    const struct {
        const char* ad;
        QString islem;
        bool bilinmiyor;
    } durumlar[] = {
        { "a query", u"GetInvoiceStatusRequest"_s, false },
        { "a send", u"SendInvoiceRequest"_s, true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DusmanSunucu servis(testCertificate().certFile, testCertificate().keyFile);
        // 100 bytes every 50 ms: 2 KB a second, twice the floor.
        servis.ekle({ { DTur::Damla, "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n", 10000, 50, 100 } });
        TSoapAyarlari ayar;
        ayar.caDosyasi = testCertificate().certFile;
        ayar.zamanAsimiMs = 300;
        TSoapIstemci c(ayar);
        c.adresKullan(servis.adres(u"/efatura"_s));
        QElapsedTimer sure;
        sure.start();
        std::optional<TSoapHatasi> h;
        try {
            c.gonder(d.islem, "<x/>");
        } catch (const TSoapHatasi& e) {
            h = e;
        }
        // The deadline is 10 * 300 ms; 100 ms are allowed for timer inaccuracy.
        EXPECT_GE(sure.elapsed(), 2900);
        EXPECT_LT(sure.elapsed(), 5000);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->sonucBilinmiyor, d.bilinmiyor) << qPrintable(h->mesaj);
        EXPECT_TRUE(h->mesaj.contains(u"toplam süre sınırı (3 saniye) doldu"_s)) << qPrintable(h->mesaj);
        // The query is not repeated either, though a dropped one would be.
        EXPECT_EQ(servis.alinanlar.size(), 1);
    }
}

// While a call waits, its wait window is the only thing that takes input: a click elsewhere is
// lost, a call a timer starts is refused, and "İptal" ends the call at once. A cancelled send is
// an unknown outcome.
TEST(HttpBaglantisiBeklemesi, TheWaitTakesOnlyItsCancel)
{
    ASSERT_TRUE(testCertificate().error.isEmpty());
    const struct {
        const char* ad;
        QString islem;
        bool bilinmiyor;
    } durumlar[] = {
        { "a query", u"GetInvoiceStatusRequest"_s, false },
        { "a send", u"SendInvoiceRequest"_s, true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DusmanSunucu servis(testCertificate().certFile, testCertificate().keyFile);
        servis.ekle({ { DTur::Durgun, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" } });
        TSoapAyarlari ayar;
        ayar.caDosyasi = testCertificate().certFile;
        // Far longer than the 3 seconds allowed below, so only the cancel can end the call in
        // time.
        ayar.zamanAsimiMs = 20000;
        TSoapIstemci c(ayar);
        c.adresKullan(servis.adres(u"/efatura"_s));
        QPushButton baska(u"Başka iş"_s);
        int tiklama = 0;
        QObject::connect(&baska, &QPushButton::clicked, [&tiklama] { ++tiklama; });
        baska.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&baska));
        QString pencere;
        bool iptalVar = false;
        // Clicks as the window system gives them, so a modal window may block them.
        const auto tikla = [&baska] {
            QTest::mouseClick(baska.windowHandle(), Qt::LeftButton, {}, baska.rect().center());
        };
        // Stays empty if the timer never ran, which the assertion below tells apart from a refused
        // call.
        std::optional<THttpBaglantisi::Sonuc> ikinci;
        // Set before the call because gonder() blocks. The timer fires inside the call's local
        // event loop, while the wait window is up.
        QTimer::singleShot(1000, [&] {
            tikla();
            // Nor does a call a timer starts meanwhile.
            THttpBaglantisi b;
            // Made on a different object, so the refusal must hold across connections and not just
            // within one.
            ikinci = b.istek("GET", QUrl(servis.adres(u"/ikinci"_s)), {}, nullptr, 1000, false);
            // Without a window the name stays empty and the checks below fail. Nothing is
            // cancelled then, and the call runs on to its time-out.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            pencere = modal->objectName();
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text() == u"İptal"_s) {
                    iptalVar = true;
                    QTest::mouseClick(b, Qt::LeftButton);
                }
        });
        QElapsedTimer sure;
        sure.start();
        std::optional<TSoapHatasi> h;
        try {
            c.gonder(d.islem, "<x/>");
        } catch (const TSoapHatasi& e) {
            h = e;
        }
        EXPECT_LT(sure.elapsed(), 3000);
        EXPECT_EQ(pencere, u"dlgHttpBekleme"_s);
        EXPECT_TRUE(iptalVar);
        EXPECT_EQ(tiklama, 0);
        ASSERT_TRUE(ikinci.has_value());
        EXPECT_EQ(ikinci->hataMetni, u"Önceki ağ isteği henüz bitmedi; yeni istek yapılamaz."_s);
        // Refused before anything was sent, so the caller may safely treat it as not done.
        EXPECT_FALSE(ikinci->istekGitmisOlabilir);
        EXPECT_EQ(servis.alinanlar.size(), 1);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->sonucBilinmiyor, d.bilinmiyor) << qPrintable(h->mesaj);
        EXPECT_TRUE(h->mesaj.contains(u"İşlem kullanıcı tarafından iptal edildi."_s)) << qPrintable(h->mesaj);
        // The wait window has to be gone by the time the error reaches the caller.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Once the call ended the program takes input again.
        tikla();
        // Exactly one: this click arrives, and the one lost during the wait is not delivered late.
        EXPECT_EQ(tiklama, 1);
    }
}

} // namespace
