// The WAL side files ("-wal", "-shm") of a data file: a run on the file while it was read-only
// leaves them without write permission, and once the data file is writable again the next open
// makes its own user's side files writable (a "-wal" keeps what it holds); those it cannot change
// keep the file read-only, and the messages name them.
#include "DbTestSupport.h"

#include "platform/db/SqliteBackend.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using db::Connection;
using db::DbError;
using db::FileState;
using db::SideFileStep;

namespace {

constexpr uid_t kNobody = 65534;

// Runs the steps as an ordinary user: in place when the tests are not run as root, else in a
// child that gives root up for "nobody", since root writes through any mode and the fault never
// shows for it. The folder becomes that user's first. Gives whether the steps passed.
bool asOrdinaryUser(const QString& folder, const std::function<void()>& steps)
{
    if (::geteuid() != 0) {
        steps();
        return !::testing::Test::HasFailure();
    }
    if (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        steps();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writable(const QString& file) { return ::access(QFile::encodeName(file).constData(), W_OK) == 0; }

bool setMode(const QString& file, mode_t mode) { return ::chmod(QFile::encodeName(file).constData(), mode) == 0; }

QVariant first(Connection& c, const QString& sql)
{
    auto st = c.query(sql);
    return st->next() ? st->value(0) : QVariant();
}

qint64 rows(Connection& c) { return first(c, u"SELECT COUNT(*) FROM t"_s).toLongLong(); }

// A data file in a folder of its own.
class SideFiles : public ::testing::Test {
protected:
    // The file with its table, holding one row when `row` is given.
    void newFile(const QString& row = {}) const
    {
        Connection::createDatabaseFile(cs);
        auto c = Connection::open(cs);
        c->exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(50))"_s);
        if (!row.isEmpty())
            c->exec(u"INSERT INTO t (name) VALUES (?)"_s, { row });
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(u"veri.mdb"_s);
    const QString cs = dbtest::jetConnectionString(path);
};

TEST_F(SideFiles, WhatTheOpenDoesWithASideFile)
{
    const FileState data { true, true, true, 0644 };
    const FileState groupData { true, true, false, 0664 };
    const FileState readOnlyData { true, false, true, 0444 };
    const struct {
        const char* why;
        FileState data, side;
        SideFileStep::Kind kind;
        uint mode; // what it is set to
    } cases[] = {
        { "left by a read-only run, the user's own", data, { true, false, true, 0400 }, SideFileStep::MakeWritable, 0600 },
        { "read for all", data, { true, false, true, 0444 }, SideFileStep::MakeWritable, 0644 },
        { "a group's data file: the group writes it too", groupData, { true, false, true, 0440 },
            SideFileStep::MakeWritable, 0660 },
        { "another user's", data, { true, false, false, 0400 }, SideFileStep::Blocks, 0 },
        { "already writable", data, { true, true, true, 0600 }, SideFileStep::Leave, 0 },
        { "written through any mode (root)", data, { true, true, true, 0400 }, SideFileStep::Leave, 0 },
        { "missing", data, {}, SideFileStep::Leave, 0 },
        { "the data file is read-only itself", readOnlyData, { true, false, true, 0400 }, SideFileStep::Leave, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SideFileStep step = db::sideFileStep(c.data, c.side);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.mode, c.mode);
    }
}

// The file made read-only, opened (which leaves its side files read-only), made writable again:
// the next open writes.
TEST_F(SideFiles, AFileMadeWritableAgainTakesChanges)
{
    EXPECT_TRUE(asOrdinaryUser(dir.path(), [&] {
        newFile(u"eski"_s);
        ASSERT_TRUE(setMode(path, 0444));
        {
            auto c = Connection::open(cs);
            ASSERT_TRUE(c->readOnly());
            EXPECT_EQ(rows(*c), 1);
        }
        ASSERT_TRUE(QFile::exists(path + u"-shm"_s));
        ASSERT_FALSE(writable(path + u"-shm"_s)); // what stopped every later write

        ASSERT_TRUE(setMode(path, 0644));
        auto c = Connection::open(cs);
        EXPECT_FALSE(c->readOnly());
        c->exec(u"INSERT INTO t (name) VALUES ('yeni')"_s);
        EXPECT_EQ(rows(*c), 2);
        for (const char* side : { "-wal", "-shm" })
            EXPECT_TRUE(!QFile::exists(path + QLatin1StringView(side)) || writable(path + QLatin1StringView(side)))
                << side;
    }));
}

// A "-wal" holding changes the data file has not taken yet (the program stopped before it could
// write them across) is kept and made writable: its rows are read and the file takes new ones.
TEST_F(SideFiles, AWalWithChangesIsKept)
{
    EXPECT_TRUE(asOrdinaryUser(dir.path(), [&] {
        newFile();
        const pid_t writer = ::fork();
        if (writer == 0) {
            auto c = Connection::open(cs);
            c->exec(u"PRAGMA wal_autocheckpoint=0"_s);
            c->exec(u"INSERT INTO t (name) VALUES ('yalnız wal dosyasında')"_s);
            ::_exit(0); // without closing: the row stays in the -wal
        }
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_GT(QFileInfo(path + u"-wal"_s).size(), 0);
        ASSERT_TRUE(setMode(path + u"-wal"_s, 0400));
        ASSERT_TRUE(setMode(path + u"-shm"_s, 0400));

        auto c = Connection::open(cs);
        EXPECT_FALSE(c->readOnly());
        EXPECT_EQ(first(*c, u"SELECT name FROM t"_s).toString(), u"yalnız wal dosyasında"_s);
        c->exec(u"INSERT INTO t (name) VALUES ('yeni')"_s);
        EXPECT_EQ(rows(*c), 2);
    }));
}

// Side files of another user cannot be changed: the file opens read-only, and a refused write
// names them.
TEST_F(SideFiles, AnotherUsersSideFilesAreNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs files of a second user, which only root can make here";
    newFile();
    // root's read-only run leaves the side files, root's and read-only
    ASSERT_TRUE(setMode(path, 0444));
    EXPECT_EQ(rows(*Connection::open(cs)), 0);
    ASSERT_TRUE(QFile::exists(path + u"-wal"_s) && QFile::exists(path + u"-shm"_s));
    ASSERT_TRUE(setMode(path, 0644));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);

    EXPECT_TRUE(asOrdinaryUser(dir.path(), [&] {
        EXPECT_EQ(db::filesToMakeWritable(path),
            u"veri dosyasının yanındaki dosyalara ("_s + path + u"-wal, "_s + path + u"-shm)"_s);
        auto c = Connection::open(cs);
        EXPECT_TRUE(c->readOnly());
        EXPECT_EQ(rows(*c), 0);
        try {
            c->exec(u"INSERT INTO t (name) VALUES ('yeni')"_s);
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.readOnlyFile());
            EXPECT_EQ(e.message(),
                u"Veri dosyası salt okunur açık ("_s + path
                    + u"): değişiklik kaydedilmedi. Kaydedebilmek için veri dosyasının yanındaki dosyalara ("_s + path
                    + u"-wal, "_s + path + u"-shm) yazma izni verip programı yeniden başlatın."_s);
        }
    }));
}

// Side files of another user kept to that user (0600), beside a data file of one's own: the engine
// cannot read the file at all. The start stops with a message naming each of them and its owner,
// not with the engine's words about the data file.
TEST_F(SideFiles, AnotherUsersUnreadableSideFilesAreNamedWithTheirOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs files of a second user, which only root can make here";
    const struct passwd* ben = ::getpwuid(kNobody);
    const QString kullanici = ben ? QString::fromLocal8Bit(ben->pw_name) : QString::number(kNobody);
    const QString wal = path + u"-wal"_s;
    const QString shm = path + u"-shm"_s;
    const struct {
        const char* why;
        QStringList kept; // the side files root keeps to itself
        QString message;
    } cases[] = {
        { "both", { wal, shm },
            u"Veri dosyası açılamadı ("_s + path + u"): yanındaki "_s + wal + u", "_s + shm
                + u" dosyaları root kullanıcısının; sizin kullanıcınız ("_s + kullanici
                + u") onları okuyamıyor. root programı kapattıktan sonra dosyaların sahibini size verdirin (chown) ya "
                  "da programı root kullanıcısıyla çalıştırın."_s },
        { "the index", { shm },
            u"Veri dosyası açılamadı ("_s + path + u"): yanındaki "_s + shm + u" dosyası root kullanıcısının; sizin "
                "kullanıcınız ("_s + kullanici
                + u") onu okuyamıyor. root programı kapattıktan sonra dosyanın sahibini size verdirin (chown) ya da "
                  "programı root kullanıcısıyla çalıştırın."_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const QString& f : { path, wal, shm })
            QFile::remove(f);
        newFile(u"root'un"_s);
        // root's program still running: its changes in the "-wal", the "-shm" in use.
        const pid_t writer = ::fork();
        if (writer == 0) {
            auto w = Connection::open(cs);
            w->exec(u"PRAGMA wal_autocheckpoint=0"_s);
            w->exec(u"INSERT INTO t (name) VALUES ('yalnız wal dosyasında')"_s);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(QFile::exists(wal) && QFile::exists(shm));
        for (const QString& f : c.kept)
            ASSERT_TRUE(setMode(f, 0600));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);

        EXPECT_TRUE(asOrdinaryUser(dir.path(), [&] {
            try {
                Connection::open(cs);
                ADD_FAILURE() << "opened";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
        }));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 0), 0);
    }
}

} // namespace
