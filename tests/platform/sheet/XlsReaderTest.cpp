// The .xls reader over the kept sample file (tools/sheet-xls-ornegi.py), and the same sheets
// written as .xlsx reading alike.
#include "platform/sheet/SheetTestSupport.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsDimensions.h"
#include "support/SheetSampleSupport.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString sample = QStringLiteral(ZELVO_SOURCE_DIR "/tests/platform/sheet/data/cariler.xls");

// The sheet "Cariler" of the sample: an unnamed and a repeated heading, whole and fractional
// numbers, dates, a date-time, one at midnight, a time, a short row, an empty row inside and a
// formatted empty cell below the records.
sheet::Sheet cariler()
{
    sheet::Sheet s;
    s.columns = QStringList { u"Cari Kodu"_s, u"Ünvan"_s, u"Borç"_s, u"Alacak"_s, u"F5"_s, u"Tarih"_s, u"Ünvan1"_s,
        u"Saat"_s };
    s.rows = {
        { u"C-001"_s, u"Çağlar Şişe Ltd. Şti."_s, 1250.5, 0.0, {}, QDate(2024, 3, 15), u"İkinci ünvan"_s,
            QTime(14, 30) },
        { u"C-002"_s, u"Öztürk Gıda"_s, 42.0, 7.25, u"not"_s, QDateTime(QDate(2024, 1, 5), QTime(8, 15, 30)), {}, {} },
        { u"C-003"_s, {}, {}, {}, {}, {}, {}, {} },
        { {}, {}, {}, {}, {}, {}, {}, {} },
        { u"C-005"_s, u"ığüşöç İĞÜŞÖÇ"_s, -3.5, 1000000.0, {}, QDate(2023, 12, 31), {}, {} },
    };
    return s;
}

// The sample's sheets written again as .xlsx.
QString asXlsx(const QString& path)
{
    EXPECT_TRUE(cariOrnegiXlsxYaz(path));
    return path;
}

} // namespace

TEST(XlsReaderTest, SheetNamesAndCells)
{
    const auto book = sheet::Workbook::open(sample);
    EXPECT_EQ(book->sheetNames(), (QStringList { u"Cariler"_s, u"Notlar"_s, u"Boş"_s }));
    const sheet::Sheet s = book->readSheet(u"Cariler"_s);
    EXPECT_EQ(s.columns, cariler().columns);
    ASSERT_EQ(s.rows.size(), cariler().rows.size());
    for (size_t r = 0; r < s.rows.size(); ++r)
        EXPECT_EQ(s.rows[r], cariler().rows[r]) << "row " << r;
    EXPECT_EQ(book->readSheet(u"notlar"_s).rows, (std::vector<QVariantList> { { u"Birinci"_s }, { u"İkinci"_s } }));
    EXPECT_EQ(book->readSheet(u"Boş"_s), sheet::Sheet());
    EXPECT_THROW(book->readSheet(u"Sayfa1"_s), sheet::SheetError);
}

TEST(XlsReaderTest, XlsxAndXlsGiveTheSameSheets)
{
    QTemporaryDir dir;
    const auto xls = sheet::Workbook::open(sample);
    const auto xlsx = sheet::Workbook::open(asXlsx(dir.filePath(u"cariler.XLSX"_s)));
    ASSERT_EQ(xlsx->sheetNames(), xls->sheetNames());
    for (const QString& name : xls->sheetNames())
        EXPECT_EQ(xlsx->readSheet(name), xls->readSheet(name)) << name.toStdString();
    EXPECT_EQ(xlsx->readSheet(u"Cariler"_s), cariler());
}

// The library reserves memory for every cell that the sheets' DIMENSION records declare when it
// opens the file: the sample with each of its three sheets declaring 65,536 x 256 cells (a change
// of a few bytes) would take some 800 MB. It is refused by its declarations before the library
// sees it.
TEST(XlsReaderTest, AWorkbookDeclaringHugeSheetsIsRefusedBeforeTheLibraryReservesThem)
{
    QFile f(sample);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    EXPECT_EQ(sheet::xlsDeclaredCells(bytes), 9 * 8 + 3 * 1 + 0); // the sample's own ranges
    EXPECT_EQ(sheet::xlsDeclaredCells("not a compound document"), std::nullopt);

    // DIMENSION, 14 bytes: first row, row after the last (32 bits), first column, column after the last.
    const QByteArray dimension("\x00\x02\x0E\x00", 4);
    int patched = 0;
    for (qsizetype at = bytes.indexOf(dimension); at >= 0; at = bytes.indexOf(dimension, at + 1), ++patched) {
        bytes.replace(at + 8, 4, QByteArray("\x00\x00\x01\x00", 4)); // 65,536 rows
        bytes.replace(at + 14, 2, QByteArray("\x00\x01", 2)); // 256 columns
    }
    ASSERT_EQ(patched, 3);
    EXPECT_EQ(sheet::xlsDeclaredCells(bytes), 3LL * 65536 * 256);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"genis.xls"_s);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    const qint64 before = sheettest::peakMemoryKb();
    try {
        sheet::Workbook::open(path)->readSheet(u"Cariler"_s);
        FAIL() << "the workbook was opened";
    } catch (const sheet::SheetError& e) {
        EXPECT_EQ(e.message(),
            u"\"genis.xls\" dosyası çok büyük: sayfaları toplam 50331648 hücre bildiriyor, en çok 5000000 hücre "
            u"okunabilir."_s);
    }
    EXPECT_LT(sheettest::peakMemoryKb() - before, 200 * 1024);
}
