// Reading on a worker thread: a result read there opens a dataset without running its statement
// again (only for the very statement it was read for), the work runs off the GUI thread and its
// result arrives on it, never for a context that is gone, and the shutdown interrupts a long read.
#include "DbTestSupport.h"

#include "platform/db/BackgroundRead.h"
#include "platform/db/Dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

class BackgroundReadTest : public dbtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        conn->exec(u"CREATE TABLE CARI (ID INTEGER PRIMARY KEY, UNVAN VARCHAR(100), BAKIYE REAL DEFAULT 0)"_s);
        for (int i = 1; i <= 4; ++i)
            conn->exec(u"INSERT INTO CARI (ID, UNVAN, BAKIYE) VALUES (?, ?, ?)"_s, { i, u"Cari %1"_s.arg(i), i * 10.5 });
        conn->setExecuteHook([this](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute)
                statements << sql;
        });
    }
    void TearDown() override
    {
        db::waitForBackgroundReads();
        QCoreApplication::processEvents();
        DbTest::TearDown();
    }
    // Waits for the workers, then lets their results arrive.
    static void teslimAl()
    {
        ASSERT_TRUE(db::waitForBackgroundReads(10000));
        QCoreApplication::processEvents();
    }
    QStringList unvanlar(db::Dataset& d)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(u"UNVAN"_s)->asString();
        return out;
    }
    QStringList statements;
};

TEST_F(BackgroundReadTest, APrefetchedResultOpensOnlyTheStatementItWasReadFor)
{
    const QString sql = u"SELECT ID, UNVAN FROM CARI WHERE ID > ? ORDER BY ID"_s;
    auto ikinci = db::Connection::open(cs);
    const auto okunan = db::ReadResult::read(*ikinci, sql, { 2 });
    ASSERT_EQ(okunan->rowCount(), 2);
    conn->exec(u"DELETE FROM CARI"_s); // a statement run now would find nothing
    statements.clear();

    struct Durum {
        QString sql;
        QVariantList params;
        QStringList beklenen;
        bool calisir; // the statement runs on the dataset's connection
    };
    const Durum durumlar[] = {
        { sql, { 2 }, { u"Cari 3"_s, u"Cari 4"_s }, false },
        { sql, { 3 }, {}, true }, // other parameters
        { u"SELECT ID, UNVAN FROM CARI ORDER BY ID"_s, {}, {}, true }, // another text
    };
    for (const Durum& d : durumlar) {
        statements.clear();
        db::Dataset ds;
        ds.setConnection(conn.get());
        ds.setSql(d.sql);
        ds.setParams(d.params);
        ds.setPrefetched(okunan);
        ds.open();
        EXPECT_EQ(unvanlar(ds), d.beklenen) << d.sql.toStdString();
        EXPECT_EQ(!statements.isEmpty(), d.calisir) << d.sql.toStdString();
        // Used once: the next open runs the statement.
        statements.clear();
        ds.requery();
        EXPECT_TRUE(ds.isEmpty());
        EXPECT_FALSE(statements.isEmpty());
    }
}

TEST_F(BackgroundReadTest, WorkRunsOffTheGuiThreadAndArrivesOnItWhileItsContextLives)
{
    QObject baglam;
    QThread* calisan = nullptr;
    QThread* teslimEden = nullptr;
    int okunan = -1;
    db::readInBackground<int>(
        &baglam, cs,
        [&calisan](db::Connection& c) {
            calisan = QThread::currentThread();
            auto st = c.query(u"SELECT COUNT(*) FROM CARI"_s);
            return st->next() ? st->value(0).toInt() : 0;
        },
        [&](int n) {
            teslimEden = QThread::currentThread();
            okunan = n;
        });
    EXPECT_EQ(okunan, -1) << "nothing arrives before the event loop turns";
    teslimAl();
    EXPECT_EQ(okunan, 4);
    EXPECT_NE(calisan, nullptr);
    EXPECT_NE(calisan, QCoreApplication::instance()->thread());
    EXPECT_EQ(teslimEden, QCoreApplication::instance()->thread());
    EXPECT_TRUE(statements.isEmpty()) << "the caller's connection ran nothing";

    // A failing statement reaches the failure handler; a context gone drops the result.
    QString hata;
    db::readInBackground<int>(
        &baglam, cs, [](db::Connection& c) { return int(c.query(u"SELECT * FROM YOK"_s)->next()); },
        [](int) { ADD_FAILURE() << "a failed read has no result"; }, [&hata](const QString& m) { hata = m; });
    bool geldi = false;
    {
        auto gecici = std::make_unique<QObject>();
        db::readInBackground<int>(
            gecici.get(), cs, [](db::Connection&) { return 1; }, [&geldi](int) { geldi = true; },
            [&geldi](const QString&) { geldi = true; });
        ASSERT_TRUE(db::waitForBackgroundReads(10000));
    }
    teslimAl();
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_FALSE(geldi);
}

TEST_F(BackgroundReadTest, StoppingInterruptsALongRead)
{
    QObject baglam;
    QString hata;
    bool bitti = false;
    db::readInBackground<qint64>(
        &baglam, cs,
        [](db::Connection& c) {
            // Minutes of work unless interrupted.
            auto st = c.query(u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < 5000000000) "
                              "SELECT COUNT(*) FROM n"_s);
            return st->next() ? st->value(0).toLongLong() : qint64(0);
        },
        [&bitti](qint64) { bitti = true; }, [&hata](const QString& m) { hata = m; });
    QThread::msleep(200);
    EXPECT_EQ(db::backgroundReadsRunning(), 1);
    QElapsedTimer t;
    t.start();
    db::stopBackgroundReads();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(db::backgroundReadsRunning(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bitti);
    EXPECT_FALSE(hata.isEmpty());
}

} // namespace
