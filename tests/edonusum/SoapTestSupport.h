#pragma once
// Shared by the SOAP message tests: test namespace URIs, sample values for every member of a type,
// a deep comparison of two message objects and the body element of a written envelope.
#include "edonusum/soap/SoapModeli.h"
#include "edonusum/soap/SoapXml.h"

#include "support/QStringPrinter.h"

#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

inline TSoapIsimAlanlari soapTestIsimAlanlari()
{
    TSoapIsimAlanlari ns;
    ns.servis = u"urn:test:servis"_s;
    ns.ortakSema = u"urn:test:ortak"_s;
    ns.gibEFatura = u"urn:test:gib"_s;
    return ns;
}

// Fills every member with a sample value: two items for repeated and list members.
inline void soapTestDoldur(TSoapNesne& n)
{
    using D = TSoapDegerTuru;
    using C = TSoapCokluk;
    const auto& uyeler = n.tip().uyeler;
    for (size_t i = 0; i < uyeler.size(); ++i) {
        const TSoapUye& u = uyeler[i];
        if (u.deger == D::Nesne) {
            if (u.cokluk == C::Tekrarli || u.cokluk == C::Liste) {
                soapTestDoldur(n.ekle(u.ad));
                soapTestDoldur(n.ekle(u.ad));
            } else {
                soapTestDoldur(n.nesne(u.ad));
            }
            continue;
        }
        if (u.cokluk == C::Tekrarli) {
            n.ekle(u.ad, u"ilk öğe"_s);
            n.ekle(u.ad, u"ikinci <&> öğe"_s);
            continue;
        }
        switch (u.deger) {
        case D::Metin:
            n.ata(u.ad, QString(u.ad) + u" çığüşö <&> \"'"_s);
            break;
        case D::Int:
            n.ata(u.ad, int(40 + i));
            break;
        case D::Long:
            n.ata(u.ad, qint64(9'000'000'000LL + qint64(i)));
            break;
        case D::Mantik:
            n.ata(u.ad, true);
            break;
        case D::Double:
            n.ata(u.ad, 12.25 + double(i));
            break;
        case D::Ondalik:
            n.ata(u.ad, u"1234.56"_s);
            break;
        case D::Tarih:
            n.ata(u.ad, QDate(2024, 2, 29));
            break;
        case D::TarihSaat:
            n.ata(u.ad, QDateTime(QDate(2024, 3, 1), QTime(13, 45, 30, 250), QTimeZone(3 * 3600)));
            break;
        case D::Base64:
            n.ata(u.ad, QByteArray("\x00\xfb\xff<&>\xc3\xa7", 8));
            break;
        case D::Sabit:
            n.ata(u.ad, u.sabitler->back());
            break;
        case D::Nesne:
            break;
        }
    }
}

// Empty when equal, else the path of the first difference.
inline QString soapTestFark(const TSoapNesne& a, const TSoapNesne& b, const QString& yol = {})
{
    if (&a.tip() != &b.tip())
        return yol + u": type"_s;
    const auto& uyeler = a.tip().uyeler;
    for (size_t i = 0; i < uyeler.size(); ++i) {
        const QString p = yol + u'/' + QString(uyeler[i].ad);
        const TSoapAlan& x = a.alan(int(i));
        const TSoapAlan& y = b.alan(int(i));
        if (x.atandi != y.atandi)
            return p + u": assigned"_s;
        if (x.nil != y.nil)
            return p + u": nil"_s;
        if (x.deger != y.deger)
            return p + u": value "_s + fnk_SoapDegerMetni(x.deger, uyeler[i].deger) + u" <> "_s
                + fnk_SoapDegerMetni(y.deger, uyeler[i].deger);
        if (x.metinler != y.metinler)
            return p + u": items"_s;
        if (x.nesneler.size() != y.nesneler.size())
            return p + u": item count"_s;
        for (size_t k = 0; k < x.nesneler.size(); ++k) {
            const QString f = soapTestFark(x.nesneler[k], y.nesneler[k], p + u'[' + QString::number(k) + u']');
            if (!f.isEmpty())
                return f;
        }
    }
    return {};
}

// The body's element as written, from its start tag to its end tag.
inline QString soapTestGovde(const QByteArray& zarf)
{
    const QString s = QString::fromUtf8(zarf);
    const qsizetype bas = s.indexOf(u"<soap:Body>"_s) + 11;
    const qsizetype son = s.indexOf(u"</soap:Body>"_s);
    return s.mid(bas, son - bas);
}

// A reply envelope around a body text.
inline QByteArray soapTestYanit(const QString& govde)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"_s
        + govde + u"</S:Body></S:Envelope>"_s)
        .toUtf8();
}
