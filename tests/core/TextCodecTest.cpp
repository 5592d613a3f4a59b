/*
 * Checks the conversion to and from Windows-1254 and the Base64 form of UTF-8 text. Characters
 * without a byte in the code page turn into question marks, while bytes survive the way to text
 * and back unchanged.
 */
#include "core/TextCodec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextCodec, Windows1254TurkishLetters)
{
    struct Case { char16_t ch; unsigned char byte; };
    const Case cases[] = {
        {u'Ğ', 0xD0}, {u'İ', 0xDD}, {u'Ş', 0xDE}, {u'ğ', 0xF0}, {u'ı', 0xFD}, {u'ş', 0xFE},
        {u'Ç', 0xC7}, {u'ç', 0xE7}, {u'Ö', 0xD6}, {u'ö', 0xF6}, {u'Ü', 0xDC}, {u'ü', 0xFC},
        {u'€', 0x80}, {u'A', 0x41},
    };
    for (const Case& c : cases) {
        const QString s(QChar(c.ch));
        EXPECT_EQ(toWindows1254(s), QByteArray(1, char(c.byte))) << int(c.ch);
        EXPECT_EQ(fromWindows1254(QByteArray(1, char(c.byte))), s) << int(c.byte);
    }
}

TEST(TextCodec, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Holds only if each byte decodes to a character of its own that can be encoded again,
    // including the bytes to which the code page assigns no character.
    EXPECT_EQ(toWindows1254(fromWindows1254(all)), all);
}

TEST(TextCodec, OutsideTheCodePageBecomesQuestionMark)
{
    // The emoji is two UTF-16 units but one character, so it gives a single question mark; the
    // other one stands for ж.
    EXPECT_EQ(toWindows1254(u"a€ж😀b"_s), QByteArray("a\x80??b"));
}

TEST(TextCodec, Base64OfUtf8IsOneLine)
{
    EXPECT_EQ(fnk_Base64UTF8(u"tovre:tovre"_s), u"dG92cmU6dG92cmU="_s);
    EXPECT_EQ(fnk_Base64UTF8(u"ş"_s), u"xZ8="_s);
    const QString longPair = u"muhasebe.birimi@ornek-sirket.com.tr:çokUzunBirParola-1234567890"_s;
    const QString b64 = fnk_Base64UTF8(longPair);
    // 57 bytes make 76 Base64 characters, the usual MIME line length. Only a longer input can show
    // that no line break is put in.
    EXPECT_GT(longPair.toUtf8().size(), 57);
    EXPECT_FALSE(b64.contains(u'\n'));
    EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()), longPair.toUtf8());
}
