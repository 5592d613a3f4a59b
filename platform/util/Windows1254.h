// The Turkish ANSI code page (Windows-1254), as the program's older files and exports use it.
// Invariant: every byte 0..255 maps to exactly one character and back, so bytes survive a
// round trip through QString; characters outside the code page become '?'.
#pragma once

#include <QByteArray>
#include <QString>

namespace util {

QByteArray toWindows1254(const QString& text);
QString fromWindows1254(const QByteArray& bytes);

} // namespace util
