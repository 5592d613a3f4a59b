#pragma once
// The SOAP client's HTTP/1.1: one socket (TLS for https, plain for http) kept open between
// requests, driven on the calling thread by a local event loop. Only what the integrator's
// services need: GET and POST with a whole body, replies by Content-Length, chunked or up to the
// close of the connection; no redirects, no compression, no proxies of its own.
#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

class QTcpSocket;

// Reads one reply from the bytes as they come, in pieces of any size.
class THttpYanitOkuyucu {
public:
    static constexpr qsizetype kBaslikSiniri = 64 * 1024; // of the whole header section

    enum class Asama { Baslik, Govde, ParcaBoyu, ParcaVerisi, ParcaSonu, Ekler, KapanisaKadar, Bitti, Hata };

    void ekle(const QByteArray& veri);
    // The connection ended: a reply read up to the close is complete now, any other is cut short.
    void kapandi();

    Asama asama() const { return m_asama; }
    bool bitti() const { return m_asama == Asama::Bitti; }
    bool hatali() const { return m_asama == Asama::Hata; }
    const QString& hata() const { return m_hata; }
    qint64 gelenBayt() const { return m_gelen; }

    int durum() const { return m_durum; }
    const QByteArray& govde() const { return m_govde; }
    // Header value by name in any case; several fields of the name are joined with ", ".
    QByteArray baslik(const QByteArray& ad) const;
    // The connection cannot carry another request after this reply.
    bool baglantiKapanacak() const { return m_kapanacak || m_konum < m_tampon.size(); }

private:
    void ilerle();
    bool baslikBitir(qsizetype son);
    void hataVer(const QString& metin);

    Asama m_asama = Asama::Baslik;
    QByteArray m_tampon;
    qsizetype m_konum = 0; // first byte of m_tampon not read yet
    qsizetype m_baslikBasi = 0; // where the current header section starts
    qsizetype m_satirBasi = 0; // the header line not ended yet
    qint64 m_gelen = 0;
    qint64 m_kalan = 0; // of the body or of the current chunk
    int m_durum = 0;
    bool m_kapanacak = false;
    QList<std::pair<QByteArray, QByteArray>> m_basliklar; // names in lower case
    QByteArray m_govde;
    QString m_hata;
};

class THttpBaglantisi {
public:
    enum class Hata { Yok, ZamanAsimi, Tls, Ag };
    struct Sonuc {
        Hata hata = Hata::Yok;
        QString hataMetni;
        int durum = 0;
        QByteArray govde;
    };
    using Basliklar = QList<std::pair<QByteArray, QByteArray>>;

    THttpBaglantisi();
    ~THttpBaglantisi();
    THttpBaglantisi(const THttpBaglantisi&) = delete;
    THttpBaglantisi& operator=(const THttpBaglantisi&) = delete;

    // Trust of the next TLS connections; an open connection is closed.
    void setTls(const QSslConfiguration& tls);

    // One request with `basliklar` besides Host, Content-Length (with a body) and Connection.
    // `zamanAsimiMs` bounds the whole exchange, a new connection and a second sending included.
    // `url` is http or https with a host.
    Sonuc istek(const QByteArray& yontem, const QUrl& url, const Basliklar& basliklar, const QByteArray* govde,
        int zamanAsimiMs);

    void kapat();
    int acilanBaglanti() const { return m_acilan; }

private:
    enum class Bitis { Suruyor, Tamam, ZamanAsimi, Tls, Hata, BosKapandi };
    Bitis gonderVeOku(const QByteArray& istek, int kalanMs, THttpYanitOkuyucu& okuyucu, QString& hataMetni);
    void ac(const QUrl& url);

    QSslConfiguration m_tls;
    std::unique_ptr<QTcpSocket> m_soket;
    bool m_sifreli = false;
    QString m_host;
    quint16 m_port = 0;
    int m_acilan = 0;
};
