/*
 * Turns a TableSource into an OpenDocument text package. writeContent streams the table into a
 * temporary file, and writeOdt packs it with styles, metadata and manifest built in memory, then
 * commits the finished zip to the target. Cells carry a typed value beside the shown text where
 * the column's kind and value allow it. The parts are linked by name: styles defined in the
 * content are referred to further down in it, and the manifest lists the XML parts that are
 * packed.
 */
#include "platform/export/OdtWriter.h"

#include "platform/export/ZipPackage.h"

#include <QDateTime>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace xport {

namespace {

// As in any XML, these identify vocabularies by exact string; the prefixes chosen at startDocument
// are free, the URIs are not.
const QString kOffice = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
const QString kStyle = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"_s;
const QString kText = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;
const QString kTable = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
const QString kFo = u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"_s;
const QString kSvg = u"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"_s;
const QString kMeta = u"urn:oasis:names:tc:opendocument:xmlns:meta:1.0"_s;
const QString kDc = u"http://purl.org/dc/elements/1.1/"_s;
const QString kManifest = u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"_s;
// Used twice, as the content of the "mimetype" entry and as the manifest's type for "/"; the two
// must agree.
constexpr char kMimeType[] = "application/vnd.oasis.opendocument.text";

// The list's first namespace is also the root element's, so it must not be empty and its order
// matters. It must include kOffice too, because the version attribute belongs to that namespace.
void startDocument(QXmlStreamWriter& x, const QString& root, std::initializer_list<std::pair<QString, QString>> ns)
{
    x.writeStartDocument();
    // Written before the root is started, so that the declarations land on the root.
    for (const auto& [prefix, uri] : ns)
        x.writeNamespace(uri, prefix);
    x.writeStartElement(ns.begin()->second, root);
    x.writeAttribute(kOffice, u"version"_s, u"1.3"_s);
}

// Leaves the style element open: the caller adds the properties and then ends it.
void style(QXmlStreamWriter& x, const QString& name, const QString& family)
{
    x.writeStartElement(kStyle, u"style"_s);
    x.writeAttribute(kStyle, u"name"_s, name);
    x.writeAttribute(kStyle, u"family"_s, family);
}

// A paragraph whose line breaks stay line breaks.
void paragraph(QXmlStreamWriter& x, const QString& styleName, const QString& text)
{
    x.writeStartElement(kText, u"p"_s);
    // An empty name leaves the attribute out, and the paragraph takes the default style.
    if (!styleName.isEmpty())
        x.writeAttribute(kText, u"style-name"_s, styleName);
    // Splitting an empty text still gives one empty line, so the loop writes no break and the cell
    // keeps an empty paragraph.
    const QStringList lines = xmlSafe(text).split(QChar(u'\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            x.writeEmptyElement(kText, u"line-break"_s);
        QString line = lines[i];
        // After the split at LF, a CR LF pair has left its CR at the end of the line.
        line.remove(u'\r');
        x.writeCharacters(line);
    }
    x.writeEndElement();
}

// Leaves the cell open so that the caller can add its value attributes, which must come before the
// paragraph.
void startCell(QXmlStreamWriter& x)
{
    x.writeStartElement(kTable, u"table-cell"_s);
    x.writeAttribute(kTable, u"style-name"_s, u"Hucre"_s);
}

// A bare date is first given midnight so that both types share one path. Midnight then yields the
// date alone, "2024-03-05"; a time of day yields "2024-03-05T14:30:00". An invalid value yields an
// empty string, by which writeContent knows to write no date.
QString isoDate(const QVariant& v)
{
    const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    if (!dt.isValid())
        return {};
    return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

// content.xml into `out`; false when the source could not be written out.
bool writeContent(TableSource& source, QIODevice& out, const Progress& progress)
{
    QXmlStreamWriter x(&out);
    startDocument(x, u"document-content"_s,
        { { u"office"_s, kOffice }, { u"style"_s, kStyle }, { u"text"_s, kText }, { u"table"_s, kTable },
            { u"fo"_s, kFo } });
    const QList<Column> columns = source.columns();

    // Automatic styles have to stand before the body. Their names are repeated as plain text in
    // the table below, so renaming one means changing both places.
    x.writeStartElement(kOffice, u"automatic-styles"_s);
    style(x, u"Tablo"_s, u"table"_s);
    x.writeEmptyElement(kStyle, u"table-properties"_s);
    // The page width of 21 cm less two margins of 1 cm, as stylesXml sets them.
    x.writeAttribute(kStyle, u"width"_s, u"19cm"_s);
    x.writeAttribute(kTable, u"align"_s, u"margins"_s);
    x.writeEndElement();
    for (int c = 0; c < int(columns.size()); ++c) {
        style(x, u"Tablo.S%1"_s.arg(c + 1), u"table-column"_s);
        x.writeEmptyElement(kStyle, u"table-column-properties"_s);
        // The star marks a relative width: "120*" and "240*" make the second column twice as wide
        // as the first. A column without a positive width counts as 100.
        x.writeAttribute(kStyle, u"rel-column-width"_s, u"%1*"_s.arg(columns[c].width > 0 ? columns[c].width : 100));
        x.writeEndElement();
    }
    style(x, u"Hucre"_s, u"table-cell"_s);
    x.writeEmptyElement(kStyle, u"table-cell-properties"_s);
    x.writeAttribute(kFo, u"border"_s, u"0.5pt solid #808080"_s);
    x.writeAttribute(kFo, u"padding"_s, u"0.05cm"_s);
    x.writeEndElement();
    style(x, u"Baslik"_s, u"paragraph"_s);
    x.writeEmptyElement(kStyle, u"text-properties"_s);
    x.writeAttribute(kFo, u"font-weight"_s, u"bold"_s);
    x.writeEndElement();
    style(x, u"Sayi"_s, u"paragraph"_s);
    x.writeEmptyElement(kStyle, u"paragraph-properties"_s);
    x.writeAttribute(kFo, u"text-align"_s, u"end"_s);
    x.writeEndElement();
    x.writeEndElement(); // automatic-styles

    x.writeStartElement(kOffice, u"body"_s);
    x.writeStartElement(kOffice, u"text"_s);
    x.writeStartElement(kTable, u"table"_s);
    x.writeAttribute(kTable, u"name"_s, u"Liste"_s);
    x.writeAttribute(kTable, u"style-name"_s, u"Tablo"_s);
    // The numbers run from 1 exactly as in the style loop above, which ties each column to its
    // width.
    for (int c = 0; c < int(columns.size()); ++c) {
        x.writeEmptyElement(kTable, u"table-column"_s);
        x.writeAttribute(kTable, u"style-name"_s, u"Tablo.S%1"_s.arg(c + 1));
    }
    // Rows inside this element are repeated at the top of each page the table runs on to.
    x.writeStartElement(kTable, u"table-header-rows"_s);
    x.writeStartElement(kTable, u"table-row"_s);
    for (const Column& col : columns) {
        startCell(x);
        x.writeAttribute(kOffice, u"value-type"_s, u"string"_s);
        paragraph(x, u"Baslik"_s, col.caption);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement(); // table-header-rows

    ProgressTicker ticker(progress, source.rowCount());
    for (bool more = source.first(); more; more = source.next()) {
        x.writeStartElement(kTable, u"table-row"_s);
        for (int c = 0; c < int(columns.size()); ++c) {
            const Column& col = columns[c];
            // A text column needs just its shown text, so its value is not fetched separately
            // here.
            const QVariant v = col.kind == ColumnKind::Text ? QVariant() : source.value(c);
            startCell(x);
            QString paragraphStyle;
            switch (col.kind) {
            case ColumnKind::Number: {
                bool ok = false;
                const double d = v.toDouble(&ok);
                // A null or a value that is no number gets no type or value attribute, so it is
                // not recorded as 0; its shown text is still written.
                if (!v.isNull() && ok) {
                    x.writeAttribute(kOffice, u"value-type"_s, u"float"_s);
                    // 17 significant digits are enough to read back the same double: 0.1 is
                    // written as "0.10000000000000001". QString::number uses a decimal point in
                    // every locale, as the format requires, while the shown text keeps the grid's
                    // form.
                    x.writeAttribute(kOffice, u"value"_s, QString::number(d, 'g', 17));
                }
                // Set outside the check, so an empty number cell is aligned like the rest of its
                // column.
                paragraphStyle = u"Sayi"_s;
                break;
            }
            case ColumnKind::Date:
            case ColumnKind::DateTime:
                if (const QString iso = isoDate(v); !iso.isEmpty()) {
                    x.writeAttribute(kOffice, u"value-type"_s, u"date"_s);
                    x.writeAttribute(kOffice, u"date-value"_s, iso);
                }
                break;
            case ColumnKind::Boolean:
                // A null stays untyped instead of being written as false.
                if (!v.isNull()) {
                    x.writeAttribute(kOffice, u"value-type"_s, u"boolean"_s);
                    x.writeAttribute(kOffice, u"boolean-value"_s, v.toBool() ? u"true"_s : u"false"_s);
                }
                break;
            case ColumnKind::Text:
                x.writeAttribute(kOffice, u"value-type"_s, u"string"_s);
                break;
            }
            // Writing the paragraph closes the cell's start tag, so the attributes above cannot be
            // moved below it.
            paragraph(x, paragraphStyle, shownText(source, col, c));
            x.writeEndElement();
        }
        x.writeEndElement();
        ticker.row();
        // Stops at the first row that the device refuses instead of reading the rest of the
        // source.
        if (x.hasError())
            return false;
    }
    x.writeEndElement(); // table
    x.writeEndElement(); // text
    x.writeEndElement(); // body
    x.writeEndDocument();
    ticker.finish();
    // Covers what was written after the last row, and the whole part when there were no rows.
    return !x.hasError();
}

// Holds what the content leaves unsaid: the default font and size, and the page. The page layout
// reaches the document through the master page, which names it.
QByteArray stylesXml()
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    startDocument(x, u"document-styles"_s,
        { { u"office"_s, kOffice }, { u"style"_s, kStyle }, { u"fo"_s, kFo }, { u"svg"_s, kSvg } });
    x.writeStartElement(kOffice, u"font-face-decls"_s);
    x.writeEmptyElement(kStyle, u"font-face"_s);
    x.writeAttribute(kStyle, u"name"_s, u"Liberation Sans"_s);
    // The inner quotes belong to the value, because the family name contains a blank.
    x.writeAttribute(kSvg, u"font-family"_s, u"'Liberation Sans'"_s);
    x.writeEndElement();
    x.writeStartElement(kOffice, u"styles"_s);
    x.writeStartElement(kStyle, u"default-style"_s);
    x.writeAttribute(kStyle, u"family"_s, u"paragraph"_s);
    x.writeEmptyElement(kStyle, u"text-properties"_s);
    x.writeAttribute(kStyle, u"font-name"_s, u"Liberation Sans"_s);
    x.writeAttribute(kFo, u"font-size"_s, u"9pt"_s);
    x.writeEndElement();
    x.writeEndElement(); // styles
    x.writeStartElement(kOffice, u"automatic-styles"_s);
    x.writeStartElement(kStyle, u"page-layout"_s);
    x.writeAttribute(kStyle, u"name"_s, u"Sayfa"_s);
    x.writeEmptyElement(kStyle, u"page-layout-properties"_s);
    x.writeAttribute(kFo, u"page-width"_s, u"21cm"_s);
    x.writeAttribute(kFo, u"page-height"_s, u"29.7cm"_s);
    x.writeAttribute(kStyle, u"print-orientation"_s, u"portrait"_s);
    // Changing these margins or the page width also changes the room for the table, whose 19 cm
    // are fixed in writeContent.
    for (const QString& side : { u"top"_s, u"bottom"_s, u"left"_s, u"right"_s })
        x.writeAttribute(kFo, u"margin-"_s + side, u"1cm"_s);
    x.writeEndElement();
    x.writeEndElement(); // automatic-styles
    x.writeStartElement(kOffice, u"master-styles"_s);
    x.writeEmptyElement(kStyle, u"master-page"_s);
    x.writeAttribute(kStyle, u"name"_s, u"Standard"_s);
    // Must equal the layout's name above, or the page size and margins are not applied.
    x.writeAttribute(kStyle, u"page-layout-name"_s, u"Sayfa"_s);
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QByteArray metaXml(const QString& title)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    startDocument(x, u"document-meta"_s, { { u"office"_s, kOffice }, { u"meta"_s, kMeta }, { u"dc"_s, kDc } });
    x.writeStartElement(kOffice, u"meta"_s);
    x.writeTextElement(kMeta, u"generator"_s, u"Kordavin Zelvo"_s);
    if (!title.isEmpty())
        x.writeTextElement(kDc, u"title"_s, xmlSafe(title));
    // Local time, written without a zone, so no Z is appended.
    x.writeTextElement(kMeta, u"creation-date"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Lists the package itself and its three XML parts. An XML part added to the zip in writeOdt needs
// an entry here as well.
QByteArray manifestXml()
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeNamespace(kManifest, u"manifest"_s);
    x.writeStartElement(kManifest, u"manifest"_s);
    x.writeAttribute(kManifest, u"version"_s, u"1.3"_s);
    const std::pair<QString, QString> entries[] = {
        { u"/"_s, QString::fromLatin1(kMimeType) },
        { u"content.xml"_s, u"text/xml"_s },
        { u"styles.xml"_s, u"text/xml"_s },
        { u"meta.xml"_s, u"text/xml"_s },
    };
    for (const auto& [path, type] : entries) {
        x.writeEmptyElement(kManifest, u"file-entry"_s);
        x.writeAttribute(kManifest, u"full-path"_s, path);
        // The entry "/" stands for the whole package, so it alone carries the version of the
        // format.
        if (path == u"/")
            x.writeAttribute(kManifest, u"version"_s, u"1.3"_s);
        x.writeAttribute(kManifest, u"media-type"_s, type);
    }
    x.writeEndDocument();
    return out;
}

} // namespace

bool writeOdt(TableSource& source, const QString& path, const QString& title, QString* error, const Progress& progress)
{
    TargetFile target(path);
    if (!target.prepare(error))
        return false;
    // The table's content can be large: it goes to a file that the package reads when closed.
    QTemporaryFile content;
    if (!content.open()) {
        if (error)
            *error = cannotCreateText(content.fileTemplate(), content.errorString());
        return false;
    }
    // The content is packed by file name, so it must be flushed to disk before addFile is given
    // that name.
    if (!writeContent(source, content, progress) || !content.flush()) {
        if (error)
            *error = cannotWriteText(content.fileName(), content.errorString());
        return false;
    }

    ZipPackage zip(target.tempPath());
    if (!zip.isOpen()) {
        if (error)
            *error = cannotCreateText(path, zip.reason());
        return false;
    }
    // OpenDocument wants "mimetype" as the first entry, stored uncompressed, so that the type can
    // be recognised from the first bytes of the file. This call must therefore stay at the head of
    // the chain. A failed call skips the rest, and closing counts as one of the steps because the
    // content file is read then.
    const bool ok = zip.addData("mimetype", QByteArray(kMimeType), true)
        && zip.addFile("content.xml", content.fileName()) && zip.addData("styles.xml", stylesXml())
        && zip.addData("meta.xml", metaXml(title)) && zip.addData("META-INF/manifest.xml", manifestXml())
        && zip.close();
    if (!ok) {
        if (error)
            *error = cannotWriteText(path, zip.reason());
        return false;
    }
    // Reached only with a closed zip, so the target receives a complete package.
    return target.commit(error);
}

} // namespace xport
