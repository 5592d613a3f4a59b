// The monthly VAT report over a journal of 1,000,000 rows spanning 24 months in three currencies
// (stock purchases and sales, invoice and retail lines at three rates, with posting rows,
// production rows and deleted rows among them): each of the three ways of reporting, with and
// without the rate split, opened through the SQL layer into the report's dataset (DATEPART on the
// stored day numbers, the computed columns of every row), against a hand-written GROUP BY on
// month and year computed from the day numbers with SQLite's own date functions, read to its end.
// Both sides must give the same rows (year, month, currency, rate and both sums to the kuruş).
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "belge/fatura/KdvRaporKurallari.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kSatirlar = bench::size(1000000, 5000);
const QDate kIlkGun(2023, 1, 1);

void kdvSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,KDVORAN,CALC_CIKAN_KDVTUTAR,"
        "CALC_GIREN_KDVTUTAR,SILINDI,CARIID,FATURAID) VALUES (?,?,?,?,?,?,?,?,?,?)");
    const char* paraBirimleri[] = { "TRY", "USD", "EUR" };
    const int turler[] = { 3, 3, 3, 3, 1, 1, 7, 2, 9, 0 };
    const double oranlar[] = { 1, 10, 20 };
    const int gunler = int(kIlkGun.daysTo(kIlkGun.addMonths(24)));
    for (int i = 0; i < kSatirlar; ++i) {
        const int tur = turler[rnd() % 10];
        const int islem = rnd() % 3 == 0 ? 1 : 0;
        const double kdv = double(rnd() % 100000) / 100.0;
        sqlite3_bind_int(st, 1, tur);
        sqlite3_bind_int(st, 2, islem);
        sqlite3_bind_text(st, 3, paraBirimleri[rnd() % 100 < 80 ? 0 : 1 + rnd() % 2], -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, toJetDate(kIlkGun.addDays(i % gunler), QTime(9 + int(rnd() % 9), 30)));
        sqlite3_bind_double(st, 5, oranlar[rnd() % 3]);
        sqlite3_bind_double(st, 6, islem == 0 ? kdv : 0);
        sqlite3_bind_double(st, 7, islem == 1 ? kdv : 0);
        sqlite3_bind_int(st, 8, rnd() % 100 < 3 ? 1 : 0);
        sqlite3_bind_int(st, 9, 1 + int(rnd() % 2000));
        sqlite3_bind_int(st, 10, 1 + i / 10);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// Year, month, currency, rate and both sums in kuruş.
using Satir = std::tuple<int, int, std::string, qint64, qint64, qint64>;

std::string hamSorgu(const TKdvRaporSecenek& s)
{
    // The day number 0 is 30 December 1899, Julian day 2415018.5.
    const std::string ay = "CAST(strftime('%m', TARIH + 2415018.5) AS INTEGER)";
    const std::string yil = "CAST(strftime('%Y', TARIH + 2415018.5) AS INTEGER)";
    const std::string turler[] = { "IN (1,3,7)", "=3", "=1" };
    const std::string oran = s.oranaGore ? "KDVORAN" : "0.0";
    return "SELECT " + yil + " AS y, " + ay + " AS m, PARABIRIMID, " + oran
        + ", SUM(CALC_CIKAN_KDVTUTAR), SUM(CALC_GIREN_KDVTUTAR) FROM vq_1_1_CARIHAREKET WHERE SILINDI=0 AND "
          "HAREKETTURKODU "
        + turler[s.sekil] + " GROUP BY y, m, PARABIRIMID" + (s.oranaGore ? ", KDVORAN" : "")
        + " ORDER BY y, m, PARABIRIMID" + (s.oranaGore ? ", KDVORAN" : "");
}

void kdvOlc(benchmark::State& state, int sekil, bool oranaGore)
{
    bench::BenchCompany sirket(kdvSirketiDoldur);
    const TKdvRaporSecenek secenek { sekil, oranaGore };
    const std::string sql = hamSorgu(secenek);
    db::Dataset rapor;
    fnk_KdvRaporAlanlariKur(rapor);

    SideBySide sides;
    std::vector<Satir> ham, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = bench::prepare(sirket.raw, sql.c_str());
        ham.clear();
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            ham.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), bench::columnText(st, 2),
                bench::cents(sqlite3_column_double(st, 3)), bench::cents(sqlite3_column_double(st, 4)),
                bench::cents(sqlite3_column_double(st, 5)));
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!fnk_KdvRaporAc(rapor, secenek)) {
            state.SkipWithError("the report failed");
            break;
        }
        // The window shows every row's computed columns: read them as the grid does.
        bizim.clear();
        double okunan = 0;
        for (rapor.first(); !rapor.eof(); rapor.next()) {
            okunan += rapor.fieldByName(u"HSB_ODENECEKKDV"_s)->asFloat()
                + rapor.fieldByName(u"HSB_DURUM"_s)->asString().size();
            bizim.emplace_back(rapor.fieldByName(u"KDV_YIL"_s)->asInteger(),
                rapor.fieldByName(u"KDV_AY"_s)->asInteger(), rapor.fieldByName(u"PARABIRIMID"_s)->asString().toStdString(),
                bench::cents(rapor.fieldByName(u"KDVORAN"_s)->asFloat()),
                bench::cents(rapor.fieldByName(u"SUM_SATIS_KDVTUTAR"_s)->asFloat()),
                bench::cents(rapor.fieldByName(u"SUM_ALIS_KDVTUTAR"_s)->asFloat()));
        }
        benchmark::DoNotOptimize(okunan);
        sides.add(state, hamSure, bench::secondsSince(t1));
        if (bizim != ham) {
            state.SkipWithError("the two sides give different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = double(bizim.size());
    rapor.close();
}

void BM_KdvRapor(benchmark::State& state)
{
    kdvOlc(state, int(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_KdvRapor)
    ->ArgNames({ "sekil", "oran" })
    ->ArgsProduct({ { 0, 1, 2 }, { 0, 1 } })
    ->UseManualTime()
    ->Iterations(bench::iterations(5))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
