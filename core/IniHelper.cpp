#include "core/IniHelper.h"

#include "core/Cipher.h"
#include "core/NumberFormat.h"
#include "platform/util/IniFile.h"

namespace {

QString textOf(const QVariant& value, int kind)
{
    switch (kind) {
    case 1:
        return QString::number(value.toInt());
    case 2:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case 3:
        return formatGeneral(value.toDouble());
    default:
        return value.toString();
    }
}

QVariant typed(const QVariant& value, int kind)
{
    switch (kind) {
    case 1:
        return value.toInt();
    case 2:
        return value.toBool();
    case 3:
        return value.toDouble();
    default:
        return value.toString();
    }
}

QVariant valueOf(const QString& text, int kind, const QVariant& def)
{
    bool ok = false;
    switch (kind) {
    case 1: {
        const int v = text.trimmed().toInt(&ok);
        return ok ? QVariant(v) : typed(def, kind);
    }
    case 2: {
        const int v = text.trimmed().toInt(&ok);
        return ok ? QVariant(v != 0) : typed(def, kind);
    }
    case 3: {
        const double v = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
        return ok ? QVariant(v) : typed(def, kind);
    }
    default:
        return text;
    }
}

} // namespace

QVariant fnk_IniOkuYaz(const QString& path, const QString& section, const QString& key,
                       const QVariant& value, int kind, bool write, bool sifreli)
{
    IniFile ini(path);
    if (write) {
        QString text = textOf(value, kind);
        if (sifreli)
            text = fnk_Sifrele(text, kCipherKey);
        return ini.writeString(section, key, text) ? value : QVariant();
    }

    if (!ini.valueExists(section, key))
        return typed(value, kind);
    QString text = ini.readString(section, key);
    if (sifreli)
        text = fnk_SifreCoz(text, kCipherKey);
    return valueOf(text, kind, value);
}
