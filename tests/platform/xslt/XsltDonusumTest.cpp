// XML shown through the stylesheet its xml-stylesheet instruction names, and the guards of the
// transform: nothing read from the network, no external entities, no files written.
#include "platform/xslt/XsltDonusum.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class XsltDonusum : public ::testing::Test {
protected:
    QString yaz(const QString& ad, const QString& metin)
    {
        const QString yol = dir.filePath(ad);
        QDir().mkpath(QFileInfo(yol).path());
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(metin.toUtf8());
        return yol;
    }
    // An invoice-like document naming the stylesheet `href`.
    QString belge(const QString& href, const QString& govde = u"<Tutar>1.234,50</Tutar>"_s)
    {
        return yaz(u"fatura.xml"_s,
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\""_s
                + href + u"\"?>\n<Fatura><Unvan>Çağ Ticaret Şti.</Unvan>"_s + govde + u"</Fatura>"_s);
    }
    static QString stil(const QString& icerik)
    {
        return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:output method=\"html\" encoding=\"UTF-8\"/>"_s
            + icerik + u"</xsl:stylesheet>"_s;
    }
    QTemporaryDir dir;
};

TEST_F(XsltDonusum, DocumentIsTransformedWithTheStylesheetItNames)
{
    yaz(u"xslt/onizleme.xslt"_s,
        stil(u"<xsl:template match=\"/Fatura\"><html><head><title>e-Fatura</title></head><body>"
             "<h1><xsl:value-of select=\"Unvan\"/></h1><p>Toplam: <xsl:value-of select=\"Tutar\"/></p>"
             "</body></html></xsl:template>"_s));
    const QString xml = belge(u"xslt/onizleme.xslt"_s);
    EXPECT_EQ(xslt::stilSayfasiAdresi(xml), dir.filePath(u"xslt/onizleme.xslt"_s));

    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(xml);
    ASSERT_TRUE(s.ok) << s.hata.toStdString();
    EXPECT_TRUE(s.html.contains(u"<h1>Çağ Ticaret Şti.</h1>"_s)) << s.html.toStdString();
    EXPECT_TRUE(s.html.contains(u"Toplam: 1.234,50"_s));
    EXPECT_TRUE(s.html.contains(u"<title>e-Fatura</title>"_s));
}

TEST_F(XsltDonusum, InstructionIsFoundOnlyWhenItNamesAStylesheet)
{
    const struct {
        const char* ad;
        QString onsoz;
        bool bulunur;
    } cases[] = {
        { "text/xsl", u"<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>"_s, true },
        { "single quotes, other order", u"<?xml-stylesheet href='a.xsl' type='application/xslt+xml'?>"_s, true },
        { "a CSS sheet", u"<?xml-stylesheet type=\"text/css\" href=\"a.css\"?>"_s, false },
        { "no instruction", QString(), false },
    };
    for (const auto& c : cases) {
        const QString xml = yaz(u"b.xml"_s, u"<?xml version=\"1.0\"?>"_s + c.onsoz + u"<a/>"_s);
        EXPECT_EQ(!xslt::stilSayfasiAdresi(xml).isEmpty(), c.bulunur) << c.ad;
    }
    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(dir.filePath(u"b.xml"_s));
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.hata.startsWith(u"XML dosyasında stil sayfası bulunamadı: "_s)) << s.hata.toStdString();
}

TEST_F(XsltDonusum, FailuresAreReportedInTurkish)
{
    const struct {
        const char* ad;
        QString stilMetni; // empty: the stylesheet file is missing
        QString hataBasi;
    } cases[] = {
        { "missing stylesheet", QString(), u"Stil sayfası okunamadı: "_s },
        { "not XSLT", u"<a>düz XML</a>"_s, u"Stil sayfası geçerli bir XSLT değil: "_s },
        { "terminating message",
            stil(u"<xsl:template match=\"/\"><xsl:message terminate=\"yes\">dur</xsl:message></xsl:template>"_s),
            u"XSLT dönüşümü yapılamadı: "_s },
    };
    for (const auto& c : cases) {
        QFile::remove(dir.filePath(u"s.xsl"_s));
        if (!c.stilMetni.isEmpty())
            yaz(u"s.xsl"_s, c.stilMetni);
        const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(belge(u"s.xsl"_s));
        EXPECT_FALSE(s.ok) << c.ad;
        EXPECT_TRUE(s.hata.startsWith(c.hataBasi)) << c.ad << ": " << s.hata.toStdString();
    }
    const xslt::Sonuc bozuk = xslt::donustur(yaz(u"bozuk.xml"_s, u"<a><b></a>"_s), dir.filePath(u"s.xsl"_s));
    EXPECT_TRUE(bozuk.hata.startsWith(u"XML dosyası okunamadı: "_s)) << bozuk.hata.toStdString();
}

TEST_F(XsltDonusum, NothingIsReadFromTheNetworkAndNoFileIsWritten)
{
    // Every network read would reach this server; none may.
    QTcpServer sunucu;
    ASSERT_TRUE(sunucu.listen(QHostAddress::LocalHost));
    const QString ag = u"http://127.0.0.1:"_s + QString::number(sunucu.serverPort());

    xslt::Sonuc s = xslt::stilSayfasiylaDonustur(belge(ag + u"/stil.xsl"_s));
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.hata.startsWith(u"Stil sayfası ağ adresinde; ağdan dosya okunmaz: "_s)) << s.hata.toStdString();

    yaz(u"ithal.xsl"_s,
        stil(u"<xsl:import href=\""_s + ag + u"/ithal.xsl\"/><xsl:template match=\"/\">x</xsl:template>"_s));
    EXPECT_FALSE(xslt::stilSayfasiylaDonustur(belge(u"ithal.xsl"_s)).ok);

    const QString disari = dir.filePath(u"disari.html"_s);
    yaz(u"belge.xsl"_s,
        stil(u"<xsl:template match=\"/\"><p>[<xsl:value-of select=\"document('"_s + ag
            + u"/a.xml')\"/>]</p><xsl:document href=\""_s + disari
            + u"\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">yazıldı</xsl:document></xsl:template>"_s));
    xslt::stilSayfasiylaDonustur(belge(u"belge.xsl"_s));
    EXPECT_FALSE(QFile::exists(disari));

    // An external entity in the document is never expanded (its file would leak into the page).
    const QString gizli = yaz(u"gizli.txt"_s, u"GİZLİ-İÇERİK"_s);
    yaz(u"metin.xsl"_s, stil(u"<xsl:template match=\"/\"><p><xsl:value-of select=\".\"/></p></xsl:template>"_s));
    const QString xml = yaz(u"varlik.xml"_s,
        u"<?xml version=\"1.0\"?><!DOCTYPE Fatura [<!ENTITY g SYSTEM \"file://"_s + gizli + u"\"><!ENTITY a SYSTEM \""_s
            + ag + u"/a.txt\">]><?xml-stylesheet type=\"text/xsl\" href=\"metin.xsl\"?><Fatura>&g;&a;</Fatura>"_s);
    s = xslt::stilSayfasiylaDonustur(xml);
    EXPECT_FALSE(s.html.contains(u"GİZLİ"_s)) << s.html.toStdString();

    EXPECT_FALSE(sunucu.waitForNewConnection(50));
}

} // namespace
