// The stock-card search of the document lines by barcode in a company of 100,000 stock cards
// against the same search in a company of 1,000 cards: an indexed search costs about the same in
// both (target ratio <= 1.5); a scan of the cards would cost a hundred times more.
//
// Fixture: StokKart with N cards (N = 1,000 and 100,000), of which 20 are weighing-scale cards
// (prefix "27" + five digits, BarkodUzunluk 7, divisor 1000; a shop's scale items do not grow with
// its catalogue) and one in 33 of the others is deleted. Each iteration looks up 2,000 texts:
// nine in ten the barcode of a random live card, one in ten a scale label of a random scale card.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/posting/StokBul.h"
#include "platform/db/Connection.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kLookups = bench::size(2000, 20);
constexpr int kScaleCards = 20;

bool deleted(int i)
{
    return i % 33 == 0;
}
std::string barcode(int i)
{
    return std::to_string(8690000000000LL + i);
}
std::string scalePrefix(int j)
{
    return "27" + std::to_string(10000 + j);
}

void fillCards(const QString& path, int cards)
{
    sqlite3* db = bench::openRaw(path);
    bench::check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt* st = nullptr;
    bench::check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,SATISFIYAT1,"
            "BARKODTURID,BARKODUZUNLUK,BARKODMIKTARBOLEN,SILINDI) VALUES (?,?,?,?,?,?,?,?)",
            -1, &st, nullptr));
    for (int i = 0; i < cards; ++i) {
        const bool scale = i < kScaleCards;
        const std::string name = "ÜRÜN " + std::to_string(i);
        const std::string code = "S" + std::to_string(100000 + i);
        const std::string b = scale ? scalePrefix(i) : barcode(i);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, 10.0 + i % 100);
        sqlite3_bind_int(st, 5, scale ? 1 : 0);
        sqlite3_bind_int(st, 6, scale ? 7 : 0);
        sqlite3_bind_double(st, 7, scale ? 1000.0 : 0.0);
        sqlite3_bind_int(st, 8, !scale && deleted(i) ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    bench::check(db, sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

QStringList lookups(int cards)
{
    QStringList out;
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    while (out.size() < kLookups) {
        if (out.size() % 10 == 9) {
            out << QString::fromStdString(scalePrefix(int(rnd() % kScaleCards)) + "01234");
            continue;
        }
        const int i = kScaleCards + int(rnd() % quint32(cards - kScaleCards));
        if (!deleted(i))
            out << QString::fromStdString(barcode(i));
    }
    return out;
}

struct Company {
    QString path;
    std::unique_ptr<db::Connection> conn;
    QStringList texts;
};

double timeLookups(Company& c, bool& allFound)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const QString& text : c.texts) {
        const TStokArama r = fnk_StokKartAra(*c.conn, kTestCompanyPrefix, TAramaTuru::ftString, u"Barkod"_s, text);
        allFound = allFound && r.sonuc == TStokArama::Sonuc::Bulundu;
        benchmark::DoNotOptimize(r.kart.STOKID);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BarcodeLookup100kVs1k(benchmark::State& state)
{
    QTemporaryDir dir;
    const int smallCards = bench::size(1000, 50), largeCards = bench::size(100000, 200);
    Company small { dir.filePath(u"small.fdata"_s), nullptr, lookups(smallCards) };
    Company large { dir.filePath(u"large.fdata"_s), nullptr, lookups(largeCards) };
    for (auto [c, n] : { std::pair { &small, smallCards }, std::pair { &large, largeCards } }) {
        createCompanyDatabase(c->path);
        fillCards(c->path, n);
        c->conn = db::Connection::open(CompanyDb::connectionString(c->path));
    }
    SideBySide times;
    bool allFound = true;
    for (auto _ : state) {
        const double s = timeLookups(small, allFound);
        const double l = timeLookups(large, allFound);
        times.add(state, s, l);
    }
    if (!allFound)
        state.SkipWithError("a lookup found no card");
    times.report(state, "cards_100k_ms", 1.5, "cards_1k_ms");
}

} // namespace

BENCHMARK(BM_BarcodeLookup100kVs1k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

ZELVO_BENCHMARK_MAIN()
