/*
 * Checks how Jet SQL text is rewritten into SQL that SQLite runs, and how date-times convert to
 * and from Jet day numbers. Most adapter tests send a table of input and expected texts through
 * one shared check, which compares the result and then has SQLite prepare it against the fixture's
 * tables. Several go on to run adapted statements on real rows, because a text can be accepted and
 * still mean something else. The date tests at the end need no database; they cover both
 * directions of the conversion and the number text that ends up inside SQL.
 */
#include "platform/db/JetAdapter.h"
#include "platform/db/JetDate.h"

#include "support/MemorySqlite.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The comparison is character for character, so the spacing, line breaks and letter case of the
// untouched parts count as well.
struct AdaptCase {
    QString jet;
    QString sqlite;
};

// gtest builds a new fixture object for each test, so rows, tables and functions added in one test
// don't reach the next. The identity test depends on this: it expects row ids to start at 1.
class JetAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // exec() answers with an error text, empty on success; a failure here keeps the test body
        // from running. The tables have to hold the names used in the adapted texts, or preparing
        // those texts fails. [TOP] is a column named like the keyword, there to show that a
        // bracketed name is left alone.
        ASSERT_EQ(db.exec(u"CREATE TABLE T (A INTEGER, B INTEGER, N TEXT, D REAL, [TOP] INTEGER);"
                          "CREATE TABLE U (A INTEGER, B INTEGER);"
                          "CREATE TABLE T2 (ID INTEGER PRIMARY KEY, A INTEGER);"_s),
                  QString());
    }

    // Every adapted text must be SQL that SQLite accepts.
    void expectAdapted(const AdaptCase& c)
    {
        const QString out = adaptJetToSqlite(c.jet);
        // EXPECT rather than ASSERT, so that one wrong case doesn't hide the ones after it in the
        // table.
        EXPECT_EQ(out, c.sqlite) << c.jet.toStdString();
        EXPECT_EQ(db.prepareError(out), QString()) << out.toStdString();
    }

    // Adapts and runs a query and keeps the first column of its rows, in the order they come back;
    // further columns are ignored.
    QList<qlonglong> ints(const QString& jet)
    {
        QList<qlonglong> out;
        for (const auto& row : db.rows(adaptJetToSqlite(jet)))
            out << row.first().toLongLong();
        return out;
    }

    MemorySqlite db;
};

} // namespace

// TOP stands right after SELECT but LIMIT must close it, so the number has to travel to the end of
// its own SELECT. That end can be the end of the text, a semicolon, a closing parenthesis or a
// UNION. Trailing line breaks and comments stay behind the LIMIT.
TEST_F(JetAdapter, TopBecomesLimitAtTheEndOfItsSelect)
{
    // SQLite allows ORDER BY and LIMIT only after the last branch of a UNION and takes no bare
    // parentheses around a branch, hence the SELECT * FROM (...) wrapper. In the first UNION case
    // the limits 1 and 2 go inside their wrappers, while ORDER BY 1 stays outside. The last case
    // prepares although no column is called "TOP 1", since SQLite falls back to reading an unknown
    // double-quoted name as text.
    const AdaptCase cases[] = {
        {u"SELECT TOP 10 A FROM T"_s, u"SELECT A FROM T LIMIT 10"_s},
        {u"SELECT top 5 * FROM T WHERE A>1 GROUP BY A HAVING COUNT(*)>0 ORDER BY A DESC"_s,
         u"SELECT * FROM T WHERE A>1 GROUP BY A HAVING COUNT(*)>0 ORDER BY A DESC LIMIT 5"_s},
        {u"SELECT DISTINCT TOP 3 A FROM T"_s, u"SELECT DISTINCT A FROM T LIMIT 3"_s},
        {u"SELECT TOP (5) A FROM T"_s, u"SELECT A FROM T LIMIT 5"_s},
        {u"SELECT TOP 100\r\n A FROM T\r\n"_s, u"SELECT A FROM T LIMIT 100\r\n"_s},
        {u"SELECT TOP 1 A FROM T /* newest */\n"_s, u"SELECT A FROM T LIMIT 1 /* newest */\n"_s},
        {u"INSERT INTO T2 (A) SELECT TOP 1 A FROM T ORDER BY A"_s,
         u"INSERT INTO T2 (A) SELECT A FROM T ORDER BY A LIMIT 1"_s},
        {u"SELECT TOP 1 A FROM T; SELECT TOP 2 B FROM U"_s, u"SELECT A FROM T LIMIT 1; SELECT B FROM U LIMIT 2"_s},
        // Sub-queries: each SELECT keeps its own TOP.
        {u"SELECT A FROM T WHERE B=(SELECT TOP 1 B FROM U WHERE U.A=T.A ORDER BY B) AND A>0"_s,
         u"SELECT A FROM T WHERE B=(SELECT B FROM U WHERE U.A=T.A ORDER BY B LIMIT 1) AND A>0"_s},
        {u"SELECT TOP 2 X.A FROM (SELECT TOP 1000 A FROM T ORDER BY A) X ORDER BY X.A"_s,
         u"SELECT X.A FROM (SELECT A FROM T ORDER BY A LIMIT 1000) X ORDER BY X.A LIMIT 2"_s},
        {u"SELECT A, (SELECT COUNT(*) FROM U) AS C FROM T WHERE A IN (1,2)"_s,
         u"SELECT A, (SELECT COUNT(*) FROM U) AS C FROM T WHERE A IN (1,2)"_s},
        // UNION: a branch with TOP becomes a sub-select; the closing ORDER BY
        // stays with the whole union.
        {u"SELECT TOP 1 A FROM T UNION SELECT TOP 2 B FROM U ORDER BY 1"_s,
         u"SELECT * FROM (SELECT A FROM T LIMIT 1) UNION SELECT * FROM (SELECT B FROM U LIMIT 2) ORDER BY 1"_s},
        {u"SELECT TOP 1 A FROM T ORDER BY A DESC UNION ALL SELECT B FROM U"_s,
         u"SELECT * FROM (SELECT A FROM T ORDER BY A DESC LIMIT 1) UNION ALL SELECT B FROM U"_s},
        {u"SELECT A FROM T UNION SELECT TOP 3 B FROM U GROUP BY B HAVING B>0"_s,
         u"SELECT A FROM T UNION SELECT * FROM (SELECT B FROM U GROUP BY B HAVING B>0 LIMIT 3)"_s},
        {u"SELECT * FROM (SELECT TOP 1 A FROM T UNION SELECT A FROM U) X"_s,
         u"SELECT * FROM (SELECT * FROM (SELECT A FROM T LIMIT 1) UNION SELECT A FROM U) X"_s},
        // Not a TOP clause, or inside a literal or identifier: untouched.
        {u"SELECT [TOP], N FROM T WHERE N='SELECT TOP 5 x' AND \"TOP 1\"<>N"_s,
         u"SELECT [TOP], N FROM T WHERE N='SELECT TOP 5 x' AND \"TOP 1\"<>N"_s},
    };
    for (const auto& c : cases)
        expectAdapted(c);

    // TOP n PERCENT has no LIMIT form: left as it is.
    EXPECT_EQ(adaptJetToSqlite(u"SELECT TOP 5 PERCENT A FROM T"_s), u"SELECT TOP 5 PERCENT A FROM T"_s);
}

TEST_F(JetAdapter, LimitsApplyPerSelect)
{
    ASSERT_EQ(db.exec(u"INSERT INTO T (A) VALUES (1),(2),(3),(4),(5); INSERT INTO U (B) VALUES (10),(20),(30);"_s),
              QString());
    // The limit must act after the sort: 5 and 4 are the two largest, not the first two rows
    // stored.
    EXPECT_EQ(ints(u"SELECT TOP 2 A FROM T ORDER BY A DESC"_s), (QList<qlonglong>{5, 4}));
    // The inner query keeps 5, 4, 3; the outer one sorts them upwards and keeps 3, 4. If the inner
    // TOP were lost, the answer would be 1, 2.
    EXPECT_EQ(ints(u"SELECT TOP 2 X.A FROM (SELECT TOP 3 A FROM T ORDER BY A DESC) X ORDER BY X.A"_s),
              (QList<qlonglong>{3, 4}));
    // The branches have no order of their own, so which rows they keep is open; the test relies on
    // the number alone, 1 + 2 = 3.
    EXPECT_EQ(ints(u"SELECT TOP 1 A FROM T UNION ALL SELECT TOP 2 B FROM U ORDER BY 1"_s).size(), 3);
    // The LIMIT has to land inside the IN parentheses; after the outer ORDER BY it would cut the
    // wrong query.
    EXPECT_EQ(ints(u"SELECT A FROM T WHERE A IN (SELECT TOP 2 A FROM T ORDER BY A) ORDER BY A"_s),
              (QList<qlonglong>{1, 2}));
}

TEST_F(JetAdapter, DateLiteralsBecomeDayNumbers)
{
    // Day numbers count from 1899-12-30, with the time as a fraction of a day: 06:00 adds 0.25,
    // 12:00 adds 0.5, 18:00 adds 0.75. Whole days keep ".0", which makes them floating-point
    // literals in SQLite. With slashes the month comes first, so 12/31/2024 is the same 45657.
    // CDate is found in either letter case and with blanks around its parenthesis.
    const AdaptCase cases[] = {
        {u"SELECT A FROM T WHERE D=#2024-12-31#"_s, u"SELECT A FROM T WHERE D=45657.0"_s},
        {u"SELECT A FROM T WHERE D>=#2024-12-31 12:00# AND D<#2024-12-31 18:00:00#"_s,
         u"SELECT A FROM T WHERE D>=45657.5 AND D<45657.75"_s},
        {u"SELECT A FROM T WHERE D=#12/31/2024# OR D=#1899-12-30#"_s, u"SELECT A FROM T WHERE D=45657.0 OR D=0.0"_s},
        {u"SELECT A FROM T WHERE D=CDate('2024-12-31 06:00:00') OR D = cdate ( '2024-12-31' )"_s,
         u"SELECT A FROM T WHERE D=45657.25 OR D = 45657.0"_s},
        {u"SELECT TOP 1 A FROM T WHERE D<#2024-12-31# ORDER BY D"_s,
         u"SELECT A FROM T WHERE D<45657.0 ORDER BY D LIMIT 1"_s},
        // Literals and forms that are no dates stay.
        {u"SELECT A FROM T WHERE N='#2024-12-31#' OR N=\"CDate('2024-12-31')\""_s,
         u"SELECT A FROM T WHERE N='#2024-12-31#' OR N=\"CDate('2024-12-31')\""_s},
    };
    for (const auto& c : cases)
        expectAdapted(c);

    // Compared directly and not prepared, because this is no whole statement. Month 13 and 'abc'
    // give no date, and the value of column N isn't known while the text is being adapted.
    EXPECT_EQ(adaptJetToSqlite(u"D=#2024-13-45# OR D=CDate(N) OR D=CDate('abc')"_s),
              u"D=#2024-13-45# OR D=CDate(N) OR D=CDate('abc')"_s);
}

TEST_F(JetAdapter, DateRangesMatchStoredDays)
{
    // One second before the day, its first moment, its afternoon and the first moment of the next
    // day; column A stores the index, so the results below name these moments.
    const QDateTime stored[] = {QDateTime(QDate(2024, 12, 30), QTime(23, 59, 59)),
                                QDateTime(QDate(2024, 12, 31), QTime(0, 0)),
                                QDateTime(QDate(2024, 12, 31), QTime(15, 0)),
                                QDateTime(QDate(2025, 1, 1), QTime(0, 0))};
    // The rows are stored through jetDateNumberText(), so the exact comparisons below show that a
    // literal in a query yields the very same floating-point number as a stored date. The bound 4
    // must follow the size of the array.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(db.exec(u"INSERT INTO T (A, D) VALUES (%1, %2)"_s.arg(i).arg(jetDateNumberText(toJetDate(stored[i])))),
                  QString());
    // The +1 stays ordinary arithmetic on the day number: 45657.0+1 is the next midnight, which <
    // leaves out.
    EXPECT_EQ(ints(u"SELECT A FROM T WHERE D>=#2024-12-31# AND D<#2024-12-31#+1 ORDER BY A"_s),
              (QList<qlonglong>{1, 2}));
    EXPECT_EQ(ints(u"SELECT A FROM T WHERE D=CDate('2024-12-31 15:00:00')"_s), (QList<qlonglong>{2}));
    // BETWEEN includes both ends, so this fails if 23:59:59 comes out even slightly larger than
    // the stored value.
    EXPECT_EQ(ints(u"SELECT A FROM T WHERE D BETWEEN #2024-12-30 23:59:59# AND #2024-12-31# ORDER BY A"_s),
              (QList<qlonglong>{0, 1}));
}

TEST_F(JetAdapter, IdentityBecomesLastInsertRowid)
{
    const AdaptCase cases[] = {
        {u"SELECT @@IDENTITY as KIMLIK"_s, u"SELECT last_insert_rowid() as KIMLIK"_s},
        {u"select @@identity"_s, u"select last_insert_rowid()"_s},
        {u"SELECT '@@IDENTITY' AS N"_s, u"SELECT '@@IDENTITY' AS N"_s},
    };
    for (const auto& c : cases)
        expectAdapted(c);

    // The first insert into the empty table gets id 1 and the second id 2. last_insert_rowid()
    // belongs to the connection, so inserts and query must go through the same db object.
    ASSERT_EQ(db.exec(u"INSERT INTO T2 (A) VALUES (7); INSERT INTO T2 (A) VALUES (8);"_s), QString());
    EXPECT_EQ(db.value(adaptJetToSqlite(u"SELECT @@IDENTITY as KIMLIK"_s)).toLongLong(), 2);
}

TEST_F(JetAdapter, KeywordFunctionNamesAreQuoted)
{
    // Preparing a statement resolves its function names, so these must be registered before the
    // check below. They take any number of arguments (-1) and return 7. SQLite finds functions
    // without regard to case, so "Right" and "IsNull" reach them too.
    for (const char* name : {"LEFT", "RIGHT", "ISNULL"})
        sqlite3_create_function(db.handle(), name, -1, SQLITE_UTF8, nullptr,
                                [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 7); },
                                nullptr, nullptr);
    // A word is quoted only where it is called as a function. The LEFT of LEFT JOIN and the ISNULL
    // after T.B must stay bare, because there they are part of the grammar.
    expectAdapted({u"SELECT LEFT(N, 2), Right (N,1), IsNull(T.A) FROM T LEFT JOIN U ON U.A=T.A WHERE T.B ISNULL"_s,
                   u"SELECT \"LEFT\"(N, 2), \"Right\" (N,1), \"IsNull\"(T.A) FROM T LEFT JOIN U ON U.A=T.A WHERE T.B ISNULL"_s});
    // 7 + 7 = 14. The + follows a closing parenthesis, not a text literal, so it must remain an
    // addition; joined as text the result would read 77.
    EXPECT_EQ(db.value(adaptJetToSqlite(u"SELECT LEFT('abc', 2) + ISNULL(NULL)"_s)).toInt(), 14);
}

TEST_F(JetAdapter, TextJoinsAndRunTogetherNumbers)
{
    // In SQLite + turns its operands into numbers, so joining needs ||. Between a column and a
    // number, or as a sign, + is kept. SQLite rejects a number that runs straight into a word,
    // which is why 1and gets a space, while the letters in 1e5 and 0x1F belong to the number.
    const AdaptCase cases[] = {
        // A + beside a text literal joins texts, as on Jet and SQL Server.
        {u"SELECT 'CİRO: '+N FROM T"_s, u"SELECT 'CİRO: '||N FROM T"_s},
        {u"SELECT N + '-gün' FROM T"_s, u"SELECT N || '-gün' FROM T"_s},
        {u"SELECT A+1, -1 FROM T WHERE A = +2"_s, u"SELECT A+1, -1 FROM T WHERE A = +2"_s},
        // A number written straight before a word is read as two tokens.
        {u"SELECT A FROM T WHERE A=1and N='x'"_s, u"SELECT A FROM T WHERE A=1 and N='x'"_s},
        {u"SELECT 1e5, 0x1F FROM T"_s, u"SELECT 1e5, 0x1F FROM T"_s},
    };
    for (const auto& c : cases)
        expectAdapted(c);
}

TEST_F(JetAdapter, MinusSignsNeverStartAComment)
{
    // SQLite reads two minus signs in a row as a comment up to the end of the line. A--5 would
    // shrink the first statement to SET A=A and lose its WHERE. A space parts the signs, and a
    // negative day number gets parentheses, since 1899-12-29 is -1.0 and would otherwise give
    // --1.0.
    const AdaptCase cases[] = {
        {u"UPDATE T SET A=A--5 WHERE B=1"_s, u"UPDATE T SET A=A- -5 WHERE B=1"_s},
        {u"SELECT 1---2, A-B FROM T"_s, u"SELECT 1- - -2, A-B FROM T"_s},
        {u"SELECT A FROM T WHERE N='--' AND N<>\"a--b\" /* -- */"_s,
         u"SELECT A FROM T WHERE N='--' AND N<>\"a--b\" /* -- */"_s},
        // A day number before day 0 is negative: never glued to a minus sign.
        {u"SELECT A FROM T WHERE D>-#1899-12-29#"_s, u"SELECT A FROM T WHERE D>-(-1.0)"_s},
    };
    for (const auto& c : cases)
        expectAdapted(c);

    // The first row becomes 1 - (-5) = 6; the second keeps its 2, which proves that the WHERE
    // survived.
    ASSERT_EQ(db.exec(u"INSERT INTO T (A, B) VALUES (1, 1), (2, 2)"_s), QString());
    ASSERT_EQ(db.exec(adaptJetToSqlite(u"UPDATE T SET A=A--5 WHERE B=1"_s)), QString());
    EXPECT_EQ(ints(u"SELECT A FROM T ORDER BY B"_s), (QList<qlonglong>{6, 2}));
}

TEST_F(JetAdapter, SlashDividesAsFloatingPoint)
{
    // SQLite divides two integers to an integer, so *1.0 is put before the slash to make the left
    // side floating point. Slashes inside text and date literals are no divisions and must not get
    // it.
    expectAdapted({u"SELECT A/B, '7/2', D FROM T WHERE D=#12/31/2024#"_s,
                   u"SELECT A*1.0/B, '7/2', D FROM T WHERE D=45657.0"_s});

    ASSERT_EQ(db.exec(u"INSERT INTO T (A, B) VALUES (7, 2)"_s), QString());
    // The row holds A=7 and B=2. Since * and / bind equally and work from left to right, the added
    // *1.0 doesn't change the grouping: 10-A/4 is 10-7*1.0/4 = 8.25, and A % 4 / B is 3*1.0/2 =
    // 1.5.
    const struct {
        QString expr;
        double value;
    } cases[] = {
        {u"7/2"_s, 3.5},     {u"A/B"_s, 3.5},       {u"-A/B"_s, -3.5},     {u"2+A/B*2"_s, 9.0},
        {u"A/B/2"_s, 1.75},  {u"(A+1)/4"_s, 2.0},   {u"10-A/4"_s, 8.25},   {u"A*3/B"_s, 10.5},
        {u"A % 4 / B"_s, 1.5}, {u"SUM(A)/COUNT(*)/4"_s, 1.75},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(db.value(adaptJetToSqlite(u"SELECT "_s + c.expr + u" FROM T"_s)).toDouble(), c.value)
            << c.expr.toStdString();
}

TEST_F(JetAdapter, BooleanColumnsOrderTrueFirstAsOnJet)
{
    ASSERT_EQ(db.exec(u"CREATE TABLE V (ID INTEGER, F BIT);"
                      "INSERT INTO V VALUES (1, 0), (2, 1), (3, 0), (4, 1), (5, NULL)"_s),
              QString());
    // The text alone doesn't tell which columns are Boolean, so the caller supplies this test. It
    // receives the bare name: V.[F] matches "f" without its table prefix and brackets.
    const BooleanColumnTest isF = [](const QString& c) { return c.compare(u"f"_s, Qt::CaseInsensitive) == 0; };
    // True is stored as 1 here but is -1 in Jet, so the direction is turned round. That alone
    // would also move the NULLs, because SQLite sorts them lowest; NULLS FIRST or NULLS LAST puts
    // them back. No direction counts as ascending, and a LIMIT follows the added words.
    const AdaptCase cases[] = {
        {u"SELECT ID FROM V ORDER BY F ASC,ID ASC  "_s, u"SELECT ID FROM V ORDER BY F DESC NULLS FIRST,ID ASC  "_s},
        {u"SELECT ID FROM V ORDER BY V.[F], ID"_s, u"SELECT ID FROM V ORDER BY V.[F] DESC NULLS FIRST, ID"_s},
        {u"SELECT ID FROM V ORDER BY ID, f DESC"_s, u"SELECT ID FROM V ORDER BY ID, f ASC NULLS LAST"_s},
        {u"SELECT TOP 2 ID FROM V ORDER BY F"_s, u"SELECT ID FROM V ORDER BY F DESC NULLS FIRST LIMIT 2"_s},
        {u"SELECT ID, F FROM V UNION SELECT ID, F FROM V ORDER BY F"_s,
         u"SELECT ID, F FROM V UNION SELECT ID, F FROM V ORDER BY F DESC NULLS FIRST"_s},
        {u"SELECT * FROM (SELECT ID, F FROM V ORDER BY F) ORDER BY ID"_s,
         u"SELECT * FROM (SELECT ID, F FROM V ORDER BY F DESC NULLS FIRST) ORDER BY ID"_s},
        // Expressions over the column, other columns, conditions and literals stay as written.
        {u"SELECT ID FROM V WHERE F=1 ORDER BY F+0, (F), ID, ABS(F) DESC"_s,
         u"SELECT ID FROM V WHERE F=1 ORDER BY F+0, (F), ID, ABS(F) DESC"_s},
        {u"SELECT 'ORDER BY F' FROM V"_s, u"SELECT 'ORDER BY F' FROM V"_s},
    };
    for (const auto& c : cases) {
        // expectAdapted() passes no column test, so this loop repeats its two checks with isF.
        const QString out = adaptJetToSqlite(c.jet, isF);
        EXPECT_EQ(out, c.sqlite) << c.jet.toStdString();
        EXPECT_EQ(db.prepareError(out), QString()) << out.toStdString();
    }
    // Without a column test the ORDER BY is left as written.
    EXPECT_EQ(adaptJetToSqlite(u"SELECT ID FROM V ORDER BY F"_s), u"SELECT ID FROM V ORDER BY F"_s);

    // Jet's order: a missing value, then True (-1), then False; the reverse when descending.
    const auto ids = [&](const QString& jet) {
        QList<qlonglong> out;
        for (const auto& row : db.rows(adaptJetToSqlite(jet, isF)))
            out << row.first().toLongLong();
        return out;
    };
    // Row 5 holds NULL, rows 2 and 4 True, rows 1 and 3 False; ID decides within each group and
    // isn't reversed in the descending query below.
    EXPECT_EQ(ids(u"SELECT ID FROM V ORDER BY F ASC, ID ASC"_s), (QList<qlonglong>{5, 2, 4, 1, 3}));
    EXPECT_EQ(ids(u"SELECT ID FROM V ORDER BY F DESC, ID ASC"_s), (QList<qlonglong>{1, 3, 2, 4, 5}));
}

TEST(JetDate, DayNumbersFollowJet)
{
    // For negative numbers the whole part names the day and the fraction is the time after its
    // midnight. 06:00 on 1899-12-29 is therefore -1 and 0.25 written as -1.25, where plain
    // subtraction would give -0.75.
    const struct {
        QDateTime dt;
        double day;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 30), QTime(6, 0)), 0.25},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 12, 31), QTime(0, 0)), 45657.0},
        {QDateTime(QDate(2024, 12, 31), QTime(12, 0)), 45657.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25}, // before day 0 the time still counts forward
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(toJetDate(c.dt), c.day) << c.dt.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(fromJetDate(c.day), c.dt) << c.day;
    }
}

TEST(JetDate, RoundTripsToTheMillisecond)
{
    // The hard spots: the last and first millisecond of a day, a time before day 0, where the
    // fraction needs its own treatment, and a very large day number, which leaves fewer bits for
    // the time.
    for (const QDateTime& dt : {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
                                QDateTime(QDate(1999, 1, 1), QTime(0, 0, 0, 1)),
                                QDateTime(QDate(1850, 7, 14), QTime(13, 14, 15)),
                                QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))}) {
        const double day = toJetDate(dt);
        EXPECT_EQ(fromJetDate(day), dt);
        // The number text is what gets written into SQL, so it must carry enough digits to bring
        // back the same moment.
        EXPECT_EQ(fromJetDate(jetDateNumberText(day).toDouble()), dt) << jetDateNumberText(day).toStdString();
    }
    // A fraction that rounds up to midnight is the next day.
    EXPECT_EQ(fromJetDate(45657.9999999999), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // An invalid date-time becomes NaN and NaN becomes an invalid date-time; a day number far
    // outside the calendar is invalid too, so callers must check isValid().
    EXPECT_TRUE(std::isnan(toJetDate(QDateTime())));
    EXPECT_FALSE(fromJetDate(std::nan("")).isValid());
    EXPECT_FALSE(fromJetDate(1e12).isValid());
    EXPECT_EQ(jetDateNumberText(45657), u"45657.0"_s);
}
