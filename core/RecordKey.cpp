// The random generator is the process-wide one, seeded once by the system; reseeding from the
// clock on every call would repeat groups for keys made within one clock tick.
#include "core/RecordKey.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUuid>

#include <iterator>

QString fnk_RefNoUret()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime asUtc(now.date(), now.time(), QTimeZone::utc());
    QString key = QString::number(asUtc.toSecsSinceEpoch()) + QString::number(now.time().msec());
    for (int i = 0; i < 4; ++i)
        key += u'-' + fnk_RastgeleMetin(10);
    return key;
}

QString fnk_RastgeleMetin(int uzunluk)
{
    static constexpr char16_t kChars[] =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    static_assert(std::size(kChars) == 63);
    QString out;
    if (uzunluk < 1)
        return out;
    out.reserve(uzunluk);
    auto* rng = QRandomGenerator::global();
    for (int i = 0; i < uzunluk; ++i)
        out.append(QChar(kChars[rng->bounded(62)]));
    return out;
}

QString fnk_GUIDUret()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
