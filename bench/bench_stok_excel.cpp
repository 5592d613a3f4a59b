// The spreadsheet import of stock cards: a 5,000-row .xlsx (half of its rows name existing cards,
// half are new; matched on name, code and barcode with "VEYA", opening rows on, no questions) into
// a company of 100,000 cards,
// - against raw sqlite3 running, for the rows already read, the same statements one transaction
//   per row: the bound match, the card's update (with the copy of its texts into its journal and
//   recipe rows) or insert, the counter's number, the opening row's insert and the eight recompute
//   statements (target ratio <= 1.5);
// - against the same import into a company of 1,000 cards (target ratio <= 1.3): every match is
//   served by an index, so a row costs about the same however many cards there are.
// Each iteration imports into a fresh copy of the company file; the copy is not timed.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/OtoKod.h"
#include "core/data/SqlDialect.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetAdapter.h"
#include "stok/StokExcelAktarim.h"
#include "support/CompanyDbSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sirket builds a company file once and hands out copies of it; Veri writes the workbook and keeps
// its parsed rows. programIle points the program's global connection settings at a copy and runs
// the import with the reading of the workbook inside its time, while hamIle feeds the parsed rows
// to Ham, which writes one row per satir() call. karsilastir runs two such closures per iteration
// and fails the run if programIle has lowered the shared ok flag. The company and the sheet take
// their texts from ad(), kod() and barkod(), which is what makes rows match cards.
const int kRows = bench::size(5000, 50);
const int kManyCards = bench::size(100000, 500);
const int kFewCards = bench::size(1000, 100);

std::string ad(int i)
{
    return "ÜRÜN " + std::to_string(i);
}
std::string kod(int i)
{
    return "S" + std::to_string(1000000 + i);
}
// Gives 13 digits for both the cards and the sheet's new numbers: 7 becomes 8690000000007 and
// 10000001 becomes 8690010000001. fill() writes the length 13 as a constant and relies on this.
std::string barkod(int i)
{
    return std::to_string(8690000000000LL + i);
}

// The company: `cards` cards, the warehouse and the transfer account.
void fill(const QString& path, int cards)
{
    sqlite3* db = bench::openRaw(path);
    // One transaction around all the inserts; without it each card would be committed on its own.
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_StokKart (STOKADI,STOKKODUTXT,BARKOD,BARKODUZUNLUK,ALISFIYAT1,SATISFIYAT1,PARABIRIMID) "
        "VALUES (?,?,?,13,?,?,'TRY')");
    for (int i = 1; i <= cards; ++i) {
        const std::string a = ad(i), k = kod(i), b = barkod(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, since the strings end with this pass of the
        // loop.
        sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, 10.0 + i % 50);
        sqlite3_bind_double(st, 5, 15.0 + i % 50);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // ayar() and the raw opening row name the warehouse and the account by id 1, so these two must
    // be the first rows of their tables.
    bench::exec(db, "INSERT INTO vq_1_1_DEPOTANIM (DEPOADI) VALUES ('MERKEZ DEPO')");
    bench::exec(db, "INSERT INTO vq_1_1_CHKART (UNVAN,DEVIRCARIHESABI) VALUES ('DEVİR CARİ HESABI',1)");
    bench::commitAndClose(db);
}

// The sheet: even rows name card 2r+1 of the smaller company (so both companies match the same
// rows), odd rows new cards.
void sheetYaz(const QString& path)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Stoklar");
    // ayar() maps columns by these headings and Ham::satir() reads them by position, so a change
    // here has to be made in both.
    const char* basliklar[] = { "Kod", "Ad", "Barkod", "Alış", "Satış", "KDV", "Miktar", "Tutar" };
    for (lxw_col_t c = 0; c < 8; ++c)
        worksheet_write_string(ws, 0, c, basliklar[c], nullptr);
    for (int r = 0; r < kRows; ++r) {
        // With 1,000 cards in the smaller company, r = 0 gives card 1, r = 998 card 999 and r =
        // 1000 card 1 again, so the 2,500 even rows update 500 cards five times each. Odd rows
        // start at 10000001, above both companies' card numbers, and do not repeat.
        const int i = r % 2 == 0 ? (r % (2 * (kFewCards / 2))) + 1 : 10000000 + r;
        const lxw_row_t row = lxw_row_t(r + 1);
        worksheet_write_string(ws, row, 0, kod(i).c_str(), nullptr);
        worksheet_write_string(ws, row, 1, ad(i).c_str(), nullptr);
        worksheet_write_string(ws, row, 2, barkod(i).c_str(), nullptr);
        worksheet_write_number(ws, row, 3, 12.5 + r % 7, nullptr);
        // The sale price is text with a decimal comma, such as "24,75" for r = 4, so reading it
        // takes a conversion that the other prices do not need.
        worksheet_write_string(ws, row, 4, (std::to_string(20 + r % 9) + ",75").c_str(), nullptr);
        worksheet_write_number(ws, row, 5, r % 3 == 0 ? 10 : 20, nullptr);
        worksheet_write_number(ws, row, 6, 1 + r % 40, nullptr);
        // The amount is 11 times the quantity: r = 4 gives 5 and 55, a unit price of 11.
        worksheet_write_number(ws, row, 7, (1 + r % 40) * 11.0, nullptr);
    }
    // The workbook is written to disk and freed here; before this call there is no finished file
    // to read.
    workbook_close(wb);
}

TStokExcelAyar ayar()
{
    TStokExcelAyar a;
    a.eslesme = { { u"STOKKODUTXT"_s, u"Kod"_s }, { u"STOKADI"_s, u"Ad"_s }, { u"BARKOD"_s, u"Barkod"_s },
        { u"ALISFIYAT1"_s, u"Alış"_s }, { u"SATISFIYAT1"_s, u"Satış"_s }, { u"KDVORAN"_s, u"KDV"_s } };
    a.miktarKolonu = u"Miktar"_s;
    a.tutarKolonu = u"Tutar"_s;
    a.uzerineYazmadanSor = false;
    a.ve = false;
    a.devirAktar = true;
    // The raw side repeats this date as the day number 45292 and as the counter's year 2024; all
    // three must change together.
    a.devirTarihi = QDate(2024, 1, 1);
    a.devirCariId = 1;
    a.depoId = 1;
    a.depoAdi = u"MERKEZ DEPO"_s;
    return a;
}

// A company file made once per size; each iteration works on a copy.
struct Sirket {
    // The directory and the copies in it are deleted with this object, so it must outlive the
    // connections opened on them.
    QTemporaryDir dir;
    QString kaynak;
    explicit Sirket(int cards)
    {
        kaynak = dir.filePath(u"kaynak.fdata"_s);
        createCompanyDatabase(kaynak);
        fill(kaynak, cards);
    }
    QString kopya(const QString& ad) const
    {
        // QFile::copy does not overwrite, so the previous copy has to go first. Its -wal and -shm
        // files go too, because SQLite would take leftovers of that name as belonging to the new
        // file. No connection may be open on the copy at this point.
        const QString p = dir.filePath(ad);
        QFile::remove(p);
        QFile::remove(p + u"-wal"_s);
        QFile::remove(p + u"-shm"_s);
        QFile::copy(kaynak, p);
        return p;
    }
};

// The import through the program: the file read, then every row; the program's connection on a
// fresh copy.
double programIle(const Sirket& s, const QString& xlsx, bool& ok)
{
    AktifDizin.dir_veri = s.dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    DBConnInfo.dbFileName = u"program.fdata"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    // The copy must be in place before the connection opens it; both steps happen before the clock
    // starts.
    s.kopya(DBConnInfo.dbFileName);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    int yazilan = 0;
    // The block below ends before the time is taken, so freeing the sheet and the importer counts
    // as part of the import.
    const auto t0 = std::chrono::steady_clock::now();
    {
        const sheet::Sheet sayfa = sheet::Workbook::open(xlsx)->readSheet(u"Stoklar"_s);
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        TStokExcelAktarim a(&sayfa, ayar(), [](const QString&) {});
        a.calistir();
        yazilan = a.acilan() + a.guncellenen();
    }
    const double sure = bench::secondsSince(t0);
    // Combined with the old value, so that a good iteration cannot hide an earlier short one.
    ok = ok && yazilan == kRows;
    // Closed after the time is taken, so that the next call can replace the file.
    frmData().closeMain();
    return sure;
}

// The same statements through raw sqlite3 for the rows already read.
struct Ham {
    sqlite3* db;
    sqlite3_stmt *eslesme, *guncelle, *ekle, *yayHar, *yayRecete, *sayac, *sayacOku, *devir;
    std::vector<sqlite3_stmt*> hesap;

    // Statements are prepared here, before hamIle starts its clock, so the raw time covers running
    // them and not compiling them.
    explicit Ham(const QString& path)
        : db(bench::openRaw(path))
    {
        // Several cards can match when name, code and barcode belong to different ones; the order
        // and the limit settle on the lowest STOKID.
        eslesme = bench::prepare(db,
            "SELECT * FROM vq_1_1_StokKart WHERE SILINDI=0 AND (STOKADI=? OR STOKKODUTXT=? OR BARKOD=?) "
            "ORDER BY STOKID LIMIT 1");
        guncelle = bench::prepare(db,
            "UPDATE vq_1_1_StokKart SET STOKKODUTXT=?,STOKADI=?,BARKOD=?,KDVORAN=?,ALISFIYAT1=?,SATISFIYAT1=?,"
            "EXCELDENGELDI=1,BARKODUZUNLUK=? WHERE STOKID=?");
        ekle = bench::prepare(db,
            "INSERT INTO vq_1_1_StokKart (STOKKODUTXT,STOKADI,BARKOD,KDVORAN,ALISFIYAT1,SATISFIYAT1,EXCELDENGELDI,"
            "BARKODUZUNLUK,STOKTURKODU,KDVDAHILALISFIYAT,KDVDAHILSATISFIYAT,KDVDAHILPERKSATISFIYAT,STOKBIRIMKODU,"
            "STOKBIRIM,PERK_SATISFIYAT,ESKISTOK,PARABIRIMID) VALUES (?,?,?,?,?,?,1,?,0,0,0,0,'C62','ADET',0,0,'TRY')");
        // The numbered parameters let each text be bound once and used twice, in the assignment
        // and in the comparison. IS NOT treats NULL as a value: with <> a row holding NULL would
        // be skipped. Rows that already carry the five texts are not written.
        const char* yay = " SET STOKADI=?1,BARKOD=?2,STOKKODUTXT=?3,STOKBIRIM=?4,STOKBIRIMKODU=?5 WHERE STOKID=?6 AND "
                          "(STOKADI IS NOT ?1 OR BARKOD IS NOT ?2 OR STOKKODUTXT IS NOT ?3 OR STOKBIRIM IS NOT ?4 OR "
                          "STOKBIRIMKODU IS NOT ?5)";
        yayHar = bench::prepare(db, (std::string("UPDATE vq_1_1_CARIHAREKET") + yay).c_str());
        yayRecete = bench::prepare(db, (std::string("UPDATE vq_1_1_UrunRecete") + yay).c_str());
        // COALESCE lets a NULL counter start from 0; NULL + 1 would stay NULL.
        sayac = bench::prepare(db, "UPDATE vq_1_1_Kodlar SET SAYI=COALESCE(SAYI,0)+1 WHERE KODADI=? AND YIL=?");
        sayacOku = bench::prepare(db, "SELECT METIN,SAYI,KODHANESIUZUNLUK FROM vq_1_1_Kodlar WHERE KODADI=? AND YIL=?");
        devir = bench::prepare(db,
            "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,CARIID,TARIH,SAAT,STOKID,STOKKODUTXT,BARKOD,"
            "STOKADI,STOKBIRIM,STOKBIRIMKODU,PARABIRIMID,DEPOID,DEPOADI,KDVDAHIL,KDVORAN,BORC,ALACAK,TUTAR,ISKORAN1,"
            "ISKORAN2,ISKORAN3,ISKORAN4,ISKORAN5,SILINDI,MIKTAR,BFIYAT,EVRAKNO,REF_NO) "
            "VALUES (1,1,1,45292,?,?,?,?,?,'ADET','C62','TRY',1,'MERKEZ DEPO',0,?,0,0,0,0,0,0,0,0,0,?,?,?,?)");
        // The condition passed in limits each recompute statement to one journal row, whose id
        // satir() binds as parameter 1.
        for (const QString& m : fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, u" AND CARIHAREKETID=? "_s)) {
            const QByteArray sql = adaptJetToSqlite(fnk_SQL_Suz(m, u"Access"_s)).toUtf8();
            hesap.push_back(bench::prepare(db, sql.constData()));
        }
        // The counter's row must exist beforehand: the update in satir() would change nothing
        // without it, and the read after it would find no row.
        bench::exec(db, "INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) "
                        "VALUES ('CariHareketEvrakNo',0,'',6,'2024')");
    }
    ~Ham()
    {
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // these go first.
        for (sqlite3_stmt* st : { eslesme, guncelle, ekle, yayHar, yayRecete, sayac, sayacOku, devir })
            sqlite3_finalize(st);
        for (sqlite3_stmt* st : hesap)
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
    static void metin(sqlite3_stmt* st, int i, const QString& t)
    {
        const QByteArray u = t.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    static void adim(sqlite3* db, sqlite3_stmt* st)
    {
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        // A statement has to be reset before it can take the next row's values.
        sqlite3_reset(st);
    }

    // Writes one sheet row in its own transaction: match, card, copied texts, counter, opening
    // row, recompute. The order matters, since the opening row needs the card's id and the
    // counter's number, and the recompute needs the opening row's id.
    void satir(const QVariantList& r, int sira)
    {
        const QString k = r[0].toString(), a = r[1].toString(), b = r[2].toString();
        // The sale price arrives as text and goes through fnk_ExcelSayiOku; the result is
        // dereferenced, so each row passed in must hold a readable number there.
        const double alis = r[3].toDouble(), satis = *fnk_ExcelSayiOku(r[4]), kdv = r[5].toDouble();
        const double miktar = r[6].toDouble(), tutar = r[7].toDouble();
        // IMMEDIATE takes the write lock before the match is read, so no other writer can change
        // the card between the match and the update.
        bench::exec(db, "BEGIN IMMEDIATE");
        // The match takes name, code, barcode, while the card statements below take code, name,
        // barcode.
        metin(eslesme, 1, a);
        metin(eslesme, 2, k);
        metin(eslesme, 3, b);
        // 0 stands for no match and selects the insert below.
        qint64 id = 0;
        if (sqlite3_step(eslesme) == SQLITE_ROW) {
            bench::readRow(eslesme);
            // Column 0 of SELECT * is taken as the id, so STOKID must stay the table's first
            // column.
            id = sqlite3_column_int64(eslesme, 0);
        }
        sqlite3_reset(eslesme);
        // Both statements share parameters 1 to 7; the update alone has an eighth, the id.
        sqlite3_stmt* kart = id ? guncelle : ekle;
        metin(kart, 1, k);
        metin(kart, 2, a);
        metin(kart, 3, b);
        sqlite3_bind_double(kart, 4, kdv);
        sqlite3_bind_double(kart, 5, alis);
        sqlite3_bind_double(kart, 6, satis);
        sqlite3_bind_int(kart, 7, int(b.size()));
        if (id)
            sqlite3_bind_int64(kart, 8, id);
        adim(db, kart);
        // A card inserted just now has no journal or recipe rows to bring up to date.
        if (id) {
            for (sqlite3_stmt* st : { yayHar, yayRecete }) {
                metin(st, 1, a);
                metin(st, 2, b);
                metin(st, 3, k);
                metin(st, 4, u"ADET"_s);
                metin(st, 5, u"C62"_s);
                sqlite3_bind_int64(st, 6, id);
                adim(db, st);
            }
        } else {
            // Must be read before the opening row is inserted, which replaces the connection's
            // last row id.
            id = sqlite3_last_insert_rowid(db);
        }
        // Raised first and read back in the same transaction, so the first row gets 1 from the 0
        // stored by the constructor.
        metin(sayac, 1, u"CariHareketEvrakNo"_s);
        metin(sayac, 2, u"2024"_s);
        adim(db, sayac);
        metin(sayacOku, 1, u"CariHareketEvrakNo"_s);
        metin(sayacOku, 2, u"2024"_s);
        bench::check(db, sqlite3_step(sayacOku), SQLITE_ROW);
        const QString evrak = fnk_OneSifirKoy(sqlite3_column_int64(sayacOku, 1), 6);
        sqlite3_reset(sayacOku);
        // Day 45292 plus half a day, that is noon of the opening date.
        sqlite3_bind_double(devir, 1, 45292.5);
        sqlite3_bind_int64(devir, 2, id);
        metin(devir, 3, k);
        metin(devir, 4, b);
        metin(devir, 5, a);
        sqlite3_bind_double(devir, 6, kdv);
        sqlite3_bind_double(devir, 7, miktar);
        // The unit price is derived from the amount, 55 / 5 = 11; the quantity must not be 0, and
        // sheetYaz() writes at least 1.
        sqlite3_bind_double(devir, 8, tutar / miktar);
        metin(devir, 9, evrak);
        // The sheet row's number keeps the references of one run distinct.
        metin(devir, 10, u"{REF-"_s + QString::number(sira) + u"}"_s);
        adim(db, devir);
        const qint64 harId = sqlite3_last_insert_rowid(db);
        for (sqlite3_stmt* st : hesap) {
            sqlite3_bind_int64(st, 1, harId);
            adim(db, st);
        }
        bench::exec(db, "COMMIT");
    }
};

double hamIle(const Sirket& s, const sheet::Sheet& sayfa)
{
    // Copying the file and preparing the statements fall before the clock starts, and closing
    // falls after the time is taken.
    Ham h(s.kopya(u"ham.fdata"_s));
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t r = 0; r < sayfa.rows.size(); ++r)
        h.satir(sayfa.rows[r], int(r));
    return bench::secondsSince(t0);
}

struct Veri {
    QTemporaryDir dir;
    QString xlsx;
    sheet::Sheet sayfa;
    Veri()
    {
        xlsx = dir.filePath(u"stoklar.xlsx"_s);
        sheetYaz(xlsx);
        // Parsed once for the raw side; programIle opens the same file again inside its own time.
        sayfa = sheet::Workbook::open(xlsx)->readSheet(u"Stoklar"_s);
    }
};

// Times both sides each iteration; `ok` falls when the import did not write every row.
template <typename Raw, typename Ours>
void karsilastir(benchmark::State& state, Raw&& raw, Ours&& ours, const bool& ok, const char* ad, double hedef,
    const char* hamAd)
{
    // raw is the baseline and need not be raw SQLite: the second benchmark passes the import into
    // the small company here.
    SideBySide sbs;
    for (auto _ : state)
        sbs.measure(state, raw, ours);
    // ok is a reference to the caller's flag, which the closures change during the loop, so it is
    // read after the last iteration.
    if (!ok)
        state.SkipWithError("the import did not write every row");
    sbs.report(state, ad, hedef, hamAd);
}

void BM_StokExcel_vs_Raw(benchmark::State& state)
{
    Veri v;
    Sirket buyuk(kManyCards);
    bool ok = true;
    karsilastir(
        state, [&] { return hamIle(buyuk, v.sayfa); }, [&] { return programIle(buyuk, v.xlsx, ok); }, ok,
        "import_ms", 1.5, "raw_ms");
}
BENCHMARK(BM_StokExcel_vs_Raw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_StokExcel_100k_vs_1k(benchmark::State& state)
{
    Veri v;
    Sirket buyuk(kManyCards);
    // Each company has its own directory, so the two program.fdata copies do not overwrite each
    // other.
    Sirket kucuk(kFewCards);
    bool ok = true;
    karsilastir(
        state, [&] { return programIle(kucuk, v.xlsx, ok); }, [&] { return programIle(buyuk, v.xlsx, ok); }, ok,
        "many_cards_ms", 1.3, "few_cards_ms");
}
BENCHMARK(BM_StokExcel_100k_vs_1k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

} // namespace

ZELVO_BENCHMARK_MAIN()
