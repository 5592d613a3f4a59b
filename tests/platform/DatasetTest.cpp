/*
 * Runs db::Dataset against a real database and checks what it shows, what it stores and which SQL
 * it sends. The fixture seeds two tables, CARI and FATURA, and then records the statements that
 * its shared connection is about to execute. A typical test opens a query, clears that record,
 * edits or appends, posts, and then compares three things: the dataset's own fields, the cell read
 * straight from the table, and the text of the write. Cursor position is shared state throughout,
 * since fields and the id helper read the current row. One test needs no database and checks the
 * rewriting of SQL text alone.
 */
#include "DbTestSupport.h"

#include "platform/db/Dataset.h"
#include "core/ui/GuardedApplication.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using db::Dataset;
using db::DbError;
using db::FieldKind;
using db::FieldType;
using db::LocateOptions;
using db::RowSet;

namespace {

// The seeded values are part of the expectations below: changing a balance, a flag or a date here
// shifts record counts, sort orders and filter results in several tests. New rows of FATURA are
// expected to get ID 3 and up, because the seed uses 1 and 2.
class DatasetTest : public dbtest::DbTest {
protected:
    void SetUp() override
    {
        // Must come first: the statements below run on the connection the base fixture holds.
        DbTest::SetUp();
        conn->exec(u"CREATE TABLE CARI (ID INTEGER PRIMARY KEY, KOD VARCHAR(20), UNVAN VARCHAR(100) COLLATE TRNOCASE, "
                   "BAKIYE REAL DEFAULT 0, AKTIF BIT NOT NULL DEFAULT 1, TARIH DATETIME)"_s);
        // Each row serves an edge case. The codes 1, 12 and 120 share a prefix for partial
        // searches, ID 3 has a negative balance, IDs 2 and 4 are inactive, and ID 12 has no date.
        // Dates go in as day numbers: 45657.0 reads back as 2024-12-31 00:00 and 45658.5 as
        // 2025-01-01 12:00.
        const QVariantList cari[] = {
            {1, u"1"_s, u"Çelik Ltd"_s, 150.0, 1, 45657.0},      {2, u"12"_s, u"Cemal Usta"_s, 0.0, 0, 45658.5},
            {12, u"120"_s, u"IŞIK A.Ş."_s, 300.0, 1, QVariant()}, {3, u"2"_s, u"Demir AŞ"_s, -20.0, 1, 45000.0},
            {4, u"3"_s, u"ağaç evi"_s, 10.0, 0, 45001.0},
        };
        for (const QVariantList& r : cari)
            conn->exec(u"INSERT INTO CARI (ID, KOD, UNVAN, BAKIYE, AKTIF, TARIH) VALUES (?,?,?,?,?,?)"_s, r);
        conn->exec(u"CREATE TABLE FATURA (ID INTEGER PRIMARY KEY, CARI_ID INTEGER, TUTAR REAL DEFAULT 0, "
                   "ACIKLAMA VARCHAR(50) DEFAULT 'yok', IPTAL BIT NOT NULL DEFAULT 0, TARIH DATETIME)"_s);
        conn->exec(u"INSERT INTO FATURA (ID, CARI_ID, TUTAR, ACIKLAMA, TARIH) VALUES (1, 1, 100, 'ilk', 45657)"_s);
        conn->exec(u"INSERT INTO FATURA (ID, CARI_ID, TUTAR, ACIKLAMA, TARIH) VALUES (2, 12, 50, 'ikinci', 45658)"_s);
        // Installed after the seeding, so the CREATE and INSERT statements above are not recorded.
        // Taking one phase keeps a statement from being listed again when the hook is called for
        // another. The hook belongs to this connection: a dataset that opens its own leaves no
        // trace in the list.
        conn->setExecuteHook([this](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute)
                statements << sql;
        });
    }

    // The dataset gets a plain pointer, and the fixture keeps ownership of the connection.
    // Properties that must be in place before opening, such as handlers or a base table, are set
    // by the tests before this call.
    void openOn(Dataset& ds, const QString& sql)
    {
        ds.setConnection(conn.get());
        ds.setSql(sql);
        ds.open();
    }
    // Reads the stored value without going through a dataset, so a test can tell a written cell
    // from one that is merely displayed. The column is pasted into the text, which lets a caller
    // pass an expression such as typeof(TUTAR); the ID is bound. The text starts with SELECT, so
    // it does not count in writes().
    QVariant cell(const QString& table, const QString& column, int id)
    {
        return scalar(u"SELECT "_s + column + u" FROM "_s + table + u" WHERE ID = ?"_s, {id});
    }
    QStringList writes() const // INSERT, UPDATE and DELETE texts seen since the last clear
    {
        QStringList r;
        // A case-sensitive prefix test: whatever does not start with SELECT is kept. A test that
        // expects one entry therefore also proves that no other non-SELECT statement went along
        // with the write.
        for (const QString& s : statements)
            if (!s.startsWith(u"SELECT"_s))
                r << s;
        return r;
    }
    // Depends on the cursor, and the result must contain an ID field, because fieldByName throws
    // for a name it cannot find.
    int id(const RowSet& ds) const { return ds.fieldByName(u"ID"_s)->asInteger(); }

    // Grows from the end of SetUp onwards; a test clears it just before the step it wants to
    // measure.
    QStringList statements;
};

// FATURA is the table to be written, while JNCr_UNVAN comes from the joined CARI and must stay out
// of its INSERT and UPDATE texts. The left join keeps an invoice whose CARI_ID is null or matches
// no row, which the append tests rely on.
const QString kFaturaJoin = u"SELECT F.*, C.UNVAN AS JNCr_UNVAN FROM FATURA F LEFT JOIN CARI C ON C.ID = F.CARI_ID "
                            "ORDER BY F.ID"_s;

} // namespace

TEST_F(DatasetTest, NavigatesWithEofAndBof)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_FALSE(ds.isEmpty());
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(id(ds), 1);

    QList<int> visited;
    // The loop visits the last row too: arriving there with next() leaves eof false, and it takes
    // one more next() to set it without moving the cursor.
    for (ds.first(); !ds.eof(); ds.next())
        visited << id(ds);
    EXPECT_EQ(visited, (QList<int>{1, 2, 3, 4, 12}));
    EXPECT_EQ(ds.recNo(), 4); // next() past the end leaves the cursor on the last row

    // Steps back from the last row, ID 12, to ID 4 and clears eof. Had the failed next() moved the
    // cursor past the end, this would land on 12 instead.
    ds.prior();
    EXPECT_EQ(id(ds), 4);
    EXPECT_FALSE(ds.bof());
    EXPECT_FALSE(ds.eof());
    ds.first();
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(id(ds), 1);
    // Unlike arriving by next(), last() sets eof at once.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(id(ds), 12);
    // Positions count from zero, so 2 is the third row, ID 3. With five rows the highest position
    // is 4; moveTo(5) is refused and the cursor stays where it was.
    EXPECT_TRUE(ds.moveTo(2));
    EXPECT_EQ(id(ds), 3);
    EXPECT_FALSE(ds.moveTo(5));
    EXPECT_EQ(id(ds), 3);
}

// With no rows the fields still exist and read as null, both end flags are true and the position
// is -1. Searching simply fails, whereas edit and remove throw because they need a current row.
TEST_F(DatasetTest, EmptyResult)
{
    Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(u"SELECT * FROM CARI WHERE ID < ?"_s);
    ds.setParams({0});
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof() && ds.bof());
    EXPECT_EQ(ds.recNo(), -1);
    EXPECT_TRUE(ds.fieldByName(u"UNVAN"_s)->isNull());
    EXPECT_THROW(ds.edit(), DbError);
    EXPECT_THROW(ds.remove(), DbError);
    EXPECT_FALSE(ds.locate(u"ID"_s, 1));

    // A missing text or a missing connection is reported by open() and not by the setters, and the
    // failed set stays inactive.
    Dataset noText;
    noText.setConnection(conn.get());
    EXPECT_THROW(noText.open(), DbError);
    Dataset noConnection;
    noConnection.setSql(u"SELECT * FROM CARI"_s);
    EXPECT_THROW(noConnection.open(), DbError);
    EXPECT_FALSE(noConnection.active());
}

TEST_F(DatasetTest, FieldsByNameAndTypedValues)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    // Compares pointers: both spellings must lead to the same field object. findField answers an
    // unknown name with nullptr, fieldByName with an exception.
    EXPECT_EQ(ds.fieldByName(u"unvan"_s), ds.fieldByName(u"UNVAN"_s));
    EXPECT_EQ(ds.findField(u"Yok"_s), nullptr);
    EXPECT_THROW(ds.fieldByName(u"Yok"_s), DbError);

    // The pointers are fetched once and used again after next() and last(). A field is a view of
    // the current row, so its value changes as the cursor moves.
    const db::Field* tarih = ds.fieldByName(u"TARIH"_s);
    const db::Field* aktif = ds.fieldByName(u"AKTIF"_s);
    EXPECT_EQ(tarih->dataType(), FieldType::DateTime);
    EXPECT_EQ(aktif->dataType(), FieldType::Boolean);
    EXPECT_EQ(ds.fieldByName(u"BAKIYE"_s)->dataType(), FieldType::Float);

    EXPECT_EQ(tarih->asDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    // The column holds the integer 1; its declared type BIT is what makes the value come out as a
    // Boolean.
    EXPECT_EQ(aktif->value().typeId(), QMetaType::Bool);
    EXPECT_TRUE(aktif->asBoolean());
    EXPECT_DOUBLE_EQ(ds.fieldByName(u"BAKIYE"_s)->asFloat(), 150.0);
    EXPECT_EQ(ds.fieldByName(u"KOD"_s)->asString(), u"1"_s);
    EXPECT_EQ(ds.fieldByName(u"UNVAN"_s)->asString(), u"Çelik Ltd"_s);

    ds.next();
    EXPECT_EQ(tarih->asDateTime(), QDateTime(QDate(2025, 1, 1), QTime(12, 0)));
    EXPECT_FALSE(aktif->asBoolean());
    ds.last();
    EXPECT_TRUE(tarih->isNull());
    EXPECT_FALSE(tarih->asDateTime().isValid());
}

TEST_F(DatasetTest, LocateIsExactUnlessAskedOtherwise)
{
    Dataset ds;
    // The rows run 12, 4, 3, 2, 1. A partial search for KOD "1" therefore meets "120" of ID 12
    // first, while an exact one has to pass it and "12" to reach ID 1.
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID DESC"_s); // 12 comes before 1
    // The first flag ignores case, the second accepts a match at the start of the text.
    const LocateOptions exact, ci{true, false}, partial{false, true}, both{true, true};
    struct Case {
        QString fields;
        QVariant value;
        LocateOptions options;
        int expectedId; // 0: not found
    };
    // The case-insensitive rows follow Turkish letters: "ÇELİK LTD" matches "Çelik Ltd" because İ
    // pairs with i, and "ışık a.ş." matches "IŞIK A.Ş." because ı pairs with I. Values are also
    // converted to the field's type, so the text "1" finds the number 1 and a plain date finds
    // midnight of that day.
    const Case cases[] = {
        {u"ID"_s, 1, exact, 1},
        {u"id"_s, u"1"_s, exact, 1},
        {u"ID"_s, 12, exact, 12},
        {u"KOD"_s, u"1"_s, exact, 1},
        {u"KOD"_s, u"1"_s, partial, 12},
        {u"UNVAN"_s, u"Çelik Ltd"_s, exact, 1},
        {u"UNVAN"_s, u"çelik ltd"_s, exact, 0},
        {u"UNVAN"_s, u"ÇELİK LTD"_s, ci, 1},
        {u"UNVAN"_s, u"ışık a.ş."_s, ci, 12},
        {u"UNVAN"_s, u"Çel"_s, exact, 0},
        {u"UNVAN"_s, u"Çel"_s, partial, 1},
        {u"UNVAN"_s, u"çel"_s, partial, 0},
        {u"UNVAN"_s, u"çel"_s, both, 1},
        {u"UNVAN"_s, u"cel"_s, both, 0}, // C and Ç are different letters
        {u"TARIH"_s, QDate(2024, 12, 31), exact, 1},
        {u"KOD;AKTIF"_s, QVariantList{u"12"_s, false}, exact, 2},
        {u"KOD;AKTIF"_s, QVariantList{u"12"_s, true}, exact, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.fields + u" = "_s + c.value.toString()).toStdString());
        // Starting in the middle checks two things. ID 12 lies above this row and must still be
        // found, so the search cannot just run downwards from the cursor; and a failed search must
        // leave the cursor here, on ID 3.
        ds.moveTo(2); // ID 3
        const bool found = ds.locate(c.fields, c.value, c.options);
        EXPECT_EQ(found, c.expectedId != 0);
        EXPECT_EQ(id(ds), c.expectedId ? c.expectedId : 3);
    }
    // Two field names need a list of two values; a single value is an error, not a search that
    // finds nothing.
    EXPECT_THROW(ds.locate(u"KOD;AKTIF"_s, u"12"_s), DbError);
    EXPECT_THROW(ds.locate(u"YOK"_s, 1), DbError);
}

// Once fields are declared, the set consists of exactly these, indexed in the order of declaration
// and not of the SELECT. Columns of the query that are not declared, such as CARI_ID, get no
// field.
TEST_F(DatasetTest, DeclaredFieldsKeepTheirOrderAndCalculate)
{
    Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(kFaturaJoin);
    ds.addField(u"TUTAR"_s, FieldType::Float);
    ds.addField(u"ID"_s, FieldType::Integer);
    ds.addField(u"JNCr_UNVAN"_s, FieldType::String, 100)->setDisplayLabel(u"Ünvan"_s);
    ds.addField(u"KDVLI"_s, FieldType::Float, 0, FieldKind::Calculated);
    // Fills the calculated field from another field of the same row, without edit() having been
    // called. The rows with 100 and 50 give 120 and 60.
    ds.onCalcFields = [](RowSet& r) {
        r.fieldByName(u"KDVLI"_s)->setValue(r.fieldByName(u"TUTAR"_s)->asFloat() * 1.2);
    };
    ds.open();
    ASSERT_EQ(ds.fieldCount(), 4);
    EXPECT_EQ(ds.field(0)->fieldName(), u"TUTAR"_s);
    EXPECT_EQ(ds.field(2)->displayLabel(), u"Ünvan"_s);
    EXPECT_DOUBLE_EQ(ds.field(0)->asFloat(), 100.0);
    EXPECT_EQ(ds.field(1)->asInteger(), 1);
    EXPECT_EQ(ds.field(2)->asString(), u"Çelik Ltd"_s);
    EXPECT_DOUBLE_EQ(ds.field(3)->asFloat(), 120.0);
    ds.next();
    EXPECT_EQ(ds.field(2)->asString(), u"IŞIK A.Ş."_s);
    EXPECT_DOUBLE_EQ(ds.field(3)->asFloat(), 60.0);

    ds.requery(); // the declaration survives a reopen
    EXPECT_EQ(ds.fieldCount(), 4);
    EXPECT_EQ(ds.field(0)->fieldName(), u"TUTAR"_s);
    EXPECT_THROW(ds.addField(u"X"_s, FieldType::String), DbError); // only while closed

    // A declared field that the result lacks makes the whole open fail, even though ID would have
    // been found.
    Dataset missing;
    missing.setConnection(conn.get());
    missing.setSql(kFaturaJoin);
    missing.addField(u"ID"_s, FieldType::Integer);
    missing.addField(u"YOK"_s, FieldType::String, 10);
    EXPECT_THROW(missing.open(), DbError);
    EXPECT_FALSE(missing.active());
}

TEST_F(DatasetTest, AppendInsertsOnlyAssignedTableColumns)
{
    Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(kFaturaJoin);
    ds.addField(u"ID"_s, FieldType::AutoInc);
    ds.addField(u"CARI_ID"_s, FieldType::Integer);
    ds.addField(u"TUTAR"_s, FieldType::Float);
    ds.addField(u"ACIKLAMA"_s, FieldType::String, 50)->setTag(1); // shown, never written
    ds.addField(u"IPTAL"_s, FieldType::Boolean);
    ds.addField(u"TARIH"_s, FieldType::DateTime);
    ds.addField(u"JNCr_UNVAN"_s, FieldType::String, 100);
    ds.addField(u"KDVLI"_s, FieldType::Float, 0, FieldKind::Calculated);
    ds.onCalcFields = [](RowSet& r) {
        r.fieldByName(u"KDVLI"_s)->setValue(r.fieldByName(u"TUTAR"_s)->asFloat() * 1.2);
    };
    ds.open();
    // Drops the SELECT of the open, so the checks below see just what the post sends.
    statements.clear();

    ds.append();
    ds.fieldByName(u"CARI_ID"_s)->setValue(1);
    ds.fieldByName(u"TUTAR"_s)->setValue(80);
    ds.fieldByName(u"ACIKLAMA"_s)->setValue(u"yazılmaz"_s);
    ds.fieldByName(u"TARIH"_s)->setValue(QDate(2025, 1, 2));
    ds.fieldByName(u"JNCr_UNVAN"_s)->setValue(u"başka tablo"_s);
    ASSERT_TRUE(ds.post());

    ASSERT_EQ(writes().size(), 1);
    const QString insert = writes().constFirst();
    EXPECT_TRUE(insert.startsWith(u"INSERT INTO [FATURA]"_s)) << insert.toStdString();
    // Assigned columns of the base table are written. The five skipped ones differ in reason:
    // JNCr_UNVAN belongs to the joined table, ACIKLAMA carries tag 1, KDVLI is calculated, and
    // IPTAL and ID were not assigned.
    for (const QString& written : {u"[CARI_ID]"_s, u"[TUTAR]"_s, u"[TARIH]"_s})
        EXPECT_TRUE(insert.contains(written)) << insert.toStdString();
    for (const QString& skipped : {u"JNCr_UNVAN"_s, u"ACIKLAMA"_s, u"KDVLI"_s, u"IPTAL"_s, u"[ID]"_s})
        EXPECT_FALSE(insert.contains(skipped)) << insert.toStdString();

    EXPECT_EQ(ds.state(), RowSet::State::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
    // After the post the cursor stands on the new row and its ID field already holds the key the
    // database gave out: 3, after the seeded 1 and 2.
    const int newId = id(ds);
    EXPECT_EQ(newId, 3);
    EXPECT_EQ(cell(u"FATURA"_s, u"ACIKLAMA"_s, newId).toString(), u"yok"_s); // table defaults apply
    EXPECT_EQ(cell(u"FATURA"_s, u"IPTAL"_s, newId).toInt(), 0);
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, newId).toDouble(), 80.0);
    // 2025-01-02 lies two days after 2024-12-31, which is 45657, so 45659 is stored: a date is
    // written as a day number and not as text.
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TARIH"_s, newId).toDouble(), 45659.0);
    // 80 * 1.2 = 96, so the calculated field follows the values of the new row.
    EXPECT_DOUBLE_EQ(ds.fieldByName(u"KDVLI"_s)->asFloat(), 96.0);
}

// The same rule without declared fields: the dataset takes its fields from the result and must
// still keep a joined column out of the INSERT, even when a value was assigned to it under another
// spelling. TUTAR was left alone and gets the table default 0.
TEST_F(DatasetTest, AppendWithResultFieldsSkipsJoinedColumns)
{
    Dataset ds;
    openOn(ds, kFaturaJoin);
    statements.clear();
    ds.append();
    ds.fieldByName(u"CARI_ID"_s)->setValue(12);
    ds.fieldByName(u"jncr_unvan"_s)->setValue(u"x"_s);
    ASSERT_TRUE(ds.post());
    ASSERT_EQ(writes().size(), 1);
    EXPECT_FALSE(writes().constFirst().contains(u"UNVAN"_s, Qt::CaseInsensitive));
    EXPECT_EQ(cell(u"FATURA"_s, u"CARI_ID"_s, id(ds)).toInt(), 12);
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, id(ds)).toDouble(), 0.0);
}

TEST_F(DatasetTest, TypedTextGoesInAsANumber)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM FATURA"_s);
    ds.append();
    // Text is converted when it is assigned, so a bad value throws here and not at the post, and
    // the new record stays open for a better one. "1,5" is refused because CARI_ID is an integer
    // field.
    EXPECT_THROW(ds.fieldByName(u"TUTAR"_s)->setValue(u"on iki"_s), DbError);
    EXPECT_THROW(ds.fieldByName(u"CARI_ID"_s)->setValue(u"1,5"_s), DbError);
    // Empty text in a number field means no value, not zero.
    ds.fieldByName(u"CARI_ID"_s)->setValue(u""_s);
    EXPECT_TRUE(ds.fieldByName(u"CARI_ID"_s)->isNull());
    ds.fieldByName(u"TUTAR"_s)->setValue(u"12,5"_s); // as typed in a Turkish form
    ASSERT_TRUE(ds.post());
    // Checks the storage class, because SQLite would keep "12,5" as text even in a REAL column:
    // the comma form does not convert. The result "real" proves that the dataset turned it into
    // 12.5 before binding.
    EXPECT_EQ(cell(u"FATURA"_s, u"typeof(TUTAR)"_s, id(ds)).toString(), u"real"_s);
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, id(ds)).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(ds.fieldByName(u"TUTAR"_s)->asFloat(), 12.5);
}

// The UPDATE names the assigned columns and finds its row by the key alone. The check on the end
// of the text also shows that old values are not compared, so a change made elsewhere to the same
// row does not stop the post.
TEST_F(DatasetTest, EditPostUpdatesTheRowByKey)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    ASSERT_TRUE(ds.locate(u"ID"_s, 3));
    statements.clear();
    ds.edit();
    EXPECT_EQ(ds.state(), RowSet::State::Edit);
    ds.fieldByName(u"BAKIYE"_s)->setValue(99.5);
    ds.fieldByName(u"UNVAN"_s)->setValue(u"Demir Çelik"_s);
    ASSERT_TRUE(ds.post());

    ASSERT_EQ(writes().size(), 1);
    const QString update = writes().constFirst();
    EXPECT_TRUE(update.contains(u"[BAKIYE]=?"_s) && update.contains(u"[UNVAN]=?"_s)) << update.toStdString();
    EXPECT_FALSE(update.contains(u"[KOD]"_s)) << update.toStdString();
    EXPECT_TRUE(update.endsWith(u"WHERE [ID]=?"_s)) << update.toStdString();

    EXPECT_DOUBLE_EQ(cell(u"CARI"_s, u"BAKIYE"_s, 3).toDouble(), 99.5);
    EXPECT_EQ(cell(u"CARI"_s, u"UNVAN"_s, 3).toString(), u"Demir Çelik"_s);
    // Another row keeps its balance, so the key condition really limited the update.
    EXPECT_DOUBLE_EQ(cell(u"CARI"_s, u"BAKIYE"_s, 1).toDouble(), 150.0);
    EXPECT_EQ(ds.fieldByName(u"UNVAN"_s)->asString(), u"Demir Çelik"_s);
    EXPECT_EQ(ds.recNo(), 2);

    // Nothing assigned: nothing written.
    statements.clear();
    ds.edit();
    EXPECT_TRUE(ds.post());
    EXPECT_TRUE(writes().isEmpty());
}

// The row disappears from the table while the dataset still shows it. An UPDATE or DELETE that
// matches no row is valid SQL, so the dataset itself has to turn it into an error.
TEST_F(DatasetTest, WritesToRowsDeletedBehindItsBackFail)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    ASSERT_TRUE(ds.locate(u"ID"_s, 2));
    conn->exec(u"DELETE FROM CARI WHERE ID = 2"_s);

    ds.edit();
    ds.fieldByName(u"BAKIYE"_s)->setValue(5);
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), RowSet::State::Edit); // the user can still cancel
    // Cancelling brings back the value read at the open, 0.0 for ID 2, instead of the 5 that could
    // not be stored.
    ds.cancel();
    EXPECT_DOUBLE_EQ(ds.fieldByName(u"BAKIYE"_s)->asFloat(), 0.0);

    EXPECT_THROW(ds.remove(), DbError);
    // The failed remove keeps the row in the set: five rows shown, four in the table.
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM CARI"_s).toInt(), 4);
}

// Editing is allowed on any of these results; whether the row can be written is decided at the
// post. A UNION has no single table to write to, and a result without the key column cannot say
// which row is meant.
TEST_F(DatasetTest, PostNeedsABaseTableAndItsKey)
{
    Dataset unionDs;
    openOn(unionDs, u"SELECT ID, UNVAN FROM CARI UNION SELECT ID, ACIKLAMA FROM FATURA"_s);
    unionDs.edit();
    unionDs.fieldByName(u"UNVAN"_s)->setValue(u"x"_s);
    EXPECT_THROW(unionDs.post(), DbError);

    Dataset noKey;
    openOn(noKey, u"SELECT UNVAN FROM CARI"_s);
    noKey.edit();
    noKey.fieldByName(u"UNVAN"_s)->setValue(u"x"_s);
    EXPECT_THROW(noKey.post(), DbError);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM CARI WHERE UNVAN = 'x'"_s).toInt(), 0);

    Dataset withBase; // an explicit base table for a text that names another first
    // Set before the text and the connection, and still in force after both are set. It names the
    // table that the derived table in the FROM clause hides.
    withBase.setBaseTable(u"CARI"_s);
    openOn(withBase, u"SELECT C.ID, C.UNVAN FROM (SELECT * FROM CARI) C ORDER BY C.ID"_s);
    withBase.edit();
    withBase.fieldByName(u"UNVAN"_s)->setValue(u"Yeni"_s);
    ASSERT_TRUE(withBase.post());
    EXPECT_EQ(cell(u"CARI"_s, u"UNVAN"_s, 1).toString(), u"Yeni"_s);
}

TEST_F(DatasetTest, RemoveDeletesByKeyAndMovesToTheNextRow)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    ASSERT_TRUE(ds.locate(u"ID"_s, 3));
    // The cursor keeps its position, 2, where ID 4 has moved up. Removing the last row leaves no
    // row at that position, so the cursor falls back to the new last one, again ID 4.
    ASSERT_TRUE(ds.remove());
    EXPECT_TRUE(cell(u"CARI"_s, u"ID"_s, 3).isNull());
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(id(ds), 4);
    ds.last();
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(id(ds), 4);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM CARI"_s).toInt(), 3);
}

TEST_F(DatasetTest, BeforePostFalseCancelsQuietly)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    bool allow = false;
    QString seen;
    // The handler runs while the assigned value is already visible in the fields, which is what
    // lets it validate the record.
    ds.beforePost = [&](RowSet& r) {
        seen = r.fieldByName(u"UNVAN"_s)->asString();
        return allow;
    };
    statements.clear();
    ds.edit();
    ds.fieldByName(u"UNVAN"_s)->setValue(u"Değişti"_s);
    // A veto is a normal outcome: post() returns false without throwing, sends nothing and keeps
    // the edit with its changes. That is why the same edit can be posted below once the handler
    // allows it.
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(seen, u"Değişti"_s);
    EXPECT_EQ(ds.state(), RowSet::State::Edit);
    EXPECT_TRUE(ds.modified());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(cell(u"CARI"_s, u"UNVAN"_s, 1).toString(), u"Çelik Ltd"_s);

    allow = true;
    EXPECT_TRUE(ds.post());
    EXPECT_EQ(cell(u"CARI"_s, u"UNVAN"_s, 1).toString(), u"Değişti"_s);
}

TEST_F(DatasetTest, EventsRunInOrder)
{
    Dataset ds;
    QStringList events;
    // Builds a handler for one event name. The name is captured by value because the parameter is
    // gone when the handler runs; the list is captured by reference so that all handlers write to
    // the same one.
    auto log = [&](const QString& name) { return [&events, name](RowSet&) { events << name; }; };
    ds.afterOpen = log(u"afterOpen"_s);
    ds.afterScroll = log(u"afterScroll"_s);
    ds.onNewRecord = [&](RowSet& r) {
        events << u"onNewRecord"_s;
        r.fieldByName(u"TUTAR"_s)->setValue(7); // a default set by the form
    };
    ds.afterPost = log(u"afterPost"_s);
    ds.afterDelete = log(u"afterDelete"_s);
    bool allowDelete = false;
    ds.beforePost = [&](RowSet&) {
        events << u"beforePost"_s;
        return true;
    };
    ds.beforeDelete = [&](RowSet&) {
        events << u"beforeDelete"_s;
        return allowDelete;
    };

    openOn(ds, u"SELECT * FROM FATURA ORDER BY ID"_s);
    EXPECT_EQ(events, (QStringList{u"afterOpen"_s, u"afterScroll"_s}));
    events.clear();
    ds.next();
    EXPECT_EQ(events, QStringList{u"afterScroll"_s});
    events.clear();
    // Starting a new record reports onNewRecord but no scroll; the scroll comes after the post,
    // following afterPost.
    ds.append();
    EXPECT_EQ(events, QStringList{u"onNewRecord"_s});
    ds.fieldByName(u"CARI_ID"_s)->setValue(4);
    ds.post();
    EXPECT_EQ(events, (QStringList{u"onNewRecord"_s, u"beforePost"_s, u"afterPost"_s, u"afterScroll"_s}));
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, id(ds)).toDouble(), 7.0); // the default is written

    events.clear();
    // A refused delete ends after beforeDelete: no later event, and the count stays at three, the
    // two seeded rows and the one just appended.
    EXPECT_FALSE(ds.remove());
    EXPECT_EQ(events, QStringList{u"beforeDelete"_s});
    EXPECT_EQ(ds.recordCount(), 3);
    events.clear();
    allowDelete = true;
    EXPECT_TRUE(ds.remove());
    EXPECT_EQ(events, (QStringList{u"beforeDelete"_s, u"afterDelete"_s, u"afterScroll"_s}));
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(DatasetTest, NavigationPostsAModifiedRecordAndDropsAnUntouchedOne)
{
    Dataset ds;
    ds.onNewRecord = [](RowSet& r) { r.fieldByName(u"TUTAR"_s)->setValue(1); };
    openOn(ds, u"SELECT * FROM FATURA ORDER BY ID"_s);
    statements.clear();

    ds.edit();
    ds.fieldByName(u"TUTAR"_s)->setValue(111);
    // Moving away from a changed record posts it first and then moves, so leaving a row is enough
    // to save it.
    ds.next();
    EXPECT_EQ(ds.state(), RowSet::State::Browse);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, 1).toDouble(), 111.0);
    EXPECT_EQ(writes().size(), 1);

    statements.clear();
    // An edit without an assignment is given up on leaving, and no UPDATE is sent.
    ds.edit();
    ds.first();
    EXPECT_TRUE(writes().isEmpty());

    // A new record that holds only the defaults of onNewRecord is not the user's data.
    ds.append();
    ds.first();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(ds.recordCount(), 2);

    ds.append();
    // One assignment after append() makes the record the user's. It is then posted on leaving, and
    // the default 1 set by onNewRecord is written along with it.
    ds.fieldByName(u"CARI_ID"_s)->setValue(3);
    ds.first();
    EXPECT_EQ(writes().size(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM FATURA WHERE CARI_ID = 3 AND TUTAR = 1"_s).toInt(), 1);
}

TEST_F(DatasetTest, ClientSortAndFilterKeepTheCurrentRow)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI ORDER BY ID"_s);
    const int unvan = ds.fieldIndex(u"UNVAN"_s), idIdx = ds.fieldIndex(u"ID"_s);
    // Reads a column in display order through valueAt, which leaves the cursor alone, so the
    // position checks that follow are not disturbed.
    auto column = [&](int field) {
        QStringList r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.valueAt(i, field).toString();
        return r;
    };
    ASSERT_TRUE(ds.locate(u"ID"_s, 3));

    // Sorts by the Turkish alphabet and ignores case: a, c, ç, d, ı. By character codes the order
    // would be Cemal, Demir, IŞIK, ağaç, Çelik. The cursor follows its record, ID 3, from position
    // 2 to position 3.
    ds.setSort(u"unvan"_s);
    EXPECT_EQ(column(unvan),
              (QStringList{u"ağaç evi"_s, u"Cemal Usta"_s, u"Çelik Ltd"_s, u"Demir AŞ"_s, u"IŞIK A.Ş."_s}));
    EXPECT_EQ(id(ds), 3);
    EXPECT_EQ(ds.recNo(), 3);

    // The balances run 300, 150, 10, 0, -20, so ID 3 moves to the last position.
    ds.setSort(u"BAKIYE DESC"_s);
    EXPECT_EQ(column(idIdx), (QStringList{u"12"_s, u"1"_s, u"4"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.sort(), u"BAKIYE DESC"_s);

    ds.setFilter([](const db::RowRef& r) { return r.value(u"BAKIYE"_s).toDouble() >= 0; });
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(id(ds), 12); // the current row was filtered out: the first one
    ASSERT_TRUE(ds.locate(u"ID"_s, 1));
    EXPECT_FALSE(ds.locate(u"ID"_s, 3)); // hidden rows are not found
    // Replaces the earlier filter instead of adding to it: three active rows are shown, among them
    // ID 3, whose balance of -20 the first filter had hidden. ID 1 passes as well and stays
    // current.
    ds.setFilter([](const db::RowRef& r) { return r.value(u"AKTIF"_s).toBool(); });
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(id(ds), 1);

    ds.clearFilter();
    // An empty sort returns to the order in which the query delivered the rows.
    ds.setSort(QString());
    EXPECT_EQ(column(idIdx), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"12"_s}));
    EXPECT_EQ(id(ds), 1);
    EXPECT_THROW(ds.setSort(u"YOK"_s), DbError);
}

// Sort and grid filter name fields; a reopen on another result finds them anew, and one that has
// lost them fails whole: the set stays closed and tells its views nothing.
TEST_F(DatasetTest, SortAndGridFilterFollowTheFieldsAcrossReopens)
{
    Dataset ds;
    openOn(ds, u"SELECT ID, KOD, BAKIYE FROM CARI"_s);
    ds.setSort(u"BAKIYE DESC"_s);
    ds.setGridFilter(u"BAKIYE >= 0"_s);
    // BAKIYE was the third column and is now the first. A sort or filter bound to the old index
    // would work on a wrong or absent column, so the expected 300, 150, 10, 0 shows that the names
    // were looked up again.
    ds.setSql(u"SELECT BAKIYE, ID FROM CARI"_s); // fewer columns, in another order
    ds.open();
    QStringList ids;
    for (int i = 0; i < ds.recordCount(); ++i)
        ids << ds.valueAt(i, 1).toString();
    EXPECT_EQ(ids, (QStringList{u"12"_s, u"1"_s, u"4"_s, u"2"_s}));

    int resets = 0, states = 0;
    QObject::connect(&ds, &RowSet::dataReset, [&] { ++resets; });
    QObject::connect(&ds, &RowSet::stateChanged, [&] { ++states; });
    const struct {
        const char* why;
        QString sort, filter;
    } lost[] = {
        {"sort field gone", u"BAKIYE"_s, {}},
        {"filter field gone", {}, u"BAKIYE >= 0"_s},
    };
    for (const auto& c : lost) {
        SCOPED_TRACE(c.why);
        // Each pass begins with a result that fits its sort or filter and opens well. It then
        // switches to one without BAKIYE, so the failure comes from reopening and not from setting
        // the text.
        ds.setSql(u"SELECT BAKIYE, ID FROM CARI"_s);
        ds.setSort(c.sort);
        ds.setGridFilter(c.filter);
        ds.open();
        ds.setSql(u"SELECT ID, KOD FROM CARI"_s);
        // Reset after the successful open, so that its signals are not counted. Both counters only
        // go up, so a sum of zero means that neither signal came.
        resets = states = 0;
        EXPECT_THROW(ds.open(), DbError);
        EXPECT_FALSE(ds.active());
        EXPECT_EQ(ds.state(), RowSet::State::Inactive);
        EXPECT_EQ(resets + states, 0);
        ds.setSort({});
        ds.setGridFilter({});
        ds.open(); // the set opens again once the texts fit the result
        EXPECT_EQ(ds.recordCount(), 5);
    }
}

TEST_F(DatasetTest, FilterTextWrapsTheQueryTranslated)
{
    QStringList translated;
    // Set for the class and not for one dataset, so it stays in force until another is installed.
    // It refers to a local list and must therefore be replaced before this test ends.
    Dataset::setSqlTranslator([&](const QString& text, const QString& kind) {
        translated << kind + u':' + text;
        return QString(text).replace(u"#True"_s, u"1"_s);
    });
    Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(u"SELECT * FROM CARI"_s);
    ds.addSql(u"ORDER BY ID DESC"_s);
    ds.setFilterText(u"BAKIYE > 100 OR AKTIF = #True"_s);
    statements.clear();
    ds.open();
    installPlatformHooks(); // the program's translator again, for the tests that follow
    // The translator receives the filter text alone; the SELECT set by setSql and addSql is not
    // passed to it.
    EXPECT_EQ(translated, QStringList{u"Access:BAKIYE > 100 OR AKTIF = #True"_s});
    ASSERT_EQ(statements.size(), 1);
    // The query becomes a derived table and its ORDER BY moves behind the filter. One line break
    // in "CARI\n\n" comes from joining the two lines of text, the other from the wrapping, which
    // breaks the line before each closing parenthesis so that a trailing line comment could not
    // swallow it.
    EXPECT_EQ(statements[0], u"SELECT * FROM (SELECT * FROM CARI\n\n) flt WHERE (BAKIYE > 100 OR AKTIF = 1\n) ORDER BY ID DESC"_s);
    // ID 1 and 12 pass by balance and by flag, ID 3 by its flag; ID 2 and 4 fail both. The
    // descending order puts 12 first.
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(id(ds), 12);
    EXPECT_EQ(ds.fieldByName(u"TARIH"_s)->dataType(), FieldType::DateTime);

    // Writes still go to the table of the text.
    ds.edit();
    ds.fieldByName(u"KOD"_s)->setValue(u"X1"_s);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(cell(u"CARI"_s, u"KOD"_s, id(ds)).toString(), u"X1"_s);

    ds.setFilterText(QString());
    // The changed filter text reaches the rows through a new query, which is why this test
    // requeries before it counts.
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 5);
}

TEST(DatasetFilteredSql, TrailingOrderByMovesOutOfTheDerivedTable)
{
    // Only an ORDER BY at the end of the outer statement moves, not one inside parentheses or a
    // string. Behind the derived table the alias C is unknown, so C.UNVAN becomes UNVAN. With TOP
    // the order decides which rows are chosen and has to stay inside. A trailing semicolon or
    // comment is dropped.
    const struct {
        QString text, expected;
        // The mode decides what counts as a comment, so the same two minus signs can end a line in
        // one case and be arithmetic in another.
        SqlLexMode mode = SqlLexMode::Jet;
    } cases[] = {
        {u"SELECT * FROM CARI"_s, u"SELECT * FROM (SELECT * FROM CARI\n) flt WHERE (C\n)"_s},
        {u"SELECT C.ID, C.UNVAN FROM CARI C ORDER BY C.UNVAN DESC, [C].[ID];  "_s,
         u"SELECT * FROM (SELECT C.ID, C.UNVAN FROM CARI C \n) flt WHERE (C\n) ORDER BY UNVAN DESC, [ID]"_s},
        {u"SELECT TOP 5 * FROM CARI ORDER BY ID"_s, u"SELECT * FROM (SELECT TOP 5 * FROM CARI ORDER BY ID\n) flt WHERE (C\n)"_s},
        {u"select distinct top 5 ID from CARI order by ID"_s,
         u"SELECT * FROM (select distinct top 5 ID from CARI order by ID\n) flt WHERE (C\n)"_s},
        {u"SELECT * FROM (SELECT * FROM A ORDER BY X) T WHERE Y = 'ORDER BY'"_s,
         u"SELECT * FROM (SELECT * FROM (SELECT * FROM A ORDER BY X) T WHERE Y = 'ORDER BY'\n) flt WHERE (C\n)"_s},
        {u"SELECT A FROM T UNION SELECT B FROM U ORDER BY 1 -- sıra"_s,
         u"SELECT * FROM (SELECT A FROM T UNION SELECT B FROM U \n) flt WHERE (C\n) ORDER BY 1"_s, SqlLexMode::Sqlite},
        // Jet has no "--" comment: two minus signs, and the ORDER BY after them is the statement's
        {u"SELECT V--1 AS X FROM T ORDER BY X"_s, u"SELECT * FROM (SELECT V--1 AS X FROM T \n) flt WHERE (C\n) ORDER BY X"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dataset::filteredSql(c.text, u"C"_s, c.mode), c.expected) << c.text.toStdString();
}

// Values belong to the placeholders of one text. Kept for a text with none, two leftover values
// would have nothing to bind to, so both ways of replacing the text must drop them.
TEST_F(DatasetTest, ANewTextStartsWithNoParameters)
{
    const struct {
        const char* name;
        std::function<void(Dataset&)> replace;
    } cases[] = {
        {"setSql", [](Dataset& d) { d.setSql(u"SELECT * FROM CARI ORDER BY ID"_s); }},
        {"clearSql+addSql",
         [](Dataset& d) {
             d.clearSql();
             d.addSql(u"SELECT * FROM CARI"_s);
             d.addSql(u"ORDER BY ID"_s);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dataset ds;
        openOn(ds, u"SELECT * FROM CARI WHERE ID = ? OR KOD = ?"_s);
        ds.close();
        // ID 1 matches the first condition and KOD "2", which is ID 3, the second: two rows.
        ds.setParams({1, u"2"_s});
        ds.open();
        EXPECT_EQ(ds.recordCount(), 2);
        c.replace(ds);
        EXPECT_TRUE(ds.params().isEmpty());
        ASSERT_NO_THROW(ds.open());
        EXPECT_EQ(ds.recordCount(), 5);
    }
    // The same statement in another form keeps its values.
    Dataset ds;
    openOn(ds, u"SELECT * FROM CARI WHERE ID = ?"_s);
    ds.close();
    ds.setParams({12});
    // The exception to the rule above: the caller vouches that the placeholders are the same, and
    // the value 12 stays bound.
    ds.replaceSqlKeepingParams(u"SELECT * FROM CARI WHERE ID=?"_s);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(id(ds), 12);
}

TEST_F(DatasetTest, OwnConnectionString)
{
    Dataset ds;
    ds.setConnectionString(cs);
    ds.setSql(u"SELECT * FROM CARI ORDER BY ID"_s);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 5);
    ASSERT_NE(ds.connection(), nullptr);
    // The dataset opens a connection of its own from the string. Reading the edit back through the
    // fixture's connection then proves that the write is visible outside the one that made it.
    EXPECT_NE(ds.connection(), conn.get());
    ds.edit();
    ds.fieldByName(u"UNVAN"_s)->setValue(u"Kendi Bağlantısı"_s);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(cell(u"CARI"_s, u"UNVAN"_s, 1).toString(), u"Kendi Bağlantısı"_s);

    Dataset bad;
    // The path names a file this test does not create. The setter accepts it, and the error comes
    // when open() tries to connect.
    bad.setConnectionString(dbtest::jetConnectionString(dir.filePath(u"yok.mdb"_s)));
    bad.setSql(u"SELECT 1"_s);
    EXPECT_THROW(bad.open(), DbError);
}

// A dataset kept open (a list's) while its shared connection is closed and another opened (a
// reconnect): it holds no connection any more, so neither a write of its rows nor a new open
// reaches the closed one; bound again, it reads the new one.
TEST_F(DatasetTest, ASharedConnectionClosedUnderItIsForgotten)
{
    Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(u"SELECT * FROM CARI ORDER BY ID"_s);
    ds.open();
    ds.edit();
    ds.fieldByName(u"UNVAN"_s)->setValue(u"Kapanmış Bağlantı"_s);
    // Destroys the connection in the middle of an edit. The new one is opened afterwards and might
    // even get the same address, so the dataset has to be told of the closing and cannot rely on
    // comparing pointers.
    conn.reset();
    auto yeni = db::Connection::open(cs);
    EXPECT_FALSE(ds.hasConnection());
    EXPECT_THROW(ds.post(), DbError);
    // The failed post leaves the edit pending, so it is cancelled before closing; closing and
    // reopening then shows that the old binding does not come back.
    ds.cancel();
    ds.close();
    EXPECT_THROW(ds.open(), DbError);

    ds.setConnection(yeni.get());
    ds.open();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.connection(), yeni.get());
    // Hands the new connection to the fixture, which outlives the dataset. Left in the local
    // variable, it would be destroyed first, because it was declared after the dataset. Moving the
    // owner does not change the address the dataset holds.
    conn = std::move(yeni);
}

TEST_F(DatasetTest, RepeatedPostsFollowTheAssignedFieldsAndTheTableLayout)
{
    Dataset ds;
    openOn(ds, u"SELECT * FROM FATURA ORDER BY ID"_s);
    // Appends that set different fields; unset ones take the table defaults.
    struct Case {
        // A null means the field is left unassigned, not that null is written.
        QVariant cariId, tutar, aciklama;
    };
    // The set of assigned fields changes from one append to the next, so an INSERT built for one
    // record does not fit the following one, and a value left over from the previous post would
    // show up in the table.
    const Case cases[] = {{5, 10.0, {}}, {{}, 20.0, {}}, {6, {}, u"üçüncü"_s}, {7, 40.0, {}}};
    for (const Case& c : cases) {
        ds.append();
        if (!c.cariId.isNull())
            ds.fieldByName(u"CARI_ID"_s)->setValue(c.cariId);
        if (!c.tutar.isNull())
            ds.fieldByName(u"TUTAR"_s)->setValue(c.tutar);
        if (!c.aciklama.isNull())
            ds.fieldByName(u"ACIKLAMA"_s)->setValue(c.aciklama);
        ASSERT_TRUE(ds.post());
    }
    for (int i = 0; i < 4; ++i) {
        // The seed used IDs 1 and 2, so case 0 became row 3 and case 3 became row 6.
        const int rowId = i + 3;
        EXPECT_EQ(cell(u"FATURA"_s, u"CARI_ID"_s, rowId), cases[i].cariId) << rowId;
        // An unset amount converts to 0.0 here, which equals the table default.
        EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, rowId).toDouble(), cases[i].tutar.toDouble()) << rowId;
        EXPECT_EQ(cell(u"FATURA"_s, u"ACIKLAMA"_s, rowId).toString(),
                  cases[i].aciklama.isNull() ? u"yok"_s : cases[i].aciklama.toString())
            << rowId;
    }

    // Edits of different fields write only their own.
    ASSERT_TRUE(ds.locate(u"ID"_s, 3));
    ds.edit();
    ds.fieldByName(u"TUTAR"_s)->setValue(11);
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate(u"ID"_s, 4));
    ds.edit();
    ds.fieldByName(u"ACIKLAMA"_s)->setValue(u"değişti"_s);
    ASSERT_TRUE(ds.post());
    // Each edit changed its own column: row 3 keeps the default text and row 4 keeps its amount of
    // 20.
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, 3).toDouble(), 11.0);
    EXPECT_EQ(cell(u"FATURA"_s, u"ACIKLAMA"_s, 3).toString(), u"yok"_s);
    EXPECT_DOUBLE_EQ(cell(u"FATURA"_s, u"TUTAR"_s, 4).toDouble(), 20.0);
    EXPECT_EQ(cell(u"FATURA"_s, u"ACIKLAMA"_s, 4).toString(), u"değişti"_s);

    // The table is made anew, without TUTAR, while the dataset stays open.
    conn->exec(u"ALTER TABLE FATURA RENAME TO FATURA_ESKI"_s);
    // The columns also come in another order, so anything remembered about the old table by
    // position would be wrong.
    conn->exec(u"CREATE TABLE FATURA (ACIKLAMA VARCHAR(50), ID INTEGER PRIMARY KEY, CARI_ID INTEGER)"_s);
    ds.append();
    ds.fieldByName(u"CARI_ID"_s)->setValue(9);
    // The open set still has a TUTAR field, but the new table has no such column. The post leaves
    // it out and succeeds, and the new row gets ID 1 because the table was empty.
    ds.fieldByName(u"TUTAR"_s)->setValue(90);
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(id(ds), 1);
    EXPECT_EQ(cell(u"FATURA"_s, u"CARI_ID"_s, 1).toInt(), 9);
}

TEST_F(DatasetTest, FieldNamesSharingAKeyAreToldApart)
{
    // Same length and same first, middle and last letters: the whole names decide.
    Dataset ds;
    openOn(ds, u"SELECT 1 AS AXBYC, 2 AS AZBWC, 3 AS AQBQC, 4 AS ID"_s);
    // The lookups also vary case and add spaces around a name; both are ignored.
    const std::pair<QString, int> found[] = {{u"AXBYC"_s, 1}, {u"azbwc"_s, 2}, {u" AQBQC "_s, 3}, {u"Id"_s, 4}};
    for (const auto& [name, value] : found)
        EXPECT_EQ(ds.fieldByName(name)->asInteger(), value) << name.toStdString();
    for (const QString& missing : {u"AXBQC"_s, u"ıd"_s, QString()})
        EXPECT_EQ(ds.findField(missing), nullptr) << missing.toStdString();
}

// Rows keep read dates as day numbers and Booleans as 0/1 until a value is asked for: every way of
// reading, comparing and writing must still see date-times and Booleans.
TEST_F(DatasetTest, ReadDatesAndBooleansBehaveAsDateTimesAndBooleans)
{
    conn->exec(u"CREATE TABLE GUN (ID INTEGER PRIMARY KEY, TARIH DATETIME, AKTIF BIT NOT NULL DEFAULT 0)"_s);
    // Before 1899-12-30 the fraction adds time forward: -1.25 is six hours after -1.0.
    const QVariantList days[] = {{1, 45657.0, 1}, {2, 45658.5, 0}, {3, -1.25, 1}, {4, -1.0, 0},
                                 {5, QVariant(), 1}, {6, 1e9, 0}};
    for (const QVariantList& r : days)
        conn->exec(u"INSERT INTO GUN (ID, TARIH, AKTIF) VALUES (?,?,?)"_s, r);
    Dataset ds;
    openOn(ds, u"SELECT * FROM GUN ORDER BY ID"_s);
    db::Field* tarih = ds.fieldByName(u"TARIH"_s);
    db::Field* aktif = ds.fieldByName(u"AKTIF"_s);
    const QDateTime noon(QDate(2025, 1, 1), QTime(12, 0));

    ASSERT_TRUE(ds.moveTo(1));
    EXPECT_EQ(tarih->value().typeId(), QMetaType::QDateTime);
    EXPECT_EQ(tarih->value().toDateTime(), noon);
    EXPECT_EQ(tarih->asString(), QVariant(noon).toString());
    EXPECT_EQ(aktif->value().typeId(), QMetaType::Bool);
    // Day -1 is 1899-12-29, and the fraction 0.25 adds six hours to it. The row is read by
    // position while the cursor stays on ID 2.
    EXPECT_EQ(ds.valueAt(2, tarih->index()).toDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(ds.valueAt(0, aktif->index()), QVariant(true));
    for (const int rec : {4, 5}) { // null, and a number no date stands for
        ASSERT_TRUE(ds.moveTo(rec));
        EXPECT_TRUE(tarih->isNull()) << rec;
        EXPECT_TRUE(ds.valueAt(rec, tarih->index()).isNull()) << rec;
    }

    // Walks the rows in display order and moves the cursor to the last one, so a test has to
    // locate its row again afterwards.
    const auto ids = [&] {
        QList<int> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << id(ds);
        return r;
    };
    // Rows without a usable date come first: the null of ID 5 and the 1e9 of ID 6, in query order.
    // ID 4 (-1.0, midnight) then precedes ID 3 (-1.25, six o'clock); comparing the raw numbers
    // would swap these two.
    ds.setSort(u"TARIH"_s);
    EXPECT_EQ(ids(), (QList<int>{5, 6, 4, 3, 1, 2}));

    ds.setSort({});
    // ID 4 at midnight falls below the lower limit and ID 3 at six is above it. ID 2 is exactly at
    // the upper limit, which the comparison excludes, and rows without a date do not pass.
    ds.setGridFilter(u"TARIH >= #1899-12-29 03:00# AND TARIH < #2025-01-01 12:00#"_s);
    EXPECT_EQ(ids(), (QList<int>{1, 3}));
    ds.setGridFilter({});
    // The row handed to a filter function must deliver converted values as well. The type check
    // drops the two rows without a date, the flag drops ID 2 and 4.
    ds.setFilter([](const db::RowRef& r) {
        return r.value(u"TARIH"_s).typeId() == QMetaType::QDateTime && r.value(u"AKTIF"_s).toBool();
    });
    EXPECT_EQ(ids(), (QList<int>{1, 3}));
    ds.clearFilter();

    EXPECT_TRUE(ds.locate(u"TARIH"_s, noon));
    EXPECT_EQ(id(ds), 2);
    EXPECT_TRUE(ds.locate(u"TARIH"_s, u"1899-12-29 06:00:00"_s));
    EXPECT_EQ(id(ds), 3);
    // One second past the stored time is no match, so the comparison covers the time and not just
    // the day.
    EXPECT_FALSE(ds.locate(u"TARIH"_s, QDateTime(QDate(2025, 1, 1), QTime(12, 0, 1))));

    // An edited date is a date-time in its row, among day numbers: it sorts and is written as one.
    ASSERT_TRUE(ds.locate(u"ID"_s, 1));
    ds.edit();
    EXPECT_EQ(tarih->value().toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    tarih->setValue(QDateTime(QDate(1899, 12, 29), QTime(3, 0)));
    ASSERT_TRUE(ds.post());
    // Three hours are 0.125 of a day. Added forward from day -1, they are stored as -1.125 and not
    // as -0.875.
    EXPECT_DOUBLE_EQ(cell(u"GUN"_s, u"TARIH"_s, 1).toDouble(), -1.125);
    // ID 1 now stands between ID 3 at six and ID 4 at midnight, although its value came from an
    // assignment and theirs from the database. The two rows without a date go last and keep their
    // order.
    ds.setSort(u"TARIH DESC"_s);
    EXPECT_EQ(ids(), (QList<int>{2, 3, 1, 4, 5, 6}));
    // Editing another field leaves the stored date as it was.
    ASSERT_TRUE(ds.locate(u"ID"_s, 2));
    ds.edit();
    aktif->setValue(true);
    ASSERT_TRUE(ds.post());
    EXPECT_DOUBLE_EQ(cell(u"GUN"_s, u"TARIH"_s, 2).toDouble(), 45658.5);
    EXPECT_EQ(tarih->value().toDateTime(), noon);
}
