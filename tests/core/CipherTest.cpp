/*
 * Checks a reversible encoding that writes bytes as characters of a 64-character alphabet under a
 * numeric key. Tests encode with fnk_Sifrele, then decode with fnk_SifreCoz or look single
 * characters up in kCipherAlphabet. Byte arrays cover lengths, the use of the key and the stored
 * form; the last test passes QString text, which goes through a Windows code page.
 */
#include "core/Cipher.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOfLength(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>((i * 97 + 13) & 0xFF)); // covers bytes above 127
    return b;
}

} // namespace

TEST(Cipher, AlphabetIsSixtyFourDistinctPrintableCharacters)
{
    QSet<char> seen;
    for (int i = 0; i < 64; ++i) {
        const char c = kCipherAlphabet[i];
        EXPECT_TRUE(c > ' ' && c < 127) << i;
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 64);
}

TEST(Cipher, RoundTripsEveryLengthUpTo100)
{
    for (int n = 0; n <= 100; ++n) {
        const QByteArray plain = bytesOfLength(n);
        const QByteArray code = fnk_Sifrele(plain, kCipherKey);
        EXPECT_EQ(fnk_SifreCoz(code, kCipherKey), plain) << n;
        for (const char c : code)
            EXPECT_NE(QByteArray(kCipherAlphabet).indexOf(c), -1) << n;
    }
}

TEST(Cipher, EncodedLength)
{
    // Three bytes become four characters, and a rest of one or two bytes takes one character more
    // than it has bytes: 4 bytes give 4 + 2 = 6.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}};
    for (const auto& [plain, code] : cases)
        EXPECT_EQ(fnk_Sifrele(bytesOfLength(plain), kCipherKey).size(), code) << plain;
}

TEST(Cipher, FirstByteIsXoredWithHighByteOfKey)
{
    const QByteArray code = fnk_Sifrele(QByteArray("A"), kCipherKey);
    const int d0 = QByteArray(kCipherAlphabet).indexOf(code[0]);
    const int d1 = QByteArray(kCipherAlphabet).indexOf(code[1]);
    // The first character carries the low six bits and the second the bits above them: digits 5
    // and 1 would stand for 5 + 64 = 69.
    EXPECT_EQ(d0 + d1 * 64, 'A' ^ (kCipherKey >> 8));
}

TEST(Cipher, KeyMatters)
{
    const QByteArray code = fnk_Sifrele(QByteArray("parola123"), kCipherKey);
    EXPECT_NE(fnk_Sifrele(QByteArray("parola123"), 1234), code);
    EXPECT_NE(fnk_SifreCoz(code, 1234), QByteArray("parola123"));
}

// Stored settings must stay readable: this pins the alphabet, key and scramble together.
TEST(Cipher, StoredFormIsStable)
{
    EXPECT_EQ(fnk_Sifrele(QByteArray("tovre"), kCipherKey), QByteArray("LDpfOAC"));
    EXPECT_EQ(fnk_SifreCoz(QByteArray("LDpfOAC"), kCipherKey), QByteArray("tovre"));
}

TEST(Cipher, TrailingSingleCharacterDecodesAsNothing)
{
    // Three bytes fill four characters, so the fifth starts a new group; its six bits cannot make
    // a byte and add no output.
    const QByteArray code = fnk_Sifrele(QByteArray("abc"), kCipherKey);
    EXPECT_EQ(fnk_SifreCoz(code + kCipherAlphabet[5], kCipherKey), QByteArray("abc"));
}

TEST(Cipher, TurkishTextRoundTripsThroughCodePage)
{
    const QString plain = u"Şifre: İĞÜÖÇ ışğüöç €"_s;
    const QString code = fnk_Sifrele(plain);
    // Windows-1254 holds each of these in one byte.
    EXPECT_EQ(code.size(), (plain.size() / 3) * 4 + (plain.size() % 3 ? plain.size() % 3 + 1 : 0));
    EXPECT_EQ(fnk_SifreCoz(code), plain);
}
