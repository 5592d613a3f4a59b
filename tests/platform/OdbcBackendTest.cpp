// No server here: what can be checked without one is how values are handed to the driver, what
// the session runs on connect and the calls that make writers take turns.
#include "platform/db/OdbcBackend.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

using namespace Qt::Literals::StringLiterals;
using db::odbcParameter;

TEST(OdbcParameter, TextGoesAsWideCharacters)
{
    for (const QString& text : {u"ŞİĞÜÖÇ ışık"_s, QString(), u"a"_s + QChar(0) + u"b"_s, QString(5000, u'ğ')}) {
        const db::OdbcParameter p = odbcParameter(text);
        EXPECT_EQ(p.cType, SQL_C_WCHAR);
        EXPECT_EQ(p.sqlType, text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR);
        EXPECT_EQ(p.indicator, text.size() * 2);
        EXPECT_EQ(p.columnSize, quint64(qMax<qsizetype>(1, text.size())));
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(p.data.constData()), p.indicator / 2), text);
        EXPECT_TRUE(p.data.endsWith(QByteArray(2, '\0')));
    }
    // An unpaired surrogate is no character the server can store.
    const db::OdbcParameter lone = odbcParameter(u"x"_s + QChar(0xD800));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(lone.data.constData()), 2),
              u"x"_s + QChar::ReplacementCharacter);
}

TEST(OdbcParameter, OtherTypes)
{
    const struct {
        QVariant value;
        short cType, sqlType;
        qint64 indicator;
    } cases[] = {
        {QVariant(), SQL_C_CHAR, SQL_VARCHAR, SQL_NULL_DATA},
        {QVariant(true), SQL_C_SBIGINT, SQL_BIGINT, 8},
        {QVariant(42), SQL_C_SBIGINT, SQL_BIGINT, 8},
        {QVariant(12.5), SQL_C_DOUBLE, SQL_DOUBLE, 8},
        {QVariant(QDateTime(QDate(2024, 12, 31), QTime(9, 5))), SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 23},
    };
    for (const auto& c : cases) {
        const db::OdbcParameter p = odbcParameter(c.value);
        EXPECT_EQ(p.cType, c.cType) << c.value.toString().toStdString();
        EXPECT_EQ(p.sqlType, c.sqlType) << c.value.toString().toStdString();
        EXPECT_EQ(p.indicator, c.indicator) << c.value.toString().toStdString();
    }
    EXPECT_EQ(odbcParameter(QVariant(true)).data.left(8), QByteArray("\1\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(odbcParameter(QVariant(QDateTime(QDate(2024, 12, 31), QTime(9, 5)))).data,
              QByteArray("2024-12-31 09:05:00.000\0\0", 25));
}


// Every transaction on the server starts by taking the one writer lock of the database and ends by
// letting it go: the same name, exclusive, held by the session until let go, waiting as long as
// SQLite waits for a busy file; each a procedure call whose return code is read.
TEST(OdbcWriterLock, OneExclusiveLockOfTheDatabaseIsTakenAndLetGo)
{
    EXPECT_EQ(db::odbcWriterLockCall(),
              u"{? = CALL sp_getapplock(N'zelvo.yazici', N'Exclusive', N'Session', 10000)}"_s);
    EXPECT_EQ(db::odbcWriterUnlockCall(), u"{? = CALL sp_releaseapplock(N'zelvo.yazici', N'Session')}"_s);
}

TEST(OdbcWriterLock, OnlyAGrantedLockLetsTheTransactionStart)
{
    for (const int granted : {0, 1})
        EXPECT_TRUE(db::odbcWriterLockError(granted).isEmpty()) << granted;
    const struct {
        int code;
        QString message;
    } refused[] = {
        {-1, u"Veri tabanına başka bir bilgisayar yazıyor ve beklenen süre doldu; kayıt yapılmadı. Biraz sonra "
             "tekrar deneyin."_s},
        {-2, u"Veri tabanında yazma sırası alınamadı (kod -2); kayıt yapılmadı."_s},
        {-3, u"Veri tabanına aynı anda başka bir bilgisayar yazmak istedi; kayıt yapılmadı. Tekrar deneyin."_s},
        {-999, u"Veri tabanında yazma sırası alınamadı (kod -999); kayıt yapılmadı."_s},
    };
    for (const auto& r : refused)
        EXPECT_EQ(db::odbcWriterLockError(r.code), r.message) << r.code;
}
