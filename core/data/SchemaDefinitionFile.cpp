/*
 * Builds a new schema definition database from a list of tables. The main table holds a tree: one
 * root row, table rows below it and column rows below their table, linked through ana_createid,
 * while the indexes go into a second table. Row ids are computed from names, so the same names get
 * the same ids in each build, whatever their order. The input is checked as it is written, and a
 * failed check throws before the commit, when the file and its empty tables already exist.
 */
#include "core/data/SchemaDefinitionFile.h"

#include "platform/db/Connection.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The name is upper-cased first, so letter case does not change the id.
int nameId(const QString& key)
{
    const QByteArray h = QCryptographicHash::hash(db::asciiUpper(key).toUtf8(), QCryptographicHash::Sha1);
    quint32 v = 0;
    // Joins the first four hash bytes, highest first: 1, 2, 3, 4 give 16909060, hence id 16909160.
    // The remainder keeps ids between 100 and 2000000099, within a signed 32-bit integer.
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | quint8(h[i]);
    return int(v % 2000000000u) + 100; // ids below 100 are left to the root row
}

} // namespace

int schemaTableId(const QString& table) { return nameId(table); }
// The table name is part of the key, so equal column names in two tables get different ids, and
// renaming a table changes the ids of its columns too.
int schemaColumnId(const QString& table, const QString& column) { return nameId(table + u'.' + column); }

void writeSchemaDefinitionFile(const QString& path, const QVector<SchemaTable>& tables)
{
    // A log left beside the old file must not be applied to the new one, so the side files go as
    // well.
    for (const QString& f : {path, path + u"-wal"_s, path + u"-shm"_s})
        QFile::remove(f);
    const QString cs = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + path + u";Persist Security Info=False"_s;
    db::Connection::createDatabaseFile(cs);
    auto c = db::Connection::open(cs);
    const QString table = QString::fromUtf16(kSchemaTableName);
    c->exec(u"CREATE TABLE "_s + table
            + u" (createid INTEGER PRIMARY KEY, ana_createid INTEGER NOT NULL DEFAULT 0, SN INTEGER NOT NULL DEFAULT 0, "
              "baslik VARCHAR(100), KokDizin BIT NOT NULL DEFAULT 0, FieldAdi VARCHAR(100), FieldTuru VARCHAR(50), "
              "DefaultDeger VARCHAR(100), Silindi BIT NOT NULL DEFAULT 0)"_s);
    c->exec(u"CREATE TABLE "_s + table
            + u"_index (indexid INTEGER PRIMARY KEY, tablo_createid INTEGER NOT NULL, SN INTEGER NOT NULL DEFAULT 0, "
              "Alanlar VARCHAR(250), Tekil BIT NOT NULL DEFAULT 0, Silindi BIT NOT NULL DEFAULT 0)"_s);
    db::Transaction tx(*c);
    const QString insert = u"INSERT INTO "_s + table
                           + u" (createid, ana_createid, SN, baslik, KokDizin, FieldAdi, FieldTuru, DefaultDeger) "
                             "VALUES (?,?,?,?,?,?,?,?)"_s;
    const int root = 1;
    c->exec(insert, {root, 0, 0, u"zelvo"_s, false, {}, {}, {}});
    QSet<int> ids{root};
    QSet<QString> names;
    // Two different names can hash to the same id. Stopping here names the entry concerned, where
    // the primary key would only refuse the insert.
    auto takeId = [&ids](int id, const QString& what) {
        if (ids.contains(id))
            throw std::runtime_error(("createid collision at " + what.toStdString()));
        ids.insert(id);
    };
    int tableSn = 0;
    for (const SchemaTable& t : tables) {
        // A repeated name would also repeat its id, so this test comes first to give the clearer
        // message.
        if (names.contains(db::asciiUpper(t.name)))
            throw std::runtime_error(("table defined twice: " + t.name.toStdString()));
        names.insert(db::asciiUpper(t.name));
        const int tid = schemaTableId(t.name);
        takeId(tid, t.name);
        // SN goes up in tens, and the columns and indexes of each table start again at 10.
        c->exec(insert, {tid, root, tableSn += 10, t.name, t.system, {}, {}, {}});
        int sn = 0;
        QSet<QString> columns;
        int keys = 0;
        for (const SchemaColumn& col : t.columns) {
            if (columns.contains(db::asciiUpper(col.name)))
                throw std::runtime_error(("column defined twice: " + t.name.toStdString() + "." + col.name.toStdString()));
            columns.insert(db::asciiUpper(col.name));
            keys += col.type.compare(u"ID"_s, Qt::CaseInsensitive) == 0;
            const int cid = schemaColumnId(t.name, col.name);
            takeId(cid, t.name + u'.' + col.name);
            // An empty default is stored as NULL, and baslik stays NULL because a column's name
            // goes into FieldAdi.
            c->exec(insert, {cid, tid, sn += 10, {}, false, col.name, col.type,
                             col.defaultValue.isEmpty() ? QVariant() : QVariant(col.defaultValue)});
        }
        // Can only be judged after the last column. A table without columns fails here too.
        if (keys != 1)
            throw std::runtime_error(("table needs exactly one ID column: " + t.name.toStdString()));
        int isn = 0;
        for (const SchemaIndex& ix : t.indexes) {
            // By now the set holds all the table's columns, so an index may name them in any order
            // or letter case.
            for (const QString& col : ix.columns)
                if (!columns.contains(db::asciiUpper(col)))
                    throw std::runtime_error(("index on a missing column: " + t.name.toStdString() + "." + col.toStdString()));
            c->exec(u"INSERT INTO "_s + table + u"_index (tablo_createid, SN, Alanlar, Tekil) VALUES (?,?,?,?)"_s,
                    {tid, isn += 10, ix.columns.join(u','), ix.unique});
        }
    }
    tx.commit();
}
