#pragma once
// A small SMTP server on 127.0.0.1 for the mail tests, on its own thread: EHLO, STARTTLS (with a
// certificate the test makes), AUTH PLAIN and LOGIN, MAIL, RCPT, DATA, RSET, NOOP, QUIT.
// It records what arrived so the test can check the message after the client is done.
#include "support/TestCertificateSupport.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class SmtpServerCore;

class SmtpTestServer {
public:
    struct Options {
        bool offerStartTls = true;
        bool greet = true; // false: accept and say nothing (a hanging server)
        QString certFile;
        QString keyFile;
        QString user;
        QString password;
        QStringList refusedRecipients;
    };
    struct Received {
        int connections = 0;
        bool tls = false;
        QString authUser;
        QString mailFrom;
        QStringList recipients;
        QByteArray data; // the message as sent after DATA, dot-unstuffed
        bool delivered = false;
    };

    explicit SmtpTestServer(Options options);
    ~SmtpTestServer();
    quint16 port() const { return m_port; }
    Received received() const;

private:
    friend class SmtpServerCore;
    Options m_options;
    QThread m_thread;
    SmtpServerCore* m_core = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    Received m_received;
};
