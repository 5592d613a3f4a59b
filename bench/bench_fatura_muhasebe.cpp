// The invoice accounting report's print reads each printed header's lines and line totals again:
// 500 invoices of 20 lines (with a posting row, a deleted line and payments in two currencies
// each, among 50,000 other journal rows), the two statements of every header opened through the
// SQL layer into their datasets, against the very statements the connection runs, prepared on raw
// SQLite with the same functions and read to their end, header by header. Both sides must read
// the same lines and the same paid sums.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaMuhasebeRaporKurallari.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kFaturalar = bench::size(500, 20);
const int kKalemler = 20;
const int kDigerSatirlar = bench::size(50000, 500);

void muhasebeSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* baslik = bench::prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,UNVAN,PARABIRIMID) "
        "VALUES (?,2,0,?,46000,'ÇAĞLAR GIDA LTD. ŞTİ.','TRY')");
    sqlite3_stmt* satir = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,UNVAN,FATURAID,EVRAKNO,CARIID,"
        "STOKID,STOKADI,MIKTAR,BFIYAT,KDVORAN,CALC_ARATOPLAM,CALC_TOPKDVTUTAR,CALC_TOPFIYAT_KDVDAHIL,TUTAR,SILINDI,"
        "BAGLI_ODENENFATURAID) VALUES (?,0,?,46000,'ÇAĞLAR GIDA LTD. ŞTİ.',?,?,1,?,?,?,?,20,?,?,?,?,?,?)");
    const auto yaz = [&](int tur, const char* pb, int fatura, int stok, double tutar, int silindi, int odenen) {
        const std::string evrak = "FTR" + std::to_string(fatura), ad = "ÜRÜN " + std::to_string(stok);
        int i = 0;
        sqlite3_bind_int(satir, ++i, tur);
        sqlite3_bind_text(satir, ++i, pb, -1, SQLITE_STATIC);
        sqlite3_bind_int(satir, ++i, odenen ? 0 : fatura);
        sqlite3_bind_text(satir, ++i, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(satir, ++i, stok);
        sqlite3_bind_text(satir, ++i, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(satir, ++i, 2);
        sqlite3_bind_double(satir, ++i, tutar / 2);
        for (double v : { tutar, tutar * 0.2, tutar * 1.2, tutar * 1.2 })
            sqlite3_bind_double(satir, ++i, v);
        sqlite3_bind_int(satir, ++i, silindi);
        sqlite3_bind_int(satir, ++i, odenen);
        bench::check(db, sqlite3_step(satir), SQLITE_DONE);
        sqlite3_reset(satir);
    };
    for (int f = 1; f <= kFaturalar; ++f) {
        const std::string no = "FTR" + std::to_string(f);
        sqlite3_bind_int(baslik, 1, f);
        sqlite3_bind_text(baslik, 2, no.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(baslik), SQLITE_DONE);
        sqlite3_reset(baslik);
        for (int k = 0; k < kKalemler; ++k)
            yaz(3, "TRY", f, 1 + (f * 7 + k) % 300, 10.0 + k, 0, 0);
        yaz(3, "TRY", f, 1, 99, 1, 0); // deleted
        yaz(2, "TRY", f, 0, 240, 0, 0); // the posting row
        yaz(0, "TRY", f, 0, 100, 0, f); // payments (their TUTAR is 120)
        yaz(0, "USD", f, 0, 30, 0, f);
    }
    for (int i = 0; i < kDigerSatirlar; ++i)
        yaz(i % 2 ? 1 : 0, "TRY", 0, 1 + i % 300, 5, 0, 0);
    sqlite3_finalize(baslik);
    sqlite3_finalize(satir);
    bench::commitAndClose(db);
}

// Runs a statement on raw SQLite and reads it to its end; the rows read.
int hamOku(sqlite3* raw, const QByteArray& sql, const QVariantList& params, double& okunan)
{
    sqlite3_stmt* st = bench::prepare(raw, sql.constData());
    bench::bindParams(raw, st, params);
    int satir = 0, rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        okunan += bench::readRow(st);
        ++satir;
    }
    bench::check(raw, rc, SQLITE_DONE);
    sqlite3_finalize(st);
    return satir;
}

void BM_FaturaMuhasebeDetaylari(benchmark::State& state)
{
    bench::BenchCompany sirket(muhasebeSirketiDoldur);
    db::Dataset kalem, bakiye;
    fnk_FaturaListeKalemAlanlariKur(kalem);
    // The statements as the connection runs them: the SQL layer's text after the engine's adaptation.
    if (!fnk_FaturaMuhasebeDetayAc(kalem, bakiye, 1, u"TRY"_s)) {
        state.SkipWithError("the detail reads failed");
        return;
    }
    const QByteArray kalemSql = adaptJetToSqlite(kalem.sqlText()).toUtf8();
    const QByteArray bakiyeSql = adaptJetToSqlite(bakiye.sqlText()).toUtf8();

    SideBySide sides;
    int hamSatir = 0, satir = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        double okunan = 0;
        hamSatir = 0;
        for (int f = 1; f <= kFaturalar; ++f) {
            hamSatir += hamOku(sirket.raw, kalemSql, { f }, okunan);
            hamSatir += hamOku(sirket.raw, bakiyeSql, { f, u"TRY"_s, f }, okunan);
        }
        benchmark::DoNotOptimize(okunan);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        satir = 0;
        double odenen = 0;
        for (int f = 1; f <= kFaturalar; ++f) {
            if (!fnk_FaturaMuhasebeDetayAc(kalem, bakiye, f, u"TRY"_s)) {
                state.SkipWithError("the detail reads failed");
                return;
            }
            satir += kalem.recordCount() + bakiye.recordCount();
            odenen += bakiye.fieldByName(u"calc_OdenenTutar"_s)->asFloat();
        }
        sides.add(state, hamSure, bench::secondsSince(t1));
        if (satir != hamSatir || satir != kFaturalar * (kKalemler + 1) || odenen != 120.0 * kFaturalar) {
            const std::string neden = "the two sides read different rows: " + std::to_string(satir) + " vs "
                + std::to_string(hamSatir) + ", paid " + std::to_string(odenen);
            state.SkipWithError(neden.c_str());
            break;
        }
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = satir;
    kalem.close();
    bakiye.close();
}
BENCHMARK(BM_FaturaMuhasebeDetaylari)
    ->UseManualTime()
    ->Iterations(bench::iterations(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
