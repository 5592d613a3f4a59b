// The preview window driven through its functions: page label, exports, mail button and the
// design button, with every modal question replaced.
#include "ReportTestSupport.h"

#include "platform/report/PreviewDialog.h"
#include "platform/report/TemplateEditor.h"

#include <QAction>
#include <QDir>

using namespace reporttest;

namespace {

// Sets up a preview dialog over a prepared report of 70 rows whose template lies in a temporary
// installed folder. The dialog works on the fixture's own report, so a test acts through the
// dialog and reads the outcome from report. Error messages are collected in errors, and the tests
// supply the file name and confirmation answers, so no window waits for a user.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        installed = dir.filePath(u"kurulu"_qs);
        design = dir.filePath(u"tasarim"_qs);
        QDir().mkpath(installed + u"/cari"_qs);
        templatePath = installed + u"/cari/liste.xml"_qs;
        QFile f(templatePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(templateText(u"ESKİ"_qs).toUtf8());
        f.close();
        for (int i = 0; i < 70; ++i)
            rows.add(i + 1, u"K"_qs, QStringLiteral("Cari %1").arg(i + 1), u"TL"_qs, 0, 0);
        ASSERT_TRUE(report.loadFromFile(templatePath));
        report.addDataSource(u"liste"_qs, &rows.list);
        // Has to follow the load, because loading a template clears its variables, and to precede
        // prepare, which prints the value in the page header.
        report.setVariable(u"Baslik"_qs, u"'Liste'"_qs);
        ASSERT_TRUE(report.prepare());
        dialog = std::make_unique<report::PreviewDialog>(report);
        dialog->setErrorFunction([this](const QString& m) { errors << m; });
        dialog->setDesignFolder(design, installed);
    }
    // The caption tells two versions of the template apart, ESKİ for the installed one and YENİ
    // for the edited one. [Baslik] next to it shows whether the variable survived a reload.
    static QString templateText(const QString& caption)
    {
        return u"<report><band kind=\"pageHeader\" height=\"6\"><text w=\"80\" h=\"6\">%1 [Baslik]</text></band>"
               u"<band kind=\"masterData\" height=\"5\" source=\"liste\"><text w=\"80\" "
               u"h=\"5\">[liste.UNVAN]</text></band>"
               u"</report>"_qs.arg(caption);
    }

    QTemporaryDir dir;
    QString installed, design, templatePath;
    AccountRows rows;
    report::Report report;
    // Members are destroyed in reverse order, so the dialog goes before the report it works on,
    // and the report before the rows it was given by address.
    std::unique_ptr<report::PreviewDialog> dialog;
    QStringList errors;
};

TEST_F(Preview, PageLabelAndNavigation)
{
    dialog->refresh();
    EXPECT_EQ(dialog->pageCount(), 2);
    EXPECT_EQ(dialog->pageText(), u"1 / 2"_qs);
    // A page past the end is cut to the last one.
    dialog->goToPage(5);
    EXPECT_EQ(dialog->pageText(), u"2 / 2"_qs);
}

TEST_F(Preview, ExportsAskForAFileAndReportFailures)
{
    QString asked;
    dialog->setFileNameFunction([&](const QString& caption, const QString& suffix) {
        asked = caption + u'|' + suffix;
        // Given without a suffix, so that the export has to add the one it was registered with.
        return dir.filePath(u"cikti"_qs);
    });
    EXPECT_TRUE(dialog->runExport(u"PDF Dosyası"_qs));
    EXPECT_EQ(asked, u"PDF Dosyası|pdf"_qs);
    QFile written(dir.filePath(u"cikti.pdf"_qs)); // the suffix is added
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfText(written.readAll()).contains(u"Cari 70"_qs));

    // An export passes its failure back as false plus a message; runExport hands that message to
    // the error function and returns false itself.
    dialog->addExport(u"Excel Dosyası"_qs, u"xlsx"_qs, [](const QString&, QString* e) {
        *e = u"yazılamadı"_qs;
        return false;
    });
    EXPECT_FALSE(dialog->runExport(u"Excel Dosyası"_qs));
    EXPECT_EQ(errors, QStringList { u"yazılamadı"_qs });

    // Cancelling also returns false but is no error, so the list keeps its single entry.
    dialog->setFileNameFunction([](const QString&, const QString&) { return QString(); }); // cancelled
    EXPECT_FALSE(dialog->runExport(u"PDF Dosyası"_qs));
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(Preview, MailButtonOnlyWithAHandler)
{
    auto* mail = dialog->findChild<QAction*>(u"actEPosta"_qs);
    ASSERT_TRUE(mail);
    EXPECT_FALSE(mail->isVisible());
    int sent = 0;
    dialog->setMailHandler([&] { ++sent; });
    EXPECT_TRUE(mail->isVisible());
    mail->trigger();
    EXPECT_EQ(sent, 1);
}

TEST_F(Preview, DesignWarnsThenSavesToTheDesignFolderOnly)
{
    QString warning;
    dialog->setConfirmFunction([&](const QString& m) {
        warning = m;
        return false;
    });
    // A refused warning ends the call before any editor opens.
    EXPECT_FALSE(dialog->design());
    EXPECT_EQ(warning,
        u"UYARI!!!\rYazdırma Formunu Tasarlama modünda açıyorsunuz.\rBu bölümü kullanarak formu kendi "
        u"isteğinize göre tasarlayabilirsiniz.\rYazdırma formunu tasarlamadan önce yedek almınızı "
        u"öneririz.\rForm Adresi :"_qs
            + templatePath);

    dialog->setConfirmFunction([](const QString&) { return true; });
    report::TemplateEditor* editor = dialog->design();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->text().contains(u"ESKİ [Baslik]"_qs));

    // Save checks the text before it writes: a band kind the reader does not know makes it fail,
    // and no file appears in the design folder.
    editor->setText(u"<report><band kind=\"yok\"/></report>"_qs); // no longer a template
    EXPECT_FALSE(editor->save());
    EXPECT_TRUE(editor->errorText().contains(u"bilinmeyen bant türü"_qs)) << editor->errorText().toStdString();
    EXPECT_FALSE(QFile::exists(design + u"/cari/liste.xml"_qs));

    editor->setText(templateText(u"YENİ"_qs));
    EXPECT_TRUE(editor->save());
    // The path below the installed folder is kept under the design folder. SetUp does not create
    // design/cari, so save has to.
    const QString saved = design + u"/cari/liste.xml"_qs;
    EXPECT_EQ(report.fileName(), saved);
    QFile installedFile(templatePath);
    ASSERT_TRUE(installedFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(installedFile.readAll()).contains(u"ESKİ"_qs)); // untouched
    // The preview shows the new design, with the caller's variables kept.
    EXPECT_TRUE(report.isPrepared());
    // Saving reloads the report from the new file, and a load clears variables. "Liste" after the
    // new caption shows that Baslik was carried across.
    EXPECT_TRUE(pdfText(report.pdf()).contains(u"YENİ Liste"_qs));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Preview, PageSetUpPreparesAgain)
{
    dialog->applyPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    EXPECT_EQ(report.pageLayout().orientation(), QPageLayout::Landscape);
    // 190 mm less the 6 mm header holds 36 rows, so the pages take 36 and 34. Portrait gives two
    // pages as well, which is why the orientation is checked separately.
    EXPECT_EQ(dialog->pageCount(), 2); // 70 rows of 5 mm on a 190 mm high page
    EXPECT_GT(report.pageCount(), 0);
    EXPECT_EQ(dialog->pageText(), u"1 / 2"_qs);
}

} // namespace
