// Adding invoice lines through the invoice line routine (quick-entry barcode, merging on) with a
// journal of 1,000,000 rows against the same with 10,000 rows: the card search, the existing-line
// look-up (StokID, FaturaID), the insert and the quantity update are indexed, so a line costs
// about the same in both (target ratio <= 1.2).
//
// Fixture: 10,000 stock cards with barcodes in both companies; the journal holds invoice lines
// (kind 3), 10 lines per invoice, items drawn at random (10,000 rows = 1,000 invoices; 1,000,000
// rows = 100,000 invoices). Each iteration adds to a new invoice 100 lines of distinct random items
// and then scans 20 of them again (each raises its existing line); the added rows are removed
// after the timing.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/MemDataset.h"
#include "support/CompanyDbSupport.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Must be a multiple of kNewLines: timeAdds splits the cards into kCards / kNewLines blocks (10000
// / 100 = 100) and takes a remainder by that count, so fewer cards than new lines would divide by
// zero.
const int kCards = bench::size(10000, 100);
constexpr int kLinesPerInvoice = 10;
const int kNewLines = bench::size(100, 10);
// Must divide kNewLines: the repeats step through the new lines by kNewLines / kRepeats, which is
// 5 for both pairs of sizes.
const int kRepeats = bench::size(20, 2);

// Used for the cards in fill and for the scanned texts in timeAdds, so a scan finds its card. Card
// 1 gets 8690000000001; the value needs 64 bits.
std::string barcode(int i)
{
    return std::to_string(8690000000000LL + i);
}

// Expects the company's tables to exist already. Cards and journal go in as one transaction on a
// raw connection of its own, closed before the program opens the file.
void fill(const QString& path, int journalRows)
{
    sqlite3* db = bench::openRaw(path);
    auto raw = [db](const char* sql) { bench::check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); };
    raw("BEGIN");
    sqlite3_stmt* st = nullptr;
    bench::check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,SATISFIYAT1,"
            "KDVDAHILSATISFIYAT) VALUES (?,?,?,?,1)",
            -1, &st, nullptr));
    // The insert names no STOKID, while the journal below draws its items from 1 to kCards; the
    // two agree only if the table numbers its cards from 1 in insert order.
    for (int i = 1; i <= kCards; ++i) {
        const std::string name = "ÜRÜN " + std::to_string(i);
        const std::string code = "S" + std::to_string(100000 + i);
        const std::string b = barcode(i);
        // SQLITE_TRANSIENT has SQLite copy the text. Bindings outlive sqlite3_reset, whereas these
        // strings end with the loop pass.
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, 10.0 + i % 100);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_CARIHAREKET (REF_NO,FATURAID,TARIH,SAAT,CARIID,UNVAN,"
            "HAREKETTURKODU,ISLEMKODU,EVRAKNO,STOKID,STOKADI,MIKTAR,BFIYAT,KDVORAN) "
            "VALUES (?,?,45000,45000.5,?,'ÇAĞLAR GIDA LTD. ŞTİ.',3,0,?,?,?,?,?,20)",
            -1, &st, nullptr));
    // With a fixed seed and three draws per row, every run gets the same data, and the small
    // journal equals the first rows of the large one.
    quint32 seed = 4711;
    // Steps the generator with wrapping 32-bit arithmetic, then returns the 24 bits above the
    // lowest eight, which repeat too soon to be useful.
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    for (int i = 0; i < journalRows; ++i) {
        // Rows 0 to 9 belong to invoice 1, rows 10 to 19 to invoice 2. timeAdds counts on this to
        // find the first free invoice number.
        const int invoice = 1 + i / kLinesPerInvoice;
        const std::string ref = "REF" + std::to_string(invoice);
        const std::string doc = "FTR" + std::to_string(invoice);
        const int item = 1 + int(rnd() % kCards);
        const std::string name = "ÜRÜN " + std::to_string(item);
        sqlite3_bind_text(st, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, invoice);
        sqlite3_bind_int(st, 3, 1 + int(rnd() % 1000));
        sqlite3_bind_text(st, 4, doc.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, item);
        sqlite3_bind_text(st, 6, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, 1 + rnd() % 5);
        sqlite3_bind_double(st, 8, 10.0 + item % 100);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    raw("COMMIT");
    // Has to follow the COMMIT, since a checkpoint cannot run inside an open write transaction. It
    // moves logged pages into the main file, so the timed part does not start with a long log to
    // read through.
    raw("PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

// fk holds callbacks that reach back into ayar and conn. It is declared last so that it is
// destroyed first, and the object must stay at its address once fk is set.
struct Company {
    Company(const QString& p, int rows)
        : path(p)
        , journalRows(rows)
    {
    }
    QString path;
    int journalRows;
    std::unique_ptr<db::Connection> conn;
    TProgramAyarlari ayar;
    std::unique_ptr<TfonkKontrol> fk;
};

// Builds the one-row invoice header in memory that the line routine takes its invoice from. Only
// FATURAID differs between iterations; the rows are later counted and deleted by it.
std::unique_ptr<db::MemDataset> header(int invoice)
{
    auto h = std::make_unique<db::MemDataset>();
    for (const char16_t* f : { u"FATURAID", u"CARIID", u"ISLEMKODU" })
        h->addField(QString::fromUtf16(f), db::FieldType::Integer);
    for (const char16_t* f : { u"REF_NO", u"UNVAN", u"EVRAKNO" })
        h->addField(QString::fromUtf16(f), db::FieldType::String, 100);
    h->addField(u"TARIH"_s, db::FieldType::DateTime);
    h->open();
    h->append();
    h->fieldByName(u"FATURAID"_s)->setValue(invoice);
    h->fieldByName(u"CARIID"_s)->setValue(1);
    h->fieldByName(u"ISLEMKODU"_s)->setValue(0);
    h->fieldByName(u"REF_NO"_s)->setValue(u"REF-NEW"_s);
    h->fieldByName(u"UNVAN"_s)->setValue(u"ÇAĞLAR GIDA LTD. ŞTİ."_s);
    h->fieldByName(u"EVRAKNO"_s)->setValue(u"FTR-NEW"_s);
    h->fieldByName(u"TARIH"_s)->setValue(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    h->post();
    return h;
}

// Returns only the seconds spent in the add loop; preparing the texts, checking and deleting stay
// outside. ok is never set back to true, so one failure marks the whole run.
double timeAdds(Company& c, int iteration, bool& ok)
{
    // The first number above the journal's own: 10,000 rows fill invoices 1 to 1000, so iteration
    // 0 uses 1001.
    const int invoice = c.journalRows / kLinesPerInvoice + 1 + iteration;
    auto h = header(invoice);
    // The seed depends on the iteration alone, so both companies get the same barcodes in the same
    // order.
    quint32 seed = 99 + quint32(iteration);
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    QStringList texts;
    // Line i takes place i of a randomly drawn block, so no two lines share a card. With 100
    // blocks of 100, block 37 and i = 5 give card 3706.
    for (int i = 0; i < kNewLines; ++i)
        texts << QString::fromStdString(barcode(1 + (int(rnd() % (kCards / kNewLines)) * kNewLines + i) % kCards));
    // Appended after all the new lines, so each of these scans meets a line that already exists:
    // texts 0, 5, 10 and so on.
    for (int i = 0; i < kRepeats; ++i)
        texts << texts[i * (kNewLines / kRepeats)];
    const auto t0 = std::chrono::steady_clock::now();
    // The && stops further adds after a failure. The time is then too short, but the benchmark
    // reports an error instead of using it.
    for (const QString& t : texts)
        ok = ok && c.fk->fnk_KalemEkle(*h, TAramaTuru::ftString, u"Barkod"_s, t, u"FATURA"_s, u"UPDATE"_s) > 0;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // 120 scans must leave exactly 100 rows: more would mean that a repeated scan inserted a line
    // instead of raising its quantity.
    auto st = c.conn->query(u"SELECT COUNT(*) FROM vq_1_1_CARIHAREKET WHERE FATURAID=?"_s, { invoice });
    ok = ok && st->next() && st->value(0).toInt() == kNewLines;
    // Lets go of the query before the DELETE on the same connection, which brings the journal back
    // to its size for the next iteration.
    st.reset();
    c.conn->exec(u"DELETE FROM vq_1_1_CARIHAREKET WHERE FATURAID=?"_s, { invoice });
    return s;
}

void BM_LineAdd1MVs10k(benchmark::State& state)
{
    AktifTabloOnEki = kTestCompanyPrefix;
    Dialogs::ScriptedAnswers quiet;
    // Declared before the companies, so their connections are closed before the directory is
    // removed.
    QTemporaryDir dir;
    Company small(dir.filePath(u"small.fdata"_s), bench::size(10000, 100));
    Company large(dir.filePath(u"large.fdata"_s), bench::size(1000000, 1000));
    for (Company* c : { &small, &large }) {
        createCompanyDatabase(c->path);
        fill(c->path, c->journalRows);
        c->conn = db::Connection::open(CompanyDb::connectionString(c->path));
        c->fk = std::make_unique<TfonkKontrol>(
            [c]() -> const TProgramAyarlari& { return c->ayar; }, [c]() -> db::Connection& { return *c->conn; });
    }
    SideBySide times;
    bool ok = true;
    int iteration = 0;
    for (auto _ : state) {
        const double s = timeAdds(small, iteration, ok);
        const double l = timeAdds(large, iteration, ok);
        times.add(state, s, l);
        ++iteration;
    }
    // A dialog text collected during the run counts as a failure too, even if every add returned a
    // positive value.
    if (!ok || !quiet.texts().isEmpty())
        state.SkipWithError("a line was not added");
    times.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}

} // namespace

BENCHMARK(BM_LineAdd1MVs10k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

ZELVO_BENCHMARK_MAIN()
