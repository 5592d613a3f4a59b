// Text conversions: the Turkish ANSI code page (Windows-1254) and Base64 of UTF-8 text.
// Invariant: every byte 0..255 maps to exactly one character and back, so bytes survive a
// round trip through QString; characters outside the code page become '?'.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray toWindows1254(const QString& text);
QString fromWindows1254(const QByteArray& bytes);

// Standard Base64 ("=" padded) of the UTF-8 bytes, one line however long (HTTP basic auth).
QString fnk_Base64UTF8(const QString& metin);
