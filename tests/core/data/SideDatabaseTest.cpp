// Creating and repairing the settings and system databases at start.
#include "core/ProgramState.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/ProgramFolderSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {
// Opens a connection of its own, which is released on return, so the caller can damage or reopen
// the file afterwards. An absent table gives an empty list. The table is looked up without regard
// to case, as the repair test shows with SYSTEM_LOG.
QStringList columnsOf(const QString& connString, const QString& table)
{
    auto c = db::Connection::open(connString);
    QStringList names;
    if (const db::TableInfo* t = c->tableInfo(table))
        for (const auto& col : t->columns)
            names << col.name;
    return names;
}

// Opening for writing creates the empty marker, and the temporary QFile closes it at once. The
// path comes from AktifDizin, so a ProgramFolder must be set up first.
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
    // Only dbType is given, so the two values read below come from the table itself: the flag's
    // default and the first number of the key.
    c->exec(u"INSERT INTO baglantiAyar (dbType) VALUES ('Access')"_s);
    auto st = c->query(u"SELECT sqlLoginInfo, AyarID FROM baglantiAyar"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 0); // Booleans are never NULL
    EXPECT_EQ(st->value(1).toInt(), 1);
}

TEST(SideDatabases, PresentFilesWithoutMarkerExecuteNothing)
{
    ProgramFolder folder(false);
    // fnk_DbOlustur returns the statements it carried out, so an empty list means that nothing was
    // changed.
    EXPECT_TRUE(TfrmCreateAyarDB::fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(), TfrmCreateAyarDB::ayarTablolari())
                    .isEmpty());
    touchMarker();
    // Complete files with the marker: still nothing to do.
    EXPECT_TRUE(TfrmCreateAyarDB::fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(), TfrmCreateAyarDB::ayarTablolari())
                    .isEmpty());
}

// The old table has 4 of the 14 columns, so ten ALTER statements are expected, beginning with
// USERID as the first one missing. Its name is in capitals, which must not lead to a second table.
// The old row has to survive and read 0 in the new column.
TEST(SideDatabases, RepairAddsEachMissingColumnOnItsOwn)
{
    ProgramFolder folder(false);
    {
        // The block releases this connection before the repair opens the same file.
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

TEST(SideDatabases, UnreadableSettingsFileIsKeptAsideAndReplaced)
{
    // Each way a settings file arrives damaged: the start goes on with a fresh file and the
    // default connection settings, the user learns which file, and the old bytes are kept.
    const std::pair<const char*, std::function<void(const QString&)>> damages[] = {
        {"text", [](const QString& f) {
             QFile out(f);
             // ASSERT_TRUE works only in a function returning void, and it leaves this lambda, not
             // the test around it.
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // 200 lines of 25 bytes make 5000 bytes of plain text without an SQLite header.
             for (int i = 0; i < 200; ++i)
                 out.write("bu bir veri tabani degil\n");
         }},
        {"random header", [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             QByteArray bytes(8192, '\0');
             for (char& b : bytes)
                 b = char(QRandomGenerator::global()->bounded(256));
             out.write(bytes);
         }},
        {"truncated", [](const QString& f) {
             {
                 // The inserts put more than 60000 characters into the file, well beyond the three
                 // pages asked for below. The connection ends with this block, and when the last
                 // connection closes SQLite brings a write-ahead log into the main file, so the
                 // cut hits real pages.
                 auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
                 for (int i = 0; i < 300; ++i)
                     c->exec(u"INSERT INTO zelvo_ayar_yerel (AyarKodu, DegerTXT) VALUES (?, ?)"_s,
                             {u"kod%1"_s.arg(i), QString(200, u'x')});
             }
             QFile out(f);
             ASSERT_GT(out.size(), 3 * 4096);
             // Two pages and 100 bytes remain, 8292 in all. The header is intact, so the file
             // still looks like a database, but the pages it refers to are gone.
             ASSERT_TRUE(out.resize(2 * 4096 + 100));
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        ProgramFolder folder(false);
        const QString file = db::Connection::dataSourcePath(TfrmData::fnk_connStrAyarDb());
        {
            auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
            // This row differs from the defaults. If any of it got through the replacement,
            // Db_Type or the prefix checked at the end would show msSQL or zz.
            c->exec(u"INSERT INTO baglantiAyar (dbType, tabloOnEki) VALUES ('msSQL', 'zz')"_s);
        }
        damage(file);
        // The bytes are read after the damage and before the start, for comparison with the copy
        // that is put aside.
        const QByteArray damaged = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        }();

        // The script object must exist before the click, because the message of the start is read
        // from it.
        Dialogs::ScriptedAnswers script;
        TfrmCreateAyarDB::btnCreateACCClick();
        ASSERT_EQ(script.texts().size(), 1);
        const QString told = script.texts().first();
        EXPECT_TRUE(told.startsWith(u"Ayar veri tabanı açılamadı:\n"_s + file + u'\n')) << told.toStdString();
        EXPECT_TRUE(told.contains(u"varsayılan"_s)) << told.toStdString();

        QStringList aside = QDir(QFileInfo(file).path())
                                .entryList({QFileInfo(file).fileName() + u".bozuk-*"_s}, QDir::Files);
        // Side files of the write-ahead log may carry the same name pattern. They are dropped so
        // that only the database copy is counted.
        aside.removeIf([](const QString& n) { return n.endsWith(u"-wal"_s) || n.endsWith(u"-shm"_s); });
        ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
        // The user is told the name of the copy as well as the path of the damaged file.
        EXPECT_TRUE(told.contains(aside.first())) << told.toStdString();
        QFile kept(QFileInfo(file).path() + u'/' + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);

        // Loading the connection settings must work on the fresh file and give the defaults, not
        // the row saved above.
        EXPECT_NO_THROW(frmData().btnBaglantiAyarYukleClick());
        EXPECT_EQ(DBConnInfo.Db_Type, u"Access"_s);
        EXPECT_EQ(DBConnInfo.tabloAdi_Main, u"vq_"_s);
        EXPECT_EQ(columnsOf(TfrmData::fnk_connStrAyarDb(), u"zelvo_ayar_yerel"_s).size(), 5);
    }
}

TEST(SideDatabases, EmptyOrTablelessFilesAreCompletedWithoutMarker)
{
    ProgramFolder folder(false);
    const QString settings = db::Connection::dataSourcePath(TfrmData::fnk_connStrAyarDb());
    // A file of zero bytes is a valid empty database for SQLite, so it is completed in place and
    // no message appears, unlike the damaged files above.
    QFile(settings).resize(0);
    {
        auto c = db::Connection::open(TfrmData::fnk_connStrSystemDb());
        c->exec(u"DROP TABLE system_log"_s);
    }
    Dialogs::ScriptedAnswers script;
    TfrmCreateAyarDB::btnCreateACCClick();
    TfrmCreateAyarDB::btnCreateSystemACCClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrAyarDb(), u"baglantiAyar"_s).size(), 13);
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrSystemDb(), u"system_log"_s).size(), 14);
    EXPECT_NO_THROW(frmData().btnBaglantiAyarYukleClick());
}

// Tables and views share one set of names in SQLite, so the view makes the CREATE TABLE of that
// name fail. The repair must neither throw nor list the failed statement first, and baglantiAyar
// must still come out with its 13 columns.
TEST(SideDatabases, FailingRepairStatementsArePassedOver)
{
    ProgramFolder folder(false);
    {
        // A view under the table's name: the CREATE fails, the other table is still made.
        auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
        c->exec(u"DROP TABLE zelvo_ayar_yerel"_s);
        c->exec(u"DROP TABLE baglantiAyar"_s);
        c->exec(u"CREATE VIEW zelvo_ayar_yerel AS SELECT 1 AS x"_s);
    }
    QStringList done;
    EXPECT_NO_THROW(done = TfrmCreateAyarDB::fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(),
                                                           TfrmCreateAyarDB::ayarTablolari()));
    ASSERT_FALSE(done.isEmpty());
    EXPECT_TRUE(done.first().startsWith(u"CREATE TABLE [baglantiAyar]"_s)) << done.first().toStdString();
    EXPECT_EQ(columnsOf(TfrmData::fnk_connStrAyarDb(), u"baglantiAyar"_s).size(), 13);
}

// Access stores True as -1, and the text True may arrive as well. Both are turned into 1 when they
// are written, and the flag left out of the INSERT reads 0.
TEST(SideDatabases, FlagsHoldOnlyZeroOrOne)
{
    ProgramFolder folder(false);
    auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    c->exec(u"INSERT INTO baglantiAyar (sqlLoginInfo, sqlTrustedConnection) VALUES (-1, 'True')"_s);
    c->exec(u"INSERT INTO zelvo_ayar_yerel (Sifreli) VALUES (?)"_s, {-1});
    auto st = c->query(u"SELECT sqlLoginInfo, sqlTrustedConnection, sqlInternetSQLAcik FROM baglantiAyar"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toInt(), 1);
    EXPECT_EQ(st->value(2).toInt(), 0);
    auto y = c->query(u"SELECT Sifreli FROM zelvo_ayar_yerel"_s);
    ASSERT_TRUE(y->next());
    EXPECT_EQ(y->value(0).toInt(), 1);
}

TEST(SideDatabases, FailedFlagFixUpTakesItsTriggersBackAndTheNextStartTriesAgain)
{
    ProgramFolder folder(false);
    const QString cs = TfrmData::fnk_connStrAyarDb();
    // The underscore is a wildcard in LIKE, so # is declared as the escape character and the
    // pattern matches the literal start baglantiAyar_BIT_. The trigger ENGEL does not match and is
    // not counted. A connection is opened for each count, so the committed state is read.
    auto triggersOf = [&cs] {
        auto c = db::Connection::open(cs);
        auto st = c->query(u"SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND name LIKE 'baglantiAyar#_BIT#_%' "
                           "ESCAPE '#'"_s);
        return st->next() ? st->value(0).toInt() : -1;
    };
    // Without triggers at the beginning, the zero expected later would prove nothing.
    ASSERT_GT(triggersOf(), 0);
    {
        // A file from before the triggers, with a Jet True in it, and something that refuses the
        // one-time fix-up of that row.
        auto c = db::Connection::open(cs);
        c->exec(u"DROP TRIGGER baglantiAyar_BIT_I"_s);
        c->exec(u"DROP TRIGGER baglantiAyar_BIT_U"_s);
        c->exec(u"INSERT INTO baglantiAyar (dbType, sqlLoginInfo) VALUES ('Access', -1)"_s);
        // This trigger aborts each UPDATE of a row in the table, so the step that turns -1 into 1
        // cannot succeed.
        c->exec(u"CREATE TRIGGER ENGEL BEFORE UPDATE ON baglantiAyar BEGIN SELECT RAISE(ABORT, 'engel'); END"_s);
        // Zero is the value SQLite gives a new file, so the file no longer counts as already
        // repaired.
        c->exec(u"PRAGMA user_version = 0"_s);
    }
    EXPECT_NO_THROW(TfrmCreateAyarDB::btnCreateACCClick());
    EXPECT_EQ(triggersOf(), 0); // not half there: the next start would think the rows were fixed
    {
        // Only the obstacle is removed. The row still holds -1, and the second start has to create
        // the triggers and fix the row.
        auto c = db::Connection::open(cs);
        c->exec(u"DROP TRIGGER ENGEL"_s);
    }
    TfrmCreateAyarDB::btnCreateACCClick(); // not stamped: repaired again
    EXPECT_GT(triggersOf(), 0);
    auto c = db::Connection::open(cs);
    auto st = c->query(u"SELECT sqlLoginInfo FROM baglantiAyar"_s);
    ASSERT_TRUE(st->next());
    // The -1 from before the triggers has become 1, so the row itself was updated and not just new
    // writes covered.
    EXPECT_EQ(st->value(0).toInt(), 1);
}

TEST(SideDatabases, RepairedFileIsNotWrittenAgainAtTheNextStart)
{
    ProgramFolder folder(false);
    // Another program holds the write lock of the settings file: a start that only reads it
    // goes on without waiting.
    auto other = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    // The transaction is declared after its connection and so is destroyed first, while the
    // connection is still open.
    db::Transaction lock(*other);
    // The uncommitted INSERT takes the write lock for certain, even if the transaction alone would
    // not. A write from the start below would have to wait for it or fail.
    other->exec(u"INSERT INTO zelvo_ayar_yerel (AyarKodu) VALUES ('x')"_s);
    QElapsedTimer t;
    t.start();
    EXPECT_NO_THROW(TfrmCreateAyarDB::btnCreateACCClick());
    // The limit of one second tells a start that only reads from one that waits for the lock.
    EXPECT_LT(t.elapsed(), 1000);
}
