// The carrier list's search over 10,000 carrier cards (some deleted): opened through the SQL layer
// into the list's dataset, against the very statement the connection runs, prepared on raw SQLite
// with the same bound pattern and read to its end (target ratio <= 1.5). Two searches: "NAK" in the
// firm name, and "34" ticked for both the firm name and the tax number (both must match).
#include "bench/ListeBench.h"
#include "edonusum/TasiyiciKurallari.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kTasiyicilar = bench::size(10000, 500);

void tasiyicilarlaDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_TASIYICIFIRMALAR (FIRMAADI,ADRES,SEHIR,ILCE,VERGINO,SURUCU_ADI,SURUCU_SOYADI,SURUCU_TCKN,"
        "ARAC_PLAKASI,DORSE_PLAKASI,SILINDI) VALUES (?,?,'İSTANBUL','ŞİŞLİ',?,?,'YILMAZ',?,?,?,?)");
    static const char* const kTurler[] = { "NAKLİYAT", "LOJİSTİK", "TAŞIMACILIK", "KARGO" };
    for (int i = 0; i < kTasiyicilar; ++i) {
        const std::string firma = "FİRMA " + std::to_string(i) + " " + kTurler[i % 4] + " LTD. ŞTİ.";
        const std::string adres = "Sanayi Cad. No " + std::to_string(i % 300);
        const std::string vergi = std::to_string(3400000000LL + i * 13);
        const std::string surucu = "SÜRÜCÜ " + std::to_string(i % 700);
        const std::string tckn = std::to_string(10000000000LL + i * 7);
        const std::string plaka = "34 ABC " + std::to_string(i % 1000);
        const std::string dorse = "34 DR " + std::to_string(i % 900);
        sqlite3_bind_text(st, 1, firma.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, adres.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, vergi.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, surucu.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, tckn.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, plaka.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, dorse.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 8, i % 50 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void aramaOlc(benchmark::State& state, const TTasiyiciArama& arama)
{
    bench::BenchCompany sirket(tasiyicilarlaDoldur);
    db::Dataset liste;
    fnk_TasiyiciAlanlariKur(liste);
    bench::listeKarsilastir(
        state, sirket, liste, [&] { return fnk_TasiyiciAramaAc(liste, arama); }, 1.5, "TASIYICIID");
}

void BM_TasiyiciAramaUnvan(benchmark::State& state)
{
    TTasiyiciArama a;
    a.metin = u"nak"_s;
    aramaOlc(state, a);
}
BENCHMARK(BM_TasiyiciAramaUnvan)->UseManualTime()->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

void BM_TasiyiciAramaUnvanVeVergiNo(benchmark::State& state)
{
    TTasiyiciArama a;
    a.metin = u"34"_s;
    a.vergiNo = true;
    aramaOlc(state, a);
}
BENCHMARK(BM_TasiyiciAramaUnvanVeVergiNo)
    ->UseManualTime()
    ->Iterations(bench::iterations(20))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
