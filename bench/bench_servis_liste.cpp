// The service form list over 100,000 forms of 10,000 accounts, with 1,000,000 journal rows beside
// them (their parts and labour lines and other movements; some forms invoiced, a few deleted): the
// list's search opened through the SQL layer into its dataset, against the very statement the
// connection runs, prepared on raw SQLite (same functions and collation) and read to its end, the
// same ids in the same order. Two searches: the untouched list and "12" in number or title.
#include "bench/ListeBench.h"
#include "platform/db/JetDate.h"
#include "servis/TServisListeKurallari.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kFormlar = bench::size(100000, 2000);
const int kCariler = bench::size(10000, 200);
const int kHareketler = bench::size(1000000, 20000);
const QDate kIlkGun(2024, 1, 1);

void servisSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 1234;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    sqlite3_stmt* st = bench::prepare(
        db, "INSERT INTO vq_1_1_ChKart (UNVAN,CHKODUTXT,SEHIR1,TEL1,CARIHESAPTURID) VALUES (?,?,'İZMİR','0232',0)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string unvan = "MÜŞTERİ " + std::to_string(i) + " ELEKTRONİK";
        const std::string kod = "C-" + std::to_string(10000 + i);
        sqlite3_bind_text(st, 1, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // A few invoice headers for the invoiced forms, one in ten of them deleted.
    st = bench::prepare(db, "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,CARIID,EVRAKNO,SILINDI) VALUES (?,1,?,?)");
    for (int i = 1; i <= kFormlar / 20; ++i) {
        const std::string no = "SF" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, i % 10 == 0 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    st = bench::prepare(db,
        "INSERT INTO vq_1_1_TSERVISFORM (CARIID,UNVAN,ADRES1,TEL1,TARIH,TESLIMTARIHI,EVRAKNO,SERVISPARCAADI,"
        "SERVISPARCASERINO,TANIMARIZA,TANIMCOZUM,CALC_TOPKDVTUTAR,CALC_NETTUTAR,BAGLIFATURAID,SILINDI) "
        "VALUES (?,?,'Kordon Boyu 12','0232 111',?,?,?,'YAZICI',?,'Arıza hakkında bilgi girin.',"
        "'Çözümle ilgili bilgi girilmedi.',?,?,?,?)");
    for (int i = 0; i < kFormlar; ++i) {
        const int cari = 1 + int(rnd() % kCariler);
        const std::string unvan = "MÜŞTERİ " + std::to_string(cari - 1) + " ELEKTRONİK";
        const std::string no = "TS" + std::to_string(100000 + i);
        const std::string seri = "SN" + std::to_string(500000 + i);
        const double gun = toJetDate(kIlkGun.addDays(i / 100), QTime(0, 0));
        const double net = double(rnd() % 100000) / 100.0;
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_text(st, 2, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, gun);
        sqlite3_bind_double(st, 4, gun + 3);
        sqlite3_bind_text(st, 5, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, seri.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, net / 6);
        sqlite3_bind_double(st, 8, net);
        sqlite3_bind_int(st, 9, i % 20 == 0 ? 1 + i / 20 : 0);
        sqlite3_bind_int(st, 10, rnd() % 100 < 2 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // Half the journal rows are service lines of the forms, the rest other movements.
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,HAREKETTURKODU,ISLEMKODU,TSERVISFORMID,TARIH,MIKTAR,BFIYAT,"
        "STOKADI) VALUES (?,?,0,?,46000,1,100,'İŞÇİLİK')");
    for (int i = 0; i < kHareketler; ++i) {
        const bool servis = i % 2 == 0;
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kCariler));
        sqlite3_bind_int(st, 2, servis ? 211 : 1);
        sqlite3_bind_int(st, 3, servis ? 1 + int(rnd() % kFormlar) : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void listeOlc(benchmark::State& state, const TTServisListeArama& arama)
{
    bench::BenchCompany sirket(servisSirketiDoldur);
    db::Dataset liste;
    fnk_TServisListeAlanlariKur(liste);
    bench::listeKarsilastir(
        state, sirket, liste, [&] { return fnk_TServisListeAc(liste, arama); }, 1.5, "TSERVISFORMID");
}

void BM_ServisListesi(benchmark::State& state)
{
    listeOlc(state, TTServisListeArama {});
}
BENCHMARK(BM_ServisListesi)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

void BM_ServisListesiAra12(benchmark::State& state)
{
    TTServisListeArama a;
    a.metin = u"12"_s;
    listeOlc(state, a);
}
BENCHMARK(BM_ServisListesiAra12)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
