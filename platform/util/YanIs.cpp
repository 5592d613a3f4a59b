/*
 * Polls bitti() until it returns true; the loop never sleeps itself, so bitti() should wait
 * briefly, as fnk_YanIsteCalistir's 20 ms wait does.
 */
#include "platform/util/YanIs.h"

#include <QCoreApplication>
#include <QThread>

namespace util {

void fnk_PencereyiTutmadanBekle(const std::function<bool()>& bitti)
{
    const QCoreApplication* app = QCoreApplication::instance();
    const bool pencereIsi = app && QThread::currentThread() == app->thread();
    while (!bitti())
        if (pencereIsi)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace util
