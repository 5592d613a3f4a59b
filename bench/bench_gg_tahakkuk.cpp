// The monthly income and expense accrual view on a large company: 500 expense cards (and 100
// income cards beside them) with two years of entries and payments, 5,000 rows in all, in a
// journal of 1,000,000 rows whose other rows belong to stock cards. Ours: the view's search through
// its rules, the SQL layer and the dataset. Raw: the same translated statement, bound the same way,
// on raw sqlite3 with the program's SQL functions registered, every column of every row read. Both
// sides must give the same cards with the same sums.
//
// BM_GGTahakkuk: March of the expense side; target ratio 1.5.
// BM_GGTahakkukOlcek: the same search at 10,000 and at 1,000,000 journal rows: each card's month
// comes off the journal's index that starts with STOKID, so the larger journal costs at most 1.3
// times the smaller; the query plan is read to show it.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "gelirgider/GGTahakkukKurallari.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kGiderKartlari = 500;
constexpr int kGelirKartlari = 100;
constexpr int kStokKartlari = 2000;
constexpr int kGGSatirlari = 5000;

// 2026-01-01 as the journal's day number.
constexpr double kYilBasi = 46023.0;

void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db,
        "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,STOKTURKODU,DEFAULT_ISLEMKODU,GRUP_ID1,"
        "GG_HERAYYAPILIR,GG_TAHAKKUKGUNU,GG_ODEMEGUNU,SILINDI) VALUES (?,?,?,?,?,0,?,?,?,?)");
    const int kartlar = kGiderKartlari + kGelirKartlari + kStokKartlari;
    for (int i = 0; i < kartlar; ++i) {
        const bool gider = i < kGiderKartlari, gelir = !gider && i < kGiderKartlari + kGelirKartlari;
        const std::string ad = (gider ? "GİDER " : gelir ? "GELİR " : "ÜRÜN ") + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 2, ("K" + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 3, ("ABN" + std::to_string(100000 + i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(kart, 4, gider || gelir ? 5 : 0);
        sqlite3_bind_int(kart, 5, gider ? 1 : 0);
        sqlite3_bind_int(kart, 6, i % 3 == 0);
        sqlite3_bind_int(kart, 7, 1 + i % 28);
        sqlite3_bind_int(kart, 8, 1 + (i + 5) % 28);
        sqlite3_bind_int(kart, 9, i % 50 == 49 ? 1 : 0); // a few deleted
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,TARIH,BORC,ALACAK,TUTAR,MIKTAR,ISLEMKODU,HAREKETTURKODU,"
        "ODEMEKODU,PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,'TRY',?)");
    quint32 seed = 1618;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    // Every rows/gg-th row belongs to an income or expense card, so that both journals hold the
    // same 5,000 of them.
    const int adim = std::max(1, satirlar / kGGSatirlari);
    for (int i = 0; i < satirlar; ++i) {
        const bool gg = i % adim == 0 && i / adim < kGGSatirlari;
        const double tutar = double(1 + rnd() % 100000) / 100.0;
        int stok, islem, kind, odeme = 0;
        double borc = 0, alacak = 0, miktar = 1;
        if (gg) {
            stok = 1 + int(rnd() % (kGiderKartlari + kGelirKartlari));
            const bool gider = stok <= kGiderKartlari;
            kind = 8;
            odeme = rnd() % 2 ? 0 : 1;
            islem = (gider ? 1 : 0) ^ (odeme ? 1 : 0);
            (islem ? alacak : borc) = tutar;
            miktar = odeme ? 0 : 1;
        } else {
            stok = kGiderKartlari + kGelirKartlari + 1 + int(rnd() % kStokKartlari);
            kind = rnd() % 2 ? 1 : 3;
            islem = int(rnd() % 2);
            (islem ? alacak : borc) = tutar;
        }
        sqlite3_bind_int(st, 1, 1 + int(rnd() % 1000));
        sqlite3_bind_int(st, 2, stok);
        sqlite3_bind_double(st, 3, kYilBasi - 365 + double(rnd() % 730) + double(rnd() % 24) / 24.0);
        sqlite3_bind_double(st, 4, borc);
        sqlite3_bind_double(st, 5, alacak);
        sqlite3_bind_double(st, 6, tutar);
        sqlite3_bind_double(st, 7, miktar);
        sqlite3_bind_int(st, 8, islem);
        sqlite3_bind_int(st, 9, kind);
        sqlite3_bind_int(st, 10, odeme);
        sqlite3_bind_int(st, 11, rnd() % 100 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// Card, booked and paid in cents.
using Satir = std::tuple<int, qint64, qint64>;

std::vector<Satir> bizimSatirlar(db::Dataset& d)
{
    std::vector<Satir> out;
    const int id = d.fieldIndex(u"STOKID"_s), a = d.fieldIndex(u"HSB_BuAyTahakkuk"_s),
              b = d.fieldIndex(u"HSB_TopBorc"_s);
    for (int r = 0; r < d.recordCount(); ++r)
        out.emplace_back(
            d.valueAt(r, id).toInt(), bench::cents(d.valueAt(r, a).toDouble()), bench::cents(d.valueAt(r, b).toDouble()));
    return out;
}

class Ham {
public:
    Ham(sqlite3* raw, const db::Dataset& d)
        : m_raw(raw)
        , m_sql(adaptJetToSqlite(d.sqlText()).toUtf8())
    {
        m_st = bench::prepare(raw, m_sql.constData());
        bench::bindParams(raw, m_st, d.params());
        m_id = bench::columnIndex(m_st, "STOKID");
        m_buAy = bench::columnIndex(m_st, "HSB_BuAyTahakkuk");
        m_borc = bench::columnIndex(m_st, "HSB_TopBorc");
    }
    ~Ham() { sqlite3_finalize(m_st); }
    std::vector<Satir> satirlar()
    {
        std::vector<Satir> out;
        double hepsi = 0;
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            hepsi += bench::readRow(m_st);
            out.emplace_back(sqlite3_column_int(m_st, m_id), bench::cents(sqlite3_column_double(m_st, m_buAy)),
                bench::cents(sqlite3_column_double(m_st, m_borc)));
        }
        bench::check(m_raw, rc, SQLITE_DONE);
        sqlite3_reset(m_st);
        benchmark::DoNotOptimize(hepsi);
        return out;
    }
    std::string plan() const
    {
        sqlite3_stmt* p = bench::prepare(m_raw, ("EXPLAIN QUERY PLAN " + m_sql.toStdString()).c_str());
        std::string out;
        while (sqlite3_step(p) == SQLITE_ROW)
            out += bench::columnText(p, 3) + "\n";
        sqlite3_finalize(p);
        return out;
    }

private:
    sqlite3* m_raw;
    QByteArray m_sql;
    sqlite3_stmt* m_st = nullptr;
    int m_id = -1, m_buAy = -1, m_borc = -1;
};

TGGTahakkukArama mart()
{
    TGGTahakkukArama a;
    a.islemKodu = 1;
    a.yil = 2026;
    a.ay = 3;
    return a;
}

// Live expense cards: every one is listed.
const size_t kCanliGiderKartlari = kGiderKartlari - kGiderKartlari / 50;

void BM_GGTahakkuk(benchmark::State& state)
{
    bench::BenchCompany s([](const QString& f) { doldur(f, bench::size(1000000, 10000)); });
    db::Dataset liste;
    fnk_GGTahakkukAlanlariKur(liste);
    if (!fnk_GGTahakkukAc(liste, mart())) {
        state.SkipWithError("the view's search failed");
        return;
    }
    Ham ham(s.raw, liste);
    const auto bizim = bizimSatirlar(liste);
    if (bizim != ham.satirlar() || bizim.size() != kCanliGiderKartlari) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return ham.satirlar().size(); },
            [&] {
                fnk_GGTahakkukAc(liste, mart());
                return liste.recordCount();
            });
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = liste.recordCount();
}
BENCHMARK(BM_GGTahakkuk)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

double enIyiSure(int satirlar, int n, std::string& plan, bool& ayni)
{
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    db::Dataset liste;
    fnk_GGTahakkukAlanlariKur(liste);
    ayni = fnk_GGTahakkukAc(liste, mart());
    Ham ham(s.raw, liste);
    ayni = ayni && bizimSatirlar(liste) == ham.satirlar() && size_t(liste.recordCount()) == kCanliGiderKartlari;
    plan = ham.plan();
    double enIyi = 1e9;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fnk_GGTahakkukAc(liste, mart());
        enIyi = std::min(enIyi, bench::secondsSince(t0));
    }
    return enIyi;
}

void BM_GGTahakkukOlcek(benchmark::State& state)
{
    for (auto _ : state) {
        std::string kucukPlan, buyukPlan;
        bool kucukAyni = false, buyukAyni = false;
        const int n = bench::iterations(10);
        const double kucuk = enIyiSure(bench::size(10000, 5000), n, kucukPlan, kucukAyni);
        const double buyuk = enIyiSure(bench::size(1000000, 10000), n, buyukPlan, buyukAyni);
        if (!kucukAyni || !buyukAyni) {
            state.SkipWithError("the two sides give different rows");
            return;
        }
        if (buyukPlan.find("STOKID") == std::string::npos) {
            state.SkipWithError(("the month's sums do not use the STOKID index:\n" + buyukPlan).c_str());
            return;
        }
        state.SetIterationTime(buyuk);
        state.counters["small_ms"] = 1000 * kucuk;
        state.counters["large_ms"] = 1000 * buyuk;
        state.counters["ratio"] = buyuk / kucuk;
        state.counters["target"] = 1.3;
        state.SetLabel(buyukPlan);
    }
}
BENCHMARK(BM_GGTahakkukOlcek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
