#pragma once
// Sends a rendered report as a PDF attachment over SMTP (libcurl), off the GUI thread.
// Transport rules: port 465 is implicit TLS (smtps); any other port must switch to TLS with
// STARTTLS, else nothing is sent. A plain connection is allowed only to 127.0.0.1 and only when
// allowPlainLocal says so. The server's certificate and name are always verified. The recipient
// is checked before any connection is made; every failure comes back as a Turkish text.
#include <QByteArray>
#include <QFuture>
#include <QString>

namespace mail {

// The report's mail settings come from the mail settings row: host = SMTPHOST, port = SMTPPORT,
// user and senderAddress = STRMAIL, password = STRSIFRE, senderName = UNVAN; the recipient is
// typed by the user.
struct MailSettings {
    QString host;
    int port = 587;
    QString user;
    QString password;
    QString senderName;
    QString senderAddress;
    QString recipient;
    QString recipientName;
    QString subject;
    QString body;
    QString caFile; // an extra CA bundle to trust instead of the system's; empty = the system's
    int connectTimeoutSec = 20;
    int totalTimeoutSec = 120;
    bool allowPlainLocal = false; // plain SMTP to 127.0.0.1 (test servers only)
};

struct MailResult {
    bool ok = false;
    QString error; // Turkish, for the user; empty when ok
};

// The text a placeholder recipient carries until the user types an address.
inline constexpr char16_t kAliciYerTutucu[] = u"Alıcı Adresi";

// Empty when the recipient can be sent to, else the Turkish reason.
QString recipientError(const QString& recipient);

// Sends on the calling thread and returns when done (or timed out).
MailResult sendPdfBlocking(const MailSettings& settings, const QByteArray& pdf, const QString& fileName);

// Sends on a worker thread; the future holds the result.
QFuture<MailResult> sendPdf(const MailSettings& settings, const QByteArray& pdf, const QString& fileName);

// A header value as RFC 2047 encoded words (UTF-8, base64) when it is not plain ASCII; line
// breaks become blanks.
QByteArray encodeHeaderWord(const QString& text);

} // namespace mail
