/*
 * Writes a table as one HTML page straight into a QSaveFile: head and caption row first, then one
 * write per row, then the closing tags. Write failures are gathered in one flag, and
 * finishSaveFile receives it on success and failure alike.
 */
#include "platform/export/HtmlWriter.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace xport {

namespace {

// Characters that XML forbids are handled first, then markup characters are escaped: "a<b" becomes
// "a&lt;b".
QString escaped(const QString& text)
{
    return xmlSafe(text).toHtmlEscaped();
}

} // namespace

bool writeHtml(TableSource& source, const QString& path, const QString& title, QString* error, const Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = cannotCreateText(path, file.errorString());
        return false;
    }
    const QList<Column> columns = source.columns();
    // The title fills the only place marker in a single arg() call, so a title that itself
    // contains "%1" is not expanded again.
    QString out = uR"(<!DOCTYPE html>
<html lang="tr">
<head>
<meta charset="utf-8">
<title>%1</title>
<style>
table { border-collapse: collapse; font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; }
th, td { border: 1px solid #a0a0a0; padding: 2px 6px; vertical-align: top; }
th { background: #eeeeee; text-align: left; }
td.n { text-align: right; white-space: nowrap; }
</style>
</head>
<body>
<table>
<thead>
<tr>)"_s.arg(escaped(title));
    // Alignment is worked out once per column, so the row loop only looks it up.
    std::vector<bool> right;
    for (const Column& c : columns) {
        out += u"<th>"_s + escaped(c.caption) + u"</th>"_s;
        right.push_back(c.kind == ColumnKind::Number);
    }
    out += u"</tr>\n</thead>\n<tbody>\n"_s;
    bool ok = file.write(out.toUtf8()) >= 0;

    ProgressTicker ticker(progress, source.rowCount());
    for (bool more = ok && source.first(); more; more = source.next()) {
        // The buffer is started afresh for each row, so memory use does not grow with the table.
        out = u"<tr>"_s;
        for (int c = 0; c < int(columns.size()); ++c) {
            out += right[size_t(c)] ? u"<td class=\"n\">"_s : u"<td>"_s;
            out += escaped(shownText(source, columns[c], c));
            out += u"</td>"_s;
        }
        out += u"</tr>\n"_s;
        if (file.write(out.toUtf8()) < 0) {
            ok = false;
            break;
        }
        ticker.row();
    }
    ok = ok && file.write("</tbody>\n</table>\n</body>\n</html>\n") >= 0;
    return finishSaveFile(file, ok, path, error, ticker);
}

} // namespace xport
