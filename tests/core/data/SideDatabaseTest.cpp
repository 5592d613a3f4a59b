// Creating and repairing the settings and system databases at start.
#include "core/ProgramState.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
QStringList columnsOf(const QString& connString, const QString& table)
{
    auto c = db::Connection::open(connString);
    QStringList names;
    if (const db::TableInfo* t = c->tableInfo(table))
        for (const auto& col : t->columns)
            names << col.name;
    return names;
}

void touchMarker() { QFile(AktifDizin.dir_Root + u"_update.file"_s).open(QIODevice::WriteOnly); }
} // namespace

TEST(SideDatabases, FirstStartCreatesBothFilesWithPlaceholderFirst)
{
    ProgramFolder folder(false);
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrAyarDb(), u"baglantiAyar"_s),
              (QStringList{u"ZrkID"_s, u"AyarID"_s, u"ayarKodu"_s, u"dbType"_s, u"tabloOnEki"_s, u"accDBYolu"_s,
                           u"sqlserverName"_s, u"sqldbName"_s, u"sqluserName"_s, u"sqlsifre"_s,
                           u"sqlTrustedConnection"_s, u"sqlLoginInfo"_s, u"sqlInternetSQLAcik"_s}));
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrAyarDb(), u"zelvo_ayar_yerel"_s),
              (QStringList{u"ZrkID"_s, u"AyarID"_s, u"AyarKodu"_s, u"DegerTXT"_s, u"Sifreli"_s}));
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrSystemDb(), u"system_log"_s).first(), u"ZrkID"_s);
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrSystemDb(), u"system_log"_s).size(), 14);
    auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    c->exec(u"INSERT INTO baglantiAyar (dbType) VALUES ('Access')"_s);
    auto st = c->query(u"SELECT sqlLoginInfo, AyarID FROM baglantiAyar"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 0); // Booleans are never NULL
    EXPECT_EQ(st->value(1).toInt(), 1);
}

TEST(SideDatabases, PresentFilesWithoutMarkerExecuteNothing)
{
    ProgramFolder folder(false);
    EXPECT_TRUE(TfrmCreateAyarDB::fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(), TfrmCreateAyarDB::ayarTablolari())
                    .isEmpty());
    touchMarker();
    // Complete files with the marker: still nothing to do.
    EXPECT_TRUE(TfrmCreateAyarDB::fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(), TfrmCreateAyarDB::ayarTablolari())
                    .isEmpty());
}

TEST(SideDatabases, RepairAddsEachMissingColumnOnItsOwn)
{
    ProgramFolder folder(false);
    {
        auto c = db::Connection::open(TfrmData::fnk_connStrSystemDb());
        c->exec(u"DROP TABLE system_log"_s);
        c->exec(u"CREATE TABLE SYSTEM_LOG (ZrkID integer, LOGID INTEGER PRIMARY KEY, ISLEMKODU VARCHAR(50), "
                "SEVIYEID INT)"_s);
        c->exec(u"INSERT INTO SYSTEM_LOG (ISLEMKODU, SEVIYEID) VALUES ('eski', 4)"_s);
    }
    touchMarker();
    const QStringList done =
        TfrmCreateAyarDB::fnk_DbOlustur(TfrmData::fnk_connStrSystemDb(), TfrmCreateAyarDB::sistemTablolari());
    EXPECT_EQ(done.size(), 10);
    EXPECT_TRUE(done.first().startsWith(u"ALTER TABLE [system_log] ADD COLUMN [USERID]"_s));
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrSystemDb(), u"system_log"_s).size(), 14);
    auto c = db::Connection::open(TfrmData::fnk_connStrSystemDb());
    auto st = c->query(u"SELECT ISLEMKODU, USERID FROM system_log"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"eski"_s);
    EXPECT_EQ(st->value(1).toInt(), 0);
}
