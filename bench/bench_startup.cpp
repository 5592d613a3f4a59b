// The program's start-up on a large company against the same on an empty one: everything the main
// window's FormCreate, FormShow and start-up timer do (settings, side databases, connection, the
// manager's automatic login, menu, currency list, seed records, splash) until the timer's run
// returns. The large company's journal holds 1,000,000 rows and its account and stock card tables
// 100,000 cards each; nothing at start-up may read them, so the target ratio is at most 1.2.
//
// One program folder, made by the wizard's creation run; the two data files take the data file's
// place in turn. The timers are fired directly (the login's automatic login, the splash's form
// creation and progress), so the fixed waits of the start do not hide the work. A warm-up run of
// each side writes the seed records and creates the splash's forms once, as the first start does.
#include "bench/BenchSupport.h"
#include "bench/LargeCompany.h"
#include "bench/ProgramFolder.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/LoginU.h"
#include "core/ui/mainLoadU.h"
#include "platform/db/BackgroundRead.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {


// The program folder and its two data files.
struct Folder {
    bench::ProgramFolder program;
    QString emptyFile = program.copy(u".empty"_s);
    QString largeFile = program.copy(u".large"_s);

    Folder() { bench::fillLargeCompany(largeFile); }
};

Folder& folder()
{
    static Folder f;
    return f;
}

// A start that went wrong cannot be timed; inside the event loop an exception would only reach
// the application's error window, so the run stops here.
[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
    std::abort();
}

// Answers the modal windows of the start by firing their timers at once.
class TimerFirer : public QObject {
public:
    TimerFirer()
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [] {
            QWidget* m = QApplication::activeModalWidget();
            if (m == &frmLogin()) {
                frmLogin().tmrOtoGirisTimer();
                if (frmLogin().isVisible())
                    fail("the automatic login did not log in");
            } else if (auto* s = qobject_cast<TfrmAcilisForm*>(m)) {
                s->Timer1->stop();
                s->tmrCreateForm->stop();
                s->btnCreateFormClick();
                for (int i = 0; s->isVisible() && i < 100000; ++i)
                    s->Timer1Timer();
            } else if (m) {
                fail("unexpected modal window " + m->objectName().toStdString());
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// One start on the given data file; returns its time in seconds.
double timedStart(const QString& file)
{
    Folder& f = folder();
    f.program.place(file);
    double s = 0;
    {
        TimerFirer firer;
        const auto t0 = std::chrono::steady_clock::now();
        TfrmAnaForm ana;
        bool ended = false;
        ana.fnk_ProgramiBitir = [&ended](int) { ended = true; };
        ana.FormCreate();
        ana.show();
        ana.FormShow();
        if (!ana.tmrShow->isActive())
            throw std::runtime_error("the start stopped before the login");
        ana.tmrShow->stop();
        ana.tmrShowTimer();
        s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (ended || !UserInfo.isLogin)
            throw std::runtime_error("no login");
        // The start really ran on the file meant: only the large one has journal rows.
        auto st = DBConnInfo.AdoConn->query(u"SELECT COUNT(*) FROM (SELECT 1 FROM vq_1_1_CARIHAREKET LIMIT 1)"_s);
        if (!st->next() || (st->value(0).toInt() == 1) != (file == f.largeFile))
            throw std::runtime_error("the start opened another data file");
        // The home page docked by the start reads on workers: they end before its file moves.
        db::waitForBackgroundReads();
        QCoreApplication::processEvents();
    }
    f.program.putBack(file);
    return s;
}

void BM_Startup(benchmark::State& state)
{
    Folder& f = folder();
    timedStart(f.emptyFile);
    timedStart(f.largeFile);
    SideBySide times;
    for (auto _ : state) {
        const double e = timedStart(f.emptyFile);
        times.add(state, e, timedStart(f.largeFile));
    }
    times.report(state, "large_ms", 1.2, "empty_ms");
}
BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(15));

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
