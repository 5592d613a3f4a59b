// The monthly note report on a company with 200,000 papers (notes and cheques in every state, two
// currencies, 2,000 accounts) among 400,000 journal rows. Ours: the report's statement for one year
// by due date over every state, opened through the SQL layer into the report's dataset. Raw: the
// same translated statement prepared once in raw sqlite3 with the program's SQL functions
// registered, every column of every line read. Both sides must give the same lines.
//
// BM_CekSenetAylik: target ratio 1.5.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "ceksenet/CekSenetAylikRaporKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/VeriSeti.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The journal rows draw CARIID from 1 to this number, so the cards are expected to take the ids 1
// to 2000 in the order they are inserted.
constexpr int kCariler = 2000;
// 2026-01-01 as the journal's day number.
constexpr double kYilBasi = 46023.0;

// Writes the accounts, then 2 * kagitlar journal rows, all in one transaction. The seed is fixed,
// so every run works on the same data.
void doldur(const QString& file, int kagitlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,SEHIR1,SILINDI) VALUES (?,?,?,0)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string ad = "MÜŞTERİ " + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        // The string is a temporary that dies at the end of this statement, before the step reads
        // it, so SQLite has to take its own copy.
        sqlite3_bind_text(kart, 2, ("C" + std::to_string(100000 + i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 3, i % 3 ? "İzmir" : "Bursa", -1, SQLITE_STATIC);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,VADETARIHI,ODEMETARIHI,BORC,ALACAK,TUTAR,ISLEMKODU,"
        "HAREKETTURKODU,ODEMEKODU,PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,?,0)");
    quint32 seed = 4242;
    // A linear congruential generator: the seed wraps at 32 bits and the result is its bits 8 to
    // 23, a number from 0 to 65535. A call added or moved changes all data after it.
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    // State 0 stands three times among the seven entries, so about 3 papers in 7 get it and about
    // 1 in 7 gets each of the others.
    static const int durumlar[] = { 0, 0, 0, 1, 2, 3, 10 };
    // Every other row a paper (notes and cheques half each), due over three years; the rest plain
    // account rows.
    for (int i = 0; i < 2 * kagitlar; ++i) {
        const bool kagit = i % 2 == 0;
        // Row 0 gets type 4, row 2 type 5, row 4 type 4 again; the odd rows get 0 or 1.
        const int tur = kagit ? (i % 4 == 0 ? 4 : 5) : int(rnd() % 2);
        const int islem = int(rnd() % 2);
        const int durum = kagit ? durumlar[rnd() % 7] : 0;
        const double tutar = double(1 + rnd() % 100000) / 100.0;
        // Runs from 45658 (2025-01-01) to the last day of 2026, with a whole hour as the fraction.
        // The due date lies 0 to 399 days later, so the papers fall due before, in and after the
        // year asked for.
        const double kayit = kYilBasi - 365 + double(rnd() % 730) + double(rnd() % 24) / 24.0;
        const double vade = kayit + double(rnd() % 400);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kCariler));
        sqlite3_bind_double(st, 2, kayit);
        sqlite3_bind_double(st, 3, vade);
        // States 1 to 3 carry a payment date 0 to 9 days before the due date; for the others the
        // column is NULL. It must be bound either way, because a reset keeps the value of the row
        // before.
        if (durum >= 1 && durum <= 3)
            sqlite3_bind_double(st, 4, vade - double(rnd() % 10));
        else
            sqlite3_bind_null(st, 4);
        // Code 0 puts the amount in BORC, code 1 in ALACAK; the other side is zero and TUTAR holds
        // it in both cases.
        sqlite3_bind_double(st, 5, islem ? 0 : tutar);
        sqlite3_bind_double(st, 6, islem ? tutar : 0);
        sqlite3_bind_double(st, 7, tutar);
        sqlite3_bind_int(st, 8, islem);
        sqlite3_bind_int(st, 9, tur);
        sqlite3_bind_int(st, 10, durum);
        sqlite3_bind_text(st, 11, rnd() % 5 ? "TRY" : "USD", -1, SQLITE_STATIC);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void BM_CekSenetAylik(benchmark::State& state)
{
    bench::BenchCompany s([](const QString& f) { doldur(f, bench::size(200000, 4000)); });
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    AylikRaporArama a;
    a.yil = 2026;
    a.paraBirimi = u"-"_s;
    const AylikRaporSorgusu sorgu = fnk_AylikRaporSorgusu(
        a, fnk_CekSenetAylikKaynagi(4, TAylikTarihKriteri::Vade, TAylikOdemeSecimi::Tumu));
    db::Dataset rapor;
    fnk_AylikRaporAlanlariKur(rapor, true);
    // A failed open gives an empty list, which the check before the timing refuses.
    const auto bizim = [&] {
        if (!veriseti::ac(rapor, { sorgu.sql, sorgu.params }))
            return std::vector<bench::SumRow> {};
        return bench::datasetSumRows(rapor, u"CARIID"_s, u"PARABIRIMID"_s, u"hsb_ToplamBorc"_s, u"hsb_ToplamAlacak"_s);
    };

    const QByteArray hamSql = adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(sorgu.sql)).toUtf8();
    sqlite3_stmt* st = bench::prepare(s.raw, hamSql.constData());
    // Bound once: sqlite3_reset keeps the bindings, so each call of ham can step the statement
    // again from its start.
    bench::bindParams(s.raw, st, sorgu.params);
    const int id = bench::columnIndex(st, "CARIID"), pb = bench::columnIndex(st, "PARABIRIMID"),
              borc = bench::columnIndex(st, "hsb_ToplamBorc"), alacak = bench::columnIndex(st, "hsb_ToplamAlacak");
    const auto ham = [&] {
        std::vector<bench::SumRow> out;
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            okunan += bench::readRow(st);
            out.emplace_back(sqlite3_column_int(st, id), bench::columnText(st, pb),
                bench::cents(sqlite3_column_double(st, borc)), bench::cents(sqlite3_column_double(st, alacak)));
        }
        bench::check(s.raw, rc, SQLITE_DONE);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(okunan);
        return out;
    };
    // One untimed run of each side. The lists are compared in order, so the lines must also come
    // in the same order, and an empty result is refused because two empty lists would count as
    // equal.
    const std::vector<bench::SumRow> ilk = bizim();
    if (ilk.empty() || ilk != ham()) {
        sqlite3_finalize(st);
        state.SkipWithError("the two sides give different lines");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, ham, bizim);
    // ham steps this statement, so it can go only after the last measurement.
    sqlite3_finalize(st);
    sides.report(state, "ours_ms", 1.5);
    state.counters["lines"] = double(ilk.size());
}
BENCHMARK(BM_CekSenetAylik)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
