/*
 * Checks that one call to fnk_BolgeAyarlari puts the Turkish separators and date patterns into the
 * shared ProgramFormat and makes Turkish the default QLocale.
 */
#include "core/RegionalSettings.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

using namespace Qt::StringLiterals;

TEST(RegionalSettings, SetsTurkishProgramFormats)
{
    const QLocale saved;
    // Two fields start with non-Turkish values, so the checks below show that the call overwrites
    // them.
    ProgramFormat.decimalSeparator = u'.';
    ProgramFormat.shortDateFormat = u"MM/dd/yyyy"_s;

    fnk_BolgeAyarlari();
    EXPECT_EQ(ProgramFormat.thousandSeparator, u'.');
    EXPECT_EQ(ProgramFormat.decimalSeparator, u',');
    EXPECT_EQ(ProgramFormat.dateSeparator, u'.');
    EXPECT_EQ(ProgramFormat.shortDateFormat, u"dd.MM.yyyy"_s);
    EXPECT_EQ(ProgramFormat.shortTimeFormat, u"hh:mm"_s);
    EXPECT_EQ(QDate(2024, 4, 16).toString(ProgramFormat.shortDateFormat), u"16.04.2024"_s);

    const QLocale tr;
    EXPECT_EQ(tr.language(), QLocale::Turkish);
    EXPECT_EQ(tr.toUpper(u"i"_s), u"İ"_s);
    EXPECT_EQ(tr.toString(1234.5, 'f', 2), u"1.234,50"_s);

    // The default locale is process-wide, so later tests would otherwise run with the Turkish one.
    QLocale::setDefault(saved);
}
