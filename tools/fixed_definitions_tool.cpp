// Builds the fixed-definitions database from the code lists:
//   fixed_definitions_tool <folder with istisna.tsv, tevkifat.tsv, ozelmatrah.tsv> <output file>
// Each list is a UTF-8 file with one header line and TAB-separated columns; its rows go into their
// table in file order. Codes stay text ("001" keeps its zero). The explanation list starts empty.
// The description columns are wider than the official 225 characters: three official texts are
// longer, and a size-aware editor would otherwise cut them.
#include "core/data/SqliteDdl.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CodeList {
    QString file;
    QString table;
    QVector<DdlColumn> columns; // the key first, then the file's columns, then SikKullanilan
    QStringList header;         // the file's columns, as its header names them
};

const QVector<CodeList>& codeLists()
{
    static const DdlColumn kodu{u"kodu"_s, u"NVARCHAR(20)"_s, {}};
    static const DdlColumn aciklama{u"aciklama"_s, u"NVARCHAR(500)"_s, {}};
    static const DdlColumn sik{u"SikKullanilan"_s, u"BIT"_s, u"0"_s};
    static const QVector<CodeList> lists = {
        {u"istisna.tsv"_s, u"efatura_istisnakodlist"_s,
         {{u"istisnakodid"_s, u"ID"_s, {}}, kodu, aciklama, sik}, {u"kodu"_s, u"aciklama"_s}},
        {u"tevkifat.tsv"_s, u"efatura_tevkifatkodlist"_s,
         {{u"tevkifatkodid"_s, u"ID"_s, {}}, kodu, aciklama, {u"payOran"_s, u"INT"_s, u"0"_s},
          {u"paydaOran"_s, u"INT"_s, u"0"_s}, sik},
         {u"kodu"_s, u"aciklama"_s, u"payOran"_s, u"paydaOran"_s}},
        {u"ozelmatrah.tsv"_s, u"efatura_ozelmatrah"_s,
         {{u"ozelmatrahkodid"_s, u"ID"_s, {}}, kodu, aciklama, sik}, {u"kodu"_s, u"aciklama"_s}},
    };
    return lists;
}

const QVector<DdlColumn> kAciklamaList = {{u"aciklamaid"_s, u"ID"_s, {}},
                                          {u"kodu"_s, u"NVARCHAR(20)"_s, {}},
                                          {u"turu"_s, u"NVARCHAR(50)"_s, {}},
                                          {u"aciklama"_s, u"NTEXT"_s, {}},
                                          {u"SikKullanilan"_s, u"BIT"_s, u"0"_s}};

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The rows of a list as bound values; the header must name the expected columns.
QVector<QVariantList> readList(const QString& folder, const CodeList& list)
{
    QFile f(folder + u'/' + list.file);
    if (!f.open(QIODevice::ReadOnly))
        fail(f.fileName() + u": "_s + f.errorString());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (lines.isEmpty() || lines.first().trimmed().split(u'\t') != list.header)
        fail(f.fileName() + u": the header must be "_s + list.header.join(u' '));
    QVector<QVariantList> rows;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(u'\t');
        const QString where = f.fileName() + u":"_s + QString::number(n + 1) + u": "_s;
        if (cells.size() != list.header.size())
            fail(where + u"expected "_s + QString::number(list.header.size()) + u" columns"_s);
        if (cells[0].trimmed().isEmpty() || cells[1].trimmed().isEmpty())
            fail(where + u"empty code or description"_s);
        QVariantList row{cells[0], cells[1]}; // as written: the texts are the official ones
        for (qsizetype i = 2; i < cells.size(); ++i) {
            bool ok = false;
            const int v = cells[i].trimmed().toInt(&ok);
            if (!ok)
                fail(where + list.header[i] + u" is not a whole number"_s);
            row << v;
        }
        rows << row;
    }
    return rows;
}

void createTable(db::Connection& c, const QString& table, const QVector<DdlColumn>& columns)
{
    c.exec(sqliteCreateTable(table, {}, columns));
    for (const QString& s : sqliteBooleanTriggerStatements(table, {u"SikKullanilan"_s}, {}, false))
        c.exec(s);
}

void write(const QString& folder, const QString& path)
{
    QVector<QVector<QVariantList>> rows;
    for (const CodeList& list : codeLists())
        rows << readList(folder, list);

    // Built under another name, so that a failed run leaves no file that looks finished.
    const QString building = path + u".yapiliyor"_s;
    for (const QString& f : {building, building + u"-wal"_s, building + u"-shm"_s})
        QFile::remove(f);
    const QString cs = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + building + u";Persist Security Info=False"_s;
    db::Connection::createDatabaseFile(cs);
    {
        auto c = db::Connection::open(cs);
        db::Transaction tx(*c);
        for (qsizetype k = 0; k < codeLists().size(); ++k) {
            const CodeList& list = codeLists()[k];
            createTable(*c, list.table, list.columns);
            const QString insert = u"INSERT INTO "_s + list.table + u" ("_s + list.header.join(u',') + u") VALUES (?"_s
                                   + u",?"_s.repeated(list.header.size() - 1) + u')';
            for (const QVariantList& row : rows[k])
                c->exec(insert, row);
        }
        createTable(*c, u"Aciklama_List"_s, kAciklamaList);
        tx.commit();
    }
    for (const QString& f : {path, path + u"-wal"_s, path + u"-shm"_s})
        QFile::remove(f);
    if (!QFile::rename(building, path))
        fail(u"cannot move "_s + building + u" to "_s + path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <code list folder> <output file>\n", argv[0]);
        return 2;
    }
    try {
        write(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
