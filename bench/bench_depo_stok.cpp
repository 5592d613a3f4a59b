// The warehouse stock status and the monthly stock report over 1,000,000 journal rows of 5,000
// items (a smaller company in the tests' smoke run):
// - the status of the warehouse holding 300,000 of the rows (its amounts and quantities
//   statements opened into the screen's two datasets) against the same translated statements
//   read to their end on raw prepared SQLite; the plan must use the DEPOID index;
// - the monthly report of the year holding 100,000 of the rows (ten years, 100,000 rows each)
//   against its translated statement on raw SQLite; the plan must use the TARIH index.
// Both sides must give the same rows. The best iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/data/FonkDB.h"
#include "platform/db/JetAdapter.h"
#include "stok/StokAylikRaporKurallari.h"
#include "stok/depo/DepoStokKurallari.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kKartlar = bench::size(5000, 100);
const int kSatirlar = bench::size(1000000, 20000);
constexpr int kDepolar = 4; // warehouse 1 holds 3 rows in 10
constexpr int kYillar = 10; // 2017 to 2026, as many rows each
constexpr int kYil = 2024;

void doldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 1618;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int d = 1; d <= kDepolar; ++d)
        bench::exec(db, ("INSERT INTO vq_1_1_DEPOTANIM (DEPOADI) VALUES ('DEPO " + std::to_string(d) + "')").c_str());
    sqlite3_stmt* st = bench::prepare(db, "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD) VALUES (?,?,?)");
    for (int i = 0; i < kKartlar; ++i) {
        const std::string ad = "ÜRÜN " + std::to_string(rnd() % 5000) + " " + std::to_string(i);
        const std::string kod = "S" + std::to_string(100000 + i);
        const std::string barkod = std::to_string(8690000000000LL + i);
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, barkod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // Dates in order (ten years, as many rows each), stored quantities and amounts as the posting
    // core leaves them; one in ten a transfer, some order lines and deleted rows.
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (STOKID,DEPOID,TARIH,ISLEMKODU,HAREKETTURKODU,MIKTAR,TUTAR,STOKBIRIM,"
        "CALC_GIRENSTOKMIK,CALC_CIKANSTOKMIK,CALC_GIRENSTOKTUTAR,CALC_CIKANSTOKTUTAR,DEPOTRANSFERISLEMI,STOKADI,"
        "PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,'ADET',?,?,?,?,?,'ÜRÜN',?,?)");
    const QDate ilk(2017, 1, 1);
    const qint64 gunler = ilk.daysTo(QDate(2027, 1, 1));
    for (int i = 0; i < kSatirlar; ++i) {
        const quint32 r = rnd() % 100;
        const bool transfer = r < 10;
        const int tur = transfer ? 1 : r < 14 ? 201 : r < 60 ? 3 : r < 85 ? 1 : r < 95 ? 7 : 9;
        const int islem = int(rnd() % 2);
        const double miktar = double(rnd() % 10000) / 100.0;
        const int depo = rnd() % 10 < 3 ? 1 : 2 + int(rnd() % (kDepolar - 1));
        const QDate gun = ilk.addDays(qint64(i) * gunler / kSatirlar);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kKartlar));
        sqlite3_bind_int(st, 2, depo);
        sqlite3_bind_double(st, 3, double(QDate(1899, 12, 30).daysTo(gun)));
        sqlite3_bind_int(st, 4, islem);
        sqlite3_bind_int(st, 5, tur);
        sqlite3_bind_double(st, 6, miktar);
        sqlite3_bind_double(st, 7, miktar * 12.5);
        sqlite3_bind_double(st, 8, islem == 1 ? miktar : 0);
        sqlite3_bind_double(st, 9, islem == 0 ? miktar : 0);
        sqlite3_bind_double(st, 10, islem == 1 ? miktar * 12.5 : 0);
        sqlite3_bind_double(st, 11, islem == 0 ? miktar * 12.5 : 0);
        sqlite3_bind_int(st, 12, transfer ? 1 : 0);
        sqlite3_bind_text(st, 13, rnd() % 10 == 0 ? "EUR" : "TRY", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 14, rnd() % 100 < 1 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// A statement of ours as the raw side runs it: translated, prepared, its values bound.
struct HamSorgu {
    sqlite3* raw;
    sqlite3_stmt* st;
    std::string sql;
    HamSorgu(sqlite3* r, const TSorgu& q)
        : raw(r)
        , sql(adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(q.sql)).toStdString())
    {
        st = bench::prepare(raw, sql.c_str());
        bench::bindParams(raw, st, q.params);
    }
    ~HamSorgu() { sqlite3_finalize(st); }
    // Every row read; their count.
    int oku()
    {
        int n = 0, rc;
        double okunan = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            okunan += bench::readRow(st);
            ++n;
        }
        bench::check(raw, rc, SQLITE_DONE);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(okunan);
        return n;
    }
    std::string plan() const
    {
        sqlite3_stmt* p = bench::prepare(raw, ("EXPLAIN QUERY PLAN " + sql).c_str());
        std::string out;
        while (sqlite3_step(p) == SQLITE_ROW)
            out += bench::columnText(p, 3) + "\n";
        sqlite3_finalize(p);
        return out;
    }
};

// Every row of a dataset read as the grid reads it; the row count.
int hepsiniOku(db::Dataset& d)
{
    double okunan = 0;
    for (int i = 0; i < d.recordCount(); ++i)
        for (int c = 0; c < d.fieldCount(); ++c)
            okunan += d.valueAt(i, c).toString().size();
    benchmark::DoNotOptimize(okunan);
    return d.recordCount();
}

void BM_DepoStokDurumu(benchmark::State& state)
{
    bench::BenchCompany sirket(doldur);
    HamSorgu tutar(sirket.raw, fnk_DepoStokTutarSorgusu(1)), miktar(sirket.raw, fnk_DepoStokMiktarSorgusu(1));
    for (const HamSorgu* h : { &tutar, &miktar })
        if (h->plan().find("DEPOID") == std::string::npos) {
            state.SkipWithError(("the plan does not use the DEPOID index:\n" + h->plan()).c_str());
            return;
        }
    db::Dataset t, m;
    fnk_DepoStokAlanlariKur(t, true);
    fnk_DepoStokAlanlariKur(m, false);
    const auto bizim = [&] {
        if (!fnk_DepoStokDurumuAc(t, m, 1))
            return -1;
        return hepsiniOku(t) + hepsiniOku(m);
    };
    const auto ham = [&] { return tutar.oku() + miktar.oku(); };
    if (bizim() != ham()) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, ham, bizim);
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = t.recordCount() + m.recordCount();
}
BENCHMARK(BM_DepoStokDurumu)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

void BM_StokAylikRapor(benchmark::State& state)
{
    bench::BenchCompany sirket(doldur);
    TStokAylikArama a;
    a.yil = kYil;
    const TSorgu q = fnk_StokAylikRaporSorgusu(a);
    HamSorgu ham(sirket.raw, q);
    if (ham.plan().find("TARIH") == std::string::npos) {
        state.SkipWithError(("the plan does not use the TARIH index:\n" + ham.plan()).c_str());
        return;
    }
    db::Dataset d;
    fnk_StokAylikRaporAlanlariKur(d);
    const auto bizim = [&] { return veriseti::ac(d, q) ? hepsiniOku(d) : -1; };
    if (bizim() != ham.oku() || d.recordCount() == 0) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, [&] { return ham.oku(); }, bizim);
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = d.recordCount();
    state.counters["years"] = kYillar;
}
BENCHMARK(BM_StokAylikRapor)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
