// The spreadsheet read back from its package: codes stay strings, amounts are numbers with the
// column's format, dates are dates in "dd.mm.yyyy", captions bold and red, widths from the
// content, the sheet's name, and a failed write leaves the old file as it was.
#include "platform/export/XlsxWriter.h"
#include "platform/export/ExportTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using xport::ColumnKind;

namespace {

// The <c> element of a cell; empty when the sheet has none.
QString cell(const QString& sheet, const QString& ref)
{
    // The closing quote after the reference keeps A1 from also matching A10; the lazy run stops at
    // the first closing tag.
    const QRegularExpression re(u"<c r=\"%1\"(?: [^>]*)?(?:/>|>.*?</c>)"_s.arg(ref));
    return re.match(sheet).captured(0);
}

// The value of the first such attribute, or an empty text when there is none; the tests rely on
// that for numbers, which carry no t. The blank before the name keeps t from matching the end of a
// longer name.
QString attr(const QString& element, const QString& name)
{
    return QRegularExpression(u" %1=\"([^\"]*)\""_s.arg(name)).match(element).captured(1);
}

// The number format of the cell style at index `xf` of the workbook's styles.
QString formatCode(const QString& styles, int xf)
{
    // A cell's s attribute counts the xf entries of cellXfs alone. The styles part can hold other
    // xf entries in cellStyleXfs, so the search is narrowed first.
    const QString cellXfs = QRegularExpression(u"<cellXfs[^>]*>(.*?)</cellXfs>"_s).match(styles).captured(1);
    QStringList xfs;
    for (auto it = QRegularExpression(u"<xf [^>]*>"_s).globalMatch(cellXfs); it.hasNext();)
        xfs << it.next().captured(0);
    if (xf < 0 || xf >= xfs.size())
        return u"<yok>"_s;
    // Format id 0 is the built-in General and needs no numFmt entry; a custom format is found by
    // its id.
    const QString id = attr(xfs[xf], u"numFmtId"_s);
    if (id == u"0")
        return u"General"_s;
    const QRegularExpression fmt(u"<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\""_s.arg(id));
    return fmt.match(styles).captured(1).replace(u"&quot;"_s, u"\""_s);
}

class XlsxWriterTest : public ::testing::Test {
protected:
    // Reports a failed write but still returns the path. The file name is fixed, so a second call
    // in a test replaces the first file.
    QString write(xport::TableSource& table, const QString& sheetName = u"Kordavin Excel"_s)
    {
        const QString path = dir.filePath(u"liste.xlsx"_s);
        QString error;
        EXPECT_TRUE(xport::writeXlsx(table, path, { sheetName }, &error)) << error.toStdString();
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(XlsxWriterTest, CodesStayTextAmountsAreNumbersDatesAreDates)
{
    // The texts are ones a spreadsheet would change if it guessed their type: leading zeros, a
    // long digit string, a formula, an exponent. The second row ends in a null and in a text that
    // is no number.
    xtest::ListTable table(
        {
            xtest::col(u"Kod"_s),
            xtest::col(u"Barkod"_s),
            xtest::col(u"Tutar"_s, ColumnKind::Number, u"###,###,##0.00"_s),
            xtest::col(u"Tarih"_s, ColumnKind::Date),
            xtest::col(u"Aktif"_s, ColumnKind::Boolean),
            xtest::col(u"Adet"_s, ColumnKind::Number),
        },
        {
            { u"00123"_s, u"8690000000012"_s, 1234.5, QDate(2024, 1, 31), true, 3 },
            { u"=SUM(A1)"_s, u"1E5"_s, -0.5, QDateTime(QDate(2024, 2, 1), QTime(10, 30)), QVariant(), u"yok"_s },
        });
    const QString path = write(table);
    const QString sheet = QString::fromUtf8(xtest::zipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(xtest::zipEntry(path, "xl/styles.xml"));
    // Without this stop an unreadable package would pass the empty-cell checks at the end.
    ASSERT_FALSE(sheet.isEmpty());

    // Row 1 holds the captions, so the table's first row is row 2. Dates are day numbers: 31
    // January 2024 is 45322, and 1 February at 10:30 is 45323 plus 10.5 / 24 = 0.4375. A value
    // with a time of day gets the longer format, though its column is the same.
    const struct {
        const char16_t* ref;
        const char16_t* type; // t="..." ("" for a number)
        const char16_t* content; // <t> of a string, <v> otherwise
        const char16_t* format;
    } cases[] = {
        { u"A2", u"inlineStr", u"00123", u"General" },
        { u"B2", u"inlineStr", u"8690000000012", u"General" },
        { u"A3", u"inlineStr", u"=SUM(A1)", u"General" },
        { u"B3", u"inlineStr", u"1E5", u"General" },
        { u"C2", u"", u"1234.5", u"###,###,##0.00" },
        { u"C3", u"", u"-0.5", u"###,###,##0.00" },
        { u"D2", u"", u"45322", u"dd.mm.yyyy" },
        { u"D3", u"", u"45323.4375", u"dd.mm.yyyy hh:mm" },
        { u"E2", u"b", u"1", u"General" },
        { u"F2", u"", u"3", u"General" },
    };
    for (const auto& c : cases) {
        const QString ref = QString::fromUtf16(c.ref);
        const QString el = cell(sheet, ref);
        SCOPED_TRACE(ref.toStdString() + " " + el.toStdString());
        EXPECT_EQ(attr(el, u"t"_s), QString::fromUtf16(c.type));
        const QString content = QRegularExpression(u"<(?:t|v)>([^<]*)<"_s).match(el).captured(1);
        EXPECT_EQ(content, QString::fromUtf16(c.content));
        // An f element would make =SUM(A1) a live formula.
        EXPECT_FALSE(el.contains(u"<f>"_s));
        EXPECT_EQ(formatCode(styles, attr(el, u"s"_s).toInt()), QString::fromUtf16(c.format));
    }
    // Empty and unconvertible values are empty cells.
    EXPECT_TRUE(cell(sheet, u"E3"_s).isEmpty());
    EXPECT_TRUE(cell(sheet, u"F3"_s).isEmpty());
    // Constant-memory mode writes strings inline: no shared string table.
    EXPECT_FALSE(xtest::zipNames(path).contains(u"xl/sharedStrings.xml"_s));
}

TEST_F(XlsxWriterTest, CaptionsBoldRedWidthsFromContentAndTheSheetsName)
{
    const QString longName = u"Çok Uzun Bir Ünvan Adı Şirketi Limitet"_s;
    xtest::ListTable table({ xtest::col(u"Kod"_s), xtest::col(u"Ünvan"_s),
                               xtest::col(u"Tutar"_s, ColumnKind::Number, u"###,###,##0.00"_s) },
        { { u"1"_s, longName, 1234567.25 } });
    const QString path = write(table);
    const QString sheet = QString::fromUtf8(xtest::zipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(xtest::zipEntry(path, "xl/styles.xml"));

    const QString a1 = cell(sheet, u"A1"_s);
    EXPECT_TRUE(a1.contains(u"<t>Kod</t>"_s));
    EXPECT_TRUE(cell(sheet, u"B1"_s).contains(u"<t>Ünvan</t>"_s));
    // The caption's style: its font is the bold red one.
    const QString fonts = QRegularExpression(u"<fonts[^>]*>(.*?)</fonts>"_s).match(styles).captured(1);
    QStringList fontList;
    for (auto it = QRegularExpression(u"<font>(.*?)</font>"_s).globalMatch(fonts); it.hasNext();)
        fontList << it.next().captured(1);
    // The link runs in two steps: the cell's s picks an entry of cellXfs, and that entry's fontId
    // picks a font. Both count from 0.
    const QString cellXfs = QRegularExpression(u"<cellXfs[^>]*>(.*?)</cellXfs>"_s).match(styles).captured(1);
    QStringList xfs;
    for (auto it = QRegularExpression(u"<xf [^>]*>"_s).globalMatch(cellXfs); it.hasNext();)
        xfs << it.next().captured(0);
    // value() gives an empty text for an index out of range, so a broken link fails the checks
    // below.
    const QString xf = xfs.value(attr(a1, u"s"_s).toInt());
    const QString font = fontList.value(attr(xf, u"fontId"_s).toInt());
    EXPECT_TRUE(font.contains(u"<b/>"_s)) << font.toStdString();
    EXPECT_TRUE(font.contains(u"rgb=\"FFFF0000\""_s)) << font.toStdString();

    // Widths: the long name's column wider than the short code's, the amount's as its shown text.
    QList<double> widths;
    for (auto it = QRegularExpression(u"<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""_s).globalMatch(sheet);
         it.hasNext();)
        widths << it.next().captured(2).toDouble();
    // The pattern gives one entry per col element, and the indexes below need all three.
    ASSERT_EQ(widths.size(), 3);
    EXPECT_LT(widths[0], 10);
    EXPECT_GE(widths[1], longName.size());
    // The shown text has 12 characters with its grouping marks, two more than the plain
    // 1234567.25.
    EXPECT_GE(widths[2], QStringLiteral("1.234.567,25").size());

    const QString book = QString::fromUtf8(xtest::zipEntry(path, "xl/workbook.xml"));
    EXPECT_TRUE(book.contains(u"<sheet name=\"Kordavin Excel\""_s)) << book.toStdString();
    // No sheet name is given, so the writer uses its default. The same table is read again, which
    // works only if the writer rewinds it with first().
    write(table, {});
    EXPECT_TRUE(QString::fromUtf8(xtest::zipEntry(path, "xl/workbook.xml")).contains(u"<sheet name=\"kordavin\""_s));
}

TEST_F(XlsxWriterTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const QString path = dir.filePath(u"liste.xlsx"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    xtest::ListTable table({ xtest::col(u"A"_s) }, { { u"1"_s } });
    QString error;
    EXPECT_FALSE(xport::writeXlsx(table, path, { u"a[b]"_s }, &error)); // no sheet takes that name
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("eski"));
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"liste.xlsx"_s });

    // A folder that takes no file.
    EXPECT_FALSE(xport::writeXlsx(table, path + u"/alt.xlsx"_s, {}, &error));
    // The target lies below liste.xlsx, which is a file and not a folder, so nothing can be
    // created there.
    EXPECT_TRUE(error.contains(u"dosyası oluşturulamadı"_s)) << error.toStdString();
}
