/*
 * Turns settings values into text and back. settingText picks the form from the value's own Qt
 * type, while settingValue is told the wanted kind and gives nothing when the text does not fit,
 * leaving the fallback to the caller. Both date kinds go through readDateTime, and numeric
 * booleans and decimals through readGeneral.
 */
#include "core/SettingText.h"

#include "core/NumberFormat.h"

#include <QDateTime>


using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDate = u"dd.MM.yyyy"_s;
const QString kDateTime = u"dd.MM.yyyy hh:mm:ss"_s;

std::optional<QDateTime> readDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // fromString has to match the whole text, so each length needs its own format: "05.03.2024
    // 14:30" fails the first and fits the second.
    for (const QString& format : {kDateTime, u"dd.MM.yyyy hh:mm"_s}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    if (const QDate d = QDate::fromString(t, kDate); d.isValid())
        return d.startOfDay();
    // An ISO text with "Z" or an offset is converted to this machine's local time.
    if (const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs); iso.isValid())
        return iso.toLocalTime();
    return std::nullopt;
}

} // namespace

QString settingText(const QVariant& value, BoolText bools)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        if (bools == BoolText::Digits)
            return value.toBool() ? u"1"_s : u"0"_s;
        return value.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::Double:
    case QMetaType::Float:
        return formatGeneral(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(kDate);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is written as the date alone; readDateTime turns that back into the start of
        // the day.
        return dt.time() == QTime(0, 0) ? dt.toString(kDate) : dt.toString(kDateTime);
    }
    default:
        return value.toString();
    }
}

std::optional<QVariant> settingValue(const QString& text, SettingKind kind)
{
    switch (kind) {
    case SettingKind::Text:
        return QVariant(text);
    case SettingKind::Integer: {
        bool ok = false;
        // toInt refuses fractions and numbers beyond the int range, so "12,5" gives nothing rather
        // than 12.
        const int v = text.trimmed().toInt(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case SettingKind::Boolean: {
        const QString t = text.trimmed();
        if (t.compare(u"true"_s, Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (t.compare(u"false"_s, Qt::CaseInsensitive) == 0)
            return QVariant(false);
        const std::optional<double> n = readGeneral(t);
        return n ? std::optional<QVariant>(*n != 0) : std::nullopt;
    }
    case SettingKind::Float: {
        const std::optional<double> n = readGeneral(text);
        return n ? std::optional<QVariant>(*n) : std::nullopt;
    }
    case SettingKind::Date: {
        const std::optional<QDateTime> dt = readDateTime(text);
        // A time of day in the text is accepted and dropped.
        return dt ? std::optional<QVariant>(dt->date()) : std::nullopt;
    }
    case SettingKind::DateTime: {
        const std::optional<QDateTime> dt = readDateTime(text);
        return dt ? std::optional<QVariant>(*dt) : std::nullopt;
    }
    }
    return std::nullopt;
}
