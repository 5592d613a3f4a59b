/*
 * Each request is checked, written as options onto one long-lived libcurl easy handle, and then
 * run either by Coklu on the Qt event loop or, without an application object, by a blocking
 * curl_easy_perform. During the transfer libcurl calls govdeYaz, which gathers the reply in
 * Alinan, and akisDenetle, which moves the clock in Akis; the wait loop reads the same Akis. How
 * the transfer ended is then sorted into an error kind and a Turkish text, or into a status and a
 * body. Options stay on the handle between calls, so istek sets or clears those that differ per
 * call, and a change of certificates rebuilds the handle.
 */
#include "platform/http/HttpBaglantisi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <mutex>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// libcurl's global set-up has to come before the first handle; call_once also holds back a second
// thread until the first has finished it.
void curlBaslat()
{
    static std::once_flag bir;
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The reply as it arrives. It lives on the stack of istek, which moves the body out on success.
struct Alinan {
    QByteArray govde;
    // Tells the cap apart from other failed writes, since libcurl reports both as the same write
    // error.
    bool sinirAsildi = false;
};

// The time-out restarts whenever a byte moves either way.
struct Akis {
    std::chrono::milliseconds sinir;
    // Starts at construction, so the silence before the first byte counts as well.
    std::chrono::steady_clock::time_point son = std::chrono::steady_clock::now();
    // The counters as last seen, and the upload's total once libcurl knows it (0 until then).
    curl_off_t inen = 0, giden = 0, gidecek = 0;
    // Read by istek after the transfer to tell a silent end from libcurl's own time-outs.
    bool durdu = false;
};

// Has two callers: libcurl, whose transfer ends when this returns non-zero, and the wait loop of
// istek, which passes the stored counters back so that nothing looks moved and the clock alone
// decides.
int akisDenetle(void* kullanici, curl_off_t, curl_off_t inen, curl_off_t gidecek, curl_off_t giden)
{
    auto* a = static_cast<Akis*>(kullanici);
    // A zero means "not known" or comes from the wait loop; it must not wipe out a total already
    // learnt.
    if (gidecek > 0)
        a->gidecek = gidecek;
    const auto simdi = std::chrono::steady_clock::now();
    // Any difference restarts the clock, a smaller number included.
    if (inen != a->inen || giden != a->giden) {
        a->inen = inen;
        a->giden = giden;
        a->son = simdi;
        return 0;
    }
    // With a limit of 30000 ms and the last byte at second 10, the first check at or after second
    // 40 stops the transfer.
    a->durdu = simdi - a->son >= a->sinir;
    return a->durdu ? 1 : 0;
}

// libcurl passes 1 as the element size, so `n` is the number of bytes. Returning anything other
// than `n` makes it give up the transfer.
size_t govdeYaz(char* veri, size_t, size_t n, void* kullanici)
{
    auto* a = static_cast<Alinan*>(kullanici);
    // A piece that would pass the cap is refused whole, and a reply of exactly the cap still fits:
    // 67,100,000 bytes held plus 16,384 is above 67,108,864 and ends the call. This also covers a
    // reply that declares no length.
    if (a->govde.size() + qint64(n) > THttpBaglantisi::kYanitSiniri) {
        a->sinirAsildi = true;
        return 0;
    }
    a->govde.append(veri, qsizetype(n));
    return n;
}

// Owns a header list. libcurl keeps the pointer without copying the list, so the object has to
// outlive the transfer.
struct CurlListe {
    curl_slist* liste = nullptr;
    ~CurlListe() { curl_slist_free_all(liste); }
    // The text is copied by libcurl, so a temporary may be passed; the returned head replaces the
    // old one.
    void ekle(const QByteArray& satir) { liste = curl_slist_append(liste, satir.constData()); }
};

// Decides two things: whether istek reports Hata::Tls, and which general text hataMetni falls back
// to. A code added here changes both.
bool tlsHatasi(CURLcode k)
{
    switch (k) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

// What the user reads; libcurl's own (English) text goes to the log.
QString hataMetni(CURLcode k)
{
    // Time-outs, the size cap, a cancel and failed redirects are sorted out by istek before it
    // comes here. A code without its own text gets one of the two general ones: CURLE_SSL_CIPHER
    // the TLS text, CURLE_WRITE_ERROR "Ağ hatası.".
    switch (k) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return u"Sunucu adı çözülemedi; adresi ve internet bağlantısını kontrol edin."_s;
    case CURLE_COULDNT_CONNECT:
        return u"Sunucuya bağlanılamadı; sunucu bağlantıyı kabul etmiyor ya da ulaşılamıyor."_s;
    case CURLE_GOT_NOTHING:
        return u"Bağlantı yanıt gelmeden kapandı."_s;
    case CURLE_SEND_ERROR:
        return u"İstek gönderilirken bağlantı koptu."_s;
    case CURLE_RECV_ERROR:
        return u"Yanıt okunurken bağlantı koptu."_s;
    case CURLE_PARTIAL_FILE:
        return u"HTTP yanıtı tamamlanmadan bağlantı kapandı."_s;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return u"Sunucunun yanıtı okunabilir bir HTTP yanıtı değil."_s;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return u"Sunucunun sertifikası doğrulanamadı: güvenilen bir kuruluşça verilmemiş, süresi geçmiş ya da bu "
               "adrese ait değil."_s;
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
        return u"Güvenilen sertifikaların dosyası okunamadı."_s;
    default:
        return tlsHatasi(k) ? u"Sunucuyla güvenli bağlantı için anlaşılamadı (TLS el sıkışması başarısız)."_s
                            : u"Ağ hatası."_s;
    }
}

// A duration as the user reads it: whole minutes, else seconds ("2,5 saniye").
QString sureMetni(qint64 ms)
{
    // 600000 gives "10 dakika", while 90000 is no whole number of minutes and goes on to "90
    // saniye".
    if (ms >= 60000 && ms % 60000 == 0)
        return u"%1 dakika"_s.arg(ms / 60000);
    // The three fixed decimals put a point before the zeros, which stops the trimming there: 30000
    // goes "30.000", "30.", "30" and never down to "3"; 2500 goes "2.500", "2.5", "2,5".
    QString s = QString::number(double(ms) / 1000.0, 'f', 3);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',') + u" saniye"_s;
}

// Whether the file holds at least one PEM certificate.
bool pemSertifikaVar(const QString& dosya)
{
    QFile f(dosya);
    // Looks for the marker in the first 16 MB and does not parse the certificate. A file that
    // cannot be opened counts as having none.
    return f.open(QIODevice::ReadOnly) && f.read(16 * 1024 * 1024).contains("-----BEGIN CERTIFICATE-----");
}

} // namespace

// libcurl's multi interface on the calling thread's event loop: socket notifiers and a timer
// drive the transfer, so waiting costs no thread switch. The multi handle keeps the connections.
struct THttpBaglantisi::Coklu {
    CURLM* multi = curl_multi_init();
    // The read and the write notifier of each socket number, owned here and deleted in the
    // destructor.
    QHash<curl_socket_t, std::pair<QSocketNotifier*, QSocketNotifier*>> soketler;
    // The one timer libcurl asks for; single shot, as libcurl names the next moment itself through
    // saatKur.
    QTimer saat;
    // Empty while the transfer runs; isle fills it, and that ends the loop in calistir.
    std::optional<CURLcode> sonuc;

    Coklu()
    {
        saat.setSingleShot(true);
        QObject::connect(&saat, &QTimer::timeout, [this] { isle(CURL_SOCKET_TIMEOUT, 0); });
        // libcurl and the timer's lambda keep `this`, so the object must stay at its address;
        // istek holds it through a unique_ptr.
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, soketDegisti);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, saatKur);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }
    ~Coklu()
    {
        // Goes first: closing the kept connections can still call soketDegisti, which needs the
        // notifiers and the table.
        curl_multi_cleanup(multi);
        for (const auto& [oku, yaz] : std::as_const(soketler)) {
            delete oku;
            delete yaz;
        }
    }

    // libcurl calls this when the events it waits for on a socket change; `ne` is the complete new
    // wish, not an addition to the old one.
    static int soketDegisti(CURL*, curl_socket_t s, int ne, void* kullanici, void*)
    {
        auto* k = static_cast<Coklu*>(kullanici);
        auto it = k->soketler.find(s);
        // A kept connection's socket leaves the watch after each transfer and comes back with the
        // next one: its notifiers stay, switched off (a notifier watches the number only).
        if (ne == CURL_POLL_REMOVE) {
            if (it != k->soketler.end()) {
                it->first->setEnabled(false);
                it->second->setEnabled(false);
            }
            return 0;
        }
        // First sight of this number. A later connection that gets the same number from the system
        // finds the same pair again.
        if (it == k->soketler.end()) {
            auto* oku = new QSocketNotifier(qintptr(s), QSocketNotifier::Read);
            auto* yaz = new QSocketNotifier(qintptr(s), QSocketNotifier::Write);
            QObject::connect(oku, &QSocketNotifier::activated, [k, s] { k->isle(s, CURL_CSELECT_IN); });
            QObject::connect(yaz, &QSocketNotifier::activated, [k, s] { k->isle(s, CURL_CSELECT_OUT); });
            it = k->soketler.insert(s, { oku, yaz });
        }
        // The write notifier is on only when asked for: an idle socket is nearly always writable
        // and would wake the loop without pause.
        it->first->setEnabled(ne == CURL_POLL_IN || ne == CURL_POLL_INOUT);
        it->second->setEnabled(ne == CURL_POLL_OUT || ne == CURL_POLL_INOUT);
        return 0;
    }

    // A negative value means that no timer is wanted. Zero still goes through the timer, because
    // libcurl must not be called back from inside its own callback. Larger values are cut to what
    // a QTimer's int can hold.
    static int saatKur(CURLM*, long ms, void* kullanici)
    {
        auto* k = static_cast<Coklu*>(kullanici);
        if (ms < 0)
            k->saat.stop();
        else
            k->saat.start(int(std::min<long>(ms, INT_MAX)));
        return 0;
    }

    // Both socket events and the timer come through here to move the transfer on. The finished
    // message is read after each step; one transfer runs at a time, so a single result is enough.
    void isle(curl_socket_t s, int olay)
    {
        int suren = 0;
        curl_multi_socket_action(multi, s, olay, &suren);
        int kalan = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &kalan))
            if (m->msg == CURLMSG_DONE)
                sonuc = m->data.result;
    }

    // Runs the transfer of `c` to its end, until `durdu` says a bound passed, or until the user
    // cancels. `her` runs a few times a second. While it runs, the wait window is the only thing
    // that takes input (none before it shows), so no other call can start meanwhile.
    CURLcode calistir(CURL* c, const std::function<bool()>& durdu, const std::function<void()>& her, bool& iptal)
    {
        // Clears the result of the call before, which would otherwise end the loop at once.
        sonuc.reset();
        iptal = false;
        auto* uygulama = qobject_cast<QApplication*>(QCoreApplication::instance());
        // Widgets may be used on the application's own thread alone. On another thread, or in a
        // program without windows, no window shows and the call cannot be cancelled.
        const bool pencereli = uygulama && QThread::currentThread() == uygulama->thread();
        QElapsedTimer gecen;
        gecen.start();
        std::unique_ptr<QProgressDialog> pencere;
        // Wakes the wait a few times a second to check the bounds.
        QTimer denetim;
        // Nothing is connected to it: its events merely end the wait in processEvents, which could
        // otherwise sleep past a bound on a silent connection.
        denetim.start(100);
        curl_multi_add_handle(multi, c);
        isle(CURL_SOCKET_TIMEOUT, 0); // starts it now rather than on the next turn of the loop
        // The order matters: `durdu` notes a passed deadline for istek, so it is not asked once
        // the transfer has ended or the user has cancelled.
        while (!sonuc && !iptal && !durdu()) {
            her();
            if (pencereli && !pencere && gecen.elapsed() >= kBeklemePenceresiMs) {
                // A range of 0 to 0 shows a busy bar, as the length of the wait is not known.
                pencere = std::make_unique<QProgressDialog>(
                    u"Sunucu yanıtı bekleniyor..."_s, u"İptal"_s, 0, 0, QApplication::activeWindow());
                pencere->setObjectName(u"dlgHttpBekleme"_s);
                pencere->setWindowTitle(u"Lütfen bekleyin"_s);
                pencere->setWindowModality(Qt::ApplicationModal);
                pencere->setAutoClose(false);
                pencere->setAutoReset(false);
                pencere->setMinimumDuration(0);
                QObject::connect(pencere.get(), &QProgressDialog::canceled, [&iptal] { iptal = true; });
                pencere->show();
            }
            // Until the window exists, keys and clicks stay queued; afterwards they are let
            // through, and the modal window takes them.
            QCoreApplication::processEvents(
                (pencere ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) | QEventLoop::WaitForMoreEvents);
        }
        // Reports the bytes that moved in the last turn, after the loop's own last report.
        her();
        // Also breaks off a transfer that has not ended. It has to happen before istek returns,
        // since the handle points at objects on its stack.
        curl_multi_remove_handle(multi, c);
        if (pencere) {
            // Cut off before it is hidden, so a late signal cannot turn an ended call into a
            // cancelled one.
            pencere->disconnect();
            pencere->hide();
        }
        // Without a result the loop ended by a bound or a cancel. The code merely stands in for
        // that; istek looks at its own flags first.
        return sonuc.value_or(CURLE_ABORTED_BY_CALLBACK);
    }
};

THttpBaglantisi::THttpBaglantisi()
{
    // Has to come before yeniTutamac, which makes the first handle.
    curlBaslat();
    yeniTutamac();
}

// Serves the constructor and each change of certificates. The old handles go with their
// connections and cookies; on the first call there are none, and libcurl accepts a null handle
// here. The next istek makes m_coklu again.
void THttpBaglantisi::yeniTutamac()
{
    m_coklu.reset();
    curl_easy_cleanup(m_curl);
    // The new handle has no cookie store, so istek must switch it on again when asked.
    m_cerezler = false;
    m_curl = curl_easy_init();
    // m_curl stays null, and istek then refuses each call before using it.
    if (!m_curl)
        return;
    CURL* c = m_curl;
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Keeps libcurl from using signals for its time-outs, which do not go with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate names the host.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caDosyasi.isEmpty()) {
        // The extra file besides libcurl's certificate folder, which holds the system's.
        char* klasor = nullptr;
        curl_easy_getinfo(c, CURLINFO_CAPATH, &klasor);
        // The pointer belongs to the handle, so the text is copied before the options change.
        const QByteArray sistem = klasor ? QByteArray(klasor) : QByteArray();
        curl_easy_setopt(c, CURLOPT_CAINFO, m_caDosyasi.constData());
        if (!sistem.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAPATH, sistem.constData());
    }
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, akisDenetle);
    // libcurl does not call akisDenetle unless this is switched to 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // Refuses a reply by its declared length, before the body is read; govdeYaz counts what really
    // comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kYanitSiniri));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, govdeYaz);
}

THttpBaglantisi::~THttpBaglantisi()
{
    // The easy handle is not attached between calls, as calistir takes it off before returning, so
    // the two can be freed one after the other.
    m_coklu.reset();
    curl_easy_cleanup(m_curl);
}

// A file without a certificate also drops the extra set used before, leaving the system's alone.
// Not to be called while a call of this object waits, since it frees the handles in use.
bool THttpBaglantisi::setEkSertifikalar(const QString& pemDosyasi)
{
    const bool okundu = pemDosyasi.isEmpty() || pemSertifikaVar(pemDosyasi);
    m_caDosyasi = okundu ? QFile::encodeName(pemDosyasi) : QByteArray();
    // The kept connection was trusted by the old set.
    yeniTutamac();
    return okundu;
}

// A null `govde` leaves the body unset and gives a GET; a pointer to an empty array is still a
// body and gives a POST of length 0. The other fields keep their defaults, so redirects are not
// followed.
THttpBaglantisi::Sonuc THttpBaglantisi::istek(const QByteArray& yontem, const QUrl& url, const Basliklar& basliklar,
    const QByteArray* govde, int zamanAsimiMs, bool yeniBaglanti)
{
    Istek i;
    i.yontem = yontem;
    i.url = url;
    i.basliklar = basliklar;
    if (govde)
        i.govde = *govde;
    i.zamanAsimiMs = zamanAsimiMs;
    i.yeniBaglanti = yeniBaglanti;
    return istek(i);
}

THttpBaglantisi::Sonuc THttpBaglantisi::istek(const Istek& ist)
{
    Sonuc sonuc;
    // The wait of a call runs the event loop: whatever a timer starts meanwhile would nest inside
    // it and finish out of order.
    static thread_local int bekleyen = 0;
    // The count is per thread and not per object: a second THttpBaglantisi on this thread is
    // refused too, while other threads are free to call.
    if (bekleyen > 0) {
        sonuc.hata = Hata::Ag;
        sonuc.hataMetni = u"Önceki ağ isteği henüz bitmedi; yeni istek yapılamaz."_s;
        return sonuc;
    }
    ++bekleyen;
    // Lowers the count on each return below; the refusal above comes before it was raised.
    const auto bitti = qScopeGuard([] { --bekleyen; });
    const QUrl& url = ist.url;
    const QString sema = url.scheme().toLower();
    // A handle that could not be made stops here too, so the code below can rely on it.
    if ((sema != u"https"_s && sema != u"http"_s) || url.host().isEmpty() || !m_curl) {
        sonuc.hata = Hata::Ag;
        sonuc.hataMetni = u"Adres HTTP ya da HTTPS değil."_s;
        return sonuc;
    }
    if (ist.sadeceHttps && sema != u"https"_s) {
        sonuc.hata = Hata::Ag;
        sonuc.hataMetni = u"Şifre yalnızca https ile gönderilir; adres https değil."_s;
        return sonuc;
    }
    CurlListe liste;
    for (const auto& [ad, deger] : ist.basliklar) {
        // A line break would end the header, and the text after it would be read as another one.
        // The message names the header but not its value, which may be secret.
        if (ad.contains('\n') || ad.contains('\r') || deger.contains('\n') || deger.contains('\r')) {
            sonuc.hata = Hata::Ag;
            sonuc.hataMetni = u"HTTP başlığında satır sonu var: %1"_s.arg(QString::fromUtf8(ad));
            return sonuc;
        }
        liste.ekle(ad + ": " + deger);
    }
    liste.ekle("Expect:"); // a large body goes at once, without waiting for "100 Continue"

    CURL* c = m_curl;
    const QByteArray adres = url.toEncoded(QUrl::RemoveFragment);
    // libcurl writes into this buffer during the transfer, so it is taken off the handle before
    // this method returns.
    char hataTamponu[CURL_ERROR_SIZE] = {};
    Alinan alinan;
    curl_easy_setopt(c, CURLOPT_URL, adres.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataTamponu);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, long(ist.yeniBaglanti));
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, long(ist.yonlendirmeIzle));
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // Governs redirects alone; the first address was checked above. With sadeceHttps a redirect to
    // http ends as CURLE_UNSUPPORTED_PROTOCOL, which gets its own text below.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, ist.sadeceHttps ? "https" : "http,https");
    // Once on, the store stays until the handle is rebuilt, so later calls without this flag share
    // its cookies.
    if (ist.cerezler && !m_cerezler) {
        curl_easy_setopt(c, CURLOPT_COOKIEFILE, ""); // cookies in memory only
        m_cerezler = true;
    }
    // At least 1, since libcurl reads 0 as its own default time-out.
    const long sure = std::max(1, ist.zamanAsimiMs);
    const qint64 toplamSureMs = ist.toplamSureMs > 0 ? ist.toplamSureMs : toplamSure(ist.zamanAsimiMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, sure);
    // long has 32 bits on Windows, hence the cut.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(std::min<qint64>(toplamSureMs, LONG_MAX)));
    // A reply that only trickles ends as a silent one does. libcurl counts whole seconds, and one
    // more leaves a silent transfer to the time-out above.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(kEnAzHiz));
    // Rounded up, plus one: 30000 ms gives 31 seconds, 2500 ms gives 4.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, (sure + 999) / 1000 + 1);
    // Made just before the transfer, because its clock starts here.
    Akis akis { std::chrono::milliseconds(sure) };
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &akis);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &alinan);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, liste.liste);
    curl_mime* form = nullptr;
    if (!ist.form.isEmpty()) {
        form = curl_mime_init(c);
        for (const FormParcasi& p : ist.form) {
            curl_mimepart* parca = curl_mime_addpart(form);
            curl_mime_name(parca, p.ad.constData());
            // A path wins over `deger` when both are set. The other branch passes the size, so a
            // value may contain zero bytes.
            if (!p.dosya.isEmpty())
                curl_mime_filedata(parca, QFile::encodeName(p.dosya).constData());
            else
                curl_mime_data(parca, p.deger.constData(), size_t(p.deger.size()));
            if (!p.icerikTuru.isEmpty())
                curl_mime_type(parca, p.icerikTuru.constData());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, form);
        // The form already makes it a POST; this changes the method's name alone.
        if (ist.yontem != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, ist.yontem.constData());
    } else if (ist.govde) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ist.govde->size()));
        // Not copied by libcurl: the body stays in `ist`, which outlives this blocking call.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, ist.govde->constData());
        if (ist.yontem != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, ist.yontem.constData());
    } else {
        // Also undoes the POST that an earlier call left on the handle.
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        if (ist.yontem != "GET")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, ist.yontem.constData());
    }

    // On the calling thread's event loop, which keeps painting; the wait takes a cancel only.
    CURLcode kod = CURLE_OK;
    bool iptal = false, sureDoldu = false;
    QElapsedTimer gecen;
    gecen.start();
    // Without an application there is no event loop to run. The blocking call keeps the bounds
    // through libcurl's options and akisDenetle, but does not call `ilerleme`.
    if (QCoreApplication::instance()) {
        if (!m_coklu)
            m_coklu = std::make_unique<Coklu>();
        // -1 differs from any count, so the first turn reports even 0 bytes; later turns report
        // changes.
        curl_off_t bildirilen = -1;
        kod = m_coklu->calistir(
            c,
            [&] {
                sureDoldu = gecen.elapsed() >= toplamSureMs;
                return sureDoldu || akisDenetle(&akis, 0, akis.inen, 0, akis.giden) != 0;
            },
            [&] {
                if (ist.ilerleme && akis.giden != bildirilen) {
                    bildirilen = akis.giden;
                    // The total is 0 until libcurl knows it; the larger of the two keeps it from
                    // falling below what was sent.
                    ist.ilerleme(qint64(akis.giden), qint64(std::max(akis.gidecek, akis.giden)));
                }
            },
            iptal);
    } else {
        kod = curl_easy_perform(c);
    }
    // These point into this call's stack or would carry over: a left "DELETE" would also rename
    // the next plain GET.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (form) {
        curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(form);
    }
    // libcurl's own limit may fire just before the loop's check. The elapsed time tells the
    // deadline apart from a slow set-up or a trickling reply, which end with the same code.
    if (!sureDoldu && kod == CURLE_OPERATION_TIMEDOUT && !akis.durdu)
        sureDoldu = gecen.elapsed() >= toplamSureMs;

    // 0 when a kept connection served the call; redirects to other servers can make it more than
    // 1.
    long yeni = 0;
    curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &yeni);
    m_acilan += int(yeni);
    curl_off_t hazir = 0, gonderilen = 0;
    long istekBoyu = 0;
    curl_easy_getinfo(c, CURLINFO_PRETRANSFER_TIME_T, &hazir);
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &gonderilen);
    curl_easy_getinfo(c, CURLINFO_REQUEST_SIZE, &istekBoyu);
    // One sign is enough, so doubt counts as "may have". A refused connection leaves all three at
    // 0.
    sonuc.istekGitmisOlabilir = hazir > 0 || gonderilen > 0 || istekBoyu > 0;

    // The exchange ended, whatever the server said: a 404 or 500 also comes back with Hata::Yok,
    // and the caller must look at `durum`. A whole reply counts even if the user cancelled in the
    // same turn.
    if (kod == CURLE_OK) {
        long durum = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum);
        sonuc.durum = int(durum);
        sonuc.govde = std::move(alinan.govde);
        return sonuc;
    }
    const QByteArray ayrinti = QByteArray(hataTamponu).trimmed();
    qWarning("HTTP %s %s: %s%s%s", ist.yontem.constData(), adres.constData(),
        iptal ? "cancelled by the user" : sureDoldu ? "deadline passed" : curl_easy_strerror(kod),
        ayrinti.isEmpty() ? "" : ": ", ayrinti.constData());
    // The order decides: a cancel, the deadline and a silent stretch can all arrive with the same
    // libcurl code, so the flags are asked before the code.
    if (iptal) {
        sonuc.hata = Hata::Iptal;
        sonuc.hataMetni = u"İşlem kullanıcı tarafından iptal edildi."_s;
    } else if (alinan.sinirAsildi || kod == CURLE_FILESIZE_EXCEEDED) {
        sonuc.hata = Hata::Boyut;
        sonuc.hataMetni = u"Yanıt %1 MB sınırını aşıyor; okunmadı."_s.arg(kYanitSiniri / (1024 * 1024));
    } else if (sureDoldu) {
        sonuc.hata = Hata::ZamanAsimi;
        sonuc.hataMetni = u"toplam süre sınırı (%1) doldu"_s.arg(sureMetni(toplamSureMs));
    } else if (akis.durdu || kod == CURLE_OPERATION_TIMEDOUT) {
        // Both flags matter for the text: it is given when a connection existed and libcurl, not
        // akisDenetle, ended the call.
        sonuc.hata = Hata::ZamanAsimi;
        // Without a text, nothing moved for the time-out (the caller says so).
        if (!akis.durdu && sonuc.istekGitmisOlabilir)
            sonuc.hataMetni = u"veri bu süre boyunca saniyede %1 bayttan yavaş aktı"_s.arg(kEnAzHiz);
    } else if (ist.yonlendirmeIzle && (kod == CURLE_TOO_MANY_REDIRECTS || kod == CURLE_UNSUPPORTED_PROTOCOL)) {
        sonuc.hata = Hata::Ag;
        sonuc.hataMetni = kod == CURLE_TOO_MANY_REDIRECTS
            ? u"Sunucu isteği çok fazla kez yönlendirdi."_s
            : u"Sunucu isteği izin verilmeyen bir adrese yönlendirdi."_s;
    } else {
        sonuc.hata = tlsHatasi(kod) ? Hata::Tls : Hata::Ag;
        sonuc.hataMetni = hataMetni(kod);
    }
    return sonuc;
}
