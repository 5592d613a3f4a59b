// The HTML page, the OpenDocument text and the Word document: every caption and value escaped and
// read back as written, numbers and dates as the grid shows them, the packages' layout and
// well-formed parts.
#include "platform/export/DocxWriter.h"
#include "platform/export/ExportTestSupport.h"
#include "platform/export/HtmlWriter.h"
#include "platform/export/OdtWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using xport::ColumnKind;

namespace {

// Holds the characters that would break markup if written raw. The HTML test expects the double
// quotes escaped too, but the apostrophes left as they are.
const QString kHostile = u"<script>alert(\"x\")</script> & 'a'"_s;

// The first data row fills every column; the second has a line break inside a text and null for
// the number and the date, so the tests also see what an empty cell becomes. The amount has a
// display format: 1234.5 is expected as "1.234,50".
xtest::ListTable sampleTable()
{
    return xtest::ListTable(
        {
            xtest::col(u"<Kod>"_s),
            xtest::col(u"Açıklama"_s),
            xtest::col(u"Tutar"_s, ColumnKind::Number, u"###,###,##0.00"_s),
            xtest::col(u"Tarih"_s, ColumnKind::Date),
        },
        {
            { u"C-001"_s, kHostile, 1234.5, QDate(2024, 1, 31) },
            { u"C-002"_s, u"iki\nsatır"_s, QVariant(), QVariant() },
        });
}

// The texts of the table rows of an OpenDocument content, a line break read as "\n".
QList<QStringList> odtRows(const QByteArray& content, QString* error)
{
    // Text is added to the last cell of the last row, so a row must start before its cells and a
    // cell before its paragraphs.
    QList<QStringList> rows;
    QXmlStreamReader x(content);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"table-row")
            rows.append(QStringList());
        else if (x.name() == u"table-cell")
            rows.last().append(QString());
        else if (x.name() == u"line-break")
            rows.last().last() += u'\n';
        else if (x.name() == u"p") {
            // Reads on to the end of the paragraph, so text inside nested elements is gathered as
            // well, while blanks between the table's elements are left out. Line breaks inside a
            // paragraph are taken here and do not reach the branch above. The atEnd() test ends
            // the loop on broken XML, where the closing tag never comes.
            while (!(x.isEndElement() && x.name() == u"p") && !x.atEnd()) {
                x.readNext();
                if (x.isCharacters())
                    rows.last().last() += x.text();
                else if (x.isStartElement() && x.name() == u"line-break")
                    rows.last().last() += u'\n';
            }
        }
    }
    // Written only on failure, so the caller must pass a string that is still empty to tell the
    // two outcomes apart.
    if (x.hasError())
        *error = x.errorString();
    return rows;
}

// The texts of the table rows of a Word document, a line break read as "\n", and the paragraph
// alignment of each cell ("right" or empty).
struct DocxTable {
    // Both lists grow together: the alignment of a cell has the same row and column index as its
    // text.
    QList<QStringList> rows;
    QList<QStringList> alignments;
    // Counts the rows marked as headers, not the rows that hold captions.
    int headerRows = 0;
};
DocxTable docxTable(const QByteArray& document, QString* error)
{
    DocxTable t;
    QXmlStreamReader x(document);
    const QString w = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main"_s;
    while (!x.atEnd()) {
        x.readNext();
        // Elements are matched by namespace and local name, so the prefix the writer picks does
        // not matter.
        if (!x.isStartElement() || x.namespaceUri() != w)
            continue;
        if (x.name() == u"tr") {
            t.rows.append(QStringList());
            t.alignments.append(QStringList());
        } else if (x.name() == u"tblHeader") {
            ++t.headerRows;
        } else if (x.name() == u"tc") {
            t.rows.last().append(QString());
            t.alignments.last().append(QString());
        } else if (x.name() == u"jc") {
            // The attribute is looked up in the namespace too. A cell without this element keeps
            // the empty string it was given at its start.
            t.alignments.last().last() = x.attributes().value(w, u"val"_s).toString();
        } else if (x.name() == u"br") {
            t.rows.last().last() += u'\n';
        } else if (x.name() == u"t") {
            // Reads up to the closing tag and adds to what the cell has, so "iki", a break and
            // "satır" in separate elements come out as "iki\nsatır".
            t.rows.last().last() += x.readElementText();
        }
    }
    if (x.hasError())
        *error = x.errorString();
    return t;
}

// Every relationship of a relationships part: its target, resolved against `base`.
QStringList relationshipTargets(const QByteArray& rels, const QString& base)
{
    // Targets are relative to the folder of the part that owns the relationships, so "styles.xml"
    // with the base "word/" gives "word/styles.xml". The two are simply joined; the order of the
    // part is kept.
    QStringList out;
    QXmlStreamReader x(rels);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship")
            out << base + x.attributes().value(u"Target"_s).toString();
    return out;
}

bool wellFormed(const QByteArray& xml)
{
    // The parser finds an error only when it gets there, so the whole part is read before asking.
    // Empty bytes count as a failure.
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        x.readNext();
    return !x.hasError() && !xml.isEmpty();
}

} // namespace

TEST(HtmlWriter, EscapesEveryTextAndShowsNumbersAndDatesAsTheGrid)
{
    QTemporaryDir dir;
    auto table = sampleTable();
    const QString path = dir.filePath(u"liste.html"_s);
    QString error;
    ASSERT_TRUE(xport::writeHtml(table, path, u"Başlık <b>"_s, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray page = f.readAll();
    const QString text = QString::fromUtf8(page);
    EXPECT_TRUE(text.startsWith(u"<!DOCTYPE html>"_s));
    EXPECT_TRUE(text.contains(u"<meta charset=\"utf-8\">"_s));
    EXPECT_TRUE(text.contains(u"<title>Başlık &lt;b&gt;</title>"_s));
    EXPECT_TRUE(text.contains(u"<th>&lt;Kod&gt;</th><th>Açıklama</th>"_s));
    EXPECT_TRUE(text.contains(u"<td>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; 'a'</td>"_s));
    // Searches the raw bytes of the whole page, so an unescaped copy outside the checked cell
    // would be found as well.
    EXPECT_EQ(xtest::count(page, "<script"), 0);
    // The number cell carries a class and the date cell beside it none.
    EXPECT_TRUE(text.contains(u"<td class=\"n\">1.234,50</td><td>31.01.2024</td>"_s));
    // One caption row and two data rows.
    EXPECT_EQ(xtest::count(page, "<tr>"), 3);
    // The closing tags show that the page was written to its end.
    EXPECT_TRUE(text.endsWith(u"</table>\n</body>\n</html>\n"_s));
}

TEST(OdtWriter, PackageLayoutAndTheTableReadBack)
{
    QTemporaryDir dir;
    auto table = sampleTable();
    const QString path = dir.filePath(u"liste.odt"_s);
    QString error;
    ASSERT_TRUE(xport::writeOdt(table, path, u"Kordavin Zelvo - MS-Word"_s, &error)) << error.toStdString();

    // "mimetype" first, stored, with no extra field: its name at byte 30 and the type right after.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 30 bytes of fixed header and 8 of the name "mimetype" make 38; the type itself is 39 letters
    // long. Compression or an extra field would change or shift these bytes.
    const QByteArray head = f.read(38 + 39);
    EXPECT_TRUE(head.startsWith("PK\x03\x04"));
    EXPECT_EQ(head.mid(8, 2), QByteArray(2, '\0')); // method: stored
    EXPECT_EQ(head.mid(28, 2), QByteArray(2, '\0')); // extra field length
    EXPECT_EQ(head.mid(30), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
    // Compares the whole list, so both the order and the absence of further parts are checked.
    EXPECT_EQ(xtest::zipNames(path),
        (QStringList { u"mimetype"_s, u"content.xml"_s, u"styles.xml"_s, u"meta.xml"_s, u"META-INF/manifest.xml"_s }));
    // "mimetype" is left out because it is plain text, not XML.
    for (const char* part : { "content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml" })
        EXPECT_TRUE(wellFormed(xtest::zipEntry(path, part))) << part;
    const QByteArray manifest = xtest::zipEntry(path, "META-INF/manifest.xml");
    EXPECT_EQ(xtest::count(manifest, "manifest:full-path=\"(content|styles|meta)\\.xml\""), 3);
    EXPECT_TRUE(xtest::zipEntry(path, "meta.xml").contains("<dc:title>Kordavin Zelvo - MS-Word</dc:title>"));

    const QByteArray content = xtest::zipEntry(path, "content.xml");
    // The error string is still empty after the successful write, so anything in it now comes from
    // the reader.
    const QList<QStringList> rows = odtRows(content, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Null values must still give a cell, or the columns after them would shift.
    EXPECT_EQ(rows,
        (QList<QStringList> {
            { u"<Kod>"_s, u"Açıklama"_s, u"Tutar"_s, u"Tarih"_s },
            { u"C-001"_s, kHostile, u"1.234,50"_s, u"31.01.2024"_s },
            { u"C-002"_s, u"iki\nsatır"_s, QString(), QString() },
        }));
    // The cells carry their values beside the shown text.
    EXPECT_TRUE(content.contains("office:value-type=\"float\" office:value=\"1234.5\""));
    // The value is in ISO form, although the cell shows 31.01.2024.
    EXPECT_TRUE(content.contains("office:value-type=\"date\" office:date-value=\"2024-01-31\""));
    EXPECT_EQ(xtest::count(content, "<table:table-header-rows>"), 1);
}

TEST(OdtWriter, AFolderThatTakesNoFileGivesAnErrorAndNoFile)
{
    QTemporaryDir dir;
    // A plain file takes the name the path uses as a folder, so the output cannot be created
    // there, whatever the user's rights.
    QFile blocker(dir.filePath(u"dosya"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto table = sampleTable();
    QString error;
    EXPECT_FALSE(xport::writeOdt(table, dir.filePath(u"dosya/liste.odt"_s), {}, &error));
    EXPECT_TRUE(error.contains(u"dosyası oluşturulamadı"_s)) << error.toStdString();
    // Hidden entries are listed too, so a leftover temporary file would show; only the blocking
    // file may remain.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { u"dosya"_s });
}

TEST(DocxWriter, PackagePartsRelationshipsAndTheTableReadBack)
{
    QTemporaryDir dir;
    auto table = sampleTable();
    const QString path = dir.filePath(u"liste.docx"_s);
    QString error;
    ASSERT_TRUE(xport::writeDocx(table, path, u"Kordavin Zelvo - MS-Word"_s, &error)) << error.toStdString();

    const QStringList names = xtest::zipNames(path);
    // value(0) gives an empty string for an empty list, so an unreadable package fails the check
    // instead of stopping the program.
    EXPECT_EQ(names.value(0), u"[Content_Types].xml"_s);
    // Here each part, the relationships included, must be XML, so none is left out.
    for (const QString& part : names)
        EXPECT_TRUE(wellFormed(xtest::zipEntry(path, part.toUtf8().constData()))) << part.toStdString();
    // Every relationship leads to a part of the package, and every part has its content type.
    QStringList targets = relationshipTargets(xtest::zipEntry(path, "_rels/.rels"), {});
    targets += relationshipTargets(xtest::zipEntry(path, "word/_rels/document.xml.rels"), u"word/"_s);
    // The first relationships part is resolved from the package root, the second from "word/".
    EXPECT_EQ(targets, (QStringList { u"word/document.xml"_s, u"docProps/core.xml"_s, u"word/styles.xml"_s }));
    for (const QString& t : targets)
        EXPECT_TRUE(names.contains(t)) << t.toStdString();
    const QByteArray types = xtest::zipEntry(path, "[Content_Types].xml");
    EXPECT_TRUE(types.contains("PartName=\"/word/document.xml\" ContentType=\"application/"
                               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\""));
    // These two are checked by name only; the main document above also by its type.
    EXPECT_EQ(xtest::count(types, "PartName=\"/(word/styles|docProps/core)\\.xml\""), 2);
    EXPECT_TRUE(xtest::zipEntry(path, "docProps/core.xml").contains("<dc:title>Kordavin Zelvo - MS-Word</dc:title>"));

    const DocxTable t = docxTable(xtest::zipEntry(path, "word/document.xml"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(t.rows,
        (QList<QStringList> {
            { u"<Kod>"_s, u"Açıklama"_s, u"Tutar"_s, u"Tarih"_s },
            { u"C-001"_s, kHostile, u"1.234,50"_s, u"31.01.2024"_s },
            { u"C-002"_s, u"iki\nsatır"_s, QString(), QString() },
        }));
    EXPECT_EQ(t.headerRows, 1); // the captions repeat on every page
    // Only the number column is set to the right. The second data row has no amount but expects
    // the same, so the alignment follows the column, not the value; the captions have none.
    const QStringList number { QString(), QString(), u"right"_s, QString() };
    EXPECT_EQ(t.alignments, (QList<QStringList> { QStringList(4), number, number }));
}

TEST(DocxWriter, AFolderThatTakesNoFileGivesAnErrorAndNoFile)
{
    QTemporaryDir dir;
    // As in the OpenDocument test, a file stands where the path needs a folder.
    QFile blocker(dir.filePath(u"dosya"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto table = sampleTable();
    QString error;
    EXPECT_FALSE(xport::writeDocx(table, dir.filePath(u"dosya/liste.docx"_s), {}, &error));
    EXPECT_TRUE(error.contains(u"dosyası oluşturulamadı"_s)) << error.toStdString();
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { u"dosya"_s });
}
