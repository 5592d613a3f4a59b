#pragma once
// The program's one HTTP transport, over libcurl: the e-document SOAP services, the account
// service and the picture store all go through it, so every call has the same bounds.
//
// One easy handle, so consecutive queries to one server reuse one keep-alive connection. A call
// that changes something goes on a fresh connection: libcurl sends a request once more when a
// reused connection dies before the first reply byte, and such a call must reach the server at
// most once; nothing here ever repeats a call. The reply is capped (kYanitSiniri); the time-out
// runs while no byte moves or while fewer than kEnAzHiz bytes a second do; and the whole exchange
// ends at its deadline (ten times the time-out unless told otherwise), however the bytes flow.
// Redirects are followed only when asked; where a password travels only https is used, for the
// first address and every redirect. TLS 1.2 at least, certificates always checked.
//
// The wait runs the calling thread's local event loop. In a program with windows it takes one
// input only: after a moment a modal window "Sunucu yanıtı bekleniyor..." with "İptal" appears,
// and nothing else in the program takes a key or a click until the call ends, so no second call
// can start; a call started meanwhile on the same thread (by a timer) is refused. Before the
// window shows, user input waits. Failures are told in Turkish alone; libcurl's own text goes to
// the log.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class THttpBaglantisi {
public:
    // The largest reply read: above the biggest real document with its base64 and envelope.
    static constexpr qint64 kYanitSiniri = 64LL * 1024 * 1024;
    // Bytes a second below which, for the whole time-out (and a second), a call ends as a silent
    // one does.
    static constexpr int kEnAzHiz = 1024;
    // The deadline of a call against its time-out: 60 s give 10 minutes, in which 64 MB come
    // through at 110 KB a second.
    static constexpr int kToplamSureKati = 10;
    static qint64 toplamSure(int zamanAsimiMs) { return qint64(std::max(1, zamanAsimiMs)) * kToplamSureKati; }
    // How long a call runs before the wait window shows.
    static constexpr int kBeklemePenceresiMs = 400;

    enum class Hata { Yok, ZamanAsimi, Tls, Ag, Boyut, Iptal };
    struct Sonuc {
        Hata hata = Hata::Yok;
        QString hataMetni;
        // A connection was made, so the request may have reached the server (whatever `hata`).
        bool istekGitmisOlabilir = false;
        int durum = 0;
        QByteArray govde;
    };
    using Basliklar = QList<std::pair<QByteArray, QByteArray>>;

    // One part of a multipart/form-data body: a file's contents (with `dosya` its path) or a text.
    struct FormParcasi {
        QByteArray ad;
        QByteArray deger;
        QString dosya;
        QByteArray icerikTuru;
    };

    struct Istek {
        QByteArray yontem = "GET";
        QUrl url;
        Basliklar basliklar; // besides Host, Content-Length (with a body) and the like
        std::optional<QByteArray> govde;
        QList<FormParcasi> form; // a multipart body instead of `govde`
        // The connection's set-up, and any stretch without a byte moving either way or with fewer
        // than kEnAzHiz a second (in whole seconds, plus one).
        int zamanAsimiMs = 30000;
        qint64 toplamSureMs = 0; // 0: toplamSure(zamanAsimiMs)
        bool yeniBaglanti = false; // a connection of its own (a call that changes something)
        bool yonlendirmeIzle = false; // follows up to 10 redirects
        bool cerezler = false; // keeps the cookies the server sets, for this object's life
        bool sadeceHttps = false; // a password travels: nothing but https, redirects included
        // Bytes sent so far and to send, while the body goes.
        std::function<void(qint64 giden, qint64 toplam)> ilerleme;
    };

    THttpBaglantisi();
    ~THttpBaglantisi();
    THttpBaglantisi(const THttpBaglantisi&) = delete;
    THttpBaglantisi& operator=(const THttpBaglantisi&) = delete;

    // Certificates trusted besides the system's (a PEM file; empty: the system's only); a kept
    // connection is closed. False when the file gave no certificate.
    bool setEkSertifikalar(const QString& pemDosyasi);

    Sonuc istek(const Istek& istek);
    // The SOAP client's form: a POST with `govde`, a GET without.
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
    bool m_cerezler = false;
};
