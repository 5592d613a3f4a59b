/*
 * Turns line-based table definitions into SchemaTable values in one pass over the text. A table
 * line opens a new entry, and each later column or index line goes to the entry opened last, so
 * the order of the lines decides what belongs where. readSchemaFolder joins the parsed files into
 * one list, and a fault ends the whole read with an exception instead of a partial list.
 */
#include "core/data/SchemaSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {
[[noreturn]] void fault(const QString& file, int line, const QString& what)
{
    throw std::runtime_error((file + u":"_s + QString::number(line) + u": "_s + what).toStdString());
}
} // namespace

QVector<SchemaTable> parseSchemaSource(const QString& text, const QString& fileName)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    QVector<SchemaTable> tables;
    QString pendingComment;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            // Only the last comment line before a table line is kept; the table line takes and
            // clears it, so the next table does not inherit it.
            pendingComment = line.mid(1).trimmed();
            continue;
        }
        const QStringList w = line.split(blanks);
        if (w[0] == u"table"_s) {
            if (w.size() != 3 || (w[2] != u"system"_s && w[2] != u"company"_s))
                fault(fileName, n + 1, u"expected: table NAME system|company"_s);
            tables.push_back({w[1], w[2] == u"system"_s, pendingComment, {}, {}});
            pendingComment.clear();
            continue;
        }
        if (tables.isEmpty())
            fault(fileName, n + 1, u"column before the first table"_s);
        SchemaTable& t = tables.back();
        if (w[0] == u"index"_s || w[0] == u"unique"_s) {
            if (w.size() != 2)
                fault(fileName, n + 1, u"expected: index COL[,COL]"_s);
            t.indexes.push_back({w[1].split(u','), w[0] == u"unique"_s});
            continue;
        }
        if (w.size() < 2)
            fault(fileName, n + 1, u"expected: NAME TYPE [DEFAULT]"_s);
        SchemaColumn c{w[0], w[1], {}};
        // The search starts behind the name, so a type word that also occurs in the name is not
        // found too early. For "BORC FLOAT 0" it starts at position 4 and leaves "0". Cutting the
        // line keeps the blanks inside a default.
        if (w.size() > 2) // the default is the rest of the line, as written
            c.defaultValue = line.mid(line.indexOf(w[1], w[0].size()) + w[1].size()).trimmed();
        t.columns.push_back(c);
    }
    return tables;
}

QVector<SchemaTable> readSchemaFolder(const QString& folder)
{
    QVector<SchemaTable> all;
    const QDir dir(folder);
    const QStringList files = dir.entryList({u"*.schema"_s}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error((u"no table definitions in "_s + folder).toStdString());
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error((u"cannot read "_s + dir.filePath(f)).toStdString());
        all += parseSchemaSource(QString::fromUtf8(file.readAll()), f);
    }
    return all;
}
