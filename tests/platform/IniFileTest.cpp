/*
 * Checks reading and rewriting of INI files against the exact bytes on disk. Most tests lay down
 * raw content, work on it through an IniFile and then compare either the values it returns or the
 * whole file. The files are compared while the IniFile still exists, so a write has to reach the
 * disk before it returns. Names match without regard to case, while layout, line endings and a
 * byte order mark must survive a rewrite.
 */
#include "platform/util/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = u"test.ini"_s) const { return dir.filePath(name); }

    // Opened without text mode, so "\r\n" reaches the disk unchanged. The file closes on return,
    // before an IniFile reads it.
    void writeRaw(const QByteArray& data, const QString& name = u"test.ini"_s)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // A file that cannot be opened gives empty bytes, which fails the caller's comparison.
    QByteArray readRaw(const QString& name = u"test.ini"_s) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(IniFileTest, MissingFileReadsDefaults)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readString(u"a"_s, u"k"_s, u"def"_s), u"def"_s);
    EXPECT_TRUE(ini.sections().isEmpty());
}

TEST_F(IniFileTest, ReadsNamesCaseInsensitivelyAndValuesExactly)
{
    // Only the first "=" separates key from value, so Pass keeps its second "=", the quotes and
    // the blanks at both ends.
    writeRaw("; comment\r\n[Login]\r\nUser=tovre\r\nPass= a=b \"q\" \r\n\r\n[Grid]\r\nwidth=120\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString(u"LOGIN"_s, u"user"_s), u"tovre"_s);
    EXPECT_EQ(ini.readString(u"login"_s, u"PASS"_s), u" a=b \"q\" "_s);
    EXPECT_EQ(ini.readString(u"grid"_s, u"WIDTH"_s), u"120"_s);
    // User exists only under Login. A lookup in another section falls back to the default.
    EXPECT_EQ(ini.readString(u"Grid"_s, u"User"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(ini.sections(), QStringList({u"Login"_s, u"Grid"_s}));
    EXPECT_EQ(ini.keys(u"login"_s), QStringList({u"User"_s, u"Pass"_s}));
}

TEST_F(IniFileTest, RewriteKeepsLayoutAndLineEndings)
{
    writeRaw("; top comment\r\n[A]\r\nx=1\r\n# note\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString(u"a"_s, u"X"_s, u"10"_s));  // existing key keeps its spelling
    ASSERT_TRUE(ini.writeString(u"A"_s, u"new"_s, u"v"_s)); // appended to its own section
    ASSERT_TRUE(ini.writeString(u"C"_s, u"k"_s, u"ğüşiöç İ"_s));
    // x changes in place, "new" goes after y=2 and before the blank line closing its section, and
    // C starts after a blank line of its own. Added lines take the file's "\r\n".
    EXPECT_EQ(readRaw(),
              QByteArray("; top comment\r\n[A]\r\nx=10\r\n# note\r\ny=2\r\nnew=v\r\n\r\n[B]\r\nz=3\r\n"
                         "\r\n[C]\r\nk=") + u"ğüşiöç İ"_s.toUtf8() + "\r\n");
    EXPECT_EQ(IniFile(path()).readString(u"c"_s, u"K"_s), u"ğüşiöç İ"_s);
}

TEST_F(IniFileTest, WritesNewFileAndTypedValues)
{
    // Neither folder exists yet, so the first write has to create both.
    const QString p = path(u"sub/dir/new.ini"_s);
    IniFile ini(p);
    ASSERT_TRUE(ini.writeBool(u"s"_s, u"on"_s, true));
    ASSERT_TRUE(ini.writeBool(u"s"_s, u"off"_s, false));
    ASSERT_TRUE(ini.writeInteger(u"s"_s, u"n"_s, -12));
    ASSERT_TRUE(ini.writeFloat(u"s"_s, u"f"_s, 1234.5));
    // Booleans are stored as 1 and 0, and the fraction follows a comma.
    EXPECT_EQ(readRaw(u"sub/dir/new.ini"_s), QByteArray("[s]\non=1\noff=0\nn=-12\nf=1234,5\n"));
}

TEST_F(IniFileTest, KeepsByteOrderMark)
{
    // The mark must not count as part of the first line, or section s would not be found.
    writeRaw("\xEF\xBB\xBF[s]\nk=v\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString(u"s"_s, u"k"_s), u"v"_s);
    ASSERT_TRUE(ini.writeString(u"s"_s, u"k"_s, u"w"_s));
    EXPECT_EQ(readRaw(), QByteArray("\xEF\xBB\xBF[s]\nk=w\n"));
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection)
{
    writeRaw("[A]\nx=1\ny=2\n[B]\nz=3\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.deleteKey(u"a"_s, u"X"_s));
    EXPECT_FALSE(ini.valueExists(u"A"_s, u"x"_s));
    ASSERT_TRUE(ini.eraseSection(u"b"_s));
    EXPECT_FALSE(ini.sectionExists(u"B"_s));
    // Erasing a section takes its header and its keys.
    EXPECT_EQ(readRaw(), QByteArray("[A]\ny=2\n"));
}

TEST_F(IniFileTest, UnwritableFileReportsFailure)
{
    writeRaw("[s]\nk=v\n", u"blocker"_s);
    IniFile ini(path(u"blocker/x.ini"_s)); // a folder that is a file
    EXPECT_FALSE(ini.writeString(u"s"_s, u"k"_s, u"v"_s));
}
