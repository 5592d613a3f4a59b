// Number formats told apart (date, time, plain number) and stored numbers turned into dates and
// times at the edges of the calendar.
#include "platform/sheet/ExcelNumbers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using sheet::NumberKind;

TEST(ExcelNumbersTest, FormatKinds)
{
    struct Case {
        QString code;
        NumberKind kind;
    };
    // A date part wins over a time part, as in DD.MM.YYYY HH:MM. The letter m means minutes beside
    // h or s or alone in brackets, otherwise months. Letters inside quotes, after a backslash or
    // in a colour or currency bracket do not count: the d in [Red] or in \d makes no date.
    const std::vector<Case> cases {
        { u"d.m.yyyy"_s, NumberKind::Date },
        { u"dd/mm/yy"_s, NumberKind::Date },
        { u"[$-41F]d mmmm yyyy"_s, NumberKind::Date },
        { u"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy"_s, NumberKind::Date },
        { u"DD.MM.YYYY HH:MM"_s, NumberKind::Date },
        { u"mmm-yy"_s, NumberKind::Date },
        { u"mmmm"_s, NumberKind::Date },
        { u"yyyy-mm-dd;@"_s, NumberKind::Date },
        { u"h:mm"_s, NumberKind::Time },
        { u"h:mm AM/PM"_s, NumberKind::Time },
        { u"mm:ss.0"_s, NumberKind::Time },
        { u"[h]:mm:ss"_s, NumberKind::Time },
        { u"[mm]"_s, NumberKind::Time },
        { u"General"_s, NumberKind::Number },
        { u"#,##0.00"_s, NumberKind::Number },
        { u"#,##0.00 \"TL\""_s, NumberKind::Number },
        { u"0\" gün\""_s, NumberKind::Number },
        { u"[Red][<0]#,##0.00;[Blue]0"_s, NumberKind::Number },
        { u"[$₺-41F] #,##0.00"_s, NumberKind::Number },
        { u"0.00E+00"_s, NumberKind::Number },
        { u"_-* #,##0.00\\ \\d_-"_s, NumberKind::Number },
        { u"#,##0;-#,##0;\"-\";@ \"dmy\""_s, NumberKind::Number },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet::formatCodeKind(c.code), c.kind) << c.code.toStdString();

    for (int id : { 14, 15, 16, 17, 22 })
        EXPECT_EQ(sheet::builtinFormatKind(id), NumberKind::Date) << id;
    for (int id : { 18, 19, 20, 21, 45, 46, 47 })
        EXPECT_EQ(sheet::builtinFormatKind(id), NumberKind::Time) << id;
    // 13, 23, 44 and 48 lie directly beside the date and time ids, so a range that is one too wide
    // fails here.
    for (int id : { 0, 1, 4, 10, 13, 23, 44, 48, 49 })
        EXPECT_EQ(sheet::builtinFormatKind(id), NumberKind::Number) << id;
}

TEST(ExcelNumbersTest, DayCountsAndTimesOfDay)
{
    struct Case {
        double value;
        NumberKind kind;
        // Selects the calendar that counts from 1 January 1904 as day 0. The same date is 1462
        // lower there: 45366 and 43904 are both 15 March 2024.
        bool date1904;
        // The type matters as well as the value: a QDate for whole days, a QDateTime when a time
        // remains, a QTime for times, and a double for numbers left as they are.
        QVariant expected;
    };
    // Rounding to seconds comes before the range check. 0.999994 of a day is 86399.48 seconds and
    // becomes 23:59:59, but 0.999999 is 86399.91, which rounds to 24:00 and so stays a number.
    // With a date the extra day can be carried, and 0.4 seconds past six is simply dropped.
    const std::vector<Case> cases {
        { 45366, NumberKind::Date, false, QDate(2024, 3, 15) },
        { 1, NumberKind::Date, false, QDate(1900, 1, 1) },
        { 59, NumberKind::Date, false, QDate(1900, 2, 28) },
        // The 29 February 1900 that never was, and the day after it.
        { 60, NumberKind::Date, false, QDate(1900, 3, 1) },
        { 61, NumberKind::Date, false, QDate(1900, 3, 1) },
        { 2958465, NumberKind::Date, false, QDate(9999, 12, 31) },
        { 0, NumberKind::Date, true, QDate(1904, 1, 1) },
        { 43904, NumberKind::Date, true, QDate(2024, 3, 15) },
        // Times to the nearest second: a hair below midnight is the next day.
        { 45366.99999999, NumberKind::Date, false, QDate(2024, 3, 16) },
        { 45366 + 0.25 + 0.4 / 86400, NumberKind::Date, false, QDateTime(QDate(2024, 3, 15), QTime(6, 0)) },
        { 0.0, NumberKind::Time, false, QTime(0, 0) },
        { 0.999994, NumberKind::Time, false, QTime(23, 59, 59) },
        // No date or time of day can hold these: they stay numbers.
        { 0.5, NumberKind::Date, false, 0.5 },
        { -1, NumberKind::Date, true, -1.0 },
        { 2958466, NumberKind::Date, false, 2958466.0 },
        { 0.999999, NumberKind::Time, false, 0.999999 },
        { 1.5, NumberKind::Time, false, 1.5 },
        { -0.25, NumberKind::Time, false, -0.25 },
        { 45366, NumberKind::Number, false, 45366.0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet::numberValue(c.value, c.kind, c.date1904), c.expected)
            << c.value << (c.date1904 ? " (1904)" : "");
}
