#pragma once
// The stock benchmarks' company: 10,000 cards (a few services, retired and deleted ones, half in a
// group) over a 1,000,000-row journal (about 100 rows a card, one in ten a warehouse transfer,
// some invoice posting rows and order lines, one in a hundred deleted and one in a hundred
// cancelled), its stored quantities and amounts as the posting core leaves them, written with raw
// SQLite. Smaller in the tests' smoke run.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline const int kStokKartlari = bench::size(10000, 100);
inline const int kStokSatirlari = bench::size(1000000, 10000);

inline void stokSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    bench::exec(db, "INSERT INTO vq_1_1_GRUPLAR (GRUP_TURKODU, GRUPADI) VALUES ('StokGrup_1', 'İÇECEK')");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,STOKTURKODU,GRUP_ID1,ESKISTOK,SILINDI) "
        "VALUES (?,?,?,?,?,?,?)");
    for (int i = 0; i < kStokKartlari; ++i) {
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

    // The stored quantities and amounts as the posting core leaves them: the in side fills the
    // incoming ones.
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,TARIH,ISLEMKODU,HAREKETTURKODU,MIKTAR,BFIYAT,"
        "CALC_GIRENSTOKMIK,CALC_CIKANSTOKMIK,DEPOTRANSFERISLEMI,STOKADI,PARABIRIMID,SILINDI,"
        "CALC_GIRENSTOKTUTAR,CALC_CIKANSTOKTUTAR,IPTAL) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,'TRY',?,?,?,?)");
    for (int i = 0; i < kStokSatirlari; ++i) {
        const quint32 r = rnd() % 100;
        const bool transfer = r < 10;
        const int tur = transfer ? 1 : r < 14 ? 2 : r < 18 ? 201 : r < 60 ? 3 : r < 85 ? 1 : r < 95 ? 7 : 9;
        const int islem = int(rnd() % 2);
        const double miktar = double(rnd() % 10000) / 100.0;
        sqlite3_bind_int(st, 1, 1 + int(rnd() % 1000));
        sqlite3_bind_int(st, 2, 1 + int(rnd() % kStokKartlari));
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
        sqlite3_bind_double(st, 13, islem == 1 ? miktar * 12.5 : 0);
        sqlite3_bind_double(st, 14, islem == 0 ? miktar * 12.5 : 0);
        sqlite3_bind_int(st, 15, i % 100 == 37 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// A card search of the stock screens side by side: the hand-written statement `elYazisi` read to
// its end on raw SQLite against our statement (`sorgu`) opened into `liste` with the computed
// status read as the grid reads it. Both sides' rows must be the same: the card id and the sums
// named in `toplamlar` (columns of both sides), in thousandths. Reports the ratio against `hedef`.
inline void stokAramaKarsilastir(benchmark::State& state, const char* elYazisi, db::Dataset& liste,
    const std::function<QString(QVariantList&)>& sorgu, const QStringList& toplamlar, double hedef)
{
    BenchCompany sirket(stokSirketiDoldur);
    sqlite3_stmt* el = prepare(sirket.raw, elYazisi);
    std::vector<int> kolonlar { columnIndex(el, "STOKID") };
    for (const QString& t : toplamlar)
        kolonlar.push_back(columnIndex(el, t.toUtf8().constData()));
    const auto binde = [](double v) { return qint64(std::llround(v * 1000)); };
    const int durum = liste.fieldIndex(QStringLiteral("CALC_StokDurumu"));

    SideBySide sides;
    std::vector<std::vector<qint64>> ham, bizim;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ham.clear();
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(el)) == SQLITE_ROW) {
            okunan += readRow(el);
            std::vector<qint64> satir { sqlite3_column_int(el, kolonlar[0]) };
            for (size_t i = 1; i < kolonlar.size(); ++i)
                satir.push_back(binde(sqlite3_column_double(el, kolonlar[i])));
            ham.push_back(std::move(satir));
        }
        check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_reset(el);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        QVariantList params;
        liste.close();
        liste.setConnection(nullptr);
        liste.setSql(sorgu(params));
        liste.setParams(params);
        if (!TFonkDB::fnk_tblOPEN(liste)) {
            state.SkipWithError("the search failed");
            break;
        }
        for (int r = 0; r < liste.recordCount(); ++r) // the status as the grid reads it
            benchmark::DoNotOptimize(liste.valueAt(r, durum));
        sides.add(state, hamSure, secondsSince(t1));

        bizim.clear();
        for (int r = 0; r < liste.recordCount(); ++r) {
            std::vector<qint64> satir { liste.valueAt(r, liste.fieldIndex(QStringLiteral("STOKID"))).toInt() };
            for (const QString& t : toplamlar)
                satir.push_back(binde(liste.valueAt(r, liste.fieldIndex(t)).toDouble()));
            bizim.push_back(std::move(satir));
        }
        if (bizim != ham) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", hedef);
    state.counters["rows"] = double(bizim.size());
    sqlite3_finalize(el);
    liste.close();
}

} // namespace bench
