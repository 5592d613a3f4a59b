/*
 * Turns a TableSource into a word-processing package in two stages. writeDocument streams the
 * table row by row into a temporary file; writeDocx then packs that file, together with small
 * parts built in memory, into a zip at the target's temporary path. Commit comes last, so a
 * failure before it returns without replacing the target. Part names occur in the zip calls, in
 * contentTypesXml and in the relationships, and have to be changed in all of them together. The
 * source is read once, forwards, from first() through next().
 */
#include "platform/export/DocxWriter.h"

#include "platform/export/ZipPackage.h"

#include <QDateTime>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace xport {

// The file's own names: a unity build puts it beside the other writers.
namespace docx {
namespace {

// Namespace URIs are identifiers that a reader compares as exact strings, not addresses to load;
// one changed character makes the elements unknown to it.
const QString kW = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main"_s;
const QString kRel = u"http://schemas.openxmlformats.org/package/2006/relationships"_s;
const QString kTypes = u"http://schemas.openxmlformats.org/package/2006/content-types"_s;
const QString kCore = u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties"_s;
const QString kDc = u"http://purl.org/dc/elements/1.1/"_s;
const QString kDcTerms = u"http://purl.org/dc/terms/"_s;
const QString kXsi = u"http://www.w3.org/2001/XMLSchema-instance"_s;
// Only a prefix: writeDocx appends "officeDocument" or "styles" to it, so the closing slash has to
// stay.
const QString kRelTypes = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"_s;

// A4 in twentieths of a point, 1 cm margins: the table spans what is left.
constexpr int kPageWidth = 11906, kPageHeight = 16838, kMargin = 567;
// 11906 - 2 * 567 = 10772 twips.
constexpr int kTableWidth = kPageWidth - 2 * kMargin;

// WordprocessingML attributes are namespace-qualified, unlike those of the content types and
// relationships parts. The attribute goes to the element started last, so this must run before any
// text or child is written.
void wAttr(QXmlStreamWriter& x, const QString& name, const QString& value)
{
    x.writeAttribute(kW, name, value);
}

// The writer keeps an empty element's tag open until the next node, which is why the attribute can
// still follow it.
void wEmpty(QXmlStreamWriter& x, const QString& name, const QString& val)
{
    x.writeEmptyElement(kW, name);
    wAttr(x, u"val"_s, val);
}

// The size counts eighths of a point, so 4 is a half-point line. The side is the element's own
// name, such as "top" or "insideH".
void border(QXmlStreamWriter& x, const QString& side)
{
    x.writeEmptyElement(kW, side);
    wAttr(x, u"val"_s, u"single"_s);
    wAttr(x, u"sz"_s, u"4"_s);
    wAttr(x, u"space"_s, u"0"_s);
    wAttr(x, u"color"_s, u"808080"_s);
}

// One cell: a paragraph whose line breaks stay line breaks.
void cell(QXmlStreamWriter& x, int width, const QString& text, bool bold, bool right)
{
    // The cell properties must precede the content, and a cell needs at least one paragraph, so
    // "p" is written even when the text is empty.
    x.writeStartElement(kW, u"tc"_s);
    x.writeStartElement(kW, u"tcPr"_s);
    x.writeEmptyElement(kW, u"tcW"_s);
    wAttr(x, u"w"_s, QString::number(width));
    wAttr(x, u"type"_s, u"dxa"_s);
    x.writeEndElement();
    x.writeStartElement(kW, u"p"_s);
    if (right) {
        x.writeStartElement(kW, u"pPr"_s);
        wEmpty(x, u"jc"_s, u"right"_s);
        x.writeEndElement();
    }
    // Carriage returns go before the split, so "a\r\nb" gives "a" and "b" with nothing left over
    // at the end of the first line.
    const QStringList lines = xmlSafe(text).remove(u'\r').split(u'\n');
    // An empty text gives a paragraph without a run; otherwise one run holds all the lines, so the
    // bold setting is written once and covers them.
    if (!text.isEmpty()) {
        x.writeStartElement(kW, u"r"_s);
        if (bold) {
            x.writeStartElement(kW, u"rPr"_s);
            x.writeEmptyElement(kW, u"b"_s);
            x.writeEndElement();
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A break stands between lines, not after the last: "a\nb" becomes text, break, text.
            // An empty line in the middle still gets its own text element.
            if (i > 0)
                x.writeEmptyElement(kW, u"br"_s);
            x.writeStartElement(kW, u"t"_s);
            // Without this, Word drops blanks at the start and end of the text. The xml prefix is
            // predefined, so it needs no declaration.
            x.writeAttribute(u"xml:space"_s, u"preserve"_s);
            x.writeCharacters(lines[i]);
            x.writeEndElement();
        }
        x.writeEndElement(); // r
    }
    x.writeEndElement(); // p
    x.writeEndElement(); // tc
}

// The columns' widths in twips, shared out over the table's width as the screen's widths are.
QList<int> columnWidths(const QList<Column>& columns)
{
    // A column without a positive width counts as 100, both in the total and in its own share.
    // Widths 100, 200 and 0 total 400 and give 2693, 5386 and 2693 twips. Division rounds down, so
    // the sum can fall a few twips short: three equal columns get 3590 each, 10770 of 10772.
    QList<int> out;
    qint64 total = 0;
    for (const Column& c : columns)
        total += c.width > 0 ? c.width : 100;
    // The product is taken in 64 bits because a large screen width times 10772 would not fit an
    // int. qMax keeps the divisor at 1 or more.
    for (const Column& c : columns)
        out << int(qint64(kTableWidth) * (c.width > 0 ? c.width : 100) / qMax<qint64>(1, total));
    return out;
}

// word/document.xml into `out`; false when the source could not be written out.
bool writeDocument(TableSource& source, QIODevice& out, const Progress& progress)
{
    QXmlStreamWriter x(&out);
    x.writeStartDocument(u"1.0"_s, true);
    // Declared before the root is started, so the declaration lands on the root and covers every
    // w: name below it.
    x.writeNamespace(kW, u"w"_s);
    x.writeStartElement(kW, u"document"_s);
    x.writeStartElement(kW, u"body"_s);

    // Taken once: widths, captions and cells are all matched by position in this list.
    const QList<Column> columns = source.columns();
    const QList<int> widths = columnWidths(columns);
    x.writeStartElement(kW, u"tbl"_s);
    x.writeStartElement(kW, u"tblPr"_s);
    x.writeEmptyElement(kW, u"tblW"_s);
    wAttr(x, u"w"_s, QString::number(kTableWidth));
    wAttr(x, u"type"_s, u"dxa"_s);
    x.writeStartElement(kW, u"tblBorders"_s);
    for (const QString& side : { u"top"_s, u"left"_s, u"bottom"_s, u"right"_s, u"insideH"_s, u"insideV"_s })
        border(x, side);
    x.writeEndElement();
    // Fixed layout makes Word keep the given widths instead of fitting the columns to their
    // content.
    x.writeEmptyElement(kW, u"tblLayout"_s);
    wAttr(x, u"type"_s, u"fixed"_s);
    x.writeEndElement(); // tblPr
    // The grid repeats the widths that each cell states in its tcW; both come from the same list,
    // so they agree.
    x.writeStartElement(kW, u"tblGrid"_s);
    for (int w : widths) {
        x.writeEmptyElement(kW, u"gridCol"_s);
        wAttr(x, u"w"_s, QString::number(w));
    }
    x.writeEndElement();

    // The caption row repeats at the top of every page.
    x.writeStartElement(kW, u"tr"_s);
    x.writeStartElement(kW, u"trPr"_s);
    x.writeEmptyElement(kW, u"tblHeader"_s);
    x.writeEndElement();
    for (int c = 0; c < int(columns.size()); ++c)
        cell(x, widths[c], columns[c].caption, true, false);
    x.writeEndElement();

    ProgressTicker ticker(progress, source.rowCount());
    // A source without rows skips the loop and leaves a table with just its caption row.
    for (bool more = source.first(); more; more = source.next()) {
        x.writeStartElement(kW, u"tr"_s);
        for (int c = 0; c < int(columns.size()); ++c)
            cell(x, widths[c], shownText(source, columns[c], c), false, columns[c].kind == ColumnKind::Number);
        x.writeEndElement();
        ticker.row();
        // Checked after each row, so a full disk ends the export there instead of after the whole
        // source has been read.
        if (x.hasError())
            return false;
    }
    x.writeEndElement(); // tbl

    // A body ends with a paragraph, not a table; then the page.
    x.writeEmptyElement(kW, u"p"_s);
    // The section properties must be the last child of the body. Page size and margins here are
    // the constants from which kTableWidth is derived, so the table fits between the margins.
    x.writeStartElement(kW, u"sectPr"_s);
    x.writeEmptyElement(kW, u"pgSz"_s);
    wAttr(x, u"w"_s, QString::number(kPageWidth));
    wAttr(x, u"h"_s, QString::number(kPageHeight));
    x.writeEmptyElement(kW, u"pgMar"_s);
    for (const QString& side : { u"top"_s, u"right"_s, u"bottom"_s, u"left"_s })
        wAttr(x, side, QString::number(kMargin));
    for (const QString& side : { u"header"_s, u"footer"_s, u"gutter"_s })
        wAttr(x, side, u"0"_s);
    x.writeEndElement(); // sectPr
    x.writeEndElement(); // body
    // Also closes the document element, which has no end call of its own.
    x.writeEndDocument();
    ticker.finish();
    // Catches a write error that arose after the last row's check.
    return !x.hasError();
}

// Sets the defaults that the cells rely on, since a cell's run states nothing but bold. Font sizes
// count half points, so 18 is 9 pt.
QByteArray stylesXml()
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(u"1.0"_s, true);
    x.writeNamespace(kW, u"w"_s);
    x.writeStartElement(kW, u"styles"_s);
    x.writeStartElement(kW, u"docDefaults"_s);
    x.writeStartElement(kW, u"rPrDefault"_s);
    x.writeStartElement(kW, u"rPr"_s);
    x.writeEmptyElement(kW, u"rFonts"_s);
    // Word picks the font by script class, so the same name is given for all four; a class left
    // out could show in another font.
    for (const QString& script : { u"ascii"_s, u"hAnsi"_s, u"eastAsia"_s, u"cs"_s })
        wAttr(x, script, u"Arial"_s);
    wEmpty(x, u"sz"_s, u"18"_s);
    wEmpty(x, u"szCs"_s, u"18"_s);
    wEmpty(x, u"lang"_s, u"tr-TR"_s);
    x.writeEndElement(); // rPr
    x.writeEndElement(); // rPrDefault
    x.writeStartElement(kW, u"pPrDefault"_s);
    x.writeStartElement(kW, u"pPr"_s);
    x.writeEmptyElement(kW, u"spacing"_s);
    wAttr(x, u"after"_s, u"0"_s);
    // With the "auto" rule the value counts 240ths of a line: 240 is single spacing. Together with
    // no space after a paragraph it keeps the rows tight.
    wAttr(x, u"line"_s, u"240"_s);
    wAttr(x, u"lineRule"_s, u"auto"_s);
    x.writeEndElement(); // pPr
    x.writeEndElement(); // pPrDefault
    x.writeEndElement(); // docDefaults
    x.writeStartElement(kW, u"style"_s);
    wAttr(x, u"type"_s, u"paragraph"_s);
    wAttr(x, u"default"_s, u"1"_s);
    wAttr(x, u"styleId"_s, u"Normal"_s);
    wEmpty(x, u"name"_s, u"Normal"_s);
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Title, creator and creation time. An empty title leaves its element out rather than writing an
// empty one.
QByteArray coreXml(const QString& title)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(u"1.0"_s, true);
    x.writeNamespace(kCore, u"cp"_s);
    x.writeNamespace(kDc, u"dc"_s);
    x.writeNamespace(kDcTerms, u"dcterms"_s);
    x.writeNamespace(kXsi, u"xsi"_s);
    x.writeStartElement(kCore, u"coreProperties"_s);
    if (!title.isEmpty())
        x.writeTextElement(kDc, u"title"_s, xmlSafe(title));
    x.writeTextElement(kDc, u"creator"_s, u"Kordavin Zelvo"_s);
    x.writeStartElement(kDcTerms, u"created"_s);
    // The type's value is plain text that contains a prefix, so it is right only while kDcTerms is
    // declared as "dcterms" above.
    x.writeAttribute(kXsi, u"type"_s, u"dcterms:W3CDTF"_s);
    // The format ends in a literal Z, which means UTC, so the time must be taken in UTC as well.
    x.writeCharacters(QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-ddTHH:mm:ssZ"_s));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Gives each part its media type: by extension for the general case, then by name for the parts
// whose type is more specific than plain XML. A part with a type of its own that is added to the
// zip needs an entry here.
QByteArray contentTypesXml()
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(u"1.0"_s, true);
    x.writeDefaultNamespace(kTypes);
    x.writeStartElement(kTypes, u"Types"_s);
    const std::pair<QString, QString> defaults[] = {
        { u"rels"_s, u"application/vnd.openxmlformats-package.relationships+xml"_s },
        { u"xml"_s, u"application/xml"_s },
    };
    for (const auto& [extension, type] : defaults) {
        x.writeEmptyElement(kTypes, u"Default"_s);
        x.writeAttribute(u"Extension"_s, extension);
        x.writeAttribute(u"ContentType"_s, type);
    }
    // Part names start with a slash here, while the zip entries in writeDocx are named without
    // one.
    const std::pair<QString, QString> parts[] = {
        { u"/word/document.xml"_s,
            u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"_s },
        { u"/word/styles.xml"_s, u"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"_s },
        { u"/docProps/core.xml"_s, u"application/vnd.openxmlformats-package.core-properties+xml"_s },
    };
    for (const auto& [part, type] : parts) {
        x.writeEmptyElement(kTypes, u"Override"_s);
        x.writeAttribute(u"PartName"_s, part);
        x.writeAttribute(u"ContentType"_s, type);
    }
    x.writeEndDocument();
    return out;
}

// Ids count up from rId1 in list order and are unique within one part. A target is relative to the
// folder of the part that owns the relationships: "styles.xml" listed for word/document.xml means
// word/styles.xml.
QByteArray relationshipsXml(std::initializer_list<std::pair<QString, QString>> targets)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(u"1.0"_s, true);
    x.writeDefaultNamespace(kRel);
    x.writeStartElement(kRel, u"Relationships"_s);
    int id = 0;
    for (const auto& [type, target] : targets) {
        x.writeEmptyElement(kRel, u"Relationship"_s);
        x.writeAttribute(u"Id"_s, u"rId%1"_s.arg(++id));
        x.writeAttribute(u"Type"_s, type);
        x.writeAttribute(u"Target"_s, target);
    }
    x.writeEndDocument();
    return out;
}

} // namespace
} // namespace docx

// Each step that can fail returns false at once; prepare and commit are handed the error pointer
// themselves, the other steps fill it here.
bool writeDocx(TableSource& source, const QString& path, const QString& title, QString* error, const Progress& progress)
{
    TargetFile target(path);
    if (!target.prepare(error))
        return false;
    // The table can be large: it goes to a file that the package reads when closed.
    QTemporaryFile document;
    if (!document.open()) {
        if (error)
            *error = cannotCreateText(document.fileTemplate(), document.errorString());
        return false;
    }
    // The zip reads this file by its name, so buffered bytes must be flushed to it first. The file
    // is declared before the zip and so outlives it.
    if (!docx::writeDocument(source, document, progress) || !document.flush()) {
        if (error)
            *error = cannotWriteText(document.fileName(), document.errorString());
        return false;
    }

    ZipPackage zip(target.tempPath());
    if (!zip.isOpen()) {
        if (error)
            *error = cannotCreateText(path, zip.reason());
        return false;
    }
    // The chain stops at the first call that fails. Closing belongs to it, since the document file
    // is read only then and can still fail.
    const bool ok = zip.addData("[Content_Types].xml", docx::contentTypesXml())
        && zip.addData("_rels/.rels",
            docx::relationshipsXml({
                { docx::kRelTypes + u"officeDocument"_s, u"word/document.xml"_s },
                { u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"_s,
                    u"docProps/core.xml"_s },
            }))
        && zip.addFile("word/document.xml", document.fileName())
        && zip.addData("word/_rels/document.xml.rels",
            docx::relationshipsXml({ { docx::kRelTypes + u"styles"_s, u"styles.xml"_s } }))
        && zip.addData("word/styles.xml", docx::stylesXml()) && zip.addData("docProps/core.xml", docx::coreXml(title))
        && zip.close();
    if (!ok) {
        if (error)
            *error = cannotWriteText(path, zip.reason());
        return false;
    }
    return target.commit(error);
}

} // namespace xport
