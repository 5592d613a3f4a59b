// The schema-definition database: its three-level layout, stable ids, index rows and faults.
#include "core/data/SchemaDefinitionFile.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Holds one system and one company table, a quoted default with a blank in it, columns without a
// default, and one index of each kind. The first test hard-codes its counts (two tables, four
// columns, two indexes), so a line added here means changes there.
const QString kSource = u"table SIRKET system\n"
                        "SIRKETID  ID\n"
                        "ADI       VarChar(250)\n"
                        "table Kodlar company\n"
                        "KODLARID  ID\n"
                        "KODADI    VarChar(50)   'A B'\n"
                        "YIL       VarChar(10)\n"
                        "SAYI      INT           0\n"
                        "index KODADI\n"
                        "unique KODADI,YIL\n"_s;

// The fields stand in the order of the SELECT list in children(), which fills them by position, so
// a change to one needs the same change to the other. The default stays a QVariant because the
// tests tell NULL from text.
struct Row {
    int createid, ana, sn;
    QString baslik;
    int kok;
    QString fieldAdi, fieldTuru;
    QVariant defaultDeger;
};

std::unique_ptr<db::Connection> openFile(const QString& path)
{
    return db::Connection::open(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + path + u";"_s);
}

// Children of a row in the order the engine reads them.
QVector<Row> children(db::Connection& c, int parent)
{
    // Parent 0 gives the root, the root's id gives the tables, a table's id gives its columns. SN
    // decides the order and createid only breaks ties; rows marked Silindi are left out.
    auto st = c.query(u"SELECT createid, ana_createid, SN, baslik, KokDizin, FieldAdi, FieldTuru, DefaultDeger "
                      "FROM info_zelvo_db_v3 WHERE ana_createid=? AND Silindi=0 ORDER BY SN, createid"_s,
                      {parent});
    QVector<Row> rows;
    while (st->next())
        rows.push_back({st->value(0).toInt(), st->value(1).toInt(), st->value(2).toInt(), st->value(3).toString(),
                        st->value(4).toInt(), st->value(5).toString(), st->value(6).toString(), st->value(7)});
    return rows;
}

class SchemaDefinitionFile : public ::testing::Test {
protected:
    // Faults from parsing or writing pass through as exceptions, which FaultsStopTheFile relies
    // on. A test that needs two files at once must pass different names, or the second would take
    // the path of the first.
    QString write(const QString& source, const QString& name = u"def.fdata"_s)
    {
        const QString path = dir.filePath(name);
        writeSchemaDefinitionFile(path, parseSchemaSource(source, u"t.schema"_s));
        return path;
    }
    // Outlives the connections, which are locals of the test bodies, so they are gone before the
    // directory is removed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(SchemaDefinitionFile, ThreeLevelsInSourceOrder)
{
    auto c = openFile(write(kSource));
    const QVector<Row> root = children(*c, 0);
    // Stops the test here, since the lines below index into the list.
    ASSERT_EQ(root.size(), 1);
    const QVector<Row> tables = children(*c, root[0].createid);
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].baslik, u"SIRKET"_s);
    // KokDizin carries the kind of the table: 1 for system, 0 for company.
    EXPECT_EQ(tables[0].kok, 1);
    EXPECT_EQ(tables[1].baslik, u"Kodlar"_s);
    EXPECT_EQ(tables[1].kok, 0);
    // SN must really rise; equal values would leave the order to the ids, which do not follow the
    // source.
    EXPECT_LT(tables[0].sn, tables[1].sn);
    EXPECT_EQ(tables[1].createid, schemaTableId(u"Kodlar"_s));

    const QVector<Row> cols = children(*c, tables[1].createid);
    ASSERT_EQ(cols.size(), 4);
    const QStringList names{u"KODLARID"_s, u"KODADI"_s, u"YIL"_s, u"SAYI"_s};
    const QStringList types{u"ID"_s, u"VarChar(50)"_s, u"VarChar(10)"_s, u"INT"_s};
    for (int i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].fieldAdi, names[i]);
        EXPECT_EQ(cols[i].fieldTuru, types[i]);
        // Only the upper levels use baslik; a column has its name in FieldAdi.
        EXPECT_TRUE(cols[i].baslik.isEmpty());
        EXPECT_EQ(cols[i].createid, schemaColumnId(u"Kodlar"_s, names[i]));
    }
    // A missing default is NULL rather than empty text, and a given one is stored as written: 'A
    // B' keeps its quotes and 0 comes back as "0".
    EXPECT_TRUE(cols[0].defaultDeger.isNull());
    EXPECT_EQ(cols[1].defaultDeger.toString(), u"'A B'"_s);
    EXPECT_TRUE(cols[2].defaultDeger.isNull());
    EXPECT_EQ(cols[3].defaultDeger.toString(), u"0"_s);

    // Index rows hang on the table's createid, with the columns joined by commas and Tekil set to
    // 1 for a unique index.
    auto ix = c->query(u"SELECT Alanlar, Tekil FROM info_zelvo_db_v3_index WHERE tablo_createid=? AND Silindi=0 "
                       "ORDER BY SN"_s,
                       {tables[1].createid});
    ASSERT_TRUE(ix->next());
    EXPECT_EQ(ix->value(0).toString(), u"KODADI"_s);
    EXPECT_EQ(ix->value(1).toInt(), 0);
    ASSERT_TRUE(ix->next());
    EXPECT_EQ(ix->value(0).toString(), u"KODADI,YIL"_s);
    EXPECT_EQ(ix->value(1).toInt(), 1);
    EXPECT_FALSE(ix->next());
}

TEST_F(SchemaDefinitionFile, IdsStayWhenATableIsAddedBefore)
{
    // The same text goes into both files; in the second, table A pushes B from position 0 to
    // position 1.
    const QString b = u"table B company\nBID ID\nADI VarChar(50)\nTUTAR FLOAT 0\n"_s;
    auto before = openFile(write(b, u"1.fdata"_s));
    auto after = openFile(write(u"table A company\nAID ID\nADI VarChar(50)\n"_s + b, u"2.fdata"_s));
    const int root1 = children(*before, 0).at(0).createid, root2 = children(*after, 0).at(0).createid;
    const QVector<Row> t1 = children(*before, root1), t2 = children(*after, root2);
    ASSERT_EQ(t1.size(), 1);
    ASSERT_EQ(t2.size(), 2);
    EXPECT_EQ(t2[1].baslik, u"B"_s);
    // Equal ids at different positions show that the id does not depend on where the table stands.
    EXPECT_EQ(t1[0].createid, t2[1].createid);
    EXPECT_NE(t2[0].createid, t2[1].createid);
    // Keeps the row order, so the comparison below covers the order of the columns as well as
    // their ids.
    auto ids = [](const QVector<Row>& rows) {
        QList<int> r;
        for (const Row& x : rows)
            r << x.createid;
        return r;
    };
    EXPECT_EQ(ids(children(*before, t1[0].createid)), ids(children(*after, t2[1].createid)));
    // The same column name in two tables is two rows.
    EXPECT_NE(schemaColumnId(u"A"_s, u"ADI"_s), schemaColumnId(u"B"_s, u"ADI"_s));
}

TEST_F(SchemaDefinitionFile, GeneratedFileHoldsTheDeliveredFolder)
{
    // Parses the source folder again and compares it with the file in the build directory, which
    // must exist before the test runs.
    const QVector<SchemaTable> source = readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema"));
    auto c = openFile(QStringLiteral(ZELVO_BINARY_DIR "/db-zelvo-opt.fdata"));
    const QVector<Row> root = children(*c, 0);
    ASSERT_EQ(root.size(), 1);
    const QVector<Row> tables = children(*c, root[0].createid);
    ASSERT_EQ(tables.size(), source.size());
    for (int i = 0; i < source.size(); ++i) {
        EXPECT_EQ(tables[i].baslik, source[i].name);
        // Turns the stored number into a bool before comparing it with the parsed flag.
        EXPECT_EQ(tables[i].kok != 0, source[i].system) << source[i].name.toStdString();
        EXPECT_EQ(children(*c, tables[i].createid).size(), source[i].columns.size()) << source[i].name.toStdString();
    }
}

TEST_F(SchemaDefinitionFile, FaultsStopTheFile)
{
    struct Case {
        QString source, message;
    };
    // Names clash without regard to case, and the message gives the second spelling: "A" then "a"
    // reports "a". No ID column and two ID columns lead to the same message.
    const Case cases[] = {
        {u"table A system\nAID ID\ntable a company\naid ID\n"_s, u"table defined twice: a"_s},
        {u"table A system\nADI VarChar(5)\n"_s, u"table needs exactly one ID column: A"_s},
        {u"table A system\nAID ID\nBID ID\n"_s, u"table needs exactly one ID column: A"_s},
        {u"table A system\nAID ID\nADI VarChar(5)\nadi INT\n"_s, u"column defined twice: A.adi"_s},
        {u"table A system\nAID ID\nADI VarChar(5)\nunique ADI,YIL\n"_s, u"index on a missing column: A.YIL"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // An exception of another kind is not caught here, so it fails the test too.
        try {
            write(c.source);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.message);
        }
    }
}
