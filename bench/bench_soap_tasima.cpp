// Status-size SOAP posts through the program's client against a raw TLS socket posting the same
// bytes with hand-written HTTP/1.1, both over one keep-alive connection to the local integrator
// (its own thread). Each side opens its connection before the timing; each iteration times the
// raw side and then the client (best iteration of each side decides the ratio).
#include "bench/BenchSupport.h"
#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapIstemci.h"
#include "support/TestCertificateSupport.h"
#include "support/YerelEntegratorSupport.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds one status request and one expected reply, then posts the request kPosts times per
// iteration through HamIstemci and through TSoapIstemci. The integrator's handler answers with
// durumYaniti(), and the same text wrapped by zarf() is what both sides must return, so a side
// cannot look fast by handing back less. One exchange per side is compared before the loop, and
// the last reply of each side after each iteration. An exception thrown during these exchanges is
// reported as the benchmark's error.
const int kPosts = bench::size(200, 10);
const QString kNs = u"urn:zelvo:edonusum"_s;

// The literal is cut in the middle of some values, so the pieces must join without a space: 7A1C
// and 33F2 end one SESSION_ID.
QByteArray durumIstegi()
{
    return YerelEntegrator::zarf(
        u"<ns:GetInvoiceStatusRequest xmlns:ns=\"%1\"><REQUEST_HEADER><SESSION_ID>5B2C0F5E-2A41-4C7E-9D55-0E1A7A1C"
        "33F2</SESSION_ID><CLIENT_TXN_ID>9E4B6C1A-77D2-4F0B-8C3E-2D9B1F6A4E10</CLIENT_TXN_ID><ACTION_DATE>2024-05-0"
        "1T10:15:30</ACTION_DATE><REASON>TEST</REASON><APPLICATION_NAME>Entegratör Bağlayıcı</APPLICATION_NAME>"
        "<HOSTNAME>entegrator.local</HOSTNAME><CHANNEL_NAME>Entegratör</CHANNEL_NAME><COMPRESSED>N</COMPRESSED>"
        "</REQUEST_HEADER><INVOICE TRXID=\"0\"><HEADER/><ID>ABC2024000000123</ID><UUID>3F2504E0-4F89-11D3-9A0C-0305"
        "E82C3301</UUID></INVOICE></ns:GetInvoiceStatusRequest>"_s.arg(kNs));
}

// Returns the body without its envelope: the handler passes it to Yanit, while the expected reply
// wraps it with zarf(). Its values are fixed because the replies are compared byte for byte.
QString durumYaniti()
{
    return u"<ns:GetInvoiceStatusResponse xmlns:ns=\"%1\"><REQUEST_RETURN><INTL_TXN_ID>88123</INTL_TXN_ID>"
           "<CLIENT_TXN_ID>9E4B6C1A-77D2-4F0B-8C3E-2D9B1F6A4E10</CLIENT_TXN_ID><RETURN_CODE>0</RETURN_CODE>"
           "</REQUEST_RETURN><INVOICE_STATUS ID=\"ABC2024000000123\" UUID=\"3F2504E0-4F89-11D3-9A0C-0305E82C3301\">"
           "<HEADER/><STATUS>SEND - SUCCEED</STATUS><STATUS_DESCRIPTION>Fatura alıcıya başarıyla iletildi."
           "</STATUS_DESCRIPTION><GIB_STATUS_CODE>1300</GIB_STATUS_CODE><GIB_STATUS_DESCRIPTION>BAŞARIYLA TAMAMLANDI"
           "</GIB_STATUS_DESCRIPTION><RESPONSE_CODE>ACCEPTED</RESPONSE_CODE><RESPONSE_DESCRIPTION>Kabul edildi"
           "</RESPONSE_DESCRIPTION><CDATE>2024-05-01T10:15:31</CDATE><ENVELOPE_IDENTIFIER>7A1C0F22-5B3D-4E6A-"
           "9F11-42C8D0B7E3A5</ENVELOPE_IDENTIFIER></INVOICE_STATUS></ns:GetInvoiceStatusResponse>"_s.arg(kNs);
}

// Hand-written HTTP/1.1 over one blocking TLS socket.
class HamIstemci {
public:
    HamIstemci(const QUrl& url, const QString& caDosyasi)
        : m_yol(url.path().toUtf8())
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        tls.addCaCertificates(QSslCertificate::fromPath(caDosyasi, QSsl::Pem));
        // The handshake uses the configuration set here, so this has to come before the connect
        // call.
        m_soket.setSslConfiguration(tls);
        // QUrl::port() gives -1 when the URL names no port, so the address must carry one.
        m_soket.connectToHostEncrypted(url.host(), quint16(url.port()));
        if (!m_soket.waitForEncrypted(10000))
            throw std::runtime_error("raw TLS connection failed: " + m_soket.errorString().toStdString());
        m_host = url.host().toUtf8() + ':' + QByteArray::number(url.port());
    }

    // Sends one request and blocks until its whole reply is in m_tampon. The end of the reply is
    // found by its length, so the reply needs a header spelled exactly "Content-Length: ".
    QByteArray gonder(const QByteArray& action, const QByteArray& govde)
    {
        m_soket.write("POST " + m_yol + " HTTP/1.1\r\nHost: " + m_host
            + "\r\nContent-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + action
            + "\"\r\nContent-Length: " + QByteArray::number(govde.size()) + "\r\n\r\n" + govde);
        for (;;) {
            const qsizetype son = m_tampon.indexOf("\r\n\r\n");
            if (son >= 0) {
                // 16 is the length of "Content-Length: ", so bas points at the first digit.
                const qsizetype bas = m_tampon.indexOf("Content-Length: ") + 16;
                const qsizetype uzunluk = m_tampon.mid(bas, m_tampon.indexOf("\r\n", bas) - bas).toLongLong();
                // With the blank line found at 150 and a length of 900, the reply is complete at
                // 150 + 4 + 900 = 1054 bytes; until then the loop reads on.
                if (m_tampon.size() >= son + 4 + uzunluk) {
                    QByteArray cevap = m_tampon.mid(son + 4, uzunluk);
                    // Removes this reply alone; bytes behind it stay for the next call.
                    m_tampon.remove(0, son + 4 + uzunluk);
                    return cevap;
                }
            }
            if (!m_soket.waitForReadyRead(10000))
                throw std::runtime_error("raw reply missing: " + m_soket.errorString().toStdString());
            m_tampon += m_soket.readAll();
        }
    }

private:
    QSslSocket m_soket;
    QByteArray m_yol, m_host, m_tampon;
};

void BM_SoapTasimaVsRaw(benchmark::State& state)
{
    if (!testCertificate().error.isEmpty()) {
        state.SkipWithError(qPrintable(testCertificate().error));
        return;
    }
    YerelEntegrator entegrator;
    entegrator.isleyici(u"GetInvoiceStatus"_s, [](const QDomElement&) { return YerelEntegrator::Yanit(durumYaniti()); });
    const QByteArray istek = durumIstegi();
    const QByteArray beklenen = YerelEntegrator::zarf(durumYaniti());

    TSoapAyarlari ayar;
    ayar.zamanAsimiMs = 60000;
    ayar.caDosyasi = testCertificate().certFile;
    TSoapIstemci istemci(ayar);
    istemci.adresKullan(entegrator.eFaturaAdresi());
    HamIstemci ham(QUrl(entegrator.eFaturaAdresi()), testCertificate().certFile);
    try {
        // Both connections open before the timing.
        if (istemci.gonder(u"GetInvoiceStatusRequest"_s, istek) != beklenen
            || ham.gonder("GetInvoiceStatusRequest", istek) != beklenen)
            state.SkipWithError("the first replies differ");

        SideBySide times;
        for (auto _ : state) {
            QByteArray hamSon, bizimSon;
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kPosts; ++i)
                hamSon = ham.gonder("GetInvoiceStatusRequest", istek);
            const double r = bench::secondsSince(t0);
            t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kPosts; ++i)
                bizimSon = istemci.gonder(u"GetInvoiceStatusRequest"_s, istek);
            // The client's time is taken while the arguments are evaluated, before add() does its
            // own work.
            times.add(state, r, bench::secondsSince(t0));
            // Compared outside both timed spans, so the check costs neither side.
            if (hamSon != beklenen || bizimSon != beklenen)
                state.SkipWithError("the last replies differ");
        }
        times.report(state, "client_ms", 1.5);
        state.counters["connections"] = entegrator.baglantiSayisi();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

// The loop body runs both sides, so its wall time means nothing; manual time lets the iteration's
// time be set by hand.
BENCHMARK(BM_SoapTasimaVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

ZELVO_GUI_BENCHMARK_MAIN()
