// The income and expense card list on a large company (1,000,000 journal rows, 100,000 stock
// cards) with 500 expense cards and 100,000 entries and payments on them: the list's search with
// its three sums per card, opened through the SQL layer into the list's dataset with the computed
// remainder, against the same translated statement with the same bound values on raw sqlite3 (the
// project's SQL functions registered). Both sides must give the same cards and sums; the best
// iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/LargeCompany.h"
#include "bench/RawSqlite.h"
#include "core/data/FonkDB.h"
#include "gelirgider/GGKartKurallari.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 500;
const int kGirisler = bench::size(100000, 1000);

void doldur(const QString& file)
{
    bench::fillLargeCompany(file);
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,STOKTURKODU,DEFAULT_ISLEMKODU,GRUP_ID1,SILINDI) "
        "VALUES (?,?,?,5,?,?,?)");
    for (int i = 0; i < kKartlar + 20; ++i) {
        const std::string ad = "GİDER KALEMİ " + std::to_string(i);
        const std::string kod = "GG" + std::to_string(1000 + i);
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, std::to_string(i).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, i < kKartlar ? 1 : 0); // 20 income cards beside them
        sqlite3_bind_int(st, 5, i % 10);
        sqlite3_bind_int(st, 6, 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const int ilkKart = int(sqlite3_last_insert_rowid(db)) - (kKartlar + 20) + 1;
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (STOKID,TARIH,BORC,ALACAK,TUTAR,MIKTAR,ISLEMKODU,HAREKETTURKODU,"
        "ODEMEKODU,PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,8,?,'TRY',?)");
    quint32 seed = 99;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < kGirisler; ++i) {
        const bool odeme = i % 2 == 1;
        const double tutar = double(rnd() % 500000) / 100.0;
        sqlite3_bind_int(st, 1, ilkKart + int(rnd() % (kKartlar + 20)));
        sqlite3_bind_double(st, 2, 45000.0 + i / 100);
        sqlite3_bind_double(st, 3, odeme ? tutar : 0);
        sqlite3_bind_double(st, 4, odeme ? 0 : tutar);
        sqlite3_bind_double(st, 5, tutar);
        sqlite3_bind_double(st, 6, odeme ? 0 : 1);
        sqlite3_bind_int(st, 7, odeme ? 0 : 1);
        sqlite3_bind_int(st, 8, odeme ? 1 : 0);
        sqlite3_bind_int(st, 9, rnd() % 100 < 3 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

using Satir = std::vector<qint64>; // id, then the sums and the remainder in kuruş

void BM_GGKartListesi(benchmark::State& state)
{
    bench::BenchCompany sirket(doldur);
    db::Dataset liste;
    fnk_GGKartListeAlanlariKur(liste);
    const TGGKartAramaSecenek secenek { 1, QString() };
    const TSorgu q = fnk_GGKartListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), secenek);
    const QByteArray ham = adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(q.sql)).toUtf8();
    sqlite3_stmt* el = bench::prepare(sirket.raw, ham.constData());
    bench::bindParams(sirket.raw, el, q.params);
    const char* toplamlar[] = { "HSB_TopBorc", "HSB_TopAlacak", "HSB_TopMiktar" };
    std::vector<int> kolonlar { bench::columnIndex(el, "STOKID") };
    for (const char* t : toplamlar)
        kolonlar.push_back(bench::columnIndex(el, t));
    const auto kurus = [](double v) { return qint64(std::llround(v * 100)); };
    const int kalan = liste.fieldIndex(u"HSB_KalanTutar"_s);

    SideBySide sides;
    std::vector<Satir> hamSatirlar, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        hamSatirlar.clear();
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(el)) == SQLITE_ROW) {
            okunan += bench::readRow(el);
            Satir s { sqlite3_column_int(el, kolonlar[0]) };
            for (size_t i = 1; i < kolonlar.size(); ++i)
                s.push_back(kurus(sqlite3_column_double(el, kolonlar[i])));
            // The remainder of an expense card, as the dataset computes it.
            s.push_back(kurus(sqlite3_column_double(el, kolonlar[2]) - sqlite3_column_double(el, kolonlar[1])));
            hamSatirlar.push_back(std::move(s));
        }
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_reset(el);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!fnk_GGKartListeAc(liste, secenek)) {
            state.SkipWithError("the search failed");
            break;
        }
        for (int r = 0; r < liste.recordCount(); ++r) // the remainder as the grid reads it
            benchmark::DoNotOptimize(liste.valueAt(r, kalan));
        sides.add(state, hamSure, bench::secondsSince(t1));

        bizim.clear();
        for (int r = 0; r < liste.recordCount(); ++r) {
            Satir s { liste.valueAt(r, liste.fieldIndex(u"STOKID"_s)).toInt() };
            for (const char* t : toplamlar)
                s.push_back(kurus(liste.valueAt(r, liste.fieldIndex(QString::fromLatin1(t))).toDouble()));
            s.push_back(kurus(liste.valueAt(r, kalan).toDouble()));
            bizim.push_back(std::move(s));
        }
        if (bizim != hamSatirlar || int(bizim.size()) != kKartlar) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(bizim.size());
    sqlite3_finalize(el);
    liste.close();
}
BENCHMARK(BM_GGKartListesi)->UseManualTime()->Iterations(bench::iterations(7))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
