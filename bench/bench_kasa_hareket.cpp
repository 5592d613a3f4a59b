// A cash account's movements on a large company: 100,000 rows of one cash box among a
// 1,000,000-row journal in TRY and USD. Ours: the movement window's list (its statement through
// the SQL layer into its dataset, the grid's model) with the running balance forced to the last
// row. Raw: the same statement on raw sqlite3, every column read, and a plain running-sum loop in
// the first row's currency. Both sides must end on the same balance; the setup checks it before
// timing. The best iteration of each side decides.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "cari/kasa/KasaHareketU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/ui/DataGrid.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kSatirlar = bench::size(1000000, 2000);
const int kKasaSatiri = bench::size(100000, 200); // rows of cash box 1
constexpr int kKasalar = 40;

void doldur(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    bench::exec(db, "DELETE FROM vq_1_1_KASABANKATANIM");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_KASABANKATANIM (KASABANKAID,KASABANKATURU,KASABANKAADI,KASAKODUTXT,ACIKLAMA,"
        "ESKIKASABANKA,SILINDI) VALUES (?,?,?,?,'Günlük nakit',0,0)");
    for (int i = 1; i <= kKasalar; ++i) {
        const std::string ad = "Kasa " + std::to_string(i), kod = "K-" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + (i - 1) % 3);
        sqlite3_bind_text(st, 3, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, kod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,KASABANKAID,KASABANKAADI,TARIH,ODEMETARIHI,ACIKLAMA,UNVAN,"
        "EVRAKNO,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,ODEMEKODU,PARABIRIMID,SILINDI) "
        "VALUES (?,?,'Kasa',?,?,'Nakit Tahsilat','Akdeniz Tekstil A.Ş.',?,?,?,?,?,0,1,?,?)");
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < kSatirlar; ++i) {
        const double tutar = double(rnd() % 100000) / 100.0;
        const bool cikan = rnd() % 2;
        // Every tenth row is cash box 1's; the rest go to the other boxes or to no box.
        const int kasa = i % 10 == 0 ? 1 : (rnd() % 4 ? 2 + int(rnd() % (kKasalar - 1)) : 0);
        const std::string evrak = "EV-" + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % 5000));
        sqlite3_bind_int(st, 2, kasa);
        sqlite3_bind_double(st, 3, 45000.0 + i / 1000);
        sqlite3_bind_double(st, 4, 45000.0 + i / 1000);
        sqlite3_bind_text(st, 5, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, cikan ? tutar : 0);
        sqlite3_bind_double(st, 7, cikan ? 0 : tutar);
        sqlite3_bind_double(st, 8, tutar);
        sqlite3_bind_int(st, 9, cikan ? 0 : 1);
        sqlite3_bind_text(st, 10, rnd() % 5 ? "TRY" : "USD", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 11, rnd() % 50 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The raw side: every column of every row read as the engine gives it (no copies kept), the
// balance summed in the first row's currency. Returns the final balance in kuruş.
qint64 hamCalistir(sqlite3* raw, sqlite3_stmt* st, int alacak, int borc, int pb)
{
    double bakiye = 0, toplam = 0;
    bench::SameAsFirst ilkParaBirimi;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        toplam += bench::readRow(st);
        if (ilkParaBirimi(st, pb))
            bakiye += sqlite3_column_double(st, alacak) - sqlite3_column_double(st, borc);
    }
    bench::check(raw, rc, SQLITE_DONE);
    sqlite3_reset(st);
    benchmark::DoNotOptimize(toplam);
    return std::llround(bakiye * 100);
}

void BM_KasaHareketListesi(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    AktifDizin.dir_iniFile = s.dir.filePath(u"ini"_s) + u'/';
    TfrmKasaHareket form;
    form.fnk_FormShow1(0, 1, faitDefault);
    form.tmrArama->stop();
    form.tmrAramaTimer(); // the accounts of the kind, cash box 1 first, and its movements
    form.tmrBakiye->stop();
    auto* grid = form.findChild<ui::DataGrid*>(u"DBGCxCariHareket"_s);
    const auto bizim = [&] {
        form.fnk_HareketListele();
        form.tmrBakiye->stop();
        return std::llround(fnk_SonBakiye(*grid, form.bakiyeAyari()).toDouble() * 100);
    };

    // The same statement, columns in the same order.
    const QString sql = form.adoHareketCH.sqlText();
    const QByteArray ham = TFonkDB::fnk_SQL_Suz(sql).toUtf8();
    sqlite3_stmt* st = bench::prepare(s.raw, ham.constData());
    bench::check(s.raw, sqlite3_bind_int(st, 1, 1));
    const int alacak = bench::columnIndex(st, "ALACAK"), borc = bench::columnIndex(st, "BORC"),
              pb = bench::columnIndex(st, "PARABIRIMID");
    if (form.kasaBankaId() != 1 || alacak < 0 || borc < 0 || pb < 0) {
        state.SkipWithError("the list is not on cash box 1");
        return;
    }
    {
        const qint64 b = bizim();
        if (b != hamCalistir(s.raw, st, alacak, borc, pb) || form.adoHareketCH.recordCount() < kKasaSatiri * 9 / 10) {
            state.SkipWithError("the two sides end on different balances");
            return;
        }
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return hamCalistir(s.raw, st, alacak, borc, pb); }, bizim);
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = form.adoHareketCH.recordCount();
    sqlite3_finalize(st);
}
BENCHMARK(BM_KasaHareketListesi)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
