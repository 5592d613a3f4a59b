#pragma once
// A spreadsheet file read as tables: its sheet names in workbook order and each sheet as column
// headings plus records. The file kind follows the extension (".xlsx" or ".xls", any case); every
// failure, whatever its cause, is a SheetError whose message is Turkish and names the file.
// Reading is bounded: no part of a file may unpack to more than the limits allow, so a hostile or
// broken file is refused before it can exhaust memory.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

namespace sheet {

// A sheet as a table: the first row that holds a value gives the column headings (an empty
// heading becomes "F" + its 1-based column number, as the old drivers named it; a repeated
// heading, compared without case, gets the next free name + n), the rows below are the records
// (trailing empty rows dropped; a row shorter than the headings is padded with nulls). The width
// is that of the widest row.
//
// Cell values: null for an empty cell (an empty text counts as empty), QString for text (shared,
// inline, formula text results, rich text runs joined), double for a number, bool for a Boolean,
// QDate for a number in a date format (QDateTime when the value has a time of day, to the second),
// QTime for a value of 0 up to one day in a format with only hours, minutes and seconds (a longer
// or negative duration stays a number), QString "#N/A" etc. for an error. An .xls file gives what
// its library can tell: a Boolean as the number 1 or 0, a date in a date-only format without its
// time of day, a time-only format's value as a time of day.
struct Sheet {
    QStringList columns;
    std::vector<QVariantList> rows;

    bool operator==(const Sheet&) const = default;
};

// The bounds of one read; the defaults are the format's own sheet size and a memory budget.
struct Limits {
    qint64 maxEntryBytes = 200LL * 1024 * 1024; // unpacked size of any part of the file
    int maxRows = 1048576;
    int maxColumns = 16384;
    qint64 maxCells = 5000000; // rows x columns of one sheet as a table; of an .xls file, also the
                               // ranges that all its sheets declare together
};

class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    // By extension, compared without case: ".xlsx" → the XLSX reader, ".xls" → the XLS reader;
    // anything else, a missing or unreadable file: SheetError.
    static std::unique_ptr<Workbook> open(const QString& path);
    static std::unique_ptr<Workbook> open(const QString& path, const Limits& limits);
    virtual QStringList sheetNames() const = 0; // in workbook order
    // The sheet of that name (compared without case); SheetError for an unknown name.
    virtual Sheet readSheet(const QString& name) const = 0;
};

} // namespace sheet
