/*
 * Turns the token list of a piece of SQL into one string and compares it with the expected one, so
 * a wrong kind, border or missing end shows at once. The same helper checks that the tokens join
 * without gaps. Other tests look at single tokens: how words are compared, how the two lexing
 * modes read "--", and how lone surrogates are handled, also by the function that replaces them.
 */
#include "platform/db/SqlTokenizer.h"

#include <QString>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// With no default branch, a compiler that checks switches can point at a kind added later without
// a letter; such a kind would render as '?'.
char kindLetter(SqlTokenKind k)
{
    switch (k) {
    case SqlTokenKind::Whitespace: return '_';
    case SqlTokenKind::Word: return 'w';
    case SqlTokenKind::Number: return 'n';
    case SqlTokenKind::SingleQuoted: return 's';
    case SqlTokenKind::DoubleQuoted: return 'd';
    case SqlTokenKind::Bracketed: return 'b';
    case SqlTokenKind::DateLiteral: return 't';
    case SqlTokenKind::Macro: return 'm';
    case SqlTokenKind::Symbol: return 'y';
    case SqlTokenKind::Comment: return 'c';
    }
    return '?';
}

// "w:SELECT|_: |n:1"; a trailing '!' marks an unterminated token. Also checks
// that the tokens cover the text without gaps.
std::string render(const QString& sql, SqlLexMode mode = SqlLexMode::Sqlite)
{
    std::string out;
    std::uint32_t expectedPos = 0;
    for (const SqlToken& t : tokenizeSql(sql, mode)) {
        EXPECT_EQ(t.pos, expectedPos) << "gap before token in " << sql.toStdString();
        // An empty token would pass the position check, as it moves nothing.
        EXPECT_GT(t.len, 0u);
        expectedPos = t.end();
        if (!out.empty())
            out += '|';
        out += kindLetter(t.kind);
        out += ':';
        out += t.text(sql).toString().toStdString();
        if (!t.terminated())
            out += '!';
    }
    // Catches a dropped tail: the last token must end where the text ends.
    EXPECT_EQ(expectedPos, std::uint32_t(sql.size()));
    return out;
}

} // namespace

TEST(SqlTokenizer, SplitsEveryKind)
{
    // Some borders to note: "1.E" gives the number "1." and the word "E", as no exponent digits
    // follow; a "--" comment stops before the line break; in "ab"" the doubled quote belongs to
    // the value, so the token stays open.
    const struct {
        QString sql;
        std::string tokens;
    } cases[] = {
        {u"SELECT ŞEHİR1,x_2 FROM t"_s, "w:SELECT|_: |w:ŞEHİR1|y:,|w:x_2|_: |w:FROM|_: |w:t"},
        {u"12.5+.5*1e-3-0x1F/1.E"_s, "n:12.5|y:+|n:.5|y:*|n:1e-3|y:-|n:0x1F|y:/|n:1.|w:E"},
        {u"tbl.5 a.[B]"_s, "w:tbl|y:.|n:5|_: |w:a|y:.|b:[B]"},
        {u"'it''s' \"a\"\"b\" [Col One]"_s, "s:'it''s'|_: |d:\"a\"\"b\"|_: |b:[Col One]"},
        {u"#2024-12-31#<#2024-12-31 10:20:30# #12/31/2024#"_s,
         "t:#2024-12-31#|y:<|t:#2024-12-31 10:20:30#|_: |t:#12/31/2024#"},
        {u"#CASE_WHEN X>0#THEN 1#ELSE 0#END"_s,
         "m:#CASE_WHEN|_: |w:X|y:>|n:0|m:#THEN|_: |n:1|m:#ELSE|_: |n:0|m:#END"},
        {u"# #1 x #CStr("_s, "y:#|_: |y:#|n:1|_: |w:x|_: |m:#CStr|y:("},
        {u"a -- True\r\nb /* 'x' */c 5--3"_s, "w:a|_: |c:-- True|_:\r\n|w:b|_: |c:/* 'x' */|w:c|_: |n:5|c:--3"},
        {u"@@IDENTITY;"_s, "y:@|y:@|w:IDENTITY|y:;"},
        {u"x='abc"_s, "w:x|y:=|s:'abc!"},
        {u"\"ab\"\""_s, "d:\"ab\"\"!"},
        {u"[abc /* x"_s, "b:[abc /* x!"},
        {u"a /* x"_s, "w:a|_: |c:/* x!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(c.sql), c.tokens) << c.sql.toStdString();
}

TEST(SqlTokenizer, WordComparisonUsesAsciiCaseRules)
{
    const QString sql = u"select İD id"_s;
    const auto t = tokenizeSql(sql);
    // Words sit at 0, 2 and 4, with the blanks between them at 1 and 3.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_TRUE(sqlTokenIsWord(sql, t[0], u"SELECT", Qt::CaseInsensitive));
    EXPECT_FALSE(sqlTokenIsWord(sql, t[0], u"SELECT"));
    EXPECT_FALSE(sqlTokenIsWord(sql, t[2], u"ID", Qt::CaseInsensitive)); // dotted capital I is not I
    EXPECT_TRUE(sqlTokenIsWord(sql, t[4], u"ID", Qt::CaseInsensitive));
    // Equal text is not enough: the token must also be of the word kind.
    EXPECT_FALSE(sqlTokenIsWord(sql, t[1], u" "));
}

TEST(SqlTokenizer, JetReadsTwoMinusSignsAsOperators)
{
    EXPECT_EQ(render(u"V=V--5 'a--b' /* c */"_s, SqlLexMode::Jet),
              "w:V|y:=|w:V|y:-|y:-|n:5|_: |s:'a--b'|_: |c:/* c */");
    // In the default mode the same "--" starts a comment that takes the quoted text with it.
    EXPECT_EQ(render(u"V=V--5 'a'"_s), "w:V|y:=|w:V|c:--5 'a'");
}

// A surrogate is one unit like any other: it never takes the quote after it.
TEST(SqlTokenizer, SurrogatesNeverHideAQuote)
{
    const QString high(QChar(0xD800)), low(QChar(0xDC00));
    for (const QString& sql : {u"'a"_s + high + u"' OR 1=1"_s, u"'a"_s + low + u"' OR 1=1"_s}) {
        const auto t = tokenizeSql(sql);
        // The quoted text, OR, 1, = and 1, plus two blanks; a swallowed closing quote would leave
        // fewer.
        ASSERT_EQ(t.size(), 7u);
        EXPECT_EQ(t[0].kind, SqlTokenKind::SingleQuoted);
        EXPECT_EQ(t[0].len, 4u);
        EXPECT_TRUE(sqlTokenIsWord(sql, t[2], u"OR"));
    }
    const QString bare = high + u"'x'"_s;
    EXPECT_EQ(tokenizeSql(bare).back().kind, SqlTokenKind::SingleQuoted);
    EXPECT_EQ(tokenizeSql(bare).back().pos, 1u);

    const QString pair = u"😀"_s;
    // Each lone half becomes one replacement character, so the length stays the same; whole pairs
    // are kept.
    const QChar fffd = QChar::ReplacementCharacter;
    const struct {
        QString in, out;
    } cases[] = {
        {u"abc"_s, u"abc"_s},
        {u"a"_s + high + u"'"_s, u"a"_s + fffd + u"'"_s},
        {low + u"x"_s + high, fffd + u"x"_s + fffd},
        {low + high + u"'"_s, QString(fffd) + fffd + u"'"_s}, // the wrong order is no pair
        {pair + high + pair, pair + fffd + pair},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withValidUtf16(c.in), c.out);
}
