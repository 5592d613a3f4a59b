// The stock balance cache working a queue of 1,000 posted lines.
//
// BM_StokOnbellekKuyrugu: 200 distinct cards of 500 rows each among a 1,000,000-row journal, each
// card queued five times. Ours: the queue filled as the posting core fills it and one tick (the
// sums, the card updates and each card's limit check). Raw: the 200 sums and updates on raw
// sqlite3. Target ratio <= 1.5.
//
// BM_StokOnbellekOlcegi: the same work for 20 cards of 500 rows each (1,000 queued lines), once in
// a journal of just those 10,000 rows and once among 1,000,000 rows: the sums are served by the
// STOKID index, so the large journal may cost at most 1.2 times the small one.
//
// Journal rows: kinds 1, 3, 7, 9 in and out (more in than out, so no card warns), with order lines
// (201), warehouse transfers and deleted rows mixed in that do not count.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "stok/StokBakiyeOnbellek.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKuyruk = 1000;
constexpr int kKartSatiri = 500; // rows of each queued card

struct Dolum {
    int satirlar; // the whole journal
    int kuyrukKartlari; // cards 1..n are queued, kKartSatiri rows each
    int digerKartlar; // the other rows' cards
};

void doldur(const QString& file, const Dolum& d)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db, "INSERT INTO vq_1_1_StokKart (STOKID,STOKADI,STOKBIRIM) VALUES (?,?,'ADET')");
    for (int i = 1; i <= d.kuyrukKartlari + d.digerKartlar; ++i) {
        const std::string ad = "Ürün " + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, ad.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,STOKADI,TARIH,HAREKETTURKODU,ISLEMKODU,MIKTAR,BFIYAT,"
        "CALC_GIRENSTOKMIK,CALC_CIKANSTOKMIK,DEPOTRANSFERISLEMI,SILINDI,PARABIRIMID) "
        "VALUES (?,?,'Ürün',?,?,?,?,12.5,?,?,?,?,'TRY')");
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    const int kuyrukSatiri = d.kuyrukKartlari * kKartSatiri;
    const int kinds[] = { 1, 3, 3, 3, 7, 9 };
    for (int i = 0; i < d.satirlar; ++i) {
        // The queued cards' rows spread evenly over the journal, as a year of posting lays them.
        const int adim = d.satirlar / kuyrukSatiri;
        const bool kuyrukta = i % adim == 0 && i / adim < kuyrukSatiri;
        const int stok = kuyrukta ? 1 + (i / adim) % d.kuyrukKartlari
                                  : d.kuyrukKartlari + 1 + int(rnd() % quint32(d.digerKartlar));
        const quint32 r = rnd() % 100;
        const int tur = r < 4 ? 201 : kinds[rnd() % 6];
        const bool giren = rnd() % 3 != 0;
        const double miktar = 1 + double(rnd() % 400) / 4.0;
        sqlite3_bind_int(st, 1, 1 + int(rnd() % 3000));
        sqlite3_bind_int(st, 2, stok);
        sqlite3_bind_double(st, 3, 45000.0 + i / 3000);
        sqlite3_bind_int(st, 4, tur);
        sqlite3_bind_int(st, 5, giren ? 1 : 0);
        sqlite3_bind_double(st, 6, miktar);
        sqlite3_bind_double(st, 7, giren ? miktar : 0);
        sqlite3_bind_double(st, 8, giren ? 0 : miktar);
        sqlite3_bind_int(st, 9, r >= 4 && r < 7 ? 1 : 0);
        sqlite3_bind_int(st, 10, r >= 7 && r < 9 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The queue of posted lines: each queued card kKuyruk / n times, interleaved.
QList<int> kuyruk(int kartlar)
{
    QList<int> k;
    for (int i = 0; i < kKuyruk; ++i)
        k << 1 + i % kartlar;
    return k;
}

// Ours: the queue filled as the posting core fills it, then one tick; the warnings are counted.
int bizimTik(TStokBakiyeOnbellek& o, const QList<int>& k, int& uyarilar)
{
    o.uyariGoster = [&uyarilar](const TStokLimitUyarisi&) { ++uyarilar; };
    for (int id : k)
        o.fnkAddStok_UpdateList(id, true);
    o.tmrUpdateStart.stop();
    o.tmrUpdateStartTimer();
    return uyarilar;
}

// The cache as stored, card -> remainder.
std::map<int, qint64> onbellek(sqlite3* raw, int kartlar)
{
    std::map<int, qint64> out;
    sqlite3_stmt* st = bench::prepare(raw, "SELECT STOKID, BKY_KALANSTOKMIK FROM vq_1_1_StokKart WHERE STOKID<=?");
    sqlite3_bind_int(st, 1, kartlar);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[sqlite3_column_int(st, 0)] = std::llround(sqlite3_column_double(st, 1) * 1000);
    sqlite3_finalize(st);
    return out;
}

// Raw: the distinct cards' sums and updates.
struct Ham {
    sqlite3* db;
    sqlite3_stmt* toplam;
    sqlite3_stmt* guncelle;
    Ham(sqlite3* d)
        : db(d)
    {
        toplam = bench::prepare(db,
            "SELECT IFNULL(SUM(CALC_GIRENSTOKMIK),0), IFNULL(SUM(CALC_CIKANSTOKMIK),0) FROM vq_1_1_CARIHAREKET "
            "WHERE STOKID=? AND SILINDI<>1 AND HAREKETTURKODU<100 AND HAREKETTURKODU IN (1,3,7,9) "
            "AND DEPOTRANSFERISLEMI=0");
        guncelle = bench::prepare(
            db, "UPDATE vq_1_1_StokKart SET BKY_GIRSTOKMIK=?, BKY_CIKSTOKMIK=?, BKY_KALANSTOKMIK=? WHERE STOKID=?");
    }
    ~Ham()
    {
        sqlite3_finalize(toplam);
        sqlite3_finalize(guncelle);
    }
    double calistir(int kartlar)
    {
        double s = 0;
        for (int id = 1; id <= kartlar; ++id) {
            sqlite3_bind_int(toplam, 1, id);
            bench::check(db, sqlite3_step(toplam), SQLITE_ROW);
            const double giren = sqlite3_column_double(toplam, 0), cikan = sqlite3_column_double(toplam, 1);
            sqlite3_reset(toplam);
            sqlite3_bind_double(guncelle, 1, giren);
            sqlite3_bind_double(guncelle, 2, cikan);
            sqlite3_bind_double(guncelle, 3, giren - cikan);
            sqlite3_bind_int(guncelle, 4, id);
            bench::check(db, sqlite3_step(guncelle), SQLITE_DONE);
            sqlite3_reset(guncelle);
            s += giren - cikan;
        }
        return s;
    }
};

void BM_StokOnbellekKuyrugu(benchmark::State& state)
{
    const int kartlar = bench::size(200, 10);
    const Dolum d { bench::size(1000000, 20000), kartlar, bench::size(20000, 100) };
    bench::BenchCompany s([&d](const QString& file) { doldur(file, d); });
    TStokBakiyeOnbellek o;
    const QList<int> k = kuyruk(kartlar);
    Ham ham(s.raw);
    int uyarilar = 0;
    // Both sides write the same cache.
    bizimTik(o, k, uyarilar);
    const std::map<int, qint64> bizim = onbellek(s.raw, kartlar);
    ham.calistir(kartlar);
    if (bizim != onbellek(s.raw, kartlar) || int(bizim.size()) != kartlar || uyarilar != 0) {
        state.SkipWithError("the two sides wrote different caches");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return ham.calistir(kartlar); }, [&] { return bizimTik(o, k, uyarilar); });
    sides.report(state, "ours_ms", 1.5);
}
BENCHMARK(BM_StokOnbellekKuyrugu)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_StokOnbellekOlcegi(benchmark::State& state)
{
    const int kartlar = 20;
    const Dolum kucuk { kartlar * kKartSatiri, kartlar, 0 };
    const Dolum buyuk { bench::size(1000000, 50000), kartlar, bench::size(20000, 100) };
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    for (const auto& [ad, dolum] : { std::pair { u"kucuk.fdata"_s, kucuk }, std::pair { u"buyuk.fdata"_s, buyuk } }) {
        createCompanyDatabase(dir.filePath(ad));
        doldur(dir.filePath(ad), dolum);
    }
    TStokBakiyeOnbellek o;
    const QList<int> k = kuyruk(kartlar);
    int uyarilar = 0;
    // The program's connection on the file; a first tick warms its cache, the second is timed.
    auto sure = [&](const QString& ad) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        bizimTik(o, k, uyarilar);
        const auto t0 = std::chrono::steady_clock::now();
        bizimTik(o, k, uyarilar);
        return bench::secondsSince(t0);
    };
    SideBySide sides;
    for (auto _ : state) {
        const double kucukSure = sure(u"kucuk.fdata"_s);
        sides.add(state, kucukSure, sure(u"buyuk.fdata"_s));
    }
    frmData().closeMain();
    if (uyarilar != 0)
        state.SkipWithError("a card warned");
    sides.report(state, "rows_1m_ms", 1.2, "rows_10k_ms");
}
BENCHMARK(BM_StokOnbellekOlcegi)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
