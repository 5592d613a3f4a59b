// One account's statement on a large company: 100,000 balance rows of account 1 among a
// 1,000,000-row journal (other accounts, invoice lines, a few deleted rows, TRY and USD). Ours:
// the statement's rule opens the rows into its dataset, the grid's model carries the running
// balance columns, and every cell of "BAKİYE" is read once. Raw: the same statement on raw
// sqlite3, every column read, and a plain running-sum loop in the first row's currency. Both
// sides must agree on the row count, the final balance and the sum of all balance cells; the
// setup checks it before timing. The best iteration of each side decides.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "cari/CariEkstreKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "support/CompanyDbSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kSatirlar = bench::size(1000000, 2000);
const int kHesapSatiri = bench::size(100000, 200); // balance rows of account 1
const int kHesaplar = bench::size(5000, 50);

void doldur(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,VADETARIHI,ACIKLAMA,UNVAN,EVRAKNO,BORC,ALACAK,TUTAR,"
        "ISLEMKODU,HAREKETTURKODU,ODEMEKODU,PARABIRIMID,BAGLI_FATURAID,FATURAID,SILINDI) "
        "VALUES (?,?,?,?,'Akdeniz Tekstil A.Ş.',?,?,?,?,?,?,?,?,?,?,0)");
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < kSatirlar; ++i) {
        const double tutar = double(rnd() % 100000) / 100.0;
        const bool alacak = rnd() % 3 == 0;
        const bool hesap1 = i % 10 == 0;
        // Account 1: plain entries and invoice posting rows. Others: every kind, lines included.
        const int tur = hesap1 ? (rnd() % 4 == 0 ? 2 : 0) : int(rnd() % 8);
        const int cari = hesap1 ? 1 : 2 + int(rnd() % (kHesaplar - 1));
        const std::string evrak = "EV-" + std::to_string(i);
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_double(st, 2, 45000.0 + double(rnd() % 700));
        sqlite3_bind_double(st, 3, 45030.0 + double(rnd() % 700));
        sqlite3_bind_text(st, 4, tur == 2 ? "Satış Faturası" : "Cari hareket", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, alacak ? 0 : tutar);
        sqlite3_bind_double(st, 7, alacak ? tutar : 0);
        sqlite3_bind_double(st, 8, tutar);
        sqlite3_bind_int(st, 9, alacak ? 1 : 0);
        sqlite3_bind_int(st, 10, tur);
        sqlite3_bind_int(st, 11, alacak ? 1 : 0);
        sqlite3_bind_text(st, 12, rnd() % 20 ? "TRY" : "USD", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 13, tur == 2 ? i : 0);
        sqlite3_bind_int(st, 14, tur == 3 ? i : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

struct Sonuc {
    int satir = 0;
    qint64 sonBakiye = 0; // kuruş
    qint64 hucreToplami = 0; // kuruş, over every balance cell
    bool operator==(const Sonuc&) const = default;
};

qint64 kurus(double v)
{
    return std::llround(v * 100);
}

// The raw side: every column of every row read as the engine gives it (no copies kept), the
// balance summed in the first row's currency, rows of another currency without a balance.
Sonuc hamCalistir(sqlite3* raw, sqlite3_stmt* st, int borc, int alacak, int pb)
{
    Sonuc s;
    double bakiye = 0, toplam = 0;
    bench::SameAsFirst ilkParaBirimi;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        toplam += bench::readRow(st);
        ++s.satir;
        if (ilkParaBirimi(st, pb)) {
            bakiye += sqlite3_column_double(st, borc) - sqlite3_column_double(st, alacak);
            s.hucreToplami += kurus(bakiye);
        }
    }
    bench::check(raw, rc, SQLITE_DONE);
    sqlite3_reset(st);
    benchmark::DoNotOptimize(toplam);
    s.sonBakiye = kurus(bakiye);
    return s;
}

void BM_CariEkstre(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    db::Dataset hareket;
    fnk_EkstreHareketAlanlariKur(hareket);
    ui::DataGrid grid;
    grid.setDataSet(&hareket);
    const TYuruyenBakiyeAyari ayar;
    fnk_YuruyenBakiyeEkle(grid, ayar);
    TEkstreArama arama;
    arama.cariId = 1;
    const auto bizim = [&] {
        Sonuc r;
        if (!fnk_EkstreAc(hareket, arama))
            return r;
        r.satir = hareket.recordCount();
        for (int i = 0; i < r.satir; ++i) {
            const QVariant v = fnk_YuruyenBakiye(grid, ayar, i);
            if (!v.isNull())
                r.hucreToplami += kurus(v.toDouble());
        }
        r.sonBakiye = kurus(fnk_SonBakiye(grid, ayar).toDouble());
        return r;
    };
    const Sonuc ilk = bizim();

    // The same statement, columns in the same order.
    const QByteArray ham = TFonkDB::fnk_SQL_Suz(hareket.sqlText()).toUtf8();
    sqlite3_stmt* st = bench::prepare(s.raw, ham.constData());
    bench::check(s.raw, sqlite3_bind_int(st, 1, 1));
    const int borc = bench::columnIndex(st, "BORC"), alacak = bench::columnIndex(st, "ALACAK"),
              pb = bench::columnIndex(st, "PARABIRIMID");
    if (borc < 0 || alacak < 0 || pb < 0 || ilk.satir != kHesapSatiri) {
        state.SkipWithError("the statement is not the account's 100,000 rows");
        sqlite3_finalize(st);
        return;
    }
    if (!(ilk == hamCalistir(s.raw, st, borc, alacak, pb))) {
        state.SkipWithError("the two sides end on different balances");
        sqlite3_finalize(st);
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return hamCalistir(s.raw, st, borc, alacak, pb); }, bizim);
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = hareket.recordCount();
    sqlite3_finalize(st);
}
BENCHMARK(BM_CariEkstre)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
