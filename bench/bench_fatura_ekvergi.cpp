// A change of one of the ten additional taxes of an invoice line (the change, the recompute of
// the line's taxes, both sums into the line, the line's stored columns and the invoice's totals
// chain, in one transaction) with the journal at 1,000,000 rows against 10,000 rows: the taxes
// are reached through the line-id index and the rest through the invoice's indexes, so the change
// costs the same on both (target ratio <= 1.2).
//
// Fixture: 1,000 stock cards; invoices of 8 lines, a posting row and a payment each (1,000
// invoices for 10,000 journal rows, 100,000 for 1,000,000), the first line of each with one tax;
// and the measured invoice: 20 lines, the first with ten taxes of the three criteria. Each
// iteration changes a rate 20 times on each file through the program's connection (reopened on the
// file, one change first).
#include "belge/fatura/EkVergiKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "support/CompanyDbSupport.h"

#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
constexpr int kKalemler = 20;
constexpr int kVergiler = 10;
const int kDegisiklikler = bench::size(20, 2);

// One tax of the fill: "oran", "miktar" or "tutar" in turn, every other one added to the base.
void vergiYaz(sqlite3* db, sqlite3_stmt* st, int fatura, sqlite3_int64 kalem, int sira)
{
    static const char* const kriterler[] = { "oran", "miktar", "tutar" };
    int i = 0;
    sqlite3_bind_int(st, ++i, fatura);
    sqlite3_bind_int64(st, ++i, kalem);
    sqlite3_bind_int(st, ++i, sira);
    sqlite3_bind_text(st, ++i, kriterler[sira % 3], -1, SQLITE_STATIC);
    sqlite3_bind_double(st, ++i, 1 + sira % 7);
    sqlite3_bind_double(st, ++i, 0.25 * (1 + sira % 4));
    sqlite3_bind_double(st, ++i, 10 + sira);
    sqlite3_bind_int(st, ++i, sira % 2);
    bench::check(db, sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
}

sqlite3_stmt* vergiHazirla(sqlite3* db)
{
    return bench::prepare(db,
        "INSERT INTO vq_1_1_STKHAR_EKVERGI (BAGLI_FATURAID,BAGLI_HAREKETID,HAREKETTURKODU,SIRANO,VERGIKODU,"
        "VERGIADI,HESAPLAMAKRITERI,VERGIORAN1,MATRAHBIRIMTUTAR,VERGITUTARI,MATRAHAEKLE) "
        "VALUES (?,?,3,?,'4071','ÖTV',?,?,?,?,?)");
}

// A tax on the first line of every invoice of the fill, then the measured invoice after them.
// The measured line's id.
sqlite3_int64 vergilerVeOlculenFatura(const QString& file, int faturalar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* vergi = vergiHazirla(db);
    {
        sqlite3_stmt* ilk = bench::prepare(db,
            "SELECT FATURAID, MIN(CARIHAREKETID) FROM vq_1_1_CARIHAREKET WHERE HAREKETTURKODU=3 AND FATURAID>0 "
            "GROUP BY FATURAID");
        while (sqlite3_step(ilk) == SQLITE_ROW)
            vergiYaz(db, vergi, sqlite3_column_int(ilk, 0), sqlite3_column_int64(ilk, 1), 1);
        sqlite3_finalize(ilk);
    }
    const int id = faturalar + 1;
    const std::string sql = "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,"
                            "TARIH,SAAT,CARIID,UNVAN,PARABIRIMID,DEPOID,DEPOADI) VALUES ("
        + std::to_string(id) + ",'REF-Ö',2,0,'FTR-Ö',46001,46001.5,7,'ÇAĞLAR GIDA LTD. ŞTİ.','TRY',1,'MERKEZ DEPO')";
    bench::exec(db, sql.c_str());
    sqlite3_stmt* kalem = bench::faturaKalemiHazirla(db);
    sqlite3_int64 olculen = 0;
    for (int k = 0; k < kKalemler; ++k) {
        const sqlite3_int64 satir = bench::faturaKalemiYaz(db, kalem, id, 1 + k * 7, 1 + k % 3, 0);
        if (k == 0)
            olculen = satir;
    }
    sqlite3_finalize(kalem);
    for (int v = 0; v < kVergiler; ++v)
        vergiYaz(db, vergi, id, olculen, v);
    sqlite3_finalize(vergi);
    bench::commitAndClose(db);
    return olculen;
}

void BM_FaturaEkVergi1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    const int kucukFatura = 1000, buyukFatura = bench::size(100000, 2000);
    QHash<QString, int> kalemler;
    for (const auto& [ad, faturalar] :
        { std::pair { u"kucuk.fdata"_s, kucukFatura }, std::pair { u"buyuk.fdata"_s, buyukFatura } }) {
        createCompanyDatabase(dir.filePath(ad));
        bench::faturalarlaDoldur(dir.filePath(ad), kKartlar, faturalar);
        kalemler.insert(ad, int(vergilerVeOlculenFatura(dir.filePath(ad), faturalar)));
    }
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    int oran = 0;
    auto sure = [&](const QString& ad, int fatura) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        const int kalem = kalemler.value(ad);
        // The first of the line's taxes ("oran") takes a new rate.
        auto degistir = [&] {
            ++oran;
            return fnk_FaturaKalemEkVergiDegistir(kalem, [&] {
                return TFonkDB::fnk_ExecSQLf(u"UPDATE vq_1_1_STKHAR_EKVERGI SET VERGIORAN1=? WHERE BAGLI_HAREKETID=? "
                                             "AND SIRANO=0"_s,
                           { 1 + oran % 9, kalem })
                           .rowsAffected
                    == 1;
            });
        };
        tamam = degistir() && tamam;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kDegisiklikler; ++i)
            tamam = degistir() && tamam;
        const double s = bench::secondsSince(t0);
        // The header carries the line's taxes and the posting row its net.
        auto st = frmData().Bagla_AdoMainConnect()->query(
            u"SELECT COUNT(*) FROM vq_1_1_FaturaBASLIK b JOIN vq_1_1_CARIHAREKET k ON k.CARIHAREKETID=? "
            "JOIN vq_1_1_CARIHAREKET p ON p.BAGLI_FATURAID=b.FATURAID AND p.HAREKETTURKODU=2 "
            "WHERE b.FATURAID=? AND b.CALC_EKVERGITOPTUTAR>=k.CALC_EKVERGITOPTUTAR AND k.CALC_EKVERGITOPTUTAR>0 "
            "AND ABS(p.TUTAR-b.CALC_NETTUTAR)<0.005"_s,
            { kalem, fatura });
        tamam = tamam && st->next() && st->value(0).toInt() == 1;
        return s;
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, kucukFatura + 1);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, buyukFatura + 1));
    }
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a tax change failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_FaturaEkVergi1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
