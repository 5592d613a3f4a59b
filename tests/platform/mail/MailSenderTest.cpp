// The mail of a rendered report against a local SMTP server: the PDF arrives whole over STARTTLS
// with its Turkish headers, every failure gives its Turkish text, and a missing recipient stops
// the mail before any connection.
#include "platform/mail/MailSender.h"
#include "platform/mail/SmtpTestServer.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kUser = u"rapor@ornek.com.tr"_s;
// The non-ASCII letter makes the login check that the password travels as UTF-8.
const QString kPassword = u"gizli-Şifre1"_s;

QByteArray samplePdf()
{
    QByteArray pdf = "%PDF-1.4\n";
    // 37 is odd, so i * 37 runs through all 256 byte values; i / 253 shifts the run so that it
    // does not simply repeat. At i = 253 the sum is 9361 + 1 = 9362, which leaves 146. Zeros, line
    // ends and dots occur, so the bytes need a transfer encoding to come through whole.
    for (int i = 0; i < 20000; ++i)
        pdf += char((i * 37 + i / 253) & 0xff); // every byte value, no line structure
    pdf += "\n%%EOF\n";
    return pdf;
}

// The normal server: it offers STARTTLS, greets, knows kUser and refuses no recipient. The two
// flags stand in that order.
SmtpTestServer::Options tlsServer()
{
    const TestCertificate& cert = testCertificate();
    return { true, true, cert.certFile, cert.keyFile, kUser, kPassword, {} };
}

mail::MailSettings settingsFor(quint16 port)
{
    mail::MailSettings s;
    s.host = u"127.0.0.1"_s;
    s.port = port;
    s.user = kUser;
    s.password = kPassword;
    s.senderName = u"Örnek Ticaret Ltd. Şti."_s;
    s.senderAddress = kUser;
    s.recipient = u"muhasebe@musteri.com.tr"_s;
    s.recipientName = u"Ayşe Yılmaz"_s;
    // These 61 characters are 78 bytes in UTF-8 and 104 in base64, more than one encoded word of
    // at most 75 characters can hold, so the subject has to be split.
    s.subject = u"Cari Hesap Listesi — Şubat dönemi: ığüşöç İĞÜŞÖÇ tüm hesaplar"_s;
    s.body = u"Rapor ektedir.\nİyi çalışmalar."_s;
    // The server's own certificate, against which the client checks the server. The untrusted case
    // empties this field.
    s.caFile = testCertificate().certFile;
    s.connectTimeoutSec = 5;
    s.totalTimeoutSec = 20;
    return s;
}

// The unfolded header block of a message, one "Name: value" per entry.
QStringList headerLines(const QByteArray& message)
{
    const QString head = QString::fromLatin1(message.left(message.indexOf("\r\n\r\n")));
    QStringList out;
    for (const QString& line : head.split(u"\r\n"_s)) {
        // A line that starts with a blank continues the header above. The blank is kept, as
        // decodeWords looks at the gap between two words.
        if ((line.startsWith(u' ') || line.startsWith(u'\t')) && !out.isEmpty())
            out.last() += line;
        else
            out << line;
    }
    return out;
}

QString header(const QByteArray& message, const QString& name)
{
    for (const QString& line : headerLines(message))
        if (line.startsWith(name + u':', Qt::CaseInsensitive))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

// Decodes base64 words in UTF-8 and leaves all other text as it is. Two words that encode a and b
// with a blank between them give ab; a plain address after the last word keeps its blank.
QString decodeWords(const QString& value)
{
    static const QRegularExpression word(
        u"=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="_s, QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    auto it = word.globalMatch(value);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString between = value.mid(at, m.capturedStart() - at);
        if (at == 0 || !between.trimmed().isEmpty()) // blanks between two encoded words are dropped
            out += between;
        // Each word is decoded by itself, so a letter cut in two between words would come out
        // broken and fail the comparison.
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    return out + value.mid(at);
}

struct Part {
    QByteArray headers;
    QByteArray body;
};

// Splits the message at the boundary named in its Content-Type; what stands before the first
// separator is skipped. Without a boundary the list is empty.
QList<Part> mimeParts(const QByteArray& message)
{
    static const QRegularExpression re(u"boundary=\"?([^\";\\s]+)"_s);
    const QString boundary = re.match(header(message, u"Content-Type"_s)).captured(1);
    QList<Part> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray& all = message;
    const QByteArray sep = "--" + boundary.toLatin1();
    qsizetype at = all.indexOf(sep);
    while (at >= 0) {
        at += sep.size();
        if (all.mid(at, 2) == "--")
            break;
        const qsizetype next = all.indexOf(sep, at);
        if (next < 0)
            break;
        // With at = 100 after the separator and next = 150, the part is bytes 102 to 147.
        const QByteArray chunk = all.mid(at + 2, next - at - 4); // CRLF after the line, CRLF before the next
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        parts.push_back({ chunk.left(split), chunk.mid(split + 4) });
        at = next;
    }
    return parts;
}

class MailSenderTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so without a certificate each test stops with
    // the reason.
    void SetUp() override { ASSERT_TRUE(testCertificate().error.isEmpty()) << testCertificate().error.toStdString(); }
};

} // namespace

TEST_F(MailSenderTest, ThePdfArrivesOverStartTlsWithItsTurkishSubjectAndNames)
{
    SmtpTestServer server(tlsServer());
    const QByteArray pdf = samplePdf();
    // result() waits for the send to finish; the server answers meanwhile from its own thread.
    const mail::MailResult r
        = mail::sendPdf(settingsFor(server.port()), pdf, u"Cari Hesap Listesi Şubat.pdf"_s).result();
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    const SmtpTestServer::Received got = server.received();
    ASSERT_TRUE(got.delivered);
    EXPECT_TRUE(got.tls);
    EXPECT_EQ(got.authUser, kUser);
    // The server stores what follows MAIL FROM: with its brackets, so a parameter after the
    // address would also fail here.
    EXPECT_EQ(got.mailFrom, u"<rapor@ornek.com.tr>"_s);
    EXPECT_EQ(got.recipients, QStringList { u"<muhasebe@musteri.com.tr>"_s });

    const QByteArray& m = got.data;
    const QString subject = header(m, u"Subject"_s);
    EXPECT_FALSE(subject.contains(u'ı')); // sent as encoded words, not raw UTF-8
    EXPECT_EQ(decodeWords(subject), settingsFor(0).subject);
    for (const QString& w : subject.split(u' '))
        EXPECT_LE(w.size(), 75) << w.toStdString();
    EXPECT_EQ(decodeWords(header(m, u"From"_s)), u"Örnek Ticaret Ltd. Şti. <rapor@ornek.com.tr>"_s);
    EXPECT_EQ(decodeWords(header(m, u"To"_s)), u"Ayşe Yılmaz <muhasebe@musteri.com.tr>"_s);
    EXPECT_FALSE(header(m, u"Date"_s).isEmpty());
    // The part after the @ has to be the domain of the sender's address.
    EXPECT_TRUE(QRegularExpression(u"^<[^@<>]+@ornek\\.com\\.tr>$"_s).match(header(m, u"Message-ID"_s)).hasMatch())
        << header(m, u"Message-ID"_s).toStdString();

    const QList<Part> parts = mimeParts(m);
    const Part* attachment = nullptr;
    for (const Part& p : parts)
        if (p.headers.contains("application/pdf"))
            attachment = &p;
    ASSERT_NE(attachment, nullptr) << m.left(2000).toStdString();
    EXPECT_TRUE(attachment->headers.contains("base64"));
    // Base64 arrives in lines; with the line ends taken out it must give back the exact bytes.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(attachment->body).replace("\r\n", "")), pdf);
    EXPECT_TRUE(decodeWords(QString::fromLatin1(attachment->headers)).contains(u"Cari Hesap Listesi Şubat.pdf"_s));
}

TEST_F(MailSenderTest, HeaderTextsCannotAddHeaders)
{
    SmtpTestServer server(tlsServer());
    mail::MailSettings s = settingsFor(server.port());
    s.subject = u"Rapor\r\nBcc: gizli@baska.com"_s;
    s.senderName = u"Satış\nBcc: gizli@baska.com"_s;
    const mail::MailResult r = mail::sendPdf(s, samplePdf(), u"rapor.pdf"_s).result();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    for (const QString& line : headerLines(server.received().data))
        EXPECT_FALSE(line.startsWith(u"Bcc"_s, Qt::CaseInsensitive)) << line.toStdString();
    // The line break of two characters has become one blank, and the rest is plain subject text.
    EXPECT_EQ(decodeWords(header(server.received().data, u"Subject"_s)), u"Rapor Bcc: gizli@baska.com"_s);
}

TEST_F(MailSenderTest, EachFailureGivesItsTurkishTextAndDeliversNothing)
{
    // A port where nothing listens: taken and released at once.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        // The probe closes at the end of this block, which frees the port before any case uses it.
        closedPort = probe.serverPort();
    }
    const TestCertificate& cert = testCertificate();
    struct Case {
        const char* name;
        SmtpTestServer::Options server;
        std::function<void(mail::MailSettings&)> change;
        QString error;
    };
    const std::vector<Case> cases = {
        { "wrong password", tlsServer(), [](mail::MailSettings& s) { s.password = u"yanlış"_s; },
            u"Posta sunucusu kullanıcı adını veya şifreyi kabul etmedi."_s },
        { "closed port", tlsServer(), [&](mail::MailSettings& s) { s.port = closedPort; },
            u"Posta sunucusuna bağlanılamadı (127.0.0.1:%1)."_s.arg(closedPort) },
        { "silent server", { true, false, cert.certFile, cert.keyFile, kUser, kPassword, {} },
            [](mail::MailSettings& s) {
                // The server accepts the connection but sends no greeting, so only the time limit
                // ends the wait; one second keeps the case short.
                s.connectTimeoutSec = 1;
                s.totalTimeoutSec = 1;
            },
            u"Posta sunucusu zamanında yanıt vermedi (127.0.0.1:%1)."_s },
        { "untrusted certificate", tlsServer(), [](mail::MailSettings& s) { s.caFile.clear(); },
            u"Posta sunucusunun sertifikası doğrulanamadı; e-posta gönderilmedi."_s },
        { "no STARTTLS", { false, true, {}, {}, kUser, kPassword, {} }, [](mail::MailSettings&) {},
            u"Posta sunucusu şifreli bağlantıyı (STARTTLS) desteklemiyor; e-posta gönderilmedi."_s },
        { "plain allowed only for 127.0.0.1", { false, true, {}, {}, kUser, kPassword, {} },
            [](mail::MailSettings& s) {
                // The exception for plain login holds for the literal address, not for this name,
                // so the error is that of a server without STARTTLS.
                s.host = u"localhost"_s;
                s.allowPlainLocal = true;
            },
            u"Posta sunucusu şifreli bağlantıyı (STARTTLS) desteklemiyor; e-posta gönderilmedi."_s },
        { "recipient refused",
            { true, true, cert.certFile, cert.keyFile, kUser, kPassword, { u"yok@musteri.com.tr"_s } },
            [](mail::MailSettings& s) { s.recipient = u"yok@musteri.com.tr"_s; },
            u"Posta sunucusu alıcı adresini kabul etmedi: yok@musteri.com.tr"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server(c.server);
        mail::MailSettings s = settingsFor(server.port());
        c.change(s);
        const mail::MailResult r = mail::sendPdf(s, samplePdf(), u"rapor.pdf"_s).result();
        EXPECT_FALSE(r.ok);
        // A text with %1 gets the port of this case's server, known only now. The closed port's
        // text already has its number and is compared as it is.
        EXPECT_EQ(r.error, c.error.contains(u"%1"_s) ? c.error.arg(server.port()) : c.error);
        EXPECT_FALSE(server.received().delivered);
    }
}

TEST_F(MailSenderTest, PlainLoginGoesOnlyTo127001WhenAllowed)
{
    // Offers no STARTTLS and so announces AUTH on the plain connection. It takes MAIL FROM only
    // after a login.
    SmtpTestServer server({ false, true, {}, {}, kUser, kPassword, {} });
    mail::MailSettings s = settingsFor(server.port());
    s.allowPlainLocal = true;
    const mail::MailResult r = mail::sendPdf(s, samplePdf(), u"rapor.pdf"_s).result();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(server.received().delivered);
    EXPECT_FALSE(server.received().tls);
}

TEST_F(MailSenderTest, AMissingOrPlaceholderRecipientIsRefusedBeforeConnecting)
{
    SmtpTestServer server(tlsServer());
    // The first text is a label, not an address, and counts as missing, like blanks. The last
    // holds a line break that would add an SMTP command if sent; the error repeats it unchanged.
    const struct {
        QString recipient;
        QString error;
    } cases[] = {
        { u"Alıcı Adresi"_s, u"Alıcı e-posta adresi girilmemiş."_s },
        { u"  "_s, u"Alıcı e-posta adresi girilmemiş."_s },
        { u"muhasebe@"_s, u"Alıcı e-posta adresi geçerli değil: muhasebe@"_s },
        { u"a@b.com\r\nRCPT TO:<c@d.com>"_s, u"Alıcı e-posta adresi geçerli değil: a@b.com\r\nRCPT TO:<c@d.com>"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipient.toStdString());
        mail::MailSettings s = settingsFor(server.port());
        s.recipient = c.recipient;
        const mail::MailResult r = mail::sendPdf(s, samplePdf(), u"rapor.pdf"_s).result();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
    }
    // The server counts a connection when it accepts it, before any command, so 0 means that no
    // case got as far as connecting.
    EXPECT_EQ(server.received().connections, 0);
}
