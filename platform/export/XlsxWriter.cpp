/*
 * Writes a table source to a worksheet through libxlsxwriter. writeXlsx() checks the limits it can
 * know beforehand, reserves a temporary file and opens the workbook on it, then calls writeTable()
 * for one table after another. The calls share the sheet row, which only moves down, and the
 * column widths, which only grow. After the last table the widths are set, the workbook is closed
 * and the temporary file is renamed over the target; the order matters, since the file is complete
 * only after the close.
 */
#include "platform/export/XlsxWriter.h"

#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace xport {

namespace {

constexpr qint64 kMaxRows = 1048576; // the sheet's rows, the caption row included
constexpr int kMaxColumns = 16384;
constexpr qsizetype kMaxCellChars = 32767;
constexpr double kMinWidth = 6, kMaxWidth = 80;

// Day 0 is 30 December 1899 because Excel counts a 29 February 1900 that never was; with this
// start the serials agree from 1 March 1900 (61) on.
const QDate kExcelEpoch(1899, 12, 30);

// Excel's serial day number of a date-time (local fields), or NaN.
double excelSerial(const QVariant& v)
{
    QDateTime dt;
    if (v.typeId() == QMetaType::QDate)
        dt = QDateTime(v.toDate(), QTime(0, 0));
    else if (v.typeId() == QMetaType::QDateTime)
        dt = v.toDateTime();
    // A null value or one of another type leaves dt invalid, and the NaN tells the caller to leave
    // the cell empty.
    if (!dt.isValid())
        return std::nan("");
    // The whole part is the day and the fraction the time of day: 1 January 2024 12:00 gives
    // 45292.5.
    return double(kExcelEpoch.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// Characters a number takes when shown with the pattern: digits, group marks, sign, decimals.
double numberChars(double v, const QString& pattern, int decimals, bool grouped)
{
    // Below 1 the count is one digit, the leading zero, which also keeps 0 away from log10.
    // Example: -1234567.5 with two decimals and grouping has 7 digits, 1 sign, 3 for the point and
    // decimals and 2 group marks, 13 in all, as in -1,234,567.50.
    const double a = std::fabs(v);
    const int digits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
    double chars = digits + (v < 0 ? 1 : 0) + (decimals > 0 ? decimals + 1 : 0);
    if (grouped)
        chars += (digits - 1) / 3;
    if (pattern.isEmpty() && a != std::floor(a))
        chars += 6; // the general form's decimals
    return chars;
}

// What writeTable() works out once per column before the rows: the cell formats, the facts
// numberChars() needs, and the widest length met so far. A null format leaves the cell in the
// sheet's general form. The formats belong to the workbook and are not freed here.
struct ColumnPlan {
    ColumnKind kind = ColumnKind::Text;
    lxw_format* format = nullptr;
    lxw_format* timeFormat = nullptr; // dates with a time of day
    QString pattern;
    int decimals = 0;
    bool grouped = false;
    double width = 0;
};

QString lxwText(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

QString excelNumberFormat(const QString& pattern)
{
    QString out = pattern;
    out.replace(u'\'', u'"');
    return out;
}

namespace {

// Writes one table of the source from sheet row `row` on (its captions first); `widths` keeps the
// widest shown length of each column over every table.
lxw_error writeTable(TableSource& source, lxw_workbook* book, lxw_worksheet* sheet, lxw_row_t& row,
    std::vector<double>& widths, ProgressTicker& ticker)
{
    // Read anew for each table, as the columns may differ after nextTable().
    const QList<Column> columns = source.columns();
    if (columns.size() > kMaxColumns)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    // Rows count from 0, so the last usable one is kMaxRows - 1. A later table may start past it.
    if (row >= kMaxRows)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_font_color(header, LXW_COLOR_RED);
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_format* dateTimeFormat = workbook_add_format(book);
    format_set_num_format(dateTimeFormat, "dd.mm.yyyy hh:mm");

    std::vector<ColumnPlan> plans;
    plans.reserve(size_t(columns.size()));
    if (widths.size() < size_t(columns.size()))
        widths.resize(size_t(columns.size()), 0);
    for (int c = 0; c < int(columns.size()); ++c) {
        const Column& col = columns[c];
        ColumnPlan p;
        p.kind = col.kind;
        p.width = col.caption.size() * 1.15; // bold
        if (col.kind == ColumnKind::Number && !col.displayFormat.isEmpty()) {
            p.pattern = col.displayFormat;
            p.format = workbook_add_format(book);
            format_set_num_format(p.format, excelNumberFormat(col.displayFormat).toUtf8().constData());
            // Counts the 0 and # places after the point: "###,##0.00" has its point at index 7 and
            // gives 2 decimals. A # counts too, so the width allows for the longest form.
            const qsizetype point = col.displayFormat.indexOf(u'.');
            if (point >= 0)
                while (point + 1 + p.decimals < col.displayFormat.size()
                    && (col.displayFormat[point + 1 + p.decimals] == u'0'
                        || col.displayFormat[point + 1 + p.decimals] == u'#'))
                    ++p.decimals;
            p.grouped = col.displayFormat.contains(u',');
        } else if (col.kind == ColumnKind::Date) {
            p.format = dateFormat;
            p.timeFormat = dateTimeFormat;
        } else if (col.kind == ColumnKind::DateTime) {
            p.format = p.timeFormat = dateTimeFormat;
        }
        plans.push_back(p);
        if (const lxw_error e
            = worksheet_write_string(sheet, row, lxw_col_t(c), col.caption.toUtf8().constData(), header))
            return e;
    }

    for (bool more = source.first(); more; more = source.next()) {
        // Raised before writing, so on return row is the last row used, or the caption row when
        // the table has no records.
        if (++row >= kMaxRows)
            return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        for (int c = 0; c < int(plans.size()); ++c) {
            ColumnPlan& p = plans[size_t(c)];
            const auto col = lxw_col_t(c);
            lxw_error e = LXW_NO_ERROR;
            double chars = 0;
            switch (p.kind) {
            case ColumnKind::Number: {
                const QVariant v = source.value(c);
                bool ok = false;
                // For a null ok stays false, so the cell is left empty instead of showing 0.
                const double d = v.isNull() ? 0 : v.toDouble(&ok);
                if (ok && std::isfinite(d)) {
                    e = worksheet_write_number(sheet, row, col, d, p.format);
                    chars = numberChars(d, p.pattern, p.decimals, p.grouped);
                }
                break;
            }
            case ColumnKind::Date:
            case ColumnKind::DateTime: {
                const double serial = excelSerial(source.value(c));
                if (std::isfinite(serial)) {
                    // A fraction means a time of day, so a date column holding one is shown with
                    // its hours and minutes. The lengths 16 and 10 are those of "dd.mm.yyyy hh:mm"
                    // and "dd.mm.yyyy".
                    const bool timed = serial != std::floor(serial);
                    e = worksheet_write_number(sheet, row, col, serial, timed ? p.timeFormat : p.format);
                    chars = timed || p.kind == ColumnKind::DateTime ? 16 : 10;
                }
                break;
            }
            case ColumnKind::Boolean: {
                const QVariant v = source.value(c);
                if (!v.isNull()) {
                    e = worksheet_write_boolean(sheet, row, col, v.toBool(), nullptr);
                    chars = 5;
                }
                break;
            }
            case ColumnKind::Text: {
                const QString t = source.text(c);
                if (!t.isEmpty()) {
                    // Cut to the longest text a cell takes; the library refuses a longer one, and
                    // that error would end the whole export.
                    e = worksheet_write_string(sheet, row, col, t.left(kMaxCellChars).toUtf8().constData(), nullptr);
                    chars = double(t.size());
                }
                break;
            }
            }
            if (e != LXW_NO_ERROR)
                return e;
            if (chars > p.width)
                p.width = chars;
        }
        ticker.row();
    }
    // Columns are matched by position, so tables standing under each other share the wider of
    // their widths.
    for (size_t c = 0; c < plans.size(); ++c)
        widths[c] = std::max(widths[c], plans[c].width);
    return LXW_NO_ERROR;
}

} // namespace

bool writeXlsx(
    TableSource& source, const QString& path, const XlsxOptions& options, QString* error, const Progress& progress)
{
    const QList<Column> columns = source.columns();
    if (columns.size() > kMaxColumns) {
        if (error)
            *error
                = u"Excel sayfası en fazla %1 sütun alır; listede %2 sütun var."_s.arg(kMaxColumns).arg(columns.size());
        return false;
    }
    // One row goes to the captions, so 1,048,575 records still fit. An unknown count of -1 passes
    // here, and writeTable() stops at the limit instead.
    if (source.rowCount() >= kMaxRows) {
        if (error)
            *error = u"Excel sayfası en fazla %1 kayıt alır; listede %2 kayıt var."_s.arg(kMaxRows - 1)
                         .arg(source.rowCount());
        return false;
    }
    TargetFile target(path);
    if (!target.prepare(error))
        return false;

    lxw_workbook_options wbOptions {};
    // In this mode a row is flushed once a later one begins, so cells must be written from the top
    // down.
    wbOptions.constant_memory = LXW_TRUE;
    const QByteArray tempName = QFile::encodeName(target.tempPath());
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &wbOptions);
    if (!book) {
        if (error)
            *error = cannotCreateText(path, {});
        return false;
    }
    const QString name = options.sheetName.isEmpty() ? u"kordavin"_s : options.sheetName;
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.toUtf8().constData());
    if (!sheet) {
        // Closing also frees the workbook, so it is needed on this path too; the target's
        // destructor then removes the temporary file.
        workbook_close(book);
        if (error)
            *error = u"\"%1\" Excel sayfasının adı olamaz."_s.arg(name);
        return false;
    }

    // Several tables stand one under the other, an empty row between them.
    ProgressTicker ticker(progress, source.rowCount());
    std::vector<double> widths;
    lxw_row_t row = 0;
    lxw_error failure = LXW_NO_ERROR;
    for (bool table = true, first = true; failure == LXW_NO_ERROR && table; table = source.nextTable()) {
        // Row stands on the last row used, so 2 leaves one empty: a first table with 3 records
        // ends at row 3, and the next captions go to row 5.
        if (!first)
            row += 2;
        first = false;
        failure = writeTable(source, book, sheet, row, widths, ticker);
    }

    // Two characters of margin are added and the result held between 6 and 80: 13 becomes 15, 1
    // becomes 6 and 200 becomes 80.
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qBound(kMinWidth, widths[c] + 2, kMaxWidth), nullptr);
    const lxw_error closed = workbook_close(book);
    // The workbook is closed even after a failure, but the first error is the one reported.
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        if (error) {
            *error = failure == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                ? u"Excel sayfası en fazla %1 kayıt alır."_s.arg(kMaxRows - 1)
                : cannotWriteText(path, lxwText(failure));
        }
        return false;
    }
    if (!target.commit(error))
        return false;
    ticker.finish();
    return true;
}

} // namespace xport
