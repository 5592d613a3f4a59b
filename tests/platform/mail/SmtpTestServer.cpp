/*
 * Plays the server's half of an SMTP dialogue on a free local port, in a thread of its own, and
 * records what came in. SmtpServerCore takes each connection, gathers its bytes in a Session, cuts
 * them into command lines or message data, and answers by the session's state. What it learns goes
 * through update() into m_received, under the mutex that received() also takes, so a test can read
 * a copy while the server runs. The options are stored before the thread starts and only read here
 * afterwards, without a lock.
 */
#include "platform/mail/SmtpTestServer.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class SmtpServerCore : public QTcpServer {
public:
    explicit SmtpServerCore(SmtpTestServer* owner)
        : m_owner(owner)
    {
    }

protected:
    // Takes the raw descriptor itself to get a QSslSocket, which starts in plain text and can
    // switch to TLS later.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const SmtpTestServer::Options& o = m_owner->m_options;
        if (!o.certFile.isEmpty()) {
            socket->setLocalCertificate(o.certFile);
            socket->setPrivateKey(o.keyFile);
        }
        update([](SmtpTestServer::Received& r) { ++r.connections; });
        // The session is owned by the readyRead connection and goes when the socket is destroyed.
        auto session = std::make_shared<Session>();
        session->socket = socket;
        connect(socket, &QSslSocket::readyRead, socket, [this, session] { readSome(*session); });
        connect(socket, &QSslSocket::encrypted, socket,
            [this] { update([](SmtpTestServer::Received& r) { r.tls = true; }); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        if (o.greet)
            send(*session, "220 127.0.0.1 ESMTP test");
    }

private:
    enum class State { Command, AuthPlain, AuthLoginUser, AuthLoginPassword, Data };
    struct Session {
        QSslSocket* socket = nullptr;
        // Bytes not used yet: a command may arrive in pieces, or several in one read.
        QByteArray buffer;
        State state = State::Command;
        QString loginUser;
        bool authenticated = false;
    };

    template <typename F> void update(F f)
    {
        QMutexLocker lock(&m_owner->m_mutex);
        f(m_owner->m_received);
    }

    static void send(Session& s, const QByteArray& line) { s.socket->write(line + "\r\n"); }

    void readSome(Session& s)
    {
        s.buffer += s.socket->readAll();
        for (;;) {
            if (s.state == State::Data) {
                // The terminating dot line; the CRLF before it belongs to the message.
                const qsizetype end = s.buffer.startsWith(".\r\n") ? 0 : s.buffer.indexOf("\r\n.\r\n");
                if (end < 0)
                    return;
                // For "Hi", its line end and the dot line, end is 2: the message keeps 4 bytes and
                // 7 leave the buffer.
                QByteArray data = end == 0 ? QByteArray() : s.buffer.left(end + 2);
                s.buffer.remove(0, end == 0 ? 3 : end + 5);
                // The sender doubles a dot at the start of a line; this takes the extra one out.
                // The first line has no line end before it and is handled apart.
                data.replace("\r\n..", "\r\n.");
                if (data.startsWith(".."))
                    data.remove(0, 1);
                update([&](SmtpTestServer::Received& r) {
                    r.data = data;
                    r.delivered = true;
                });
                s.state = State::Command;
                send(s, "250 2.0.0 OK queued");
                continue;
            }
            const qsizetype eol = s.buffer.indexOf("\r\n");
            if (eol < 0)
                return;
            const QByteArray line = s.buffer.left(eol);
            s.buffer.remove(0, eol + 2);
            handle(s, line);
        }
    }

    // Both ways to log in end here. Either result returns to Command, so the client can go on or
    // try again.
    bool checkLogin(Session& s, const QString& user, const QString& password)
    {
        const SmtpTestServer::Options& o = m_owner->m_options;
        s.authenticated = user == o.user && password == o.password;
        if (s.authenticated) {
            update([&](SmtpTestServer::Received& r) { r.authUser = user; });
            send(s, "235 2.7.0 Authentication successful");
        } else {
            send(s, "535 5.7.8 Authentication credentials invalid");
        }
        s.state = State::Command;
        return s.authenticated;
    }

    void authPlain(Session& s, const QByteArray& b64)
    {
        // The decoded answer is identity, user and password with a zero byte between them, so an
        // empty identity still gives three parts. The identity is ignored.
        const QList<QByteArray> parts = QByteArray::fromBase64(b64).split('\0');
        if (parts.size() != 3) {
            s.state = State::Command;
            send(s, "501 5.5.2 Bad PLAIN response");
            return;
        }
        checkLogin(s, QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]));
    }

    void handle(Session& s, const QByteArray& line)
    {
        const SmtpTestServer::Options& o = m_owner->m_options;
        switch (s.state) {
        case State::AuthPlain:
            authPlain(s, line);
            return;
        case State::AuthLoginUser:
            s.loginUser = QString::fromUtf8(QByteArray::fromBase64(line));
            s.state = State::AuthLoginPassword;
            send(s, "334 UGFzc3dvcmQ6");
            return;
        case State::AuthLoginPassword:
            checkLogin(s, s.loginUser, QString::fromUtf8(QByteArray::fromBase64(line)));
            return;
        case State::Data:
        case State::Command:
            break;
        }
        const QByteArray upper = line.toUpper();
        const bool tls = s.socket->isEncrypted();
        // A server with STARTTLS offers the login only once the connection is encrypted; one
        // without it offers it at once.
        const bool authOffered = !o.offerStartTls || tls;
        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
            QByteArray reply = "250-127.0.0.1 hello\r\n";
            if (o.offerStartTls && !tls)
                reply += "250-STARTTLS\r\n";
            if (authOffered && !o.user.isEmpty())
                reply += "250-AUTH PLAIN LOGIN\r\n";
            reply += "250 8BITMIME";
            send(s, reply);
        } else if (upper == "STARTTLS" && o.offerStartTls && !tls) {
            // The go-ahead has to leave in plain text, before encryption starts.
            send(s, "220 2.0.0 Ready to start TLS");
            s.socket->startServerEncryption();
        } else if (upper.startsWith("AUTH PLAIN") && authOffered) {
            // 10 is the length of AUTH PLAIN. The answer is cut from line, not upper, as base64
            // depends on letter case.
            const QByteArray initial = line.mid(10).trimmed();
            if (initial.isEmpty()) {
                s.state = State::AuthPlain;
                send(s, "334 ");
            } else {
                authPlain(s, initial);
            }
        } else if (upper.startsWith("AUTH LOGIN") && authOffered) {
            const QByteArray initial = line.mid(10).trimmed();
            if (initial.isEmpty()) {
                s.state = State::AuthLoginUser;
                send(s, "334 VXNlcm5hbWU6");
            } else {
                s.loginUser = QString::fromUtf8(QByteArray::fromBase64(initial));
                s.state = State::AuthLoginPassword;
                send(s, "334 UGFzc3dvcmQ6");
            }
        } else if (upper.startsWith("MAIL FROM:")) {
            if (!o.user.isEmpty() && !s.authenticated) {
                send(s, "530 5.7.0 Authentication required");
                return;
            }
            update([&](SmtpTestServer::Received& r) { r.mailFrom = QString::fromUtf8(line.mid(10).trimmed()); });
            send(s, "250 2.1.0 OK");
        } else if (upper.startsWith("RCPT TO:")) {
            // Recorded with its brackets but compared without them; a refused recipient is not
            // recorded.
            const QString to = QString::fromUtf8(line.mid(8).trimmed());
            QString bare = to;
            bare.remove(u'<').remove(u'>');
            if (o.refusedRecipients.contains(bare)) {
                send(s, "550 5.1.1 No such user");
                return;
            }
            update([&](SmtpTestServer::Received& r) { r.recipients << to; });
            send(s, "250 2.1.5 OK");
        } else if (upper == "DATA") {
            s.state = State::Data;
            send(s, "354 End data with <CR><LF>.<CR><LF>");
        } else if (upper == "RSET" || upper == "NOOP") {
            send(s, "250 2.0.0 OK");
        } else if (upper == "QUIT") {
            send(s, "221 2.0.0 Bye");
            // Closes only after the waiting bytes are written, so the 221 can still go out.
            s.socket->disconnectFromHost();
        } else {
            send(s, "502 5.5.2 Command not recognized");
        }
    }

    SmtpTestServer* m_owner;
};

SmtpTestServer::SmtpTestServer(Options options)
    : m_options(std::move(options))
{
    // Created without a parent, since an object with a parent cannot move to another thread.
    m_core = new SmtpServerCore(this);
    m_core->moveToThread(&m_thread);
    m_thread.start();
    // listen() has to run in the thread the server object belongs to. The call blocks, so m_port
    // is set when the constructor returns; it is 0 if listening failed.
    QMetaObject::invokeMethod(
        m_core,
        [this] {
            m_core->listen(QHostAddress::LocalHost);
            m_port = m_core->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

SmtpTestServer::~SmtpTestServer()
{
    // The sockets belong to the server's thread, so the deletion runs there while its event loop
    // is still alive. Only then may the loop end, and wait() has to return before m_thread is
    // destroyed.
    QMetaObject::invokeMethod(
        m_core, [this] { delete m_core; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

SmtpTestServer::Received SmtpTestServer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}
