// Reversible text cipher for settings values kept out of plain sight (not security).
// Invariants: fnk_SifreCoz(fnk_Sifrele(x, k), k) == x for every byte string x; the code alphabet
// and kCipherKey never change, or stored values can no longer be read back.
#pragma once

#include <QByteArray>
#include <QString>

inline constexpr quint16 kCipherKey = 30629;

// The 64 code characters, in their fixed order (letters, digits, '-' and '_': safe in INI
// values and SQL literals).
inline constexpr char kCipherAlphabet[] = "XSzLClV9P53uW1NyDEA87FkrjxmfbKBZQpqvnIYo_is4MceOG2gUt0h-aH6TRwdJ";

// Bytes -> code characters: 4 per 3 bytes, 3 for a 2-byte rest, 2 for a 1-byte rest.
QByteArray fnk_Sifrele(const QByteArray& metin, quint16 anahtar);
// Code characters -> bytes. A single trailing character cannot carry a byte and decodes as
// nothing; a character outside the alphabet counts as position 0.
QByteArray fnk_SifreCoz(const QByteArray& metin, quint16 anahtar);

// Text forms: the plain text goes through the Turkish ANSI code page (Windows-1254).
QString fnk_Sifrele(const QString& metin, quint16 anahtar = kCipherKey);
QString fnk_SifreCoz(const QString& metin, quint16 anahtar = kCipherKey);
