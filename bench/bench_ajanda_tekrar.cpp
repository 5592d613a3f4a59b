// Stored repeating rules the program does not expand, each written outside the program beside
// 10,000 ordinary stored events (the agenda benchmarks' table), with its real range running on:
// every second begun 30 days and a year before the week shown, every minute begun five years
// before, every second with a count of 100,000,000, and a rule no day fits (30 February) hourly and
// every minute. For each:
// - the agenda screen's first read (`AjandaDeposu::olaylar` of the week shown);
// - the home page's agenda of the week's Monday (`anasayfa::fnk_AjandaOku`, both kinds);
// - saving the pattern after a change of subject (`AjandaDeposu::kaydet`, 20 saves);
// against raw sqlite3 running the same statements and the same expansion (the reads), and, for the
// saves, in a transaction of its own the row read, its changed occurrences read and a prepared
// update of the subject and the random id. Each must stay within 0.5 s (`bound_ms`); a case past it
// stops with an error.
#include "bench/AjandaBenchVerisi.h"
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "core/AnaSayfaVerileri.h"
#include "core/ProgramState.h"
#include "servis/AjandaDeposu.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Kural {
    const char* kural;
    int gunOnce; // begun this many days before the week shown
};
const Kural kKurallar[] = {
    { "RRULE:FREQ=SECONDLY", 30 },
    { "RRULE:FREQ=SECONDLY", 365 },
    { "RRULE:FREQ=MINUTELY", 5 * 365 },
    { "RRULE:FREQ=SECONDLY;COUNT=100000000", 30 },
    { "RRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30", 30 },
    { "RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", 30 },
};
constexpr double kSinirMs = 500;
const int kKayit = bench::size(20, 2);

const QDateTime kBas = bench::kAjandaHaftasi, kBit = bench::kAjandaHaftasi.addDays(7);

// The company: the ordinary rows and the rule's pattern (an hour at 09:00); the pattern's id.
struct TekrarSirketi {
    qint64 desenId = 0;
    bench::BenchCompany sirket;
    explicit TekrarSirketi(const Kural& k)
        : sirket([&](const QString& dosya) {
            SistemTabloOnEki = kTestSystemPrefix;
            bench::ajandaDoldur(dosya, bench::ajandaSatirlari(bench::size(10000, 1000)));
            sqlite3* db = bench::openRaw(dosya);
            sqlite3_stmt* st = bench::prepare(db,
                "INSERT INTO vq_FAJANDA (TYPE,START,FINISH,OPTIONS,CAPTION,STATE,ACTUALSTART,ACTUALFINISH,"
                "RECURRENCEINFO,AJANDA_TURKODU,SIRKETDONEMEKI,RANDOM_ID,TAMAMLANDI) "
                "VALUES (1,?,?,2,'Dışarıdan',2,?,?,?,'AJANDA','vq_1_1_',1,0)");
            const QDateTime bas(kBas.date().addDays(-k.gunOnce), QTime(9, 0));
            sqlite3_bind_double(st, 1, toJetDate(bas));
            sqlite3_bind_double(st, 2, toJetDate(bas.addSecs(3600)));
            sqlite3_bind_double(st, 3, toJetDate(bas));
            sqlite3_bind_double(st, 4, toJetDate(QDateTime(QDate(9999, 12, 31), QTime(0, 0))));
            sqlite3_bind_text(st, 5, k.kural, -1, SQLITE_STATIC);
            bench::check(db, sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
            desenId = sqlite3_last_insert_rowid(db);
            sqlite3_close(db);
        })
    {
    }
};

void sinirla(benchmark::State& state, double enIyiMs)
{
    state.counters["bound_ms"] = kSinirMs;
    if (!bench::smoke() && enIyiMs > kSinirMs)
        state.SkipWithError("past the bound of 0.5 s");
}

// The raw engine's rows of `sorgular` beside `oku` (our read of the same events: their number,
// -1 on a failure), each iteration; reports the pair, the 0.5 s bound and the rule.
template <class Sorgular, class Oku>
void hamIleBizimTekrar(benchmark::State& state, const TekrarSirketi& s, const Kural& k, const Sorgular& sorgular,
    Oku oku)
{
    bool tamam = true;
    double enIyi = 1e9;
    SideBySide taraflar;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto ham = qsizetype(bench::hamOlaylar(s.sirket.raw, sorgular).size());
        const double hamSure = bench::secondsSince(t0);
        const auto t1 = std::chrono::steady_clock::now();
        tamam = oku() == ham && tamam;
        const double bizim = bench::secondsSince(t1);
        enIyi = std::min(enIyi, 1000 * bizim);
        taraflar.add(state, hamSure, bizim);
    }
    if (!tamam)
        state.SkipWithError("the two sides give different events");
    taraflar.report(state, "ours_ms", 1.5);
    sinirla(state, enIyi);
    state.SetLabel(k.kural);
}

void BM_TekrarAcilis(benchmark::State& state)
{
    const Kural& k = kKurallar[state.range(0)];
    TekrarSirketi s(k);
    AjandaDeposu depo(ajanda::kAjanda);
    hamIleBizimTekrar(state, s, k, ajanda::fnk_AralikSorgulari({ ajanda::kAjanda }, kBas, kBit), [&]() -> qsizetype {
        std::vector<takvim::Olay> out;
        QString hata;
        return depo.olaylar(kBas, kBit, out, hata) ? qsizetype(out.size()) : -1;
    });
}
BENCHMARK(BM_TekrarAcilis)
    ->DenseRange(0, int(std::size(kKurallar)) - 1)
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

void BM_TekrarAnaSayfa(benchmark::State& state)
{
    const Kural& k = kKurallar[state.range(0)];
    TekrarSirketi s(k);
    const auto sorgular = anasayfa::fnk_AjandaSorgulari(kBas.date());
    hamIleBizimTekrar(state, s, k, sorgular, [&]() -> qsizetype {
        std::vector<anasayfa::AjandaNotu> out;
        return anasayfa::fnk_AjandaOku(sorgular, out, nullptr) ? qsizetype(out.size()) : -1;
    });
}
BENCHMARK(BM_TekrarAnaSayfa)
    ->DenseRange(0, int(std::size(kKurallar)) - 1)
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

void BM_TekrarKaydet(benchmark::State& state)
{
    const Kural& k = kKurallar[state.range(0)];
    TekrarSirketi s(k);
    AjandaDeposu depo(ajanda::kAjanda);
    takvim::Olay desen;
    QString hata;
    if (!depo.satirOku(s.desenId, desen, hata)) {
        state.SkipWithError("no pattern to save");
        return;
    }
    sqlite3_stmt* st = bench::prepare(s.sirket.raw, "UPDATE vq_FAJANDA SET CAPTION=?,RANDOM_ID=? WHERE AJANDAID=?");
    sqlite3_stmt* satir
        = bench::prepare(s.sirket.raw, "SELECT * FROM vq_FAJANDA WHERE AJANDAID=? AND AJANDA_TURKODU=?");
    sqlite3_stmt* degisenler = bench::prepare(
        s.sirket.raw, "SELECT * FROM vq_FAJANDA WHERE PARENTID=? AND AJANDA_TURKODU=? AND TYPE=3");
    auto oku = [&](sqlite3_stmt* q) {
        sqlite3_bind_int64(q, 1, s.desenId);
        sqlite3_bind_text(q, 2, "AJANDA", -1, SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(q, c));
        bench::check(s.sirket.raw, rc, SQLITE_DONE);
        sqlite3_reset(q);
    };
    bool tamam = true;
    double enIyi = 1e9;
    SideBySide taraflar;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 0; n < kKayit; ++n) {
            const std::string konu = "Dışarıdan " + std::to_string(n);
            bench::exec(s.sirket.raw, "BEGIN");
            oku(satir);
            oku(degisenler);
            sqlite3_bind_text(st, 1, konu.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, QRandomGenerator::global()->bounded(1000000) + 1);
            sqlite3_bind_int64(st, 3, s.desenId);
            bench::check(s.sirket.raw, sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
            bench::exec(s.sirket.raw, "COMMIT");
        }
        const double hamSure = bench::secondsSince(t0);
        const auto t1 = std::chrono::steady_clock::now();
        for (int n = 0; n < kKayit; ++n) {
            desen.konu = u"Dışarıdan "_s + QString::number(n % 2);
            tamam = depo.kaydet(desen, hata) && tamam;
        }
        const double bizim = bench::secondsSince(t1);
        enIyi = std::min(enIyi, 1000 * bizim / kKayit);
        taraflar.add(state, hamSure, bizim);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(satir);
    sqlite3_finalize(degisenler);
    takvim::Olay saklanan;
    if (!tamam || !depo.satirOku(s.desenId, saklanan, hata)
        || saklanan.tekrarBilgisi != QString::fromLatin1(k.kural))
        state.SkipWithError("a save failed or did not keep the rule");
    taraflar.report(state, "ours_ms", 1.5);
    sinirla(state, enIyi);
    state.counters["one_save_ms"] = enIyi;
    state.SetLabel(k.kural);
}
BENCHMARK(BM_TekrarKaydet)
    ->DenseRange(0, int(std::size(kKurallar)) - 1)
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
