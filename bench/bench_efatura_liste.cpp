// The e-invoice list's matching: 1,000 invoices of an integrator reply (already read; the SOAP
// fetch is not measured) looked up among the invoice headers by number or ETTN, each match's
// status stored, in one transaction.
// - against raw sqlite3 running the same bound look-ups and updates on the same file, with
//   100,000 headers (target ratio <= 1.5);
// - with 100,000 headers against 1,000 (target ratio <= 1.2): both look-ups run on indexes.
//
// Fixture: headers numbered "EFA2026" + 9 digits with an ETTN each; of the reply's invoices, half
// match by number, a quarter by ETTN only and a quarter match nothing.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "edonusum/EFaturaListeKurallari.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Measures how fast the items of an e-invoice reply are matched to stored invoice headers and
// their status saved. TEFaturaListeDosyalari builds a small and a large company file and sets the
// global connection settings, so it has to exist before baglan opens either file. yanit makes the
// reply from the same number and ETTN functions that filled the headers, which decides which items
// match. ours runs the program's matching on the current connection and raw repeats it in plain
// sqlite3; both return a row count. The three benchmarks compare program with raw, and large file
// with small for each of them.
const int kOgeler = bench::size(1000, 50);

// Pads to nine digits, so 7 becomes EFA2026000000007.
QString faturaNo(int i)
{
    return u"EFA2026"_s + QString::number(i).rightJustified(9, u'0');
}

// Pads the last group to twelve digits, which gives the usual 36-character UUID form.
QString ettn(int i)
{
    return u"E7A1B2C3-0000-4000-8000-"_s + QString::number(i).rightJustified(12, u'0');
}

// Id, number and ETTN of a header all come from the same i, which lets yanit address a header by
// its index alone. The headers are spread over accounts 1 to 500.
void basliklarlaDoldur(const QString& dosya, int adet)
{
    sqlite3* db = bench::openRaw(dosya);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,HAREKETTURKODU,ISLEMKODU,EVRAKNO,EFATURA_ETTN,CARIID,TARIH) "
        "VALUES (?,2,0,?,?,?,46000)");
    for (int i = 1; i <= adet; ++i) {
        const std::string no = faturaNo(i).toStdString(), u = ettn(i).toStdString();
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, u.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, 1 + i % 500);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// The reply: spread over the first `basliklar` headers.
QList<TEFaturaListeOgesi> yanit(int basliklar)
{
    QList<TEFaturaListeOgesi> ogeler;
    for (int i = 0; i < kOgeler; ++i) {
        // Scatters the items over the headers instead of taking neighbours: with 100,000 headers
        // item 13 gives 102947 % 100000 = 2947, so header 2948. 7919 is prime and does not divide
        // the header counts used, so 1,000 items hit 1,000 different headers.
        const int n = 1 + int((qint64(i) * 7919) % basliklar);
        TEFaturaListeOgesi o;
        switch (i % 4) {
        case 0:
        case 1:
            o.ID = faturaNo(n);
            o.UUID = ettn(n);
            break;
        case 2:
            // No header number starts with this prefix, so the item can be found by its ETTN
            // alone; in the default case the ETTN fails as well.
            o.ID = u"YOK"_s + QString::number(i);
            o.UUID = ettn(n);
            break;
        default:
            o.ID = u"YOK"_s + QString::number(i);
            o.UUID = u"YOK-"_s + QString::number(i);
        }
        // One of the two texts contains spaces; raw strips them before storing, so that one is
        // saved as SEND-SUCCEED.
        o.STATUS = i % 2 ? u"SEND - SUCCEED"_s : u"RECEIVE-SUCCEED"_s;
        ogeler << o;
    }
    return ogeler;
}

// Points the program's main connection at another file in the data directory; later calls of ours
// work on that file.
void baglan(const QString& ad)
{
    DBConnInfo.dbFileName = ad;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
}

// Gives -1 on an error, which can never equal the size of a reply. Callers expect one result row
// per item, matched or not.
int ours(const QList<TEFaturaListeOgesi>& ogeler)
{
    const TEFaturaEslemeSonucu r = fnk_EFaturaOgeleriniEsle(ogeler, 0);
    return r.hata.isEmpty() ? int(r.satirlar.size()) : -1;
}

int raw(sqlite3* db, const QList<TEFaturaListeOgesi>& ogeler)
{
    // Ordered by id and read for one row, so the lowest id wins if several headers fit.
    static const char* const kBul = "SELECT FATURAID, CARIID FROM vq_1_1_FATURABASLIK WHERE (EVRAKNO=? OR "
                                    "EFATURA_ETTN=?) AND SILINDI=0 ORDER BY FATURAID";
    sqlite3_stmt* bul = bench::prepare(db, kBul);
    // The extra condition leaves a header alone when it already has this status. After a first
    // pass with the same reply, later passes therefore find the headers but change no row.
    sqlite3_stmt* yaz = bench::prepare(db, "UPDATE vq_1_1_FATURABASLIK SET EFATURA_DURUMKODUTXT=? WHERE FATURAID=? AND "
                                                  "(EFATURA_DURUMKODUTXT IS NULL OR EFATURA_DURUMKODUTXT<>?)");
    bench::exec(db, "BEGIN");
    int satirlar = 0;
    for (const TEFaturaListeOgesi& o : ogeler) {
        // These buffers live until the end of the loop body, which is why they can be bound
        // without a copy; the next item binds new ones before stepping again.
        const QByteArray no = o.ID.toUtf8(), u = o.UUID.toUtf8(), durum = QString(o.STATUS).remove(u' ').toUtf8();
        sqlite3_bind_text(bul, 1, no.constData(), int(no.size()), SQLITE_STATIC);
        sqlite3_bind_text(bul, 2, u.constData(), int(u.size()), SQLITE_STATIC);
        if (sqlite3_step(bul) == SQLITE_ROW) {
            const int id = sqlite3_column_int(bul, 0);
            sqlite3_bind_text(yaz, 1, durum.constData(), int(durum.size()), SQLITE_STATIC);
            sqlite3_bind_int(yaz, 2, id);
            sqlite3_bind_text(yaz, 3, durum.constData(), int(durum.size()), SQLITE_STATIC);
            bench::check(db, sqlite3_step(yaz), SQLITE_DONE);
            sqlite3_reset(yaz);
        }
        // Needed for unmatched items too, because a stepped statement has to be reset before it
        // takes new values.
        sqlite3_reset(bul);
        ++satirlar;
    }
    bench::exec(db, "COMMIT");
    sqlite3_finalize(bul);
    sqlite3_finalize(yaz);
    return satirlar;
}

struct TEFaturaListeDosyalari {
    QTemporaryDir dir;
    TEFaturaListeDosyalari()
    {
        AktifDizin.dir_veri = dir.path() + u'/';
        DBConnInfo.Db_Type = u"Access"_s;
        AktifTabloOnEki = kTestCompanyPrefix;
        // Both files are built for every benchmark, even where one is used, so the setup is long
        // but stays outside the measured time.
        for (const auto& [ad, adet] :
            { std::pair { u"kucuk.fdata"_s, 1000 }, std::pair { u"buyuk.fdata"_s, bench::size(100000, 2000) } }) {
            createCompanyDatabase(dir.filePath(ad));
            basliklarlaDoldur(dir.filePath(ad), adet);
        }
    }
};

void BM_EFaturaListeVsRaw(benchmark::State& state)
{
    TEFaturaListeDosyalari d;
    // The reply has to be spread over as many headers as the large file holds, otherwise the
    // intended share of items would not match.
    const QList<TEFaturaListeOgesi> ogeler = yanit(bench::size(100000, 2000));
    baglan(u"buyuk.fdata"_s);
    sqlite3* db = bench::openRaw(d.dir.filePath(u"buyuk.fdata"_s));
    bool tamam = true;
    SideBySide taraflar;
    for (auto _ : state)
        taraflar.measure(
            state, [&] { return raw(db, ogeler); },
            [&] {
                const int n = ours(ogeler);
                // Checks each iteration and keeps an earlier failure, so one bad pass is enough to
                // mark the run.
                tamam = tamam && n == ogeler.size();
                return n;
            });
    sqlite3_close(db);
    frmData().closeMain();
    if (!tamam)
        state.SkipWithError("the matching failed");
    taraflar.report(state, "ours_ms", 1.5);
}
BENCHMARK(BM_EFaturaListeVsRaw)->UseManualTime()->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

void BM_EFaturaListe100kVs1k(benchmark::State& state)
{
    TEFaturaListeDosyalari d;
    const QList<TEFaturaListeOgesi> kucukYanit = yanit(1000);
    const QList<TEFaturaListeOgesi> buyukYanit = yanit(bench::size(100000, 2000));
    bool tamam = true;
    // Connects, makes one untimed pass and then times a second, so opening the file and the first
    // storing of statuses stay out of the figure.
    auto sure = [&](const QString& ad, const QList<TEFaturaListeOgesi>& ogeler) {
        baglan(ad);
        ours(ogeler); // the statements prepared, the pages read once
        const auto t0 = std::chrono::steady_clock::now();
        tamam = ours(ogeler) == ogeler.size() && tamam;
        return bench::secondsSince(t0);
    };
    SideBySide taraflar;
    for (auto _ : state) {
        // Timed into a variable first, so the small file is finished before the connection moves
        // to the large one.
        const double kucuk = sure(u"kucuk.fdata"_s, kucukYanit);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, buyukYanit));
    }
    frmData().closeMain();
    if (!tamam)
        state.SkipWithError("the matching failed");
    taraflar.report(state, "headers_100k_ms", 1.2, "headers_1k_ms");
}
BENCHMARK(BM_EFaturaListe100kVs1k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

// The engine's own growth from 1,000 to 100,000 headers, for comparison with the one above.
void BM_EFaturaListeRaw100kVs1k(benchmark::State& state)
{
    TEFaturaListeDosyalari d;
    const QList<TEFaturaListeOgesi> kucukYanit = yanit(1000);
    const QList<TEFaturaListeOgesi> buyukYanit = yanit(bench::size(100000, 2000));
    sqlite3* kucuk = bench::openRaw(d.dir.filePath(u"kucuk.fdata"_s));
    sqlite3* buyuk = bench::openRaw(d.dir.filePath(u"buyuk.fdata"_s));
    // These untimed passes load pages and store the statuses, so the timed updates below change no
    // rows.
    raw(kucuk, kucukYanit);
    raw(buyuk, buyukYanit);
    SideBySide taraflar;
    for (auto _ : state)
        taraflar.measure(state, [&] { return raw(kucuk, kucukYanit); }, [&] { return raw(buyuk, buyukYanit); });
    sqlite3_close(kucuk);
    sqlite3_close(buyuk);
    taraflar.report(state, "raw_100k_ms", 1.2, "raw_1k_ms");
}
BENCHMARK(BM_EFaturaListeRaw100kVs1k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_BENCHMARK_MAIN();
