#pragma once
// The SOAP client's HTTP over libcurl: one easy handle, so consecutive queries to one server reuse
// one keep-alive connection. A call that changes something goes on a fresh connection: libcurl
// sends a request once more when a reused connection dies before the first reply byte, and such a
// call must reach the server at most once. Redirects are not followed, the reply is capped, the
// time-out runs while no byte moves or while fewer than kEnAzHiz bytes a second do. libcurl's multi interface runs on
// the calling thread's local event loop, without user input (windows repaint).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

class THttpBaglantisi {
public:
    // The largest reply read: above the biggest real document with its base64 and envelope.
    static constexpr qint64 kYanitSiniri = 64LL * 1024 * 1024;
    // Bytes a second below which, for the whole time-out (and a second), a call ends as a silent
    // one does.
    static constexpr int kEnAzHiz = 1024;
    // The whole exchange may not run longer, however the bytes flow.
    static constexpr int kToplamSinirMs = 30 * 60 * 1000;

    enum class Hata { Yok, ZamanAsimi, Tls, Ag, Boyut };
    struct Sonuc {
        Hata hata = Hata::Yok;
        QString hataMetni;
        // A connection was made, so the request may have reached the server (whatever `hata`).
        bool istekGitmisOlabilir = false;
        int durum = 0;
        QByteArray govde;
    };
    using Basliklar = QList<std::pair<QByteArray, QByteArray>>;

    THttpBaglantisi();
    ~THttpBaglantisi();
    THttpBaglantisi(const THttpBaglantisi&) = delete;
    THttpBaglantisi& operator=(const THttpBaglantisi&) = delete;

    // Certificates trusted besides the system's (a PEM file; empty: the system's only); a kept
    // connection is closed. False when the file gave no certificate.
    bool setEkSertifikalar(const QString& pemDosyasi);

    // One request with `basliklar` besides Host, Content-Length (with a body) and the like.
    // `zamanAsimiMs`: the connection's set-up, and any stretch without a byte moving either way or
    // with fewer than kEnAzHiz a second (in whole seconds, plus one). Failures are told in Turkish alone;
    // libcurl's own text goes to the log.
    // `yeniBaglanti`: a connection of its own, never sent twice (for a call that changes something).
    Sonuc istek(const QByteArray& yontem, const QUrl& url, const Basliklar& basliklar, const QByteArray* govde,
        int zamanAsimiMs, bool yeniBaglanti);

    // Connections opened so far (kept ones are not counted again).
    int acilanBaglanti() const { return m_acilan; }

private:
    struct Coklu;
    void yeniTutamac();

    void* m_curl = nullptr;
    QByteArray m_caDosyasi; // the extra certificates' file, in the file system's encoding
    std::unique_ptr<Coklu> m_coklu;
    int m_acilan = 0;
};
