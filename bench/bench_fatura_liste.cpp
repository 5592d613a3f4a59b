// The invoice list over 100,000 invoice headers of 2,000 accounts (150 a day over 667 days,
// so a month lists about 3,000 sales; purchases, returns, retail sales and deleted ones among them):
// the list's search opened through the SQL layer into its dataset, against the very statement the
// connection runs, prepared on raw SQLite with the same functions and read to its end. Two
// searches: one month with the record-date range on, and the number search "12" over every date.
// Both sides must read the same number of rows; the best iteration of each side decides the ratio.
#include "bench/ListeBench.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "platform/db/JetDate.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kFaturalar = bench::size(100000, 2000);
const int kCariler = 2000;
const QDate kIlkGun(2024, 1, 1);

void faturaSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 1618;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_ChKart (UNVAN,CHKODUTXT,GRUP_ID1,SEHIR1,VERGINO,CARIHESAPTURID) VALUES (?,?,?,?,?,0)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string unvan = "MÜŞTERİ " + std::to_string(i) + " TİC. LTD. ŞTİ.";
        const std::string kod = "C-" + std::to_string(10000 + i);
        const std::string vergi = std::to_string(1000000000LL + i * 7);
        sqlite3_bind_text(st, 1, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, int(rnd() % 5));
        sqlite3_bind_text(st, 4, "İZMİR", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, vergi.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    st = bench::prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (CARIID,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,UNVAN,ADRES1,SEHIR1,"
        "VERGINO,PARABIRIMID,EFATURA_ETTN,EFTR_DURUM_YAP,CALC_ARATOPLAM,CALC_TOPKDVTUTAR,CALC_NETTUTAR,"
        "CALC_ODENENTUTAR,IADEFATURASI,SILINDI,REF_NO) VALUES (?,?,?,?,?,?,?,?,?,'TRY',?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < kFaturalar; ++i) {
        const quint32 r = rnd() % 100;
        const int cari = 1 + int(rnd() % kCariler);
        const std::string no = "FTR" + std::to_string(2024000000 + i);
        const std::string unvan = "MÜŞTERİ " + std::to_string(cari - 1) + " TİC. LTD. ŞTİ.";
        const std::string ettn = "5f2c" + std::to_string(100000 + i) + "-aa10-4c1e-9a0b-0000" + std::to_string(i);
        const std::string ref = "REF" + std::to_string(i);
        const double ara = double(rnd() % 100000) / 100.0;
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_int(st, 2, r < 8 ? 6 : 2); // a few retail sales
        sqlite3_bind_int(st, 3, r < 75 ? 0 : 1);
        sqlite3_bind_text(st, 4, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, toJetDate(kIlkGun.addDays(i / 150), QTime(0, 0)));
        sqlite3_bind_text(st, 6, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, "Atatürk Cad. No 12 Konak", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 8, "İZMİR", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 9, "1234567890", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 10, ettn.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 11, r % 3 ? "TAMAM" : "", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 12, ara);
        sqlite3_bind_double(st, 13, ara * 0.2);
        sqlite3_bind_double(st, 14, ara * 1.2);
        sqlite3_bind_double(st, 15, r % 2 ? ara : 0);
        sqlite3_bind_int(st, 16, rnd() % 100 < 5 ? 1 : 0);
        sqlite3_bind_int(st, 17, rnd() % 100 < 2 ? 1 : 0);
        sqlite3_bind_text(st, 18, ref.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void listeOlc(benchmark::State& state, const TFaturaListeArama& arama)
{
    bench::BenchCompany sirket(faturaSirketiDoldur);
    db::Dataset liste;
    fnk_FaturaListeAlanlariKur(liste);
    bench::listeKarsilastir(state, sirket, liste, [&] { return fnk_FaturaListeAc(liste, arama); }, 1.5);
}

void BM_FaturaListeBirAy(benchmark::State& state)
{
    TFaturaListeArama a;
    const QDate ay = kIlkGun.addMonths(bench::size(12, 0));
    a.kayitTarihi = { true, ay, ay.addMonths(1).addDays(-1) };
    listeOlc(state, a);
}
BENCHMARK(BM_FaturaListeBirAy)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_FaturaListeNoArama(benchmark::State& state)
{
    TFaturaListeArama a;
    a.metin = u"12"_s;
    a.alanlar = { u"faturaNo"_s };
    listeOlc(state, a);
}
BENCHMARK(BM_FaturaListeNoArama)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
