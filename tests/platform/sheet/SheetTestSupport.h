#pragma once
// For the spreadsheet reading tests: zip packages written part by part, a small .xlsx package
// around hand-written sheet XML for what the spreadsheet writer cannot produce, and the process's
// peak memory for the tests of hostile files.
#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace sheettest {

using Parts = std::vector<std::pair<QString, QByteArray>>;

// The process's peak resident memory so far, in KB. Only a rise over an earlier peak shows, so
// the tests compare it before and after with loose bounds.
inline qint64 peakMemoryKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return qint64(u.ru_maxrss);
}

// Writes the parts as a zip package; false when libzip refuses.
inline bool writeZip(const QString& path, const Parts& parts)
{
    QFile::remove(path);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const auto& [name, data] : parts) {
        // The source copies nothing: the bytes stay alive in `parts` until zip_close.
        zip_source_t* src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Rewrites the unpacked size that the package's headers give for the part, as a crafted file
// would; false when the part is not found.
inline bool understateSize(const QString& path, const QByteArray& part, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    const auto u16 = [&](qsizetype at) { return qsizetype(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8); };
    const auto put32 = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xff);
    };
    int patched = 0;
    // Local headers (name at 30, size at 22) and central directory entries (name at 46, size at 24).
    for (qsizetype i = 0; i + 46 < bytes.size(); ++i) {
        if (bytes.mid(i, 4) == QByteArray("PK\x03\x04", 4) && bytes.mid(i + 30, u16(i + 26)) == part) {
            put32(i + 22);
            ++patched;
        } else if (bytes.mid(i, 4) == QByteArray("PK\x01\x02", 4) && bytes.mid(i + 46, u16(i + 28)) == part) {
            put32(i + 24);
            ++patched;
        }
    }
    f.seek(0);
    return patched == 2 && f.write(bytes) == bytes.size();
}

inline const char* const mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* const relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A worksheet part around the given <sheetData> content.
inline QByteArray worksheet(const QByteArray& sheetData)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet xmlns=")") + mainNs
        + R"(" xmlns:r=")" + relNs + R"("><sheetData>)" + sheetData + "</sheetData></worksheet>";
}

// A package with one sheet "Sayfa1" (xl/worksheets/sheet1.xml), the given shared strings (<si>
// elements) and styles part, and the workbook properties element (e.g. <workbookPr date1904="1"/>).
inline Parts onePackage(const QByteArray& sheetData, const QByteArray& sharedStrings = {},
    const QByteArray& styles = {}, const QByteArray& workbookPr = {})
{
    QByteArray rels
        = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!sharedStrings.isEmpty())
        rels
            += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    if (!styles.isEmpty())
        rels
            += R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    rels += "</Relationships>";
    Parts parts {
        { QStringLiteral("_rels/.rels"),
            R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)" },
        { QStringLiteral("xl/workbook.xml"),
            QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns=")") + mainNs + R"(" xmlns:r=")" + relNs
                + R"(">)" + workbookPr
                + R"(<sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)" },
        { QStringLiteral("xl/_rels/workbook.xml.rels"), rels },
        { QStringLiteral("xl/worksheets/sheet1.xml"), worksheet(sheetData) },
    };
    if (!sharedStrings.isEmpty())
        parts.push_back({ QStringLiteral("xl/sharedStrings.xml"),
            QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns=")") + mainNs + R"(">)" + sharedStrings
                + "</sst>" });
    if (!styles.isEmpty())
        parts.push_back({ QStringLiteral("xl/styles.xml"),
            QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns=")") + mainNs + R"(">)" + styles
                + "</styleSheet>" });
    return parts;
}

} // namespace sheettest
