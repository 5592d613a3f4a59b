/*
 * Carries a test from template bytes to readable text. TemplateTest::load writes the XML to a file
 * and loads it into the fixture's report, the test registers its data sources, and renderText
 * prepares the report, makes the PDF and has pdftotext turn it back into text. Keep to that order,
 * since preparing needs both the template and the sources. Most helper failures are recorded
 * without stopping the test, so a later check may fail as a consequence of an earlier one.
 */
#pragma once
// Report tests: the account list's fixture rows, templates written to a temporary folder, and the
// PDF tools (pdftotext, pdffonts, pdfinfo) run on a rendered report.
#include "platform/db/MemDataset.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace reporttest {

// ZELVO_SOURCE_DIR must be defined by the build as a quoted string, because it is joined to the
// slash at compile time. The relative path therefore starts without a slash.
inline QString sourceFile(const QString& rel)
{
    return QStringLiteral(ZELVO_SOURCE_DIR "/") + rel;
}

// A short write counts as a failure too. The path is returned in either case, and the file is
// closed when f goes out of scope, before the caller uses it.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// Runs a poppler tool on PDF bytes; its standard output.
inline QString pdfTool(const QString& tool, const QByteArray& pdf, const QStringList& args = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    // Closing flushes the bytes to disk. The tool is a separate process and would otherwise read
    // an incomplete file.
    f.close();
    QProcess p;
    QStringList a = args;
    a << path;
    // Without the dash as output name pdftotext writes a text file next to the PDF, and standard
    // output stays empty.
    if (tool == QStringLiteral("pdftotext"))
        a << QStringLiteral("-");
    p.start(tool, a);
    // Waits up to 30 seconds. A tool that cannot be started gives an empty string.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfText(const QByteArray& pdf)
{
    // The layout option keeps columns apart with runs of spaces, so callers compare simplified
    // text or match with \s+.
    return pdfTool(QStringLiteral("pdftotext"), pdf, { QStringLiteral("-layout") });
}

// A template around the given bands (bands start on line 4).
inline QByteArray wrapBands(const QByteArray& bands, const QByteArray& page = "<page/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report title=\"Deneme\">\n" + page + "\n" + bands
        + "\n</report>\n";
}

// Small templates written to a temporary folder and loaded into one report.
class TemplateTest : public ::testing::Test {
protected:
    // Each call writes a new file, t1.xml, then t2.xml, so paths returned earlier stay valid. The
    // error is filled in only when loading fails and the caller passed a pointer; without one, the
    // caller has to check isLoaded or prepare.
    QString load(const QByteArray& xml, QString* error = nullptr)
    {
        const QString path = writeFile(dir, QStringLiteral("t%1.xml").arg(++files), xml);
        QString e;
        if (!report.loadFromFile(path, &e) && error)
            *error = e;
        return path;
    }
    // Returns an empty string when prepare fails, with its message recorded as a test failure.
    QString renderText()
    {
        QString error;
        if (!report.prepare(&error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return pdfText(report.pdf());
    }
    // Declared before report, so the folder is removed only after the report has been destroyed.
    QTemporaryDir dir;
    int files = 0;
    report::Report report;
};

// The account list rows: one per account and currency.
struct AccountRows {
    db::MemDataset company, list;
    AccountRows()
    {
        using db::FieldType;
        for (const char* n : { "SIRKETADI", "ADRES1", "ILCE1", "SEHIR1", "TEL1", "VERGIDAIRESI", "VERGINO" })
            company.addField(QString::fromLatin1(n), FieldType::String, 100);
        company.open();
        company.append();
        company.fieldByName(QStringLiteral("SIRKETADI"))->setValue(QStringLiteral("Örnek Gıda Ticaret Ltd. Şti."));
        company.fieldByName(QStringLiteral("SEHIR1"))->setValue(QStringLiteral("İzmir"));
        company.post();

        list.addField(QStringLiteral("CARIID"), FieldType::Integer);
        list.addField(QStringLiteral("CHKODUTXT"), FieldType::String, 70);
        list.addField(QStringLiteral("UNVAN"), FieldType::String, 225);
        list.addField(QStringLiteral("HSB_GRUPADI"), FieldType::String, 50);
        list.addField(QStringLiteral("JNCBky_PARABIRIMID"), FieldType::String, 10);
        list.addField(QStringLiteral("HSB_Borc"), FieldType::Float);
        list.addField(QStringLiteral("HSB_Alacak"), FieldType::Float);
        list.addField(QStringLiteral("CALC_BORCBAKIYESI"), FieldType::Float);
        list.addField(QStringLiteral("CALC_ALACAKBAKIYESI"), FieldType::Float);
        list.addField(QStringLiteral("CALC_BAKIYEDURUM"), FieldType::String, 50);
        list.open();
    }
    void add(int id, const QString& code, const QString& name, const QString& currency, double debit, double credit)
    {
        list.append();
        list.fieldByName(QStringLiteral("CARIID"))->setValue(id);
        list.fieldByName(QStringLiteral("CHKODUTXT"))->setValue(code);
        list.fieldByName(QStringLiteral("UNVAN"))->setValue(name);
        list.fieldByName(QStringLiteral("HSB_GRUPADI"))->setValue(QStringLiteral("Müşteriler"));
        list.fieldByName(QStringLiteral("JNCBky_PARABIRIMID"))->setValue(currency);
        list.fieldByName(QStringLiteral("HSB_Borc"))->setValue(debit);
        list.fieldByName(QStringLiteral("HSB_Alacak"))->setValue(credit);
        // The balance goes into one of two columns and the other gets 0. Debit 100 and credit 30
        // give 70, 0 and BORÇLU; debit 30 and credit 100 give 0, 70 and ALACAKLI; equal amounts
        // give 0, 0 and a dash.
        const double d = debit - credit;
        list.fieldByName(QStringLiteral("CALC_BORCBAKIYESI"))->setValue(d > 0 ? d : 0.0);
        list.fieldByName(QStringLiteral("CALC_ALACAKBAKIYESI"))->setValue(d < 0 ? -d : 0.0);
        list.fieldByName(QStringLiteral("CALC_BAKIYEDURUM"))
            ->setValue(d > 0 ? QStringLiteral("BORÇLU")
                    : d < 0  ? QStringLiteral("ALACAKLI")
                             : QStringLiteral("-"));
        if (!list.post())
            ADD_FAILURE() << "row refused";
    }
    void registerWith(report::Report& r)
    {
        // Earlier sources are dropped first, so a test that adds its own must do so after this
        // call.
        r.clearDataSources();
        r.addDataSource(QStringLiteral("frAktifSirket"), &company);
        r.addDataSource(QStringLiteral("carilst1_carikart"), &list);
    }
};

inline QString accountListTemplate()
{
    return sourceFile(QStringLiteral("resources/reports/cari/chlist-carilistesi1.xml"));
}

} // namespace reporttest
