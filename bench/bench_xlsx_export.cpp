// The spreadsheet export of 100,000 grid rows (4 text, 4 amount, 2 date columns): the grid's
// table source and the workbook writer, against libxlsxwriter writing the same values, held in
// memory in its own form (UTF-8 texts, numbers, day numbers), in constant-memory mode. Each
// iteration times the raw side and then ours, so the ratio comes from the same run.
#include "bench/BenchSupport.h"
#include "platform/db/MemDataset.h"
#include "platform/export/GridTableSource.h"
#include "platform/export/XlsxWriter.h"
#include "platform/ui/DataGrid.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kRows = bench::size(100000, 500);
// The same picture as the literal in rawWrite. Change both together, or the two sides no longer
// write the same number format.
const QString kAmount = u"###,###,##0.00"_s;
// These three lists fix the column order: texts at 0 to 3, amounts at 4 to 7, dates at 8 and 9.
// The dataset is filled and the raw cells are written by those positions, so a longer list means
// changing the loops too.
const char* const kTexts[] = { "KOD", "UNVAN", "ACIKLAMA", "EVRAKNO" };
const char* const kAmounts[] = { "BORC", "ALACAK", "TUTAR", "BAKIYE" };
const char* const kDates[] = { "TARIH", "VADETARIHI" };

// One row in the types the raw library takes, so that its timed part has no conversion left to do.
struct RawRow {
    std::array<std::string, 4> texts;
    std::array<double, 4> amounts;
    std::array<double, 2> dates; // spreadsheet day numbers
};

// Derives each text from the row number, so every run exports the same data. Codes repeat after
// 5000 rows, names after 1994 and descriptions after 90, while the document number is unique. Row
// 200 gets the code 200 * 37 % 5000 = 2400, written "C002400".
QString textOf(int column, int i)
{
    switch (column) {
    case 0:
        return u"C%1"_s.arg(i * 37 % 5000, 6, 10, QChar(u'0'));
    case 1:
        return (i % 2 ? u"ÇAĞLAR GIDA LTD. ŞTİ. "_s : u"Işık Yapı Malzemeleri "_s) + QString::number(i % 997);
    case 2:
        return u"Fatura karşılığı ödeme, vade %1 gün"_s.arg(i * 31 % 90);
    default:
        return u"EVR-%1"_s.arg(1000000 + i);
    }
}

// The same rows as a grid's dataset and as the raw side's values.
struct Rows {
    db::MemDataset data;
    std::vector<RawRow> raw;

    // Fills both forms in one pass from the same values. The fields are declared before
    // createDataSet, in the order the positions below rely on.
    Rows()
    {
        for (const char* f : kTexts)
            data.addField(QString::fromLatin1(f), db::FieldType::String, 60);
        for (const char* f : kAmounts)
            data.addField(QString::fromLatin1(f), db::FieldType::Float);
        for (const char* f : kDates)
            data.addField(QString::fromLatin1(f), db::FieldType::DateTime);
        data.createDataSet();
        raw.reserve(kRows);
        // Counting from this day gives the spreadsheet's day numbers for present-day dates:
        // 2020-01-01 becomes 43831.
        const QDate epoch(1899, 12, 30);
        for (int i = 0; i < kRows; ++i) {
            RawRow r;
            data.append();
            // Texts and amounts share the loop because there are four of each; the amount goes
            // four fields further on.
            for (int c = 0; c < 4; ++c) {
                const QString t = textOf(c, i);
                data.field(c)->setValue(t);
                r.texts[size_t(c)] = t.toStdString();
                // Row 1 gives 7919 * 0.37 = 2930.03 in the first amount column and one more in
                // each next one. The int product holds up to row 271181; a larger row count needs
                // a wider type.
                r.amounts[size_t(c)] = (i * 7919 % 100000) * 0.37 + c;
                data.field(4 + c)->setValue(r.amounts[size_t(c)]);
            }
            for (int c = 0; c < 2; ++c) {
                // Spreads the dates over 1826 days from 2020-01-01, the second column 30 days
                // after the first. Row 1 has 7919 % 1826 = 615, so 2021-09-07 and 2021-10-07.
                const QDate d = QDate(2020, 1, 1).addDays(i * 7919 % 1826 + c * 30);
                data.field(8 + c)->setValue(d.startOfDay());
                r.dates[size_t(c)] = double(epoch.daysTo(d));
            }
            data.post();
            raw.push_back(std::move(r));
        }
    }
};

// Returns the seconds from creating the workbook to closing it, formats and header row included.
double rawWrite(const std::vector<RawRow>& rows, const QByteArray& path)
{
    const auto t0 = std::chrono::steady_clock::now();
    lxw_workbook_options options {};
    // In this mode the library keeps just the current row in memory and writes out the earlier
    // ones, so rows must be written from top to bottom.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Kordavin Excel");
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_font_color(header, LXW_COLOR_RED);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "###,###,##0.00");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    // Runs on through the three name lists, so the headers land in columns 0 to 9.
    lxw_col_t c = 0;
    for (const auto* names : { kTexts, kAmounts })
        for (int i = 0; i < 4; ++i)
            worksheet_write_string(sheet, 0, c++, names[i], header);
    for (const char* name : kDates)
        worksheet_write_string(sheet, 0, c++, name, header);
    lxw_row_t row = 1;
    for (const RawRow& r : rows) {
        for (lxw_col_t i = 0; i < 4; ++i)
            worksheet_write_string(sheet, row, i, r.texts[i].c_str(), nullptr);
        for (lxw_col_t i = 0; i < 4; ++i)
            worksheet_write_number(sheet, row, 4 + i, r.amounts[i], amount);
        for (lxw_col_t i = 0; i < 2; ++i)
            worksheet_write_number(sheet, row, 8 + i, r.dates[i], date);
        ++row;
    }
    // Assembles the file and frees the workbook with its sheet and formats, so it belongs inside
    // the timed part and the pointers are dead afterwards.
    workbook_close(book);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The table source is built inside the timed part, so reading the grid counts towards our side.
// Success comes back through ok, as the return value is the time.
double oursWrite(const ui::DataGrid& grid, const QString& path, bool& ok)
{
    const auto t0 = std::chrono::steady_clock::now();
    xport::GridTableSource source(grid);
    QString error;
    ok = xport::writeXlsx(source, path, { u"Kordavin Excel"_s }, &error);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_XlsxExportVsRaw(benchmark::State& state)
{
    // Declared before the grid and therefore destroyed after it, so the dataset outlives the grid
    // that was given its address.
    Rows rows;
    ui::DataGrid grid;
    grid.setDataSet(&rows.data);
    for (const char* f : kAmounts)
        grid.setColumnDisplayFormat(QString::fromLatin1(f), kAmount);
    QTemporaryDir dir;
    const QString ours = dir.filePath(u"ours.xlsx"_s);
    // The raw library takes a char path, so the name is converted to the file system's encoding
    // once, outside the timing.
    const QByteArray raw = QFile::encodeName(dir.filePath(u"raw.xlsx"_s));

    SideBySide times;
    for (auto _ : state) {
        const double r = rawWrite(rows.raw, raw);
        bool ok = false;
        const double o = oursWrite(grid, ours, ok);
        times.add(state, r, o);
        // The size check catches an export that reports success but wrote too little: against a
        // raw file of 10 MB, ours fails below 5 MB.
        if (!ok || QFile(ours).size() < QFile(QString::fromLocal8Bit(raw)).size() / 2)
            state.SkipWithError("export failed");
    }
    times.report(state, "ours_ms", 1.5);
}

} // namespace

// Manual time makes the library use the time set for each iteration instead of the clock around
// the loop body, which would add both writers together. The iteration count is fixed, not chosen
// by the library.
BENCHMARK(BM_XlsxExportVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

ZELVO_GUI_BENCHMARK_MAIN()
