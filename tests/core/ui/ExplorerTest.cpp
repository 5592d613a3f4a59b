// The in-program browser: a local e-document XML shown through its stylesheet, HTML pages with
// their titles, web addresses handed to the desktop, errors, closing and reopening, printing.
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ExplorerIslem.h"
#include "core/ui/ExplorerUnit.h"
#include "platform/ui/UrlOpener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Loads local files into the program's browser window and checks the text, titles, messages and
// visibility that result. The fixture points the skin folder at a temporary directory, where the
// tests write their pages and stylesheets, and records addresses handed to the desktop instead of
// opening them. The window is reached through FrmExplorer() and carries its state from one call to
// the next, so it is closed between tests and between the cases of a loop. Two further groups of
// tests need no window: they check the placing of a preview beside a dialog, and the shortening of
// captions and status texts.
class Explorer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pages' stylesheets are the program's own: they lie in the skin folder.
        m_skin = AktifDizin.dir_Skin;
        AktifDizin.dir_Skin = dir.path() + u'/';
        onceki = ui::setUrlOpener([this](const QUrl& u) {
            acilan << u;
            return true;
        });
    }
    void TearDown() override
    {
        ui::setUrlOpener(onceki);
        // Closing here keeps a page shown by one test from making the next one's visibility checks
        // pass or fail by accident.
        FrmExplorer().btnKapatClick();
        AktifDizin.dir_Skin = m_skin;
    }
    QString yaz(const QString& ad, const QString& metin)
    {
        // The file is closed when f leaves scope, so the text is on disk before the caller hands
        // the path on. Truncate lets a loop write the same name again with shorter content.
        QFile f(dir.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(metin.toUtf8());
        return f.fileName();
    }
    template <class T> T* kontrol(const QString& ad) { return FrmExplorer().findChild<T*>(ad); }
    QString sayfaBasligi()
    {
        auto* pgc = kontrol<QTabWidget>(u"pgcSayfa"_s);
        // The tab is found through its page widget rather than by a fixed index.
        return pgc->tabText(pgc->indexOf(kontrol<QWidget>(u"TBSayfa"_s)));
    }

    QTemporaryDir dir;
    QList<QUrl> acilan;
    ui::UrlOpener onceki;
    QString m_skin;
};

// 61 characters long, so a cut at 50 falls inside "Limited" and leaves "Limi" before the dots.
const QString kUzunBaslik = u"e-Arşiv Fatura ABC2024000000123 - Çağ Ticaret Limited Şirketi"_s;

TEST_F(Explorer, XmlDocumentIsShownThroughItsStylesheet)
{
    yaz(u"onizleme.xslt"_s,
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xsl:stylesheet version=\"1.0\" "
        "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
        "<xsl:template match=\"/Fatura\"><html><head><title><xsl:value-of select=\"Baslik\"/></title></head>"
        "<body><h1>FATURA</h1><p>Alıcı: <xsl:value-of select=\"Unvan\"/></p></body></html></xsl:template>"
        "</xsl:stylesheet>"_s);
    // Parsed as an ordinary URL, the '#' would begin a fragment and the path would end at "ABC
    // 2024"; the file would then not be found.
    const QString xml = yaz(u"ABC 2024#1.xml"_s,
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<?xml-stylesheet type=\"text/xsl\" href=\"onizleme.xslt\"?><Fatura><Baslik>"_s
            + kUzunBaslik + u"</Baslik><Unvan>Çağ Ticaret</Unvan></Fatura>"_s);
    Dialogs::ScriptedAnswers script;

    // The document forms pass "file://" and the path as written (blanks and '#' included).
    ASSERT_TRUE(FrmExplorer().fnk_GoToURL(u"file://"_s + xml));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(FrmExplorer().isVisible());
    const QString metin = FrmExplorer().WebBrowser1()->toPlainText();
    EXPECT_TRUE(metin.contains(u"FATURA"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Alıcı: Çağ Ticaret"_s));
    // The processing instruction would be in the text if the XML source were shown instead of the
    // transform's result.
    EXPECT_FALSE(metin.contains(u"xml-stylesheet"_s));
    // The tab carries the shortened title, the window the full one.
    EXPECT_EQ(sayfaBasligi(), kUzunBaslik.left(50) + u"..."_s);
    EXPECT_EQ(FrmExplorer().windowTitle(), kUzunBaslik);
    EXPECT_EQ(kontrol<QLabel>(u"lblTitle"_s)->text(), u"Kordavin Zelvo - Web İşlemleri"_s);
    EXPECT_FALSE(kontrol<QWidget>(u"PNLAdres"_s)->isVisible());
    EXPECT_FALSE(kontrol<QTabWidget>(u"pgcSayfa"_s)->tabBar()->isVisible());
    EXPECT_TRUE(acilan.isEmpty());

    // Printing puts the shown page on paper.
    const QString pdf = dir.filePath(u"baski.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    FrmExplorer().fnk_Yazdir(&printer);
    // The PDF is read back with the external pdftotext, which must be on the path; "-" sends its
    // text to standard output. If it cannot be started, waitForFinished returns false and the test
    // stops there.
    QProcess p;
    p.start(u"pdftotext"_s, { pdf, u"-"_s });
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(u"Alıcı: Çağ Ticaret"_s));
}

TEST_F(Explorer, NewAddressReplacesThePageAndBringsTheClosedWindowBack)
{
    const QString a = yaz(u"a.html"_s, u"<html><head><title>Birinci</title></head><body>ilk sayfa</body></html>"_s);
    const QString b
        = yaz(u"b.htm"_s, u"<html><body>ikinci sayfa <a href=\"https://ornek.com.tr/x\">web</a></body></html>"_s);
    ASSERT_TRUE(FrmExplorer().fnk_GoToURL(a));
    // The dots are added to a short title as well, not just to one that was cut.
    EXPECT_EQ(sayfaBasligi(), u"Birinci..."_s);

    // Closing puts the window's own caption back, so the title of the old page does not linger
    // until the next one loads.
    FrmExplorer().btnKapatClick();
    EXPECT_FALSE(FrmExplorer().isVisible());
    EXPECT_EQ(FrmExplorer().windowTitle(), u"Kordavin Web İşlemleri"_s);

    ASSERT_TRUE(FrmExplorer().fnk_GoToURL(u"file://"_s + b));
    EXPECT_TRUE(FrmExplorer().isVisible());
    EXPECT_TRUE(FrmExplorer().WebBrowser1()->toPlainText().contains(u"ikinci sayfa"_s));
    EXPECT_FALSE(FrmExplorer().WebBrowser1()->toPlainText().contains(u"ilk sayfa"_s));
    EXPECT_EQ(FrmExplorer().windowTitle(), u"b.htm"_s); // a page without a title shows its file

    // A web link in the page leaves for the desktop's browser; the page stays.
    emit FrmExplorer().WebBrowser1()->anchorClicked(QUrl(u"https://ornek.com.tr/x"_s));
    EXPECT_EQ(acilan, QList<QUrl> { QUrl(u"https://ornek.com.tr/x"_s) });
    EXPECT_TRUE(FrmExplorer().WebBrowser1()->toPlainText().contains(u"ikinci sayfa"_s));
}

TEST_F(Explorer, WebAddressesGoToTheDesktopAndErrorsAreTold)
{
    Dialogs::ScriptedAnswers script;
    // Handing an address to the desktop counts as success although the window stays hidden. The
    // upper-case scheme must be recognised too; QUrl lowers the scheme on both sides of the
    // comparison below.
    EXPECT_TRUE(FrmExplorer().fnk_GoToURL(u"HTTPS://portal.ornek.gov.tr/fatura?id=5"_s));
    EXPECT_TRUE(FrmExplorer().fnk_GoToURL(u"http://ornek.com.tr"_s));
    EXPECT_EQ(
        acilan, (QList<QUrl> { QUrl(u"HTTPS://portal.ornek.gov.tr/fatura?id=5"_s), QUrl(u"http://ornek.com.tr"_s) }));
    EXPECT_FALSE(FrmExplorer().isVisible());

    const QString yok = dir.filePath(u"yok.xml"_s);
    EXPECT_FALSE(FrmExplorer().fnk_GoToURL(u"file://"_s + yok));
    // The document itself is well formed and exists; what is missing is the stylesheet it names,
    // looked for in the skin folder.
    const QString bozuk
        = yaz(u"bozuk.xml"_s, u"<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"eksik.xslt\"?><a/>"_s);
    EXPECT_FALSE(FrmExplorer().fnk_GoToURL(bozuk));
    EXPECT_FALSE(FrmExplorer().isVisible());
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, u"Dosya bulunamadı: "_s + yok);
    // The start alone is compared, up to and including the stylesheet's path, so further detail
    // may follow it.
    EXPECT_TRUE(script.shown()[1].text.startsWith(u"Stil sayfası okunamadı: "_s + dir.filePath(u"eksik.xslt"_s)));

    // A raw XML file (no stylesheet) is shown as its text.
    ASSERT_TRUE(FrmExplorer().fnk_GoToURL(yaz(u"ham.xml"_s, u"<?xml version=\"1.0\"?><Fatura><No>A1</No></Fatura>"_s)));
    EXPECT_TRUE(FrmExplorer().WebBrowser1()->toPlainText().contains(u"<Fatura><No>A1</No></Fatura>"_s));
}

// Received content is laid out on the window thread: a page too large to lay out within the bound
// is refused with where its file lies, whichever way it comes; one at the limit is shown and the
// window's timers go on.
TEST_F(Explorer, APageTooLargeToLayOutIsNotShownAndTheWindowKeepsPainting)
{
    yaz(u"kalemler.xslt"_s,
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xsl:stylesheet version=\"1.0\" "
        "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
        "<xsl:template match=\"/Fatura\"><html><body><table border=\"1\"><xsl:for-each select=\"k\"><tr>"
        "<td><xsl:value-of select=\"position()\"/></td><td><xsl:value-of select=\".\"/></td><td>1.234,56</td>"
        "<td>ADET</td></tr></xsl:for-each></table></body></html></xsl:template></xsl:stylesheet>"_s);
    // Table rows, as an e-document's page is laid out: `boy` bytes.
    const auto tablo = [](qint64 boy) {
        // Plain ASCII, so that characters and UTF-8 bytes are the same number and the page can be
        // made exactly as long as asked.
        const QString satir
            = u"<tr><td>12</td><td>Urun adi uzun bir metin 12</td><td>1.234,56</td><td>ADET</td></tr>"_s;
        QString s = u"<html><body><table border=\"1\">"_s;
        const QString son = u"</table></body></html>"_s;
        while (s.size() + satir.size() + son.size() <= boy)
            s += satir;
        // Whole rows are added while they fit, and blanks fill the gap before the closing tags.
        // That gives exactly `boy` bytes, so tablo(html) and tablo(html + 1) stand on either side
        // of the limit.
        return s + QString(boy - s.size() - son.size(), u' ') + son;
    };
    // An e-document whose transform gives a little less than `boy` characters of HTML (a row is
    // up to 90).
    const auto belge = [](qint64 boy) {
        QString s = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<?xml-stylesheet type=\"text/xsl\" href=\"kalemler.xslt\"?><Fatura>"_s;
        // A row of the transformed page takes at least 84 characters and one item is written per
        // 95 asked for. Asking for 13/10 of the limit therefore still gives about 1.3 x 84 / 95 =
        // 1.15 times it, while 9/10 stays below.
        for (qint64 i = 0; i < boy / 95; ++i)
            s += u"<k>Ürün adı uzun bir metin 12</k>"_s;
        return s + u"</Fatura>"_s;
    };
    // One line without a blank, as an attachment in received XML is.
    const auto metin = [](qint64 boy) {
        // The closing tags are 14 characters. metin(xml + 15).chopped(14) in the cases below thus
        // loses exactly them: one byte above the limit and not well formed, so a parser's error in
        // place of the size message would show that the file had been read.
        const QString bas = u"<?xml version=\"1.0\"?><Fatura><Ek>"_s, son = u"</Ek></Fatura>"_s;
        return bas + QString(boy - bas.size() - son.size(), u'x') + son;
    };
    // Tables in tables, `derinlik` levels, in a few hundred bytes.
    const auto icIce = [](int derinlik) {
        QString s = u"<html><body>"_s;
        // A level costs 16 bytes to open and 18 to close, so 20 levels with the frame around them
        // make 716 bytes. Size alone says nothing about how long such a page takes to lay out.
        for (int i = 0; i < derinlik; ++i)
            s += u"<table><tr><td>a"_s;
        s += u"Son hücre"_s;
        for (int i = 0; i < derinlik; ++i)
            s += u"</td></tr></table>"_s;
        return s + u"</body></html>"_s;
    };
    // One row of empty cells: `boy` bytes.
    const auto uzunSatir = [](qint64 boy) {
        QString s = u"<html><body><table border=\"1\"><tr>"_s;
        // The 40 held back cover the last cell (9) and the closing tags (27). The page therefore
        // stays under `boy`, and its refusal must come from its structure, not from its size.
        while (s.size() + 40 < boy)
            s += u"<td></td>"_s;
        return s + u"</tr></table></body></html>"_s;
    };
    // Taken from the code under test, so the cases move along when a limit is changed.
    const qint64 html = ExplorerSayfa::kEnBuyukHtml, xml = ExplorerSayfa::kEnBuyukMetin;
    // The two refusals differ in wording: this one for tables too complex to lay out, the next for
    // sheer size. The path of the file follows either.
    const QString karmasik = u"Sayfanın tabloları bu pencerede gösterilemeyecek kadar karmaşık. Dosyası şurada saklı: "_s;
    const QString buyuk = u"Belge bu pencerede gösterilemeyecek kadar büyük. Dosyası şurada saklı: "_s;
    // A shown case leaves hata empty. Pages, plain XML text and documents to be transformed have
    // separate limits, and the cases use the constant that belongs to each; a file exactly at the
    // limit for pages or for text is still accepted.
    const struct {
        const char* ad;
        QString dosya;
        QString icerik;
        bool gosterilir;
        QString hata = {}; // the message's start, the file's path following
        qint64 boy = 0; // the file is made this long (its rest zero bytes)
    } durumlar[] = {
        { "a downloaded page at the limit", u"indirilen.html"_s, tablo(html), true },
        { "a downloaded page above it", u"indirilen.html"_s, tablo(html + 1), false, buyuk },
        { "20 nested tables in under 900 bytes", u"icice.html"_s, icIce(20), true },
        { "40 nested tables", u"icice.html"_s, icIce(40), true },
        { "one long row near the limit", u"satir.html"_s, uzunSatir(html), false, karmasik },
        { "a received invoice through the stylesheet", u"gelen.xml"_s, belge(html * 9 / 10), true },
        { "a received invoice whose page is above it", u"gelen.xml"_s, belge(html * 13 / 10), false, buyuk },
        { "XML text at the limit", u"ham.xml"_s, metin(xml), true },
        { "XML text above it", u"ham.xml"_s, metin(xml + 1), false, buyuk },
        // Refused by its size: read, it would be no XML at all.
        { "XML text above it, never read", u"ham.xml"_s, metin(xml + 15).chopped(14), false, buyuk },
        { "a document above what is transformed, never read", u"gelen.xml"_s,
            u"<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"kalemler.xslt\"?><Fatura>"_s,
            false, buyuk, ExplorerSayfa::kEnBuyukXml + 1 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Without this a refused page would find the window still open from the case before, and
        // the visibility check would fail.
        FrmExplorer().btnKapatClick();
        const QString dosya = yaz(d.dosya, d.icerik);
        // Lengthening the file on disk avoids building a string of that size in memory.
        if (d.boy > 0)
            ASSERT_TRUE(QFile::resize(dosya, d.boy));
        Dialogs::ScriptedAnswers script;
        QElapsedTimer saat;
        qint64 son = 0, enUzun = 0;
        QTimer tik;
        // Measures the longest gap between two ticks. While the window thread is busy no tick can
        // arrive, so a layout that holds it for 400 ms shows up as one gap of about 400 instead of
        // 20.
        QObject::connect(&tik, &QTimer::timeout, [&] {
            enUzun = std::max(enUzun, saat.elapsed() - son);
            son = saat.elapsed();
        });
        tik.start(20);
        saat.start();
        const bool acildi = FrmExplorer().fnk_GoToURL(u"file://"_s + dosya);
        // Lets the event loop run, so that the tick overdue from the call above is delivered and
        // layout work put off until after it is measured too.
        QTest::qWait(300);
        tik.stop();
        EXPECT_EQ(acildi, d.gosterilir);
        EXPECT_EQ(FrmExplorer().isVisible(), d.gosterilir);
        // A second where the limits were measured, half again for a loaded two-core machine.
        EXPECT_LT(enUzun, 1500) << "the window was held";
        if (d.gosterilir) {
            EXPECT_TRUE(script.shown().empty());
            // An empty document would also count as opened; this asks for real content.
            EXPECT_GT(FrmExplorer().WebBrowser1()->document()->characterCount(), 20);
        } else {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].text, d.hata + dosya);
        }
    }
}

// Beside a dialog on a 1280x800 screen: the dialog at the left edge, the preview on the screen at
// least as wide as it can be.
TEST(ExplorerYerlesim, ThePreviewStandsBesideTheDialogOnTheScreen)
{
    const QRect ekran(0, 0, 1280, 800);
    // enAz is the least width of the dialog, onizlemeEnAz that of the preview. The expected values
    // fit one rule: the dialog keeps its width up to half the screen, or up to what the preview's
    // least width leaves if that is less, but does not go below enAz. In the fourth case 1280 -
    // 700 = 580 is less than the half, 640, so the dialog gets 580. In the last one the bottom
    // edge at 500 + 420 = 920 passes 760, so the dialog moves up to 340.
    const struct {
        const char* ad;
        QRect ekran, pencere;
        int enAz, onizlemeEnAz;
        QRect beklenenPencere, beklenenOnizleme;
    } durumlar[] = {
        { "room for both: the dialog gives up to half", ekran, QRect(210, 190, 860, 420), 600, 300,
            QRect(0, 190, 640, 420), QRect(640, 0, 640, 800) },
        { "a narrow dialog keeps its width", ekran, QRect(700, 100, 500, 420), 300, 300, QRect(0, 100, 500, 420),
            QRect(500, 0, 780, 800) },
        { "the despatch dialog at its narrowest", ekran, QRect(210, 190, 860, 420), 799, 300, QRect(0, 190, 799, 420),
            QRect(799, 0, 481, 800) },
        { "the dialog narrows below half for a wide preview", ekran, QRect(100, 190, 1000, 420), 400, 700,
            QRect(0, 190, 580, 420), QRect(580, 0, 700, 800) },
        { "both at their narrowest do not fit: the preview stays on the screen", ekran, QRect(210, 190, 860, 420), 799,
            506, QRect(0, 190, 799, 420), QRect(774, 0, 506, 800) },
        { "a preview wider than the screen", ekran, QRect(210, 190, 860, 420), 799, 1500, QRect(0, 190, 799, 420),
            QRect(0, 0, 1280, 800) },
        { "a dialog below the screen's bottom, a panel on the left", QRect(48, 0, 1232, 760), QRect(900, 500, 860, 420),
            600, 300, QRect(48, 340, 616, 420), QRect(664, 0, 616, 760) },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TYanYanaYerlesim y = fnk_YanYanaYerlesim(d.ekran, d.pencere, d.enAz, d.onizlemeEnAz);
        EXPECT_EQ(y.pencere, d.beklenenPencere);
        EXPECT_EQ(y.onizleme, d.beklenenOnizleme);
        // Being on the screen comes before not overlapping: in the fifth case the preview starts
        // at 1280 - 506 = 774 while the dialog reaches 799, so 25 pixels are covered.
        EXPECT_TRUE(d.ekran.contains(y.onizleme));
        EXPECT_TRUE(d.ekran.contains(y.pencere));
    }
}

TEST(ExplorerMetinleri, CaptionAndStatusAreCut)
{
    EXPECT_EQ(fnk_ExplorerSayfaBasligi(kUzunBaslik), kUzunBaslik.left(50) + u"..."_s);
    // The dots do not depend on a cut: a text under 50 characters is kept whole and still gets
    // them.
    EXPECT_EQ(fnk_ExplorerSayfaBasligi(u"Kısa"_s), u"Kısa..."_s);
    const QString durum = u"/home/kullanici/.local/share/Zelvo/Dosyalar/e-fatura/giden/ABC2024000000123.xml"_s;
    // A status text is cut at the front and keeps its last 50 characters, so the file name at the
    // end of a path stays readable.
    EXPECT_EQ(fnk_ExplorerDurumMetni(durum), u".."_s + durum.right(50));
    EXPECT_EQ(fnk_ExplorerDurumMetni(u"Bitti"_s), u"..Bitti"_s);
}

} // namespace
