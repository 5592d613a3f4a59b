// The note due list on a large company: 1,000,000 journal rows of which 60,000 are notes and
// cheques, 10,000 notes of them in portfolio in two currencies. Ours: the list's search through
// its window (statement, SQL layer, the calculated due columns) and the running balance of every
// row as the grid computes it. Raw: the same translated statement, bound the same way, on raw
// sqlite3 with the program's SQL functions registered, every column of every row read and the
// balance summed per currency in C++. Both sides must give the same rows and the same totals.
//
// BM_CekSenetVadeListesi: target ratio 1.5.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/LargeCompany.h"
#include "bench/RawSqlite.h"
#include "cari/TopluHareketKurallari.h"
#include "ceksenet/CekSenetListeU.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"
#include "platform/ui/DataGrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The large company, then three rows in fifty made papers: notes, one in three of them a
// cheque; one note in a hundred lies in portfolio, every other paper is settled or endorsed.
void doldur(const QString& file)
{
    bench::fillLargeCompany(file);
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    bench::exec(db,
        "UPDATE vq_1_1_CARIHAREKET SET "
        "HAREKETTURKODU = CASE WHEN CARIHAREKETID % 50 = 2 THEN 5 ELSE 4 END, "
        "ODEMEKODU = CASE WHEN CARIHAREKETID % 200 IN (0, 1) THEN 0 "
        "  WHEN (CARIHAREKETID / 50) % 4 = 3 THEN 10 ELSE 1 + (CARIHAREKETID / 50) % 3 END, "
        "PARABIRIMID = CASE WHEN (CARIHAREKETID / 200) % 2 = 1 THEN 'USD' ELSE 'TRY' END, "
        "ISLEMKODU = CARIHAREKETID % 2, "
        "BORC = CASE WHEN CARIHAREKETID % 2 = 0 THEN TUTAR ELSE 0 END, "
        "ALACAK = CASE WHEN CARIHAREKETID % 2 = 1 THEN TUTAR ELSE 0 END, "
        "VADETARIHI = TARIH + CARIHAREKETID % 120 "
        "WHERE CARIHAREKETID % 50 IN (0, 1, 2)");
    bench::commitAndClose(db);
}

struct Sonuc {
    std::vector<bench::SumRow> satirlar; // id, currency, debit and credit in cents
    std::map<std::string, qint64> bakiyeler; // the last balance of each currency, in cents
    bool operator==(const Sonuc&) const = default;
};

class Ham {
public:
    Ham(sqlite3* raw, const db::Dataset& d)
        : m_raw(raw)
    {
        m_st = bench::prepare(raw, adaptJetToSqlite(d.sqlText()).toUtf8().constData());
        bench::bindParams(raw, m_st, d.params());
        for (const char* k : { "CARIHAREKETID", "PARABIRIMID", "BORC", "ALACAK" })
            m_kolon.push_back(bench::columnIndex(m_st, k));
    }
    ~Ham() { sqlite3_finalize(m_st); }
    Sonuc oku()
    {
        Sonuc s;
        std::map<std::string, double> toplam;
        double hepsi = 0;
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
            hepsi += bench::readRow(m_st);
            const std::string pb = bench::columnText(m_st, m_kolon[1]);
            const double borc = sqlite3_column_double(m_st, m_kolon[2]);
            const double alacak = sqlite3_column_double(m_st, m_kolon[3]);
            toplam[pb] += borc - alacak;
            s.satirlar.emplace_back(sqlite3_column_int(m_st, m_kolon[0]), pb, bench::cents(borc), bench::cents(alacak));
        }
        bench::check(m_raw, rc, SQLITE_DONE);
        sqlite3_reset(m_st);
        for (const auto& [pb, t] : toplam)
            s.bakiyeler[pb] = bench::cents(t);
        benchmark::DoNotOptimize(hepsi);
        return s;
    }

private:
    sqlite3* m_raw;
    sqlite3_stmt* m_st = nullptr;
    std::vector<int> m_kolon;
};

// Our side: the search, then every row's running balance as the grid holds it.
Sonuc ara(TfrmCekSenetTahsilOdemeList& liste, bool satirlar)
{
    liste.btnAramaBaslatClick();
    const auto* g = liste.findChild<ui::DataGrid*>(u"DBGCxHareket"_s);
    const TYuruyenBakiyeAyari ayar = fnk_TopluBakiyeAyari(TTopluListe::CariHareket, QString());
    db::Dataset& d = liste.ADOHareketCH;
    const int pb = d.fieldIndex(u"PARABIRIMID"_s);
    const int durum = d.fieldIndex(u"CALC_VADEDURUM"_s);
    Sonuc s;
    qint64 n = 0;
    for (int r = 0; r < d.recordCount(); ++r) {
        const QVariant b = fnk_YuruyenBakiye(*g, ayar, r);
        s.bakiyeler[d.valueAt(r, pb).toString().toStdString()] = bench::cents(b.toDouble());
        n += d.valueAt(r, durum).toString().size();
    }
    benchmark::DoNotOptimize(n);
    if (satirlar)
        s.satirlar = bench::datasetSumRows(d, u"CARIHAREKETID"_s, u"PARABIRIMID"_s, u"BORC"_s, u"ALACAK"_s);
    return s;
}

void BM_CekSenetVadeListesi(benchmark::State& state)
{
    bench::BenchCompany s(doldur);
    TfrmCekSenetTahsilOdemeList liste(4);
    const Sonuc bizim = ara(liste, true);
    Ham ham(s.raw, liste.ADOHareketCH);
    const int beklenen = bench::size(10000, 20);
    if (!(bizim == ham.oku()) || liste.ADOHareketCH.recordCount() != beklenen || bizim.bakiyeler.size() != 2) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, [&] { return ham.oku().satirlar.size(); }, [&] { return ara(liste, false).bakiyeler.size(); });
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = liste.ADOHareketCH.recordCount();
}
BENCHMARK(BM_CekSenetVadeListesi)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
