#include "platform/export/CsvWriter.h"

#include "platform/util/Windows1254.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace xport {

namespace {

// A sign followed by digits and the grid's separators: a number as a list shows it ("-1.234,56",
// "+5", "-0.25"), which a spreadsheet reads as a number and never as a formula.
bool isShownNumber(const QString& text)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.size() < 2 || !digit(text.at(1)))
        return false;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!digit(c) && c != u'.' && c != u',')
            return false;
    }
    return true;
}

// A spreadsheet takes a value that starts with one of these as a formula.
bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c == u'=' || c == u'@' || c == u'\t')
        return true;
    return (c == u'+' || c == u'-') && !isShownNumber(text);
}

} // namespace

QString csvField(const QString& text)
{
    QString out;
    out.reserve(text.size() + 1);
    if (startsLikeAFormula(text))
        out.append(u'\'');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // CR LF is one line break: its LF gives the blank
        out.append(c == u';' || c == u'\r' || c == u'\n' ? QChar(u' ') : c);
    }
    return out;
}

bool writeCsv(TableSource& source, const QString& path, QString* error, const Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = cannotCreateText(path, file.errorString());
        return false;
    }
    ProgressTicker ticker(progress, source.rowCount());
    bool ok = true;
    QString line;
    for (bool table = true; ok && table; table = source.nextTable()) {
        const QList<Column> columns = source.columns();
        if (file.pos() > 0)
            line = u"\r\n"_s; // an empty line before each further table
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c > 0)
                line += u';';
            line += csvField(columns[c].caption);
        }
        line += u"\r\n"_s;
        ok = file.write(util::toWindows1254(line)) >= 0;
        for (bool more = ok && source.first(); more; more = source.next()) {
            line.clear();
            for (int c = 0; c < int(columns.size()); ++c) {
                if (c > 0)
                    line += u';'; // as many fields as the header: no separator after the last
                line += csvField(shownText(source, columns[c], c));
            }
            line += u"\r\n"_s;
            if (file.write(util::toWindows1254(line)) < 0) {
                ok = false;
                break;
            }
            ticker.row();
        }
        line.clear();
    }
    return finishSaveFile(file, ok, path, error, ticker);
}

} // namespace xport
