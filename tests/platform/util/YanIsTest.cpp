// Long work beside the window thread: the event loop turns while it runs, and the caller gets its
// result or its exception as if it had run in place.
#include "platform/util/YanIs.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(YanIs, TheWindowThreadTurnsWhileTheWorkRunsAndGetsItsOutcome)
{
    // A 48 MB download's content, as the reply carries it.
    const QByteArray icerik(48 << 20, 'x');
    const QByteArray base64 = icerik.toBase64();
    QElapsedTimer saat;
    qint64 son = 0, enUzun = 0;
    int tik = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        ++tik;
        enUzun = std::max(enUzun, saat.elapsed() - son);
        son = saat.elapsed();
    });
    t.start(10);
    saat.start();
    QThread* isParcacigi = nullptr;
    const QByteArray cozulen = util::fnk_YanIsteCalistir([&] {
        isParcacigi = QThread::currentThread();
        QByteArray b;
        for (int i = 0; i < 3; ++i) // long enough to be seen on a fast machine
            b = QByteArray::fromBase64(base64);
        return b;
    });
    const qint64 sure = saat.elapsed();
    t.stop();
    EXPECT_EQ(cozulen, icerik);
    EXPECT_NE(isParcacigi, QThread::currentThread());
    // The timer ticked all along: never held for more than a fraction of the work.
    EXPECT_GE(tik, 2);
    EXPECT_LT(enUzun, std::max<qint64>(250, sure / 2)) << "work took " << sure << " ms";

    EXPECT_THROW(util::fnk_YanIsteCalistir([]() -> int { throw std::runtime_error("okunamadı"); }),
        std::runtime_error);
}
