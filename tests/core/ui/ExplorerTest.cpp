// The in-program browser: a local e-document XML shown through its stylesheet, HTML pages with
// their titles, web addresses handed to the desktop, errors, closing and reopening, printing.
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ExplorerIslem.h"
#include "core/ui/ExplorerUnit.h"
#include "platform/ui/UrlOpener.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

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
        FrmExplorer().btnKapatClick();
        AktifDizin.dir_Skin = m_skin;
    }
    QString yaz(const QString& ad, const QString& metin)
    {
        QFile f(dir.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(metin.toUtf8());
        return f.fileName();
    }
    template <class T> T* kontrol(const QString& ad) { return FrmExplorer().findChild<T*>(ad); }
    QString sayfaBasligi()
    {
        auto* pgc = kontrol<QTabWidget>(u"pgcSayfa"_s);
        return pgc->tabText(pgc->indexOf(kontrol<QWidget>(u"TBSayfa"_s)));
    }

    QTemporaryDir dir;
    QList<QUrl> acilan;
    ui::UrlOpener onceki;
    QString m_skin;
};

const QString kUzunBaslik = u"e-Arşiv Fatura ABC2024000000123 - Çağ Ticaret Limited Şirketi"_s;

TEST_F(Explorer, XmlDocumentIsShownThroughItsStylesheet)
{
    yaz(u"onizleme.xslt"_s,
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xsl:stylesheet version=\"1.0\" "
        "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
        "<xsl:template match=\"/Fatura\"><html><head><title><xsl:value-of select=\"Baslik\"/></title></head>"
        "<body><h1>FATURA</h1><p>Alıcı: <xsl:value-of select=\"Unvan\"/></p></body></html></xsl:template>"
        "</xsl:stylesheet>"_s);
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
    EXPECT_FALSE(metin.contains(u"xml-stylesheet"_s));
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
    EXPECT_EQ(sayfaBasligi(), u"Birinci..."_s);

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
    EXPECT_TRUE(FrmExplorer().fnk_GoToURL(u"HTTPS://portal.ornek.gov.tr/fatura?id=5"_s));
    EXPECT_TRUE(FrmExplorer().fnk_GoToURL(u"http://ornek.com.tr"_s));
    EXPECT_EQ(
        acilan, (QList<QUrl> { QUrl(u"HTTPS://portal.ornek.gov.tr/fatura?id=5"_s), QUrl(u"http://ornek.com.tr"_s) }));
    EXPECT_FALSE(FrmExplorer().isVisible());

    const QString yok = dir.filePath(u"yok.xml"_s);
    EXPECT_FALSE(FrmExplorer().fnk_GoToURL(u"file://"_s + yok));
    const QString bozuk
        = yaz(u"bozuk.xml"_s, u"<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"eksik.xslt\"?><a/>"_s);
    EXPECT_FALSE(FrmExplorer().fnk_GoToURL(bozuk));
    EXPECT_FALSE(FrmExplorer().isVisible());
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, u"Dosya bulunamadı: "_s + yok);
    EXPECT_TRUE(script.shown()[1].text.startsWith(u"Stil sayfası okunamadı: "_s + dir.filePath(u"eksik.xslt"_s)));

    // A raw XML file (no stylesheet) is shown as its text.
    ASSERT_TRUE(FrmExplorer().fnk_GoToURL(yaz(u"ham.xml"_s, u"<?xml version=\"1.0\"?><Fatura><No>A1</No></Fatura>"_s)));
    EXPECT_TRUE(FrmExplorer().WebBrowser1()->toPlainText().contains(u"<Fatura><No>A1</No></Fatura>"_s));
}

TEST(ExplorerMetinleri, CaptionAndStatusAreCut)
{
    EXPECT_EQ(fnk_ExplorerSayfaBasligi(kUzunBaslik), kUzunBaslik.left(50) + u"..."_s);
    EXPECT_EQ(fnk_ExplorerSayfaBasligi(u"Kısa"_s), u"Kısa..."_s);
    const QString durum = u"/home/kullanici/.local/share/Zelvo/Dosyalar/e-fatura/giden/ABC2024000000123.xml"_s;
    EXPECT_EQ(fnk_ExplorerDurumMetni(durum), u".."_s + durum.right(50));
    EXPECT_EQ(fnk_ExplorerDurumMetni(u"Bitti"_s), u"..Bitti"_s);
}

} // namespace
