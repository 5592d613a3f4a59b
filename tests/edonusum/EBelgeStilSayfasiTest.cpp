// The e-invoice and e-despatch stylesheets from the skin folder render through the program's
// transform: the parties, a line's amount and the total in Turkish format; the preview under its
// mark; the embedded ones standing alone, as they travel inside the documents.
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "platform/xslt/XsltDonusum.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns sample e-documents into HTML with the skin folder's stylesheets and searches the result
// for expected text. The fixture first puts the installed files in place; a helper then writes a
// copy of a sample that names its stylesheet, and the transform follows that name. The last test
// takes another route: it passes the stylesheet explicitly and leaves the sample untouched.
const QString kOrnekler = QStringLiteral(ZELVO_BINARY_DIR "/ubltr-veri/");

class EBelgeStilSayfasiTest : public ::testing::Test {
protected:
    EBelgeStilSayfasiTest()
        : folder(false)
    {
        // Runs once the folder member exists and before the test body, so that stil() finds the
        // stylesheets.
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
    }

    // The name is appended directly, so dir_Skin has to end in a separator and be set before the
    // call.
    static QString stil(const QString& ad) { return AktifDizin.dir_Skin + u"e-fatura/"_s + ad; }

    // A copy of the sample that names the stylesheet in its instruction, as the preview file does
    // (a plain path), with one text replaced when asked.
    QString onizlemeDosyasi(
        const QString& ornek, const QString& stilYolu, const QString& eski = {}, const QString& yeni = {})
    {
        QFile f(kOrnekler + ornek);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString metin = QString::fromUtf8(f.readAll());
        // Checking first makes a sample that no longer holds the text fail visibly instead of
        // being rendered unreplaced.
        if (!eski.isEmpty()) {
            EXPECT_TRUE(metin.contains(eski));
            metin.replace(eski, yeni);
        }
        // The instruction must follow the XML declaration, which has to stay first in the file.
        // With a 21-character declaration, "?>" is found at 19 and the text goes in at 21. The
        // sample must therefore start with a declaration.
        const qsizetype kok = metin.indexOf(u"?>"_s) + 2;
        metin.insert(kok, u"\n<?xml-stylesheet type=\"text/xsl\" href=\""_s + stilYolu + u"\"?>"_s);
        // The name is fixed, so a second call in the same test overwrites the first file;
        // transform each one before asking for the next.
        const QString hedef = klasor.filePath(u"onizleme.xml"_s);
        // Closed by its destructor on return, which flushes the text before the transform opens
        // the file.
        QFile h(hedef);
        EXPECT_TRUE(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
        h.write(metin.toUtf8());
        return hedef;
    }

    ProgramFolder folder;
    QTemporaryDir klasor;
};

} // namespace

TEST_F(EBelgeStilSayfasiTest, EachStylesheetShowsThePartiesTheLinesAndTheTotals)
{
    const QStringList fatura { u"Örnek Satıcı Ticaret Ltd. Şti."_s, u"Örnek Alıcı Sanayi A.Ş."_s, u"VKN: 9876543201"_s,
        u"Vergi Dairesi: Konak"_s, u"3f2a9c1e-7b4d-4e8a-9c21-5d6e7f8a9b0c"_s, u"14.03.2025"_s, u"Vida M6"_s,
        u"2 Adet"_s, u"100,00 TRY"_s, u"%20"_s, u"Hesaplanan KDV (%20)"_s, u"Ödenecek Tutar"_s, u"170,00 TRY"_s,
        u"YALNIZ YÜZYETMİŞ TL"_s };
    const QStringList irsaliye { u"Örnek Satıcı Ticaret Ltd. Şti."_s, u"Ayşe Gül Işıkçı"_s, u"TCKN: 12345678901"_s,
        u"IRS2025000000007"_s, u"Çelik Profil 40x40"_s, u"2,5"_s, u"Kg"_s, u"1.234,50 TRY"_s, u"14.814,00 TRY"_s,
        u"35ABC123"_s, u"35DR456"_s, u"Mehmet Şahin"_s, u"Hızlı Nakliyat A.Ş."_s, u"Kemalpaşa"_s,
        u"14.03.2025 12:00:00"_s };
    // The normal and the preview stylesheet of a kind share one list of expected texts through the
    // pointer and differ only in whether the preview mark must appear.
    const struct {
        QString stil, ornek;
        const QStringList* beklenen;
        bool onizleme;
    } durumlar[] = {
        { u"efatura-default.xslt"_s, u"broken/base-ok.xml"_s, &fatura, false },
        { u"efatura-temp.xslt"_s, u"broken/base-ok.xml"_s, &fatura, true },
        { u"eirsaliye-default.xslt"_s, u"ornek/irsaliye-tutarli.xml"_s, &irsaliye, false },
        { u"eirsaliye-temp.xslt"_s, u"ornek/irsaliye-tutarli.xml"_s, &irsaliye, true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.stil.toStdString());
        // The stylesheet is not passed here; it is found through the instruction written into the
        // copy.
        const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(onizlemeDosyasi(d.ornek, stil(d.stil)), AktifDizin.dir_Skin);
        ASSERT_TRUE(s.ok) << s.hata.toStdString();
        for (const QString& parca : *d.beklenen)
            EXPECT_TRUE(s.html.contains(parca)) << parca.toStdString();
        // Compared in both directions, so a normal stylesheet that shows the preview mark fails
        // too.
        EXPECT_EQ(s.html.contains(u"ÖNİZLEME"_s), d.onizleme);
    }
}

TEST_F(EBelgeStilSayfasiTest, AmountsGroupThousandsAndRoundToTheKurus)
{
    // 1234567.899 rounds up to 1234567.90 and is shown as 1.234.567,90. Changing the currency as
    // well shows that the code printed beside the amount comes from the document.
    const QString dosya = onizlemeDosyasi(u"broken/base-ok.xml"_s, stil(u"efatura-default.xslt"_s),
        u"<cbc:PayableAmount currencyID=\"TRY\">170</cbc:PayableAmount>"_s,
        u"<cbc:PayableAmount currencyID=\"USD\">1234567.899</cbc:PayableAmount>"_s);
    const xslt::Sonuc s = xslt::stilSayfasiylaDonustur(dosya, AktifDizin.dir_Skin);
    ASSERT_TRUE(s.ok) << s.hata.toStdString();
    EXPECT_TRUE(s.html.contains(u"1.234.567,90 USD"_s)) << s.html.toStdString();
}

// The embedded stylesheet travels inside the document: it must render with nothing beside it.
TEST_F(EBelgeStilSayfasiTest, TheEmbeddedStylesheetsNeedNoOtherFile)
{
    for (const auto& [ad, ornek] : { std::pair { u"efatura-default.xslt"_s, u"broken/base-ok.xml"_s },
             std::pair { u"eirsaliye-default.xslt"_s, u"ornek/irsaliye-tutarli.xml"_s } }) {
        SCOPED_TRACE(ad.toStdString());
        // A new empty folder for each stylesheet, also given as the transform's folder, so a
        // reference to a neighbouring file would find nothing there.
        QTemporaryDir yalniz;
        const QString kopya = yalniz.filePath(ad);
        ASSERT_TRUE(QFile::copy(stil(ad), kopya));
        const xslt::Sonuc s = xslt::donustur(kOrnekler + ornek, kopya, yalniz.path());
        ASSERT_TRUE(s.ok) << s.hata.toStdString();
        EXPECT_TRUE(s.html.contains(u"Örnek Satıcı Ticaret Ltd. Şti."_s));
    }
}
