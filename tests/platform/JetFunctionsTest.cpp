// The Jet functions, the Turkish LIKE and the TRNOCASE collation, run through SQL on a real
// connection so that their registration is tested too.
#include "DbTestSupport.h"

#include "platform/db/JetDate.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Adds nothing of its own; conn and scalar() come from the base class.
class JetFunctionsTest : public dbtest::DbTest {};

} // namespace

TEST_F(JetFunctionsTest, TurkishLike)
{
    struct Case {
        QString text, pattern;
        bool matches;
    };
    // The pattern must cover the whole text, so "abc" isn't LIKE "ab", while % may also stand for
    // nothing, as in "ab" against a%b%. For %ss%pi the second % has to stretch over "issip" to
    // reach the final "pi".
    const Case cases[] = {
        {u"ı"_s, u"I"_s, true},
        {u"ş"_s, u"Ş"_s, true},
        {u"i"_s, u"İ"_s, true},
        {u"I"_s, u"i"_s, true}, // the four i letters are one letter
        {u"IŞIK"_s, u"ışık"_s, true},
        {u"ÇELİK"_s, u"çel%"_s, true},
        {u"Celik"_s, u"Çel%"_s, false}, // C and Ç stay different letters
        {u"ağaç"_s, u"aga%"_s, false},
        {u"İSTANBUL"_s, u"%stan%"_s, true},
        {u"Ali Veli"_s, u"%VELİ"_s, true},
        {u"abc"_s, u"a_c"_s, true},
        {u"ağc"_s, u"a_c"_s, true}, // '_' is one letter, not one byte
        {u"abbc"_s, u"a_c"_s, false},
        {u"ab"_s, u"a%b%"_s, true},
        {u"mississippi"_s, u"%ss%pi"_s, true},
        {u"axb"_s, u"a%c"_s, false},
        {u""_s, u"%"_s, true},
        {u"abc"_s, u"ab"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.text + u" LIKE "_s + c.pattern).toStdString());
        // Text and pattern are bound as parameters, so no quoting gets between the table and the
        // function.
        EXPECT_EQ(scalar(u"SELECT ? LIKE ?"_s, {c.text, c.pattern}).toInt(),
                  c.matches ? 1 : 0);
    }
    // NULL gives NULL, neither a match nor a mismatch.
    EXPECT_TRUE(scalar(u"SELECT NULL LIKE 'a'"_s).isNull());
}

TEST_F(JetFunctionsTest, LikeEscapeMakesWildcardsLiteral)
{
    struct Case {
        QString text, pattern;
        bool matches;
    };
    // The C++ literals double the backslash: the first pattern is \%5%, a real percent sign, then
    // 5, then anything. "150" fails on its first letter. In the last case the escape character
    // escapes itself.
    const Case cases[] = {
        {u"%50"_s, u"\\%5%"_s, true},
        {u"150"_s, u"\\%5%"_s, false},
        {u"a_b"_s, u"a\\_b"_s, true},
        {u"axb"_s, u"a\\_b"_s, false},
        {u"a\\b"_s, u"a\\\\b"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.text + u" LIKE "_s + c.pattern).toStdString());
        // With ESCAPE, SQLite calls the three-argument form of the like function, which is
        // registered apart from the two-argument one, so it needs its own test.
        EXPECT_EQ(scalar(u"SELECT ? LIKE ? ESCAPE '\\'"_s, {c.text, c.pattern}).toInt(), c.matches ? 1 : 0);
    }
}

TEST_F(JetFunctionsTest, TrNoCaseOrdersTurkishAndComparesWithoutCase)
{
    // The same names go into both columns: ad carries the collation in its declaration, duz only
    // gets it where a query names it.
    conn->exec(u"CREATE TABLE k (id INTEGER PRIMARY KEY, ad VARCHAR(50) COLLATE TRNOCASE, duz VARCHAR(50))"_s);
    const QStringList names = {u"Zeki"_s, u"şule"_s, u"Dede"_s, u"Ömer"_s, u"çiçek"_s, u"ışık"_s, u"Cem"_s,
                               u"Ünal"_s, u"Sema"_s, u"İpek"_s, u"Oya"_s, u"Uğur"_s, u"Ilgaz"_s, u"10 Numara"_s};
    for (const QString& n : names)
        conn->exec(u"INSERT INTO k (ad, duz) VALUES (?, ?)"_s, {n, n});

    // Ç, Ö, Ş and Ü are letters of their own after C, O, S and U, so Oya comes before Ömer. The
    // dotted and dotless i share one place: Ilgaz, İpek, ışık are ordered by their second letters
    // l, p, ş.
    const QStringList expected = {u"10 Numara"_s, u"Cem"_s, u"çiçek"_s, u"Dede"_s, u"Ilgaz"_s, u"İpek"_s, u"ışık"_s,
                                  u"Oya"_s, u"Ömer"_s, u"Sema"_s, u"şule"_s, u"Uğur"_s, u"Ünal"_s, u"Zeki"_s};
    for (const QString& sql : {u"SELECT ad FROM k ORDER BY ad"_s, u"SELECT duz FROM k ORDER BY duz COLLATE TRNOCASE"_s}) {
        SCOPED_TRACE(sql.toStdString());
        QStringList got;
        for (auto st = conn->query(sql); st->next();)
            got << st->value(0).toString();
        EXPECT_EQ(got, expected);
    }

    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM k WHERE ad = ?"_s, {u"IŞIK"_s}).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM k WHERE ad = ?"_s, {u"ÇİÇEK"_s}).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM k WHERE ad = ?"_s, {u"CICEK"_s}).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM k WHERE ad = ?"_s, {u"Cem "_s}).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM k WHERE duz = ?"_s, {u"IŞIK"_s}).toInt(), 0); // no collation: exact
    // 10 Numara, Cem and çiçek come before D; in byte order çiçek would fall behind it and the
    // count would be 2.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM k WHERE ad < 'D'"_s).toInt(), 3);
}

TEST_F(JetFunctionsTest, DateFunctionsOnDayNumbers)
{
    // 45657 = 2024-12-31 (a Tuesday), 45658.75 = 2025-01-01 18:00.
    struct Case {
        QString expr;
        double expected;
    };
    // DateDiff counts the borders crossed, not the time passed: from 2024-12-31 to the next day is
    // one month and one year. Hours give 24 + 18 = 42, minutes 0.25 * 1440 = 360. Weekdays count
    // from Sunday as 1, so Tuesday is 3. Text dates may be written year first or as
    // day.month.year. The #...# case works only if the statement is adapted before SQLite parses
    // it.
    const Case cases[] = {
        {u"DateDiff('d', 45657, 45658.75)"_s, 1},
        {u"DateDiff('d', 45658, 45657)"_s, -1},
        {u"DateDiff('m', 45657, 45658)"_s, 1},
        {u"DateDiff('yyyy', 45657, 45658)"_s, 1},
        {u"DateDiff('h', 45657, 45658.75)"_s, 42},
        {u"DateDiff('n', 45657.5, 45657.75)"_s, 360},
        {u"DateDiff('m', '2024-01-31', '31.03.2024')"_s, 2},
        {u"DateAdd('d', 1, 45657)"_s, 45658},
        {u"DateAdd('m', 2, 45657)"_s, 45716}, // 2025-02-28: the day is clamped
        {u"DateAdd('yyyy', -1, 45657)"_s, 45291},
        {u"DateAdd('h', 6, 45657)"_s, 45657.25},
        {u"DateAdd('d', 1, #2024-12-31#)"_s, 45658},
        {u"DATEPART('m', 45657)"_s, 12},
        {u"DATEPART('yyyy', 45657)"_s, 2024},
        {u"DATEPART('d', 45657)"_s, 31},
        {u"DATEPART('q', 45657)"_s, 4},
        {u"DATEPART('w', 45657)"_s, 3},
        {u"DATEPART('h', 45658.75)"_s, 18},
        {u"MONTH(45657)"_s, 12},
        {u"YEAR(45658.75)"_s, 2025},
        {u"DAY(45658.75)"_s, 1},
        {u"MONTH('2024-12-31')"_s, 12},
        {u"YEAR('31.12.2024')"_s, 2024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr.toStdString());
        const QVariant v = scalar(u"SELECT "_s + c.expr);
        ASSERT_FALSE(v.isNull());
        EXPECT_NEAR(v.toDouble(), c.expected, 1e-9);
    }
    EXPECT_TRUE(scalar(u"SELECT DateDiff('d', NULL, 45657)"_s).isNull());
    EXPECT_TRUE(scalar(u"SELECT MONTH(NULL)"_s).isNull());
    // An unknown interval name is an error, unlike a NULL argument, which gives NULL.
    EXPECT_THROW(scalar(u"SELECT DateDiff('zz', 1, 2)"_s), db::DbError);
}

TEST_F(JetFunctionsTest, NowAndDateAreLocalDayNumbers)
{
    const double now = toJetDate(QDateTime::currentDateTime());
    // The clock moves on between the two readings; the tolerance is two seconds as a fraction of a
    // day.
    EXPECT_NEAR(scalar(u"SELECT NOW()"_s).toDouble(), now, 2.0 / 86400);
    // DATE() has to give a day number without time here, where SQLite's built-in date() returns a
    // text.
    EXPECT_DOUBLE_EQ(scalar(u"SELECT DATE()"_s).toDouble(), std::floor(scalar(u"SELECT NOW()"_s).toDouble()));
}

TEST_F(JetFunctionsTest, TextAndNumberFunctions)
{
    struct Case {
        QString expr;
        QVariant expected; // null for SQL NULL
    };
    // INT rounds down and FIX cuts towards zero, which differs for -1.5. CLNG rounds halves to the
    // even number: 2.5 gives 2, 3.5 gives 4. Numbers as text use a decimal comma, with the point
    // grouping thousands. MID counts from 1. ISNULL with one argument is a test; with two it
    // supplies a replacement.
    const Case cases[] = {
        {u"LEFT('İstanbul', 2)"_s, u"İs"_s}, // letters, not bytes
        {u"LEFT('abc', 10)"_s, u"abc"_s},
        {u"RIGHT('Çağrı', 3)"_s, u"ğrı"_s},
        {u"MID('İstanbul', 2, 3)"_s, u"sta"_s},
        {u"MID('İstanbul', 6)"_s, u"bul"_s},
        {u"LEN('ışık')"_s, 4},
        {u"UCASE('istanbul ırmak')"_s, u"İSTANBUL IRMAK"_s},
        {u"LCASE('IŞIK İZİ')"_s, u"ışık izi"_s},
        {u"CStr(42)"_s, u"42"_s},
        {u"CStr(1.5)"_s, u"1,5"_s},
        {u"CStr('a' || 'b')"_s, u"ab"_s},
        {u"CStr(NULL)"_s, QVariant()},
        {u"LEFT(NULL, 2)"_s, QVariant()},
        {u"INT(-1.5)"_s, -2},
        {u"FIX(-1.5)"_s, -1},
        {u"CLNG(2.5)"_s, 2},
        {u"CLNG(3.5)"_s, 4},
        {u"CDBL('1.234,5')"_s, 1234.5},
        {u"NZ(NULL, 5)"_s, 5},
        {u"NZ(NULL)"_s, 0},
        {u"NZ(7, 5)"_s, 7},
        {u"ISNULL(NULL)"_s, 1},
        {u"ISNULL(3)"_s, 0},
        {u"ISNULL(NULL, 'x')"_s, u"x"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expr.toStdString());
        const QVariant v = scalar(u"SELECT "_s + c.expr);
        // A null expectation must be checked first, since a NULL result would also pass as 0 or as
        // an empty text.
        if (c.expected.isNull())
            EXPECT_TRUE(v.isNull());
        else if (c.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), c.expected.toString());
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble());
    }
}
