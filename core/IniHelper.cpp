/*
 * Opens the INI file for each call and passes one value through the kind's text form, with the
 * cipher as the outermost layer: applied last when writing, removed first when reading.
 */
#include "core/IniHelper.h"

#include "core/Cipher.h"
#include "core/SettingText.h"
#include "platform/util/IniFile.h"

namespace {

SettingKind kindOf(int kind)
{
    // A number outside 1 to 3 is treated as text, so the cast never yields a value outside the
    // enumeration.
    return kind >= 1 && kind <= 3 ? SettingKind(kind) : SettingKind::Text;
}

QVariant typed(const QVariant& value, SettingKind kind)
{
    switch (kind) {
    case SettingKind::Integer:
        return value.toInt();
    case SettingKind::Boolean:
        return value.toBool();
    case SettingKind::Float:
        return value.toDouble();
    default:
        return value.toString();
    }
}

} // namespace

QVariant fnk_IniOkuYaz(const QString& path, const QString& section, const QString& key,
                       const QVariant& value, int kind, bool write, bool sifreli)
{
    const SettingKind k = kindOf(kind);
    IniFile ini(path);
    if (write) {
        // The Boolean kind is written "1"/"0" as INI files hold it; a Boolean value given for the
        // text kind keeps the value's own text ("True").
        QString text = k == SettingKind::Text ? settingText(value) : settingText(typed(value, k), BoolText::Digits);
        if (sifreli)
            text = fnk_Sifrele(text, kCipherKey);
        // Success gives back the caller's value unconverted, not the stored text.
        return ini.writeString(section, key, text) ? value : QVariant();
    }

    if (!ini.valueExists(section, key))
        return typed(value, k);
    QString text = ini.readString(section, key);
    if (sifreli)
        text = fnk_SifreCoz(text, kCipherKey);
    // The default is converted as well, so the result has the type of the kind either way: kind 1
    // with default "5" gives the integer 5.
    return settingValue(text, k).value_or(typed(value, k));
}
