// The week view's load: the agenda storage's events of one week (`olaylar`: the range's rows read
// through the SQL layer, repeating ones expanded).
// - with 100,000 rows in the agenda table (10 % weekly patterns with an end, spread over ten years)
//   against raw sqlite3 running the same statements and the same expansion (target ratio <= 1.5);
// - the same load with 100,000 rows against 1,000 rows that hold the same events of the week
//   (target ratio <= 1.3): the rows of the week come through the indices.
// Both sides must give the same events; the setup checks it before timing.
#include "bench/AjandaBenchVerisi.h"
#include "bench/BenchSupport.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "servis/AjandaDeposu.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kSatir = bench::size(100000, 3000);

// The two files: every row, and 1,000 rows holding the rows that show in the week.
struct AjandaDosyalari {
    QTemporaryDir dir;
    AjandaDosyalari()
    {
        AktifDizin.dir_veri = dir.path() + u'/';
        DBConnInfo.Db_Type = u"Access"_s;
        AktifTabloOnEki = kTestCompanyPrefix;
        SistemTabloOnEki = kTestSystemPrefix;
        const std::vector<bench::AjandaHamSatiri> hepsi = bench::ajandaSatirlari(kSatir);
        std::vector<bench::AjandaHamSatiri> az;
        for (const bench::AjandaHamSatiri& s : hepsi)
            if (s.haftayaDeger())
                az.push_back(s);
        for (size_t i = 0; az.size() < 1000 && i < hepsi.size(); ++i)
            if (!hepsi[i].haftayaDeger())
                az.push_back(hepsi[i]);
        for (const auto& [ad, satirlar] :
            { std::pair { u"buyuk.fdata"_s, &hepsi }, std::pair { u"kucuk.fdata"_s, &std::as_const(az) } }) {
            createCompanyDatabase(dir.filePath(ad));
            bench::ajandaDoldur(dir.filePath(ad), *satirlar);
        }
    }
};

void baglan(const QString& ad)
{
    DBConnInfo.dbFileName = ad;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
}

const QDateTime kBas = bench::kAjandaHaftasi, kBit = bench::kAjandaHaftasi.addDays(7);

size_t bizim(AjandaDeposu& depo, bool& tamam)
{
    std::vector<takvim::Olay> out;
    QString hata;
    tamam = depo.olaylar(kBas, kBit, out, hata) && tamam;
    return out.size();
}

void BM_AjandaHaftaVsRaw(benchmark::State& state)
{
    AjandaDosyalari d;
    baglan(u"buyuk.fdata"_s);
    sqlite3* db = bench::openRaw(d.dir.filePath(u"buyuk.fdata"_s));
    AjandaDeposu depo(ajanda::kAjanda);
    bool tamam = true;
    const size_t olay = bizim(depo, tamam);
    if (!tamam || olay == 0
        || olay != bench::hamOlaylar(db, ajanda::fnk_AralikSorgulari({ ajanda::kAjanda }, kBas, kBit)).size()) {
        state.SkipWithError("the two sides give different events");
        return;
    }
    SideBySide taraflar;
    for (auto _ : state)
        taraflar.measure(
            state,
            [&] { return bench::hamOlaylar(db, ajanda::fnk_AralikSorgulari({ ajanda::kAjanda }, kBas, kBit)).size(); },
            [&] { return bizim(depo, tamam); });
    sqlite3_close(db);
    frmData().closeMain();
    if (!tamam)
        state.SkipWithError("the load failed");
    taraflar.report(state, "ours_ms", 1.5);
    state.counters["events"] = double(olay);
}
BENCHMARK(BM_AjandaHaftaVsRaw)->UseManualTime()->Iterations(bench::iterations(30))->Unit(benchmark::kMillisecond);

void BM_AjandaHafta100kVs1k(benchmark::State& state)
{
    AjandaDosyalari d;
    AjandaDeposu depo(ajanda::kAjanda);
    bool tamam = true;
    size_t olaylar[2] = {};
    auto sure = [&](const QString& ad, size_t& olay) {
        baglan(ad);
        bizim(depo, tamam); // the statements prepared, the pages read once
        const auto t0 = std::chrono::steady_clock::now();
        olay = bizim(depo, tamam);
        return bench::secondsSince(t0);
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, olaylar[0]);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, olaylar[1]));
    }
    frmData().closeMain();
    if (!tamam || olaylar[0] != olaylar[1])
        state.SkipWithError("the two files give different events");
    taraflar.report(state, "rows_100k_ms", 1.3, "rows_1k_ms");
    state.counters["events"] = double(olaylar[1]);
}
BENCHMARK(BM_AjandaHafta100kVs1k)->UseManualTime()->Iterations(bench::iterations(30))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
