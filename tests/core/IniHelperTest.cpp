/*
 * Exercises fnk_IniOkuYaz, one call that writes or reads an ini key according to its sixth
 * argument and enciphers the value when the seventh is true. The kind number chooses the
 * conversion: 0 text, 1 integer, 2 Boolean, 3 floating point. Tests write through it and look at
 * the raw text with IniFile, or put raw text in the file and read it through the call. Each test
 * has its own temporary folder, so no key carries over.
 */
#include "core/IniHelper.h"

#include "core/Cipher.h"
#include "platform/util/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

TEST(IniHelper, WritesAndReadsEveryKind)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(u"zelvo-ayar.ini"_s);
    // The stored member is the exact text in the file: a Boolean becomes 1 or 0, and 1.25 becomes
    // 1,25 with a decimal comma.
    struct Case { int kind; QVariant value; QString stored; };
    const Case cases[] = {
        {0, u"lang-tr.lng"_s, u"lang-tr.lng"_s},
        {1, 42, u"42"_s},
        {2, true, u"1"_s},
        {2, false, u"0"_s},
        {3, 1.25, u"1,25"_s},
    };
    for (const Case& c : cases) {
        // Kind and text together keep the two Boolean rows apart, as k21 and k20.
        const QString key = u"k"_s + QString::number(c.kind) + c.stored;
        EXPECT_EQ(fnk_IniOkuYaz(p, u"ayar"_s, key, c.value, c.kind, true, false), c.value);
        EXPECT_EQ(IniFile(p).readString(u"ayar"_s, key), c.stored);
        // The section was written as ayar and is read as AYAR, so its case must not matter. The
        // default is an invalid QVariant, which no row expects.
        const QVariant read = fnk_IniOkuYaz(p, u"AYAR"_s, key, QVariant(), c.kind, false, false);
        EXPECT_EQ(read, c.value) << key.toStdString();
        // QVariant compares numbers of different types by value, so the type needs a check of its
        // own.
        EXPECT_EQ(read.typeId(), c.value.typeId()) << key.toStdString();
    }
}

TEST(IniHelper, TextsOfOtherTypesAndOlderForms)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(u"zelvo-ayar.ini"_s);
    // Values of any type written with the text kind keep the program's forms.
    struct Written { QVariant value; QString stored; };
    const Written written[] = {
        {12.5, u"12,5"_s},
        {false, u"False"_s},
        {QDate(2024, 3, 1), u"01.03.2024"_s},
    };
    for (const Written& w : written) {
        fnk_IniOkuYaz(p, u"s"_s, u"k"_s, w.value, 0, true, false);
        EXPECT_EQ(IniFile(p).readString(u"s"_s, u"k"_s), w.stored);
    }
    // What older files hold still reads as the kind.
    struct Read { QString stored; int kind; QVariant value; };
    // A Boolean reads from words in either case and from -1, and a number with a point reads like
    // one with a comma.
    const Read read[] = {
        {u"true"_s, 2, true},
        {u"False"_s, 2, false},
        {u"-1"_s, 2, true},
        {u"12.5"_s, 3, 12.5},
    };
    for (const Read& r : read) {
        IniFile(p).writeString(u"s"_s, u"old"_s, r.stored);
        EXPECT_EQ(fnk_IniOkuYaz(p, u"s"_s, u"old"_s, QVariant(), r.kind, false, false), r.value)
            << r.stored.toStdString();
    }
}

TEST(IniHelper, EncipheredValues)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(u"zelvo-ayar.ini"_s);
    const QString password = u"Şifre-İçin 1"_s;
    fnk_IniOkuYaz(p, u"login"_s, u"pass"_s, password, 0, true, true);
    // Equal input must give equal cipher text, or this comparison could not hold.
    EXPECT_EQ(IniFile(p).readString(u"login"_s, u"pass"_s), fnk_Sifrele(password, kCipherKey));
    EXPECT_EQ(fnk_IniOkuYaz(p, u"login"_s, u"pass"_s, QString(), 0, false, true), password);

    fnk_IniOkuYaz(p, u"login"_s, u"remember"_s, true, 2, true, true);
    EXPECT_NE(IniFile(p).readString(u"login"_s, u"remember"_s), u"1"_s);
    // The default is the opposite of what was saved, so a read that fell back to it would show.
    EXPECT_EQ(fnk_IniOkuYaz(p, u"login"_s, u"remember"_s, false, 2, false, true), QVariant(true));
}

TEST(IniHelper, MissingOrUnreadableGivesTheDefault)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(u"x.ini"_s);
    // An enciphered read of a missing key returns the plain default, not its deciphering.
    EXPECT_EQ(fnk_IniOkuYaz(p, u"s"_s, u"k"_s, u"varsayılan"_s, 0, false, true), QVariant(u"varsayılan"_s));
    EXPECT_EQ(fnk_IniOkuYaz(p, u"s"_s, u"k"_s, 7, 1, false, false), QVariant(7));
    // The text abc is neither an integer nor a decimal number, so both kinds fall back to the
    // default.
    IniFile(p).writeString(u"s"_s, u"n"_s, u"abc"_s);
    EXPECT_EQ(fnk_IniOkuYaz(p, u"s"_s, u"n"_s, 7, 1, false, false), QVariant(7));
    EXPECT_EQ(fnk_IniOkuYaz(p, u"s"_s, u"n"_s, 2.5, 3, false, false), QVariant(2.5));
}

TEST(IniHelper, FailedWriteIsReported)
{
    QTemporaryDir dir;
    // This makes a plain file named file; the path below then uses it as a folder, so the write
    // has to fail.
    IniFile(dir.filePath(u"file"_s)).writeString(u"s"_s, u"k"_s, u"v"_s);
    const QVariant r = fnk_IniOkuYaz(dir.filePath(u"file/x.ini"_s), u"s"_s, u"k"_s, u"v"_s, 0, true, false);
    EXPECT_FALSE(r.isValid());
}
