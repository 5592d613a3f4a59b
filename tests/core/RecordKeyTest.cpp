/*
 * Checks the makers of record keys, random text and GUIDs. Their results differ on every call, so
 * the tests look at shape, length, character set and uniqueness rather than at fixed values. Only
 * the leading number of a record key is tied to something known, the local clock read just before
 * the key is made.
 */
#include "core/RecordKey.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

TEST(RecordKey, Format)
{
    static const QRegularExpression re(
        QStringLiteral("^([0-9]+)(-[a-zA-Z0-9]{10}){4}$"));
    const QDateTime before = QDateTime::currentDateTime();
    const QString key = fnk_RefNoUret();
    const auto m = re.match(key);
    ASSERT_TRUE(m.hasMatch()) << key.toStdString();

    // Seconds of the local clock reading taken as UTC, then 1 to 3 millisecond digits.
    const qint64 secs = QDateTime(before.date(), before.time(), QTimeZone::utc()).toSecsSinceEpoch();
    const QString head = m.captured(1);
    const QString secText = QString::number(secs);
    // The second may turn between reading the clock and making the key, so the next one is
    // accepted too.
    const QString nextSecText = QString::number(secs + 1);
    const bool startsRight = (head.startsWith(secText) && head.size() - secText.size() <= 3)
        || (head.startsWith(nextSecText) && head.size() - nextSecText.size() <= 3);
    EXPECT_TRUE(startsRight) << head.toStdString() << " vs " << secs;
    EXPECT_GT(head.size(), secText.size());
}

TEST(RecordKey, KeysMadeTogetherDiffer)
{
    QSet<QString> keys;
    for (int i = 0; i < 1000; ++i)
        keys.insert(fnk_RefNoUret());
    // Many of these keys fall in the same millisecond, so the random groups have to keep them
    // apart.
    EXPECT_EQ(keys.size(), 1000);
}

TEST(RecordKey, RandomText)
{
    static const QRegularExpression re(QStringLiteral("^[a-zA-Z0-9]*$"));
    for (const int n : {1, 10, 64}) {
        const QString s = fnk_RastgeleMetin(n);
        EXPECT_EQ(s.size(), n);
        EXPECT_TRUE(re.match(s).hasMatch()) << s.toStdString();
    }
    EXPECT_TRUE(fnk_RastgeleMetin(0).isEmpty());
    // A negative length counts as zero.
    EXPECT_TRUE(fnk_RastgeleMetin(-3).isEmpty());

    // All 62 characters turn up, none but them.
    QSet<QChar> seen;
    // With 62 characters drawn evenly, each is expected about 322 times, so one missing by chance
    // is practically ruled out.
    const QString many = fnk_RastgeleMetin(20000);
    for (const QChar c : many)
        seen.insert(c);
    EXPECT_EQ(seen.size(), 62);
}

TEST(RecordKey, Guid)
{
    static const QRegularExpression re(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString a = fnk_GUIDUret();
    EXPECT_TRUE(re.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, fnk_GUIDUret());
}
