// Maintenance plans:
// - the plan list (20,000 plans with their accounts, staff and stock cards, 100,000 service forms
//   counted per plan, the state text) opened through the SQL layer into the list's dataset,
//   against the very statement the connection runs on raw SQLite, read to its end (target ratio
//   <= 1.5); untouched and with a search in the four names;
// - the plan-date update of 200 plans after their forms' saves with 100,000 service forms against
//   1,000 (five forms per plan either way; target ratio <= 1.2): the latest live form is found
//   through the BAGLIPERIYODID index.
#include "bench/ListeBench.h"
#include "core/data/TekIslem.h"
#include "servis/PeriyodKurallari.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kFormPerPlan = 5;
const int kGuncellenen = 200;

// `planlar` plans of 1,000 accounts, 100 staff and 500 stock cards, each with five forms (the
// latest of every plan deleted, so that the update has to pass it by).
void planlarlaDoldur(const QString& path, int planlar)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* cari = bench::prepare(db, "INSERT INTO vq_1_1_ChKart (CARIID,UNVAN,KARTTURID) VALUES (?,?,?)");
    for (int i = 1; i <= 1100; ++i) {
        const std::string unvan = (i > 1000 ? "PERSONEL " : "MÜŞTERİ ") + std::to_string(i) + " TİCARET";
        sqlite3_bind_int(cari, 1, i);
        sqlite3_bind_text(cari, 2, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(cari, 3, i > 1000 ? 1 : 0);
        bench::check(db, sqlite3_step(cari), SQLITE_DONE);
        sqlite3_reset(cari);
    }
    sqlite3_finalize(cari);
    sqlite3_stmt* stok = bench::prepare(db, "INSERT INTO vq_1_1_StokKart (STOKID,STOKADI,STOKKODUTXT) VALUES (?,?,?)");
    static const char* const kUrunler[] = { "KLİMA", "KOMBİ", "YAZICI", "JENERATÖR", "ASANSÖR" };
    for (int i = 1; i <= 500; ++i) {
        const std::string ad = std::string(kUrunler[i % 5]) + " MODEL " + std::to_string(i);
        const std::string kod = "STK-" + std::to_string(i);
        sqlite3_bind_int(stok, 1, i);
        sqlite3_bind_text(stok, 2, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stok, 3, kod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(stok), SQLITE_DONE);
        sqlite3_reset(stok);
    }
    sqlite3_finalize(stok);
    sqlite3_stmt* plan = bench::prepare(db,
        "INSERT INTO vq_1_1_PERIYODIKBAKIMFORM (TSPERIYODID,BASLIK,CARIID,PERSONELID,STOKID,PERIYODGUN,"
        "PERIYODKODUTXT,SONBAKIMTARIH,SONRAKIBAKIMTARIHI,ILKBAKIMTARIHI,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* form = bench::prepare(
        db, "INSERT INTO vq_1_1_TSERVISFORM (CARIID,BAGLIPERIYODID,TARIH,EVRAKNO,SILINDI) VALUES (?,?,?,?,?)");
    for (int i = 1; i <= planlar; ++i) {
        const std::string baslik = std::string(kUrunler[i % 5]) + " bakımı " + std::to_string(i);
        const std::string kod = "PB-" + std::to_string(i);
        const int gun = 30 + (i % 12) * 30;
        const double son = 46000 + i % 300;
        sqlite3_bind_int(plan, 1, i);
        sqlite3_bind_text(plan, 2, baslik.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(plan, 3, 1 + i % 1000);
        sqlite3_bind_int(plan, 4, 1001 + i % 100);
        sqlite3_bind_int(plan, 5, 1 + i % 500);
        sqlite3_bind_int(plan, 6, gun);
        sqlite3_bind_text(plan, 7, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(plan, 8, son);
        sqlite3_bind_double(plan, 9, son + gun);
        sqlite3_bind_double(plan, 10, 45900);
        sqlite3_bind_int(plan, 11, i % 40 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(plan), SQLITE_DONE);
        sqlite3_reset(plan);
        for (int f = 0; f < kFormPerPlan; ++f) {
            const std::string no = "TS-" + std::to_string(i) + "-" + std::to_string(f);
            sqlite3_bind_int(form, 1, 1 + i % 1000);
            sqlite3_bind_int(form, 2, i);
            sqlite3_bind_double(form, 3, 45950 + f * 20 + (i % 7) + 0.4);
            sqlite3_bind_text(form, 4, no.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(form, 5, f == kFormPerPlan - 1 ? 1 : 0);
            bench::check(db, sqlite3_step(form), SQLITE_DONE);
            sqlite3_reset(form);
        }
    }
    sqlite3_finalize(plan);
    sqlite3_finalize(form);
    bench::commitAndClose(db);
}

void listeOlc(benchmark::State& state, const QString& metin)
{
    bench::BenchCompany sirket([](const QString& f) { planlarlaDoldur(f, bench::size(20000, 400)); });
    db::Dataset liste;
    fnk_PeriyodListeAlanlariKur(liste);
    TPeriyodAramaSecenek s;
    s.aramaMetni = metin;
    bench::listeKarsilastir(
        state, sirket, liste, [&] { return fnk_PeriyodListeAc(liste, s); }, 1.5, "TSPERIYODID");
}

void BM_PeriyodListe(benchmark::State& state)
{
    listeOlc(state, {});
}
BENCHMARK(BM_PeriyodListe)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_PeriyodListeArama(benchmark::State& state)
{
    listeOlc(state, u"klima"_s);
}
BENCHMARK(BM_PeriyodListeArama)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

// The update of the first kGuncellenen plans, in one transaction as a header's store would run
// several; false when one failed.
bool guncelle()
{
    return fnk_TekIslemde([] {
        for (int id = 1; id <= kGuncellenen; ++id)
            if (!fnkPeriyodTarihGuncelle(id))
                return false;
        return true;
    });
}

void BM_PeriyodTarihGuncelle100kVs1k(benchmark::State& state)
{
    const int buyukPlan = bench::size(100000, 4000) / kFormPerPlan;
    bench::BenchCompany kucuk([](const QString& f) { planlarlaDoldur(f, 1000 / kFormPerPlan); });
    const QString kucukDosya = DBConnInfo.dbFileName;
    QTemporaryDir buyukKlasor;
    bool tamam = true;
    auto sure = [&](const QString& klasor) {
        AktifDizin.dir_veri = klasor + u'/';
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        tamam = guncelle() && tamam; // the statements prepared, the pages read once
        const auto t0 = std::chrono::steady_clock::now();
        tamam = guncelle() && tamam;
        return bench::secondsSince(t0);
    };
    createCompanyDatabase(buyukKlasor.filePath(kucukDosya));
    planlarlaDoldur(buyukKlasor.filePath(kucukDosya), buyukPlan);
    const QString kucukKlasor = kucuk.dir.path();
    SideBySide taraflar;
    for (auto _ : state) {
        const double k = sure(kucukKlasor);
        taraflar.add(state, k, sure(buyukKlasor.path()));
    }
    AktifDizin.dir_veri = kucukKlasor + u'/';
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    if (!tamam)
        state.SkipWithError("the update failed");
    taraflar.report(state, "forms_100k_ms", 1.2, "forms_1k_ms");
}
BENCHMARK(BM_PeriyodTarihGuncelle100kVs1k)
    ->UseManualTime()
    ->Iterations(bench::iterations(10))
    ->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
