/*
 * Sends one HTTP/1.1 request over a Qt socket, plain or TLS, and blocks the caller in a local
 * event loop until the reply is complete, fails or runs out of time. istek() builds the request
 * text, reuses or replaces the kept socket and hands both to gonderVeOku(), whose signal handlers
 * feed received bytes to a THttpYanitOkuyucu. That reader is an incremental state machine: ekle()
 * takes pieces of any size, and kapandi() tells it that the peer closed, which for some replies is
 * the normal end. A reader serves one reply, while the socket outlives the call unless the reply
 * or an error demands closing.
 */
#include "edonusum/soap/HttpBaglantisi.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bytes allowed in a chunk-size line whose line end has not arrived yet; it stops a stream without
// line ends from filling the buffer.
constexpr qsizetype kHttpParcaSatiriSiniri = 4096;

QByteArray httpSatirSonuKirp(QByteArray satir)
{
    if (satir.endsWith('\r'))
        satir.chop(1);
    return satir;
}

// Cuts server text to 80 bytes, so an error message stays short whatever the server sent.
QString httpSatirGoster(const QByteArray& satir)
{
    return QString::fromUtf8(satir.left(80));
}

// "HTTP/1.x SP 3DIGIT [SP reason]"; -1 when the line is not one.
int httpDurumOku(const QByteArray& satir, bool& surum10)
{
    // The length test comes first because the checks below index up to satir[11]. In "HTTP/1.1 200
    // OK" the version digit is at 7, the space at 8 and the code at 9 to 11.
    if (satir.size() < 12 || !satir.startsWith("HTTP/1.") || (satir[7] != '0' && satir[7] != '1') || satir[8] != ' ')
        return -1;
    for (int i = 9; i < 12; ++i)
        if (satir[i] < '0' || satir[i] > '9')
            return -1;
    // A fourth digit is refused here: "HTTP/1.1 2000" has '0' at index 12 where only a space or
    // the end may follow.
    if (satir.size() > 12 && satir[12] != ' ')
        return -1;
    surum10 = satir[7] == '0';
    return satir.mid(9, 3).toInt();
}

// Looks for one token in a comma-separated list, ignoring case and blanks. Only the list is
// lowered, so `simge` must be passed in lower case.
bool httpSimgeVar(const QByteArray& liste, const QByteArray& simge)
{
    for (const QByteArray& s : liste.split(','))
        if (s.trimmed().toLower() == simge)
            return true;
    return false;
}

} // namespace

void THttpYanitOkuyucu::ekle(const QByteArray& veri)
{
    if (veri.isEmpty() || m_asama == Asama::Hata)
        return;
    // Counts what was received, not what is still buffered, so trimming m_tampon in ilerle() does
    // not lower it.
    m_gelen += veri.size();
    m_tampon += veri;
    ilerle();
}

void THttpYanitOkuyucu::kapandi()
{
    // Only a body without a declared length ends properly by closing; in every other unfinished
    // state the close means a truncated reply.
    if (m_asama == Asama::KapanisaKadar) {
        m_asama = Asama::Bitti;
        m_kapanacak = true;
    } else if (m_asama != Asama::Bitti && m_asama != Asama::Hata) {
        hataVer(u"HTTP yanıtı tamamlanmadan bağlantı kapandı."_s);
    }
}

// Gives a header's value by name in any case; the stored names are already lower case. Repeated
// headers are joined, so two Content-Length fields of 5 come back as "5, 5", which baslikBitir()
// splits again.
QByteArray THttpYanitOkuyucu::baslik(const QByteArray& ad) const
{
    const QByteArray kucuk = ad.toLower();
    QByteArray deger;
    bool bulundu = false;
    for (const auto& [n, d] : m_basliklar) {
        if (n != kucuk)
            continue;
        if (bulundu)
            deger += ", ";
        deger += d;
        bulundu = true;
    }
    return deger;
}

// The error state is final: ekle() ignores later bytes, so the buffer can be dropped at once.
void THttpYanitOkuyucu::hataVer(const QString& metin)
{
    m_asama = Asama::Hata;
    m_hata = metin;
    m_tampon.clear();
    m_konum = 0;
}

// Parses the header section from m_baslikBasi up to `son`, the position after its blank line, and
// chooses how the body will be delimited. False means hataVer() has already been called.
bool THttpYanitOkuyucu::baslikBitir(qsizetype son)
{
    QList<QByteArray> satirlar = m_tampon.mid(m_baslikBasi, son - m_baslikBasi).split('\n');
    bool surum10 = false;
    const QByteArray durumSatiri = httpSatirSonuKirp(satirlar.value(0));
    const int durum = httpDurumOku(durumSatiri, surum10);
    if (durum < 0) {
        hataVer(u"HTTP yanıtının durum satırı bozuk: %1"_s.arg(httpSatirGoster(durumSatiri)));
        return false;
    }
    // Headers of an interim reply must not mix with those of the final one.
    m_basliklar.clear();
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QByteArray satir = httpSatirSonuKirp(satirlar[i]);
        // The section's closing blank line also comes through the split and is passed over here.
        if (satir.isEmpty())
            continue;
        if ((satir[0] == ' ' || satir[0] == '\t') && !m_basliklar.isEmpty()) {
            m_basliklar.last().second += ' ' + satir.trimmed(); // an old folded line
            continue;
        }
        const qsizetype iki = satir.indexOf(':');
        if (iki > 0)
            m_basliklar.append({ satir.left(iki).trimmed().toLower(), satir.mid(iki + 1).trimmed() });
    }
    // Both positions move past this section before the interim return below. The state is then
    // still Baslik, so the next section is read from here as a new status line.
    m_konum = son;
    m_baslikBasi = son;
    m_durum = durum;
    // An interim reply (100 Continue) comes before the real one.
    if (durum >= 100 && durum <= 199)
        return true;

    const QByteArray baglanti = baslik("Connection");
    // HTTP/1.1 keeps the connection unless told "close"; HTTP/1.0 closes it unless told
    // "keep-alive".
    m_kapanacak = httpSimgeVar(baglanti, "close") || (surum10 && !httpSimgeVar(baglanti, "keep-alive"));
    const QByteArray kodlama = baslik("Content-Encoding").trimmed().toLower();
    // The body is handed on as received, with no decoding step, so an encoded one has to be
    // refused here.
    if (!kodlama.isEmpty() && kodlama != "identity") {
        hataVer(u"HTTP yanıtı istenmemiş bir kodlamayla geldi: %1"_s.arg(httpSatirGoster(kodlama)));
        return false;
    }
    // These two statuses have no body by definition, whatever length the headers give; waiting for
    // one would hang until the time-out.
    if (durum == 204 || durum == 304) {
        m_asama = Asama::Bitti;
        return true;
    }
    // Tested before Content-Length because it takes precedence: when both are present, the length
    // is ignored.
    const QByteArray aktarim = baslik("Transfer-Encoding");
    if (!aktarim.isEmpty()) {
        // Only a last coding "chunked" delimits the body; any other runs up to the close.
        const bool parcali = aktarim.split(',').last().trimmed().toLower() == "chunked";
        m_asama = parcali ? Asama::ParcaBoyu : Asama::KapanisaKadar;
        m_kapanacak = m_kapanacak || !parcali;
        return true;
    }
    const QByteArray uzunlukDegeri = baslik("Content-Length");
    if (!uzunlukDegeri.isEmpty()) {
        // Repeated fields must agree.
        qint64 uzunluk = -1;
        for (const QByteArray& parca : uzunlukDegeri.split(',')) {
            const QByteArray u = parca.trimmed();
            // Eighteen digits always fit a qint64, so toLongLong() cannot overflow. "5, 5" passes
            // as 5, while "5, 6" fails at the second part.
            bool tamam = !u.isEmpty() && u.size() <= 18;
            for (char c : u)
                tamam = tamam && c >= '0' && c <= '9';
            const qint64 deger = tamam ? u.toLongLong() : -1;
            if (deger < 0 || (uzunluk >= 0 && deger != uzunluk)) {
                hataVer(u"HTTP yanıtının Content-Length değeri geçersiz: %1"_s.arg(httpSatirGoster(uzunlukDegeri)));
                return false;
            }
            uzunluk = deger;
        }
        m_kalan = uzunluk;
        // The length is only the server's claim, so at most 64 MiB is reserved ahead; a longer
        // body still grows as its bytes arrive.
        m_govde.reserve(qsizetype(qMin<qint64>(uzunluk, 64 * 1024 * 1024)));
        // A zero length must finish now, since no further byte may come to move the state on.
        m_asama = uzunluk == 0 ? Asama::Bitti : Asama::Govde;
        return true;
    }
    m_asama = Asama::KapanisaKadar;
    m_kapanacak = true;
    return true;
}

// Runs the state machine as far as the buffered bytes allow. In the switch, `continue` goes on
// with the new state, while `break` leaves the loop to wait for the next ekle().
void THttpYanitOkuyucu::ilerle()
{
    for (;;) {
        const qsizetype eldeki = m_tampon.size() - m_konum;
        switch (m_asama) {
        case Asama::Baslik: {
            // Line by line from the start of the section; m_konum stays at that start.
            const qsizetype satirSonu = m_tampon.indexOf('\n', m_satirBasi);
            if (satirSonu < 0) {
                if (m_tampon.size() - m_baslikBasi > kBaslikSiniri)
                    return hataVer(u"HTTP yanıtının başlığı %1 KiB sınırını aşıyor."_s.arg(kBaslikSiniri / 1024));
                return;
            }
            const qsizetype satirBasi = m_satirBasi;
            m_satirBasi = satirSonu + 1;
            if (m_satirBasi - m_baslikBasi > kBaslikSiniri)
                return hataVer(u"HTTP yanıtının başlığı %1 KiB sınırını aşıyor."_s.arg(kBaslikSiniri / 1024));
            // A blank line is either a bare "\n" or "\r\n"; it ends the header section.
            const bool bos = satirSonu == satirBasi || (satirSonu == satirBasi + 1 && m_tampon[satirBasi] == '\r');
            if (!bos)
                continue;
            if (satirBasi == m_baslikBasi) { // a stray line end before the status line
                m_baslikBasi = m_konum = m_satirBasi;
                continue;
            }
            if (!baslikBitir(m_satirBasi))
                return;
            continue;
        }
        case Asama::Govde:
        case Asama::ParcaVerisi: {
            // Takes no more than the body or chunk still lacks. With 10 bytes missing and 4 at
            // hand, 4 are copied, m_kalan becomes 6 and the loop waits.
            const qsizetype n = qsizetype(qMin<qint64>(m_kalan, eldeki));
            m_govde.append(m_tampon.constData() + m_konum, n);
            m_konum += n;
            m_kalan -= n;
            if (m_kalan > 0)
                break;
            // A body of known length is complete here, but a chunk is still followed by its own
            // line end.
            m_asama = m_asama == Asama::Govde ? Asama::Bitti : Asama::ParcaSonu;
            continue;
        }
        case Asama::ParcaBoyu: {
            const qsizetype satirSonu = m_tampon.indexOf('\n', m_konum);
            if (satirSonu < 0) {
                if (eldeki > kHttpParcaSatiriSiniri)
                    return hataVer(u"HTTP yanıtının parça boyu okunamadı."_s);
                break;
            }
            const QByteArray satir = httpSatirSonuKirp(m_tampon.mid(m_konum, satirSonu - m_konum));
            const qsizetype uzanti = satir.indexOf(';'); // extensions are ignored
            const QByteArray boy = (uzanti < 0 ? satir : satir.left(uzanti)).trimmed();
            // Fifteen hex digits are 60 bits and fit a qint64. "1A;x=1" is cut to "1A" and gives
            // 26 bytes of chunk data.
            bool tamam = !boy.isEmpty() && boy.size() <= 15;
            for (char c : boy)
                tamam = tamam && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
            if (!tamam)
                return hataVer(u"HTTP yanıtının parça boyu geçersiz: %1"_s.arg(httpSatirGoster(satir)));
            m_konum = satirSonu + 1;
            m_kalan = boy.toLongLong(nullptr, 16);
            // A chunk of size zero is the last one; only trailer lines and a blank line follow it.
            m_asama = m_kalan == 0 ? Asama::Ekler : Asama::ParcaVerisi;
            continue;
        }
        case Asama::ParcaSonu:
            // A lone '\r' may be the first half of a "\r\n" split between two reads, so it waits.
            // This also guarantees that the m_konum + 1 read below is inside the buffer.
            if (eldeki == 0 || (eldeki == 1 && m_tampon[m_konum] == '\r'))
                break;
            if (m_tampon[m_konum] == '\n')
                m_konum += 1;
            else if (m_tampon[m_konum] == '\r' && m_tampon[m_konum + 1] == '\n')
                m_konum += 2;
            else
                return hataVer(u"HTTP yanıtının bir parçası boyundan uzun."_s);
            m_asama = Asama::ParcaBoyu;
            continue;
        // Trailer lines are read and dropped. The blank line must be consumed too, or it would
        // stay on the kept connection as the start of the next reply.
        case Asama::Ekler: {
            const qsizetype satirSonu = m_tampon.indexOf('\n', m_konum);
            if (satirSonu < 0) {
                if (eldeki > kBaslikSiniri)
                    return hataVer(u"HTTP yanıtının başlığı %1 KiB sınırını aşıyor."_s.arg(kBaslikSiniri / 1024));
                break;
            }
            const bool bos = httpSatirSonuKirp(m_tampon.mid(m_konum, satirSonu - m_konum)).isEmpty();
            m_konum = satirSonu + 1;
            if (bos)
                m_asama = Asama::Bitti;
            continue;
        }
        case Asama::KapanisaKadar:
            m_govde.append(m_tampon.constData() + m_konum, eldeki);
            m_konum = m_tampon.size();
            break;
        case Asama::Bitti:
        case Asama::Hata:
            break;
        }
        break;
    }
    // Read bytes go, except the unfinished header section (its start is kept for the limit).
    if (m_asama == Asama::Baslik) {
        if (m_baslikBasi > 0) {
            m_tampon.remove(0, m_baslikBasi);
            m_satirBasi -= m_baslikBasi;
            m_konum = m_baslikBasi = 0;
        }
    } else if (m_asama != Asama::Bitti && m_konum > 0) {
        // Drops consumed bytes so that the buffer does not hold a second copy of a long body.
        m_tampon.remove(0, m_konum);
        m_konum = 0;
    }
}

THttpBaglantisi::THttpBaglantisi() = default;

THttpBaglantisi::~THttpBaglantisi()
{
    kapat();
}

// A kept connection was negotiated under the old settings, so it is closed and the next request
// connects with the new ones.
void THttpBaglantisi::setTls(const QSslConfiguration& tls)
{
    m_tls = tls;
    kapat();
}

void THttpBaglantisi::kapat()
{
    if (!m_soket)
        return;
    // Signals are cut first, so that abort() cannot call a handler while the socket is being torn
    // down.
    m_soket->disconnect();
    m_soket->abort();
    m_soket.reset();
}

// Only creates the socket; gonderVeOku() connects it. The scheme, host and port stored here are
// what istek() later compares to decide on reuse, and m_sifreli also justifies the casts to
// QSslSocket.
void THttpBaglantisi::ac(const QUrl& url)
{
    m_sifreli = url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0;
    m_host = url.host();
    m_port = quint16(url.port(m_sifreli ? 443 : 80));
    if (m_sifreli) {
        auto ssl = std::make_unique<QSslSocket>();
        ssl->setSslConfiguration(m_tls);
        // Set after the configuration, so the peer's certificate is verified whatever mode m_tls
        // carries.
        ssl->setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_soket = std::move(ssl);
    } else {
        m_soket = std::make_unique<QTcpSocket>();
    }
    ++m_acilan;
}

// Performs one exchange and reports failure in Sonuc rather than by exception. An HTTP error
// status such as 500 is not a failure here: it arrives in `durum` with its body.
THttpBaglantisi::Sonuc THttpBaglantisi::istek(
    const QByteArray& yontem, const QUrl& url, const Basliklar& basliklar, const QByteArray* govde, int zamanAsimiMs)
{
    Sonuc sonuc;
    const QString sema = url.scheme().toLower();
    if ((sema != u"https"_s && sema != u"http"_s) || url.host().isEmpty()) {
        sonuc.hata = Hata::Ag;
        sonuc.hataMetni = u"Adres HTTP ya da HTTPS değil."_s;
        return sonuc;
    }
    const bool sifreli = sema == u"https"_s;
    const quint16 port = quint16(url.port(sifreli ? 443 : 80));

    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    // A colon in the host means an IPv6 address, which the Host header needs in brackets.
    if (host.contains(':'))
        host = '[' + host + ']';
    // The port is named only when it differs from the scheme's own: https on 8443 gives
    // "host:8443", on 443 just "host".
    if (url.port() >= 0 && port != (sifreli ? 443 : 80))
        host += ':' + QByteArray::number(port);
    QByteArray hedef = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // A URL without a path leaves an empty target or just "?x=1", but the request line needs one
    // that starts with a slash.
    if (!hedef.startsWith('/'))
        hedef.prepend('/');
    QByteArray metin = yontem + ' ' + hedef + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [ad, deger] : basliklar) {
        // A line break inside a name or value would end the header early and turn the rest into
        // further headers.
        if (ad.contains('\n') || ad.contains('\r') || deger.contains('\n') || deger.contains('\r')) {
            sonuc.hata = Hata::Ag;
            sonuc.hataMetni = u"HTTP başlığında satır sonu var: %1"_s.arg(QString::fromUtf8(ad));
            return sonuc;
        }
        metin += ad + ": " + deger + "\r\n";
    }
    if (govde)
        metin += "Content-Length: " + QByteArray::number(govde->size()) + "\r\n";
    metin += "Connection: keep-alive\r\n\r\n";
    if (govde)
        metin += *govde;

    // A connection kept from before serves only the same server, still open and with nothing
    // unread on it.
    if (m_soket
        && (m_sifreli != sifreli || m_host != url.host() || m_port != port
            || m_soket->state() != QAbstractSocket::ConnectedState || m_soket->bytesAvailable() > 0
            || (m_sifreli && !static_cast<QSslSocket*>(m_soket.get())->isEncrypted())))
        kapat();

    // One deadline covers both tries: if the first uses 10 of 30 seconds, the second gets 20.
    const QDeadlineTimer son(zamanAsimiMs);
    for (int deneme = 0;; ++deneme) {
        const bool eskiBaglanti = m_soket != nullptr;
        if (!m_soket)
            ac(url);
        THttpYanitOkuyucu okuyucu;
        QString hataMetni;
        const qint64 kalanMs = son.remainingTime();
        // With no time left nothing is sent. A time-out sets no text of its own, so the caller has
        // to go by Hata::ZamanAsimi.
        const Bitis bitis = kalanMs > 0 ? gonderVeOku(metin, int(qMin<qint64>(kalanMs, INT_MAX)), okuyucu, hataMetni)
                                        : Bitis::ZamanAsimi;
        if (bitis == Bitis::Tamam) {
            sonuc.durum = okuyucu.durum();
            sonuc.govde = okuyucu.govde();
            if (okuyucu.baglantiKapanacak())
                kapat();
            return sonuc;
        }
        // After a failure the rest of a reply could still arrive and be taken for the next one, so
        // the socket is not kept. This also makes a second try open a new one.
        kapat();
        // The server may close a kept connection at any time; when it did so before answering,
        // the request did not reach it and goes once more on a new connection.
        if (bitis == Bitis::BosKapandi && eskiBaglanti && deneme == 0)
            continue;
        sonuc.hata = bitis == Bitis::ZamanAsimi ? Hata::ZamanAsimi : bitis == Bitis::Tls ? Hata::Tls : Hata::Ag;
        sonuc.hataMetni = hataMetni;
        return sonuc;
    }
}

// Sends the request on m_soket, connecting it first if needed, and runs a local event loop until
// one of the handlers below calls bitir().
THttpBaglantisi::Bitis THttpBaglantisi::gonderVeOku(
    const QByteArray& istek, int kalanMs, THttpYanitOkuyucu& okuyucu, QString& hataMetni)
{
    QTcpSocket* s = m_soket.get();
    QSslSocket* ssl = m_sifreli ? static_cast<QSslSocket*>(s) : nullptr;
    QEventLoop dongu;
    QTimer saat;
    saat.setSingleShot(true);
    Bitis bitis = Bitis::Suruyor;
    bool yazildi = false;
    QStringList tlsHatalari;

    // The first outcome wins. One close can raise several signals, and the later ones must not
    // overwrite the result.
    const auto bitir = [&](Bitis b) {
        if (bitis == Bitis::Suruyor) {
            bitis = b;
            dongu.quit();
        }
    };
    const auto yaz = [&] {
        yazildi = true;
        s->write(istek);
    };
    // Bytes already queued may be delivered after the outcome is settled; they are left unread.
    const auto oku = [&] {
        if (bitis != Bitis::Suruyor)
            return;
        okuyucu.ekle(s->readAll());
        if (okuyucu.hatali()) {
            hataMetni = okuyucu.hata();
            bitir(Bitis::Hata);
        } else if (okuyucu.bitti()) {
            bitir(Bitis::Tamam);
        }
    };
    const auto kapandi = [&](const QString& neden) {
        // The last bytes can come together with the close, so they are read before deciding
        // whether the reply was empty, complete or cut short.
        oku();
        if (bitis != Bitis::Suruyor)
            return;
        if (okuyucu.gelenBayt() == 0) {
            hataMetni = neden;
            bitir(Bitis::BosKapandi);
            return;
        }
        // Lets the reader settle it: a body that runs to the close is now complete, anything else
        // becomes an error.
        okuyucu.kapandi();
        if (okuyucu.bitti()) {
            bitir(Bitis::Tamam);
        } else {
            hataMetni = okuyucu.hata();
            bitir(Bitis::Hata);
        }
    };

    QObject::connect(s, &QIODevice::readyRead, &dongu, oku);
    QObject::connect(s, &QAbstractSocket::disconnected, &dongu,
        [&] { kapandi(yazildi ? u"Bağlantı yanıt gelmeden kapandı."_s : u"Bağlantı kurulamadı."_s); });
    QObject::connect(s, &QAbstractSocket::errorOccurred, &dongu, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::SslHandshakeFailedError || e == QAbstractSocket::SslInternalError
            || e == QAbstractSocket::SslInvalidUserDataError) {
            // The certificate errors gathered from sslErrors say more than the socket's general
            // handshake message, so they are preferred.
            hataMetni = tlsHatalari.isEmpty() ? s->errorString() : tlsHatalari.join(u"; "_s);
            bitir(Bitis::Tls);
        } else if (!yazildi) {
            hataMetni = s->errorString();
            bitir(Bitis::Hata);
        } else {
            // Once the request is written, an error may simply be the server closing after its
            // reply, so it is judged as a close.
            kapandi(s->errorString());
        }
    });
    if (ssl) {
        QObject::connect(ssl, &QSslSocket::sslErrors, &dongu, [&](const QList<QSslError>& hatalar) {
            for (const QSslError& h : hatalar)
                tlsHatalari << h.errorString();
        });
        // With TLS the write waits for the finished handshake, not for the bare TCP connection.
        QObject::connect(ssl, &QSslSocket::encrypted, &dongu, yaz);
    } else {
        QObject::connect(s, &QAbstractSocket::connected, &dongu, yaz);
    }
    QObject::connect(&saat, &QTimer::timeout, &dongu, [&] { bitir(Bitis::ZamanAsimi); });

    // A kept socket will not signal connected or encrypted again, so the request is written
    // straight away; istek() has already checked that it is open and, for TLS, encrypted.
    if (s->state() != QAbstractSocket::UnconnectedState)
        yaz();
    else if (ssl)
        ssl->connectToHostEncrypted(m_host, m_port, m_host);
    else
        s->connectToHost(m_host, m_port);
    // A handler may already have run during the calls above. quit() has no effect on a loop not
    // yet started, so exec() would then wait for nothing.
    if (bitis == Bitis::Suruyor) {
        // The timer covers connecting, sending and receiving together and is not restarted when
        // bytes arrive.
        saat.start(kalanMs);
        // User input stays queued meanwhile, so a click cannot start another request from inside
        // this one.
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The handlers hold references to this function's locals, while the socket may live on for the
    // next request.
    s->disconnect(&dongu);
    return bitis;
}
