/*
 * Runs openssl on the first call and hands the same paths, or the error text, to every later
 * caller.
 */
#include "support/TestCertificateSupport.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

const TestCertificate& testCertificate()
{
    // Static, so that the files last until the program exits; a local folder would be deleted on
    // return.
    static QTemporaryDir dir;
    static const TestCertificate cert = [] {
        TestCertificate c { dir.filePath(u"cert.pem"_s), dir.filePath(u"key.pem"_s), {} };
        QProcess p;
        p.start(u"openssl"_s,
            { u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s, u"-subj"_s,
                u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, c.keyFile, u"-out"_s,
                c.certFile });
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            c.error = QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return c;
    }();
    return cert;
}
