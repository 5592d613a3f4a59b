// The home page's refresh on a large company: each of its statements (the cash tiles, the day's
// agenda, the due list, the cash balances and the four monthly charts) on a 1,000,000-row journal.
// Ours: the home page's reader of the statement (the SQL layer's translation, the dataset, the
// rows turned into the page's values). Raw: the same translated statement (the text the embedded
// engine runs) on raw sqlite3, prepared, every column of every row read, finalized. Both sides must
// give the same number of rows; the setup checks it before timing. The best iteration of each side
// decides. The tiles and the cash balances are also measured as the page reads them: on a worker
// with its own connection (opened for each read), the time from the start to the rows' arrival on
// the GUI thread.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/AnaSayfaVerileri.h"
#include "core/ArkaPlanOkuma.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/JetAdapter.h"
#include "support/CompanyDbSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using namespace anasayfa;

namespace {

const int kSatirlar = bench::size(1000000, 2000);
constexpr int kGunler = 1000; // the journal spans the 1000 days up to today
constexpr int kKasalar = 40;
const int kCariler = bench::size(5000, 50);
const int kAjanda = bench::size(20000, 200);

// Today as the stored day number (days since 30.12.1899).
double bugunGun()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void doldur(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    const auto adim = [db](sqlite3_stmt* st) {
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    };
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    const double ilkGun = bugunGun() - (kGunler - 1);
    bench::exec(db, "BEGIN");

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_KASABANKATANIM (KASABANKAID,KASABANKATURU,KASABANKAADI,"
        "KASAKODUTXT,PARABIRIMID,ESKIKASABANKA,SILINDI) VALUES (?,?,?,?,'TRY',?,0)");
    bench::exec(db, "DELETE FROM vq_1_1_KASABANKATANIM");
    for (int i = 1; i <= kKasalar; ++i) {
        const std::string ad = "Kasa " + std::to_string(i), kod = "K-" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + (i - 1) % 3);
        sqlite3_bind_text(st, 3, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i % 20 == 0 ? 1 : 0);
        adim(st);
    }
    sqlite3_finalize(st);

    st = bench::prepare(db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT) VALUES (?,?)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string ad = "MÜŞTERİ " + std::to_string(i), kod = "C" + std::to_string(100000 + i);
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        adim(st);
    }
    sqlite3_finalize(st);

    st = bench::prepare(db,
        "INSERT INTO vq_FAJANDA (CAPTION,MESSAGE,ACTUALSTART,REMINDERDATE,AJANDA_TURKODU,TAMAMLANDI) "
        "VALUES (?,'Görüşme notu',?,?,?,?)");
    const char* turler[] = { "AJANDA", "RANDEVU", "GOREV" };
    for (int i = 0; i < kAjanda; ++i) {
        const std::string baslik = "Toplantı " + std::to_string(i);
        const double an = ilkGun + double(i) * kGunler / kAjanda + double(rnd() % 24) / 24.0;
        sqlite3_bind_text(st, 1, baslik.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, an);
        sqlite3_bind_double(st, 3, an - 1.0 / 96);
        sqlite3_bind_text(st, 4, turler[rnd() % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 5, rnd() % 4 == 0 ? 1 : 0);
        adim(st);
    }
    sqlite3_finalize(st);

    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,KASABANKAID,TARIH,ODEMETARIHI,VADETARIHI,VADEUYARIVER,"
        "GUNONCEUYAR,ACIKLAMA,EVRAKNO,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,ODEMEKODU,PARABIRIMID,"
        "SILINDI) VALUES (?,?,?,?,?,?,?,'Satış faturası',?,?,?,?,?,?,?,?,?)");
    const int turKodlari[] = { 0, 0, 0, 3, 3, 7, 9, 9, 50, 100 };
    for (int i = 0; i < kSatirlar; ++i) {
        const double tarih = ilkGun + double(i) * kGunler / kSatirlar;
        const double tutar = double(rnd() % 100000) / 100.0;
        const bool borc = rnd() % 2;
        const int kasa = rnd() % 4 ? 1 + int(rnd() % kKasalar) : 0;
        const std::string evrak = "EV-" + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kCariler));
        sqlite3_bind_int(st, 2, kasa);
        sqlite3_bind_double(st, 3, tarih);
        sqlite3_bind_double(st, 4, tarih);
        // Every tenth row falls due a month after its date.
        if (i % 10 == 0)
            sqlite3_bind_double(st, 5, tarih + 30);
        else
            sqlite3_bind_null(st, 5);
        sqlite3_bind_int(st, 6, rnd() % 2);
        sqlite3_bind_int(st, 7, int(rnd() % 10));
        sqlite3_bind_text(st, 8, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 9, borc ? tutar : 0);
        sqlite3_bind_double(st, 10, borc ? 0 : tutar);
        sqlite3_bind_double(st, 11, tutar);
        sqlite3_bind_int(st, 12, borc ? 0 : 1);
        sqlite3_bind_int(st, 13, turKodlari[rnd() % 10]);
        sqlite3_bind_int(st, 14, kasa ? 1 + (kasa - 1) % 3 : 0);
        sqlite3_bind_text(st, 15, rnd() % 5 ? "TRY" : "USD", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 16, rnd() % 50 == 0 ? 1 : 0);
        adim(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The one large company of the run, made on the first benchmark's use, closed before the
// application object goes.
std::unique_ptr<bench::BenchCompany> g_sirket;
bench::BenchCompany& sirket()
{
    if (!g_sirket) {
        g_sirket = std::make_unique<bench::BenchCompany>(doldur);
        SistemTabloOnEki = kTestSystemPrefix;
    }
    return *g_sirket;
}

// The raw side: the translated statement prepared, every column of every row read, finalized.
// Returns the number of rows.
size_t hamCalistir(sqlite3* raw, const QByteArray& sql)
{
    sqlite3_stmt* st = bench::prepare(raw, sql.constData());
    double toplam = 0;
    size_t satir = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++satir;
        toplam += bench::readRow(st);
    }
    bench::check(raw, rc, SQLITE_DONE);
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(toplam);
    return satir;
}

// Reads on a worker as the page does and waits for the result to arrive on this thread.
template <class R> R isciyle(std::function<R(db::Connection&)> is)
{
    QObject baglam;
    R sonuc {};
    bool geldi = false;
    if (!fnk_ArkaPlandaOku<R>(&baglam, nullptr, std::move(is), [&](R r) {
            sonuc = std::move(r);
            geldi = true;
        }))
        return sonuc;
    while (!geldi && db::waitForBackgroundReads())
        QCoreApplication::processEvents();
    return sonuc;
}

struct Deyim {
    std::function<QString()> sql;
    std::function<size_t()> bizim; // the page's reader; the rows it gave
};

void olc(benchmark::State& state, const Deyim& d)
{
    bench::BenchCompany& s = sirket();
    // The text the engine runs: the SQL layer's translation, then the embedded engine's.
    const QByteArray ham = adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(d.sql())).toUtf8();
    const size_t satir = d.bizim();
    if (satir != hamCalistir(s.raw, ham)) {
        state.SkipWithError("the two sides give different rows");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(
            state, [&] { return hamCalistir(s.raw, ham); }, [&] { return d.bizim(); });
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = double(satir);
}

void kaydet()
{
    const QDate bugun = QDate::currentDate();
    const int yil = bugun.year() - 1; // a whole year inside the journal's span
    auto ekle = [](const char* ad, Deyim d) {
        benchmark::RegisterBenchmark(ad, [d](benchmark::State& st) { olc(st, d); })
            ->UseManualTime()
            ->Iterations(bench::iterations(5))
            ->Unit(benchmark::kMillisecond);
    };
    ekle("BM_AnaSayfa_KasaKutulari",
        { [=] { return fnk_KasaKutulariSql(0, bugun); },
            [=] { return fnk_KasaKutulariOku(0, bugun).kutular.size(); } });
    ekle("BM_AnaSayfa_KasaKutulari_Isci",
        { [=] { return fnk_KasaKutulariSql(0, bugun); },
            [=] {
                const QString sql = fnk_KasaKutulariSql(0, bugun);
                return isciyle<KasaKutulari>([sql](db::Connection& c) { return fnk_KasaKutulariOku(sql, &c); })
                    .kutular.size();
            } });
    ekle("BM_AnaSayfa_Ajanda",
        { [=] { return fnk_AjandaSql(bugun); },
            [=] {
                std::vector<AjandaNotu> v;
                fnk_AjandaOku(bugun, v);
                return v.size();
            } });
    ekle("BM_AnaSayfa_VadeliHareketler",
        { [=] { return fnk_VadeliSql(bugun); },
            [=] {
                std::vector<VadeliHareket> v;
                fnk_VadeliOku(bugun, v);
                return v.size();
            } });
    ekle("BM_AnaSayfa_KasaBakiyeleri",
        { [] { return fnk_BakiyeSql(); },
            [] {
                std::vector<BakiyeDurum> v;
                fnk_BakiyeOku(v);
                return v.size();
            } });
    ekle("BM_AnaSayfa_KasaBakiyeleri_Isci",
        { [] { return fnk_BakiyeSql(); },
            [] {
                const QString sql = fnk_BakiyeSql();
                return isciyle<std::vector<BakiyeDurum>>([sql](db::Connection& c) {
                    std::vector<BakiyeDurum> v;
                    fnk_BakiyeOku(sql, v, &c);
                    return v;
                }).size();
            } });
    const char* grafikAdlari[] = { "BM_AnaSayfa_Grafik_Cari", "BM_AnaSayfa_Grafik_Kasa", "BM_AnaSayfa_Grafik_Banka",
        "BM_AnaSayfa_Grafik_Pos" };
    for (size_t i = 0; i < 4; ++i) {
        const Grafik g = kGrafikler[i];
        ekle(grafikAdlari[i],
            { [=] { return fnk_GrafikSql(g, yil); }, [=] { return fnk_GrafikOku(g, yil).aylar.size(); } });
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fnk_BolgeAyarlari();
    GuardedApplication app(argc, argv);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s; // the charts show the company's currency
    kaydet();
    const int sonuc = bench::runAll(argc, argv);
    g_sirket.reset();
    return sonuc;
}
