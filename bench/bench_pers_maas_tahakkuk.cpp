// The monthly salary accrual run on a large company: 2,000 persons (a third of them partly accrued
// in March) beside 20,000 account cards, in a journal of 1,000,000 rows of which 100,000 are
// salary rows. Ours: the run through its rules, the SQL layer and the counter, in one transaction.
// Raw: the same in raw sqlite3 with the program's SQL functions registered: the persons, the same
// translated month sum bound per person, the counter raised and read back, the same row inserted,
// all in one transaction. Both sides must write the same persons with the same amounts; after
// each side the written rows and the counter are taken away again and the log checkpointed,
// untimed.
//
// BM_PersMaasTahakkuk: target ratio 1.5.
// BM_PersMaasTahakkukOlcek: the run at 10,000 and at 1,000,000 journal rows: each person's month
// comes off the journal's index (CARIID, HAREKETTURKODU, TARIH), which reads the person's salary rows
// of the month only, so the larger journal costs at most 1.3 times the smaller; the query plan of
// the month sum is read to show it. The 2,000 inserts land in the journal's indexes, which are some
// hundred times larger in the large file: the raw side's own growth over the same two files is
// measured beside ours (raw_ratio), and ours over raw at each size (small_vs_raw, large_vs_raw)
// shows whether the growth is the engine's or the program's.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/data/FonkDB.h"
#include "core/data/OtoKod.h"
#include "personel/MaasDurumKurallari.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPersonel = 2000;
constexpr int kCariler = 20000;
// 2026-03-01 and 2026-04-01 as the journal's day numbers.
constexpr double kMart = 46082.0;
constexpr double kNisan = 46113.0;

void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db,
        "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,CARIHESAPTURID,PRS_MAAS,ESKICARI,SILINDI) VALUES (?,?,?,?,?,0)");
    for (int i = 0; i < kPersonel + kCariler; ++i) {
        const bool personel = i < kPersonel;
        const std::string ad = (personel ? "PERSONEL " : "MÜŞTERİ ") + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 2, ("P" + std::to_string(100000 + i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(kart, 3, personel ? 1 : 0);
        sqlite3_bind_double(kart, 4, personel ? 20000.0 + (i % 40) * 250.0 : 0.0);
        sqlite3_bind_int(kart, 5, personel && i % 25 == 0);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,ODEMEKODU,"
        "PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,'TRY',0)");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    // A third of the persons have part of March accrued.
    for (int p = 1; p <= kPersonel; p += 3) {
        sqlite3_bind_int(st, 1, p);
        sqlite3_bind_double(st, 2, kMart + double(rnd() % 28));
        sqlite3_bind_double(st, 3, 0);
        sqlite3_bind_double(st, 4, 5000);
        sqlite3_bind_double(st, 5, 5000);
        sqlite3_bind_int(st, 6, 1);
        sqlite3_bind_int(st, 7, 50);
        sqlite3_bind_int(st, 8, 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    // Every tenth row a salary row of the two years before March; the rest account rows.
    for (int i = 0; i < satirlar - (kPersonel + 2) / 3; ++i) {
        const bool maas = i % 10 == 0;
        const double tutar = double(1 + rnd() % 100000) / 100.0;
        const int islem = int(rnd() % 2);
        sqlite3_bind_int(st, 1, maas ? 1 + int(rnd() % kPersonel) : kPersonel + 1 + int(rnd() % kCariler));
        sqlite3_bind_double(st, 2, kMart - 730 + double(rnd() % 730) + double(rnd() % 24) / 24.0);
        sqlite3_bind_double(st, 3, islem ? 0 : tutar);
        sqlite3_bind_double(st, 4, islem ? tutar : 0);
        sqlite3_bind_double(st, 5, tutar);
        sqlite3_bind_int(st, 6, islem);
        sqlite3_bind_int(st, 7, maas ? 50 : int(rnd() % 2));
        sqlite3_bind_int(st, 8, maas && !islem ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

TMaasDurumArama mart()
{
    TMaasDurumArama a;
    a.ay = 3;
    a.yil = 2026;
    a.eskiKosulu = false;
    return a;
}

// Person and amount in cents of each written row.
using Yazilan = std::vector<std::pair<int, qint64>>;

class Ham {
public:
    explicit Ham(sqlite3* raw)
        : m_raw(raw)
        , m_toplamSql(adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(fnk_MaasAyToplamiSorgusu())).toStdString())
    {
        m_kisiler = bench::prepare(raw,
            "SELECT tblMAIN.CARIID, tblMAIN.UNVAN, tblMAIN.PRS_MAAS FROM vq_1_1_ChKart AS tblMAIN "
            "WHERE tblMAIN.CARIHESAPTURID=1 AND tblMAIN.SILINDI<>1 ORDER BY tblMAIN.UNVAN, tblMAIN.CARIID");
        m_toplam = bench::prepare(raw, m_toplamSql.c_str());
        m_sayac = bench::prepare(raw, "UPDATE vq_1_1_Kodlar SET SAYI=COALESCE(SAYI,0)+1 WHERE KODADI=? AND YIL=?");
        m_sayacEkle = bench::prepare(
            raw, "INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) VALUES (?,1,'',6,?)");
        m_sayacOku = bench::prepare(raw, "SELECT METIN,SAYI,KODHANESIUZUNLUK FROM vq_1_1_Kodlar WHERE KODADI=? AND YIL=?");
        m_ekle = bench::prepare(raw,
            "INSERT INTO vq_1_1_CARIHAREKET (REF_NO, CARIID, UNVAN, TARIH, SAAT, ACIKLAMA, BORC, ALACAK, TUTAR, "
            "ISLEMKODU, ODEMEKODU, HAREKETTURKODU, EVRAKNO, PARABIRIMID) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 0, 50, "
            "?, 'TRY')");
    }
    ~Ham()
    {
        for (sqlite3_stmt* s : { m_kisiler, m_toplam, m_sayac, m_sayacEkle, m_sayacOku, m_ekle })
            sqlite3_finalize(s);
    }
    int calistir()
    {
        const std::string yil = std::to_string(QDate::currentDate().year());
        const std::string aciklama = "MART AYI MAAŞ TAHAKKUKU";
        bench::exec(m_raw, "BEGIN");
        int yazilan = 0;
        while (sqlite3_step(m_kisiler) == SQLITE_ROW) {
            const int id = sqlite3_column_int(m_kisiler, 0);
            const std::string unvan = bench::columnText(m_kisiler, 1);
            const double maas = std::round(sqlite3_column_double(m_kisiler, 2) * 100) / 100;
            if (maas <= 0)
                continue;
            sqlite3_bind_int(m_toplam, 1, id);
            sqlite3_bind_double(m_toplam, 2, kMart);
            sqlite3_bind_double(m_toplam, 3, kNisan);
            bench::check(m_raw, sqlite3_step(m_toplam), SQLITE_ROW);
            const double kalan = std::round((maas - sqlite3_column_double(m_toplam, 0)) * 100) / 100;
            sqlite3_reset(m_toplam);
            if (kalan <= 0)
                continue;
            for (sqlite3_stmt* s : { m_sayac, m_sayacOku }) {
                sqlite3_bind_text(s, 1, "PersHareketEvrakNo", -1, SQLITE_STATIC);
                sqlite3_bind_text(s, 2, yil.c_str(), -1, SQLITE_TRANSIENT);
            }
            bench::check(m_raw, sqlite3_step(m_sayac), SQLITE_DONE);
            sqlite3_reset(m_sayac);
            if (sqlite3_changes(m_raw) == 0) {
                sqlite3_bind_text(m_sayacEkle, 1, "PersHareketEvrakNo", -1, SQLITE_STATIC);
                sqlite3_bind_text(m_sayacEkle, 2, yil.c_str(), -1, SQLITE_TRANSIENT);
                bench::check(m_raw, sqlite3_step(m_sayacEkle), SQLITE_DONE);
                sqlite3_reset(m_sayacEkle);
            }
            bench::check(m_raw, sqlite3_step(m_sayacOku), SQLITE_ROW);
            const std::string evrak = bench::columnText(m_sayacOku, 0)
                + fnk_OneSifirKoy(sqlite3_column_int64(m_sayacOku, 1), sqlite3_column_int(m_sayacOku, 2)).toStdString();
            sqlite3_reset(m_sayacOku);
            const std::string ref = fnk_RefNoUret().toStdString();
            sqlite3_bind_text(m_ekle, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(m_ekle, 2, id);
            sqlite3_bind_text(m_ekle, 3, unvan.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(m_ekle, 4, kMart);
            sqlite3_bind_double(m_ekle, 5, kMart + 0.5);
            sqlite3_bind_text(m_ekle, 6, aciklama.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(m_ekle, 7, kalan);
            sqlite3_bind_double(m_ekle, 8, kalan);
            sqlite3_bind_text(m_ekle, 9, evrak.c_str(), -1, SQLITE_TRANSIENT);
            bench::check(m_raw, sqlite3_step(m_ekle), SQLITE_DONE);
            sqlite3_reset(m_ekle);
            ++yazilan;
        }
        sqlite3_reset(m_kisiler);
        bench::exec(m_raw, "COMMIT");
        return yazilan;
    }
    std::string plan() const
    {
        sqlite3_stmt* p = bench::prepare(m_raw, ("EXPLAIN QUERY PLAN " + m_toplamSql).c_str());
        std::string out;
        while (sqlite3_step(p) == SQLITE_ROW)
            out += bench::columnText(p, 3) + "\n";
        sqlite3_finalize(p);
        return out;
    }

private:
    sqlite3* m_raw;
    std::string m_toplamSql;
    sqlite3_stmt *m_kisiler = nullptr, *m_toplam = nullptr, *m_sayac = nullptr, *m_sayacEkle = nullptr,
                 *m_sayacOku = nullptr, *m_ekle = nullptr;
};

qint64 sonId(sqlite3* raw)
{
    sqlite3_stmt* s = bench::prepare(raw, "SELECT COALESCE(MAX(CARIHAREKETID),0) FROM vq_1_1_CARIHAREKET");
    bench::check(raw, sqlite3_step(s), SQLITE_ROW);
    const qint64 id = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return id;
}

// The rows written after `son`, then taken away with the counter.
Yazilan geriAl(sqlite3* raw, qint64 son)
{
    Yazilan out;
    sqlite3_stmt* s = bench::prepare(raw, "SELECT CARIID, ALACAK FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID>? ORDER BY CARIID");
    sqlite3_bind_int64(s, 1, son);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(sqlite3_column_int(s, 0), bench::cents(sqlite3_column_double(s, 1)));
    sqlite3_finalize(s);
    s = bench::prepare(raw, "DELETE FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID>?");
    sqlite3_bind_int64(s, 1, son);
    bench::check(raw, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    bench::exec(raw, "DELETE FROM vq_1_1_Kodlar WHERE KODADI='PersHareketEvrakNo'");
    // Each side starts on an empty write-ahead log: neither pays for the other's checkpoint.
    bench::exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)");
    return out;
}

struct Sirket {
    explicit Sirket(int satirlar)
        : s([satirlar](const QString& f) { doldur(f, satirlar); })
        , ham(s.raw)
        , son(sonId(s.raw))
    {
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Both sides write the same persons with the same amounts.
        const int bizim = fnk_MaasTahakkukEt(mart());
        const Yazilan bizimSatirlar = geriAl(s.raw, son);
        const int hamSayi = ham.calistir();
        ayni = bizim == kPersonel && bizim == hamSayi && bizimSatirlar == geriAl(s.raw, son);
    }
    bench::BenchCompany s;
    Ham ham;
    qint64 son;
    bool ayni = false;
};

void BM_PersMaasTahakkuk(benchmark::State& state)
{
    Sirket sirket(bench::size(1000000, 10000));
    if (!sirket.ayni) {
        state.SkipWithError("the two sides write different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sirket.ham.calistir());
        const double ham = bench::secondsSince(t0);
        geriAl(sirket.s.raw, sirket.son);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(fnk_MaasTahakkukEt(mart()));
        const double bizim = bench::secondsSince(t1);
        geriAl(sirket.s.raw, sirket.son);
        sides.add(state, ham, bizim);
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["persons"] = kPersonel;
}
BENCHMARK(BM_PersMaasTahakkuk)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

// The best of n runs of each side over one file, the sides taking turns.
struct Olcum {
    double bizim = 1e9;
    double ham = 1e9;
    std::string plan;
    bool ayni = false;
};

Olcum enIyiSureler(int satirlar, int n)
{
    Sirket sirket(satirlar);
    Olcum o;
    o.ayni = sirket.ayni;
    o.plan = sirket.ham.plan();
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        sirket.ham.calistir();
        o.ham = std::min(o.ham, bench::secondsSince(t0));
        geriAl(sirket.s.raw, sirket.son);
        const auto t1 = std::chrono::steady_clock::now();
        fnk_MaasTahakkukEt(mart());
        o.bizim = std::min(o.bizim, bench::secondsSince(t1));
        geriAl(sirket.s.raw, sirket.son);
    }
    return o;
}

void BM_PersMaasTahakkukOlcek(benchmark::State& state)
{
    for (auto _ : state) {
        const int n = bench::iterations(5);
        const Olcum kucuk = enIyiSureler(bench::size(10000, 5000), n);
        const Olcum buyuk = enIyiSureler(bench::size(1000000, 10000), n);
        if (!kucuk.ayni || !buyuk.ayni) {
            state.SkipWithError("the two sides write different rows");
            return;
        }
        if (buyuk.plan.find("CARIID_HAREKETTURKODU_TARIH (CARIID=? AND HAREKETTURKODU=? AND TARIH>? AND TARIH<?)")
            == std::string::npos) {
            state.SkipWithError(("the month's sums do not use the CARIID index:\n" + buyuk.plan).c_str());
            return;
        }
        state.SetIterationTime(buyuk.bizim);
        state.counters["small_ms"] = 1000 * kucuk.bizim;
        state.counters["large_ms"] = 1000 * buyuk.bizim;
        state.counters["ratio"] = buyuk.bizim / kucuk.bizim;
        state.counters["target"] = 1.3;
        state.counters["raw_small_ms"] = 1000 * kucuk.ham;
        state.counters["raw_large_ms"] = 1000 * buyuk.ham;
        state.counters["raw_ratio"] = buyuk.ham / kucuk.ham;
        state.counters["small_vs_raw"] = kucuk.bizim / kucuk.ham;
        state.counters["large_vs_raw"] = buyuk.bizim / buyuk.ham;
        state.SetLabel(buyuk.plan);
    }
}
BENCHMARK(BM_PersMaasTahakkukOlcek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
