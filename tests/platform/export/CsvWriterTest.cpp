// The CSV file byte for byte: separators of the header and the data lines, ";" and line breaks
// inside values, Windows-1254 letters, the line ends, and no file left behind by a failure.
#include "platform/export/CsvWriter.h"
#include "platform/export/ExportTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using xport::ColumnKind;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

} // namespace

TEST(CsvWriter, HeaderAndDataLinesByteForByte)
{
    QTemporaryDir dir;
    xtest::ListTable table(
        { xtest::col(u"Kod"_s), xtest::col(u"Ünvan;Adı"_s), xtest::col(u"Tutar"_s, ColumnKind::Number) },
        {
            { u"001"_s, u"Ağır; Şirket\r\nİkinci"_s, u"12,5"_s },
            { u"=1+2"_s, u"x\ny\rz☺"_s, QVariant() },
        });
    const QString path = dir.filePath(u"liste.csv"_s);
    QString error;
    std::vector<std::pair<qint64, qint64>> ticks;
    ASSERT_TRUE(xport::writeCsv(table, path, &error, [&](qint64 d, qint64 t) {
        ticks.push_back({ d, t });
    })) << error.toStdString();
    // The header has one ";" fewer than each data line; every line, the last too, ends with CR LF;
    // a CR LF inside a value is one blank, a lone CR or LF one each.
    EXPECT_EQ(readAll(path),
        QByteArray("Kod;\xDCnvan Ad\xFD;Tutar\r\n"
                   "001;A\xF0\xFDr  \xDEirket \xDDkinci;12,5\r\n"
                   "'=1+2;x y z?;\r\n"));
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back(), (std::pair<qint64, qint64> { 2, 2 }));
}

// Money and dates read as on screen: the column's display format, else the default forms.
TEST(CsvWriter, NumbersAndDatesAsTheGridShowsThem)
{
    QTemporaryDir dir;
    xtest::ListTable table(
        { xtest::col(u"Tutar"_s, ColumnKind::Number, u"###,###,##0.00#"_s), xtest::col(u"Adet"_s, ColumnKind::Number),
            xtest::col(u"Tarih"_s, ColumnKind::Date) },
        {
            { 1250.5, 3.0, QDate(2024, 3, 5).startOfDay() },
            { -2000.0, 0.25, QDateTime(QDate(2024, 1, 15), QTime(9, 5)) },
            { QVariant(), QVariant(), QVariant() },
        });
    const QString path = dir.filePath(u"liste.csv"_s);
    QString error;
    ASSERT_TRUE(xport::writeCsv(table, path, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path),
        QByteArray("Tutar;Adet;Tarih\r\n"
                   "1.250,50;3;05.03.2024\r\n"
                   "-2.000,00;0,25;15.01.2024 09:05\r\n"
                   ";;\r\n"));
}

TEST(CsvWriter, EmptyTableIsTheHeaderLineAndAnOldFileIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"liste.csv"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski içerik, daha uzun olan\r\n");
    old.close();
    xtest::ListTable table({ xtest::col(u"A"_s), xtest::col(u"B"_s) }, {});
    QString error;
    ASSERT_TRUE(xport::writeCsv(table, path, &error));
    EXPECT_EQ(readAll(path), QByteArray("A;B\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"liste.csv"_s });
}

TEST(CsvWriter, FieldRuleTable)
{
    const struct {
        QString in, out;
    } cases[] = {
        { u"a;b;;c"_s, u"a b  c"_s },
        { u"a\r\nb"_s, u"a b"_s },
        { u"a\n\nb"_s, u"a  b"_s },
        { u"a\r\rb"_s, u"a  b"_s },
        { u"\r\n"_s, u" "_s },
        { u"son\r"_s, u"son "_s },
        { u"düz"_s, u"düz"_s },
        // What a spreadsheet would run as a formula stays text.
        { u"=1+2"_s, u"'=1+2"_s },
        { u"=HYPERLINK(\"http://x\";\"tıkla\")"_s, u"'=HYPERLINK(\"http://x\" \"tıkla\")"_s },
        { u"@SUM(A1)"_s, u"'@SUM(A1)"_s },
        { u"+90 555 123 45 67"_s, u"'+90 555 123 45 67"_s },
        { u"-2+3"_s, u"'-2+3"_s },
        { u"-cmd|' /C calc'!A0"_s, u"'-cmd|' /C calc'!A0"_s },
        { u"\t=1"_s, u"'\t=1"_s },
        { u"-"_s, u"'-"_s },
        { u"="_s, u"'="_s },
        // Numbers as the grid shows them stay numbers.
        { u"-1.234,56"_s, u"-1.234,56"_s },
        { u"-2.000,00"_s, u"-2.000,00"_s },
        { u"+5"_s, u"+5"_s },
        { u"-0.25"_s, u"-0.25"_s },
        { u"-1250,5"_s, u"-1250,5"_s },
        // Only the first character counts.
        { u"a=b"_s, u"a=b"_s },
        { u" =1"_s, u" =1"_s },
        { u"C-001"_s, u"C-001"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(xport::csvField(c.in), c.out) << c.in.toStdString();
}

TEST(CsvWriter, AFolderThatTakesNoFileGivesATurkishErrorAndNoFile)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(u"dosya"_s)); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    xtest::ListTable table({ xtest::col(u"A"_s) }, { { u"1"_s } });
    QString error;
    EXPECT_FALSE(xport::writeCsv(table, dir.filePath(u"dosya/liste.csv"_s), &error));
    EXPECT_TRUE(error.contains(u"dosyası oluşturulamadı"_s)) << error.toStdString();
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { u"dosya"_s });
}
