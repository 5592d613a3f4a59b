// The serial lookups of the service screens. (1) 1,000 lookups of a sold serial's stock and buyer
// in a company of 1,000,000 serial rows against the same lookups with 10,000 rows: the equality
// on the indexed SERINOTXT costs about the same in both (target ratio <= 1.2); a scan would cost
// a hundred times more. (2) The autocomplete of "12" and (3) the serial list searched for "12"
// (serial or account title, "VEYA"), both against the very statement the connection ran,
// prepared on raw SQLite with the same Jet functions and read to its end (target ratio <= 1.5).
//
// Fixture: 100 accounts, 100 stock cards, 1,000 sale lines in the journal; N serial rows, nine in
// ten sold on a line (kind 0, the line's account), one in ten bought, one in 50 deleted.
#include "bench/ListeBench.h"
#include "core/data/FonkDB.h"
#include "servis/SeriNoArama.h"
#include "servis/SeriNoListeKurallari.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKalemler = 1000;
const int kAramalar = bench::size(1000, 20);

bool satisSerino(int i)
{
    return i % 10 != 9 && i % 50 != 0;
}

std::function<void(const QString&)> serilerleDoldur(int seriler)
{
    return [seriler](const QString& path) {
        sqlite3* db = bench::openRaw(path);
        bench::exec(db, "BEGIN");
        sqlite3_stmt* cari = bench::prepare(db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT) VALUES (?,?)");
        sqlite3_stmt* stok = bench::prepare(db, "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT) VALUES (?,?)");
        for (int i = 1; i <= 100; ++i) {
            const std::string unvan = "MÜŞTERİ " + std::to_string(i) + " TİCARET";
            const std::string ad = "CİHAZ MODEL " + std::to_string(i);
            const std::string kod = "K" + std::to_string(i);
            sqlite3_bind_text(cari, 1, unvan.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cari, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
            bench::check(db, sqlite3_step(cari), SQLITE_DONE);
            sqlite3_reset(cari);
            sqlite3_bind_text(stok, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stok, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
            bench::check(db, sqlite3_step(stok), SQLITE_DONE);
            sqlite3_reset(stok);
        }
        sqlite3_finalize(cari);
        sqlite3_finalize(stok);
        sqlite3_stmt* kalem = bench::prepare(
            db, "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,CARIID,STOKID,MIKTAR) VALUES (3,0,?,?,1)");
        for (int i = 0; i < kKalemler; ++i) {
            sqlite3_bind_int(kalem, 1, 1 + i % 100);
            sqlite3_bind_int(kalem, 2, 1 + i % 100);
            bench::check(db, sqlite3_step(kalem), SQLITE_DONE);
            sqlite3_reset(kalem);
        }
        sqlite3_finalize(kalem);
        sqlite3_stmt* st = bench::prepare(db,
            "INSERT INTO vq_1_1_SERINOHAREKET (SERINOTXT,STOKID,CARIHAREKETID,ISLEMKODU,CARIID,UNVAN,STOKADI,"
            "TARIH,GARANTIGUN,SILINDI) VALUES (?,?,?,?,?,?,?,46000+?,365,?)");
        for (int i = 0; i < seriler; ++i) {
            const std::string seri = "SN" + std::to_string(1000000 + i);
            const int k = i % kKalemler;
            const std::string unvan = "MÜŞTERİ " + std::to_string(1 + k % 100) + " TİCARET";
            const std::string ad = "CİHAZ MODEL " + std::to_string(1 + k % 100);
            sqlite3_bind_text(st, 1, seri.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, 1 + k % 100);
            sqlite3_bind_int(st, 3, 1 + k);
            sqlite3_bind_int(st, 4, i % 10 == 9 ? 1 : 0);
            sqlite3_bind_int(st, 5, 1 + k % 100);
            sqlite3_bind_text(st, 6, unvan.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 7, ad.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 8, i % 700);
            sqlite3_bind_int(st, 9, i % 50 == 0 ? 1 : 0);
            bench::check(db, sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        bench::commitAndClose(db);
    };
}

// 1,000 sold serials of a company of n rows, the same positions in both companies.
QStringList aranacaklar(int n)
{
    QStringList out;
    quint32 tohum = 4711;
    while (out.size() < kAramalar) {
        tohum = tohum * 1103515245u + 12345u;
        const int i = int(((tohum >> 8) & 0xffffff) % quint32(n));
        if (satisSerino(i))
            out << u"SN%1"_s.arg(1000000 + i);
    }
    return out;
}

// Reopens the program's shared connection on the company of that folder.
void baglanSeriNo(const QTemporaryDir& dir)
{
    AktifDizin.dir_veri = dir.path() + u'/';
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
}

double aramalariOlc(const QStringList& seriler, bool& hepsiBulundu)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const QString& s : seriler) {
        const TSeriNoBilgisi b = fnk_SeriNoBilgisi(s);
        hepsiBulundu = hepsiBulundu && b.stokVar && b.cariVar;
        benchmark::DoNotOptimize(b.cariId);
    }
    return bench::secondsSince(t0);
}

void BM_SeriNoArama1MVs10k(benchmark::State& state)
{
    const int kucukN = bench::size(10000, 200), buyukN = bench::size(1000000, 2000);
    bench::BenchCompany kucuk(serilerleDoldur(kucukN));
    bench::BenchCompany buyuk(serilerleDoldur(buyukN));
    const QStringList kucukSeriler = aranacaklar(kucukN), buyukSeriler = aranacaklar(buyukN);
    SideBySide sureler;
    bool hepsiBulundu = true;
    for (auto _ : state) {
        baglanSeriNo(kucuk.dir);
        const double k = aramalariOlc(kucukSeriler, hepsiBulundu);
        baglanSeriNo(buyuk.dir);
        const double b = aramalariOlc(buyukSeriler, hepsiBulundu);
        sureler.add(state, k, b);
    }
    if (!hepsiBulundu)
        state.SkipWithError("a sold serial found no stock or account");
    sureler.report(state, "rows_1m_ms", 1.2, "rows_10k_ms");
}
BENCHMARK(BM_SeriNoArama1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_SeriNoOtomatikTamamlama(benchmark::State& state)
{
    bench::BenchCompany sirket(serilerleDoldur(bench::size(10000, 200)));
    // The statement the connection runs for the autocomplete, with its values.
    QString sql;
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    c.setExecuteHook([&sql](db::Connection::Phase p, const QString& s) {
        if (p == db::Connection::Phase::WillExecute && sql.isEmpty())
            sql = s;
    });
    const QStringList bizim = fnk_SeriNoListesi(u"12"_s);
    c.setExecuteHook({});
    const QByteArray ham = adaptJetToSqlite(sql).toUtf8();
    const QVariantList params { u"%12%"_s, QString() };
    SideBySide sureler;
    for (auto _ : state) {
        int hamSatir = 0;
        sureler.measure(
            state,
            [&] {
                sqlite3_stmt* st = bench::prepare(sirket.raw, ham.constData());
                bench::bindParams(sirket.raw, st, params);
                while (sqlite3_step(st) == SQLITE_ROW)
                    ++hamSatir;
                sqlite3_finalize(st);
                return hamSatir;
            },
            [] { return fnk_SeriNoListesi(u"12"_s).size(); });
        if (hamSatir != bizim.size()) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sureler.report(state, "ours_ms", 1.5);
}
BENCHMARK(BM_SeriNoOtomatikTamamlama)
    ->UseManualTime()
    ->Iterations(bench::iterations(200))
    ->Unit(benchmark::kMillisecond);

void BM_SeriNoListesiArama(benchmark::State& state)
{
    bench::BenchCompany sirket(serilerleDoldur(bench::size(10000, 200)));
    db::Dataset liste;
    fnk_SeriNoListeAlanlariKur(liste);
    TSeriNoListeArama a;
    a.metin = u"12"_s;
    bench::listeKarsilastir(
        state, sirket, liste, [&] { return fnk_SeriNoListeAc(liste, a); }, 1.5, "SERINOID");
}
BENCHMARK(BM_SeriNoListesiArama)->UseManualTime()->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
