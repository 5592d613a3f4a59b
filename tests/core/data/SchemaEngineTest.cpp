// The schema engine on embedded files: creating every table, completing old databases, the
// second run, deleted definition rows, runQuery; and the type map and SQL Server statements as text.
#include "core/data/SchemaDefinitionFile.h"
#include "core/data/SqliteDdl.h"
#include "core/data/zrk_dbase.h"

#include "platform/DbTestSupport.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The definition generated in the build directory; tests that need a special case write their own
// with definition().
const QString kDefinition = QStringLiteral(ZELVO_BINARY_DIR "/db-zelvo-opt.fdata");
// Used to build the expected names. The engine itself is given "VQ" by run() and "VQ_" by the
// second-run test, and both lead to the same tables.
const QString kSystemPrefix = u"VQ_"_s;
const QString kCompanyPrefix = u"VQ_1_1_"_s;

QString jet(const QString& file) { return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + file + u";"_s; }

const QVector<SchemaTable>& sourceTables()
{
    // Read once and shared by the tests, which only read it.
    static const QVector<SchemaTable> t = readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema"));
    return t;
}

tDBaseConnInfo connInfo(const QString& kind)
{
    tDBaseConnInfo i;
    i.vDb_Type = kind;
    return i;
}

// The name the engine is expected to store: a company table Kodlar becomes VQ_1_1_KODLAR. The
// engine's prefixing and upper-casing must agree with this.
QString tableName(const SchemaTable& t) { return (t.system ? kSystemPrefix : kCompanyPrefix) + db::asciiUpper(t.name); }

class SchemaEngine : public ::testing::Test {
protected:
    // Leaves an empty database and a configured engine that is not started yet, so a test can
    // first put old tables into the file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db::Connection::createDatabaseFile(jet(dbFile()));
        tDBaseConnInfo info = connInfo(u"Access"_s);
        info.vdbFileDir = dir.path();
        info.vdbFileName = u"zelvo.fdata"_s;
        engine.SetConnInfo(info);
        engine.Ayar_FileDirName = kDefinition;
        // Collects the engine's reports in the order they arrive; texts() and codes() read them
        // from here. Tests that run the engine twice clear the list in between to see only the
        // second run.
        engine.OnThreadEvent = [this](resultData_TTFrmDbase r) { reports.push_back(r); };
    }

    // Must name the same file as vdbFileName in SetUp, or the tests would look at another database
    // than the engine.
    QString dbFile() const { return dir.filePath(u"zelvo.fdata"_s); }
    // A connection of the test's own beside the engine's, so what it reads has really reached the
    // file.
    std::unique_ptr<db::Connection> open() const { return db::Connection::open(jet(dbFile())); }

    // The wizard's order: system tables under "VQ" (the "_" is the engine's), then one company.
    void run(const QString& definition = kDefinition)
    {
        // The definition has to be set before start(). Calling run() again with another definition
        // is how the tests play an upgrade.
        engine.Ayar_FileDirName = definition;
        engine.start();
        engine.CreateTable(true, u"VQ"_s);
        engine.CreateTable(false, kCompanyPrefix);
    }

    // A small definition of our own, for the special cases.
    QString definition(const QString& source, const QString& name = u"def.fdata"_s) const
    {
        // The name serves as file name and as source name for the parser. Upgrade tests use a new
        // name for each version, so the earlier definition file is not written over.
        const QString path = dir.filePath(name);
        writeSchemaDefinitionFile(path, parseSchemaSource(source, name));
        return path;
    }

    // The texts of one code in order of arrival, so a comparison with a list checks the order too.
    QStringList texts(const QString& code) const
    {
        QStringList r;
        for (const auto& x : reports)
            if (x.vKodu == code)
                r << x.vAciklama;
        return r;
    }
    // A step that fails inside CreateTable comes out as an ERROR report and not as an exception,
    // so a test must look here after a run to know it went well.
    QSet<QString> codes() const
    {
        QSet<QString> r;
        for (const auto& x : reports)
            r.insert(x.vKodu);
        return r;
    }

    // The whole structure as text, with tables, indexes and triggers and their SQL. Equal lists
    // before and after a run mean the structure was left alone; row contents are not covered.
    QStringList master() const
    {
        auto c = open();
        auto st = c->query(u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"_s);
        QStringList r;
        while (st->next())
            r << st->value(0).toString() + u'|' + st->value(1).toString() + u'|' + st->value(2).toString() + u'|'
                     + st->value(3).toString();
        return r;
    }

    // Gives an empty list when the table does not exist, which some tests use as the check for a
    // missing table.
    QStringList columnsOf(const QString& table) const
    {
        auto c = open();
        QStringList r;
        if (const db::TableInfo* t = c->tableInfo(table))
            for (const auto& col : t->columns)
                r << col.name;
        return r;
    }

    // Declared before the engine and so destroyed after it: the engine is gone by the time the
    // directory is removed.
    mutable QTemporaryDir dir;
    TfrmDBaseCreate engine;
    std::vector<resultData_TTFrmDbase> reports;
};

// The first row as "v1|v2|...", NULL for a null value.
QString row(db::Connection& c, const QString& sql)
{
    // No row at all gives an empty string, which stays different from a row with one null, "NULL".
    // Further rows are ignored, so queries on several rows need an ORDER BY.
    auto st = c.query(sql);
    QStringList r;
    if (st->next())
        for (int i = 0; i < st->columnCount(); ++i)
            r << (st->value(i).isNull() ? u"NULL"_s : st->value(i).toString());
    return r.join(u'|');
}

} // namespace

TEST_F(SchemaEngine, CreatesEveryTableUpperCaseWithPlaceholderFirstAndIntegerKey)
{
    run();
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    ASSERT_FALSE(reports.empty());
    // The START report comes before anything else and carries the connection string and the
    // database kind.
    EXPECT_EQ(reports.front().vKodu, u"START"_s);
    EXPECT_TRUE(reports.front().vAciklama.startsWith(u"CONNECT STRING #"_s));
    EXPECT_TRUE(reports.front().vAciklama.endsWith(u"\rDb TYpe : Access"_s));

    // System tables first, then company tables, because run() makes two calls in that order;
    // within each call the definition order holds.
    QStringList expected;
    for (bool system : {true, false})
        for (const SchemaTable& t : sourceTables())
            if (t.system == system)
                expected << tableName(t);
    EXPECT_EQ(texts(u"CREATE-TABLE"_s), expected); // in definition order, one level per call
    EXPECT_EQ(texts(u"QUERY-TABLE"_s).size(), expected.size());

    auto c = open();
    QStringList stored;
    // Names starting with sqlite_ belong to SQLite itself and are left out.
    auto st = c->query(u"SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"_s);
    while (st->next())
        stored << st->value(0).toString();
    // The query sorts by name while the expected list is in definition order, so a sorted copy is
    // needed for the comparison.
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(stored, sortedExpected); // exact case, nothing else

    for (const SchemaTable& t : sourceTables()) {
        SCOPED_TRACE(tableName(t).toStdString());
        const db::TableInfo* info = c->tableInfo(tableName(t));
        ASSERT_NE(info, nullptr);
        // ZRKID is no column of the definition; the engine creates the table with it and adds the
        // defined columns behind it.
        QStringList want{u"ZRKID"_s};
        QString key;
        for (const SchemaColumn& col : t.columns) {
            want << db::asciiUpper(col.name);
            if (col.type == u"ID"_s)
                key = db::asciiUpper(col.name);
        }
        QStringList have;
        for (const auto& col : info->columns)
            have << col.name;
        EXPECT_EQ(have, want);
        EXPECT_EQ(info->keyColumn, key);
        // SQLite makes a primary key an alias of the row id, and so numbers it by itself, only
        // when the type is exactly INTEGER; "INT" would not do.
        EXPECT_EQ(info->columns[info->indexOf(key)].declType, u"INTEGER"_s);
    }
}

TEST_F(SchemaEngine, ColumnTypesAndDefaultsByInsertingOneColumn)
{
    run();
    auto c = open();
    const db::TableInfo* user = c->tableInfo(u"VQ_KULLANICI"_s);
    ASSERT_NE(user, nullptr);
    auto decl = [&](const db::TableInfo* t, const QString& col) { return t->columns[t->indexOf(col)].declType; };
    EXPECT_EQ(decl(user, u"AKTIF"_s), u"BIT"_s);
    EXPECT_TRUE(user->columns[user->indexOf(u"AKTIF"_s)].notNull);
    EXPECT_EQ(decl(user, u"SILINDI_TARIHSAAT"_s), u"DATETIME"_s);
    EXPECT_EQ(decl(user, u"KULLANICIADI"_s), u"NVARCHAR(150)"_s);
    EXPECT_EQ(decl(user, u"YETKI_JSON"_s), u"NTEXT"_s); // VarChar(Max)

    // Names a single column, so the values read next come from the defaults: the key is numbered
    // 1, ZRKID and the date stay NULL, AKTIF becomes 1 and ADMIN 0.
    c->exec(u"INSERT INTO VQ_KULLANICI (KULLANICIADI) VALUES ('ırmak')"_s);
    EXPECT_EQ(row(*c, u"SELECT KULLANICIID, ZRKID, AKTIF, ADMIN, SILINDI_TARIHSAAT FROM VQ_KULLANICI"_s),
              u"1|NULL|1|0|NULL"_s);
    // Finds 'ırmak' by 'IRMAK', so text compares without case by the Turkish pair ı/I. SQLite's
    // built-in NOCASE folds ASCII letters only and would miss it.
    EXPECT_EQ(row(*c, u"SELECT COUNT(*) FROM VQ_KULLANICI WHERE KULLANICIADI = 'IRMAK'"_s), u"1"_s);

    c->exec(u"INSERT INTO VQ_1_1_STOKKART (STOKADI) VALUES ('vida')"_s);
    // typeof shows that the FLOAT columns store real numbers even where the default is written as
    // a whole number, and that text defaults arrive without their quotes.
    EXPECT_EQ(row(*c, u"SELECT KDVORAN, typeof(KDVORAN), ALISFIYAT1, typeof(ALISFIYAT1), PARABIRIMID, STOKBIRIM, "
                      "STOKTURKODU, KDVDAHILALISFIYAT FROM VQ_1_1_STOKKART"_s),
              u"20|real|0|real|TRY|ADET|0|0"_s);
}

TEST_F(SchemaEngine, IndexesOfTheDefinitionExist)
{
    run();
    auto c = open();
    for (const SchemaTable& t : sourceTables()) {
        // Keyed by the ordered column list, because the order of columns is part of what an index
        // is; index names play no role here.
        QMap<QStringList, bool> have; // columns -> unique
        {
            // The word unique is an SQL keyword and has to be quoted to be read as a column.
            auto st = c->query(u"SELECT name, \"unique\" FROM pragma_index_list(?)"_s, {tableName(t)});
            while (st->next()) {
                QStringList cols;
                // seqno is the position inside the index; without the sort, (KODADI, YIL) could
                // come back reversed and miss its entry.
                auto ii = c->query(u"SELECT name FROM pragma_index_info(?) ORDER BY seqno"_s, {st->value(0)});
                while (ii->next())
                    cols << ii->value(0).toString();
                have.insert(cols, st->value(1).toInt() != 0);
            }
        }
        for (const SchemaIndex& ix : t.indexes) {
            QStringList cols;
            for (const QString& col : ix.columns)
                cols << db::asciiUpper(col);
            // Asks only that each defined index is there with the right uniqueness; additional
            // indexes would not fail the test.
            EXPECT_TRUE(have.contains(cols)) << tableName(t).toStdString() << " " << cols.join(u',').toStdString();
            EXPECT_EQ(have.value(cols), ix.unique) << tableName(t).toStdString();
        }
    }
    // The unique index covers KODADI and YIL together: FATURA may appear in 2024 and again in
    // 2025, but a second FATURA in 2024 is refused.
    c->exec(u"INSERT INTO VQ_1_1_KODLAR (KODADI, YIL) VALUES ('FATURA', '2024')"_s);
    c->exec(u"INSERT INTO VQ_1_1_KODLAR (KODADI, YIL) VALUES ('FATURA', '2025')"_s);
    EXPECT_THROW(c->exec(u"INSERT INTO VQ_1_1_KODLAR (KODADI, YIL) VALUES ('FATURA', '2024')"_s), db::DbError);
}

TEST_F(SchemaEngine, SecondRunOnlyChecksAndChangesNothing)
{
    run();
    const QStringList before = master();
    reports.clear();
    // Goes on with the connection opened by run(), without another start(). The prefix has its "_"
    // already and must not get a second one.
    engine.CreateTable(true, u"VQ_"_s);
    engine.CreateTable(false, kCompanyPrefix);
    // Compares the whole set, so a single CREATE, QUERY or ERROR report would fail it.
    EXPECT_EQ(codes(), (QSet<QString>{u"CHECK-TABLE"_s, u"CHECK-FIELD"_s}));
    int columns = 0;
    // One CHECK-FIELD is expected for each defined column; ZRKID is not in the definition and does
    // not count.
    for (const SchemaTable& t : sourceTables())
        columns += t.columns.size();
    EXPECT_EQ(texts(u"CHECK-TABLE"_s).size(), sourceTables().size());
    EXPECT_EQ(texts(u"CHECK-TABLE"_s).first(), tableName(sourceTables().first()) + u" ZATEN VAR"_s);
    EXPECT_EQ(texts(u"CHECK-FIELD"_s).size(), columns);
    EXPECT_EQ(master(), before);
}

TEST_F(SchemaEngine, UpgradeAddsMissingTablesAndColumnsWithDefaultsForOldRows)
{
    const QString v1 = u"table T company\nTID ID\nADI VarChar(20)\n"_s;
    run(definition(v1, u"v1.fdata"_s));
    // The row exists before the new columns do, so what it holds in them afterwards comes from the
    // upgrade. The temporary connection closes at the end of the statement.
    open()->exec(u"INSERT INTO VQ_1_1_T (ADI) VALUES ('eski')"_s);

    reports.clear();
    // Puts a new table in front of T and gives T columns with number, text and blank-containing
    // defaults, two columns without a default, and an index.
    const QString v2 = u"table U company\nUID ID\n"
                       "table T company\nTID ID\nADI VarChar(20)\nAKTIF BIT 1\nORAN FLOAT 20\nPB VarChar(5) 'TRY'\n"
                       "KOD VarChar(5) '001'\nACIKLAMA VarChar(20) 'A B'\nNOTLAR VarChar(50)\nADET INT\n"
                       "index KOD\n"_s;
    run(definition(v2, u"v2.fdata"_s));
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    EXPECT_EQ(texts(u"CREATE-TABLE"_s), QStringList{u"VQ_1_1_U"_s});
    EXPECT_EQ(texts(u"CHECK-TABLE"_s), QStringList{u"VQ_1_1_T ZATEN VAR"_s});
    EXPECT_EQ(texts(u"CHECK-FIELD"_s), (QStringList{u"TID ZATEN VAR"_s, u"ADI ZATEN VAR"_s})); // added ones are silent

    auto c = open();
    // The old row must show the defaults: ORAN 20 as a real number, 'A B' with its blank but
    // without quotes, and NULL for NOTLAR and ADET, which have none.
    const QString old = row(*c, u"SELECT ADI, AKTIF, ORAN, typeof(ORAN), PB, KOD, ACIKLAMA, NOTLAR, ADET FROM VQ_1_1_T"_s);
    EXPECT_EQ(old, u"eski|1|20|real|TRY|001|A B|NULL|NULL"_s) << old.toStdString(); // "001" stays a text
    // Just the index on KOD counts; the integer key is the row id itself and has no index of its
    // own.
    EXPECT_EQ(row(*c, u"SELECT COUNT(*) FROM pragma_index_list('VQ_1_1_T')"_s), u"1"_s);
}

TEST_F(SchemaEngine, UpgradeDropsTheIndexesItsDefinitionReplacedAndNoOther)
{
    // Against the second version below, KOD is replaced, KOD,ADI stays and ADI is new, so drop,
    // keep and create are tried in one upgrade.
    run(definition(u"table T company\nTID ID\nKOD VarChar(5)\nADI VarChar(20)\nindex KOD\nindex KOD,ADI\n"_s, u"v1.fdata"_s));
    // An index made by hand, whose name lacks the IX_ and table name prefix by which the engine
    // knows its own.
    open()->exec(u"CREATE INDEX KENDI_IX ON VQ_1_1_T (ADI)"_s);

    reports.clear();
    run(definition(u"table T company\nTID ID\nKOD VarChar(5)\nADI VarChar(20)\nindex KOD,ADI\nindex ADI\n"_s, u"v2.fdata"_s));
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    EXPECT_EQ(texts(u"QUERY-INDEX"_s), QStringList{u"DROP INDEX IF EXISTS [IX_VQ_1_1_T_KOD]"_s});
    auto c = open();
    // The inner query sorts first, so that the joined names come out in a fixed order.
    EXPECT_EQ(row(*c, u"SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_index_list('VQ_1_1_T') ORDER BY name)"_s),
              u"IX_VQ_1_1_T_ADI,IX_VQ_1_1_T_KOD_ADI,KENDI_IX"_s);
}

TEST_F(SchemaEngine, LowerCaseTableIsFoundAndCompleted)
{
    // The table is there before the engine first runs, in lower case and with only two of its
    // defined columns.
    open()->exec(u"CREATE TABLE vq_1_1_chkart (ZRKID integer, cariid INTEGER PRIMARY KEY, unvan TEXT)"_s);
    engine.start();
    engine.CreateTable(false, kCompanyPrefix);
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    EXPECT_TRUE(texts(u"CHECK-TABLE"_s).contains(u"VQ_1_1_CHKART ZATEN VAR"_s));
    EXPECT_FALSE(texts(u"CREATE-TABLE"_s).contains(u"VQ_1_1_CHKART"_s));
    // Reports use the upper-case names of the definition, even though the file has the columns in
    // lower case. Columns added in this run are not listed.
    EXPECT_EQ(texts(u"CHECK-FIELD"_s), (QStringList{u"CARIID ZATEN VAR"_s, u"UNVAN ZATEN VAR"_s}));
    const QStringList cols = columnsOf(u"vq_1_1_chkart"_s);
    // Existing columns keep their place and spelling; the missing ones follow them in upper case.
    EXPECT_EQ(cols.mid(0, 3), (QStringList{u"ZRKID"_s, u"cariid"_s, u"unvan"_s}));
    EXPECT_TRUE(cols.contains(u"PARABIRIMID"_s));
}

TEST_F(SchemaEngine, DeletedDefinitionRowsAreSkipped)
{
    const QString path = definition(u"table A system\nAID ID\nX VarChar(5)\nY INT\n"
                                    "table B system\nBID ID\nZ INT\n"_s);
    {
        // The inner block closes this connection before the engine opens the same file.
        auto d = db::Connection::open(jet(path));
        // Marks table B and column Y of A. The column rows of B stay unmarked, so this also shows
        // that a deleted table takes its columns with it.
        d->exec(u"UPDATE info_zelvo_db_v3 SET Silindi=1 WHERE createid IN (?, ?)"_s,
                {schemaTableId(u"B"_s), schemaColumnId(u"A"_s, u"Y"_s)});
    }
    run(path);
    EXPECT_EQ(columnsOf(u"VQ_A"_s), (QStringList{u"ZRKID"_s, u"AID"_s, u"X"_s}));
    EXPECT_TRUE(columnsOf(u"VQ_B"_s).isEmpty());
    EXPECT_EQ(texts(u"CREATE-TABLE"_s), QStringList{u"VQ_A"_s});
}

TEST_F(SchemaEngine, PrefixAndCallingOrder)
{
    EXPECT_THROW(engine.CreateTable(true, u"VQ_"_s), db::DbError); // before start
    engine.start();
    EXPECT_THROW(engine.CreateTable(true, QString()), db::DbError);
    // The two refused calls must not have left a table behind.
    EXPECT_TRUE(columnsOf(u"VQ_KULLANICI"_s).isEmpty());
    // Any prefix without a trailing "_" gets one, so "X" leads to X_KULLANICI.
    engine.CreateTable(true, u"X"_s);
    EXPECT_FALSE(columnsOf(u"X_KULLANICI"_s).isEmpty());
}

TEST_F(SchemaEngine, RunQueryTranslatesAndReportsFailures)
{
    run();
    auto c = open();
    // Of the three users only 'a' fits the query: 'b' has AKTIF 1 by default, and ADMIN is shut
    // out by name.
    c->exec(u"INSERT INTO VQ_KULLANICI (KULLANICIADI, AKTIF) VALUES ('a', 0)"_s);
    c->exec(u"INSERT INTO VQ_KULLANICI (KULLANICIADI, AKTIF) VALUES ('ADMIN', 0)"_s);
    c->exec(u"INSERT INTO VQ_KULLANICI (KULLANICIADI) VALUES ('b')"_s);
    // Left as it is, "ADMIN" would name the column ADMIN.
    engine.adoUser.setSql(u"SELECT KULLANICIADI FROM VQ_KULLANICI WHERE AKTIF=#False AND KULLANICIADI<>\"ADMIN\""_s);
    // runQuery writes the translated SQL back into the dataset, which is why sqlText() can be
    // checked afterwards: the # is gone and "ADMIN" has become the literal 'ADMIN'.
    EXPECT_TRUE(engine.runQuery(engine.adoUser));
    EXPECT_FALSE(engine.adoUser.sqlText().contains(u'#'));
    EXPECT_TRUE(engine.adoUser.sqlText().contains(u"'ADMIN'"_s));
    ASSERT_EQ(engine.adoUser.recordCount(), 1);
    EXPECT_EQ(engine.adoUser.fieldByName(u"KULLANICIADI"_s)->asString(), u"a"_s);

    db::Dataset bad;
    // A dataset made by the caller must be given the engine's connection first; the engine's own
    // adoUser above needs no such step.
    bad.setConnection(&engine.connection());
    bad.setSql(u"SELECT * FROM VQ_YOK"_s);
    // The missing table makes runQuery throw instead of returning false. The length check makes
    // sure that the database's own text follows the fixed beginning.
    try {
        engine.runQuery(bad);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(u"Error Message :"_s)) << e.what();
        EXPECT_GT(e.message().size(), QString(u"Error Message :"_s).size());
    }
}

TEST_F(SchemaEngine, QueriesSeeTablesCreatedAfterTheirFirstWrite)
{
    // The wizard writes the company row, then creates the company's tables and fills them
    // through the same connection.
    engine.start();
    engine.CreateTable(true, u"VQ"_s);
    engine.adoSirket.setSql(u"SELECT * FROM VQ_SIRKETKARTI"_s);
    // Opens the empty result first, because append() and post() work on the open dataset.
    engine.runQuery(engine.adoSirket);
    engine.adoSirket.append();
    engine.adoSirket.fieldByName(u"SIRKETADI"_s)->setValue(u"Deneme"_s);
    ASSERT_TRUE(engine.adoSirket.post());
    // The order matters here: the connection has already written a row when these tables appear,
    // so anything it remembers about the structure must include them.
    engine.CreateTable(false, kCompanyPrefix);

    db::Dataset kod;
    kod.setConnection(&engine.connection());
    kod.setSql(u"SELECT * FROM VQ_1_1_KODLAR"_s);
    engine.runQuery(kod);
    kod.append();
    kod.fieldByName(u"KODADI"_s)->setValue(u"FATURA"_s);
    EXPECT_NO_THROW(kod.post());
    // Counts through a second connection, which sees the row only if it was really stored.
    EXPECT_EQ(row(*open(), u"SELECT COUNT(*) FROM VQ_1_1_KODLAR"_s), u"1"_s);
}

TEST(SchemaEngineText, TypeMap)
{
    // The spelling of the input does not matter, but the same length can end differently:
    // VarChar(500) is held to NVARCHAR(225) while NVarChar(500) becomes unbounded NText. ID passes
    // through unchanged because mssqlAddColumn turns it into the identity column.
    const std::pair<QString, QString> cases[] = {
        {u"VarChar(1000)"_s, u"NVARCHAR(225)"_s}, {u"VarChar(500)"_s, u"NVARCHAR(225)"_s},
        {u"nvarchar(max)"_s, u"NText"_s},          {u"VarChar(Max)"_s, u"NText"_s},
        {u"NVarChar(500)"_s, u"NText"_s},          {u"VarChar(50)"_s, u"NVARCHAR(50)"_s},
        {u"nvarchar(50)"_s, u"NVARCHAR(50)"_s},    {u"int"_s, u"INT"_s},
        {u"float"_s, u"FLOAT"_s},                  {u"ID"_s, u"ID"_s},
        {u"Bit"_s, u"BIT"_s},                      {u"DateTime"_s, u"DATETIME"_s},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TfrmDBaseCreate::fnk_TipDonustur(in), out) << in.toStdString();
}

TEST(SchemaEngineText, SqlServerStatements)
{
    // Creates the table with the placeholder alone, since SQL Server wants at least one column;
    // the defined columns follow through ALTER TABLE.
    EXPECT_EQ(TfrmDBaseCreate::mssqlCreateTable(u"VQ_X"_s), u"CREATE TABLE VQ_X (ZRKID  integer) "_s);
    // The default "5" is dropped for an ID column, whose numbers come from IDENTITY.
    EXPECT_EQ(TfrmDBaseCreate::mssqlAddColumn(u"T"_s, u"C"_s, u"ID"_s, u"5"_s),
              u"ALTER TABLE T ADD C int IDENTITY (1, 1) NOT NULL  PRIMARY KEY "_s);
    // A default of blanks only counts as none, exactly like the empty one below; otherwise the
    // statement would end in DEFAULT without a value.
    EXPECT_EQ(TfrmDBaseCreate::mssqlAddColumn(u"T"_s, u"C"_s, u"NVARCHAR(50)"_s, u"   "_s),
              u"ALTER TABLE T ADD C NVARCHAR(50)  "_s);
    EXPECT_EQ(TfrmDBaseCreate::mssqlAddColumn(u"T"_s, u"C"_s, u"NVARCHAR(50)"_s, QString()),
              u"ALTER TABLE T ADD C NVARCHAR(50)  "_s);
    // Existing rows take the default instead of NULL.
    EXPECT_EQ(TfrmDBaseCreate::mssqlAddColumn(u"T"_s, u"C"_s, u"NVARCHAR(20)"_s, u"'TRY'"_s),
              u"ALTER TABLE T ADD C NVARCHAR(20) DEFAULT 'TRY' WITH VALUES "_s);
    EXPECT_EQ(TfrmDBaseCreate::mssqlAddColumn(u"T"_s, u"C"_s, u"FLOAT"_s, u" 0"_s),
              u"ALTER TABLE T ADD C FLOAT DEFAULT  0 WITH VALUES "_s); // the default as read, untrimmed
}

// A grown text column is widened on the server; nothing else is touched and nothing narrows.
TEST(SchemaEngineText, SqlServerWideningAndIndexDrops)
{
    // The present text length of each column by name, with -1 for unbounded text.
    const QHash<QString, int> now{{u"SIFRE"_s, 50},  {u"ADI"_s, 100}, {u"NOTLAR"_s, 100},
                                  {u"KOD"_s, 20},    {u"UZUN"_s, -1},  {u"ADET"_s, 10}};
    const QVector<std::pair<QString, QString>> defined{
        {u"SIFRE"_s, u"NVARCHAR(255)"_s}, // grew
        {u"ADI"_s, u"NVARCHAR(100)"_s},   // the same
        {u"NOTLAR"_s, u"NText"_s},        // to unbounded text
        {u"KOD"_s, u"NVARCHAR(10)"_s},    // shrank in the definition: kept
        {u"UZUN"_s, u"NVARCHAR(50)"_s},   // already unbounded
        {u"ADET"_s, u"INT"_s},            // no text
        {u"YENI"_s, u"NVARCHAR(30)"_s},   // not in the table yet: added elsewhere
    };
    // Of the seven columns only SIFRE (50 to 255) and NOTLAR (100 to unbounded) lead to a
    // statement, in definition order. The closing NULL keeps the column nullable.
    EXPECT_EQ(TfrmDBaseCreate::mssqlWideningStatements(u"VQ_KULLANICI"_s, defined, now),
              (QStringList{u"ALTER TABLE VQ_KULLANICI ALTER COLUMN SIFRE NVARCHAR(255) NULL"_s,
                           u"ALTER TABLE VQ_KULLANICI ALTER COLUMN NOTLAR NText NULL"_s}));
    // An index is dropped when its name starts with IX_ and the table name and the definition no
    // longer has it. The lower-case ix_vq_1_1_t_adi stays because names match without case; the
    // primary key and KENDI_IX lack the prefix.
    EXPECT_EQ(TfrmDBaseCreate::replacedIndexes(u"VQ_1_1_T"_s,
                                               {u"IX_VQ_1_1_T_KOD"_s, u"ix_vq_1_1_t_adi"_s, u"PK__T__1"_s, u"KENDI_IX"_s},
                                               {u"IX_VQ_1_1_T_ADI"_s}),
              QStringList{u"IX_VQ_1_1_T_KOD"_s});
    // The server's form names the table after ON; the embedded one, seen in the upgrade test
    // above, uses IF EXISTS and no table.
    EXPECT_EQ(TfrmDBaseCreate::dropIndexStatement(true, u"VQ_1_1_T"_s, u"IX_VQ_1_1_T_KOD"_s),
              u"DROP INDEX [IX_VQ_1_1_T_KOD] ON VQ_1_1_T"_s);
}

TEST(SchemaEngineText, ConnectionStrings)
{
    // Never started: the connection string is built from the settings alone, so no server is
    // needed.
    TfrmDBaseCreate e;
    // With no login chosen the string asks for Windows authentication (SSPI).
    tDBaseConnInfo sql = connInfo(u"msSQL"_s);
    sql.vsql_serverName = u"srv"_s;
    sql.vsql_dbName = u"zelvo"_s;
    e.SetConnInfo(sql);
    EXPECT_EQ(e.getConnString(), u"Initial Catalog=zelvo;Data Source=srv;Provider=SQLOLEDB.1;Persist Security "
                                 "Info=False;Integrated Security=SSPI"_s);
    sql.vsql_userName = u"sa"_s;
    sql.vsql_passWord = u"pw"_s;
    // This flag swaps Integrated Security for the user name and password, and the next one appends
    // the TCP/IP network library.
    sql.vsql_rbLoginInfo = true;
    sql.vsql_CBInternetSQLAcik = true;
    e.SetConnInfo(sql);
    EXPECT_EQ(e.getConnString(), u"Initial Catalog=zelvo;Data Source=srv;Provider=SQLOLEDB.1;Persist Security "
                                 "Info=False;User ID=sa;Password=pw;Network Library=DBMSSOCN"_s);
    tDBaseConnInfo acc = connInfo(u"Access"_s);
    acc.vdbFileDir = u"C:\\db"_s;
    acc.vdbFileName = u"a.fdata"_s;
    acc.vdbFilePassword = u"p"_s;
    e.SetConnInfo(acc);
    // Directory and file name are joined with a backslash, and the database password goes into its
    // own Jet entry.
    EXPECT_EQ(e.getConnString(), u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\db\\a.fdata;Persist Security "
                                 "Info=False;Jet OLEDB:Database Password=p;Locale Identifier=1033"_s);
    // An unknown kind gives an empty string and no exception.
    e.SetConnInfo(connInfo(u"Oracle"_s));
    EXPECT_TRUE(e.getConnString().isEmpty());
}

TEST_F(SchemaEngine, BooleanColumnsHoldOnlyZeroOrOneWhateverIsWritten)
{
    run(definition(u"table T company\nTID ID\nA BIT 0\nB BIT 1\nN INT 0\n"_s));
    auto c = open();
    // What the line routines and typed text write, literal and bound, on insert and on update.
    const struct {
        const char* what;
        QString sql;
        QVariantList params;
        int id;
        QString ab; // A|B afterwards
    } cases[] = {
        {"insert -1", u"INSERT INTO VQ_1_1_T (TID, A) VALUES (1, -1)"_s, {}, 1, u"1|1"_s},
        {"insert 2 and 0", u"INSERT INTO VQ_1_1_T (TID, A, B) VALUES (2, 2, 0)"_s, {}, 2, u"1|0"_s},
        {"insert words", u"INSERT INTO VQ_1_1_T (TID, A, B) VALUES (3, 'True', 'False')"_s, {}, 3, u"1|0"_s},
        {"insert bound", u"INSERT INTO VQ_1_1_T (TID, A, B) VALUES (4, ?, ?)"_s, {-1, 0.5}, 4, u"1|1"_s},
        {"insert text number", u"INSERT INTO VQ_1_1_T (TID, A, B) VALUES (5, '-1', ' 0 ')"_s, {}, 5, u"1|0"_s},
        {"update -1", u"UPDATE VQ_1_1_T SET A=-1, B=-1 WHERE TID=2"_s, {}, 2, u"1|1"_s},
        {"update bound", u"UPDATE VQ_1_1_T SET B=? WHERE TID=3"_s, {7}, 3, u"1|1"_s},
        {"update word", u"UPDATE VQ_1_1_T SET A='false' WHERE TID=4"_s, {}, 4, u"0|1"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases share one table and build on each other: the updates change rows the inserts
        // left, so their order matters. Row 4, for instance, is 1|1 after its insert and 0|1 after
        // A is set to 'false'.
        c->exec(k.sql, k.params);
        EXPECT_EQ(row(*c, u"SELECT A || '|' || B FROM VQ_1_1_T WHERE TID="_s + QString::number(k.id)), k.ab);
    }
    // Reads the stored values directly, across all rows, so a wrong one in a row not looked at
    // above would show too.
    EXPECT_EQ(row(*c, u"SELECT COUNT(*) FROM VQ_1_1_T WHERE A NOT IN (0,1) OR B NOT IN (0,1)"_s), u"0"_s);
    // Other columns keep what they are given.
    c->exec(u"UPDATE VQ_1_1_T SET N=-1 WHERE TID=1"_s);
    EXPECT_EQ(row(*c, u"SELECT N FROM VQ_1_1_T WHERE TID=1"_s), u"-1"_s);
}

TEST_F(SchemaEngine, UpgradeNormalisesOldFlagsOnceAndCoversNewBooleanColumns)
{
    // A table made before the flags were kept 0/1, holding Jet's -1.
    open()->exec(u"CREATE TABLE VQ_1_1_T (ZRKID integer, TID INTEGER PRIMARY KEY, A BIT NOT NULL DEFAULT 0)"_s);
    // The keys are numbered 1 to 4 in this order, so the sorted result below reads 1,0,1,1: -1 and
    // 5 turn into 1, while 0 and 1 stay.
    open()->exec(u"INSERT INTO VQ_1_1_T (A) VALUES (-1), (0), (1), (5)"_s);
    run(definition(u"table T company\nTID ID\nA BIT 0\n"_s, u"v1.fdata"_s));
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    EXPECT_EQ(row(*open(), u"SELECT group_concat(A, ',') FROM (SELECT A FROM VQ_1_1_T ORDER BY TID)"_s), u"1,0,1,1"_s);

    // A Boolean column added later is covered too; an unchanged definition changes nothing.
    run(definition(u"table T company\nTID ID\nA BIT 0\nB BIT 0\n"_s, u"v2.fdata"_s));
    open()->exec(u"INSERT INTO VQ_1_1_T (A, B) VALUES (-1, -1)"_s);
    // The newest row comes first; unconverted flags would read "-1-1" instead of "11".
    EXPECT_EQ(row(*open(), u"SELECT A || B FROM VQ_1_1_T ORDER BY TID DESC"_s), u"11"_s);
    const QStringList before = master();
    run(definition(u"table T company\nTID ID\nA BIT 0\nB BIT 0\n"_s, u"v3.fdata"_s));
    // Same columns under a new file name: the triggers must be recognised and not made again.
    EXPECT_EQ(master(), before);
}

TEST_F(SchemaEngine, RefusedFlagFixUpTakesItsTriggersBackAndTheNextRunTriesAgain)
{
    open()->exec(u"CREATE TABLE VQ_1_1_T (ZRKID integer, TID INTEGER PRIMARY KEY, A BIT NOT NULL DEFAULT 0)"_s);
    open()->exec(u"INSERT INTO VQ_1_1_T (A) VALUES (-1)"_s);
    // Aborts each update of the table, so the engine can create its triggers but fails when it
    // converts the old row.
    open()->exec(u"CREATE TRIGGER ENGEL BEFORE UPDATE ON VQ_1_1_T BEGIN SELECT RAISE(ABORT, 'engel'); END"_s);
    // In LIKE the underscore stands for any character, so each one is escaped with # to match only
    // itself.
    const QString flagTriggers =
        u"SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name LIKE 'VQ#_1#_1#_T#_BIT#_%' ESCAPE '#'"_s;
    // The type word as some definitions write it.
    run(definition(u"table T company\nTID ID\nA bit 0\n"_s, u"v1.fdata"_s));
    EXPECT_TRUE(codes().contains(u"ERROR"_s));
    EXPECT_EQ(row(*open(), flagTriggers), u"0"_s); // half there, the next run would not fix the row
    open()->exec(u"DROP TRIGGER ENGEL"_s);
    run(definition(u"table T company\nTID ID\nA bit 0\n"_s, u"v2.fdata"_s));
    // The one flag column has two triggers, and with the obstacle gone the row is converted as
    // well, from -1 to 1.
    EXPECT_EQ(row(*open(), flagTriggers), u"2"_s);
    EXPECT_EQ(row(*open(), u"SELECT A FROM VQ_1_1_T"_s), u"1"_s);
}

TEST_F(SchemaEngine, UpgradeMakesTheDocumentLockInAFileMadeBeforeIt)
{
    run();
    const QString lockTriggers = u"SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name LIKE "
                                 "'VQ#_1#_1#_%#_BELGEKILIDI#_%' ESCAPE '#'"_s;
    const QString made = row(*open(), lockTriggers);
    // Three triggers for each of five tables would be 15; the header has none for inserting, which
    // leaves 14.
    EXPECT_EQ(made, u"14"_s); // insert, update and delete of the five tables; a header is never added locked
    // A file of an older program: no lock, or one whose text has changed since.
    {
        auto c = open();
        auto st = c->query(u"SELECT name FROM sqlite_master WHERE type='trigger' AND name LIKE '%BELGEKILIDI%'"_s);
        // The names are read to the end before the first DROP, so the list is not changed while it
        // is being read.
        QStringList names;
        while (st->next())
            names << st->value(0).toString();
        for (const QString& n : names)
            c->exec(u"DROP TRIGGER ["_s + n + u']');
        // Has the right name but another body, so looking for the name alone would wrongly take
        // the lock as present.
        c->exec(u"CREATE TRIGGER [VQ_1_1_FATURABASLIK_BELGEKILIDI_U] BEFORE UPDATE ON VQ_1_1_FATURABASLIK "
                "BEGIN SELECT 1; END"_s);
        // Inserting a header in this state is allowed; the lock shows only when the row is changed
        // later.
        c->exec(u"INSERT INTO VQ_1_1_FATURABASLIK (FATURAID, UNVAN, EFTR_DURUM_CODE) "
                "VALUES (1, 'Alıcı', 'SONUC-BILINMIYOR')"_s);
    }
    reports.clear();
    run();
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    // Thirteen missing triggers and one with a different text make 14, one report for each.
    EXPECT_EQ(texts(u"QUERY-TRIGGER"_s).size(), 14);
    EXPECT_EQ(row(*open(), lockTriggers), made);
    try {
        open()->exec(u"UPDATE VQ_1_1_FATURABASLIK SET UNVAN='Başka' WHERE FATURAID=1"_s);
        ADD_FAILURE() << "the marked invoice was changed";
    } catch (const db::DbError& e) {
        // refused() tells the lock's refusal from other database errors, such as a wrong
        // statement.
        EXPECT_TRUE(e.refused());
    }
    // And the run after it changes nothing.
    const QStringList before = master();
    reports.clear();
    run();
    EXPECT_TRUE(texts(u"QUERY-TRIGGER"_s).isEmpty());
    EXPECT_EQ(master(), before);
}

TEST_F(SchemaEngine, NumbersOfDeletedRowsAreNotGivenOutAgain)
{
    run(definition(u"table T company\nTID ID\nX INT 0\n"_s));
    auto c = open();
    // Takes the keys 1, 2 and 3. Once 2 and 3 are deleted, a plain SQLite row id would give 2
    // again, one above the highest left; the expected 4 needs the highest number ever used to be
    // remembered.
    for (int i = 0; i < 3; ++i)
        c->exec(u"INSERT INTO VQ_1_1_T (X) VALUES (?)"_s, {i});
    c->exec(u"DELETE FROM VQ_1_1_T WHERE TID >= 2"_s);
    c->exec(u"INSERT INTO VQ_1_1_T (X) VALUES (9)"_s);
    EXPECT_EQ(c->lastInsertId(), 4);
}

TEST_F(SchemaEngine, QueriedColumnsHaveTheirIndexes)
{
    run();
    auto c = open();
    const std::pair<QString, QString> wanted[] = {
        {u"VQ_1_1_CARIHAREKET"_s, u"URETIMBASLIKID"_s}, {u"VQ_1_1_CARIHAREKET"_s, u"DEPOTRANSFERFISID"_s},
        {u"VQ_1_1_CARIHAREKET"_s, u"DEPOTRANSFERID"_s}, {u"VQ_1_1_CARIHAREKET"_s, u"DEPOID"_s},
        {u"VQ_1_1_CARIHAREKET"_s, u"VADETARIHI"_s},     {u"VQ_1_1_CARIHAREKET"_s, u"ODEMETARIHI"_s},
        {u"VQ_1_1_FATURABASLIK"_s, u"TARIH"_s},         {u"VQ_1_1_SIPARISBASLIK"_s, u"TARIH"_s},
        {u"VQ_1_1_IRSALIYEBASLIK"_s, u"TARIH"_s},       {u"VQ_1_1_STOKKART"_s, u"BARKODTURID"_s},
    };
    for (const auto& [table, column] : wanted) {
        // The plan of a lookup by the column uses an index on it.
        auto st = c->query(u"EXPLAIN QUERY PLAN SELECT * FROM "_s + table + u" WHERE "_s + column + u" = 1"_s);
        QString plan;
        while (st->next())
            plan += st->value(3).toString();
        // SQLite writes a search as, for example, "USING INDEX ... (TARIH=?)". The bracket
        // directly before the name means that the column leads the index; a later place in a
        // combined index would not pass.
        EXPECT_TRUE(plan.contains(u"INDEX"_s) && plan.contains(u'(' + column + u'=')) << table.toStdString() << ": "
                                                                                         << plan.toStdString();
    }
}

// Every table with a document number, found from the made database, stores the number trimmed
// whatever a statement writes, bound or literal, on insert and on update.
TEST_F(SchemaEngine, DocumentNumbersAreStoredTrimmedWhateverWritesThem)
{
    run();
    auto c = open();
    // Looks the tables up by their column, so a table that gets an EVRAKNO later is tested without
    // a change here.
    QStringList tables;
    for (const QString& t : c->tableNames())
        if (const db::TableInfo* info = c->tableInfo(t); info && info->indexOf(u"EVRAKNO"_s) >= 0)
            tables << t;
    // The invoices and the journal (promissory notes) hold the series whose numbers never repeat.
    EXPECT_TRUE(tables.contains(u"VQ_1_1_FATURABASLIK"_s));
    EXPECT_TRUE(tables.contains(u"VQ_1_1_CARIHAREKET"_s));
    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        const QString key = c->tableInfo(t)->keyColumn;
        // The second case shows that tab, carriage return and line feed are trimmed too, the third
        // that a blank inside, as in "A 1", is kept. The update takes the highest key, which is
        // the row of the third case.
        const struct {
            QString sql;
            QVariantList params;
            QString stored;
        } cases[] = {
            {u"INSERT INTO "_s + t + u" (EVRAKNO) VALUES (?)"_s, {u" 000099 "_s}, u"000099"_s},
            {u"INSERT INTO "_s + t + u" (EVRAKNO) VALUES ('\t000098  \r\n')"_s, {}, u"000098"_s},
            {u"INSERT INTO "_s + t + u" (EVRAKNO) VALUES (?)"_s, {u"A 1"_s}, u"A 1"_s},
            {u"UPDATE "_s + t + u" SET EVRAKNO=? WHERE "_s + key + u"=(SELECT MAX("_s + key + u") FROM "_s + t + u")"_s,
             {u"  F-7"_s},
             u"F-7"_s},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.sql.toStdString());
            c->exec(k.sql, k.params);
            // Sorting by key downwards puts the row just written first, and row() reads only that
            // one.
            EXPECT_EQ(row(*c, u"SELECT EVRAKNO FROM "_s + t + u" ORDER BY "_s + key + u" DESC"_s), k.stored);
        }
    }
}

// A database from before keeps numbers stored with blanks: the upgrade trims them once, and the
// lookup by number then finds them through its index.
TEST_F(SchemaEngine, UpgradeTrimsOldNumbersOnce)
{
    const QString def = u"table F company\nFID ID\nEVRAKNO VarChar(100)\nADI VarChar(20)\nindex EVRAKNO\n"_s;
    open()->exec(u"CREATE TABLE VQ_1_1_F (ZRKID integer, FID INTEGER PRIMARY KEY, EVRAKNO VARCHAR(100), ADI VARCHAR(20))"_s);
    // Blanks on both sides, none, NULL and trailing ones; the table has no triggers yet, so they
    // are stored as given.
    open()->exec(u"INSERT INTO VQ_1_1_F (EVRAKNO, ADI) VALUES (' 000099 ', 'a'), ('000100', 'b'), (NULL, 'c'), "
                 "('000101  ', 'd')"_s);
    run(definition(def, u"v1.fdata"_s));
    EXPECT_FALSE(codes().contains(u"ERROR"_s)) << texts(u"ERROR"_s).join(u'\n').toStdString();
    auto c = open();
    // group_concat leaves out nulls, so ifnull makes the third row visible and shows that NULL was
    // not turned into empty text.
    EXPECT_EQ(row(*c, u"SELECT group_concat(ifnull(EVRAKNO, 'NULL'), ',') FROM (SELECT EVRAKNO FROM VQ_1_1_F ORDER BY FID)"_s),
              u"000099,000100,NULL,000101"_s);
    // Would find nothing if ' 000099 ' still had its blanks.
    EXPECT_EQ(row(*c, u"SELECT ADI FROM VQ_1_1_F WHERE EVRAKNO IN ('000099')"_s), u"a"_s);
    auto st = c->query(u"EXPLAIN QUERY PLAN SELECT ADI FROM VQ_1_1_F WHERE EVRAKNO IN (?)"_s, {u"000099"_s});
    QString plan;
    while (st->next())
        plan += st->value(3).toString();
    EXPECT_TRUE(plan.contains(u"INDEX"_s)) << plan.toStdString();

    // The next run finds its triggers and changes nothing.
    const QStringList before = master();
    run(definition(def, u"v2.fdata"_s));
    EXPECT_EQ(master(), before);
}

// On the server one trigger joins the written rows by key; DATALENGTH sees the trailing blanks
// the server's comparisons ignore.
TEST(SchemaEngineText, SqlServerNumberTrigger)
{
    // Compared as whole text with the trigger found on the server, so a change of even one blank
    // in the engine's statement makes it replace the trigger there.
    const QString create =
        u"CREATE TRIGGER [VQ_1_1_F_NO] ON VQ_1_1_F AFTER INSERT, UPDATE AS BEGIN SET NOCOUNT ON; IF UPDATE([EVRAKNO]) "
        "UPDATE t SET [EVRAKNO] = LTRIM(RTRIM(t.[EVRAKNO])) FROM VQ_1_1_F t INNER JOIN inserted i ON t.[FID] = i.[FID] "
        "WHERE DATALENGTH(i.[EVRAKNO]) <> DATALENGTH(LTRIM(RTRIM(i.[EVRAKNO]))); END"_s;
    // Trims the rows that were there before the trigger; its WHERE touches only those whose length
    // would change.
    const QString fix = u"UPDATE VQ_1_1_F SET [EVRAKNO] = LTRIM(RTRIM([EVRAKNO])) WHERE DATALENGTH([EVRAKNO]) <> "
                        "DATALENGTH(LTRIM(RTRIM([EVRAKNO])))"_s;
    const QStringList number{u"EVRAKNO"_s};
    // The repair of old rows goes with making the trigger: a table with the right trigger needs
    // nothing, and a new table needs the trigger alone. A different text leads to drop, create and
    // repair in this order, since the name must be free first.
    const struct {
        const char* what;
        QHash<QString, QString> present;
        bool existingRows;
        QStringList sql;
    } cases[] = {
        {"new table", {}, false, {create}},
        {"table from before", {}, true, {create, fix}},
        {"present", {{u"VQ_1_1_F_NO"_s, create}}, true, {}},
        {"changed", {{u"VQ_1_1_F_NO"_s, u"CREATE TRIGGER eski"_s}}, true,
         {u"DROP TRIGGER [VQ_1_1_F_NO]"_s, create, fix}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(mssqlNumberTriggerStatements(u"VQ_1_1_F"_s, u"FID"_s, number, k.present, k.existingRows), k.sql);
    }
    // A table without number columns gets no statement, even when it has rows.
    EXPECT_TRUE(mssqlNumberTriggerStatements(u"VQ_1_1_F"_s, u"FID"_s, {}, {}, true).isEmpty());
}
