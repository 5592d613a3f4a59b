// The cashier list's search on a large company: 200 cashiers (a tenth out of cashier mode or
// retired) among 2,000 account cards, with 200,000 retail sale headers (a fifth of the cashiers
// selling in two currencies) beside 50,000 invoice headers. Ours: the list's search through its
// window's dataset (statement, SQL layer, the computed columns read). Raw: a hand-written GROUP BY
// of the cards joined to their sale headers on raw sqlite3, every column of every row read. Both
// sides must give the same rows.
//
// BM_KasiyerListe: the default search (every cashier, in title order); target ratio 2.0.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "belge/perakende/KasiyerListeU.h"
#include "platform/db/Dataset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kKasiyer = 200;
const int kCari = 2000;

void doldur(const QString& file, int basliklar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db,
        "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,SEHIR1,TEL1,CARIHESAPTURID,KASIYER_MODUACIK,ESKICARI,"
        "KASIYER_USERNAME,KASIYER_PASSWORD) VALUES (?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < kKasiyer + kCari; ++i) {
        const bool kasiyer = i < kKasiyer;
        // Names out of id order, with Turkish letters, so the order is the collation's work.
        const std::string ad = (kasiyer ? (i % 2 ? "ŞÜKRÜ ÇELİK " : "AYŞE GÜNEŞ ") : "İNŞAAT LTD ")
            + std::to_string((i * 7919) % (kKasiyer + kCari));
        const std::string kod = (kasiyer ? "K-" : "C-") + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 3, i % 3 ? "İstanbul" : "İzmir", -1, SQLITE_STATIC);
        sqlite3_bind_text(kart, 4, "0532 555 00 00", -1, SQLITE_STATIC);
        sqlite3_bind_int(kart, 5, kasiyer ? 1 : 0);
        sqlite3_bind_int(kart, 6, kasiyer && i % 10 != 3 ? 1 : 0);
        sqlite3_bind_int(kart, 7, kasiyer && i % 10 == 7 ? 1 : 0);
        sqlite3_bind_text(kart, 8, "wjqz", -1, SQLITE_STATIC);
        sqlite3_bind_text(kart, 9, "wjqz", -1, SQLITE_STATIC);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_FATURABASLIK (CARIID,TARIH,HAREKETTURKODU,PARABIRIMID,CALC_NETTUTAR,CALC_ODENENTUTAR,"
        "EVRAKNO,SILINDI) VALUES (?,?,?,?,?,?,?,?)");
    quint32 seed = 2929;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < basliklar + basliklar / 4; ++i) {
        // Sales on the cashiers, invoices (kind 2) on the accounts.
        const bool satis = i < basliklar;
        const int cari = satis ? 1 + int(rnd() % kKasiyer) : kKasiyer + 1 + int(rnd() % kCari);
        const double net = double(rnd() % 100000) / 100.0;
        const std::string no = std::to_string(i);
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_double(st, 2, 45000.0 + i / 500);
        sqlite3_bind_int(st, 3, satis ? 6 : 2);
        sqlite3_bind_text(st, 4, satis && cari % 5 == 0 && rnd() % 3 == 0 ? "USD" : "TRY", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 5, net);
        sqlite3_bind_double(st, 6, rnd() % 4 ? net : net / 2);
        sqlite3_bind_text(st, 7, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 8, rnd() % 100 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

using Satirlar = std::vector<bench::SumRow>;

Satirlar bizimSatirlar(db::Dataset& d)
{
    return bench::datasetSumRows(
        d, u"CARIID"_s, u"JNCBky_PARABIRIMID"_s, u"HSB_CALC_NETTUTAR"_s, u"HSB_CALC_ODENENTUTAR"_s);
}

// The hand-written statement: the same cards and sums, grouped after the join.
const char* const kHamSql
    = "SELECT m.CARIID, m.GRUP_ID1, m.UNVAN, m.ADRES1, m.SEHIR1, m.ILCE1, m.CHKODUTXT, m.TEL1, m.TEL2, "
      "m.TEL3, m.TEL4, m.VERGIDAIRESI, m.VERGINO, m.TCKIMLIK, m.YETKILI, m.URLRESIM1, b.PARABIRIMID, "
      "(SELECT GRUPADI FROM vq_1_1_GRUPLAR g WHERE g.GRUP_ID=m.GRUP_ID1 AND g.GRUP_TURKODU='PersonelGrup_1'), "
      "IFNULL(SUM(b.CALC_NETTUTAR),0), IFNULL(SUM(b.CALC_ODENENTUTAR),0) "
      "FROM vq_1_1_CHKART m LEFT JOIN vq_1_1_FATURABASLIK b ON b.CARIID=m.CARIID AND b.SILINDI=0 "
      "AND b.HAREKETTURKODU=6 "
      "WHERE m.CARIHESAPTURID=1 AND m.KASIYER_MODUACIK=1 AND m.SILINDI=0 AND m.ESKICARI=0 AND m.DEVIRCARIHESABI=0 "
      "GROUP BY m.CARIID, b.PARABIRIMID ORDER BY m.UNVAN, m.CARIID, b.PARABIRIMID LIMIT 500";

class Ham {
public:
    explicit Ham(sqlite3* raw)
        : m_raw(raw)
    {
        m_st = bench::prepare(raw, kHamSql);
    }
    ~Ham() { sqlite3_finalize(m_st); }
    Satirlar satirlar()
    {
        Satirlar out;
        double hepsi = 0;
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            hepsi += bench::readRow(m_st);
            out.emplace_back(sqlite3_column_int(m_st, 0), bench::columnText(m_st, 16),
                bench::cents(sqlite3_column_double(m_st, 18)), bench::cents(sqlite3_column_double(m_st, 19)));
        }
        bench::check(m_raw, rc, SQLITE_DONE);
        sqlite3_reset(m_st);
        benchmark::DoNotOptimize(hepsi);
        return out;
    }

private:
    sqlite3* m_raw;
    sqlite3_stmt* m_st = nullptr;
};

// Our side: the list's search, the computed columns read.
double ara(TfrmKasiyerListe& liste)
{
    liste.fnk_AramaYap();
    double n = 0;
    db::Dataset& d = liste.adoCariList;
    for (d.first(); !d.eof(); d.next())
        n += d.fieldByName(u"HSB_CALC_NETTUTAR"_s)->asFloat() + d.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString().size();
    return n;
}

void BM_KasiyerListe(benchmark::State& state)
{
    const int basliklar = bench::size(200000, 4000);
    bench::BenchCompany s([basliklar](const QString& f) { doldur(f, basliklar); });
    TfrmKasiyerListe liste;
    ara(liste);
    Ham ham(s.raw);
    if (bizimSatirlar(liste.adoCariList) != ham.satirlar()) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, [&] { return ham.satirlar().size(); }, [&] { return ara(liste); });
    sides.report(state, "ours_ms", 2.0);
    state.counters["rows"] = liste.adoCariList.recordCount();
}
BENCHMARK(BM_KasiyerListe)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
