// "Siparişi Olan Cariler" over 50,000 order lines of 2,000 accounts and 100,000 invoice lines made
// from them (most lines wholly invoiced, some partly, some not at all, a few invoice lines
// deleted): the account search opened through the SQL layer into its dataset, against a
// hand-written statement on raw SQLite that sums the live invoice lines per order line first and
// then joins them to the order lines and the accounts. Both sides must give the same accounts;
// the best iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "belge/siparis/SiparisRaporKurallari.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kSiparisKalemleri = bench::size(50000, 1000);
const int kCariler = bench::size(2000, 100);

void siparisSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_ChKart (UNVAN,CHKODUTXT,GRUP_ID1,SEHIR1,VERGINO,CARIHESAPTURID) VALUES (?,?,0,?,?,0)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string unvan = "MÜŞTERİ " + std::to_string(i) + " TİC. LTD. ŞTİ.";
        const std::string kod = "C-" + std::to_string(10000 + i);
        const std::string vergi = std::to_string(1000000000LL + i * 7);
        sqlite3_bind_text(st, 1, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "İZMİR", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, vergi.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // Order lines first (ids 1 .. n), ten to an order; then two invoice lines per order line.
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,CARIID,SIPARISID,FATURAID,BAGLI_SIP_KALEM,"
        "STOKID,STOKADI,MIKTAR,MIKTAR2,BFIYAT,TARIH,PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,10,?,'TRY',?)");
    const auto satir = [&](int tur, int islem, int cari, int siparis, int fatura, int bagli, double miktar,
                           int silindi, int gun) {
        sqlite3_bind_int(st, 1, tur);
        sqlite3_bind_int(st, 2, islem);
        sqlite3_bind_int(st, 3, cari);
        sqlite3_bind_int(st, 4, siparis);
        sqlite3_bind_int(st, 5, fatura);
        sqlite3_bind_int(st, 6, bagli);
        sqlite3_bind_int(st, 7, 1 + int(rnd() % 500));
        sqlite3_bind_text(st, 8, "ÜRÜN", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 9, miktar);
        sqlite3_bind_double(st, 10, miktar);
        sqlite3_bind_double(st, 11, toJetDate(QDate(2025, 1, 1).addDays(gun), QTime(0, 0)));
        sqlite3_bind_int(st, 12, silindi);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    };
    std::vector<double> miktarlar(kSiparisKalemleri);
    std::vector<int> cariler(kSiparisKalemleri);
    for (int i = 0; i < kSiparisKalemleri; ++i) {
        const int siparis = 1 + i / 10;
        cariler[i] = 1 + int((siparis * 7919u) % kCariler);
        miktarlar[i] = 1 + rnd() % 20;
        satir(201, rnd() % 4 == 0 ? 1 : 0, cariler[i], siparis, 0, 0, miktarlar[i], rnd() % 50 == 0, i / 100);
    }
    for (int i = 0; i < kSiparisKalemleri; ++i) {
        const quint32 r = rnd() % 100;
        // 90 of 100 wholly invoiced in two halves, 6 partly, 4 not at all (their share of invoice
        // lines goes to the deleted ones).
        const double yarim = miktarlar[i] / 2;
        const int fatura = 1 + i / 8;
        const int siparis = 1 + i / 10;
        if (r < 90) {
            satir(3, 0, cariler[i], siparis, fatura, i + 1, yarim, 0, i / 100);
            satir(3, 0, cariler[i], siparis, fatura, i + 1, yarim, 0, i / 100);
        } else if (r < 96) {
            satir(3, 0, cariler[i], siparis, fatura, i + 1, yarim, 0, i / 100);
            satir(3, 0, cariler[i], siparis, fatura, i + 1, yarim, 1, i / 100);
        } else {
            satir(3, 0, cariler[i], siparis, fatura, i + 1, yarim, 1, i / 100);
            satir(3, 0, cariler[i], siparis, fatura, i + 1, yarim, 1, i / 100);
        }
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The hand-written aggregate-then-join.
const char* kHam = "SELECT a.CARIID, c.UNVAN FROM ("
                   " SELECT o.CARIID AS CARIID FROM vq_1_1_CARIHAREKET o"
                   " LEFT JOIN (SELECT BAGLI_SIP_KALEM AS K, SUM(MIKTAR) AS S FROM vq_1_1_CARIHAREKET"
                   "  WHERE BAGLI_SIP_KALEM<>0 AND SILINDI=0 GROUP BY BAGLI_SIP_KALEM) f ON f.K=o.CARIHAREKETID"
                   " WHERE o.HAREKETTURKODU=201 AND o.SILINDI=0 AND o.SIPARISID<>0"
                   "  AND o.MIKTAR-IFNULL(f.S,0)>0.000001"
                   " GROUP BY o.CARIID) a LEFT JOIN vq_1_1_ChKart c ON c.CARIID=a.CARIID";

void BM_SiparisOlanCariler(benchmark::State& state)
{
    bench::BenchCompany sirket(siparisSirketiDoldur);
    db::Dataset cariler;
    fnk_SiparisOlanCarilerAlanlariKur(cariler);

    SideBySide sides;
    int satir = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = bench::prepare(sirket.raw, kHam);
        QStringList ham;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            ham << QString::number(sqlite3_column_int(st, 0)) + u'|'
                    + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        bench::check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
        const double hamSure = bench::secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!fnk_SiparisOlanCarilerAc(cariler, {})) {
            state.SkipWithError("the search failed");
            break;
        }
        QStringList bizim;
        for (int i = 0; i < cariler.recordCount(); ++i)
            bizim << cariler.valueAt(i, cariler.fieldIndex(u"CARIID"_s)).toString() + u'|'
                    + cariler.valueAt(i, cariler.fieldIndex(u"JNCR_UNVAN"_s)).toString();
        sides.add(state, hamSure, bench::secondsSince(t1));

        ham.sort();
        bizim.sort();
        satir = int(bizim.size());
        if (ham != bizim || ham.isEmpty()) {
            state.SkipWithError("the two sides found different accounts");
            break;
        }
    }
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = satir;
    cariler.close();
}
BENCHMARK(BM_SiparisOlanCariler)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
