// XML shown through the stylesheet its xml-stylesheet instruction names, and the guards of the
// transform: nothing read from the network, no external entities, no files written.
#include "platform/xslt/XsltDonusum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Writes XML documents and stylesheets into a temporary folder, runs them through the xslt
// functions and checks the HTML or the Turkish error that comes back. The fixture's yaz stores a
// file, belge builds a document whose instruction names a stylesheet, and stil wraps templates in
// a stylesheet element. Later tests give the transform a time limit in xslt::Sinirlar and use
// Tikler to show that the calling thread's timers keep firing while it waits. Each test has a
// folder of its own, so files are shared only within one test.
class XsltDonusum : public ::testing::Test {
protected:
    QString yaz(const QString& ad, const QString& metin)
    {
        // The name may hold subfolders, such as "Skin/ortak.xsl". They are created first because
        // QFile::open does not make missing directories.
        const QString yol = dir.filePath(ad);
        QDir().mkpath(QFileInfo(yol).path());
        QFile f(yol);
        // A failed open is recorded without ending the test, since the ASSERT macros can't be used
        // in a function that returns a value. Truncate matters because tests write the same name
        // repeatedly, and a shorter text must not keep the tail of a longer one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(metin.toUtf8());
        return yol;
    }
    // An invoice-like document naming the stylesheet `href`.
    QString belge(const QString& href, const QString& govde = u"<Tutar>1.234,50</Tutar>"_s)
    {
        // Each call overwrites the same fatura.xml, so a path returned earlier then leads to the
        // newest content. A relative href counts from this folder.
        return yaz(u"fatura.xml"_s,
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\""_s
                + href + u"\"?>\n<Fatura><Unvan>Çağ Ticaret Şti.</Unvan>"_s + govde + u"</Fatura>"_s);
    }
    // `ithal`: the imports, which come first.
    static QString stil(const QString& icerik, const QString& ithal = {})
    {
        // XSLT requires xsl:import elements to precede every other child of the stylesheet, so
        // ithal goes ahead of xsl:output while templates and includes follow in icerik.
        return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"_s
            + ithal + u"<xsl:output method=\"html\" encoding=\"UTF-8\"/>"_s + icerik + u"</xsl:stylesheet>"_s;
    }
    // Removed with its contents when the fixture is destroyed at the end of each test.
    QTemporaryDir dir;
};

// Ticks of a timer of the calling thread, every 100 ms.
struct Tikler {
    // Grows only while the thread that made the timer processes events, so a transform that
    // blocked that thread would leave it at zero.
    int sayi = 0;
    QTimer saat;
    Tikler()
    {
        // The lambda holds this, so the object has to stay in place while the timer runs. QTimer
        // can't be copied, which keeps the struct from being copied too.
        QObject::connect(&saat, &QTimer::timeout, [this] { ++sayi; });
        saat.start(100);
    }
};

TEST_F(XsltDonusum, DocumentIsTransformedWithTheStylesheetItNames)
{
    // The stylesheet lies one folder below the document, so the relative href has to be resolved
    // against the document's own location for the address check to match.
    yaz(u"xslt/onizleme.xslt"_s,
        stil(u"<xsl:template match=\"/Fatura\"><html><head><title>e-Fatura</title></head><body>"
             "<h1><xsl:value-of select=\"Unvan\"/></h1><p>Toplam: <xsl:value-of select=\"Tutar\"/></p>"
             "</body></html></xsl:template>"_s));
    const QString xml = belge(u"xslt/onizleme.xslt"_s);
    EXPECT_EQ(xslt::stilSayfasiAdresi(xml), dir.filePath(u"xslt/onizleme.xslt"_s));

    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(xml, dir.path());
    ASSERT_TRUE(s.ok) << s.hata.toStdString();
    // The Turkish letters pass from a UTF-8 file through the transform into a QString, so this
    // also catches an encoding mistake on the way.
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
    // Every case rewrites b.xml, and the check after the loop depends on what the last one leaves
    // there. The case without an instruction therefore has to stay last.
    for (const auto& c : cases) {
        const QString xml = yaz(u"b.xml"_s, u"<?xml version=\"1.0\"?>"_s + c.onsoz + u"<a/>"_s);
        // Only whether an address was found is compared, not which one. The file a.xsl is never
        // created, so finding the address can't depend on the stylesheet existing.
        EXPECT_EQ(!xslt::stilSayfasiAdresi(xml).isEmpty(), c.bulunur) << c.ad;
    }
    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(dir.filePath(u"b.xml"_s), dir.path());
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
        // Clears the stylesheet of the case before, so a case with an empty stilMetni really finds
        // no file, wherever it stands in the table.
        QFile::remove(dir.filePath(u"s.xsl"_s));
        if (!c.stilMetni.isEmpty())
            yaz(u"s.xsl"_s, c.stilMetni);
        const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(belge(u"s.xsl"_s), dir.path());
        EXPECT_FALSE(s.ok) << c.ad;
        // Only the start of the message is fixed. What follows the colon is left free, and the
        // actual text is printed on failure.
        EXPECT_TRUE(s.hata.startsWith(c.hataBasi)) << c.ad << ": " << s.hata.toStdString();
    }
    // The closing tag doesn't match the open b element, so the XML can't be parsed. This call
    // passes the stylesheet directly, and s.xsl still exists from the last case, so a missing
    // stylesheet can't be the cause of the failure.
    const xslt::Sonuc bozuk
        = xslt::donustur(yaz(u"bozuk.xml"_s, u"<a><b></a>"_s), dir.filePath(u"s.xsl"_s), dir.path());
    EXPECT_TRUE(bozuk.hata.startsWith(u"XML dosyası okunamadı: "_s)) << bozuk.hata.toStdString();
}

TEST_F(XsltDonusum, NothingIsReadFromTheNetworkAndNoFileIsWritten)
{
    // Every network read would reach this server; none may.
    QTcpServer sunucu;
    // Without a port argument the system picks a free one, which is why the address is built from
    // serverPort() afterwards.
    ASSERT_TRUE(sunucu.listen(QHostAddress::LocalHost));
    const QString ag = u"http://127.0.0.1:"_s + QString::number(sunucu.serverPort());

    // Here the document itself names a stylesheet by network address, and the refusal has a
    // message of its own.
    xslt::Sonuc s = xslt::stilSayfasiylaDonustur(belge(ag + u"/stil.xsl"_s), dir.path());
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.hata.startsWith(u"Stil sayfası ağ adresinde; ağdan dosya okunmaz: "_s)) << s.hata.toStdString();

    // The stylesheet is a local file, but its import points to the server. Only the failure is
    // checked, not its wording.
    yaz(u"ithal.xsl"_s,
        stil(u"<xsl:import href=\""_s + ag + u"/ithal.xsl\"/><xsl:template match=\"/\">x</xsl:template>"_s));
    EXPECT_FALSE(xslt::stilSayfasiylaDonustur(belge(u"ithal.xsl"_s), dir.path()).ok);

    const QString disari = dir.filePath(u"disari.html"_s);
    // One template tries both things: document() reads from the server and xsl:document writes a
    // file outside the result.
    yaz(u"belge.xsl"_s,
        stil(u"<xsl:template match=\"/\"><p>[<xsl:value-of select=\"document('"_s + ag
            + u"/a.xml')\"/>]</p><xsl:document href=\""_s + disari
            + u"\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">yazıldı</xsl:document></xsl:template>"_s));
    // The result is ignored on purpose: whether the transform fails or goes on without these
    // steps, the file must not exist and the server must not have been contacted.
    xslt::stilSayfasiylaDonustur(belge(u"belge.xsl"_s), dir.path());
    EXPECT_FALSE(QFile::exists(disari));

    // Waits up to 50 ms for a connection, and one already pending would count as well. Standing at
    // the end, it covers all three transforms above.
    EXPECT_FALSE(sunucu.waitForNewConnection(50));
}

// A received document and the stylesheet it names are someone else's: what they may read is the
// document itself and the skin folder, and a transform that runs away is stopped.
TEST_F(XsltDonusum, AHostileDocumentOrStylesheetIsRefusedOrStoppedInBoundedTime)
{
    // Three sibling folders are used: Skin is the one passed as the stylesheet folder, gizli holds
    // files that must stay unread, and gelen holds the received document.
    const QString skin = dir.filePath(u"Skin"_s);
    // The marker text is searched for in every result below, so a read of this file would show up
    // in the HTML or the error.
    const QString sir = yaz(u"gizli/sir.xml"_s, u"<s>GİZLİ-OTURUM-1234</s>"_s);
    yaz(u"Skin/ortak.xsl"_s, stil(u"<xsl:template name=\"ortak\">ORTAK</xsl:template>"_s));
    yaz(u"gizli/ithal.xsl"_s,
        stil(u"<xsl:template match=\"/\"><xsl:value-of select=\"document('"_s + sir + u"')\"/></xsl:template>"_s));
    // With 1000 elements, the three nested for-each loops of the long loop case would run 1000 *
    // 1000 * 1000 = 10^9 times.
    QString kalemler;
    for (int i = 0; i < 1000; ++i)
        kalemler += u"<k/>"_s;
    // Entity a is 1000 characters, and each entity from b to j repeats the one before it ten
    // times. So b is 10^4 characters and j is 10^12, and the document uses j five times. Expanding
    // them would exhaust memory, so the case expects a refusal because of the DTD itself.
    QString varliklar = u"<!ENTITY a \""_s + QString(1000, u'x') + u"\">"_s;
    for (int i = 0; i < 9; ++i)
        varliklar
            += u"<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">"_s.arg(QChar(u'b' + i)).arg(QChar(u'a' + i));
    const struct {
        const char* ad;
        QString stilAdi; // below the document's folder
        QString stilMetni;
        QString onsoz; // before the document's root
        QString govde;
        QString hataBasi;
    } durumlar[] = {
        { "the document's own stylesheet outside the skin folder", u"gelen/kendi.xsl"_s,
            stil(u"<xsl:template match=\"/\">x</xsl:template>"_s), {}, {},
            u"Stil sayfası programın stil sayfası klasöründe değil"_s },
        { "document() of a system file", u"Skin/passwd.xsl"_s,
            stil(u"<xsl:template match=\"/\"><xsl:value-of select=\"document('/etc/passwd')\"/>"
                 "</xsl:template>"_s),
            {}, {}, u"Stil sayfası, gösterilen belgeyle programın stil sayfası klasörü dışında"_s },
        { "document() of a file beside the skin folder", u"Skin/sir.xsl"_s,
            stil(u"<xsl:template match=\"/\"><a href=\"http://baska.test/?{document('../gizli/sir.xml')}\">"
                 "tıkla</a></xsl:template>"_s),
            {}, {}, u"Stil sayfası, gösterilen belgeyle programın stil sayfası klasörü dışında"_s },
        { "xsl:import of a local path outside the skin folder", u"Skin/ithal.xsl"_s,
            stil(u"<xsl:template match=\"/Yok\"/>"_s,
                u"<xsl:import href=\""_s + dir.filePath(u"gizli/ithal.xsl"_s) + u"\"/>"_s),
            {}, {}, u"Stil sayfası, gösterilen belgeyle programın stil sayfası klasörü dışında"_s },
        { "xsl:include of a local path outside the skin folder", u"Skin/icer.xsl"_s,
            stil(u"<xsl:include href=\"../gizli/ithal.xsl\"/>"_s), {}, {},
            u"Stil sayfası, gösterilen belgeyle programın stil sayfası klasörü dışında"_s },
        { "a DTD with entities used many times", u"Skin/metin.xsl"_s,
            stil(u"<xsl:template match=\"/\"><xsl:value-of select=\".\"/></xsl:template>"_s),
            u"<!DOCTYPE Fatura ["_s + varliklar + u"]>"_s, u"&j;&j;&j;&j;&j;"_s,
            u"XML dosyası bir DTD (belge tipi tanımı) içeriyor; güvenlik için gösterilmedi"_s },
        { "endless recursion", u"Skin/derin.xsl"_s,
            stil(u"<xsl:template match=\"/\"><xsl:call-template name=\"d\"/></xsl:template>"
                 "<xsl:template name=\"d\"><xsl:variable name=\"v\" select=\"1\"/><i>"
                 "<xsl:call-template name=\"d\"/></i></xsl:template>"_s),
            {}, {}, u"Stil sayfası iç içe çok fazla şablon çağırıyor (en çok 1000); dönüşüm durduruldu"_s },
        { "2^40 template calls", u"Skin/katlanan.xsl"_s,
            stil(u"<xsl:template match=\"/\"><xsl:call-template name=\"t\"><xsl:with-param name=\"n\" "
                 "select=\"40\"/></xsl:call-template></xsl:template><xsl:template name=\"t\"><xsl:param "
                 "name=\"n\"/><xsl:if test=\"$n &gt; 0\"><xsl:call-template name=\"t\"><xsl:with-param "
                 "name=\"n\" select=\"$n - 1\"/></xsl:call-template><xsl:call-template name=\"t\">"
                 "<xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template></xsl:if>"
                 "</xsl:template>"_s),
            {}, {}, u"Önizleme 2 saniye içinde hazırlanamadı; stil sayfasının dönüşümü durduruldu"_s },
        { "a very long loop", u"Skin/dongu.xsl"_s,
            stil(u"<xsl:template match=\"/\"><xsl:for-each select=\"//k\"><xsl:for-each select=\"//k\">"
                 "<xsl:for-each select=\"//k\">.</xsl:for-each></xsl:for-each></xsl:for-each></xsl:template>"_s),
            {}, kalemler, u"Önizleme 2 saniye içinde hazırlanamadı; stil sayfasının dönüşümü durduruldu"_s },
    };
    xslt::Sinirlar sinir;
    // The messages give whole seconds: this limit of 1500 ms appears as "2 saniye" in the expected
    // texts, while the 1000 ms of the next test appears as "1 saniye".
    sinir.sureMs = 1500;
    // The calling thread's timers (and paints) go on while a transform runs.
    Tikler tikler;
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString xsl = yaz(d.stilAdi, d.stilMetni);
        // The prologue goes between the XML declaration and the stylesheet instruction, since a
        // DOCTYPE has to come before the root element. The href is the absolute path of the
        // stylesheet just written.
        const QString xml = yaz(u"gelen/belge.xml"_s,
            u"<?xml version=\"1.0\"?>"_s + d.onsoz + u"<?xml-stylesheet type=\"text/xsl\" href=\""_s + xsl
                + u"\"?><Fatura>"_s + d.govde + u"</Fatura>"_s);
        QElapsedTimer sure;
        sure.start();
        const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(xml, skin, sinir);
        // Far above the 1500 ms limit, so a slow machine passes while a transform that isn't
        // stopped fails. It applies to each case separately.
        EXPECT_LT(sure.elapsed(), 6000);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.hata.startsWith(d.hataBasi)) << s.hata.toStdString();
        // The first text is from the file in gizli, the second is typical of /etc/passwd. The
        // error is searched too, because a message could quote what was read.
        for (const QString& sizinti : { u"GİZLİ"_s, u"root:"_s }) {
            EXPECT_FALSE(s.hata.contains(sizinti)) << s.hata.toStdString();
            EXPECT_FALSE(s.html.contains(sizinti)) << s.html.toStdString();
        }
    }

    tikler.saat.stop();
    // Two cases are expected to run into the 1500 ms limit, which gives about 3 seconds or 30
    // ticks of 100 ms. Asking for 10 leaves room for a loaded machine but fails if the thread was
    // blocked throughout.
    EXPECT_GE(tikler.sayi, 10);

    // The skin's own stylesheet still reads its imports and the document itself.
    yaz(u"Skin/e-fatura/goster.xsl"_s,
        stil(u"<xsl:template match=\"/Fatura\"><p><xsl:call-template name=\"ortak\"/>-<xsl:value-of "
             "select=\"document('../../gelen/belge.xml')/Fatura/Unvan\"/></p></xsl:template>"_s,
            u"<xsl:import href=\"../ortak.xsl\"/>"_s));
    // The relative href leaves gelen and enters Skin, so the folder check has to work on the
    // resolved path. The stylesheet's document() call leads from Skin/e-fatura back to this same
    // file, which is allowed as the document being shown.
    const QString xml = yaz(u"gelen/belge.xml"_s,
        u"<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"../Skin/e-fatura/goster.xsl\"?>"
        "<Fatura><Unvan>Çağ Ticaret</Unvan></Fatura>"_s);
    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(xml, skin, sinir);
    ASSERT_TRUE(s.ok) << s.hata.toStdString();
    // ORTAK comes from the imported stylesheet and the name from document(), so both reads must
    // have worked.
    EXPECT_TRUE(s.html.contains(u"<p>ORTAK-Çağ Ticaret</p>"_s)) << s.html.toStdString();
}

// One XPath evaluation of n^3 steps sees no stop between instructions: the caller still gets its
// answer at the bound, its timers run meanwhile, and the next preview is made once it has ended.
TEST_F(XsltDonusum, ALongSingleXPathEndsAtTheBound)
{
    const QString skin = dir.filePath(u"Skin"_s);
    // The conditions "&gt; -1" hold for any count, so no element is filtered out and every nested
    // count has to be made. For 3000 elements that is about 3000^3 / 3 = 9 * 10^9 visits inside a
    // single instruction.
    const QString xsl = yaz(u"Skin/uzun.xsl"_s,
        stil(u"<xsl:template match=\"/\"><xsl:value-of select=\"count(//k[count(following::k[count(preceding::k)"
             " &gt; -1]) &gt; -1])\"/></xsl:template>"_s));
    QString kalemler;
    for (int i = 0; i < 3000; ++i)
        kalemler += u"<k/>"_s;
    const QString xml = belge(xsl, kalemler);
    xslt::Sinirlar sinir;
    sinir.sureMs = 1000;
    Tikler tikler;
    QElapsedTimer sure;
    sure.start();
    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(xml, skin, sinir);
    // The limit is 1000 ms, so the answer may come up to 1.5 seconds late, but it must not wait
    // for the evaluation to finish.
    EXPECT_LT(sure.elapsed(), 2500);
    // One second allows about ten ticks, and half of them are enough.
    EXPECT_GE(tikler.sayi, 5);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.hata, u"Önizleme 1 saniye içinde hazırlanamadı; stil sayfasının dönüşümü durduruldu: "_s + xml);

    const QString kisa = yaz(u"Skin/kisa.xsl"_s, stil(u"<xsl:template match=\"/\">TAMAM</xsl:template>"_s));
    xslt::Sonuc sonraki;
    // The evaluation given up above may still be running, so early tries may fail. qWaitFor
    // processes events between tries and repeats them for up to 5 seconds. The last result is kept
    // outside the lambda so that its error can be printed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sonraki = xslt::donustur(xml, kisa, skin);
            return sonraki.ok;
        },
        5000))
        << sonraki.hata.toStdString();
    EXPECT_TRUE(sonraki.html.contains(u"TAMAM"_s));
}

} // namespace
