// The income and expense entries list on a large company: a journal of 1,000,000 rows of which a
// fifth are income and expense rows (half of them entries, half payments of those entries, in TRY
// and USD), the rest sales and cash rows. Ours: the list's search through its rules, the SQL layer
// and the dataset (with the state and side texts computed per row). Raw: the same translated
// statement, bound the same way, on raw sqlite3 with the program's SQL functions registered, every
// column of every row read. Both sides must give the same rows with the same paid amounts.
//
// BM_GGListe: 1,000 rows with "Tamamı Ödenmemiş" ticked; target ratio 1.5.
// BM_GGListeOlcek: 20 rows with the same tick at 10,000 and at 1,000,000 journal rows: the newest
// rows of the kind come off the journal's (HAREKETTURKODU, TARIH) index newest first, and each paid
// amount off the ODEMEYAPILANHAREKETID index, so the larger journal costs at most 1.2 times the
// smaller; the query plan is read to show both indexes.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/data/FonkDB.h"
#include "gelirgider/GGHareketListeKurallari.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A journal of `satirlar` rows, every fifth an income or expense row; the entries come first in
// each pair of such rows so that a payment always follows its entry.
void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db,
        "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,STOKTURKODU,DEFAULT_ISLEMKODU,SILINDI) VALUES (?,?,5,?,0)");
    for (int i = 0; i < 100; ++i) {
        const std::string ad = (i % 2 ? "GİDER " : "GELİR ") + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 2, ("GG" + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(kart, 3, i % 2);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,STOKADI,TARIH,BORC,ALACAK,TUTAR,BFIYAT,MIKTAR,ISLEMKODU,"
        "HAREKETTURKODU,ODEMEKODU,ODEMEYAPILANHAREKETID,PARABIRIMID,EVRAKNO,ACIKLAMA,KASABANKAID,KASABANKAADI,"
        "SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    struct Giris {
        sqlite3_int64 id;
        int islemKodu;
        double tutar;
        const char* pb;
    };
    std::vector<Giris> girisler;
    for (int i = 0; i < satirlar; ++i) {
        const double gun = 45000.0 + double(i) * 900.0 / satirlar; // about two and a half years
        int kind = int(rnd() % 3) == 0 ? 1 : 0, islem = int(rnd() % 2), odeme = 0, stok = 0;
        sqlite3_int64 odenen = 0;
        double tutar = double(1 + rnd() % 100000) / 100.0;
        const char* pb = rnd() % 5 == 0 ? "USD" : "TRY";
        const bool gg = i % 5 == 0;
        const bool odemeSatiri = gg && (i / 5) % 2 == 1 && !girisler.empty();
        if (gg && !odemeSatiri) {
            kind = 8;
            stok = 1 + int(rnd() % 50) * 2 + islem; // a card of the entry's side
        } else if (odemeSatiri) {
            // A payment of a recent entry: the opposite side, mostly in its currency, part or all.
            const Giris& g = girisler[girisler.size() - 1 - rnd() % std::min<size_t>(girisler.size(), 50)];
            kind = 8;
            islem = g.islemKodu != 0 ? 0 : 1;
            odeme = 1 + int(rnd() % 2);
            odenen = g.id;
            stok = 1;
            pb = rnd() % 10 == 0 ? (g.pb[0] == 'T' ? "USD" : "TRY") : g.pb;
            tutar = rnd() % 3 == 0 ? g.tutar : std::floor(g.tutar * 40.0) / 100.0;
        }
        const double borc = (kind == 8 ? islem == 0 : kind == 1 && islem == 0) ? tutar : 0;
        const std::string evrak = "E" + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % 1000));
        sqlite3_bind_int(st, 2, stok);
        sqlite3_bind_text(st, 3, stok ? "KİRA" : "", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 4, gun);
        sqlite3_bind_double(st, 5, borc);
        sqlite3_bind_double(st, 6, borc != 0 ? 0 : tutar);
        sqlite3_bind_double(st, 7, tutar);
        sqlite3_bind_double(st, 8, odeme ? 0 : tutar);
        sqlite3_bind_double(st, 9, odeme ? 0 : 1);
        sqlite3_bind_int(st, 10, islem);
        sqlite3_bind_int(st, 11, kind);
        sqlite3_bind_int(st, 12, odeme);
        sqlite3_bind_int64(st, 13, odenen);
        sqlite3_bind_text(st, 14, pb, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 15, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 16, "Aylık ödeme", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 17, odeme);
        sqlite3_bind_text(st, 18, odeme ? "MERKEZ KASA" : "", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 19, rnd() % 100 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
        if (gg && !odemeSatiri)
            girisler.push_back({ sqlite3_last_insert_rowid(db), islem, tutar, pb });
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// Id and paid amount in cents of every row, the way each side reads them.
using Satirlar = std::vector<std::pair<int, qint64>>;

Satirlar bizimSatirlar(db::Dataset& d)
{
    Satirlar out;
    const int id = d.fieldIndex(u"CARIHAREKETID"_s), od = d.fieldIndex(u"HSB_GGOdenenTutar"_s);
    for (int r = 0; r < d.recordCount(); ++r)
        out.emplace_back(d.valueAt(r, id).toInt(), bench::cents(d.valueAt(r, od).toDouble()));
    return out;
}

// The raw side: the statement the connection runs, prepared once.
class Ham {
public:
    Ham(sqlite3* raw, const db::Dataset& d)
        : m_raw(raw)
        , m_sql(adaptJetToSqlite(d.sqlText()).toUtf8())
    {
        m_st = bench::prepare(raw, m_sql.constData());
        bench::bindParams(raw, m_st, d.params());
        m_id = bench::columnIndex(m_st, "CARIHAREKETID");
        m_odenen = bench::columnIndex(m_st, "HSB_GGOdenenTutar");
    }
    ~Ham() { sqlite3_finalize(m_st); }
    Satirlar satirlar()
    {
        Satirlar out;
        double hepsi = 0;
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            hepsi += bench::readRow(m_st);
            out.emplace_back(sqlite3_column_int(m_st, m_id), bench::cents(sqlite3_column_double(m_st, m_odenen)));
        }
        bench::check(m_raw, rc, SQLITE_DONE);
        sqlite3_reset(m_st);
        benchmark::DoNotOptimize(hepsi);
        return out;
    }
    // The plan's lines, joined.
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
    int m_id = -1, m_odenen = -1;
};

TGGHareketArama arama(int adet)
{
    TGGHareketArama a;
    a.islemKodu = 1;
    a.sonucSayisi = adet;
    a.odenmemisler = true;
    return a;
}

void BM_GGListe(benchmark::State& state)
{
    const int satirlar = bench::size(1000000, 5000);
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    db::Dataset liste;
    fnk_GGHareketAlanlariKur(liste);
    const TGGHareketArama a = arama(1000);
    const auto bizim = [&] {
        fnk_GGHareketAc(liste, a);
        double n = 0;
        for (liste.first(); !liste.eof(); liste.next())
            n += liste.fieldByName(u"HSB_Durum"_s)->asString().size();
        return n;
    };
    if (!fnk_GGHareketAc(liste, a)) {
        state.SkipWithError("the list's search failed");
        return;
    }
    Ham ham(s.raw, liste);
    if (bizimSatirlar(liste) != ham.satirlar() || liste.recordCount() < bench::size(1000, 20)) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, [&] { return ham.satirlar().size(); }, bizim);
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = liste.recordCount();
}
BENCHMARK(BM_GGListe)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

// The best of `n` searches of 20 rows on a fresh company of `satirlar` journal rows; the plan of
// the statement goes to `plan`.
double enIyiSure(int satirlar, int n, std::string& plan, bool& ayni)
{
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    db::Dataset liste;
    fnk_GGHareketAlanlariKur(liste);
    const TGGHareketArama a = arama(20);
    ayni = fnk_GGHareketAc(liste, a);
    Ham ham(s.raw, liste);
    ayni = ayni && bizimSatirlar(liste) == ham.satirlar() && liste.recordCount() == 20;
    plan = ham.plan();
    double enIyi = 1e9;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fnk_GGHareketAc(liste, a);
        enIyi = std::min(enIyi, bench::secondsSince(t0));
    }
    return enIyi;
}

void BM_GGListeOlcek(benchmark::State& state)
{
    for (auto _ : state) {
        std::string kucukPlan, buyukPlan;
        bool kucukAyni = false, buyukAyni = false;
        const int n = bench::iterations(30);
        const double kucuk = enIyiSure(bench::size(10000, 1000), n, kucukPlan, kucukAyni);
        const double buyuk = enIyiSure(bench::size(1000000, 5000), n, buyukPlan, buyukAyni);
        if (!kucukAyni || !buyukAyni) {
            state.SkipWithError("the two sides give different rows");
            return;
        }
        // The paid amounts come off their index, the newest rows of the kind off (HAREKETTURKODU,
        // TARIH), so nothing sorts the whole side before the first 20.
        if (buyukPlan.find("ODEMEYAPILANHAREKETID") == std::string::npos
            || buyukPlan.find("HAREKETTURKODU_TARIH") == std::string::npos) {
            state.SkipWithError(("the plan does not use the indexes:\n" + buyukPlan).c_str());
            return;
        }
        state.SetIterationTime(buyuk);
        state.counters["small_ms"] = 1000 * kucuk;
        state.counters["large_ms"] = 1000 * buyuk;
        state.counters["ratio"] = buyuk / kucuk;
        state.counters["target"] = 1.2;
        state.SetLabel(buyukPlan);
    }
}
BENCHMARK(BM_GGListeOlcek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
