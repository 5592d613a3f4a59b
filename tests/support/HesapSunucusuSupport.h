#pragma once
// The e-document account service on 127.0.0.1 for the tests: HTTPS with the tests' certificate,
// answering each path with its scripted reply (a status, a body, extra headers), no reply at all,
// or a body that trickles; the requests as they came.
#include "support/TestCertificateSupport.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

// On the test's own thread: the client's wait runs its event loop.
class HesapSunucusu : public QTcpServer {
public:
    struct Cevap {
        int durum = 200;
        QByteArray govde;
        QByteArray ekBasliklar; // "Name: value\r\n" lines
        bool cevapVerme = false;
        int damlaMs = 0; // the body announced 1 MB, then 100 bytes every damlaMs
    };
    struct Istek {
        QByteArray yol;
        QMap<QByteArray, QByteArray> basliklar; // lower-case names
        QByteArray govde;
    };
    QMap<QByteArray, Cevap> cevaplar; // by path
    QList<Istek> istekler;

    HesapSunucusu() { listen(QHostAddress::LocalHost); }
    QString adres() const { return QStringLiteral("https://127.0.0.1:") + QString::number(serverPort()); }

protected:
    void incomingConnection(qintptr fd) override
    {
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(fd);
        s->setLocalCertificate(testCertificate().certFile);
        s->setPrivateKey(testCertificate().keyFile);
        auto* tampon = new QByteArray;
        connect(s, &QObject::destroyed, [tampon] { delete tampon; });
        connect(s, &QSslSocket::readyRead, this, [this, s, tampon] {
            tampon->append(s->readAll());
            const qsizetype son = tampon->indexOf("\r\n\r\n");
            if (son < 0)
                return;
            Istek ist;
            const QList<QByteArray> satirlar = tampon->left(son).split('\n');
            ist.yol = satirlar.value(0).split(' ').value(1);
            for (qsizetype i = 1; i < satirlar.size(); ++i) {
                const qsizetype iki = satirlar[i].indexOf(':');
                ist.basliklar[satirlar[i].left(iki).trimmed().toLower()] = satirlar[i].mid(iki + 1).trimmed();
            }
            const qsizetype uzunluk = ist.basliklar.value("content-length").toLongLong();
            if (tampon->size() < son + 4 + uzunluk)
                return;
            ist.govde = tampon->mid(son + 4, uzunluk);
            tampon->clear();
            istekler << ist;
            const Cevap c = cevaplar.value(ist.yol, Cevap { 404, "yok" });
            if (c.cevapVerme)
                return;
            if (c.damlaMs > 0) {
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
                auto* saat = new QTimer(s);
                connect(saat, &QTimer::timeout, s, [s] { s->write(QByteArray(100, 'd')); });
                saat->start(c.damlaMs);
                return;
            }
            s->write("HTTP/1.1 " + QByteArray::number(c.durum) + " X\r\nContent-Type: application/json\r\n"
                + c.ekBasliklar + "Content-Length: " + QByteArray::number(c.govde.size())
                + "\r\nConnection: close\r\n\r\n" + c.govde);
            s->disconnectFromHost();
        });
        s->startServerEncryption();
    }
};
