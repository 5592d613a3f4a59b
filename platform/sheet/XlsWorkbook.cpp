// The .xls reader over FreeXL, which decodes the texts to UTF-8 and tells dates, date-times and
// times by the cells' formats. Its values are brought to the same forms as the .xlsx reader's:
// whole numbers as doubles, a date-time at midnight as a date, a time as a time of day. What FreeXL
// does not pass on cannot come back: it gives Booleans as 1 or 0, drops the time of day of a value
// in a date-only format and the whole days of one in a time-only format.
#include "platform/sheet/XlsWorkbook.h"

#include "platform/sheet/SheetErrors.h"
#include "platform/sheet/SheetTable.h"
#include "platform/sheet/XlsDimensions.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <freexl.h>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

namespace {

QVariant cellValue(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(cell.value.text_value), u"yyyy-MM-dd"_s);
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt
            = QDateTime::fromString(QString::fromLatin1(cell.value.text_value), u"yyyy-MM-dd HH:mm:ss"_s);
        if (dt.isValid() && dt.time() == QTime(0, 0))
            return dt.date();
        return dt;
    }
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(cell.value.text_value), u"HH:mm:ss"_s);
    default:
        return {};
    }
}

class XlsWorkbook : public Workbook {
public:
    XlsWorkbook(const QString& path, const Limits& limits)
        : m_path(path)
        , m_limits(limits)
    {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            throw err::missingFile(path);
        // FreeXL holds the whole file in memory.
        if (info.size() > limits.maxEntryBytes)
            throw err::partTooLarge(path, info.fileName(), limits.maxEntryBytes);
        // And it reserves every cell that the sheets declare as soon as it opens the file.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw err::missingFile(path);
        if (const auto cells = xlsDeclaredCells(file.readAll()); cells && *cells > limits.maxCells)
            throw err::workbookTooLarge(path, *cells, limits);
        file.close();
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            close();
            throw rc == FREEXL_FILE_NOT_FOUND ? err::missingFile(path) : err::corrupt(path);
        }
        unsigned int password = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK
            && password == FREEXL_BIFF_OBFUSCATED) {
            close();
            throw err::encrypted(path);
        }
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
            close();
            throw err::corrupt(path);
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) != FREEXL_OK) {
                close();
                throw err::corrupt(path);
            }
            m_names << QString::fromUtf8(name);
        }
    }
    ~XlsWorkbook() override { close(); }

    QStringList sheetNames() const override { return m_names; }

    Sheet readSheet(const QString& name) const override
    {
        const auto found = std::find_if(m_names.cbegin(), m_names.cend(),
            [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == m_names.cend())
            throw err::unknownSheet(m_path, name);
        const qsizetype index = found - m_names.cbegin();
        const QString sheetName = m_names[index];
        const auto tooLarge = [&] { return err::sheetTooLarge(m_path, sheetName, m_limits); };
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
            || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
            throw err::corrupt(m_path);
        if (qint64(rows) > m_limits.maxRows || qint64(columns) > m_limits.maxColumns)
            throw tooLarge();
        SheetTable table(m_limits, tooLarge);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK)
                    throw err::corrupt(m_path);
                table.set(r, c, cellValue(cell));
            }
        }
        return table.take();
    }

private:
    void close()
    {
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
    }

    QString m_path;
    Limits m_limits;
    const void* m_handle = nullptr;
    QStringList m_names;
};

} // namespace

std::unique_ptr<Workbook> openXls(const QString& path, const Limits& limits)
{
    return std::make_unique<XlsWorkbook>(path, limits);
}

} // namespace sheet
