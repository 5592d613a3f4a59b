// The card picture window against a local picture store: the two JPEG copies, the multipart post
// with its field names, the real outcome in the result, and the caller's picture left alone when
// nothing was chosen; the card picture display with its default pictures.
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/UploadResimU.h"
#include "support/ProgramFolderSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A picture store on 127.0.0.1: reads one request, answers with the given status and body (or
// never answers when silent).
class FakeStore {
public:
    // The head is kept without the blank line that ends it; the body holds exactly as many bytes
    // as Content-Length declares.
    struct Request {
        QByteArray head;
        QByteArray body;
    };

    // The listen call names no port, so the system picks a free one and several stores can run
    // side by side. Requests are read through signals, so the store answers while the test thread
    // runs an event loop, such as that of the modal window.
    explicit FakeStore(int status = 200, QByteArray reply = {}, bool silent = false)
        : m_status(status)
        , m_reply(std::move(reply))
        , m_silent(silent)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained. The socket is also the context of its own handler, which ends with it.
            while (QTcpSocket* s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { read(s); });
        });
    }
    QString base() const { return u"http://127.0.0.1:%1/depo/"_s.arg(m_server.serverPort()); }
    const std::vector<Request>& requests() const { return m_requests; }

private:
    // TCP may deliver a request in pieces of any size, so this runs on every readyRead and returns
    // early until the buffer holds the whole head and body. Until then nothing is recorded or
    // answered.
    void read(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buf.left(end);
        static const QRegularExpression len(u"content-length:\\s*(\\d+)"_s, QRegularExpression::CaseInsensitiveOption);
        // Without a Content-Length header the capture is empty and converts to 0, so the request
        // counts as complete as soon as its head has arrived.
        const qsizetype want = len.match(QString::fromLatin1(head)).captured(1).toLongLong();
        // The 4 is the blank line between head and body. With a head of 200 bytes and a declared
        // length of 1000, the request is complete at 1204 buffered bytes.
        if (buf.size() - end - 4 < want)
            return;
        m_requests.push_back({ head, buf.mid(end + 4, want) });
        buf.clear();
        // The request is recorded before this return, and the socket stays open. The client sees
        // an accepted connection without an answer, which is a different failure from a refused
        // one.
        if (m_silent)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(m_reply.size()) + "\r\nConnection: close\r\n\r\n" + m_reply);
        // The close takes effect after the pending bytes are written, so the reply still goes out
        // whole.
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    int m_status;
    QByteArray m_reply;
    bool m_silent;
    // Unfinished input is kept per socket, so pieces from two connections do not mix.
    std::map<QTcpSocket*, QByteArray> m_buffers;
    std::vector<Request> m_requests;
};

struct FormPart {
    QString disposition;
    QString contentType;
    QByteArray body;
};

// The parts of a multipart/form-data body, by their field name.
std::map<QString, FormPart> formParts(const FakeStore::Request& r)
{
    // The boundary may stand in the header with or without quotes; both forms give the same text.
    // For boundary="abc" the separator searched for in the body is --abc.
    static const QRegularExpression b(u"boundary=\"?([^\";\\r\\n]+)"_s);
    const QByteArray sep = "--" + b.match(QString::fromLatin1(r.head)).captured(1).toLatin1();
    std::map<QString, FormPart> out;
    static const QRegularExpression name(u"name=\"([^\"]*)\""_s);
    static const QRegularExpression type(u"content-type:\\s*([^\\r\\n]+)"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression disp(
        u"content-disposition:\\s*([^\\r\\n]+)"_s, QRegularExpression::CaseInsensitiveOption);
    qsizetype at = r.body.indexOf(sep);
    while (at >= 0) {
        // The 2 skips the line break after a separator. At the closing separator, --abc--, it
        // skips the two dashes instead; no further separator follows, and the loop ends.
        at += sep.size() + 2;
        const qsizetype next = r.body.indexOf(sep, at);
        if (next < 0)
            break;
        // The line break before the next separator belongs to the separator. Leaving its 2 bytes
        // out lets a part's body be compared byte for byte with the file that was sent.
        const QByteArray chunk = r.body.mid(at, next - at - 2);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        const QString headers = QString::fromUtf8(chunk.left(split));
        const QString d = disp.match(headers).captured(1);
        // The first name= in the disposition becomes the key, so name="file";
        // filename="cari_7.jpg" is stored under file. A repeated field name would replace the
        // earlier part, so the map's size counts distinct names.
        out[name.match(d).captured(1)] = { d, type.match(headers).captured(1).trimmed(), chunk.mid(split + 4) };
        at = next;
    }
    return out;
}

// A file that can't be opened reads as empty, just like an empty file. Tests that compare two
// reads must first check that the expected one has content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UploadResimTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the program folder is already in place
    // when the company's directories are prepared.
    UploadResimTest() { fnk_SirketDizinleriHazirla(u"vq_1_1"_s); }

    // An empty address is the "store off" state: the picture is then saved on this computer and
    // nothing is sent.
    void setStore(const QString& base)
    {
        fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"ResimDeposu"_s, u"Adres"_s, base, 0, true, false);
    }

    // A 640 x 480 PNG: blue, with its left quarter transparent.
    QString samplePng()
    {
        QImage img(640, 480, QImage::Format_ARGB32);
        img.fill(Qt::blue);
        QPainter p(&img);
        // Under the default mode, painting with a transparent colour changes nothing and the
        // quarter would stay blue. Source mode overwrites the pixels together with their alpha.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(0, 0, 160, 480, Qt::transparent);
        // The painter must let go of the image before it is saved.
        p.end();
        const QString path = folder.root() + u"secilen.png"_s;
        img.save(path);
        return path;
    }

    // Runs the window for name: `during` runs inside the modal loop, then the window closes.
    ttUploadReturn run(const QString& name, QLabel* target, const std::function<void()>& during)
    {
        TfrmUploadResim* w = frmUploadResim();
        // The timer is queued before the call below blocks and fires once the window's own loop
        // runs. Without the reject the modal loop would not return and the test would hang.
        QTimer::singleShot(0, w, [w, during] {
            if (during)
                during();
            w->reject();
        });
        return w->fnk_resimYukle(name, target);
    }

    // The window's controls are found by object name through the shared instance, so these helpers
    // also work after run has returned and the window is closed.
    void clickChoose() { frmUploadResim()->findChild<QPushButton*>(u"btnResimSec"_s)->click(); }
    QString urlBox() const { return frmUploadResim()->findChild<QLineEdit*>(u"edtURL_Resim1"_s)->text(); }
    QString info() const { return frmUploadResim()->findChild<QPlainTextEdit*>(u"mmInfo"_s)->toPlainText(); }
    // The gauge after the window closed, as a share of its maximum.
    double gauge() const
    {
        const QProgressBar* p = frmUploadResim()->findChild<QProgressBar*>(u"progressUpload"_s);
        // The cast comes before the division; in whole numbers a half-full gauge would give 0.
        return double(p->value()) / p->maximum();
    }

    ProgramFolder folder { false };
};

} // namespace

TEST_F(UploadResimTest, ThePictureIsPostedWithItsFieldsAndBothCopiesAreKept)
{
    FakeStore store(200, "https://depo.example/uploads/cari_7.jpg\n");
    setStore(store.base());
    const QString png = samplePng();
    Dialogs::ScriptedAnswers script;
    // The pushed text answers the file chooser. It must be queued before the button is clicked,
    // and the script object must live until run returns.
    script.pushText(png);
    QLabel target;

    // Closed while the post may still run: the result waits for its outcome.
    const ttUploadReturn r = run(u"cari_7"_s, &target, [&] { clickChoose(); });

    const QString jpg = AktifDizin.dir_userDataSirket_Resim + u"cari_7.jpg"_s;
    EXPECT_TRUE(r.uploadOK) << r.hata.toStdString();
    EXPECT_EQ(QDir::cleanPath(r.localFileDir), QDir::cleanPath(jpg));
    // The result's address is built on the store's own base, while the address the store replied
    // with goes to the window's box, without its trailing line break, as checked further down.
    EXPECT_EQ(r.uploadFileURL, store.base() + u"uploads/cari_7.jpg"_s);
    EXPECT_TRUE(r.hata.isEmpty());

    // The copies: 160 x 120 and 64 x 64 JPEGs; the transparent part came out white.
    QImageReader big(jpg), small(AktifDizin.dir_userDataSirket_Resim + u"cari_7_64x.jpg"_s);
    EXPECT_EQ(big.format(), "jpeg");
    EXPECT_EQ(big.size(), QSize(160, 120));
    EXPECT_EQ(small.size(), QSize(64, 64));
    const QImage copy(jpg);
    // JPEG is lossy, so colours are tested against thresholds. The copy is a quarter of the
    // original's width: x = 10 comes from x = 40, inside the transparent 160 columns, and x = 120
    // comes from x = 480, in the blue.
    EXPECT_GT(qGray(copy.pixel(10, 60)), 240);
    EXPECT_GT(qBlue(copy.pixel(120, 60)), 200);
    ASSERT_FALSE(target.pixmap().isNull());
    EXPECT_EQ(target.pixmap().size(), QSize(160, 120));

    ASSERT_EQ(store.requests().size(), 1u);
    const FakeStore::Request& req = store.requests().front();
    EXPECT_TRUE(req.head.startsWith("POST /depo/uploadimage.php HTTP/1.1\r\n")) << req.head.toStdString();
    EXPECT_TRUE(req.head.contains(
        "\r\nUser-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0\r\n"));
    EXPECT_TRUE(req.head.contains("multipart/form-data"));
    const auto parts = formParts(req);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts.at(u"file"_s).contentType, u"image/jpg"_s);
    EXPECT_TRUE(parts.at(u"file"_s).disposition.contains(u"filename=\"cari_7.jpg\""_s));
    EXPECT_EQ(parts.at(u"file"_s).body, readFile(jpg));
    EXPECT_EQ(parts.at(u"myFileName"_s).body, "cari_7.jpg");
    EXPECT_EQ(parts.at(u"myFileExt"_s).body, "jpg");

    EXPECT_EQ(urlBox(), u"https://depo.example/uploads/cari_7.jpg"_s);
    EXPECT_EQ(gauge(), 1.0);
    EXPECT_TRUE(info().contains(u"Local File :"_s + jpg));
    EXPECT_TRUE(info().contains(u"https://depo.example/uploads/cari_7.jpg"_s));
    EXPECT_EQ(script.shown().size(), 1u); // the file chooser only
}

TEST_F(UploadResimTest, AFailedOrSkippedUploadKeepsTheLocalCopyAndSaysWhy)
{
    FakeStore failing(500, "sunucu hatası");
    FakeStore silent(200, {}, true);
    quint16 closedPort = 0;
    {
        // The probe is given a free port and releases it at the end of the block, so nothing
        // listens there when the "connection refused" case runs.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // With the store off the save is complete once the copies are written: the gauge is full.
    const struct {
        const char* name;
        QString base;
        QString error; // the start of the error text
        // The gauge is checked just where this is true; false makes no statement about it.
        bool full;
        bool cancel = false; // "İptal" in the transport's wait window after a second
    } cases[] = {
        { "server error", failing.base(), u"Resim yüklenemedi: resim deposu 500 yanıtı verdi."_s, false },
        { "connection refused", u"http://127.0.0.1:%1/"_s.arg(closedPort),
            u"Resim yüklenemedi: Sunucuya bağlanılamadı; sunucu bağlantıyı kabul etmiyor ya da ulaşılamıyor."_s, false },
        { "store off", {}, u"Resim deposu adresi ayarlanmamış; resim yalnızca bu bilgisayara kaydedildi."_s, true },
        { "not a web address", u"ftp://depo.example/"_s, u"Resim deposu adresi geçersiz: ftp://depo.example/"_s,
            false },
        { "cancelled in the wait", silent.base(), u"Resim yüklenemedi: İşlem kullanıcı tarafından iptal edildi."_s,
            false, true },
    };
    const QString png = samplePng();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStore(c.base);
        Dialogs::ScriptedAnswers script;
        script.pushText(png);
        QLabel target;
        if (c.cancel)
            QTimer::singleShot(1000, [] {
                // The modal window is looked up when the timer fires, because the wait window
                // doesn't exist yet when the timer is set. Its button is found by the text the
                // user sees.
                if (QWidget* w = QApplication::activeModalWidget())
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (b->text() == u"İptal"_s)
                            b->click();
            });
        const ttUploadReturn r = run(u"stok_3"_s, &target, [&] { clickChoose(); });
        EXPECT_FALSE(r.uploadOK);
        EXPECT_TRUE(r.uploadFileURL.isEmpty());
        EXPECT_TRUE(r.hata.startsWith(c.error)) << r.hata.toStdString();
        EXPECT_GT(r.hata.size(), u"Resim yüklenemedi: "_s.size() - 1);
        // The copies are written before the upload, so a failed post still leaves a file and a
        // shown picture.
        EXPECT_TRUE(QFile::exists(r.localFileDir));
        EXPECT_FALSE(target.pixmap().isNull());
        EXPECT_TRUE(urlBox().isEmpty());
        EXPECT_TRUE(info().contains(r.hata));
        EXPECT_EQ(script.shown().size(), 1u); // the file chooser only: a failed upload shows no message
        if (c.full)
            EXPECT_EQ(gauge(), 1.0);
    }
    // One request in total: a 500 answer is not followed by a second try.
    EXPECT_EQ(failing.requests().size(), 1u);
}

TEST_F(UploadResimTest, ASilentStoreTimesOut)
{
    FakeStore silent(200, {}, true);
    const QString jpg = folder.root() + u"a.jpg"_s;
    QImage(8, 8, QImage::Format_RGB32).save(jpg);
    // The sender is used directly, without the window, so a short limit of 300 can be passed.
    TResimGonderici g;
    EXPECT_FALSE(g.gonder(silent.base(), jpg, 300));
    EXPECT_FALSE(g.basarili());
    EXPECT_EQ(g.hata(), u"Resim yüklenemedi: resim deposu zamanında yanıt vermedi."_s);
}

TEST_F(UploadResimTest, ClosingWithoutAPictureLeavesTheCallersPictureAsItWas)
{
    FakeStore store;
    setStore(store.base());
    QLabel target;
    QPixmap before(20, 20);
    before.fill(Qt::red);
    target.setPixmap(before);
    // The cache key changes when another pixmap is set or the content is altered, even if the new
    // picture looks the same. An equal key later shows that the label was not touched.
    const qint64 key = target.pixmap().cacheKey();

    const QString unreadable = folder.root() + u"bozuk.png"_s;
    QFile f(unreadable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("resim değil");
    // Closing writes the bytes to disk before the window tries to read the file.
    f.close();

    const struct {
        const char* name;
        std::function<void(Dialogs::ScriptedAnswers&)> script;
        bool clicks;
        QString error; // the error box shown, if any
    } cases[] = {
        { "closed at once", [](Dialogs::ScriptedAnswers&) {}, false, {} },
        { "chooser cancelled", [](Dialogs::ScriptedAnswers& s) { s.pushTextCancel(); }, true, {} },
        { "unreadable file", [&](Dialogs::ScriptedAnswers& s) { s.pushText(unreadable); }, true,
            u"Resim dosyası okunamadı: "_s + unreadable },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs::ScriptedAnswers script;
        c.script(script);
        const ttUploadReturn r = run(u"pers_4"_s, &target, [&] {
            if (c.clicks)
                clickChoose();
        });
        EXPECT_FALSE(r.uploadOK);
        EXPECT_TRUE(r.localFileDir.isEmpty());
        EXPECT_TRUE(r.uploadFileURL.isEmpty());
        EXPECT_EQ(target.pixmap().cacheKey(), key);
        // The chooser is also among the shown dialogs, so the errors are picked out, each cut at
        // its first carriage return. Comparing whole lists covers both "no error" and "exactly
        // one".
        QStringList errors;
        for (const Dialogs::Shown& d : script.shown())
            if (d.kind == Dialogs::Shown::Kind::Error)
                errors << d.text.section(u'\r', 0, 0);
        EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList { c.error });
    }
    EXPECT_FALSE(QFile::exists(AktifDizin.dir_userDataSirket_Resim + u"pers_4.jpg"_s));
    EXPECT_TRUE(store.requests().empty());

    // An empty name shows nothing and gives an empty result.
    bool shown = false;
    // With an empty name no modal loop is expected, so this timer is still waiting when the call
    // returns, and processEvents runs it while the captured local is alive. Should the window open
    // after all, the timer notes it and closes it, so the test fails instead of hanging.
    QTimer::singleShot(0, frmUploadResim(), [&] {
        shown = frmUploadResim()->isVisible();
        frmUploadResim()->reject();
    });
    EXPECT_TRUE(frmUploadResim()->fnk_resimYukle(QString(), &target).localFileDir.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

// A picture of 1 x 60,000 pixels (a few hundred bytes) is refused by its declared size: nothing is
// decoded or scaled, and the card's earlier copies stay as they were.
TEST_F(UploadResimTest, AnOverTallPictureIsRefusedAndTheCardKeepsItsPicture)
{
    setStore({});
    Dialogs::ScriptedAnswers first;
    first.pushText(samplePng());
    QLabel target;
    const ttUploadReturn saved = run(u"cari_9"_s, &target, [&] { clickChoose(); });
    const QString jpg = AktifDizin.dir_userDataSirket_Resim + u"cari_9.jpg"_s;
    const QString small = AktifDizin.dir_userDataSirket_Resim + u"cari_9_64x.jpg"_s;
    ASSERT_EQ(QDir::cleanPath(saved.localFileDir), QDir::cleanPath(jpg));
    const QByteArray jpgBefore = readFile(jpg), smallBefore = readFile(small);
    // A missing file reads as empty, so without these two checks, copies that were never written
    // would pass as unchanged.
    ASSERT_FALSE(jpgBefore.isEmpty());
    ASSERT_FALSE(smallBefore.isEmpty());

    QImage tall(1, 60000, QImage::Format_Mono);
    tall.fill(1);
    const QString tallPng = folder.root() + u"uzun.png"_s;
    ASSERT_TRUE(tall.save(tallPng));
    // The small file size leaves the picture's dimensions as the reason for the refusal.
    ASSERT_LT(QFileInfo(tallPng).size(), 2000);
    Dialogs::ScriptedAnswers script;
    script.pushText(tallPng);
    const qint64 key = target.pixmap().cacheKey();
    const ttUploadReturn r = run(u"cari_9"_s, &target, [&] { clickChoose(); });

    // The path is empty although the card's earlier copy exists: the result describes this run,
    // not what is on disk.
    EXPECT_TRUE(r.localFileDir.isEmpty());
    EXPECT_EQ(target.pixmap().cacheKey(), key);
    QStringList errors;
    for (const Dialogs::Shown& d : script.shown())
        if (d.kind == Dialogs::Shown::Kind::Error)
            errors << d.text;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u"Resim çok uzun ya da çok dar (1 × 60000 piksel)"_s)) << errors[0].toStdString();
    EXPECT_EQ(readFile(jpg), jpgBefore);
    EXPECT_EQ(readFile(small), smallBefore);
}

TEST_F(UploadResimTest, ACardShowsItsPictureElseTheDefaultOfItsKind)
{
    const QString own = folder.root() + u"kendi.png"_s;
    QImage ownImage(30, 20, QImage::Format_RGB32);
    ownImage.fill(Qt::green);
    ownImage.save(own);
    const QString missing = folder.root() + u"yok.jpg"_s;

    const struct {
        QString file;
        QString kind;
        QString expected; // a resource or a file; empty = no picture
    } cases[] = {
        { own, u"stok"_s, own },
        { missing, u"stok"_s, u":/skin/profil/stok-default.png"_s },
        { missing, u"cari"_s, u":/skin/profil/user-default.png"_s },
        { QString(), u"kasa"_s, u":/skin/profil/kasa-default.png"_s },
        { missing, u"depo"_s, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.file + u" "_s + c.kind).toStdString());
        QLabel label;
        // The old text shows that the call clears the label, even for a kind that has no default
        // picture.
        label.setText(u"önceki"_s);
        EXPECT_TRUE(fnk_ResimGoster(c.file, c.kind, &label).isEmpty());
        EXPECT_TRUE(label.text().isEmpty());
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(label.pixmap().isNull());
            continue;
        }
        ASSERT_FALSE(label.pixmap().isNull());
        // Images of different pixel formats don't compare equal, so both sides are brought to one
        // format first.
        EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(c.expected).convertToFormat(QImage::Format_ARGB32));
    }
    // The defaults were put into the skin folder, where the user may replace them.
    const QString skinStok = AktifDizin.dir_Skin + u"profil/stok-default.png"_s;
    // This relies on the loop above, whose "stok" case has already used the default. The
    // replacement measures 30 x 20, so that size below proves the picture came from the skin
    // folder and not from the built-in resource.
    ASSERT_TRUE(QFile::exists(skinStok));
    QFile::remove(skinStok);
    ASSERT_TRUE(ownImage.save(skinStok, "PNG"));
    QImage shown;
    fnk_ResimGoster(missing, u"stok"_s, shown);
    EXPECT_EQ(shown.size(), QSize(30, 20));
}
