#pragma once
// A self-signed certificate for 127.0.0.1, made once per test program with openssl in a
// temporary folder: the TLS test servers present it and the clients trust it by configuration.
#include <QString>

struct TestCertificate {
    QString certFile;
    QString keyFile;
    QString error; // non-empty when openssl failed
};
const TestCertificate& testCertificate();
