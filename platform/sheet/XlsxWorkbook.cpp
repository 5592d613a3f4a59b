// The .xlsx reader: the workbook part is found through the package relationships, its sheets,
// shared strings and styles through the workbook's own relationships (targets relative to the
// workbook's folder or absolute from the package root). Elements are matched by local name, so
// both the transitional and the strict namespaces read. Shared strings and cell styles are read
// once at opening; each sheet is read when asked for.
#include "platform/sheet/XlsxWorkbook.h"

#include "platform/sheet/ExcelNumbers.h"
#include "platform/sheet/SheetErrors.h"
#include "platform/sheet/SheetTable.h"
#include "platform/sheet/ZipPackage.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

namespace {

struct Relationship {
    QString type;
    QString part; // resolved to a package path
};

QString partFolder(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString relationshipsOf(const QString& part)
{
    const QString folder = partFolder(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + u"_rels/"_s + file + u".rels"_s;
}

QString resolveTarget(const QString& sourcePart, const QString& target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const QString folder = partFolder(sourcePart);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + u'/' + target);
}

// The relationships of a part by id; none when the part has no relationship part.
QHash<QString, Relationship> readRelationships(const ZipPackage& zip, const QString& sourcePart)
{
    QHash<QString, Relationship> rels;
    const QString relsPart = relationshipsOf(sourcePart);
    if (!zip.contains(relsPart))
        return rels;
    zip.readXml(relsPart, [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship"_s)
                continue;
            const auto a = xml.attributes();
            if (a.value(u"TargetMode"_s) == u"External"_s)
                continue;
            rels.insert(a.value(u"Id"_s).toString(),
                { a.value(u"Type"_s).toString(), resolveTarget(sourcePart, a.value(u"Target"_s).toString()) });
        }
    });
    return rels;
}

const Relationship* findType(const QHash<QString, Relationship>& rels, QStringView typeEnd)
{
    for (const Relationship& r : rels)
        if (r.type.endsWith(typeEnd))
            return &r;
    return nullptr;
}

// The r:id of an element: the attribute "id" of the relationships namespace.
QString relationshipId(const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == u"id"_s && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

// Text written with the package's escapes for characters XML cannot hold: "_x000D_" is a carriage
// return, "_x005F_" a literal underscore.
QString decodeEscapes(const QString& text)
{
    if (!text.contains(u"_x"_s))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of the current element (<si> or <is>): its plain <t>, or its rich-text runs joined;
// phonetic guides (<rPh>) are not part of the text.
QString readRichText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"t"_s)
                text += xml.readElementText();
            else if (xml.name() == u"rPh"_s)
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth-- == 0)
                break;
        }
    }
    return decodeEscapes(text);
}

// "AB12" → column 27, row 11 (0-based); false for anything else.
bool parseCellRef(QStringView ref, qint64& column, qint64& row)
{
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        column = column * 26 + (ref[i].unicode() - u'A' + 1);
        if (++i > 4)
            return false;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    row = ref.mid(i).toLongLong(&ok);
    if (!ok || row < 1 || !ref[i].isDigit())
        return false;
    --column;
    --row;
    return true;
}

class XlsxWorkbook : public Workbook {
public:
    XlsxWorkbook(const QString& path, const Limits& limits)
        : m_path(path)
        , m_limits(limits)
        , m_zip(path, limits.maxEntryBytes)
    {
        QString workbookPart = u"xl/workbook.xml"_s;
        const QHash<QString, Relationship> packageRels = readRelationships(m_zip, QString());
        if (const Relationship* main = findType(packageRels, u"/officeDocument"_s))
            workbookPart = main->part;
        if (!m_zip.contains(workbookPart))
            throw err::corrupt(path);
        const QHash<QString, Relationship> rels = readRelationships(m_zip, workbookPart);
        readWorkbook(workbookPart, rels);
        if (const Relationship* strings = findType(rels, u"/sharedStrings"_s))
            readSharedStrings(strings->part);
        if (const Relationship* styles = findType(rels, u"/styles"_s))
            readStyles(styles->part);
    }

    QStringList sheetNames() const override
    {
        QStringList names;
        for (const SheetPart& s : m_sheets)
            names << s.name;
        return names;
    }

    Sheet readSheet(const QString& name) const override
    {
        for (const SheetPart& s : m_sheets)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return readSheetPart(s);
        throw err::unknownSheet(m_path, name);
    }

private:
    struct SheetPart {
        QString name;
        QString part;
    };

    void readWorkbook(const QString& part, const QHash<QString, Relationship>& rels)
    {
        m_zip.readXml(part, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                const auto a = xml.attributes();
                if (xml.name() == u"workbookPr"_s) {
                    const auto flag = a.value(u"date1904"_s);
                    m_date1904 = flag == u"1"_s || flag == u"true"_s;
                } else if (xml.name() == u"sheet"_s) {
                    // Chart sheets hold no cells and are not offered.
                    const auto rel = rels.constFind(relationshipId(a));
                    if (rel != rels.cend() && rel->type.endsWith(u"/worksheet"_s))
                        m_sheets.push_back({ a.value(u"name"_s).toString(), rel->part });
                }
            }
        });
    }

    void readSharedStrings(const QString& part)
    {
        m_zip.readXml(part, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si"_s)
                    m_strings.push_back(readRichText(xml));
        });
    }

    void readStyles(const QString& part)
    {
        QHash<int, QString> codes;
        std::vector<int> xfFormats;
        m_zip.readXml(part, [&](QXmlStreamReader& xml) {
            bool inCellXfs = false;
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs"_s)
                    inCellXfs = false;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                const auto a = xml.attributes();
                if (xml.name() == u"numFmt"_s)
                    codes.insert(a.value(u"numFmtId"_s).toInt(), a.value(u"formatCode"_s).toString());
                else if (xml.name() == u"cellXfs"_s)
                    inCellXfs = true;
                else if (inCellXfs && xml.name() == u"xf"_s)
                    xfFormats.push_back(a.value(u"numFmtId"_s).toInt());
            }
        });
        // A format of the file's own may also redefine a built-in id.
        for (int id : xfFormats) {
            const auto code = codes.constFind(id);
            m_xfKinds.push_back(code != codes.cend() ? formatCodeKind(*code) : builtinFormatKind(id));
        }
    }

    Sheet readSheetPart(const SheetPart& s) const
    {
        SheetTable table(m_limits, [&] { return err::sheetTooLarge(m_path, s.name, m_limits); });
        m_zip.readXml(s.part, [&](QXmlStreamReader& xml) {
            qint64 row = -1, column = -1;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                const auto a = xml.attributes();
                if (xml.name() == u"row"_s) {
                    // A row without its number follows the one before.
                    const auto r = a.value(u"r"_s);
                    bool ok = true;
                    row = r.isEmpty() ? row + 1 : r.toLongLong(&ok) - 1;
                    if (!ok || row < 0)
                        throw err::corrupt(m_path);
                    column = -1;
                } else if (xml.name() == u"c"_s) {
                    // A cell without its reference takes the next column.
                    const auto ref = a.value(u"r"_s);
                    qint64 cellRow = std::max<qint64>(row, 0);
                    if (ref.isEmpty())
                        ++column;
                    else if (!parseCellRef(ref, column, cellRow))
                        throw err::corrupt(m_path);
                    const QString type = a.value(u"t"_s).toString();
                    const int style = a.value(u"s"_s).toInt();
                    table.set(cellRow, column, readCell(xml, type, style));
                }
            }
        });
        return table.take();
    }

    // The value of the current <c> element; reads up to its end.
    QVariant readCell(QXmlStreamReader& xml, const QString& type, int style) const
    {
        QString v, inlineText;
        bool hasV = false, hasInline = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"v"_s) {
                v = xml.readElementText();
                hasV = true;
            } else if (xml.name() == u"is"_s) {
                inlineText = readRichText(xml);
                hasInline = true;
            } else {
                xml.skipCurrentElement(); // the formula and anything else
            }
        }
        if (type == u"inlineStr"_s)
            return hasInline ? QVariant(inlineText) : QVariant();
        if (!hasV)
            return {};
        if (type == u"s"_s) {
            bool ok = false;
            const qint64 i = v.toLongLong(&ok);
            if (!ok || i < 0 || i >= qint64(m_strings.size()))
                throw err::corrupt(m_path);
            return m_strings[size_t(i)];
        }
        if (type == u"b"_s) {
            if (v == u"1"_s || v == u"true"_s)
                return true;
            if (v == u"0"_s || v == u"false"_s)
                return false;
            throw err::corrupt(m_path);
        }
        if (type.isEmpty() || type == u"n"_s) {
            bool ok = false;
            const double number = v.toDouble(&ok);
            if (!ok)
                throw err::corrupt(m_path);
            const NumberKind kind
                = style >= 0 && style < int(m_xfKinds.size()) ? m_xfKinds[size_t(style)] : NumberKind::Number;
            return numberValue(number, kind, m_date1904);
        }
        // "str" (a formula's text), "e" (an error such as "#N/A") and any other kind: the text.
        return decodeEscapes(v);
    }

    QString m_path;
    Limits m_limits;
    ZipPackage m_zip;
    std::vector<SheetPart> m_sheets;
    std::vector<QString> m_strings;
    std::vector<NumberKind> m_xfKinds;
    bool m_date1904 = false;
};

} // namespace

std::unique_ptr<Workbook> openXlsx(const QString& path, const Limits& limits)
{
    return std::make_unique<XlsxWorkbook>(path, limits);
}

} // namespace sheet
