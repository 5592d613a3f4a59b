/*
 * Sends one PDF as an e-mail attachment over SMTP with libcurl. The settings are checked before
 * any connection is made, then the envelope, the headers and the MIME parts are built on a handle
 * made for this message, and the result comes back as success or a Turkish error text. The
 * blocking function does the work; the other runs it on a pool thread and hands back a future.
 * Header text goes through the helpers that remove line breaks and encode what is not plain ASCII.
 */
#include "platform/mail/MailSender.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <curl/curl.h>

#include <memory>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace mail {

namespace {

bool isAddress(const QString& text)
{
    static const QRegularExpression re(u"^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"_s);
    return re.match(text).hasMatch();
}

// Keeps a header value on one line, as text after a break would be read as a further header.
QString oneLine(QString text)
{
    // The pair goes first, so that it leaves one blank and not two.
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// "Name <address>": the name encoded when it is not plain ASCII, else quoted.
QByteArray mailbox(const QString& name, const QString& address)
{
    const QString n = oneLine(name).trimmed();
    const QByteArray addr = '<' + address.toLatin1() + '>';
    // Without a name the address stands alone in its angle brackets.
    if (n.isEmpty())
        return addr;
    QByteArray word = encodeHeaderWord(n);
    if (!word.startsWith("=?")) {
        // Backslashes before quotes: the other way round, those just put before the quotes would
        // be doubled. The name Ali "A" becomes "Ali \"A\"".
        word.replace('\\', "\\\\");
        word.replace('"', "\\\"");
        word = '"' + word + '"';
    }
    return word + ' ' + addr;
}

// Frees its list at the end of the scope. libcurl uses the list without copying it, so it must
// live until the transfer is over.
struct CurlSlist {
    curl_slist* list = nullptr;
    ~CurlSlist() { curl_slist_free_all(list); }
    void append(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

QString hostPort(const MailSettings& s)
{
    return s.host + u':' + QString::number(s.port);
}

QString errorText(CURLcode code, const QString& detail, const MailSettings& s)
{
    // Codes with a clear cause get their own text; the rest go on to be judged by libcurl's error
    // text.
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return u"Posta sunucusu kullanıcı adını veya şifreyi kabul etmedi."_s;
    case CURLE_COULDNT_RESOLVE_HOST:
        return u"Posta sunucusu bulunamadı: "_s + s.host;
    case CURLE_COULDNT_CONNECT:
        return u"Posta sunucusuna bağlanılamadı (%1)."_s.arg(hostPort(s));
    case CURLE_OPERATION_TIMEDOUT:
        return u"Posta sunucusu zamanında yanıt vermedi (%1)."_s.arg(hostPort(s));
    case CURLE_USE_SSL_FAILED:
        return u"Posta sunucusu şifreli bağlantıyı (STARTTLS) desteklemiyor; e-posta gönderilmedi."_s;
    case CURLE_PEER_FAILED_VERIFICATION:
        return u"Posta sunucusunun sertifikası doğrulanamadı; e-posta gönderilmedi."_s;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_INITFAILED:
        return u"Posta sunucusuyla güvenli bağlantı (TLS) kurulamadı."_s;
    default:
        break;
    }
    // libcurl reports a refused recipient only in its error text.
    if (detail.startsWith(u"RCPT failed"_s))
        return u"Posta sunucusu alıcı adresini kabul etmedi: "_s + s.recipient.trimmed();
    // Falls back to libcurl's general text for the code when the buffer stayed empty.
    return u"E-posta gönderilemedi: "_s + (detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail);
}

void globalInit()
{
    // Messages may be sent from several pool threads at once; the first does the set-up and the
    // others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// Returns an empty text when the address can be used. sendPdfBlocking asks the same, so a caller
// can check beforehand and get the same answer.
QString recipientError(const QString& recipient)
{
    const QString r = recipient.trimmed();
    // The placeholder counts as no address at all.
    if (r.isEmpty() || r == QStringView(kAliciYerTutucu))
        return u"Alıcı e-posta adresi girilmemiş."_s;
    if (!isAddress(r))
        return u"Alıcı e-posta adresi geçerli değil: "_s + r;
    return {};
}

// Plain text comes back unchanged, and mailbox tells the two forms apart by the leading "=?".
// "Şubat" becomes "=?UTF-8?B?xZ51YmF0?=".
QByteArray encodeHeaderWord(const QString& text)
{
    const QByteArray utf8 = oneLine(text).toUtf8();
    bool ascii = true;
    // Control characters such as a tab also lead to encoding, not just letters outside ASCII.
    for (char c : utf8)
        ascii = ascii && uchar(c) >= 0x20 && uchar(c) < 0x7f;
    if (ascii)
        return utf8;
    // Words of at most 45 bytes (60 characters of base64), never cut inside a character; blanks
    // between encoded words are dropped by the reader.
    QByteArray out;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // If byte 45 continues a character that began at 44, the cut moves back to 44 and the next
        // word starts there. A UTF-8 character has at most three such bytes, so each turn still
        // moves forward. With its frame a word has at most 72 characters, within the 75 the mail
        // standard allows.
        qsizetype end = std::min(i + 45, utf8.size());
        while (end < utf8.size() && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + utf8.mid(i, end - i).toBase64() + "?=";
        i = end;
    }
    return out;
}

// Blocks the calling thread until the message is handed over, fails or runs out of time. Bad
// settings return before any connection is made.
MailResult sendPdfBlocking(const MailSettings& s, const QByteArray& pdf, const QString& fileName)
{
    if (const QString e = recipientError(s.recipient); !e.isEmpty())
        return { false, e };
    if (s.host.trimmed().isEmpty())
        return { false, u"Giden posta (SMTP) sunucusu ayarlanmamış."_s };
    if (s.port <= 0 || s.port > 65535)
        return { false, u"SMTP port numarası geçerli değil: "_s + QString::number(s.port) };
    if (!isAddress(s.senderAddress.trimmed()))
        return { false, u"Gönderen e-posta adresi geçerli değil: "_s + s.senderAddress.trimmed() };

    globalInit();
    // Cleans up the handle on each return below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return { false, u"E-posta gönderilemedi: posta bileşeni başlatılamadı."_s };
    CURL* c = curl.get();

    const QString host = s.host.trimmed();
    const QString recipient = s.recipient.trimmed();
    const QString sender = s.senderAddress.trimmed();
    // On port 465 TLS starts with the connection; on the others the session starts plain and is
    // raised by STARTTLS.
    const bool implicitTls = s.port == 465;
    // Plain sending needs the setting and this literal address; "localhost" does not count.
    const bool plain = s.allowPlainLocal && host == u"127.0.0.1"_s && !implicitTls;
    const QByteArray url
        = (implicitTls ? u"smtps://"_s : u"smtp://"_s).toUtf8() + host.toUtf8() + ':' + QByteArray::number(s.port);
    const QByteArray user = s.user.toUtf8();
    const QByteArray password = s.password.toUtf8();
    const QByteArray caFile = s.caFile.toLocal8Bit();
    const QByteArray from = '<' + sender.toLatin1() + '>';
    const QByteArray domain = sender.section(u'@', 1).toLatin1();
    char errbuf[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // CURLUSESSL_ALL makes encryption a condition: a server without STARTTLS ends the call before
    // the login, so the password does not travel in the clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // Without a user name no login is tried.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    // At least 1 for both, since libcurl reads 0 as its own default here and as no limit at all
    // for the total.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::max(1, s.connectTimeoutSec)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(std::max(1, s.totalTimeoutSec)));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    CurlSlist rcpt;
    // The envelope's recipient, by which the server delivers; the To header below is what the
    // reader sees.
    rcpt.append('<' + recipient.toLatin1() + '>');
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.list);

    CurlSlist headers;
    headers.append("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    headers.append("From: " + mailbox(s.senderName, sender));
    headers.append("To: " + mailbox(s.recipientName, recipient));
    headers.append("Subject: " + encodeHeaderWord(s.subject));
    // A new UUID each time, so sending the same PDF again makes a separate message.
    headers.append(
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain + '>');
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c), &curl_mime_free);
    // With an empty text the attachment is the only part.
    if (!s.body.isEmpty()) {
        const QByteArray body = s.body.toUtf8();
        curl_mimepart* text = curl_mime_addpart(mime.get());
        // Copied by libcurl, so `body` may end with this block.
        curl_mime_data(text, body.constData(), size_t(body.size()));
        curl_mime_type(text, "text/plain; charset=UTF-8");
        // Keeps Turkish letters in 7-bit text and the lines short enough for mail.
        curl_mime_encoder(text, "quoted-printable");
    }
    curl_mimepart* attachment = curl_mime_addpart(mime.get());
    curl_mime_data(attachment, pdf.constData(), size_t(pdf.size()));
    curl_mime_type(attachment, "application/pdf");
    curl_mime_encoder(attachment, "base64");
    // The name is encoded like a header, since it may hold letters outside ASCII.
    curl_mime_filename(attachment, encodeHeaderWord(fileName).constData());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return { true, {} };
    // The buffer can be empty, and errorText allows for that.
    return { false, errorText(code, QString::fromUtf8(errbuf).trimmed(), s) };
}

// The lambda holds its own copies, so the caller's settings and PDF may change or go while the
// pool thread works. Failures arrive in the MailResult.
QFuture<MailResult> sendPdf(const MailSettings& settings, const QByteArray& pdf, const QString& fileName)
{
    return QtConcurrent::run([settings, pdf, fileName] { return sendPdfBlocking(settings, pdf, fileName); });
}

} // namespace mail
