#pragma once
// For the table file tests: a table held in lists, and the entries of a written zip package
// (spreadsheet, OpenDocument) read back.
#include "platform/export/TableSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <zip.h>

#include <vector>

namespace xtest {

// A column of a test table.
inline xport::Column col(
    const QString& caption, xport::ColumnKind kind = xport::ColumnKind::Text, const QString& format = {})
{
    xport::Column c;
    c.caption = caption;
    c.kind = kind;
    c.displayFormat = format;
    return c;
}

class ListTable : public xport::TableSource {
public:
    ListTable(QList<xport::Column> columns, std::vector<QVariantList> rows)
        : m_columns(std::move(columns))
        , m_rows(std::move(rows))
    {
    }
    QList<xport::Column> columns() const override { return m_columns; }
    bool first() override { return (m_row = 0) < int(m_rows.size()); }
    bool next() override { return ++m_row < int(m_rows.size()); }
    QVariant value(int c) const override { return m_rows[size_t(m_row)].value(c); }
    QString text(int c) const override { return value(c).toString(); }
    qint64 rowCount() const override { return qint64(m_rows.size()); }

private:
    QList<xport::Column> m_columns;
    std::vector<QVariantList> m_rows;
    int m_row = -1;
};

// The entry's bytes; empty when the package or the entry cannot be read.
inline QByteArray zipEntry(const QString& path, const char* name)
{
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return out;
}

// The entry names in the order the package holds them.
inline QStringList zipNames(const QString& path)
{
    QStringList out;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return out;
}

// How often the pattern occurs in the UTF-8 text.
inline int count(const QByteArray& text, const char* pattern)
{
    int n = 0;
    for (auto it = QRegularExpression(QString::fromUtf8(pattern)).globalMatch(QString::fromUtf8(text)); it.hasNext();
         it.next())
        ++n;
    return n;
}

} // namespace xtest
