// The print holder: template names as callers write them, the user's design before the installed
// template, data sources chosen per print call, no preview after a failed load, the company logo
// and the mail settings.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exercises the print holder by loading small or installed templates into its report, replacing
// the preview step with a recorder and checking what was recorded. A test that prints first
// registers its data sources under the form they belong to, then loads a template, then asks for a
// preview. The recorder renders the report to PDF and keeps its source names, its text and whether
// a picture was drawn. The company and mail rows live in the shared data module, so the code here
// closes them again after use.
const QByteArray kBosSablon = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Deneme">
  <page orientation="portrait" margins="10"/>
  <band kind="title" height="10">
    <picture name="rprLogoResmi" x="0" y="0" w="20" h="10"/>
    <text x="25" y="0" w="100" h="5">Deneme raporu</text>
  </band>
</report>
)";

// Creates the folders first, because opening a file for writing does not create them. The ASSERT
// returns only from this helper: after a failed open the failure is recorded and the calling test
// goes on.
void yaz(const QString& yol, const QByteArray& icerik)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// The counter adds up over a whole test, so an unchanged value proves that no preview ran. The
// other fields are overwritten by each preview and describe the last one.
struct Onizlemeler {
    int sayi = 0;
    QStringList kaynaklar;
    QString metin;
    bool logo = false;
};

class YazdirDizaynTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The active company as a row of constants: the templates read its name and logo file.
        QImage logo(40, 20, QImage::Format_RGB32);
        // A QImage made from a size has uninitialised pixels, so it is filled before it is saved.
        logo.fill(Qt::red);
        // The root is joined without a separator here and elsewhere, so it has to end with one.
        m_logo = folder.root() + u"logo.png"_s;
        ASSERT_TRUE(logo.save(m_logo));
        // The dataset may still be open with other SQL. Closing, changing the SQL and reopening
        // gives a row whose logo path points into this test's folder.
        frmData().AktifSirket.close();
        frmData().AktifSirket.setSql(u"Select 'Örnek Gıda Ticaret Ltd. Şti.' as SIRKETADI, '' as ADRES1, "
                                     "'' as ILCE1, 'İzmir' as SEHIR1, '' as TEL1, '' as VERGIDAIRESI, "
                                     "'' as VERGINO, '"_s + m_logo + u"' as RESIMURL1 "_s);
        frmData().AktifSirket.open();
        // Stands in for showing the dialog. It captures the fixture, which owns the holder and so
        // lives as long as the callback.
        h.onizlemeGoster = [this](report::PreviewDialog&) {
            report::Report& r = h.frxReport1;
            ++goruldu.sayi;
            goruldu.kaynaklar = r.dataSourceNames();
            const QByteArray pdf = r.pdf();
            goruldu.metin = reporttest::pdfText(pdf);
            // "pdfimages -list": two heading lines, then one line per picture.
            goruldu.logo = reporttest::pdfTool(u"pdfimages"_s, pdf, {u"-list"_s}).trimmed().count(u'\n') >= 2;
        };
    }
    // The row names a logo file in this test's folder, so it must not stay open for the next test.
    void TearDown() override { frmData().AktifSirket.close(); }

    // Members are destroyed in reverse order, so the holder and its report go before the program
    // folder.
    ProgramFolder folder;
    TFrmYazdirDizayn h;
    Onizlemeler goruldu;
    QString m_logo;
};

TEST(YazdirDizaynAdi, CallersNamesMapToOurTemplates)
{
    // The third case covers the rules together: \kasabanka\kasa-defteri1.FR3 loses its leading
    // separator, its backslash becomes a slash, and the extension is replaced although it is in
    // capitals. The last case shows that a name already in our form comes back unchanged.
    const struct {
        const char16_t* caller;
        const char16_t* ours;
    } cases[] = {
        {u"cari\\chlist-carilistesi1.fr3", u"cari/chlist-carilistesi1.xml"},
        {u"fatura/ana-fatura-1.fr3", u"fatura/ana-fatura-1.xml"},
        {u"\\kasabanka\\kasa-defteri1.FR3", u"kasabanka/kasa-defteri1.xml"},
        {u"stok/etiket.xml", u"stok/etiket.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFrmYazdirDizayn::fnk_SablonAdi(QString::fromUtf16(c.caller)), QString::fromUtf16(c.ours));
}

TEST_F(YazdirDizaynTest, TheUsersDesignComesBeforeTheInstalledTemplate)
{
    // The same name is resolved twice. Without a user file it gives the template in the Qt
    // resources (":/"); once the file exists in the print folder it gives that one, so an earlier
    // answer must not be remembered.
    const QString ad = u"cari\\chlist-carilistesi1.fr3"_s;
    EXPECT_EQ(TFrmYazdirDizayn::fnk_SablonYolu(ad), u":/reports/cari/chlist-carilistesi1.xml"_s);
    EXPECT_TRUE(QFile::exists(TFrmYazdirDizayn::fnk_SablonYolu(ad)));
    yaz(AktifDizin.dir_Yazdir + u"cari/chlist-carilistesi1.xml"_s, kBosSablon);
    EXPECT_EQ(TFrmYazdirDizayn::fnk_SablonYolu(ad), AktifDizin.dir_Yazdir + u"cari/chlist-carilistesi1.xml"_s);
}

TEST_F(YazdirDizaynTest, AFilteredListPrintsItsRowsAloneAndKeepsItsFilter)
{
    QObject form;
    reporttest::AccountRows rows;
    rows.add(1, u"C001"_s, u"Şişli Ağaç Ürünleri"_s, u"TL"_s, 1250.5, 250.25);
    rows.add(2, u"C002"_s, u"Ilgın Doğal Gıda"_s, u"EUR"_s, 100, 40);
    rows.add(3, u"C003"_s, u"Çınar İnşaat"_s, u"TL"_s, 10, 30);
    h.fnk_RaporVerisiEkle(&form, u"carilst1_carikart"_s, &rows.list);
    // Row 2 is in EUR, so the filter leaves C001 and C003. The preview must print those two and
    // leave the filter as it was.
    rows.list.setGridFilter(u"[JNCBky_PARABIRIMID] = 'TL'"_s);
    ASSERT_EQ(rows.list.recordCount(), 2);

    ASSERT_TRUE(h.fnk_SablonYukle(h.frxReport1, u"cari\\chlist-carilistesi1.fr3"_s));
    // The values carry their own single quotes inside the string, while the printed text is
    // searched for the bare date.
    h.frxReport1.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
    h.frxReport1.setVariable(u"TarihBasla"_s, u"'01.12.2026 '"_s);
    h.frxReport1.setVariable(u"TarihBitis"_s, u"'31.12.2026 '"_s);
    h.fnk_Preview(false, {});

    ASSERT_EQ(goruldu.sayi, 1);
    EXPECT_TRUE(goruldu.metin.contains(u"Şişli Ağaç Ürünleri"_s));
    EXPECT_TRUE(goruldu.metin.contains(u"Çınar İnşaat"_s));
    EXPECT_FALSE(goruldu.metin.contains(u"Ilgın Doğal Gıda"_s));
    // 1250.5 is printed the Turkish way: a dot between thousands, a comma before two decimals.
    EXPECT_TRUE(goruldu.metin.contains(u"1.250,50"_s));
    EXPECT_TRUE(goruldu.metin.contains(u"Örnek Gıda Ticaret Ltd. Şti."_s));
    EXPECT_TRUE(goruldu.metin.contains(u"01.12.2026"_s));
    EXPECT_EQ(rows.list.recordCount(), 2); // the grid's filter is still on
}

// The preview's save dialogs propose a file in the company's files folder: the name the caller
// gave (a document's kind and number), else the report's title, as a file name.
TEST_F(YazdirDizaynTest, SaveDialogsProposeTheDocumentOrTheReportTitleAsFileName)
{
    ASSERT_TRUE(h.fnk_SablonYukle(h.frxReport1, u"kasabanka\\kasa-defteri1.fr3"_s));
    const auto klasorde = [](const QString& ad) { return QDir(AktifDizin.dir_userDataSirket_dosyalar).filePath(ad); };
    // With no name given the report's title supplies it. A given name is turned into lower case
    // ASCII with hyphens: "Satış Faturası 000001" becomes satis-faturasi-000001.
    EXPECT_EQ(TFrmYazdirDizayn::fnk_OnerilenDosya(h.frxReport1, {}, u"pdf"_s), klasorde(u"kasa-defteri.pdf"_s));
    EXPECT_EQ(TFrmYazdirDizayn::fnk_OnerilenDosya(h.frxReport1, u"Satış Faturası 000001"_s, u"xlsx"_s),
        klasorde(u"satis-faturasi-000001.xlsx"_s));

    // Through the preview's PDF export, as a user saves: the dialog opens on the proposal.
    yaz(folder.root() + u"deneme.xml"_s, kBosSablon);
    QStringList onerilen;
    h.onizlemeGoster = [&](report::PreviewDialog& d) {
        Dialogs::ScriptedAnswers cevap; // the save dialog is cancelled
        d.runExport(u"PDF Dosyası"_s);
        for (const Dialogs::Shown& s : cevap.shown())
            onerilen << s.proposed;
    };
    // The second, empty name falls back to the title "Deneme" of the template, which gives
    // deneme.pdf.
    for (const QString& ad : { u"Alış İade Faturası A-7"_s, QString() }) {
        ASSERT_TRUE(h.frxReport1.loadFromFile(folder.root() + u"deneme.xml"_s));
        h.fnk_RePreview(nullptr, false, ad);
    }
    EXPECT_EQ(onerilen, (QStringList { klasorde(u"alis-iade-faturasi-a-7.pdf"_s), klasorde(u"deneme.pdf"_s) }));
}

TEST_F(YazdirDizaynTest, AFailedLoadSaysSoAndShowsNoPreviousReport)
{
    // A good template is loaded first, so the holder has a report that a preview after a failed
    // load could wrongly show.
    yaz(AktifDizin.dir_Yazdir + u"test/bos.xml"_s, kBosSablon);
    ASSERT_TRUE(h.fnk_SablonYukle(h.frxReport1, u"test\\bos.fr3"_s));
    yaz(AktifDizin.dir_Yazdir + u"test/bozuk.xml"_s, "<report><band kind=\"title\"");
    // The first name has no file at all, the second has one that breaks off inside a tag. Both
    // must fail in the same way.
    for (const QString& ad : {u"test\\yok.fr3"_s, u"test\\bozuk.fr3"_s}) {
        // A new script for each name, so the count of one message holds for each failure by
        // itself.
        Dialogs::ScriptedAnswers script;
        EXPECT_FALSE(h.fnk_SablonYukle(h.frxReport1, ad));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::Error);
        h.fnk_Preview(false, {});
        EXPECT_EQ(goruldu.sayi, 0) << ad.toStdString();
    }
}

TEST_F(YazdirDizaynTest, EachPrintCallChoosesItsDataSourcesAndGetsTheLogo)
{
    yaz(AktifDizin.dir_Yazdir + u"test/bos.xml"_s, kBosSablon);
    reporttest::AccountRows a, b;
    QObject formA, formB;
    h.fnk_RaporVerisiEkle(&formA, u"a_liste"_s, &a.list);
    h.fnk_RaporVerisiEkle(&formB, u"b_liste"_s, &b.list);
    ASSERT_TRUE(h.fnk_SablonYukle(h.frxReport1, u"test/bos.fr3"_s));

    // Passing a form limits the sources to those registered under it, plus the company row. The
    // call without a form below lists the sources of both forms.
    h.fnk_RePreview(&formA, false);
    EXPECT_EQ(goruldu.kaynaklar, (QStringList{u"frAktifSirket"_s, u"a_liste"_s}));
    h.fnk_Preview(false, {});
    EXPECT_EQ(goruldu.kaynaklar, (QStringList{u"frAktifSirket"_s, u"a_liste"_s, u"b_liste"_s}));
    {
        // The owner is destroyed at the end of this block, before the next preview, and its
        // registration has to go with it although the dataset itself lives on.
        QObject gecici;
        h.fnk_RaporVerisiEkle(&gecici, u"gecici"_s, &b.list);
    }
    h.fnk_Preview(false, {});
    EXPECT_FALSE(goruldu.kaynaklar.contains(u"gecici"_s)); // a closed form's sources go with it
    EXPECT_EQ(goruldu.sayi, 3);
    EXPECT_TRUE(goruldu.metin.contains(u"Deneme raporu"_s));
    EXPECT_TRUE(goruldu.logo);

    frmData().AktifSirket.close(); // no company row: no logo, and the report still prints
    h.fnk_Preview(false, {});
    EXPECT_EQ(goruldu.sayi, 4);
    EXPECT_FALSE(goruldu.logo);
}

TEST_F(YazdirDizaynTest, MailSettingsComeFromTheMailRowAndThePlaceholderIsNeverSent)
{
    frmData().adoMailAyar.close();
    frmData().adoMailAyar.setSql(u"Select 'Örnek Gıda' as UNVAN, 'smtp.ornek.com.tr' as SMTPHOST, 465 as SMTPPORT, "
                                 "'muhasebe@ornek.com.tr' as STRMAIL, 'gizli' as STRSIFRE "_s);
    frmData().adoMailAyar.open();
    const mail::MailSettings m = TFrmYazdirDizayn::fnk_MailAyarlari(u"Cari Listesi"_s);
    EXPECT_EQ(m.host, u"smtp.ornek.com.tr"_s);
    EXPECT_EQ(m.port, 465);
    EXPECT_EQ(m.senderName, u"Örnek Gıda"_s);
    EXPECT_EQ(m.senderAddress, u"muhasebe@ornek.com.tr"_s);
    // The login name and the sender address both come from STRMAIL; the row has no separate user
    // column.
    EXPECT_EQ(m.user, u"muhasebe@ornek.com.tr"_s);
    EXPECT_EQ(m.password, u"gizli"_s);
    EXPECT_EQ(m.recipient, u"Alıcı Adresi"_s);

    yaz(AktifDizin.dir_Yazdir + u"test/bos.xml"_s, kBosSablon);
    ASSERT_TRUE(h.fnk_SablonYukle(h.frxReport1, u"test/bos.fr3"_s));
    ASSERT_TRUE(h.frxReport1.prepare());
    Dialogs::ScriptedAnswers script;
    // Answers the recipient question with the placeholder text itself. Two dialogs must then have
    // been shown: the question, and the error that refuses this address.
    script.pushText(u"Alıcı Adresi"_s);
    h.fnk_MailGonder(h.frxReport1);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].kind, Dialogs::Shown::Kind::Error);
    EXPECT_EQ(script.shown()[1].text, mail::recipientError(u"Alıcı Adresi"_s));
    // The mail row is shared by the whole program and the fixture does not close it.
    frmData().adoMailAyar.close();
}

} // namespace
