// The personnel list's search on a large company: 2,000 persons (a fifth paid in two currencies)
// with about 8,000 salary rows, among 5,000 account cards whose rows fill the journal. Ours: the
// list's search through its window's dataset (statement, SQL layer, the computed balance columns).
// Raw: the same translated statement, bound the same way, on raw sqlite3 with the program's SQL
// functions registered, every column of every row read. Both sides must give the same rows.
//
// BM_PersonelListe: the default search (500 rows) at 1,000,000 journal rows; target ratio 1.5.
// BM_PersonelListeOlcek: the same search at 10,000 and at 1,000,000 journal rows: the salary rows
// are read off an index of the journal, never by scanning it, so the larger journal costs at most
// 1.3 times the smaller; the plan is read to show that the journal is not scanned.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "personel/PersonelListeU.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kPersonel = 2000;
const int kCari = 5000;

void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    bench::exec(db, "INSERT INTO vq_1_1_GRUPLAR (GRUP_TURKODU, GRUPADI) VALUES ('PersonelGrup_1', 'Üretim')");
    sqlite3_stmt* kart = bench::prepare(db,
        "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,SEHIR1,TEL1,CARIHESAPTURID,GRUP_ID1,PRS_MAAS) "
        "VALUES (?,?,?,?,?,?,?)");
    for (int i = 0; i < kPersonel + kCari; ++i) {
        const bool personel = i < kPersonel;
        // Names out of id order, with Turkish letters, so the order is the collation's work.
        const std::string ad = (personel ? (i % 2 ? "ŞÜKRÜ ÇELİK " : "AYŞE GÜNEŞ ") : "İNŞAAT LTD ")
            + std::to_string((i * 7919) % (kPersonel + kCari));
        const std::string kod = (personel ? "P-" : "C-") + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 3, i % 3 ? "İstanbul" : "İzmir", -1, SQLITE_STATIC);
        sqlite3_bind_text(kart, 4, "0532 555 00 00", -1, SQLITE_STATIC);
        sqlite3_bind_int(kart, 5, personel ? 1 : 0);
        sqlite3_bind_int(kart, 6, personel && i % 2 ? 1 : 0);
        sqlite3_bind_double(kart, 7, personel ? 25000 + i : 0);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,ODEMEKODU,"
        "PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?)");
    quint32 seed = 4242;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    const auto satir = [&](int cari, double gun, int tur, int islem, double tutar, const char* pb) {
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_double(st, 2, gun);
        sqlite3_bind_double(st, 3, islem == 0 ? tutar : 0);
        sqlite3_bind_double(st, 4, islem == 0 ? 0 : tutar);
        sqlite3_bind_double(st, 5, tutar);
        sqlite3_bind_int(st, 6, islem);
        sqlite3_bind_int(st, 7, tur);
        sqlite3_bind_int(st, 8, tur == 50 && islem == 0 ? 1 : 0);
        sqlite3_bind_text(st, 9, pb, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 10, rnd() % 100 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    };
    // Salary rows: accruals and payments of each person, a fifth of them in EUR as well.
    int maas = 0;
    for (int p = 1; p <= kPersonel; ++p) {
        for (int ay = 0; ay < 2; ++ay) {
            satir(p, 46000.0 + ay * 30, 50, 1, 25000 + p, "TRY");
            satir(p, 46010.0 + ay * 30, 50, 0, double(rnd() % 2500000) / 100.0, "TRY");
            maas += 2;
        }
        if (p % 5 == 0) {
            satir(p, 46020.0, 50, 1, 800, "EUR");
            maas += 1;
        }
    }
    // The rest of the journal: the account cards' rows, and now and then a plain row of a person.
    static const int turler[] = { 0, 0, 1, 2, 2, 4, 5 };
    for (int i = maas; i < satirlar; ++i) {
        const int cari = i % 50 == 0 ? 1 + int(rnd() % kPersonel) : kPersonel + 1 + int(rnd() % kCari);
        satir(cari, 45000.0 + i / 1000, turler[rnd() % 7], int(rnd() % 2), double(rnd() % 100000) / 100.0,
            rnd() % 5 ? "TRY" : "USD");
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// Id, currency and the two sums in cents of each row, as each side reads them.
using Satirlar = std::vector<bench::SumRow>;

Satirlar bizimSatirlar(db::Dataset& d)
{
    return bench::datasetSumRows(d, u"CARIID"_s, u"JNCBky_PARABIRIMID"_s, u"HSB_Borc"_s, u"HSB_Alacak"_s);
}

class Ham {
public:
    Ham(sqlite3* raw, const db::Dataset& d)
        : m_raw(raw)
        , m_sql(adaptJetToSqlite(d.sqlText()).toUtf8())
    {
        m_st = bench::prepare(raw, m_sql.constData());
        bench::bindParams(raw, m_st, d.params());
        m_kolon[0] = bench::columnIndex(m_st, "CARIID");
        m_kolon[1] = bench::columnIndex(m_st, "JNCBky_PARABIRIMID");
        m_kolon[2] = bench::columnIndex(m_st, "HSB_Borc");
        m_kolon[3] = bench::columnIndex(m_st, "HSB_Alacak");
    }
    ~Ham() { sqlite3_finalize(m_st); }
    Satirlar satirlar()
    {
        Satirlar out;
        double hepsi = 0;
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            hepsi += bench::readRow(m_st);
            out.emplace_back(sqlite3_column_int(m_st, m_kolon[0]), bench::columnText(m_st, m_kolon[1]),
                bench::cents(sqlite3_column_double(m_st, m_kolon[2])),
                bench::cents(sqlite3_column_double(m_st, m_kolon[3])));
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
    int m_kolon[4] = { -1, -1, -1, -1 };
};

// Our side: the list's search, every computed balance column read.
double ara(TfrmPersonelListe& liste)
{
    liste.fnk_AramaYap();
    double n = 0;
    db::Dataset& d = liste.adoCariList;
    for (d.first(); !d.eof(); d.next())
        n += d.fieldByName(u"CALC_ALACAKBAKIYESI"_s)->asFloat() + d.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString().size();
    return n;
}

void BM_PersonelListe(benchmark::State& state)
{
    const int satirlar = bench::size(1000000, 12000);
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    TfrmPersonelListe liste;
    ara(liste);
    Ham ham(s.raw, liste.adoCariList);
    if (bizimSatirlar(liste.adoCariList) != ham.satirlar() || liste.adoCariList.recordCount() != 500) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, [&] { return ham.satirlar().size(); }, [&] { return ara(liste); });
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = liste.adoCariList.recordCount();
}
BENCHMARK(BM_PersonelListe)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

// The best of `n` searches on a fresh company of `satirlar` journal rows; the plan goes to `plan`.
double enIyiSure(int satirlar, int n, std::string& plan, bool& ayni)
{
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    TfrmPersonelListe liste;
    ara(liste);
    Ham ham(s.raw, liste.adoCariList);
    ayni = bizimSatirlar(liste.adoCariList) == ham.satirlar() && liste.adoCariList.recordCount() == 500;
    plan = ham.plan();
    double enIyi = 1e9;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ara(liste));
        enIyi = std::min(enIyi, bench::secondsSince(t0));
    }
    return enIyi;
}

void BM_PersonelListeOlcek(benchmark::State& state)
{
    for (auto _ : state) {
        std::string kucukPlan, buyukPlan;
        bool kucukAyni = false, buyukAyni = false;
        const int n = bench::iterations(20);
        const double kucuk = enIyiSure(bench::size(10000, 10000), n, kucukPlan, kucukAyni);
        const double buyuk = enIyiSure(bench::size(1000000, 20000), n, buyukPlan, buyukAyni);
        if (!kucukAyni || !buyukAyni) {
            state.SkipWithError("the two sides give different rows");
            return;
        }
        if (buyukPlan.find("SCAN vq_1_1_CARIHAREKET") != std::string::npos) {
            state.SkipWithError(("the plan scans the journal:\n" + buyukPlan).c_str());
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
BENCHMARK(BM_PersonelListeOlcek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
