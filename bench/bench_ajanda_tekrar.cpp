// Stored repeating rules the program does not expand, written outside the program beside 10,000
// ordinary stored events (the agenda benchmarks' table), with their real range running on and a
// reminder due since their start: every second begun 30 days and a year before the week shown, every
// minute begun five years before, every second with a count of 100,000,000, a rule no day fits (30
// February) hourly and every minute, and 1,000 rows each of rules no day fits begun in 1900 (the
// sixth Monday of a month, 30 February yearly, 29 February every 400 years from a common year).
// For each:
// - the agenda screen's first read of the week shown and of the month view's six weeks
//   (`AjandaDeposu::olaylar`);
// - the home page's agenda of the week's Monday (`anasayfa::fnk_AjandaOku`, both kinds);
// - the reminder check (`Hatirlatici::denetle`);
// - saving the pattern after a change of subject (`AjandaDeposu::kaydet`, 20 saves);
// against raw sqlite3 running the same statements and the same expansion (the reads; for the
// reminder check the due rows read and each pattern's first occurrence looked up), and, for the
// saves, in a transaction of its own the row read, its changed occurrences read and a prepared
// update of the subject and the random id. Each must stay within 0.5 s (`bound_ms`); a case past it
// stops with an error.
#include "bench/AjandaBenchVerisi.h"
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "core/AnaSayfaVerileri.h"
#include "core/ProgramState.h"
#include "platform/ui/takvim/Hatirlatici.h"
#include "servis/AjandaDeposu.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Kural {
    const char* kural;
    int gunOnce; // begun this many days before the week shown
    int adet = 1; // rows of it
};
const int k1900 = int(QDate(1900, 1, 1).daysTo(bench::kAjandaHaftasi.date())); // begun on 1 January 1900
const Kural kKurallar[] = {
    { "RRULE:FREQ=SECONDLY", 30 },
    { "RRULE:FREQ=SECONDLY", 365 },
    { "RRULE:FREQ=MINUTELY", 5 * 365 },
    { "RRULE:FREQ=SECONDLY;COUNT=100000000", 30 },
    { "RRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30", 30 },
    { "RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", 30 },
    { "RRULE:FREQ=MONTHLY;BYDAY=6MO", k1900, 1000 },
    { "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", k1900, 1000 },
    { "RRULE:FREQ=YEARLY;INTERVAL=400;BYMONTH=2;BYMONTHDAY=29", k1900 - 365, 1000 },
};
constexpr double kSinirMs = 500;
const int kKayit = bench::size(20, 2);

const QDateTime kBas = bench::kAjandaHaftasi;

// The company: the ordinary rows and the rule's patterns (an hour at 09:00, reminded 15 minutes
// before); the first pattern's id.
struct TekrarSirketi {
    qint64 desenId = 0;
    bench::BenchCompany sirket;
    explicit TekrarSirketi(const Kural& k)
        : sirket([&](const QString& dosya) {
            SistemTabloOnEki = kTestSystemPrefix;
            bench::ajandaDoldur(dosya, bench::ajandaSatirlari(bench::size(10000, 1000)));
            sqlite3* db = bench::openRaw(dosya);
            bench::exec(db, "BEGIN");
            sqlite3_stmt* st = bench::prepare(db,
                "INSERT INTO vq_FAJANDA (TYPE,START,FINISH,OPTIONS,CAPTION,STATE,ACTUALSTART,ACTUALFINISH,"
                "RECURRENCEINFO,REMINDERDATE,REMINDERMINUTES,AJANDA_TURKODU,SIRKETDONEMEKI,RANDOM_ID,TAMAMLANDI) "
                "VALUES (1,?,?,6,'Dışarıdan',2,?,?,?,?,15,'AJANDA','vq_1_1_',1,0)");
            const QDateTime bas(kBas.date().addDays(-k.gunOnce), QTime(9, 0));
            for (int i = 0; i < k.adet; ++i) {
                sqlite3_bind_double(st, 1, toJetDate(bas));
                sqlite3_bind_double(st, 2, toJetDate(bas.addSecs(3600)));
                sqlite3_bind_double(st, 3, toJetDate(bas));
                sqlite3_bind_double(st, 4, toJetDate(QDateTime(QDate(9999, 12, 31), QTime(0, 0))));
                sqlite3_bind_text(st, 5, k.kural, -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 6, toJetDate(bas.addSecs(-15 * 60)));
                bench::check(db, sqlite3_step(st), SQLITE_DONE);
                sqlite3_reset(st);
                if (i == 0)
                    desenId = sqlite3_last_insert_rowid(db);
            }
            sqlite3_finalize(st);
            bench::commitAndClose(db);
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

// The raw side `ham` beside `oku` (ours), each giving the number of events read (-1 on a failure),
// each iteration; reports the pair, the 0.5 s bound and the rule.
template <class Ham, class Oku> void hamIleBizimTekrar(benchmark::State& state, const Kural& k, Ham ham, Oku oku)
{
    bool tamam = true;
    double enIyi = 1e9;
    SideBySide taraflar;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const qsizetype hamAdet = ham();
        const double hamSure = bench::secondsSince(t0);
        const auto t1 = std::chrono::steady_clock::now();
        tamam = oku() == hamAdet && tamam;
        const double bizim = bench::secondsSince(t1);
        enIyi = std::min(enIyi, 1000 * bizim);
        taraflar.add(state, hamSure, bizim);
    }
    if (!tamam)
        state.SkipWithError("the two sides give different events");
    taraflar.report(state, "ours_ms", 1.5);
    sinirla(state, enIyi);
    state.SetLabel(std::to_string(k.adet) + " x " + k.kural);
}

// The raw side of a read: the statements' events, read raw and expanded.
template <class Sorgular> auto hamOkumaTekrar(const TekrarSirketi& s, const Sorgular& sorgular)
{
    return [&s, sorgular] { return qsizetype(bench::hamOlaylar(s.sirket.raw, sorgular).size()); };
}

// range(1): the days read, from the week shown (7) or from the Monday before the month's first
// (42, the month view's six weeks).
void BM_TekrarAcilis(benchmark::State& state)
{
    const Kural& k = kKurallar[state.range(0)];
    TekrarSirketi s(k);
    AjandaDeposu depo(ajanda::kAjanda);
    const QDateTime bas = state.range(1) == 7 ? kBas : kBas.addDays(-21), bit = bas.addDays(state.range(1));
    hamIleBizimTekrar(
        state, k, hamOkumaTekrar(s, ajanda::fnk_AralikSorgulari({ ajanda::kAjanda }, bas, bit)), [&]() -> qsizetype {
            std::vector<takvim::Olay> out;
            QString hata;
            return depo.olaylar(bas, bit, out, hata) ? qsizetype(out.size()) : -1;
        });
}
BENCHMARK(BM_TekrarAcilis)
    ->ArgsProduct({ benchmark::CreateDenseRange(0, int(std::size(kKurallar)) - 1, 1), { 7, 42 } })
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

void BM_TekrarAnaSayfa(benchmark::State& state)
{
    const Kural& k = kKurallar[state.range(0)];
    TekrarSirketi s(k);
    const auto sorgular = anasayfa::fnk_AjandaSorgulari(kBas.date());
    hamIleBizimTekrar(state, k, hamOkumaTekrar(s, sorgular), [&]() -> qsizetype {
        std::vector<anasayfa::AjandaNotu> out;
        return anasayfa::fnk_AjandaOku(sorgular, out, nullptr) ? qsizetype(out.size()) : -1;
    });
}
BENCHMARK(BM_TekrarAnaSayfa)
    ->DenseRange(0, int(std::size(kKurallar)) - 1)
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

// The check at 09:00 on the week's Monday: every pattern of the rule is due. The raw side reads the
// due rows with the same statement and looks up each pattern's first occurrence.
void BM_TekrarHatirlatma(benchmark::State& state)
{
    const Kural& k = kKurallar[state.range(0)];
    TekrarSirketi s(k);
    AjandaDeposu depo(ajanda::kAjanda);
    const QDateTime simdi(kBas.date(), QTime(9, 0));
    takvim::Hatirlatici hatirlatici(&depo);
    hatirlatici.setSaat([&] { return simdi; });
    const TSorgu sorgu = ajanda::fnk_HatirlatmaSorgusu(ajanda::kAjanda, simdi);
    hamIleBizimTekrar(
        state, k,
        [&] {
            std::vector<takvim::Olay> ham;
            bench::hamOku(s.sirket.raw, sorgu, ham);
            qsizetype adet = 0;
            for (const takvim::Olay& o : ham)
                if (o.hatirlatmaAcik()) {
                    benchmark::DoNotOptimize(takvim::fnk_TekrarBaslangici(o, 0));
                    ++adet;
                }
            return adet == k.adet ? adet : -2;
        },
        [&] {
            hatirlatici.denetle();
            return qsizetype(hatirlatici.bekleyenler().size());
        });
}
BENCHMARK(BM_TekrarHatirlatma)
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
    state.SetLabel(std::to_string(k.adet) + " x " + k.kural);
}
BENCHMARK(BM_TekrarKaydet)
    ->DenseRange(0, int(std::size(kKurallar)) - 1)
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
