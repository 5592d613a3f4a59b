// Settings rows store their values in the program's text forms, on both tables.
#include "core/ProgramState.h"
#include "core/SettingText.h"
#include "core/data/FonkDB.h"
#include "core/data/SqliteDdl.h"
#include "support/ProgramFolderSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

// The folder member is built before SetUp runs, and SetUp relies on that order because it executes
// its statement on the connection in DBConnInfo.
class SettingsRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBConnInfo.AdoConn->exec(sqliteCreateTable(SistemTabloOnEki + u"ZELVO_AYAR"_s, u"ZRKID"_s,
                                                   {{u"AYARID"_s, u"ID"_s, {}},
                                                    {u"AYARKODU"_s, u"NVARCHAR(225)"_s, {}},
                                                    {u"DEGERTXT"_s, u"NTEXT"_s, {}},
                                                    {u"SIFRELI"_s, u"BIT"_s, u"0"_s}}));
    }
    ProgramFolder folder;
};

// The value goes to the settings routine, and stored is the text it must give back: 12.5 becomes
// 12,5 with a comma and 1 March 2024 becomes 01.03.2024.
struct SettingsRowCase {
    QVariant value;
    QString stored;
};

const SettingsRowCase kCases[] = {
    { true, u"True"_s },
    { false, u"False"_s },
    { -1, u"-1"_s }, // the client setting's check box state
    { 0, u"0"_s },
    { 12.5, u"12,5"_s },
    { QDate(2024, 3, 1), u"01.03.2024"_s },
    { u"\\\\ana-makine\\Veri\\zelvoData.fdb"_s, u"\\\\ana-makine\\Veri\\zelvoData.fdb"_s },
};

} // namespace

TEST_F(SettingsRowTest, ValuesAreStoredInTheProgramsForms)
{
    using Routine = QVariant (*)(const QString&, const QVariant&, const QString&, bool);
    // Both routines share one signature, so the same cases run through a function pointer.
    for (Routine routine : {&TFonkDB::fnk_AyarZelvo_YEREL, &TFonkDB::fnk_AyarZelvo_GENEL}) {
        int n = 0;
        for (const SettingsRowCase& c : kCases) {
            // A key of its own for each case makes the first load meet a missing row.
            const QString key = u"Ayar%1"_s.arg(++n);
            // A missing row is created with the default, a saved one is replaced.
            EXPECT_EQ(routine(key, c.value, u"YUKLE"_s, false).toString(), c.stored);
            // Saving x in between makes the next save really replace something. Otherwise the row
            // created from the default would already hold the expected text.
            routine(key, u"x"_s, u"KAYDET"_s, false);
            routine(key, c.value, u"KAYDET"_s, false);
            // The default x differs from the expected texts, so a row that was not found shows up
            // here.
            EXPECT_EQ(routine(key, u"x"_s, u"YUKLE"_s, false).toString(), c.stored);
        }
    }
}

TEST_F(SettingsRowTest, EncipheredValuesComeBackInTheSameForm)
{
    TFonkDB::fnk_AyarZelvo_YEREL(u"Oran"_s, 0.18, u"KAYDET"_s, true);
    // The empty default means that 0,18 can only come from the saved row.
    const QString text = TFonkDB::fnk_AyarZelvo_YEREL(u"Oran"_s, {}, u"YUKLE"_s, true).toString();
    EXPECT_EQ(text, u"0,18"_s);
    EXPECT_EQ(settingValue(text, SettingKind::Float), QVariant(0.18));
}
