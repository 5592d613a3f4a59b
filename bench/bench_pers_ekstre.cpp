// The personnel statement of one person with 500 salary rows, at 10,000 and at 1,000,000 journal
// rows (2,000 other persons with their salary rows, accounts with every kind, a few deleted rows).
// Ours: the statement's rules open the person's salary rows, the grid's model carries the running
// balance (credit minus debit in the first row's currency) and every "BAKİYE" cell is read, then
// the salary balance summary is opened. The raw engine reads the same translated statement, bound
// the same way, and sums the balance itself: both sides must agree on the rows and the balance
// before timing.
//
// BM_PersEkstreOlcek: the larger journal costs at most 1.2 times the smaller; the rows come off
// the journal's index that starts with CARIID, and the query plan is read to show it.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/ui/YuruyenBakiye.h"
#include "personel/PersonelHareketKurallari.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"
#include "platform/ui/DataGrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKisi = 1; // the person of the statement
constexpr int kKisiSatiri = 500;
constexpr int kDigerKisiler = 2000;

void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,ACIKLAMA,UNVAN,EVRAKNO,BORC,ALACAK,TUTAR,ISLEMKODU,"
        "HAREKETTURKODU,ODEMEKODU,PARABIRIMID,SILINDI) VALUES (?,?,?,'Personel',?,?,?,?,?,?,?,'TRY',?)");
    quint32 seed = 977;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    const int adim = satirlar / kKisiSatiri;
    for (int i = 0; i < satirlar; ++i) {
        const bool kisi = i % adim == 0 && i / adim < kKisiSatiri;
        // The person: accruals and payments. Others: a tenth salary rows of other persons, the rest
        // account rows of every kind.
        const int tur = kisi || rnd() % 10 == 0 ? 50 : int(rnd() % 8);
        const int cari = kisi ? kKisi : 2 + int(rnd() % (kDigerKisiler + 500));
        const bool alacak = rnd() % 3 == 0;
        const double tutar = double(1 + rnd() % 100000) / 100.0;
        const std::string evrak = "PH-" + std::to_string(i);
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_double(st, 2, 45000.0 + double(rnd() % 700));
        sqlite3_bind_text(st, 3, alacak ? "Maaş tahakkuku" : "Maaş ödemesi", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, alacak ? 0 : tutar);
        sqlite3_bind_double(st, 6, alacak ? tutar : 0);
        sqlite3_bind_double(st, 7, tutar);
        sqlite3_bind_int(st, 8, alacak ? 1 : 0);
        sqlite3_bind_int(st, 9, tur);
        sqlite3_bind_int(st, 10, alacak ? 0 : 1 + int(rnd() % 3));
        sqlite3_bind_int(st, 11, !kisi && rnd() % 100 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

struct Sonuc {
    int satir = 0;
    qint64 sonBakiye = 0; // kuruş
    bool operator==(const Sonuc&) const = default;
};

// Ours: rows, balance cells, summary.
Sonuc ekstre(db::Dataset& hareket, db::Dataset& ozet, ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar)
{
    Sonuc r;
    TEkstreArama a;
    a.cariId = kKisi;
    if (!fnk_PersHareketAc(hareket, a) || !fnk_PersBakiyeAc(ozet, kKisi, {}))
        return r;
    r.satir = hareket.recordCount();
    double toplam = 0;
    for (int i = 0; i < r.satir; ++i)
        toplam += fnk_YuruyenBakiye(grid, ayar, i).toDouble();
    benchmark::DoNotOptimize(toplam);
    r.sonBakiye = bench::cents(fnk_SonBakiye(grid, ayar).toDouble());
    return r;
}

double enIyiSure(int satirlar, int n, std::string& plan, bool& ayni)
{
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    db::Dataset hareket, ozet;
    fnk_EkstreHareketAlanlariKur(hareket);
    fnk_EkstreBakiyeAlanlariKur(ozet);
    ui::DataGrid grid;
    grid.setDataSet(&hareket);
    TYuruyenBakiyeAyari ayar;
    ayar.yon = TBakiyeYonu::AlacakEksiBorc;
    ayar.alacakYarisiArtida = true;
    fnk_YuruyenBakiyeEkle(grid, ayar);
    const Sonuc bizim = ekstre(hareket, ozet, grid, ayar);

    // The raw side: the same statement, every column read, the balance summed by hand.
    const QByteArray sql = adaptJetToSqlite(hareket.sqlText()).toUtf8();
    sqlite3_stmt* st = bench::prepare(s.raw, sql.constData());
    bench::bindParams(s.raw, st, hareket.params());
    const int borc = bench::columnIndex(st, "BORC"), alacak = bench::columnIndex(st, "ALACAK");
    Sonuc ham;
    double bakiye = 0, hepsi = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        hepsi += bench::readRow(st);
        ++ham.satir;
        bakiye += sqlite3_column_double(st, alacak) - sqlite3_column_double(st, borc);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(hepsi);
    ham.sonBakiye = bench::cents(bakiye);
    ayni = bizim == ham && bizim.satir == kKisiSatiri && ozet.recordCount() == 1
        && bench::cents(ozet.fieldByName(u"TOP_ALACAK"_s)->asFloat() - ozet.fieldByName(u"TOP_BORC"_s)->asFloat())
            == ham.sonBakiye;

    sqlite3_stmt* p = bench::prepare(s.raw, ("EXPLAIN QUERY PLAN " + sql.toStdString()).c_str());
    bench::bindParams(s.raw, p, hareket.params());
    plan.clear();
    while (sqlite3_step(p) == SQLITE_ROW)
        plan += bench::columnText(p, 3) + "\n";
    sqlite3_finalize(p);

    double enIyi = 1e9;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ekstre(hareket, ozet, grid, ayar));
        enIyi = std::min(enIyi, bench::secondsSince(t0));
    }
    return enIyi;
}

void BM_PersEkstreOlcek(benchmark::State& state)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    for (auto _ : state) {
        std::string kucukPlan, buyukPlan;
        bool kucukAyni = false, buyukAyni = false;
        const int n = bench::iterations(20);
        const double kucuk = enIyiSure(bench::size(10000, 5000), n, kucukPlan, kucukAyni);
        const double buyuk = enIyiSure(bench::size(1000000, 10000), n, buyukPlan, buyukAyni);
        if (!kucukAyni || !buyukAyni) {
            state.SkipWithError("the two sides give different rows or balances");
            return;
        }
        if (buyukPlan.find("(CARIID=?") == std::string::npos) {
            state.SkipWithError(("the person's rows do not come off the CARIID index:\n" + buyukPlan).c_str());
            return;
        }
        state.SetIterationTime(buyuk);
        state.counters["small_ms"] = 1000 * kucuk;
        state.counters["large_ms"] = 1000 * buyuk;
        state.counters["ratio"] = buyuk / kucuk;
        state.counters["target"] = 1.2;
        state.SetLabel(buyukPlan);
    }
}
BENCHMARK(BM_PersEkstreOlcek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
