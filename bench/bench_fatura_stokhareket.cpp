// The invoice line list over the stock benchmarks' 1,000,000-row journal (about 420,000 invoice
// lines of 1,000 accounts and 10,000 cards): "Top 100" of two listed accounts with a typed stock
// name, newest first. Ours: the list's search opened through the SQL layer into its dataset with
// the account, stock and warehouse columns joined and the line amounts computed for every row.
// Raw: the very statement the connection runs, prepared on raw SQLite with the same functions and
// read to its end. Both sides must read the same rows in the same order; the best iteration of
// each side decides the ratio. Target ratio <= 1.5.
#include "bench/ListeBench.h"
#include "bench/StokBenchCompany.h"
#include "belge/fatura/FaturaStokHareketKurallari.h"
#include "core/ProgramState.h"
#include "platform/db/Dataset.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void BM_FaturaStokHareketTop100(benchmark::State& state)
{
    bench::BenchCompany sirket(bench::stokSirketiDoldur);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    TTopluStokArama a;
    a.sonucSayisi = 100;
    a.cariler = { 3, 7 };
    a.metin = u"ürün 1"_s; // the Turkish-aware LIKE matches the upper-case names
    a.alanlar = { u"StokAdi"_s };
    db::Dataset liste;
    bench::listeKarsilastir(
        state, sirket, liste, [&] { return fnk_FaturaStokHareketAc(liste, a); }, 1.5, "CARIHAREKETID");
}
BENCHMARK(BM_FaturaStokHareketTop100)
    ->UseManualTime()
    ->Iterations(bench::iterations(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
