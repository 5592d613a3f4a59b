// Scramble with a running 16-bit key fed by the cipher bytes, then encode 3 bytes as 4 code
// characters, least significant six bits first.
#include "core/Cipher.h"

#include "core/TextCodec.h"

#include <algorithm>
#include <array>

static_assert(sizeof(kCipherAlphabet) == 65, "the code alphabet has 64 characters");

namespace {

// Built at compile time; a character outside the alphabet keeps the initial 0 and so reads like
// 'X'.
constexpr std::array<quint8, 256> kInverse = [] {
    std::array<quint8, 256> inv{};
    for (int i = 0; i < 64; ++i)
        inv[static_cast<unsigned char>(kCipherAlphabet[i])] = static_cast<quint8>(i);
    return inv;
}();

// Both directions pass the cipher byte here, never the plain one, so decoding rebuilds the same
// key sequence; the cast keeps the low 16 bits.
quint16 nextKey(quint8 c, quint16 k)
{
    return static_cast<quint16>((c + k) * 52845u + 22719u);
}

quint8 position(char c)
{
    return kInverse[static_cast<unsigned char>(c)];
}

} // namespace

QByteArray fnk_Sifrele(const QByteArray& metin, quint16 anahtar)
{
    QByteArray scrambled(metin.size(), Qt::Uninitialized);
    quint16 k = anahtar;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        // Only the key's high byte masks: with key 30629 it is 119, so 'A' (65) becomes 54, which
        // encodes as "hX".
        const auto c = static_cast<quint8>(static_cast<quint8>(metin[i]) ^ (k >> 8));
        scrambled[i] = static_cast<char>(c);
        k = nextKey(c, k);
    }

    QByteArray out;
    out.reserve((metin.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < scrambled.size(); i += 3) {
        const qsizetype n = std::min<qsizetype>(3, scrambled.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < n; ++j)
            v |= quint32(static_cast<quint8>(scrambled[i + j])) << (8 * j);
        // One character more than there are bytes: 8, 16 or 24 bits need 2, 3 or 4 groups of six.
        for (qsizetype j = 0; j <= n; ++j)
            out.append(kCipherAlphabet[(v >> (6 * j)) & 63]);
    }
    return out;
}

QByteArray fnk_SifreCoz(const QByteArray& metin, quint16 anahtar)
{
    QByteArray decoded;
    decoded.reserve(metin.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < metin.size(); i += 4) {
        const qsizetype n = std::min<qsizetype>(4, metin.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < n; ++j)
            v |= quint32(position(metin[i + j])) << (6 * j);
        // The inverse count: 4, 3 or 2 characters give 3, 2 or 1 bytes, and a lone one gives none.
        for (qsizetype j = 0; j < n - 1; ++j)
            decoded.append(static_cast<char>((v >> (8 * j)) & 0xFF));
    }

    quint16 k = anahtar;
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        // Kept before the overwrite below, because the next key needs the cipher byte.
        const auto c = static_cast<quint8>(decoded[i]);
        decoded[i] = static_cast<char>(c ^ (k >> 8));
        k = nextKey(c, k);
    }
    return decoded;
}

QString fnk_Sifrele(const QString& metin, quint16 anahtar)
{
    // The code characters are all ASCII, so Latin-1 carries them unchanged; only the plain text
    // needs the Turkish code page.
    return QString::fromLatin1(fnk_Sifrele(toWindows1254(metin), anahtar));
}

QString fnk_SifreCoz(const QString& metin, quint16 anahtar)
{
    return fromWindows1254(fnk_SifreCoz(metin.toLatin1(), anahtar));
}
