// Posting a 200-line warehouse transfer slip through the program (the question answered, the
// check pass reading each line's source balance, the slip number, 201 slip rows, 400 journal rows
// each with the posting core's recompute, one transaction) against raw sqlite3 making the same
// counter step, the same inserts and running the eight recompute statements per journal row
// (already translated, ids bound) with one commit. Both sides post into their own copy of a
// company of 2,000 cards with 50 journal rows each in the source warehouse.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/SqlDialect.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetAdapter.h"
#include "platform/db/MemDataset.h"
#include "stok/depo/DepoTransferKurallari.h"
#include "support/CompanyDbSupport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Times a transfer slip posted by the program against the same slip posted with prepared sqlite3
// statements. Sirket builds one filled company file and copies it twice, so both sides start from
// identical data; Ham and Program then keep a connection to their own copy for the whole run. Both
// take a line's card and quantity from stok and miktar, which keeps the two workloads equal.
// Program relies on process-wide settings that its constructor fills in before it connects. The
// benchmark hands one posting of each side to SideBySide per iteration and reports an error if a
// program posting fails.
constexpr int kLines = 200;
const int kCards = bench::size(2000, 250);
const int kRowsPerCard = bench::size(50, 4);

// Two warehouses, the transfer account, the cards and their purchases into the first warehouse.
void fill(const QString& path)
{
    sqlite3* db = bench::openRaw(path);
    bench::exec(db, "BEGIN");
    // The insert order matters: the two warehouses must get ids 1 and 2 and the account id 1,
    // because both sides later name them by these numbers instead of looking them up.
    bench::exec(db, "INSERT INTO vq_1_1_DEPOTANIM (DEPOADI) VALUES ('MERKEZ DEPO')");
    bench::exec(db, "INSERT INTO vq_1_1_DEPOTANIM (DEPOADI) VALUES ('ŞUBE DEPO')");
    bench::exec(db, "INSERT INTO vq_1_1_CHKART (UNVAN,DEVIRCARIHESABI) VALUES ('DEVİR CARİ HESABI',1)");
    const std::string yil = std::to_string(QDate::currentDate().year());
    // The counter row is keyed by name and year. Ham::fis looks it up with the current year, and
    // its check for a row fails if none was seeded for that year.
    bench::exec(db, ("INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) "
                     "VALUES ('DepoTransferFisNo',0,'DT',6,'" + yil + "')").c_str());
    sqlite3_stmt* kart = bench::prepare(db, "INSERT INTO vq_1_1_StokKart (STOKADI,SATISFIYAT1) VALUES (?,?)");
    sqlite3_stmt* har = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,DEPOID,STOKID,TARIH,MIKTAR,BFIYAT,"
        "CALC_GIRENSTOKMIK,CALC_CIKANSTOKMIK,PARABIRIMID) VALUES (1,?,?,?,45000,?,10,?,?,'TRY')");
    for (int i = 1; i <= kCards; ++i) {
        const std::string ad = "ÜRÜN " + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(kart, 2, 10.0 + i % 40);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
        for (int r = 0; r < kRowsPerCard; ++r) {
            // Four rows of five bring in 1000 and the fifth takes out 3, while every seventh row
            // goes to warehouse 2. With 50 rows a card has 34 incoming and 9 outgoing rows in
            // warehouse 1, a balance of 34000 - 27 = 33973, far above the 5 units a slip line
            // moves at most.
            const bool giris = r % 5 != 4;
            const double miktar = giris ? 1000 : 3;
            sqlite3_bind_int(har, 1, giris ? 1 : 0);
            sqlite3_bind_int(har, 2, r % 7 == 6 ? 2 : 1);
            sqlite3_bind_int(har, 3, i);
            sqlite3_bind_double(har, 4, miktar);
            // The computed in and out columns are filled by hand because these inserts bypass the
            // posting core, which would otherwise derive them.
            sqlite3_bind_double(har, 5, giris ? miktar : 0);
            sqlite3_bind_double(har, 6, giris ? 0 : miktar);
            bench::check(db, sqlite3_step(har), SQLITE_DONE);
            sqlite3_reset(har);
        }
    }
    sqlite3_finalize(kart);
    sqlite3_finalize(har);
    bench::commitAndClose(db);
}

// Owns the temporary directory that holds all three files, so it must outlive both connections.
// The copies are made after fill has committed and closed the source, so they contain all of its
// rows.
struct Sirket {
    QTemporaryDir dir;
    QString ham, program;
    Sirket()
    {
        const QString kaynak = dir.filePath(u"kaynak.fdata"_s);
        createCompanyDatabase(kaynak);
        fill(kaynak);
        ham = dir.filePath(u"ham.fdata"_s);
        program = dir.filePath(u"program.fdata"_s);
        QFile::copy(kaynak, ham);
        QFile::copy(kaynak, program);
    }
};

double miktar(int satir) { return 1 + satir % 5; }
int stok(int satir) { return 1 + (satir * 7) % kCards; }

// The same writes through raw sqlite3.
struct Ham {
    sqlite3* db;
    sqlite3_stmt *sayac, *sayacOku, *baslik, *satir, *hareket;
    std::vector<sqlite3_stmt*> hesap;

    explicit Ham(const QString& path)
        : db(bench::openRaw(path))
    {
        sayac = bench::prepare(db, "UPDATE vq_1_1_Kodlar SET SAYI=COALESCE(SAYI,0)+1 WHERE KODADI=? AND YIL=?");
        sayacOku = bench::prepare(db, "SELECT METIN,SAYI,KODHANESIUZUNLUK FROM vq_1_1_Kodlar WHERE KODADI=? AND YIL=?");
        // BAGLI_TRANSFERID is 0 on the header row; the line rows below carry the header's own id
        // there.
        baslik = bench::prepare(db,
            "INSERT INTO vq_1_1_DepoTransfer (BAGLI_TRANSFERID,FISNO,TARIH,SAAT,ACIKLAMA,DEPOID_KAYNAK,DEPOID_HEDEF,"
            "DEPOADI_KAYNAK,DEPOADI_HEDEF,AKTARMAYAPILDI,SILINDI) VALUES (0,?,?,?,'',1,2,'MERKEZ DEPO','ŞUBE DEPO',1,0)");
        satir = bench::prepare(db,
            "INSERT INTO vq_1_1_DepoTransfer (BAGLI_TRANSFERID,FISNO,TARIH,SAAT,ACIKLAMA,DEPOID_KAYNAK,DEPOID_HEDEF,"
            "DEPOADI_KAYNAK,DEPOADI_HEDEF,PARABIRIMID,STOKID,STOKADI,STOKBIRIM,STOKBIRIMKODU,MIKTAR,BFIYAT,"
            "AKTARMAYAPILDI,SILINDI) VALUES (?,?,?,?,'',1,2,'MERKEZ DEPO','ŞUBE DEPO','TRY',?,?,'ADET','C62',?,?,1,0)");
        hareket = bench::prepare(db,
            "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,DEPOID,DEPOTRANSFERISLEMI,DEPOTRANSFERID,"
            "DEPOTRANSFERFISID,EVRAKNO,TARIH,CARIID,UNVAN,STOKID,STOKADI,STOKBIRIM,STOKBIRIMKODU,MIKTAR,MIKTAR2,"
            "BFIYAT,BFIYAT2,PARABIRIMID,STOKBIRIM2_KATSAYIISLEMKODU,STOKBIRIM2_KATSAYI,KDVDAHIL,KDVORAN,ACIKLAMA) "
            "VALUES (1,?,?,1,?,?,?,?,1,'DEVİR CARİ HESABI',?,?,'ADET','C62',?,?,?,?,'TRY','X',1,1,0,"
            "'ŞUBE DEPO İsimli Depoya Gönderildi')");
        // Translates and prepares the recompute statements once, outside the timed part. The
        // appended condition limits each to one journal row, and fis binds that row's id as
        // parameter 1, so no other placeholder may come before it.
        for (const QString& m : fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, u" AND CARIHAREKETID=? "_s))
            hesap.push_back(bench::prepare(db, adaptJetToSqlite(fnk_SQL_Suz(m, u"Access"_s)).toUtf8().constData()));
    }
    // Statements go before the connection, since sqlite3_close refuses to close while prepared
    // statements are still alive.
    ~Ham()
    {
        for (sqlite3_stmt* st : { sayac, sayacOku, baslik, satir, hareket })
            sqlite3_finalize(st);
        for (sqlite3_stmt* st : hesap)
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Runs a statement that returns no rows. The reset is required before the next bind, which
    // SQLite rejects on a statement that has been stepped and not reset; bound values survive it.
    void adim(sqlite3_stmt* st)
    {
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }

    // Posts one slip in a single transaction: counter, header, then per line one slip row and two
    // journal rows, each followed by its recompute. The 200 lines make 400 journal rows.
    void fis()
    {
        const double tarih = 46000, saat = 46000.5;
        const std::string yil = std::to_string(QDate::currentDate().year());
        // Takes the write lock at once, so the counter step and the read after it belong to one
        // locked unit.
        bench::exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_text(sayac, 1, "DepoTransferFisNo", -1, SQLITE_STATIC);
        sqlite3_bind_text(sayac, 2, yil.c_str(), -1, SQLITE_TRANSIENT);
        adim(sayac);
        sqlite3_bind_text(sayacOku, 1, "DepoTransferFisNo", -1, SQLITE_STATIC);
        sqlite3_bind_text(sayacOku, 2, yil.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(sayacOku), SQLITE_ROW);
        // The counter was raised before this read, so the first slip on a fresh copy is DT1.
        const std::string no = "DT" + std::to_string(sqlite3_column_int64(sayacOku, 1));
        sqlite3_reset(sayacOku);
        sqlite3_bind_text(baslik, 1, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(baslik, 2, tarih);
        sqlite3_bind_double(baslik, 3, saat);
        adim(baslik);
        // Must be read before the next insert on this connection replaces it; the same holds for
        // kalemId and harId below.
        const sqlite3_int64 fisId = sqlite3_last_insert_rowid(db);
        for (int i = 0; i < kLines; ++i) {
            const std::string ad = "ÜRÜN " + std::to_string(stok(i));
            sqlite3_bind_int64(satir, 1, fisId);
            sqlite3_bind_text(satir, 2, no.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(satir, 3, tarih);
            sqlite3_bind_double(satir, 4, saat);
            sqlite3_bind_int(satir, 5, stok(i));
            sqlite3_bind_text(satir, 6, ad.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(satir, 7, miktar(i));
            sqlite3_bind_double(satir, 8, 12.5);
            adim(satir);
            const sqlite3_int64 kalemId = sqlite3_last_insert_rowid(db);
            // Writes the outgoing row from warehouse 1 first, then the incoming row into warehouse
            // 2.
            for (int islem : { 0, 1 }) {
                sqlite3_bind_int(hareket, 1, islem);
                sqlite3_bind_int(hareket, 2, islem == 0 ? 1 : 2);
                sqlite3_bind_int64(hareket, 3, kalemId);
                sqlite3_bind_int64(hareket, 4, fisId);
                sqlite3_bind_text(hareket, 5, no.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(hareket, 6, tarih);
                sqlite3_bind_int(hareket, 7, stok(i));
                sqlite3_bind_text(hareket, 8, ad.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(hareket, 9, miktar(i));
                sqlite3_bind_double(hareket, 10, miktar(i));
                sqlite3_bind_double(hareket, 11, 12.5);
                sqlite3_bind_double(hareket, 12, 12.5);
                adim(hareket);
                const sqlite3_int64 harId = sqlite3_last_insert_rowid(db);
                for (sqlite3_stmt* st : hesap) {
                    sqlite3_bind_int64(st, 1, harId);
                    adim(st);
                }
            }
        }
        bench::exec(db, "COMMIT");
    }
};

// The program's posting of the same slip on its own connection.
struct Program {
    db::MemDataset kalemler;
    // The directory, file name and table prefix are set before connecting. The lines carry the
    // same cards, quantities, unit and 12.5 price that Ham binds, and are built once so that
    // filling them is not timed.
    explicit Program(const Sirket& s)
    {
        AktifDizin.dir_veri = s.dir.path() + u'/';
        DBConnInfo.Db_Type = u"Access"_s;
        DBConnInfo.dbFileName = u"program.fdata"_s;
        AktifTabloOnEki = kTestCompanyPrefix;
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        fnk_TransferKalemAlanlariKur(kalemler);
        const TTransferFisi f = fis();
        for (int i = 0; i < kLines; ++i) {
            tfStokInfo k;
            k.st_StokID = stok(i);
            k.st_StokAdi = u"ÜRÜN "_s + QString::number(stok(i));
            k.st_StokBirim = u"ADET"_s;
            k.st_StokBirimKodu = u"C62"_s;
            k.st_SatisFiyat1 = 12.5;
            fnk_TransferKalemEkle(kalemler, f, k);
            // The quantity goes to the current row of the set, so this must directly follow the
            // adding of that line.
            kalemler.edit();
            kalemler.fieldByName(u"Miktar"_s)->setValue(miktar(i));
            kalemler.post();
        }
    }
    ~Program() { frmData().closeMain(); }
    static TTransferFisi fis()
    {
        TTransferFisi f = fnk_YeniTransferFisi({ { 1, u"MERKEZ DEPO"_s } });
        f.hedefDepoId = 2;
        f.hedefDepoAdi = u"ŞUBE DEPO"_s;
        return f;
    }
    // Starts from a fresh slip on each call while reusing the same lines. The scripted yes must
    // stay in scope during the call so that the posting's question is answered without a user.
    bool yaz()
    {
        TTransferFisi f = fis();
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        return fnk_DepoTransferBaslat(f, kalemler, false) > 0;
    }
};

void BM_DepoTransfer_vs_Raw(benchmark::State& state)
{
    Sirket s;
    bool ok = true;
    {
        // The inner block destroys Program and Ham, closing their connections, before the table
        // prefix is cleared and the temporary directory is removed.
        Ham ham(s.ham);
        Program program(s);
        SideBySide sbs;
        // Both files gain one slip per iteration, so they grow alike. The program call stands left
        // of the && so that it still runs after an earlier failure and the workloads stay equal.
        for (auto _ : state)
            sbs.measure(
                state, [&] { return (ham.fis(), 0); }, [&] { return ok = program.yaz() && ok; });
        if (!ok)
            state.SkipWithError("a slip was not posted");
        sbs.report(state, "transfer_ms", 1.5, "raw_ms");
    }
    AktifTabloOnEki.clear();
}
// Manual time makes the library report the time the loop hands over instead of the whole
// iteration, which holds both sides.
BENCHMARK(BM_DepoTransfer_vs_Raw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

} // namespace

ZELVO_BENCHMARK_MAIN()
