// The despatch note list over 100,000 despatch headers of 2,000 accounts (150 a day over 667
// days, so a month lists about 3,000 outgoing notes; incoming, invoiced and deleted ones among
// them): the list's search opened through the SQL layer into its dataset, against the very
// statement the connection runs, prepared on raw SQLite and read to its end. Two searches: one
// month with the record-date range on, and the number search "12" over every date.
#include "bench/ListeBench.h"
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "platform/db/JetDate.h"

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills a company with accounts and despatch headers, then times the list's search on it for two
// sets of criteria. Each benchmark builds its criteria and passes them to one shared routine,
// which makes the company, sets up the dataset's fields and hands the opening call to the
// comparison. The fill starts from a fixed seed, so both benchmarks search the same rows.
const int kIrsaliyeler = bench::size(100000, 2000);
const int kCariler = 2000;
const QDate kIlkGun(2024, 1, 1);

void irsaliyeSirketiDoldur(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    quint32 seed = 2718;
    // The comma makes the lambda return bits 8 to 23 of the new seed, 0 to 65535; the lowest bits
    // of such a generator repeat soonest. The draws share one sequence, so adding or moving one
    // changes every row after it.
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_ChKart (UNVAN,CHKODUTXT,GRUP_ID1,SEHIR1,VERGINO,CARIHESAPTURID) VALUES (?,?,?,?,?,0)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string unvan = "ALICI " + std::to_string(i) + " İNŞAAT LTD. ŞTİ.";
        const std::string kod = "C-" + std::to_string(10000 + i);
        const std::string vergi = std::to_string(2000000000LL + i * 7);
        sqlite3_bind_text(st, 1, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, int(rnd() % 5));
        sqlite3_bind_text(st, 4, "BURSA", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, vergi.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    st = bench::prepare(db,
        "INSERT INTO vq_1_1_IRSALIYEBASLIK (CARIID,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,UNVAN,ADRES1,SEHIR1,"
        "VERGINO,PARABIRIMID,EFATURA_ETTN,CALC_ARATOPLAM,CALC_TOPKDVTUTAR,CALC_NETTUTAR,FATURALANDI,"
        "BAGLI_FATURAID,SILINDI,REF_NO) VALUES (?,300,?,?,?,?,?,?,?,'TRY',?,?,?,?,?,?,?,?)");
    for (int i = 0; i < kIrsaliyeler; ++i) {
        // One draw decides both kind and invoicing: 81 gives ISLEMKODU 1 and, being divisible by
        // 3, an invoiced note.
        const quint32 r = rnd() % 100;
        const int cari = 1 + int(rnd() % kCariler);
        const std::string no = "IRS" + std::to_string(2024000000 + i);
        // Card i is taken to have id i + 1, so account 1 carries the name "ALICI 0" here as on its
        // card.
        const std::string unvan = "ALICI " + std::to_string(cari - 1) + " İNŞAAT LTD. ŞTİ.";
        const std::string ettn = "7a1c" + std::to_string(100000 + i) + "-bb20-4c1e-9a0b-0000" + std::to_string(i);
        const std::string ref = "REF" + std::to_string(i);
        // A draw ends at 65535, so the amount runs from 0 to 655.35.
        const double ara = double(rnd() % 100000) / 100.0;
        const bool faturali = r % 3 == 0;
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_int(st, 2, r < 80 ? 0 : 1);
        sqlite3_bind_text(st, 3, no.c_str(), -1, SQLITE_TRANSIENT);
        // Integer division puts 150 notes on a day: i = 149 falls on 1 January 2024, i = 150 on 2
        // January, and i = 99,999 on 28 October 2025.
        sqlite3_bind_double(st, 4, toJetDate(kIlkGun.addDays(i / 150), QTime(0, 0)));
        sqlite3_bind_text(st, 5, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, "Atatürk Bulvarı No 5 Osmangazi", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, "BURSA", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 8, "1234567890", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 9, ettn.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 10, ara);
        sqlite3_bind_double(st, 11, ara * 0.2);
        sqlite3_bind_double(st, 12, ara * 1.2);
        sqlite3_bind_int(st, 13, faturali ? 1 : 0);
        sqlite3_bind_int(st, 14, faturali ? 1 + i : 0);
        sqlite3_bind_int(st, 15, rnd() % 100 < 2 ? 1 : 0);
        sqlite3_bind_text(st, 16, ref.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The fields are set up once, before the comparison first opens the list through the lambda.
void listeOlc(benchmark::State& state, const TIrsaliyeListeArama& arama)
{
    bench::BenchCompany sirket(irsaliyeSirketiDoldur);
    db::Dataset liste;
    fnk_IrsaliyeListeAlanlariKur(liste);
    bench::listeKarsilastir(state, sirket, liste, [&] { return fnk_IrsaliyeListeAc(liste, arama); }, 1.5);
}

void BM_IrsaliyeListeBirAy(benchmark::State& state)
{
    TIrsaliyeListeArama a;
    // The month must lie within the filled days: 12 months on is January 2025, while 2,000 notes
    // reach only 14 January 2024, hence the offset 0.
    const QDate ay = kIlkGun.addMonths(bench::size(12, 0));
    a.kayitTarihi = { true, ay, ay.addMonths(1).addDays(-1) };
    listeOlc(state, a);
}
BENCHMARK(BM_IrsaliyeListeBirAy)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_IrsaliyeListeNoArama(benchmark::State& state)
{
    TIrsaliyeListeArama a;
    // Numbers start with IRS20240, so a "12" in one can come only from the digits of i, as in
    // IRS2024000012.
    a.metin = u"12"_s;
    a.alanlar = { u"faturaNo"_s };
    listeOlc(state, a);
}
BENCHMARK(BM_IrsaliyeListeNoArama)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
