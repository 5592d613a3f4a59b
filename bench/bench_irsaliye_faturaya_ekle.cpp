// "FATURAYA EKLE" of 20 despatch notes of 50 lines each into one invoice (the guarded link of each
// header, its rows taking the invoice's id, then the invoice's totals, header-to-lines copy and
// posting row, in one transaction) against raw sqlite3 doing the same updates in one transaction
// (target ratio <= 1.5).
//
// Fixture: 1,000 stock cards and 1,000 invoices of 10 journal rows; then, for each side and each
// iteration, an empty invoice of the account and 20 free notes of 50 lines with their stored
// amounts. The clock takes the command alone.
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
constexpr int kIrsaliyeler = 20;
constexpr int kKalemler = 50;
constexpr int kCari = 7;
const int kTekrar = bench::iterations(10);

struct TYukleme {
    int fatura = 0;
    std::vector<int> irsaliyeler;
};

// `adet` sets of an empty sales invoice of the account and 20 free notes of 50 lines each.
std::vector<TYukleme> hazirla(const QString& file, int adet)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* fatura = bench::prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,"
        "PARABIRIMID,DEPOID,DEPOADI) VALUES (?,2,0,?,46010,46010.5,7,'ÇAĞLAR GIDA LTD. ŞTİ.','TRY',1,'MERKEZ DEPO')");
    sqlite3_stmt* irsaliye = bench::prepare(db,
        "INSERT INTO vq_1_1_IRSALIYEBASLIK (REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,"
        "PARABIRIMID,DEPOID,DEPOADI,FATURALANDI,BAGLI_FATURAID) VALUES (?,300,0,?,46000,46000.5,7,"
        "'ÇAĞLAR GIDA LTD. ŞTİ.','TRY',1,'MERKEZ DEPO',0,0)");
    sqlite3_stmt* kalem = bench::faturaKalemiHazirla(db);
    std::vector<TYukleme> out;
    for (int y = 0; y < adet; ++y) {
        TYukleme t;
        const std::string fno = "YF" + std::to_string(y);
        sqlite3_bind_text(fatura, 1, fno.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(fatura, 2, fno.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(fatura), SQLITE_DONE);
        sqlite3_reset(fatura);
        t.fatura = int(sqlite3_last_insert_rowid(db));
        for (int i = 0; i < kIrsaliyeler; ++i) {
            const std::string no = "YI" + std::to_string(y) + "-" + std::to_string(i);
            sqlite3_bind_text(irsaliye, 1, no.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(irsaliye, 2, no.c_str(), -1, SQLITE_TRANSIENT);
            bench::check(db, sqlite3_step(irsaliye), SQLITE_DONE);
            sqlite3_reset(irsaliye);
            const int irs = int(sqlite3_last_insert_rowid(db));
            t.irsaliyeler.push_back(irs);
            // The note's lines: kind 3, no invoice yet.
            for (int k = 0; k < kKalemler; ++k)
                bench::faturaKalemiYaz(db, kalem, 0, 1 + (irs * 31 + k * 7) % kKartlar, 1 + k % 5, irs);
        }
        out.push_back(std::move(t));
    }
    sqlite3_finalize(fatura);
    sqlite3_finalize(irsaliye);
    sqlite3_finalize(kalem);
    bench::exec(db, "UPDATE vq_1_1_CARIHAREKET SET CARIID=7 WHERE IRSALIYEID>0 AND FATURAID=0");
    bench::commitAndClose(db);
    return out;
}

void ayarla(const QTemporaryDir& dir)
{
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
}

// The program's "FATURAYA EKLE"; its time, and whether the invoice holds every row and its total.
double ekle(const TYukleme& y, bool& tamam)
{
    const QList<int> idler(y.irsaliyeler.begin(), y.irsaliyeler.end());
    const auto t0 = std::chrono::steady_clock::now();
    const bool eklendi = fnk_IrsaliyeleriFaturayaEkle(y.fatura, idler);
    const double s = bench::secondsSince(t0);
    auto st = frmData().Bagla_AdoMainConnect()->query(
        u"SELECT (SELECT COUNT(*) FROM vq_1_1_CARIHAREKET WHERE FATURAID=? AND HAREKETTURKODU=3), "
        "(SELECT CALC_NETTUTAR FROM vq_1_1_FaturaBASLIK WHERE FATURAID=?)"_s,
        { y.fatura, y.fatura });
    tamam = tamam && eklendi && st->next() && st->value(0).toInt() == kIrsaliyeler * kKalemler
        && st->value(1).toDouble() > 0;
    return s;
}

// The same updates by hand on the raw engine, in one transaction.
double hamEkle(sqlite3* db, const TYukleme& y)
{
    const auto t0 = std::chrono::steady_clock::now();
    bench::exec(db, "BEGIN");
    sqlite3_stmt* baslik = bench::prepare(db,
        "UPDATE vq_1_1_IRSALIYEBASLIK SET FATURALANDI=1, BAGLI_FATURAID=? WHERE IRSALIYEID>0 AND IRSALIYEID=? "
        "AND FATURALANDI=0 AND SILINDI=0");
    sqlite3_stmt* satirlar = bench::prepare(
        db, "UPDATE vq_1_1_CARIHAREKET SET FATURALANDI=1, FATURAID=? WHERE IRSALIYEID>0 AND IRSALIYEID=?");
    for (const int irs : y.irsaliyeler) {
        for (sqlite3_stmt* st : { baslik, satirlar }) {
            sqlite3_bind_int(st, 1, y.fatura);
            sqlite3_bind_int(st, 2, irs);
            bench::check(db, sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(baslik);
    sqlite3_finalize(satirlar);
    const std::string f = std::to_string(y.fatura);
    const std::string sql
        = "UPDATE vq_1_1_FaturaBASLIK SET (CALC_ARATOPLAM,CALC_TOPKDVTUTAR,CALC_NETTUTAR)=(SELECT "
          "SUM(CALC_ARATOPLAM),SUM(CALC_TOPKDVTUTAR),SUM(CALC_TOPFIYAT_KDVDAHIL) FROM vq_1_1_CARIHAREKET WHERE FATURAID="
        + f + " AND HAREKETTURKODU=3 AND SILINDI=0) WHERE FATURAID=" + f
        + ";"
          "UPDATE vq_1_1_CARIHAREKET SET TARIH=h.TARIH,EVRAKNO=h.EVRAKNO,ISLEMKODU=h.ISLEMKODU,CARIID=h.CARIID,"
          "UNVAN=h.UNVAN,PARABIRIMID=h.PARABIRIMID,DEPOID=h.DEPOID,DEPOADI=h.DEPOADI FROM (SELECT TARIH,EVRAKNO,"
          "ISLEMKODU,CARIID,UNVAN,PARABIRIMID,DEPOID,DEPOADI FROM vq_1_1_FaturaBASLIK WHERE FATURAID="
        + f + ") AS h WHERE vq_1_1_CARIHAREKET.FATURAID=" + f
        + " AND vq_1_1_CARIHAREKET.HAREKETTURKODU=3;"
          "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,BAGLI_FATURAID,"
          "EVRAKNO,CARIID,TUTAR,BORC,ACIKLAMA) SELECT 2,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,FATURAID,EVRAKNO,"
          "CARIID,CALC_NETTUTAR,CALC_NETTUTAR,'NOLU SATIŞ FATURASI' FROM vq_1_1_FaturaBASLIK WHERE FATURAID="
        + f + ";COMMIT";
    bench::exec(db, sql.c_str());
    return bench::secondsSince(t0);
}

void BM_IrsaliyeFaturayaEkle20x50VsRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    ayarla(dir);
    const QString file = dir.filePath(u"sirket.fdata"_s);
    createCompanyDatabase(file);
    bench::faturalarlaDoldur(file, kKartlar, bench::size(1000, 100));
    // One set for each side's warm-up and iterations.
    const int n = kTekrar + 1;
    const std::vector<TYukleme> bizim = hazirla(file, n), ham = hazirla(file, n);
    DBConnInfo.dbFileName = u"sirket.fdata"_s;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    sqlite3* db = bench::openRaw(file);
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    ekle(bizim[0], tamam);
    hamEkle(db, ham[0]);
    int sira = 1;
    SideBySide taraflar;
    for (auto _ : state) {
        const double h = hamEkle(db, ham[sira]);
        taraflar.add(state, h, ekle(bizim[sira], tamam));
        ++sira;
    }
    sqlite3_close(db);
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a FATURAYA EKLE failed");
    taraflar.report(state, "faturaya_ekle_ms", 1.5);
}
BENCHMARK(BM_IrsaliyeFaturayaEkle20x50VsRaw)->UseManualTime()->Iterations(kTekrar)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
