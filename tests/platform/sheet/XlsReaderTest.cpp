// The .xls reader over the kept sample file (tools/sheet-xls-ornegi.py), and the same sheets
// written as .xlsx reading alike.
#include "platform/sheet/Workbook.h"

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

// The sample's sheets written again as .xlsx, cell by cell with the same formats.
QString asXlsx(const QString& path)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Cariler");
    const auto format = [&](const char* code) {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    lxw_format* date = format("d.m.yyyy");
    lxw_format* dateTime = format("d.m.yyyy hh:mm:ss");
    lxw_format* time = format("hh:mm");
    lxw_format* amount = format("#,##0.00");
    const char* headings[] = { "Cari Kodu", "Ünvan", "Borç", "Alacak", nullptr, "Tarih", "Ünvan", "Saat" };
    for (lxw_col_t c = 0; c < 8; ++c)
        if (headings[c])
            worksheet_write_string(ws, 0, c, headings[c], nullptr);
    const auto day = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    worksheet_write_string(ws, 1, 0, "C-001", nullptr);
    worksheet_write_string(ws, 1, 1, "Çağlar Şişe Ltd. Şti.", nullptr);
    worksheet_write_number(ws, 1, 2, 1250.5, amount);
    worksheet_write_number(ws, 1, 3, 0, nullptr);
    worksheet_write_number(ws, 1, 5, day(2024, 3, 15), date);
    worksheet_write_string(ws, 1, 6, "İkinci ünvan", nullptr);
    worksheet_write_number(ws, 1, 7, (14 * 60 + 30) / 1440.0, time);
    worksheet_write_string(ws, 2, 0, "C-002", nullptr);
    worksheet_write_string(ws, 2, 1, "Öztürk Gıda", nullptr);
    worksheet_write_number(ws, 2, 2, 42, nullptr);
    worksheet_write_number(ws, 2, 3, 7.25, amount);
    worksheet_write_string(ws, 2, 4, "not", nullptr);
    worksheet_write_number(ws, 2, 5, day(2024, 1, 5) + (8 * 3600 + 15 * 60 + 30) / 86400.0, dateTime);
    worksheet_write_string(ws, 3, 0, "C-003", nullptr);
    worksheet_write_string(ws, 5, 0, "C-005", nullptr);
    worksheet_write_string(ws, 5, 1, "ığüşöç İĞÜŞÖÇ", nullptr);
    worksheet_write_number(ws, 5, 2, -3.5, nullptr);
    worksheet_write_number(ws, 5, 3, 1000000, nullptr);
    worksheet_write_number(ws, 5, 5, day(2023, 12, 31), dateTime);
    worksheet_write_blank(ws, 8, 2, amount);
    lxw_worksheet* notlar = workbook_add_worksheet(wb, "Notlar");
    worksheet_write_string(notlar, 0, 0, "Not", nullptr);
    worksheet_write_string(notlar, 1, 0, "Birinci", nullptr);
    worksheet_write_string(notlar, 2, 0, "İkinci", nullptr);
    workbook_add_worksheet(wb, "Boş");
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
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
