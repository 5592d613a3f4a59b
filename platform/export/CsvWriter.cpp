#include "platform/export/CsvWriter.h"

#include "platform/util/Windows1254.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace xport {

QString csvField(const QString& text)
{
    QString out;
    out.reserve(text.size());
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
                line += csvField(shownText(source, columns[c], c));
                line += u';';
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
