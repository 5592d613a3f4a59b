// Moving one event 1,000 times, each move written at once as the calendar writes it (`tasi`: in one
// transaction the stored row read, then its new times, real range and a new random id written), in
// an agenda table of 100,000 rows, against raw sqlite3 running a prepared update of the same
// columns, one transaction each (target ratio <= 1.5).
#include "bench/AjandaBenchVerisi.h"
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "core/ProgramState.h"
#include "servis/AjandaDeposu.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kTasima = bench::size(1000, 20);

// The first simple agenda note of the week's Tuesday.
qint64 tasinanOlay(sqlite3* db)
{
    sqlite3_stmt* st = bench::prepare(db,
        "SELECT AJANDAID FROM vq_FAJANDA WHERE TYPE=0 AND AJANDA_TURKODU='AJANDA' AND START>=? ORDER BY START "
        "LIMIT 1");
    sqlite3_bind_double(st, 1, toJetDate(bench::kAjandaHaftasi.addDays(1)));
    const qint64 id = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return id;
}

// The move's n-th start: a quarter of an hour later each time.
QDateTime tasimaBasi(const takvim::Olay& o, int n)
{
    return o.baslangic.addSecs(900 * (n % 40 + 1));
}

int ham(sqlite3* db, sqlite3_stmt* st, const takvim::Olay& o)
{
    const qint64 sure = o.baslangic.secsTo(o.bitis);
    for (int n = 0; n < kTasima; ++n) {
        const QDateTime bas = tasimaBasi(o, n), bit = bas.addSecs(sure);
        sqlite3_bind_double(st, 1, toJetDate(bas));
        sqlite3_bind_double(st, 2, toJetDate(bit));
        sqlite3_bind_double(st, 3, toJetDate(bas));
        sqlite3_bind_double(st, 4, toJetDate(bit));
        sqlite3_bind_int(st, 5, QRandomGenerator::global()->bounded(1000000) + 1);
        sqlite3_bind_int64(st, 6, o.id);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    return kTasima;
}

int bizim(AjandaDeposu& depo, const takvim::Olay& o, bool& tamam)
{
    const qint64 sure = o.baslangic.secsTo(o.bitis);
    QString hata;
    for (int n = 0; n < kTasima; ++n) {
        const QDateTime bas = tasimaBasi(o, n);
        tamam = depo.tasi(o, bas, bas.addSecs(sure), hata) && tamam;
    }
    return kTasima;
}

void BM_AjandaTasiVsRaw(benchmark::State& state)
{
    bench::BenchCompany s([](const QString& dosya) {
        SistemTabloOnEki = kTestSystemPrefix;
        bench::ajandaDoldur(dosya, bench::ajandaSatirlari(bench::size(100000, 2000)));
    });
    AjandaDeposu depo(ajanda::kAjanda);
    takvim::Olay o;
    QString hata;
    if (!depo.satirOku(tasinanOlay(s.raw), o, hata)) {
        state.SkipWithError("no event to move");
        return;
    }
    sqlite3_stmt* st = bench::prepare(
        s.raw, "UPDATE vq_FAJANDA SET START=?,FINISH=?,ACTUALSTART=?,ACTUALFINISH=?,RANDOM_ID=? WHERE AJANDAID=?");
    bool tamam = true;
    SideBySide taraflar;
    for (auto _ : state)
        taraflar.measure(
            state, [&] { return ham(s.raw, st, o); }, [&] { return bizim(depo, o, tamam); });
    sqlite3_finalize(st);
    if (!tamam)
        state.SkipWithError("a move failed");
    taraflar.report(state, "ours_ms", 1.5);
}
BENCHMARK(BM_AjandaTasiVsRaw)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
