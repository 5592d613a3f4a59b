/*
 * Pins down how numbers turn into display text: by a pattern, in the general form without one, as
 * an amount, and from decimal text that never becomes a double. Most tests are tables of input and
 * expected text, run in a loop that names the failing row. Unless a call passes other separators,
 * the point groups thousands and the comma marks decimals.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Shared by the pattern table and the general table; the latter leaves the pattern empty, since
// its loop passes only the value.
struct Case {
    const char16_t* pattern;
    double value;
    const char16_t* text;
};

} // namespace

TEST(NumberFormat, Patterns)
{
    // A 0 forces a digit and a # shows one only when needed, so 0.05 under #############.## gives
    // ,05 and zero gives an empty text. Sections split by semicolons serve positive, negative and
    // zero values. The choice follows rounding: -0.001 under 0.00;;'sıfır' rounds to zero and
    // takes the third section, while -1 finds the second empty and uses the first with a minus
    // sign. Beyond 15 significant digits zeros are filled in, as in the 18-digit row.
    const Case cases[] = {
        // amounts
        {u"###,###,##0.00", 0, u"0,00"},
        {u"###,###,##0.00", 1234.5, u"1.234,50"},
        {u"###,###,##0.00", -1234567.891, u"-1.234.567,89"},
        {u"###,###,##0.00", 999, u"999,00"},
        {u"###,###,##0.00", 1000, u"1.000,00"},
        {u"###,###,##0.00", 0.5, u"0,50"},
        {u"###,###,##0.00", 123456789012.34, u"123.456.789.012,34"},
        // half away from zero on the decimal form
        {u"0.00", 2.675, u"2,68"},
        {u"0.00", 1.005, u"1,01"},
        {u"0.00", -0.125, u"-0,13"},
        {u"0.00", 0.125, u"0,13"},
        {u"0.00", 1.004999, u"1,00"},
        {u"0.00", 9.995, u"10,00"},
        {u"###,###,##0.00", 999999.995, u"1.000.000,00"},
        {u"0.00", 1.13 + 0.005, u"1,14"},   // 1.1349999999999998: noise past 15 digits does not count
        {u"0.00", 0.06 + 0.025, u"0,09"},
        {u"0.00", 0.005, u"0,01"},
        {u"0.00", 0.0049, u"0,00"},
        {u"0.00", -0.001, u"0,00"},         // no "-0,00"
        {u"0.00", -0.0, u"0,00"},
        // optional decimals
        {u"###,###,##0.00#", 1.5, u"1,50"},
        {u"###,###,##0.00#", 1.2345, u"1,235"},
        {u"###,###,##0.00#", 1234.1, u"1.234,10"},
        {u"###,###,##0.###", 1.5, u"1,5"},
        {u"###,###,##0.###", 2, u"2"},
        {u"###,###,##0.###", 0.0004, u"0"},
        {u"###,###,##0.###", 12345.6785, u"12.345,679"},
        // no grouping, no mandatory digits
        {u"#############.##", 1250.75, u"1250,75"},
        {u"#############.##", 1000, u"1000"},
        {u"#############.##", 0.05, u",05"},
        {u"#############.##", 0, u""},
        {u"#############.##", 1234567.5, u"1234567,5"},
        // integers and mandatory width
        {u"0", 2.5, u"3"},
        {u"0", -2.5, u"-3"},
        {u"#,##0", 1234567, u"1.234.567"},
        {u"000", 7, u"007"},
        {u"00.0", 7.25, u"07,3"},
        // large numbers keep all integer digits
        {u"0.00", 1e20, u"100000000000000000000,00"},
        {u"#,##0", 123456789012345678.0, u"123.456.789.012.346.000"},
        // literals and sections
        {u"#,##0.00 TL", 1234.5, u"1.234,50 TL"},
        {u"'Tutar: '0.00", 3, u"Tutar: 3,00"},
        {u"0.00;(0.00)", -3.456, u"(3,46)"},
        {u"0.00;(0.00)", 3.456, u"3,46"},
        {u"0.00;-0.00;'sıfır'", 0.001, u"sıfır"},
        {u"0.00;;'sıfır'", -0.001, u"sıfır"},
        {u"0.00;;'sıfır'", -1, u"-1,00"},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(formatFloat(pattern, c.value), QString::fromUtf16(c.text))
            << pattern.toStdString() << " " << c.value;
    }
}

TEST(NumberFormat, OtherSeparators)
{
    // The first separator groups thousands, the second marks the decimals.
    EXPECT_EQ(formatFloat(u"#,##0.00"_s, 1234567.5, {u',', u'.'}), u"1,234,567.50"_s);
    EXPECT_EQ(formatGeneral(1.5, u'.'), u"1.5"_s);
}

TEST(NumberFormat, NotANumber)
{
    // Values that are not finite bypass the pattern and give fixed words, the sign kept for
    // infinity.
    EXPECT_EQ(formatFloat(u"0.00"_s, std::nan("")), u"NAN"_s);
    EXPECT_EQ(formatFloat(u"0.00"_s, -std::numeric_limits<double>::infinity()), u"-INF"_s);
}

TEST(NumberFormat, General)
{
    // Plain notation holds up to 15 integer digits, so 123456789012345 stays as it is and 1e15
    // turns to 1E15. On the small side 0.00001 is still plain and 0.000001 becomes 1E-6. The
    // exponent has neither a plus sign nor padding zeros.
    const Case cases[] = {
        {u"", 0, u"0"},
        {u"", 1.5, u"1,5"},
        {u"", -1.5, u"-1,5"},
        {u"", 100, u"100"},
        {u"", 0.1 + 0.2, u"0,3"},             // 15 significant digits
        {u"", 1.0 / 3, u"0,333333333333333"},
        {u"", 2.0 / 3, u"0,666666666666667"},
        {u"", 123456789012345, u"123456789012345"},
        {u"", 1e15, u"1E15"},
        {u"", 1.5e20, u"1,5E20"},
        {u"", 0.0001, u"0,0001"},
        {u"", 0.00001, u"0,00001"},
        {u"", 0.000001, u"1E-6"},
        {u"", -2.5e-7, u"-2,5E-7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatGeneral(c.value), QString::fromUtf16(c.text)) << c.value;
    // An empty pattern is the general form.
    EXPECT_EQ(formatFloat(QString(), 1.25), u"1,25"_s);
}

TEST(NumberFormat, Amount)
{
    EXPECT_EQ(fnk_TutarFormat(0), u"0,00"_s);
    // 0.125 is exact in binary, so this is a true half and goes away from zero to 13.
    EXPECT_EQ(fnk_TutarFormat(1234567.125), u"1.234.567,13"_s);
    EXPECT_EQ(fnk_TutarFormat(-0.5), u"-0,50"_s);
}

TEST(NumberFormat, DecimalTextKeepsEveryDigit)
{
    // A null text means the input must be refused; an empty but non-null one is a valid result, as
    // for 0,001 under #.##.
    struct TextCase { const char16_t* pattern; const char16_t* value; QString text; };
    // The digits are rounded as text: 12345678901234567.895 has 20 of them, more than a double
    // holds, and still ends in 567,90. Point and comma both serve as the decimal mark and leading
    // zeros are dropped. An exponent, a plus sign, a second separator or a lone minus is refused.
    const TextCase cases[] = {
        {u"#############.##", u"99999999999999,99", u"99999999999999,99"_s},
        {u"###,###,##0.00", u"12345678901234567.895", u"12.345.678.901.234.567,90"_s},
        {u"0.00", u"2.675", u"2,68"_s},
        {u"0.00", u"-0,125", u"-0,13"_s},
        {u"0.00", u"-0,001", u"0,00"_s},
        {u"0.00", u"007", u"7,00"_s},
        {u"0.###", u",5", u"0,5"_s},
        {u"0", u"9.5", u"10"_s},
        {u"#.##", u"0,001", u""_s},
        {u"0.00", u"1,2,3", QString()},
        {u"0.00", u"1e5", QString()},
        {u"0.00", u"+1", QString()},
        {u"0.00", u"-", QString()},
    };
    for (const TextCase& c : cases) {
        const std::optional<QString> got =
            formatDecimalText(QString::fromUtf16(c.pattern), QStringView(c.value));
        // The null marker of the table becomes nullopt here, so a refusal and an empty result
        // cannot pass for each other.
        const std::optional<QString> want = c.text.isNull() ? std::nullopt : std::optional<QString>(c.text);
        EXPECT_EQ(got, want) << QString::fromUtf16(c.value).toStdString();
    }
}
