// Ringing up 50 barcodes at the point of sale: for each scan the retail line routine (card by
// barcode, the sale's existing line of the item, the insert, the quantity and the recompute of the
// line's stored columns) and a totals refresh (the header's values into the lines, the sums of the
// lines and of the payments into the header), through the program's connection; against raw
// sqlite3 doing the same look-ups, inserts, updates and sums with prepared statements, in the same
// run. Two companies: 100,000 stock cards with 1,000,000 journal rows (target ratio <= 2.0) and
// 1,000 cards with 10,000 rows (target ratio <= 1.2).
//
// Fixture: invoices of 10 journal rows each (bench/FaturaBenchCompany.h); the measured sales are
// retail headers (kind 6) of the cashier's card, a new one for each side and iteration.
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kTaramalar = bench::size(50, 5);

// Runs on the program's connection and outside the timed part. Both sides get their header from
// here, so they start from identical sales without lines.
int yeniSatis(db::Connection& c)
{
    // The raw line insert in HamSatis repeats these reference, date, time, account and document
    // values as literals, so a change here has to be made there too.
    c.exec(u"INSERT INTO vq_1_1_FaturaBASLIK (REF_NO,HAREKETTURKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,PARABIRIMID,"
           "PARABIRIM_DOVIZKURU,DEPOID,DEPOADI) VALUES ('REF-P',6,'PS-1',46001,46001.5,7,'KASİYER','TRY',1,1,"
           "'MERKEZ DEPO')"_s);
    // The id belongs to the last insert on this connection, so it has to be read before anything
    // else is inserted through c.
    return int(c.lastInsertId());
}

// The same work on raw sqlite3, its statements prepared once.
class HamSatis {
public:
    explicit HamSatis(const QString& dosya)
        : db(bench::openRaw(dosya))
    {
        // tara() reads these columns by position: 0 is the id, 1 to 5 are copied into the line, 6
        // is the price, 7 the VAT rate and 8 the VAT-included flag. Reordering them means changing
        // tara() as well.
        kart = bench::prepare(db,
            "SELECT STOKID,STOKKODUTXT,BARKOD,STOKADI,STOKBIRIM,STOKBIRIMKODU,PERK_SATISFIYAT,KDVORAN,"
            "KDVDAHILPERKSATISFIYAT FROM vq_1_1_STOKKART WHERE BARKOD=? AND SILINDI=0 AND ESKISTOK=0 LIMIT 1");
        // The unary plus keeps SQLite from using an index for that term, which steers the look-up
        // to the sale's lines instead of the item's whole history. If an item has several lines in
        // the sale, the lowest id wins.
        mevcut = bench::prepare(db,
            "SELECT CARIHAREKETID,MIKTAR FROM vq_1_1_CARIHAREKET WHERE StokID<>0 AND +StokID=? AND FaturaID<>0 "
            "AND FaturaID=? AND SILINDI=0 AND +IRSALIYEID=0 ORDER BY CARIHAREKETID LIMIT 1");
        // A new line starts with quantity 1. Its second unit is the first one again with factor 1,
        // so both quantities and both prices are equal.
        ekle = bench::prepare(db,
            "INSERT INTO vq_1_1_CARIHAREKET (REF_NO,FATURAID,TARIH,SAAT,CARIID,UNVAN,HAREKETTURKODU,ISLEMKODU,"
            "EVRAKNO,STOKID,STOKKODUTXT,BARKOD,STOKADI,STOKBIRIM,STOKBIRIMKODU,STOKBIRIM2,STOKBIRIMKODU2,"
            "STOKBIRIM2_KATSAYIISLEMKODU,STOKBIRIM2_KATSAYI,KDVORAN,KDVDAHIL,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2) "
            "VALUES ('REF-P',?,46001,46001.5,7,'KASİYER',7,0,'PS-1',?,?,?,?,?,?,?,?,'X',1,?,?,1,1,?,?)");
        // Every stored column of the line, as the program must keep them (the stock quantity
        // columns are in the item's index).
        hesap = bench::prepare(db,
            "UPDATE vq_1_1_CARIHAREKET SET MIKTAR=?,MIKTAR2=?,CALC_BFIYAT_KDVHARIC=?,CALC_BFIYAT_KDVDAHIL=?,"
            "CALC_ARATOPLAM=?,CALC_VERGIMATRAHI=?,CALC_TOPKDVTUTAR=?,CALC_TOPKDVTUTAR_BRUT=?,"
            "CALC_TOPFIYAT_KDVHARIC=?,CALC_TOPFIYAT_KDVDAHIL=?,KDVTUTAR=?,CALC_CIKANSTOKMIK=?,CALC_CIKANSTOKTUTAR=?,"
            "CALC_CIKANSTOKTUTAR_KDVSIZ=?,CALC_CIKAN_KDVTUTAR=?,BORC=?,TUTAR=?,CALC_BRM_ISKTUTAR=0,"
            "CALC_BFIYAT_KDVHARIC_ISKHARIC=CALC_BFIYAT_KDVHARIC,CALC_TOPTEVKIFATTUTAR=0,CALC_TOP_KALEMISK=0,"
            "CALC_TOPISKONTOTUTAR=0,CALC_TOP_GENELISK=0,CALC_GIRENSTOKMIK=0,CALC_GIRENSTOKTUTAR=0,"
            "CALC_GIRENSTOKTUTAR_KDVSIZ=0,CALC_GIREN_KDVTUTAR=0,CALC_CIKAN_TOPISK=0,CALC_GIREN_TOPISK=0,ALACAK=0 "
            "WHERE CARIHAREKETID=?");
        // This touches every undeleted line of the sale, not just the scanned one, so a refresh
        // gets dearer as the sale grows: 50 scans of different items update 1 + 2 + ... + 50 =
        // 1275 lines.
        uydur = bench::prepare(db,
            "UPDATE vq_1_1_CARIHAREKET SET SAAT=?,EVRAKNO='PS-1 ',CARIID=7,UNVAN='KASİYER',PARABIRIMID='TRY',"
            "DEPOID=1,DEPOADI='MERKEZ DEPO' WHERE FATURAID=? AND SILINDI=0");
        // tara() uses only positions 2, 7 and 12; the other sums are there so that the raw side
        // does the same adding up.
        toplam = bench::prepare(db,
            "SELECT SUM(CALC_BFIYAT_KDVHARIC),SUM(CALC_BFIYAT_KDVDAHIL),SUM(CALC_ARATOPLAM),SUM(CALC_TOPKDVTUTAR_BRUT),"
            "SUM(CALC_TOP_KALEMISK),SUM(CALC_TOP_GENELISK),SUM(CALC_TOPISKONTOTUTAR),SUM(CALC_TOPKDVTUTAR),"
            "SUM(CALC_TOPTEVKIFATTUTAR),SUM(CALC_EKVERGITOPTUTAR),SUM(CALC_VERGIMATRAHI),SUM(CALC_TOPFIYAT_KDVHARIC),"
            "SUM(CALC_TOPFIYAT_KDVDAHIL) FROM vq_1_1_CARIHAREKET WHERE FATURAID<>0 AND FATURAID=? AND SILINDI=0");
        odenen = bench::prepare(db,
            "SELECT SUM(TUTAR) FROM vq_1_1_CARIHAREKET WHERE BAGLI_ODENENFATURAID>0 AND BAGLI_ODENENFATURAID=? "
            "AND SILINDI=0 AND PARABIRIMID='TRY'");
        baslik = bench::prepare(db,
            "UPDATE vq_1_1_FaturaBASLIK SET CALC_ARATOPLAM=?,CALC_TOPKDVTUTAR=?,CALC_ODENENTUTAR=?,CALC_NETTUTAR=? "
            "WHERE FATURAID=? AND SILINDI=0");
    }
    ~HamSatis()
    {
        // Statements go before the connection: sqlite3_close refuses to close while one is still
        // unfinalized. A newly added statement must join this list.
        for (sqlite3_stmt* s : { kart, mevcut, ekle, hesap, uydur, toplam, odenen, baslik })
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // One scan in two transactions, first the line and then the totals; returns the sale's
    // VAT-included total so far. The barcode must belong to a current card, because the card
    // look-up is expected to give a row.
    double tara(int satis, const std::string& barkod)
    {
        bench::exec(db, "BEGIN");
        sqlite3_bind_text(kart, 1, barkod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(kart), SQLITE_ROW);
        const int stok = sqlite3_column_int(kart, 0);
        const double fiyat = sqlite3_column_double(kart, 6), kdv = sqlite3_column_double(kart, 7);
        sqlite3_bind_int(mevcut, 1, stok);
        sqlite3_bind_int(mevcut, 2, satis);
        sqlite3_int64 id = 0;
        // The scanned piece itself; an existing line with quantity 3 becomes 4.
        double miktar = 1;
        if (sqlite3_step(mevcut) == SQLITE_ROW) {
            id = sqlite3_column_int64(mevcut, 0);
            miktar += sqlite3_column_double(mevcut, 1);
        }
        // A statement has to be reset before the next scan can bind new values to it.
        sqlite3_reset(mevcut);
        if (id == 0) {
            int i = 0;
            sqlite3_bind_int(ekle, ++i, satis);
            sqlite3_bind_int(ekle, ++i, stok);
            // The values come straight from the card's current row, so kart may not be reset
            // before this insert has run. Positions 4 and 5 appear twice to fill the second unit
            // as well.
            for (int k : { 1, 2, 3, 4, 5, 4, 5 })
                sqlite3_bind_value(ekle, ++i, sqlite3_column_value(kart, k));
            sqlite3_bind_double(ekle, ++i, kdv);
            sqlite3_bind_int(ekle, ++i, sqlite3_column_int(kart, 8));
            sqlite3_bind_double(ekle, ++i, fiyat);
            sqlite3_bind_double(ekle, ++i, fiyat);
            bench::check(db, sqlite3_step(ekle), SQLITE_DONE);
            sqlite3_reset(ekle);
            id = sqlite3_last_insert_rowid(db);
        }
        sqlite3_reset(kart);
        // The price includes VAT, so the tax is taken out first. A price of 120 at 20% with
        // quantity 3 gives 100 net each, a base of 300, tax of 60 and a line total of 360.
        const double haric = fiyat / (1 + kdv / 100), matrah = haric * miktar, kdvTutar = matrah * kdv / 100,
                     satirToplami = matrah + kdvTutar;
        int i = 0;
        // The order must follow the placeholders of hesap one by one; the line's id comes last,
        // for the WHERE.
        for (double v : { miktar, miktar, haric, fiyat, matrah, matrah, kdvTutar, kdvTutar, matrah, satirToplami, kdvTutar,
                 miktar, satirToplami, matrah, kdvTutar, satirToplami, satirToplami })
            sqlite3_bind_double(hesap, ++i, v);
        sqlite3_bind_int64(hesap, ++i, id);
        bench::check(db, sqlite3_step(hesap), SQLITE_DONE);
        sqlite3_reset(hesap);
        bench::exec(db, "COMMIT");

        bench::exec(db, "BEGIN");
        sqlite3_bind_double(uydur, 1, 46001.6);
        sqlite3_bind_int(uydur, 2, satis);
        bench::check(db, sqlite3_step(uydur), SQLITE_DONE);
        sqlite3_reset(uydur);
        sqlite3_bind_int(toplam, 1, satis);
        bench::check(db, sqlite3_step(toplam), SQLITE_ROW);
        const double ara = sqlite3_column_double(toplam, 2), kdvToplam = sqlite3_column_double(toplam, 7),
                     net = sqlite3_column_double(toplam, 12);
        sqlite3_reset(toplam);
        sqlite3_bind_int(odenen, 1, satis);
        bench::check(db, sqlite3_step(odenen), SQLITE_ROW);
        // These sales have no payments, so the sum is NULL; the query still returns its one row,
        // and SQLite reads NULL as 0.0.
        const double paid = sqlite3_column_double(odenen, 0);
        sqlite3_reset(odenen);
        i = 0;
        for (double v : { ara, kdvToplam, paid, net })
            sqlite3_bind_double(baslik, ++i, v);
        sqlite3_bind_int(baslik, ++i, satis);
        bench::check(db, sqlite3_step(baslik), SQLITE_DONE);
        sqlite3_reset(baslik);
        bench::exec(db, "COMMIT");
        return net;
    }

private:
    sqlite3* db;
    sqlite3_stmt *kart, *mevcut, *ekle, *hesap, *uydur, *toplam, *odenen, *baslik;
};

void perkBarkod(benchmark::State& state, int kartlar, int faturalar, double hedef)
{
    // Declared first so that it is destroyed last, after HamSatis has closed its connection to the
    // file inside it.
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    const QString dosya = dir.filePath(u"perk.fdata"_s);
    createCompanyDatabase(dosya);
    bench::faturalarlaDoldur(dosya, kartlar, faturalar);
    {
        sqlite3* db = bench::openRaw(dosya);
        // The raw side always treats the retail price as VAT-included, so every card needs this
        // flag for the two totals to agree.
        bench::exec(db, "UPDATE vq_1_1_STOKKART SET PERK_SATISFIYAT=SATISFIYAT1, KDVDAHILPERKSATISFIYAT=1");
        sqlite3_close(db);
    }
    DBConnInfo.dbFileName = u"perk.fdata"_s;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    TfonkKontrol::kancalar() = {};
    // The raw side adds a repeated item to its existing line, and the program has to do the same
    // for the work to be comparable.
    Ayarlar().edtfatura_ftrkalem_stokbirlestir = true;
    Dialogs::ScriptedAnswers sessiz;
    HamSatis ham(dosya);
    bool tamam = true;
    quint32 tohum = 4711;
    // The fixed seed gives the same barcodes on every run. The low 8 bits are dropped because they
    // repeat quickly in a generator of this kind; the 24 left reach well past the largest card
    // count.
    auto rastgele = [&tohum] { return tohum = tohum * 1103515245u + 12345u, (tohum >> 8) & 0xffffff; };
    SideBySide taraflar;
    for (auto _ : state) {
        std::vector<std::string> barkodlar;
        // Card numbers run from 1 to kartlar and may repeat: 50 draws from 1,000 cards give about
        // one repeated pair on average, so the existing-line path is sometimes taken too.
        for (int i = 0; i < kTaramalar; ++i)
            barkodlar.push_back(bench::faturaBarkodu(1 + int(rastgele() % quint32(kartlar))));
        const int hamSatis = yeniSatis(c);
        const int bizimSatis = yeniSatis(c);
        double hamNet = 0;
        TFaturaToplamlari t;
        db::Dataset baslik;
        fnk_FaturaBaslikAcildi(baslik, bizimSatis);
        taraflar.measure(
            state,
            [&] {
                // Each call returns the total of the whole sale, so the value left after the last
                // scan is the one to compare.
                for (const std::string& b : barkodlar)
                    hamNet = ham.tara(hamSatis, b);
                return hamNet;
            },
            [&] {
                for (const std::string& b : barkodlar) {
                    // The call stands left of && so that it still runs after an earlier failure;
                    // tamam, once false, stays false.
                    tamam = fnk_PerkBarkodEkle(baslik, QString::fromStdString(b)) > 0 && tamam;
                    tamam = fnk_PerkToplamlariYenile(baslik, &t) && tamam;
                }
                return t.calc_TopFiyat_KDVDahil;
            });
        // Half a cent of tolerance, since the raw side sums unrounded doubles.
        tamam = tamam && std::abs(t.calc_TopFiyat_KDVDahil - hamNet) < 0.005;
    }
    frmData().closeMain();
    // Any text caught by the scripted dialogs also fails the run, since a scan should pass without
    // a message.
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a scan failed or the totals differ");
    taraflar.report(state, "ours_ms", hedef);
}

void BM_PerkBarkod100kKart1M(benchmark::State& state)
{
    // At full size, 100,000 invoices of 10 rows make the 1,000,000 journal rows.
    perkBarkod(state, bench::size(100000, 1000), bench::size(100000, 1000), 2.0);
}
void BM_PerkBarkod1kKart10k(benchmark::State& state)
{
    perkBarkod(state, 1000, 1000, 1.2);
}

} // namespace

// Manual time is needed because each iteration runs both sides and also creates the headers; the
// loop's own clock would count all of it.
BENCHMARK(BM_PerkBarkod100kKart1M)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerkBarkod1kKart10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

ZELVO_GUI_BENCHMARK_MAIN();
