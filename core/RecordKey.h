// Record keys (REF_NO) of new documents and journal rows, random texts and GUID texts.
// Invariant: a key is "<seconds><millis>" then four "-" + 10 random letters/digits, so two keys
// made in the same millisecond still differ (by 4 x 10 random characters).
#pragma once

#include <QString>

// Seconds since 1970 of the local clock reading taken as UTC, the millisecond (no leading
// zeros), then four groups "-" + fnk_RastgeleMetin(10).
QString fnk_RefNoUret();
// uzunluk characters drawn uniformly from a-z, A-Z, 0-9; empty when uzunluk < 1.
QString fnk_RastgeleMetin(int uzunluk);
// A new GUID: 8-4-4-4-12 upper-case hex digits, no braces.
QString fnk_GUIDUret();
