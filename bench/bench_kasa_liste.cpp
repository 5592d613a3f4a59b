// The cash account list on a large company: 50 cash boxes (and 20 bank accounts beside them) over
// a 1,000,000-row journal in TRY and USD, some rows deleted, some without a payment code, a fifth
// of them not through any cash account. The list's search for cash boxes, through its own
// statement and the SQL layer, against one hand-written GROUP BY on raw sqlite3. Both sides must
// give the same rows; the setup checks it before timing. The best iteration of each side decides.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "cari/kasa/KasaKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "platform/db/Dataset.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKasalar = 50;
constexpr int kBankalar = 20;
const int kSatirlar = bench::size(1000000, 2000);

void doldur(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_KASABANKATANIM (KASABANKATURU,KASABANKAADI,KASAKODUTXT,ACIKLAMA,ADRES1,"
        "ESKIKASABANKA,SILINDI) VALUES (?,?,?,?,?,?,0)");
    for (int i = 0; i < kKasalar + kBankalar; ++i) {
        const bool kasa = i < kKasalar;
        const std::string ad = (kasa ? "ŞUBE KASASI " : "BANKA HESABI ") + std::to_string(i + 1);
        const std::string kod = (kasa ? "K-" : "B-") + std::to_string(100 + i);
        sqlite3_bind_int(st, 1, kasa ? 1 : 2);
        sqlite3_bind_text(st, 2, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, "Günlük nakit", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, "Atatürk Cad. No 1 İzmir", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 6, i % 25 == 24 ? 1 : 0); // a few retired
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (KASABANKAID,CARIID,TARIH,BORC,ALACAK,HAREKETTURKODU,ODEMEKODU,"
        "PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,?)");
    quint32 seed = 4242;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < kSatirlar; ++i) {
        const double tutar = double(rnd() % 100000) / 100.0;
        const bool cikan = rnd() % 2;
        const int kasa = rnd() % 5 == 0 ? 0 : 1 + int(rnd() % (kKasalar + kBankalar));
        sqlite3_bind_int(st, 1, kasa);
        sqlite3_bind_int(st, 2, 1 + int(rnd() % 1000));
        sqlite3_bind_double(st, 3, 45000.0 + i / 1000);
        sqlite3_bind_double(st, 4, cikan ? tutar : 0);
        sqlite3_bind_double(st, 5, cikan ? 0 : tutar);
        sqlite3_bind_int(st, 6, rnd() % 4 ? 0 : 50);
        sqlite3_bind_int(st, 7, int(rnd() % 3)); // 0: no payment code, still in the list's sums
        sqlite3_bind_text(st, 8, rnd() % 4 ? "TRY" : "USD", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 9, rnd() % 50 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void BM_KasaListeArama(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    db::Dataset liste;
    fnk_KasaAramaAlanlariKur(liste);
    TKasaAramaSecenek secenek; // cash boxes, every currency, current accounts, no text
    sqlite3_stmt* st = bench::prepare(s.raw,
        "SELECT K.KASABANKAID, H.PARABIRIMID, IFNULL(SUM(H.BORC),0), IFNULL(SUM(H.ALACAK),0), "
        "  IFNULL(SUM(H.ALACAK-H.BORC),0), K.KASABANKATURU, K.KASABANKAADI, K.KASAKODUTXT, K.BANKAADI, "
        "  K.BANKASUBE, K.BANKAHESAPNO, K.IBANNO, K.ACIKLAMA, K.ADRES1, K.PARABIRIMID, K.ESKIKASABANKA, "
        "  K.SILINDI, K.SILINDI_TARIHSAAT "
        "FROM vq_1_1_KASABANKATANIM K LEFT JOIN vq_1_1_CARIHAREKET H "
        "  ON H.KASABANKAID=K.KASABANKAID AND H.SILINDI=0 "
        "WHERE K.KASABANKAID>0 AND K.SILINDI=0 AND K.KASABANKATURU=1 AND K.ESKIKASABANKA=0 "
        "GROUP BY K.KASABANKAID, H.PARABIRIMID");
    {
        if (!fnk_KasaAramaAc(liste, secenek)) {
            state.SkipWithError("the list's search failed");
            return;
        }
        auto ours = bench::datasetSumRows(
            liste, u"KASABANKAID"_s, u"TT_PARABIRIMID"_s, u"TT_BORCCIKAN"_s, u"TT_ALACAKGIREN"_s);
        auto raw = bench::rawSumRows(s.raw, st);
        std::sort(ours.begin(), ours.end());
        std::sort(raw.begin(), raw.end());
        if (ours != raw || raw.size() != 2 * (kKasalar - 2)) {
            state.SkipWithError("the two sides give different rows");
            return;
        }
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return bench::rawSumRows(s.raw, st).size(); },
            [&] {
                fnk_KasaAramaAc(liste, secenek);
                return liste.recordCount();
            });
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = liste.recordCount();
    sqlite3_finalize(st);
}
BENCHMARK(BM_KasaListeArama)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
