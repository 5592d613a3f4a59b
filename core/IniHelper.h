// Reads or writes one INI value, optionally enciphered with the settings cipher.
#pragma once

#include <QString>
#include <QVariant>

// kind: 0 text, 1 integer, 2 Boolean ("1"/"0"), 3 floating (decimal ","); the texts are those of
// settingText (core/SettingText.h), and reading accepts what it accepts. The file is opened for
// each call and written at once.
// Reading (write == false): returns the stored value converted to kind, or `value` (the default)
// when the key is missing or does not convert. When sifreli, the stored text is deciphered first;
// a missing key still gives the default as it is (the default is plain text).
// Writing: stores `value` as text of the kind (enciphered when sifreli) and returns `value`, or an
// invalid QVariant when the file could not be written.
QVariant fnk_IniOkuYaz(const QString& path, const QString& section, const QString& key,
                       const QVariant& value, int kind, bool write, bool sifreli);
