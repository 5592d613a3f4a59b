// The order form's lines over the stock benchmarks' 1,000,000-row journal: an order of 200 lines,
// 150 of them invoiced by one or two invoice lines (one in ten of those deleted). Ours: the form's
// line query opened into its dataset (account and stock columns joined, the two invoiced
// quantities by sub-select per line, the line amounts computed for every row). Raw: a hand-written
// LEFT JOIN of the invoice lines on BAGLI_SIP_KALEM with GROUP BY, the same columns otherwise,
// prepared on raw SQLite and read to its end. Both sides must read the same lines with the same
// invoiced quantities; the best iteration of each side decides the ratio. Target ratio <= 1.5.
#include "bench/StokBenchCompany.h"
#include "belge/siparis/SiparisGirisKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"
#include "stok/StokHareketSorgusu.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSiparisId = 1;
constexpr int kKalemler = 200;

void siparisliSirket(const QString& path)
{
    bench::stokSirketiDoldur(path);
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    bench::exec(db,
        "INSERT INTO vq_1_1_SIPARISBASLIK (SIPARISID,CARIID,HAREKETTURKODU,ISLEMKODU,EVRAKNO,PARABIRIMID) "
        "VALUES (1,7,200,0,'SA-1','TRY')");
    bench::exec(db, "INSERT INTO vq_1_1_FATURABASLIK (CARIID,HAREKETTURKODU,ISLEMKODU,EVRAKNO) VALUES (7,2,0,'F-1')");
    const sqlite3_int64 fatura = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,TARIH,ISLEMKODU,HAREKETTURKODU,SIPARISID,FATURAID,"
        "BAGLI_SIP_KALEM,FATURALANDI,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2,KDVORAN,STOKADI,PARABIRIMID,SILINDI) "
        "VALUES (7,?,46000,0,?,1,?,?,?,?,?,12.5,12.5,20,'ÜRÜN','TRY',?)");
    const auto yaz = [&](int stok, int tur, sqlite3_int64 ftr, sqlite3_int64 bagli, double miktar, bool silindi) {
        sqlite3_bind_int(st, 1, stok);
        sqlite3_bind_int(st, 2, tur);
        sqlite3_bind_int64(st, 3, ftr);
        sqlite3_bind_int64(st, 4, bagli);
        sqlite3_bind_int(st, 5, bagli != 0);
        sqlite3_bind_double(st, 6, miktar);
        sqlite3_bind_double(st, 7, miktar);
        sqlite3_bind_int(st, 8, silindi);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
        return sqlite3_last_insert_rowid(db);
    };
    for (int i = 0; i < kKalemler; ++i) {
        const int stok = 1 + (i * 37) % bench::kStokKartlari;
        const sqlite3_int64 kalem = yaz(stok, 201, 0, 0, 10 + i % 7, false);
        if (i % 4 == 3)
            continue;
        yaz(stok, 3, fatura, kalem, 4, false);
        if (i % 2 == 0)
            yaz(stok, 3, fatura, kalem, 1 + i % 3, i % 10 == 0);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

using Satir = std::tuple<int, qint64, qint64>; // line id, invoiced quantities in thousandths

qint64 binde(double v)
{
    return qint64(std::llround(v * 1000));
}

void BM_SiparisKalemleri(benchmark::State& state)
{
    bench::BenchCompany sirket(siparisliSirket);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    // The raw side: the movement lists' select with the invoice lines joined and grouped.
    QString secim = TFonkDB::fnk_SQL_Suz(fnk_StokHareketSecimi(0, false));
    secim.insert(secim.indexOf(u"\r\nFROM "_s), u", SUM(tblF.MIKTAR) AS SUM_MIKTAR_FTRLANAN, "
                                                  "SUM(tblF.MIKTAR2) AS SUM_MIKTAR2_FTRLANAN"_s);
    const QByteArray ham = adaptJetToSqlite(secim
        + u" LEFT JOIN vq_1_1_CARIHAREKET tblF ON tblF.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID AND tblF.SILINDI=0 "
          "WHERE tblMAIN.SIPARISID=? AND tblMAIN.HAREKETTURKODU=201 AND tblMAIN.SILINDI=0 "
          "GROUP BY tblMAIN.CARIHAREKETID ORDER BY tblMAIN.CARIHAREKETID"_s)
                               .toUtf8();

    db::Dataset liste;
    SideBySide sides;
    std::vector<Satir> hamSatirlar, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = bench::prepare(sirket.raw, ham.constData());
        sqlite3_bind_int(st, 1, kSiparisId);
        const int id = bench::columnIndex(st, "CARIHAREKETID");
        const int m1 = bench::columnIndex(st, "SUM_MIKTAR_FTRLANAN");
        const int m2 = bench::columnIndex(st, "SUM_MIKTAR2_FTRLANAN");
        hamSatirlar.clear();
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            okunan += bench::readRow(st);
            hamSatirlar.emplace_back(sqlite3_column_int(st, id), binde(sqlite3_column_double(st, m1)),
                binde(sqlite3_column_double(st, m2)));
        }
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        fnk_SiparisKalemleriAc(liste, kSiparisId);
        const int i = liste.fieldIndex(u"CARIHAREKETID"_s), a = liste.fieldIndex(u"SUM_MIKTAR_FTRLANAN"_s),
                  b = liste.fieldIndex(u"SUM_MIKTAR2_FTRLANAN"_s);
        bizim.clear();
        double hesap = 0;
        for (liste.first(); !liste.eof(); liste.next()) {
            bizim.emplace_back(liste.field(i)->asInteger(), binde(liste.field(a)->asFloat()),
                binde(liste.field(b)->asFloat()));
            hesap += liste.fieldByName(u"HSB_NetTutar"_s)->asFloat(); // the grid's computed amounts
        }
        benchmark::DoNotOptimize(hesap);
        sides.add(state, hamSure, bench::secondsSince(t1));
        if (bizim != hamSatirlar || int(bizim.size()) != kKalemler) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(bizim.size());
    liste.close();
}
BENCHMARK(BM_SiparisKalemleri)->UseManualTime()->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
