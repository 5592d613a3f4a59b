// A run of 120 instalment notes on one account of a company with 2,000 accounts and 100,000
// journal rows. Ours: the run through its rules (the number looked at, the checks, the amounts to
// the kuruş, the due dates), the counter and the SQL layer, in one transaction. Raw: the same in
// raw sqlite3: the counter raised by 120 and read back, the same 120 rows inserted with one
// prepared statement, the card stamped, in one transaction. Both sides must write the same
// numbers, due dates and amounts; after each side the rows and the counter are taken away again
// and the log checkpointed, untimed.
//
// BM_SenetTaksit: target ratio 2.0.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "cari/CariKartKurallari.h"
#include "ceksenet/SenetTaksitKurallari.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/TurkishText.h"
#include "core/data/OtoKod.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills a company database, then has the program's own instalment code and the hand-written SQL in
// Ham write the same run of notes to it. The two share one database, so they strictly alternate:
// sonId marks the last journal row before any run, and geriAl reads back and deletes what lies
// above the mark, so that each run starts from the same state. One untimed run of each side is
// compared first, and timing starts only if they agree. The inputs stand twice, in girdi and as
// literals in Ham::calistir, and must be changed together.
constexpr int kCariler = 2000;
constexpr int kTaksit = 120;
// The seventh card doldur inserts, counted from 0 there, so its name is "MÜŞTERİ 6"; Ham binds
// that name as a literal.
constexpr int kCari = 7;
// The journal's day number of a date.
double gunNo(const QDate& d)
{
    // Day 0 is 30 December 1899, which makes 5 January 2026 day 46027. A fraction is the time of
    // day, so adding 0.5 means noon.
    return double(QDate(1899, 12, 30).daysTo(d));
}

// Inserts the cards and satirlar journal rows in one transaction, which commitAndClose ends.
// Journal rows refer to cards as 1 to kCariler, so the ids are expected to start at 1 in a new
// file.
void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,SILINDI) VALUES (?,?,0)");
    for (int i = 0; i < kCariler; ++i) {
        const std::string ad = "MÜŞTERİ " + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        // The string is a temporary that dies with this statement, before the step, so SQLite has
        // to take its own copy.
        sqlite3_bind_text(kart, 2, ("C" + std::to_string(100000 + i)).c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,TARIH,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,TAKSITTAKIPID,"
        "EVRAKNO,PARABIRIMID,SILINDI) VALUES (?,?,?,?,?,?,?,?,?,'TRY',0)");
    // A fixed seed gives the same journal in each run. The multiplication wraps at 32 bits by
    // design, and the lambda returns 16 bits of the new state, 0 to 65535; amounts thus lie
    // between 0.01 and 655.36, the first being 451.89.
    quint32 seed = 99;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int i = 0; i < satirlar; ++i) {
        const double tutar = double(1 + rnd() % 100000) / 100.0;
        const int islem = int(rnd() % 2);
        // Every tenth row is a note, with the type code 4 that the timed runs also write. Notes
        // within the same 120 rows share a tracking id: rows 0 to 119 get id 1, which makes 12
        // notes.
        const bool senet = i % 10 == 0;
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kCariler));
        sqlite3_bind_double(st, 2, 46000.0 + double(rnd() % 400));
        sqlite3_bind_double(st, 3, islem ? 0 : tutar);
        sqlite3_bind_double(st, 4, islem ? tutar : 0);
        sqlite3_bind_double(st, 5, tutar);
        sqlite3_bind_int(st, 6, islem);
        sqlite3_bind_int(st, 7, senet ? 4 : int(rnd() % 2));
        sqlite3_bind_int(st, 8, senet ? 1 + i / 120 : 0);
        sqlite3_bind_text(st, 9, std::to_string(i).c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The input of our side, built anew for each run and inside its timing, because the number must be
// read from the counter as it stands then.
TTaksitGirdisi girdi()
{
    TTaksitGirdisi g;
    g.kayitTarihi = QDate(2026, 1, 5);
    g.ilkVade = QDate(2026, 1, 31);
    g.evrakNo = TFonk::fnk_OtoKodVer(fnk_TaksitSayacAdi(0), false);
    g.tutar = 100000;
    g.taksitSayisi = QString::number(kTaksit);
    g.faizEkle = true;
    g.faizOrani = u"7"_s;
    g.kesideYeri = u"İzmir"_s;
    return g;
}

// Number, due day and amount in cents of each written row.
using Yazilan = std::vector<std::tuple<std::string, double, qint64>>;

// Keeps its five statements prepared across runs, so preparing is not timed. It borrows the
// connection, and must be destroyed before that is closed.
class Ham {
public:
    explicit Ham(sqlite3* raw)
        : m_raw(raw)
    {
        m_sayac = bench::prepare(raw, "UPDATE vq_1_1_Kodlar SET SAYI=COALESCE(SAYI,0)+? WHERE KODADI=? AND YIL=?");
        m_sayacEkle = bench::prepare(
            raw, "INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) VALUES (?,?,'',6,?)");
        m_sayacOku = bench::prepare(raw, "SELECT METIN,SAYI,KODHANESIUZUNLUK FROM vq_1_1_Kodlar WHERE KODADI=? AND YIL=?");
        // Columns that are the same for all notes are literals in the SQL; the twelve placeholders
        // are bound by position in calistir, so a change here shifts the numbers there.
        m_ekle = bench::prepare(raw,
            "INSERT INTO vq_1_1_CARIHAREKET (REF_NO, TAKSITTAKIPID, CARIID, UNVAN, HAREKETTURKODU, ISLEMKODU, TUTAR, "
            "BORC, ALACAK, EVRAKNO, TARIH, SAAT, VADETARIHI, ACIKLAMA, VADEUYARIVER, GUNONCEUYAR, CS_KESIDEYERI, "
            "CS_BANKABILGISI, CS_KEFILADI, CS_KEFILADRESI, ODEMEKODU, KASABANKAID, SILINDI, CS_KIMEAITKODU, "
            "CS_EVRAKDURUMKODU, PARABIRIMID) VALUES (?, ?, ?, ?, 4, 0, ?, ?, 0, ?, ?, ?, ?, ?, 1, 1, ?, '', '', '', "
            "0, 0, 0, 0, 0, 'TRY')");
        m_kart = bench::prepare(raw, "UPDATE vq_1_1_ChKart SET LASTUPDATE_HAREKET=? WHERE CARIID=?");
    }
    ~Ham()
    {
        for (sqlite3_stmt* s : { m_sayac, m_sayacEkle, m_sayacOku, m_ekle, m_kart })
            sqlite3_finalize(s);
    }
    int calistir()
    {
        const std::string yil = std::to_string(QDate::currentDate().year());
        const char* ad = "BorcSenetEvrakNo";
        bench::exec(m_raw, "BEGIN");
        sqlite3_bind_int(m_sayac, 1, kTaksit);
        sqlite3_bind_text(m_sayac, 2, ad, -1, SQLITE_STATIC);
        sqlite3_bind_text(m_sayac, 3, yil.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(m_raw, sqlite3_step(m_sayac), SQLITE_DONE);
        sqlite3_reset(m_sayac);
        // No row changed means this year has no counter yet. That is the usual path here, as
        // geriAl deletes the counter after each run; the insert then starts it at 120.
        if (sqlite3_changes(m_raw) == 0) {
            sqlite3_bind_text(m_sayacEkle, 1, ad, -1, SQLITE_STATIC);
            sqlite3_bind_int(m_sayacEkle, 2, kTaksit);
            sqlite3_bind_text(m_sayacEkle, 3, yil.c_str(), -1, SQLITE_TRANSIENT);
            bench::check(m_raw, sqlite3_step(m_sayacEkle), SQLITE_DONE);
            sqlite3_reset(m_sayacEkle);
        }
        sqlite3_bind_text(m_sayacOku, 1, ad, -1, SQLITE_STATIC);
        sqlite3_bind_text(m_sayacOku, 2, yil.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(m_raw, sqlite3_step(m_sayacOku), SQLITE_ROW);
        const std::string onEk = bench::columnText(m_sayacOku, 0);
        const qint64 son = sqlite3_column_int64(m_sayacOku, 1);
        const int hane = sqlite3_column_int(m_sayacOku, 2);
        // Only after the three columns are read, as a reset invalidates them.
        sqlite3_reset(m_sayacOku);
        // The amounts and dates as a plain program would reckon them.
        const qint64 toplam = std::llround(100000 * 1.07 * 100);
        const qint64 pay = toplam / kTaksit; // rounded down; the first notes take a kuruş of the rest each
        // 107,000.00 is 10,700,000 kuruş; divided by 120 that is 89,166 with 80 left over. So 80
        // notes are 891.67 and 40 are 891.66, and the sum is exact.
        const qint64 artan = toplam - pay * kTaksit;
        const QDate ilk(2026, 1, 31);
        const double simdi = gunNo(QDate::currentDate()) + 0.5;
        for (int i = 0; i < kTaksit; ++i) {
            // Counted from the first date, not from the previous note: 31 January leads to 28
            // February and then back to 31 March, where stepping from note to note would stay on
            // the 28th.
            const QDate vade = ilk.addMonths(i);
            const double tutar = double(pay + (i < artan ? 1 : 0)) / 100;
            const std::string ref = fnk_RefNoUret().toStdString();
            // The counter already stands at the last number of the run, so the first is 120 - 120
            // + 1 = 1.
            const std::string no = onEk + fnk_OneSifirKoy(son - kTaksit + 1 + i, hane).toStdString();
            const std::string aciklama = (u"Borç Senedi "_s + fnk_AyAdi(vade.month())).toStdString();
            sqlite3_bind_text(m_ekle, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(m_ekle, 2, 123456);
            sqlite3_bind_int(m_ekle, 3, kCari);
            sqlite3_bind_text(m_ekle, 4, "MÜŞTERİ 6", -1, SQLITE_STATIC);
            sqlite3_bind_double(m_ekle, 5, tutar);
            sqlite3_bind_double(m_ekle, 6, tutar);
            sqlite3_bind_text(m_ekle, 7, no.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(m_ekle, 8, gunNo(QDate(2026, 1, 5)));
            sqlite3_bind_double(m_ekle, 9, simdi);
            sqlite3_bind_double(m_ekle, 10, gunNo(vade));
            sqlite3_bind_text(m_ekle, 11, aciklama.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(m_ekle, 12, "İzmir", -1, SQLITE_STATIC);
            bench::check(m_raw, sqlite3_step(m_ekle), SQLITE_DONE);
            sqlite3_reset(m_ekle);
        }
        sqlite3_bind_double(m_kart, 1, simdi);
        sqlite3_bind_int(m_kart, 2, kCari);
        bench::check(m_raw, sqlite3_step(m_kart), SQLITE_DONE);
        sqlite3_reset(m_kart);
        bench::exec(m_raw, "COMMIT");
        return kTaksit;
    }

private:
    sqlite3* m_raw;
    sqlite3_stmt *m_sayac = nullptr, *m_sayacEkle = nullptr, *m_sayacOku = nullptr, *m_ekle = nullptr,
                 *m_kart = nullptr;
};

// The highest journal id, 0 for an empty table. Rows inserted later get higher ids, so this one
// mark serves all the runs.
qint64 sonId(sqlite3* raw)
{
    sqlite3_stmt* s = bench::prepare(raw, "SELECT COALESCE(MAX(CARIHAREKETID),0) FROM vq_1_1_CARIHAREKET");
    bench::check(raw, sqlite3_step(s), SQLITE_ROW);
    const qint64 id = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return id;
}

// The rows written after `son`, then taken away with the counter.
Yazilan geriAl(sqlite3* raw, qint64 son)
{
    // Read in id order, which is the order of writing, so two runs can be compared element by
    // element; amounts are held as whole cents to keep rounding noise out.
    Yazilan out;
    sqlite3_stmt* s = bench::prepare(
        raw, "SELECT EVRAKNO, VADETARIHI, TUTAR FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID>? ORDER BY CARIHAREKETID");
    sqlite3_bind_int64(s, 1, son);
    while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(bench::columnText(s, 0), sqlite3_column_double(s, 1), bench::cents(sqlite3_column_double(s, 2)));
    sqlite3_finalize(s);
    s = bench::prepare(raw, "DELETE FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID>?");
    sqlite3_bind_int64(s, 1, son);
    bench::check(raw, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    // Otherwise the next run would be numbered from 121 and update the counter instead of creating
    // it.
    bench::exec(raw, "DELETE FROM vq_1_1_Kodlar WHERE KODADI='BorcSenetEvrakNo'");
    bench::exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)");
    return out;
}

void BM_SenetTaksit(benchmark::State& state)
{
    bench::BenchCompany s([](const QString& f) { doldur(f, bench::size(100000, 5000)); });
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    db::Dataset kart;
    fnk_CariKartAlanlariKur(kart);
    fnk_CariBul(kart, kCari);
    // Declared after the company, so its statements are finalized before the company is destroyed.
    Ham ham(s.raw);
    const qint64 son = sonId(s.raw);
    const auto bizim = [&] { return fnk_TaksitSenetleriOlustur(girdi(), &kart).yazilan; };

    const int bizimSayi = bizim();
    const Yazilan bizimSatirlar = geriAl(s.raw, son);
    const int hamSayi = ham.calistir();
    // The last operand also removes the raw side's rows, and runs only when both counts are right.
    // On a mismatch the benchmark stops without timing.
    if (bizimSayi != kTaksit || hamSayi != kTaksit || bizimSatirlar != geriAl(s.raw, son)) {
        state.SkipWithError("the two sides write different rows");
        return;
    }
    // Each timed span covers just the run itself; geriAl comes after the clock is read, so
    // clearing up counts for neither side.
    SideBySide sides;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ham.calistir());
        const double hamSure = bench::secondsSince(t0);
        geriAl(s.raw, son);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bizim());
        const double bizimSure = bench::secondsSince(t1);
        geriAl(s.raw, son);
        sides.add(state, hamSure, bizimSure);
    }
    sides.report(state, "ours_ms", 2.0);
    state.counters["notes"] = kTaksit;
}
BENCHMARK(BM_SenetTaksit)->UseManualTime()->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
