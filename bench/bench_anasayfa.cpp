// The home page's refresh on a large company: each of its statements (the cash tiles, the day's
// agenda, the due list, the cash balances and the four monthly charts) on a 1,000,000-row journal.
// Ours: the home page's reader of the statement (the SQL layer's translation, the dataset, the
// rows turned into the page's values). Raw: the same translated statement (the text the embedded
// engine runs) on raw sqlite3, prepared, every column of every row read, finalized. Both sides must
// give the same number of rows; the setup checks it before timing. The best iteration of each side
// decides. The tiles and the cash balances are also measured as the page reads them: on a worker
// with its own connection (opened for each read), the time from the start to the rows' arrival on
// the GUI thread.
#include "bench/AjandaBenchVerisi.h"
#include "bench/AnaSayfaSirketi.h"
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/AnaSayfaVerileri.h"
#include "core/ArkaPlanOkuma.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/JetAdapter.h"
#include "support/CompanyDbSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace anasayfa;

namespace {

const bench::AnaSayfaSirketi kSirket { bench::size(1000000, 2000), bench::size(5000, 50), 40, bench::size(20000, 200) };

// The one large company of the run, made on the first benchmark's use, closed before the
// application object goes.
std::unique_ptr<bench::BenchCompany> g_sirket;
bench::BenchCompany& sirket()
{
    if (!g_sirket) {
        g_sirket = std::make_unique<bench::BenchCompany>([](const QString& f) { bench::fillAnaSayfaSirketi(f, kSirket); });
        SistemTabloOnEki = kTestSystemPrefix;
    }
    return *g_sirket;
}

// The raw side: the translated statement prepared, every column of every row read, finalized.
// Returns the number of rows.
size_t hamCalistir(sqlite3* raw, const QByteArray& sql)
{
    sqlite3_stmt* st = bench::prepare(raw, sql.constData());
    double toplam = 0;
    size_t satir = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++satir;
        toplam += bench::readRow(st);
    }
    bench::check(raw, rc, SQLITE_DONE);
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(toplam);
    return satir;
}

// Reads on a worker as the page does and waits for the result to arrive on this thread.
template <class R> R isciyle(std::function<R(db::Connection&)> is)
{
    QObject baglam;
    R sonuc {};
    bool geldi = false;
    if (!fnk_ArkaPlandaOku<R>(&baglam, nullptr, std::move(is), [&](R r) {
            sonuc = std::move(r);
            geldi = true;
        }))
        return sonuc;
    while (!geldi && db::waitForBackgroundReads())
        QCoreApplication::processEvents();
    return sonuc;
}

struct Deyim {
    std::function<QString()> sql;
    std::function<size_t()> bizim; // the page's reader; the rows it gave
};

void olc(benchmark::State& state, const Deyim& d)
{
    bench::BenchCompany& s = sirket();
    // The text the engine runs: the SQL layer's translation, then the embedded engine's.
    const QByteArray ham = adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(d.sql())).toUtf8();
    const size_t satir = d.bizim();
    if (satir != hamCalistir(s.raw, ham)) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return hamCalistir(s.raw, ham); }, [&] { return d.bizim(); });
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(satir);
}

// The day's agenda: its three statements read and the repeating events expanded, against the same
// statements on raw sqlite3 with the same expansion.
void ajandaOlc(benchmark::State& state, QDate bugun)
{
    bench::BenchCompany& s = sirket();
    auto bizim = [=] {
        std::vector<AjandaNotu> v;
        fnk_AjandaOku(bugun, v);
        return v.size();
    };
    const size_t satir = bizim();
    if (satir != bench::hamOlaylar(s.raw, fnk_AjandaSorgulari(bugun)).size()) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return bench::hamOlaylar(s.raw, fnk_AjandaSorgulari(bugun)).size(); }, bizim);
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(satir);
}

void kaydet()
{
    const QDate bugun = QDate::currentDate();
    const int yil = bugun.year() - 1; // a whole year inside the journal's span
    auto ekle = [](const char* ad, Deyim d) {
        benchmark::RegisterBenchmark(ad, [d](benchmark::State& st) { olc(st, d); })
            ->UseManualTime()
            ->Iterations(bench::iterations(5))
            ->Unit(benchmark::kMillisecond);
    };
    ekle("BM_AnaSayfa_KasaKutulari",
        { [=] { return fnk_KasaKutulariSql(0, bugun); },
            [=] { return fnk_KasaKutulariOku(0, bugun).kutular.size(); } });
    ekle("BM_AnaSayfa_KasaKutulari_Isci",
        { [=] { return fnk_KasaKutulariSql(0, bugun); },
            [=] {
                const QString sql = fnk_KasaKutulariSql(0, bugun);
                return isciyle<KasaKutulari>([sql](db::Connection& c) { return fnk_KasaKutulariOku(sql, &c); })
                    .kutular.size();
            } });
    benchmark::RegisterBenchmark("BM_AnaSayfa_Ajanda", [=](benchmark::State& st) { ajandaOlc(st, bugun); })
        ->UseManualTime()
        ->Iterations(bench::iterations(5))
        ->Unit(benchmark::kMillisecond);
    ekle("BM_AnaSayfa_VadeliHareketler",
        { [=] { return fnk_VadeliSql(bugun); },
            [=] {
                std::vector<VadeliHareket> v;
                fnk_VadeliOku(bugun, v);
                return v.size();
            } });
    ekle("BM_AnaSayfa_KasaBakiyeleri",
        { [] { return fnk_BakiyeSql(); },
            [] {
                std::vector<BakiyeDurum> v;
                fnk_BakiyeOku(v);
                return v.size();
            } });
    ekle("BM_AnaSayfa_KasaBakiyeleri_Isci",
        { [] { return fnk_BakiyeSql(); },
            [] {
                const QString sql = fnk_BakiyeSql();
                return isciyle<std::vector<BakiyeDurum>>([sql](db::Connection& c) {
                    std::vector<BakiyeDurum> v;
                    fnk_BakiyeOku(sql, v, &c);
                    return v;
                }).size();
            } });
    const char* grafikAdlari[] = { "BM_AnaSayfa_Grafik_Cari", "BM_AnaSayfa_Grafik_Kasa", "BM_AnaSayfa_Grafik_Banka",
        "BM_AnaSayfa_Grafik_Pos" };
    for (size_t i = 0; i < 4; ++i) {
        const Grafik g = kGrafikler[i];
        ekle(grafikAdlari[i],
            { [=] { return fnk_GrafikSql(g, yil); }, [=] { return fnk_GrafikOku(g, yil).aylar.size(); } });
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fnk_BolgeAyarlari();
    GuardedApplication app(argc, argv);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s; // the charts show the company's currency
    kaydet();
    const int sonuc = bench::runAll(argc, argv);
    g_sirket.reset();
    return sonuc;
}
