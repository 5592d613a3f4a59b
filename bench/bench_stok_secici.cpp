// The stock picker's search without filters over 10,000 cards and a 1,000,000-row journal (about
// 100 rows a card, one in ten a warehouse transfer, some invoice posting rows and order lines):
// the picker's statement opened through the SQL layer into a dataset with the computed remainder
// and status, against a hand-written statement on raw prepared SQLite with the same functions and
// collation: the counted rows summed per card, then joined to the cards. Both sides read every
// row; their cards and sums must be the same. The best iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/data/FonkDB.h"
#include "stok/StokArama.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kKartlar = bench::size(10000, 100);
const int kSatirlar = bench::size(1000000, 10000);

void stokSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    bench::exec(db, "INSERT INTO vq_1_1_GRUPLAR (GRUP_TURKODU, GRUPADI) VALUES ('StokGrup_1', 'İÇECEK')");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,STOKTURKODU,GRUP_ID1,ESKISTOK,SILINDI) "
        "VALUES (?,?,?,?,?,?,?)");
    for (int i = 0; i < kKartlar; ++i) {
        const std::string ad = "ÜRÜN " + std::to_string(rnd() % 5000) + " " + std::to_string(i);
        const std::string kod = "S" + std::to_string(100000 + i);
        const std::string barkod = std::to_string(8690000000000LL + i);
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, barkod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, rnd() % 100 < 5 ? 1 : 0); // a few service cards
        sqlite3_bind_int(st, 5, rnd() % 2);
        sqlite3_bind_int(st, 6, rnd() % 100 < 2 ? 1 : 0);
        sqlite3_bind_int(st, 7, rnd() % 100 < 2 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // The stored quantities as the posting core leaves them: the in side fills the incoming one.
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,TARIH,ISLEMKODU,HAREKETTURKODU,MIKTAR,BFIYAT,"
        "CALC_GIRENSTOKMIK,CALC_CIKANSTOKMIK,DEPOTRANSFERISLEMI,STOKADI,PARABIRIMID,SILINDI) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,'TRY',?)");
    for (int i = 0; i < kSatirlar; ++i) {
        const quint32 r = rnd() % 100;
        const bool transfer = r < 10;
        const int tur = transfer ? 1 : r < 14 ? 2 : r < 18 ? 201 : r < 60 ? 3 : r < 85 ? 1 : r < 95 ? 7 : 9;
        const int islem = int(rnd() % 2);
        const double miktar = double(rnd() % 10000) / 100.0;
        sqlite3_bind_int(st, 1, 1 + int(rnd() % 1000));
        sqlite3_bind_int(st, 2, 1 + int(rnd() % kKartlar));
        sqlite3_bind_double(st, 3, 45000.0 + i / 1000);
        sqlite3_bind_int(st, 4, islem);
        sqlite3_bind_int(st, 5, tur);
        sqlite3_bind_double(st, 6, miktar);
        sqlite3_bind_double(st, 7, 12.5);
        sqlite3_bind_double(st, 8, islem == 1 ? miktar : 0);
        sqlite3_bind_double(st, 9, islem == 0 ? miktar : 0);
        sqlite3_bind_int(st, 10, transfer ? 1 : 0);
        sqlite3_bind_text(st, 11, "ÜRÜN", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 12, rnd() % 100 < 1 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// A card of the list: id and both sums in thousandths.
using KartSatiri = std::tuple<int, qint64, qint64>;
qint64 binde(double v)
{
    return qint64(std::llround(v * 1000));
}

// The same rows written by hand: sums per card of the counted rows, then the live stock cards.
constexpr const char* kElYazisi = "SELECT k.STOKID, k.STOKKODUTXT, k.BARKOD, k.STOKADI, k.STOKBIRIM, k.ACIKLAMA, "
                                  "k.STOKTURKODU, k.ALISFIYAT1, k.SATISFIYAT1, k.PERK_SATISFIYAT, "
                                  "k.KDVDAHILALISFIYAT, k.KDVDAHILSATISFIYAT, k.KDVDAHILPERKSATISFIYAT, k.KDVORAN, "
                                  "k.SILINDI, k.SILINDI_TARIHSAAT, k.BARKODTURID, k.BARKODUZUNLUK, k.ESKISTOK, "
                                  "k.SIKKULLANILAN, k.BARKODMIKTARBOLEN, k.HIZLISATIS_FAVORIYAP, k.GRUP_ID1, "
                                  "k.GRUPADI1, k.URLRESIM1, k.STOK_ICON_INDEX, k.DEFAULT_ISLEMKODU, k.OZELKOD1, "
                                  "k.OZELKOD2, k.OZELKOD3, k.EKALAN1, k.EKALAN2, k.EKALAN3, k.EKALAN4, k.EKALAN5, "
                                  "k.STOKBIRIMKODU, "
                                  "(SELECT GRUPADI FROM vq_1_1_GRUPLAR g WHERE g.GRUP_ID=k.GRUP_ID1 "
                                  "AND g.GRUP_TURKODU='StokGrup_1') AS HSB_GRUPADI, "
                                  "COALESCE(b.GIR, 0) AS HSB_GIRSTOKMIK, COALESCE(b.CIK, 0) AS HSB_CIKSTOKMIK "
                                  "FROM vq_1_1_STOKKART k LEFT JOIN ("
                                  "SELECT STOKID, SUM(CALC_GIRENSTOKMIK) AS GIR, SUM(CALC_CIKANSTOKMIK) AS CIK "
                                  "FROM vq_1_1_CARIHAREKET WHERE SILINDI=0 AND STOKID>0 AND HAREKETTURKODU<100 "
                                  "AND HAREKETTURKODU<>2 AND DEPOTRANSFERISLEMI=0 GROUP BY STOKID) b "
                                  "ON b.STOKID=k.STOKID "
                                  "WHERE k.SILINDI=0 AND k.STOKTURKODU=0 AND k.ESKISTOK=0 "
                                  "ORDER BY k.STOKADI, k.STOKID";

void BM_StokSeciciArama(benchmark::State& state)
{
    bench::BenchCompany sirket(stokSirketiDoldur);
    sqlite3_stmt* el = bench::prepare(sirket.raw, kElYazisi);
    const int id = bench::columnIndex(el, "STOKID"), gir = bench::columnIndex(el, "HSB_GIRSTOKMIK"),
              cik = bench::columnIndex(el, "HSB_CIKSTOKMIK");

    db::Dataset liste;
    fnk_StokSecAlanlariKur(liste);
    const int durum = liste.fieldIndex(u"CALC_StokDurumu"_s);

    SideBySide sides;
    std::vector<KartSatiri> ham, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ham.clear();
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(el)) == SQLITE_ROW) {
            okunan += bench::readRow(el);
            ham.emplace_back(sqlite3_column_int(el, id), binde(sqlite3_column_double(el, gir)),
                binde(sqlite3_column_double(el, cik)));
        }
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_reset(el);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        QVariantList params;
        liste.close();
        liste.setConnection(nullptr);
        liste.setSql(fnk_StokSecSorgusu({}, params));
        liste.setParams(params);
        if (!TFonkDB::fnk_tblOPEN(liste)) {
            state.SkipWithError("the search failed");
            break;
        }
        for (int r = 0; r < liste.recordCount(); ++r) // the status as the grid reads it
            benchmark::DoNotOptimize(liste.valueAt(r, durum));
        sides.add(state, hamSure, bench::secondsSince(t1));

        bizim.clear();
        for (int r = 0; r < liste.recordCount(); ++r)
            bizim.emplace_back(liste.valueAt(r, liste.fieldIndex(u"STOKID"_s)).toInt(),
                binde(liste.valueAt(r, liste.fieldIndex(u"HSB_GIRSTOKMIK"_s)).toDouble()),
                binde(liste.valueAt(r, liste.fieldIndex(u"HSB_CIKSTOKMIK"_s)).toDouble()));
        if (bizim != ham) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = double(bizim.size());
    sqlite3_finalize(el);
    liste.close();
}
BENCHMARK(BM_StokSeciciArama)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
