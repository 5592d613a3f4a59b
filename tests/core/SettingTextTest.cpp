/*
 * Checks the conversion of setting values to stored text by settingText and back to typed values
 * by settingValue. The first two tests run a table of cases for one direction each, and the last
 * chains the two functions and expects the starting value again. Written text uses a decimal comma
 * and day-first dates, while reading also takes some other forms, such as a decimal point or an
 * ISO date. Text that does not fit the requested kind gives an empty optional, not a default
 * value.
 */
#include "core/SettingText.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

TEST(SettingText, WrittenForms)
{
    // bools chooses between True/False and 1/0 for a bool value. A string that happens to read
    // True is left as it is, even with Digits.
    struct Case { QVariant value; BoolText bools; QString text; };
    // An invalid QVariant and a typed null both give an empty text. A QDateTime at midnight loses
    // its time part, so 1 March 2024 00:00 is written like a plain date, and the reader has to put
    // the midnight back.
    const Case cases[] = {
        {true, BoolText::Words, u"True"_s},
        {false, BoolText::Words, u"False"_s},
        {true, BoolText::Digits, u"1"_s},
        {false, BoolText::Digits, u"0"_s},
        {-1, BoolText::Words, u"-1"_s},          // a check box state given as its number
        {12.5, BoolText::Words, u"12,5"_s},
        {-0.25f, BoolText::Words, u"-0,25"_s},
        {0.1 + 0.2, BoolText::Words, u"0,3"_s},  // 15 significant digits, as the formatter
        {1e20, BoolText::Words, u"1E20"_s},
        {42, BoolText::Words, u"42"_s},
        {qint64(1) << 40, BoolText::Words, u"1099511627776"_s},
        {QDate(2024, 3, 1), BoolText::Words, u"01.03.2024"_s},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), BoolText::Words, u"01.03.2024"_s},
        {QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7)), BoolText::Words, u"01.03.2024 09:05:07"_s},
        {u"lang-tr.lng"_s, BoolText::Words, u"lang-tr.lng"_s},
        {u"True"_s, BoolText::Digits, u"True"_s},  // text stays text
        {QVariant(), BoolText::Words, QString()},
        {QVariant(QMetaType::fromType<double>()), BoolText::Words, QString()},  // null
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingText(c.value, c.bools), c.text) << c.value.toString().toStdString();
}

TEST(SettingText, ReadBackByKind)
{
    const QVariant none;  // the text does not read as the kind
    struct Case { QString text; SettingKind kind; QVariant value; };
    // Booleans are read by number as well as by word: -1 and 2 give true, 0,0 gives false. Numbers
    // may carry a comma or a point but no grouping, no plus sign in front and no lower-case
    // exponent. 1E+400 is too large for a double and is refused instead of becoming infinity.
    const Case cases[] = {
        {u"True"_s, SettingKind::Boolean, true},
        {u"False"_s, SettingKind::Boolean, false},
        {u"true"_s, SettingKind::Boolean, true},   // older rows
        {u" FALSE "_s, SettingKind::Boolean, false},
        {u"1"_s, SettingKind::Boolean, true},
        {u"0"_s, SettingKind::Boolean, false},
        {u"-1"_s, SettingKind::Boolean, true},     // a check box state
        {u"2"_s, SettingKind::Boolean, true},
        {u"0,0"_s, SettingKind::Boolean, false},
        {u"evet"_s, SettingKind::Boolean, none},
        {QString(), SettingKind::Boolean, none},
        {u"12,5"_s, SettingKind::Float, 12.5},
        {u"12.5"_s, SettingKind::Float, 12.5},     // older files
        {u"-0,25"_s, SettingKind::Float, -0.25},
        {u"1E20"_s, SettingKind::Float, 1e20},
        {u"1,5E-7"_s, SettingKind::Float, 1.5e-7},
        {u"1.234,5"_s, SettingKind::Float, none},  // grouped: not a stored form
        {u"12,5 TL"_s, SettingKind::Float, none},
        {u"inf"_s, SettingKind::Float, none},
        {u"+5"_s, SettingKind::Float, none},   // not a form the program writes
        {u"1e5"_s, SettingKind::Float, none},
        {u"1E"_s, SettingKind::Float, none},
        {u"1E+400"_s, SettingKind::Float, none},
        {u"+1"_s, SettingKind::Boolean, none},
        {u"42"_s, SettingKind::Integer, 42},
        {u" -7 "_s, SettingKind::Integer, -7},
        {u"4,2"_s, SettingKind::Integer, none},
        {u"01.03.2024"_s, SettingKind::Date, QDate(2024, 3, 1)},
        {u"2024-03-01"_s, SettingKind::Date, QDate(2024, 3, 1)},           // older rows
        {u"01.03.2024 09:05:07"_s, SettingKind::Date, QDate(2024, 3, 1)},
        {u"31.02.2024"_s, SettingKind::Date, none},
        {u"01.03.2024 09:05:07"_s, SettingKind::DateTime, QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7))},
        {u"01.03.2024 09:05"_s, SettingKind::DateTime, QDateTime(QDate(2024, 3, 1), QTime(9, 5))},
        {u"01.03.2024"_s, SettingKind::DateTime, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {u"2024-03-01T09:05:07.000"_s, SettingKind::DateTime, QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7))},
        {u" a b "_s, SettingKind::Text, u" a b "_s},
    };
    for (const Case& c : cases) {
        const std::optional<QVariant> v = settingValue(c.text, c.kind);
        // An invalid expected value marks a text that must be refused, so there is no value left
        // to compare.
        if (!c.value.isValid()) {
            EXPECT_FALSE(v.has_value()) << c.text.toStdString();
            continue;
        }
        // The assertion stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(v.has_value()) << c.text.toStdString();
        EXPECT_EQ(*v, c.value) << c.text.toStdString();
        // QVariant compares numbers of different types by value, so an int 42 equals a double
        // 42.0. The type has to be checked on its own.
        EXPECT_EQ(v->typeId(), c.value.typeId()) << c.text.toStdString();
    }
}

TEST(SettingText, EveryWrittenFormReadsBack)
{
    // The written form keeps 15 significant digits, and 123456789012345.0 uses all of them. A
    // value such as 0.1 + 0.2 could not stand here, since it would read back as 0.3.
    const QVariant values[] = {true, false, 12.5, -1e-9, 123456789012345.0, 7, QDate(1999, 12, 31),
                               QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))};
    for (const QVariant& v : values)
        for (BoolText form : {BoolText::Words, BoolText::Digits}) {
            // The kind follows from the value's own type. A type that matches none of the four
            // tests falls through to DateTime, so a new type in the list needs its own branch.
            const SettingKind kind = v.typeId() == QMetaType::Bool      ? SettingKind::Boolean
                                     : v.typeId() == QMetaType::Double  ? SettingKind::Float
                                     : v.typeId() == QMetaType::Int     ? SettingKind::Integer
                                     : v.typeId() == QMetaType::QDate   ? SettingKind::Date
                                                                        : SettingKind::DateTime;
            // The reader is not told which BoolText was used, so it must recognise both True and
            // 1.
            EXPECT_EQ(settingValue(settingText(v, form), kind), v) << v.toString().toStdString();
        }
}
