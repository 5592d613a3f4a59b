// The readable table definitions: parsing, faults with their place, and the delivered folder.
#include "core/data/SchemaSource.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// One text holds both kinds of line end, an indented line, runs of blanks and a tab, so a parser
// that splits on a single blank or leaves a carriage return in place fails the exact comparisons
// below.
TEST(SchemaSource, ParsesTablesColumnsDefaultsAndIndexes)
{
    const QString text = u"# users of the program\r\n"
                         "table KULLANICI system\r\n"
                         "KULLANICIID   ID\r\n"
                         "ADI           VarChar(50)\r\n"
                         "\r\n"
                         "# counters\n"
                         "table Kodlar company\n"
                         "  KODLARID    ID\n"
                         "ACIKLAMA      VarChar(50)   'A B'\n"
                         "ORAN          FLOAT\t20\n"
                         "index KODADI\n"
                         "unique KODADI,YIL\n"_s;
    const QVector<SchemaTable> t = parseSchemaSource(text, u"x.schema"_s);
    ASSERT_EQ(t.size(), 2);

    EXPECT_EQ(t[0].name, u"KULLANICI"_s);
    EXPECT_TRUE(t[0].system);
    // The comment line right above a table line becomes that table's comment, without the # and
    // the blank after it.
    EXPECT_EQ(t[0].comment, u"users of the program"_s);
    ASSERT_EQ(t[0].columns.size(), 2);
    EXPECT_EQ(t[0].columns[0].name, u"KULLANICIID"_s);
    EXPECT_EQ(t[0].columns[0].type, u"ID"_s);
    EXPECT_EQ(t[0].columns[1].type, u"VarChar(50)"_s);
    // A column line with only two fields leaves the default empty.
    EXPECT_TRUE(t[0].columns[1].defaultValue.isEmpty());
    EXPECT_TRUE(t[0].indexes.isEmpty());

    EXPECT_EQ(t[1].name, u"Kodlar"_s);
    EXPECT_FALSE(t[1].system);
    EXPECT_EQ(t[1].comment, u"counters"_s);
    ASSERT_EQ(t[1].columns.size(), 3);
    EXPECT_EQ(t[1].columns[0].name, u"KODLARID"_s);
    EXPECT_EQ(t[1].columns[1].defaultValue, u"'A B'"_s); // blanks inside the quotes are kept
    // The tab before 20 separates fields just as blanks do, and the default stays text.
    EXPECT_EQ(t[1].columns[2].defaultValue, u"20"_s);
    ASSERT_EQ(t[1].indexes.size(), 2);
    EXPECT_EQ(t[1].indexes[0].columns, QStringList{u"KODADI"_s});
    EXPECT_FALSE(t[1].indexes[0].unique);
    // One unique line makes one index over both columns, split at the comma.
    EXPECT_EQ(t[1].indexes[1].columns, (QStringList{u"KODADI"_s, u"YIL"_s}));
    EXPECT_TRUE(t[1].indexes[1].unique);
}

TEST(SchemaSource, FaultsNameFileAndLine)
{
    struct Case {
        QString text;
        QString place;
    };
    const Case cases[] = {
        {u"table A system\nAID ID\ntable B\n"_s, u"f.schema:3:"_s},            // level missing
        {u"table A global\n"_s, u"f.schema:1:"_s},                              // unknown level
        {u"# first\n\nAID ID\n"_s, u"f.schema:3:"_s},                           // column before any table
        {u"table A company\nAID ID\nNAMEONLY\n"_s, u"f.schema:3:"_s},          // type missing
        {u"table A company\nAID ID\nindex A B\n"_s, u"f.schema:3:"_s},         // index with two words
        {u"table A company\nAID ID\n\n\nunique\n"_s, u"f.schema:5:"_s},        // index without columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // ADD_FAILURE is not fatal, so a text that parses without an error is reported and the
        // remaining cases still run.
        try {
            parseSchemaSource(c.text, u"f.schema"_s);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Only the start of the message is compared, which leaves its wording free.
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(c.place)) << e.what();
        }
    }
}

TEST(SchemaSource, DeliveredFolderParsesWithOneKeyPerTable)
{
    // ZELVO_SOURCE_DIR is joined to the path by the preprocessor, so it must be defined as a
    // string literal.
    const QVector<SchemaTable> tables = readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema"));
    ASSERT_FALSE(tables.isEmpty());
    bool anySystem = false, anyCompany = false;
    for (const SchemaTable& t : tables) {
        int keys = 0;
        // The comparison adds 1 for a column whose type is exactly ID. Zero and two such columns
        // both fail the check after the loop.
        for (const SchemaColumn& c : t.columns)
            keys += c.type == u"ID"_s;
        EXPECT_EQ(keys, 1) << t.name.toStdString();
        anySystem |= t.system;
        anyCompany |= !t.system;
    }
    // Both levels must occur in the folder.
    EXPECT_TRUE(anySystem);
    EXPECT_TRUE(anyCompany);
    // A missing folder has to throw, since an empty list would look like a schema without tables.
    EXPECT_THROW(readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/no-such-folder")), std::runtime_error);
}
