// The .xlsx reader: sheets found through the package relationships, every kind of cell, date
// formats, the 1904 date system, and the refusals (over-large parts and sheets, broken files).
#include "platform/sheet/SheetTestSupport.h"
#include "platform/sheet/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;
using sheettest::Parts;

namespace {

// gtest builds a new fixture for each test, so each one writes into its own temporary directory
// and the same file name can be used in several tests.
class XlsxReaderTest : public ::testing::Test {
protected:
    using Sheet = sheet::Sheet;
    // The name is a parameter because the error messages quote it and its extension takes part in
    // how the file is opened. Writing a name again replaces the earlier file. A failed write is
    // recorded without stopping the test, so the path comes back either way.
    QString package(const Parts& parts, const QString& name = u"kitap.xlsx"_s)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(sheettest::writeZip(path, parts));
        return path;
    }
    // Opens with the default limits. Tests that need tighter ones call Workbook::open themselves.
    static Sheet read(const QString& path, const QString& sheetName = u"Sayfa1"_s)
    {
        return sheet::Workbook::open(path)->readSheet(sheetName);
    }
    QTemporaryDir dir;
};

// The body goes in as it stands, so it must be finished relationship elements such as those made
// by rel().
QByteArray rels(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        + body + "</Relationships>";
}

// The type is only the last segment of the relationship URI: "worksheet" becomes
// ".../relationships/worksheet". Nothing is escaped, so the arguments must be fit for XML
// attributes.
QByteArray rel(const char* id, const char* type, const char* target)
{
    return QByteArray(R"(<Relationship Id=")") + id
        + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + type + R"(" Target=")"
        + target + R"("/>)";
}

// The text sits in the first row, so it comes back as the name of the only column and not as a
// record. That is why the callers look at `columns`. An inline string spares the package a shared
// strings part.
QByteArray oneCell(const char* text)
{
    return sheettest::worksheet(
        QByteArray(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)") + text + "</t></is></c></row>");
}

} // namespace

// The three possible orders disagree on purpose: Özet comes first in the workbook but has sheetId
// 3 and rId7, while rId1 belongs to Notlar, the last one. Sorting by either id would give another
// list.
TEST_F(XlsxReaderTest, SheetNamesInWorkbookOrderThroughTheRelationships)
{
    // The workbook lives where the package relationships say, not at the usual place; its sheet
    // targets are absolute, relative and relative with a detour; the chart sheet holds no cells.
    const Parts parts {
        { u"_rels/.rels"_s, rels(rel("rId1", "officeDocument", "/kitap/ana.xml")) },
        { u"kitap/ana.xml"_s,
            QByteArray(R"(<workbook xmlns=")") + sheettest::mainNs + R"(" xmlns:r=")" + sheettest::relNs
                + R"("><sheets><sheet name="Özet" sheetId="3" r:id="rId7"/><sheet name="Grafik" sheetId="4" r:id="rId3"/>)"
                  R"(<sheet name="Cariler" sheetId="1" r:id="rId2"/><sheet name="Notlar" sheetId="2" r:id="rId1"/></sheets></workbook>)" },
        { u"kitap/_rels/ana.xml.rels"_s,
            rels(rel("rId1", "worksheet", "sayfalar/../sayfalar/n.xml") + rel("rId2", "worksheet", "sayfalar/a.xml")
                + rel("rId3", "chartsheet", "grafik/g.xml") + rel("rId7", "worksheet", "/kitap/sayfalar/z.xml")) },
        { u"kitap/sayfalar/a.xml"_s, oneCell("cari") },
        { u"kitap/sayfalar/n.xml"_s, oneCell("not") },
        { u"kitap/sayfalar/z.xml"_s, oneCell("özet") },
    };
    // The upper-case extension must be accepted, and the message below must repeat the file name
    // as it is written.
    const auto book = sheet::Workbook::open(package(parts, u"SIRALI.XLSX"_s));
    // Grafik stands second in the workbook, yet its relationship type is "chartsheet", so it is
    // left out and the others keep their order.
    EXPECT_EQ(book->sheetNames(), (QStringList { u"Özet"_s, u"Cariler"_s, u"Notlar"_s }));
    EXPECT_EQ(book->readSheet(u"Özet"_s).columns, QStringList { u"özet"_s });
    EXPECT_EQ(book->readSheet(u"CARILER"_s).columns, QStringList { u"cari"_s });
    // The target "sayfalar/../sayfalar/n.xml" starts from the workbook's own folder and has to be
    // reduced to "kitap/sayfalar/n.xml", the name the zip entry has.
    EXPECT_EQ(book->readSheet(u"Notlar"_s).columns, QStringList { u"not"_s });
    try {
        book->readSheet(u"Grafik"_s);
        FAIL() << "a chart sheet was read";
    } catch (const sheet::SheetError& e) {
        EXPECT_EQ(e.message(), u"\"SIRALI.XLSX\" dosyasında \"Grafik\" isimli sayfa yok."_s);
    }
}

TEST_F(XlsxReaderTest, EveryKindOfCell)
{
    // Cells refer to these by position, 0 to 3: plain text, formatted runs that are joined, text
    // whose phonetic reading must not be added, and escaped characters. In the last, _x005F_
    // stands for an underscore, so "_x005F_x0041_" reads as the literal "_x0041_" and not as "A".
    const QByteArray strings
        = R"(<si><t>Metin</t></si>)"
          R"(<si><r><rPr><b/><sz val="11"/></rPr><t>Kalın</t></r><r><t xml:space="preserve"> ve düz</t></r></si>)"
          R"(<si><t>漢字</t><rPh sb="0" eb="2"><t>カンジ</t></rPh></si>)"
          R"(<si><t>Satır_x000D__x000A_Sonu _x005F_x0041_</t></si>)";
    // A cell's s="1" picks the second entry here, whose built-in format 14 is a date. Without that
    // style L2 would stay the number 45366.
    const QByteArray styles = R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs>)";
    const QByteArray data
        = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Başlık</t></is></c></row>)"
          R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="B2" t="s"><v>1</v></c>)"
          R"(<c r="C2" t="s"><v>2</v></c><c r="D2" t="s"><v>3</v></c>)"
          R"(<c r="E2" t="inlineStr"><is><r><t>Satır</t></r><r><rPr><i/></rPr><t>içi</t></r></is></c>)"
          R"(<c r="F2" t="str"><f>A2&amp;"!"</f><v>Metin!</v></c>)"
          R"(<c r="G2" t="b"><v>1</v></c><c r="H2" t="b"><v>0</v></c>)"
          R"(<c r="I2" t="e"><f>1/0</f><v>#DIV/0!</v></c>)"
          R"(<c r="J2" t="n"><v>1250.5</v></c><c r="K2"><v>-3E-2</v></c>)"
          R"(<c r="L2" s="1"><v>45366</v></c><c r="M2"><f>SUM(J2:K2)</f></c></row>)"
          // A row and cells without their references follow the ones before.
          R"(<row><c t="inlineStr"><is><t>x</t></is></c><c r="C3"><v>3</v></c><c><v>4</v></c></row>)"
          // Only a style, no value: an empty row at the end.
          R"(<row r="5"><c r="B5" s="1"/></row>)";
    const Sheet s = read(package(sheettest::onePackage(data, strings, styles)));
    // A formula without its value (M2) is an empty cell and widens nothing.
    ASSERT_EQ(s.columns.size(), 12);
    EXPECT_EQ(s.columns.first(), u"Başlık"_s);
    // Only A1 has a heading, so the rest are named by number. L is the twelfth column, hence F12;
    // an F13 would mean that M2 had been counted.
    EXPECT_EQ(s.columns.last(), u"F12"_s);
    // Rows 2 and 3 are the records. The styled cell in row 5 must add neither itself nor the
    // missing row 4.
    ASSERT_EQ(s.rows.size(), 2u);
    const QVariantList expected { u"Metin"_s, u"Kalın ve düz"_s, u"漢字"_s, u"Satır\r\nSonu _x0041_"_s, u"Satıriçi"_s,
        u"Metin!"_s, true, false, u"#DIV/0!"_s, 1250.5, -0.03, QDate(2024, 3, 15) };
    for (qsizetype c = 0; c < expected.size(); ++c)
        EXPECT_EQ(s.rows[0][c], expected[c]) << "column " << c;
    // The row without a number follows row 2 and becomes row 3. Its first cell falls in A, C3
    // jumps ahead and leaves B empty, and the cell after it falls in D. The rest is padding up to
    // twelve columns.
    EXPECT_EQ(s.rows[1], (QVariantList { u"x"_s, {}, 3.0, 4.0, {}, {}, {}, {}, {}, {}, {}, {} }));
}

// Written by the spreadsheet writer as a user's file would be: shared strings, numbers, dates in
// built-in and own formats, Booleans and formulas with their values.
TEST_F(XlsxReaderTest, DateAndTimeFormatsFromTheWriter)
{
    struct Case {
        const char* format; // an own format code, or empty for the built-in index
        uint8_t index;
        // Days in the whole part, time of day in the fraction: 45366.75 is 2024-03-15 at 18:00.
        double value;
        QVariant expected;
    };
    // The value and the format decide together. A whole day under "d.m.yyyy hh:mm" gives a plain
    // date, since midnight adds no time, and 1.25 under "[h]:mm:ss" is more than a day and stays a
    // number. Letters in quotes or in a colour such as [Red] must not make a number format look
    // like a date.
    const std::vector<Case> cases {
        { "", 14, 45366, QDate(2024, 3, 15) },
        { "", 22, 45366.75, QDateTime(QDate(2024, 3, 15), QTime(18, 0)) },
        { "d.m.yyyy", 0, 45366, QDate(2024, 3, 15) },
        { "dd/mm/yy", 0, 45366, QDate(2024, 3, 15) },
        { "[$-41F]d mmmm yyyy", 0, 45366, QDate(2024, 3, 15) },
        // A date format shows a time of day that the value has, to the second.
        { "d.m.yyyy", 0, 45366.5 + 1.0 / 86400, QDateTime(QDate(2024, 3, 15), QTime(12, 0, 1)) },
        { "d.m.yyyy hh:mm", 0, 45366, QDate(2024, 3, 15) },
        // A format with only hours, minutes and seconds: a time of day, or a number when it is none.
        { "h:mm", 0, 0.75, QTime(18, 0) },
        { "", 20, 0.5, QTime(12, 0) },
        { "[h]:mm:ss", 0, 1.25, 1.25 },
        { "#,##0.00 \"TL\"", 0, 1250.5, 1250.5 },
        { "0.00\" gün\"", 0, 3, 3.0 },
        { "[Red]#,##0.00", 0, -7, -7.0 },
    };
    const QString path = dir.filePath(u"yazar.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sayfa1");
    worksheet_write_string(ws, 0, 0, "Değer", nullptr);
    worksheet_write_string(ws, 0, 1, "Ünvan", nullptr);
    for (size_t i = 0; i < cases.size(); ++i) {
        // A format belongs to the workbook and holds one number format, so each case gets its own.
        lxw_format* f = workbook_add_format(wb);
        if (*cases[i].format)
            format_set_num_format(f, cases[i].format);
        else
            format_set_num_format_index(f, cases[i].index);
        // Row 0 holds the headings, so case i is written to row i + 1 and comes back as record i.
        worksheet_write_number(ws, lxw_row_t(i + 1), 0, cases[i].value, f);
    }
    // The row below the cases: 13 cases fill rows 1 to 13, and this is row 14.
    const lxw_row_t last = lxw_row_t(cases.size() + 1);
    worksheet_write_string(ws, last, 1, "Çağlar Şişe", nullptr);
    worksheet_write_boolean(ws, last, 2, 1, nullptr);
    // The writer does not calculate formulas. The result is passed along and stored as the cell's
    // value, which is what the reader is expected to return.
    worksheet_write_formula_num(ws, last, 3, "=1+2", nullptr, 3);
    worksheet_write_formula_str(ws, last, 4, "=B2&\"x\"", nullptr, "Çağlarx");
    // The package is written to disk only here, so reading has to wait for it.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const Sheet s = read(path);
    // Columns C to E have values only in the last row, but they still widen the table and take
    // numbered names.
    EXPECT_EQ(s.columns, (QStringList { u"Değer"_s, u"Ünvan"_s, u"F3"_s, u"F4"_s, u"F5"_s }));
    ASSERT_EQ(s.rows.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(s.rows[i][0], cases[i].expected)
            << (*cases[i].format ? cases[i].format : "built-in") << " " << int(cases[i].index);
    EXPECT_EQ(s.rows.back(), (QVariantList { {}, u"Çağlar Şişe"_s, true, 3.0, u"Çağlarx"_s }));
}

// Serial 0 is 1904-01-01 in this system, 1462 days after the start of the usual count, so
// 2024-03-15 is 45366 - 1462 = 43904.
TEST_F(XlsxReaderTest, The1904DateSystem)
{
    const QByteArray styles = R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs>)";
    // B1 and C1 hold the same number and differ only in style, which shows that the date system
    // touches date cells and leaves plain numbers alone.
    const QByteArray data = R"(<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="1"><v>43904</v></c>)"
                            R"(<c r="C1"><v>43904</v></c></row><row r="2"><c r="A2" s="1"><v>43904.25</v></c></row>)";
    const Sheet s = read(package(sheettest::onePackage(data, {}, styles, R"(<workbookPr date1904="1"/>)")));
    EXPECT_EQ(s.columns, (QStringList { u"1904-01-01"_s, u"2024-03-15"_s, u"43904"_s }));
    ASSERT_EQ(s.rows.size(), 1u);
    // The fraction .25 is a quarter of a day, 06:00, and is not moved by the other epoch.
    EXPECT_EQ(s.rows[0][0], QDateTime(QDate(2024, 3, 15), QTime(6, 0)));
}

TEST_F(XlsxReaderTest, RefusesOverLargePartsAndSheets)
{
    // The text alone is longer than the 4096 bytes allowed below, while the other parts of the
    // package stay well under it, so the refusal must name the worksheet.
    const QByteArray bigText(6000, 'a');
    const QString bigPart = package(sheettest::onePackage(QByteArray(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)")
                                        + bigText + "</t></is></c></row>"),
        u"buyuk.xlsx"_s);
    sheet::Limits small;
    small.maxEntryBytes = 4096;
    try {
        sheet::Workbook::open(bigPart, small)->readSheet(u"Sayfa1"_s);
        FAIL() << "an over-large part was read";
    } catch (const sheet::SheetError& e) {
        EXPECT_EQ(e.message(),
            u"\"buyuk.xlsx\" dosyası okunamadı: \"xl/worksheets/sheet1.xml\" bölümü çok büyük (en çok 4096 bayt "
            u"okunabilir)."_s);
    }
    // The same part reads under the default limit.
    EXPECT_EQ(read(bigPart).columns, QStringList { QString::fromLatin1(bigText) });
    // A header that understates the size does not let the part through: the unpacked bytes count.
    ASSERT_TRUE(sheettest::understateSize(bigPart, "xl/worksheets/sheet1.xml", 100));
    try {
        sheet::Workbook::open(bigPart, small)->readSheet(u"Sayfa1"_s);
        FAIL() << "a part with an understated size was read";
    } catch (const sheet::SheetError& e) {
        EXPECT_TRUE(e.message().contains(u"bölümü çok büyük"_s)) << e.message().toStdString();
    }

    struct Case {
        const char* what;
        QByteArray data;
    };
    // Each case breaks one limit of the table set below: 3 rows, 3 columns, 8 cells. The last
    // keeps within rows and columns, but C1 and A3 together span 3 x 3 = 9 cells, although only
    // two have values.
    const std::vector<Case> cases {
        { "row number past the last row", R"(<row r="4"><c><v>1</v></c></row>)" },
        { "cell past the last row", R"(<row><c r="A9"><v>1</v></c></row>)" },
        { "column past the last column", R"(<row r="1"><c r="D1"><v>1</v></c></row>)" },
        { "a table of more cells",
            R"(<row r="1"><c r="C1"><v>1</v></c></row><row r="3"><c r="A3"><v>1</v></c></row>)" },
    };
    sheet::Limits table;
    table.maxRows = 3;
    table.maxColumns = 3;
    table.maxCells = 8;
    for (const Case& c : cases) {
        // The file is written anew for each case under the same name.
        const QString path = package(sheettest::onePackage(c.data), u"tablo.xlsx"_s);
        EXPECT_THROW(sheet::Workbook::open(path, table)->readSheet(u"Sayfa1"_s), sheet::SheetError) << c.what;
    }
    // Exactly at the limits.
    const QString fits = package(
        sheettest::onePackage(R"(<row r="1"><c r="C1"><v>1</v></c></row><row r="3"><c r="B3"><v>2</v></c></row>)"),
        u"sinirda.xlsx"_s);
    // The same 3 x 3 span now equals the limit, which is inclusive. Row 1 gives the headings; the
    // empty row 2 stays because row 3 has a value, so two records remain.
    table.maxCells = 9;
    EXPECT_EQ(sheet::Workbook::open(fits, table)->readSheet(u"Sayfa1"_s).rows.size(), 2u);
}

// One value per row in the last column (XFD): a file of a few KB whose table would be rows x 16,384
// cells. It is refused by the cell limit while it is read, before any row is made that wide.
TEST_F(XlsxReaderTest, ASparseSheetOfFarCellsIsRefusedWithoutExhaustingMemory)
{
    // 3000 rows of 16,384 columns would be 49,152,000 cells, about 1.5 GB at the 32 bytes a
    // QVariant takes in 64-bit Qt 6.
    QByteArray rows;
    for (int r = 1; r <= 3000; ++r)
        rows += QByteArray(R"(<row r=")") + QByteArray::number(r) + R"("><c r="XFD)" + QByteArray::number(r)
            + R"("><v>1</v></c></row>)";
    const QString path = package(sheettest::onePackage(rows), u"seyrek.xlsx"_s);
    // Taken after the package is built, so that the memory used for writing it does not count
    // against the reader.
    const qint64 before = sheettest::peakMemoryKb();
    try {
        read(path);
        FAIL() << "the sparse sheet was read";
    } catch (const sheet::SheetError& e) {
        EXPECT_TRUE(e.message().startsWith(u"\"seyrek.xlsx\" dosyasındaki \"Sayfa1\" sayfası çok büyük"_s))
            << e.message().toStdString();
    }
    // The figures are in KB, so the bound is 200 MB: loose enough for the library's own use, far
    // below what the full table would need.
    EXPECT_LT(sheettest::peakMemoryKb() - before, 200 * 1024);

    // The same far cells on few rows are a table within the limit, padded to its width.
    sheet::Limits limits;
    // Exactly the three rows kept below at full width, 49,152 cells.
    limits.maxCells = 3 * 16384;
    // Cuts the text just before row 4. Each row element is complete in itself, so what is left is
    // still well-formed.
    const QString few = package(sheettest::onePackage(rows.left(rows.indexOf("<row r=\"4\""))), u"az.xlsx"_s);
    const Sheet s = sheet::Workbook::open(few, limits)->readSheet(u"Sayfa1"_s);
    EXPECT_EQ(s.columns.size(), 16384);
    // The value in XFD1 is in the heading row, so it names the last column by its text, and only
    // rows 2 and 3 are records.
    EXPECT_EQ(s.columns.back(), u"1"_s);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[1].size(), 16384);
    EXPECT_EQ(s.rows[1].back(), 1.0);
    // Padding is an invalid QVariant, not a zero or an empty text.
    EXPECT_FALSE(s.rows[1].front().isValid());
}

TEST_F(XlsxReaderTest, BrokenAndMissingFilesGiveSheetError)
{
    // The bytes of a good package, to be cut in half below. A zip file keeps its central directory
    // at the end, so the first half has none.
    const QByteArray valid = [&] {
        const QString p = package(sheettest::onePackage(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"), u"iyi.xlsx"_s);
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Writes raw bytes, for files that are no zip package. The QFile closes when the lambda
    // returns, so the content is on disk before a reader opens it.
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    struct Case {
        QString path;
        QString message; // expected, with the file name
        // Set where the workbook itself is intact and the damage shows only in the sheet: a <c>
        // left unclosed, or a shared string index in a package without shared strings.
        bool atRead; // opens, fails when the sheet is read
    };
    // All files are written while this list is built, before the first case runs. The two "yok"
    // paths are never written.
    const std::vector<Case> cases {
        { dir.filePath(u"yok.xlsx"_s), u"\"yok.xlsx\" dosyası bulunamadı ya da okunamıyor."_s, false },
        { dir.filePath(u"yok.xls"_s), u"\"yok.xls\" dosyası bulunamadı ya da okunamıyor."_s, false },
        { file(u"metin.xlsx"_s, "Cari Kodu;Ünvan\n"),
            u"\"metin.xlsx\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s, false },
        { file(u"yarim.xlsx"_s, valid.left(valid.size() / 2)),
            u"\"yarim.xlsx\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s, false },
        { package({ { u"baska.txt"_s, "x" } }, u"bos.xlsx"_s),
            u"\"bos.xlsx\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s, false },
        { package(sheettest::onePackage(R"(<row r="1"><c r="A1"><v>1</v></row>)"), u"xml.xlsx"_s),
            u"\"xml.xlsx\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s, true },
        { package(sheettest::onePackage(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"), u"sst.xlsx"_s),
            u"\"sst.xlsx\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s, true },
        { file(u"metin.xls"_s, "Cari Kodu;Ünvan\n"),
            u"\"metin.xls\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s, false },
        { file(u"cariler.csv"_s, "a;b\n"),
            u"\"cariler.csv\" dosyası açılamadı: yalnız .xlsx ve .xls uzantılı Excel dosyaları okunabilir."_s, false },
    };
    for (const Case& c : cases) {
        try {
            const auto book = sheet::Workbook::open(c.path);
            // Reached only when open did not throw, which is right only for the cases that fail at
            // reading.
            ASSERT_TRUE(c.atRead) << "opened: " << c.path.toStdString();
            book->readSheet(u"Sayfa1"_s);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "read: " << c.path.toStdString();
        } catch (const sheet::SheetError& e) {
            EXPECT_EQ(e.message(), c.message);
            // what() must carry the same message in UTF-8 for callers that catch std::exception.
            EXPECT_EQ(QString::fromStdString(e.what()), c.message);
        }
    }
}
