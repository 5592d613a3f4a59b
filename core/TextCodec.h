// Text conversions: the Turkish ANSI code page (Windows-1254, kept in platform/util so that the
// file writers share it) and Base64 of UTF-8 text.
#pragma once

#include "platform/util/Windows1254.h"

#include <QString>

using util::fromWindows1254;
using util::toWindows1254;

// Standard Base64 ("=" padded) of the UTF-8 bytes, one line however long (HTTP basic auth).
QString fnk_Base64UTF8(const QString& metin);
