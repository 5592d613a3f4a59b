// The account list on a large company: 10,000 account cards over a 1,000,000-row journal in TRY
// and USD. (1) The list's search without filters, through the list's own dataset and the SQL
// layer, against a hand-written aggregate-then-join (sums per account and currency first, then
// the cards) on raw sqlite3 with the same functions and collation. (2) One account's balance
// summary over its 100,000 rows against a hand-written one-pass aggregate. Both sides must give
// the same rows; the setup checks it before timing. The best iteration of each side decides.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "cari/CariBakiye.h"
#include "cari/CariListeleU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "platform/db/BackgroundRead.h"
#include "support/CompanyDbSupport.h"

#include <QCoreApplication>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kKartlar = bench::size(10000, 100);
const int kSatirlar = bench::size(1000000, 2000);
const int kTekKartSatiri = bench::size(100000, 200); // rows of card 1

void doldur(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    quint32 seed = 90210;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    bench::exec(db, "INSERT INTO vq_1_1_GRUPLAR (GRUP_TURKODU, GRUPADI) VALUES ('CariGrup_1', 'Toptancılar')");
    sqlite3_stmt* st = bench::prepare(
        db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,SEHIR1,TEL1,CARIHESAPTURID,GRUP_ID1) VALUES (?,?,?,?,0,?)");
    for (int i = 0; i < kKartlar; ++i) {
        // Titles out of id order, with Turkish letters, so the order is the collation's work.
        const std::string name = (i % 2 ? "ŞAHİN TİCARET " : "ÇELİK GIDA ") + std::to_string((i * 7919) % kKartlar);
        const std::string code = "120." + std::to_string(10000 + i);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, i % 3 ? "İstanbul" : "İzmir", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "0212 555 00 00", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 5, i % 4 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,BORC,ALACAK,HAREKETTURKODU,ODEMEKODU,PARABIRIMID,SILINDI) "
        "VALUES (?,?,?,?,?,?,?,?)");
    static const int turler[] = { 0, 0, 0, 1, 2, 2, 3, 4, 5, 7, 50, 201 };
    for (int i = 0; i < kSatirlar; ++i) {
        const int tur = turler[rnd() % 12];
        const double tutar = double(rnd() % 100000) / 100.0;
        const bool borc = rnd() % 2;
        sqlite3_bind_int(st, 1, i < kTekKartSatiri ? 1 : 2 + int(rnd() % (kKartlar - 1)));
        sqlite3_bind_double(st, 2, 45000.0 + i / 1000);
        sqlite3_bind_double(st, 3, borc ? tutar : 0);
        sqlite3_bind_double(st, 4, borc ? 0 : tutar);
        sqlite3_bind_int(st, 5, tur);
        sqlite3_bind_int(st, 6, int(rnd() % 3));
        sqlite3_bind_text(st, 7, rnd() % 5 ? "TRY" : "USD", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 8, rnd() % 50 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The list's search written by hand: sums per account and currency first, then the cards. Order
// ties (same title) fall back to the card and the currency on both sides.
sqlite3_stmt* hamListeSorgusu(sqlite3* raw)
{
    return bench::prepare(raw,
        "WITH B AS (SELECT CARIID, PARABIRIMID, SUM(BORC) AS SB, SUM(ALACAK) AS SA FROM vq_1_1_CARIHAREKET "
        "  WHERE SILINDI=0 AND HAREKETTURKODU NOT IN (3,7) AND HAREKETTURKODU<100 GROUP BY CARIID, PARABIRIMID) "
        "SELECT K.CARIID, B.PARABIRIMID, IFNULL(B.SB,0), IFNULL(B.SA,0), K.UNVAN, K.ADRES1, K.SEHIR1, K.ILCE1, "
        "  K.CHKODUTXT, K.TEL1, K.TEL2, K.TEL3, K.TEL4, K.VERGIDAIRESI, K.VERGINO, K.TCKIMLIK, K.YETKILI, "
        "  K.OZELKOD1, K.OZELKOD2, K.OZELKOD3, K.EPOSTA, K.GRUP_ID1, "
        "  (SELECT GRUPADI FROM vq_1_1_GRUPLAR G WHERE G.GRUP_ID=K.GRUP_ID1 AND G.GRUP_TURKODU='CariGrup_1') "
        "FROM vq_1_1_CHKART K LEFT JOIN B ON B.CARIID=K.CARIID "
        "WHERE K.CARIHESAPTURID=0 AND K.SILINDI=0 AND K.ESKICARI=0 AND K.DEVIRCARIHESABI=0 "
        "ORDER BY K.UNVAN LIMIT 100000");
}

// Each iteration runs the raw statement, then our side, and reports their best times' ratio
// against the target 2.0.
void yanYanaOlc(benchmark::State& state, sqlite3* raw, sqlite3_stmt* st, const std::function<int()>& bizim)
{
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return bench::rawSumRows(raw, st).size(); }, bizim);
    sides.report(state, "ours_ms", 2.0);
}

void BM_CariListeArama(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    TfrmCariListele liste;
    liste.adoCariList.afterOpen = nullptr; // the total is a statement of its own
    liste.findChild<QSpinBox*>(u"edt_SonucSayisi"_s)->setValue(100000); // every account and currency
    sqlite3_stmt* st = hamListeSorgusu(s.raw);
    // Identical rows, compared as sets per title order group (the same title may list its
    // currencies in either order).
    {
        liste.fnk_AramaYap();
        auto ours = bench::datasetSumRows(
            liste.adoCariList, u"CARIID"_s, u"JNCBky_PARABIRIMID"_s, u"HSB_Borc"_s, u"HSB_Alacak"_s);
        auto raw = bench::rawSumRows(s.raw, st);
        if (ours.size() != raw.size() || ours.empty()) {
            state.SkipWithError("the two sides give different row counts");
            return;
        }
        std::sort(ours.begin(), ours.end());
        std::sort(raw.begin(), raw.end());
        if (ours != raw) {
            state.SkipWithError("the two sides give different rows");
            return;
        }
    }
    yanYanaOlc(state, s.raw, st, [&] {
        liste.fnk_AramaYap();
        return liste.adoCariList.recordCount();
    });
    state.counters["rows"] = liste.adoCariList.recordCount();
    sqlite3_finalize(st);
}
BENCHMARK(BM_CariListeArama)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

// The same search as the list's search timer runs it: read on a worker with its own connection, the
// rows opened into the list's dataset when they arrive; timed from the start to the filled list.
// The worker reads the all-accounts total too (the list shows it with every result); the raw side
// does not, so the ratio carries that statement as well.
void BM_CariListeArama_Isci(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    TfrmCariListele liste;
    liste.adoCariList.afterOpen = nullptr; // the total is a statement of its own
    liste.findChild<QSpinBox*>(u"edt_SonucSayisi"_s)->setValue(100000);
    sqlite3_stmt* st = hamListeSorgusu(s.raw);
    const auto isciyle = [&] {
        liste.adoCariList.close();
        liste.fnk_AramaArkaPlanda();
        while (!liste.adoCariList.active() && db::waitForBackgroundReads())
            QCoreApplication::processEvents();
        return liste.adoCariList.recordCount();
    };
    if (size_t(isciyle()) != bench::rawSumRows(s.raw, st).size()) {
        state.SkipWithError("the two sides give different row counts");
        return;
    }
    yanYanaOlc(state, s.raw, st, isciyle);
    state.counters["rows"] = liste.adoCariList.recordCount();
    sqlite3_finalize(st);
}
BENCHMARK(BM_CariListeArama_Isci)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_CariBakiyeOzeti(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    sqlite3_stmt* st = bench::prepare(s.raw,
        "SELECT 1, PARABIRIMID, "
        "  SUM(CASE WHEN HAREKETTURKODU NOT IN (3,7) AND HAREKETTURKODU<100 THEN BORC ELSE 0 END), "
        "  SUM(CASE WHEN HAREKETTURKODU NOT IN (3,7) AND HAREKETTURKODU<100 THEN ALACAK ELSE 0 END), "
        "  SUM(CASE WHEN HAREKETTURKODU=5 AND ODEMEKODU=0 THEN BORC ELSE 0 END), "
        "  SUM(CASE WHEN HAREKETTURKODU=5 AND ODEMEKODU=0 THEN ALACAK ELSE 0 END), "
        "  SUM(CASE WHEN HAREKETTURKODU=4 AND ODEMEKODU=0 THEN BORC ELSE 0 END), "
        "  SUM(CASE WHEN HAREKETTURKODU=4 AND ODEMEKODU=0 THEN ALACAK ELSE 0 END) "
        "FROM vq_1_1_CARIHAREKET WHERE CARIID=1 AND SILINDI=0 GROUP BY PARABIRIMID ORDER BY PARABIRIMID");
    db::Dataset ozet;
    const QString sql = fnk_HSBCariBakiye(1, false, {}, {}, u"TRY"_s);
    {
        TFonkDB::fnk_rsDataSQL(ozet, sql);
        auto ours = bench::datasetSumRows(ozet, u"CARIID"_s, u"PARABIRIMID"_s, u"TOP_BORC"_s, u"TOP_ALACAK"_s);
        auto raw = bench::rawSumRows(s.raw, st);
        std::sort(ours.begin(), ours.end());
        if (ours != raw || raw.size() != 2) {
            state.SkipWithError("the two sides give different rows");
            return;
        }
    }
    yanYanaOlc(state, s.raw, st, [&] {
        TFonkDB::fnk_rsDataSQL(ozet, sql);
        return ozet.recordCount();
    });
    sqlite3_finalize(st);
}
BENCHMARK(BM_CariBakiyeOzeti)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
