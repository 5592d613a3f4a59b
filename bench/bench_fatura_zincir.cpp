// The totals chain of an 80-line invoice (totals, header-to-lines copy, posting row, in one
// transaction) with the journal at 1,000,000 rows against 10,000 rows: every statement reaches its
// rows through the invoice's indexes (FATURAID, BAGLI_FATURAID, BAGLI_ODENENFATURAID), so the
// chain costs the same on both (target ratio <= 1.2).
//
// Fixture: 1,000 stock cards; invoices of 8 lines, a posting row and a payment each, every tenth
// billed from a despatch note (1,000 invoices for 10,000 journal rows, 100,000 for 1,000,000); and
// the measured invoice: 80 lines, its posting row and two payments. Each iteration runs the chain
// 20 times on each file through the program's connection (reopened on the file, one run first).
#include "belge/fatura/FaturaToplamlari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
constexpr int kKalemler = 80;
const int kZincirler = bench::size(20, 2);

// The measured invoice, after the `faturalar` of the fill.
void olculenFatura(const QString& file, int id)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    const std::string sql = "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,"
                            "TARIH,SAAT,CARIID,UNVAN,PARABIRIMID,DEPOID,DEPOADI) VALUES ("
        + std::to_string(id) + ",'REF-Ö',2,0,'FTR-Ö',46001,46001.5,7,'ÇAĞLAR GIDA LTD. ŞTİ.','TRY',1,'MERKEZ DEPO')";
    bench::exec(db, sql.c_str());
    sqlite3_stmt* kalem = bench::faturaKalemiHazirla(db);
    for (int k = 0; k < kKalemler; ++k)
        bench::faturaKalemiYaz(db, kalem, id, 1 + k * 7, 1 + k % 3, 0);
    sqlite3_finalize(kalem);
    for (const char* tutar : { "100", "25" }) {
        const std::string odeme = "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,ODEMEKODU,ODEMEMODULID,"
                                  "PARABIRIMID,TARIH,BAGLI_ODENENFATURAID,CARIID,TUTAR,ALACAK) VALUES (0,1,1,2,'TRY',"
                                  "46001,"
            + std::to_string(id) + ",7," + tutar + "," + tutar + ")";
        bench::exec(db, odeme.c_str());
    }
    bench::commitAndClose(db);
}

void BM_FaturaZinciri1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    const int kucukFatura = 1000, buyukFatura = bench::size(100000, 2000);
    for (const auto& [ad, faturalar] :
        { std::pair { u"kucuk.fdata"_s, kucukFatura }, std::pair { u"buyuk.fdata"_s, buyukFatura } }) {
        createCompanyDatabase(dir.filePath(ad));
        bench::faturalarlaDoldur(dir.filePath(ad), kKartlar, faturalar);
        olculenFatura(dir.filePath(ad), faturalar + 1);
    }
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    auto sure = [&](const QString& ad, int fatura) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        tamam = fnk_FaturaHesapZinciri(fatura) && tamam;
        TFaturaToplamlari t;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kZincirler; ++i)
            tamam = fnk_FaturaHesapZinciri(fatura, &t) && tamam;
        const double s = bench::secondsSince(t0);
        // 80 lines of 1 to 3 pieces: the net amount is the lines' and the paid amount 125.
        auto st = frmData().Bagla_AdoMainConnect()->query(
            u"SELECT COUNT(*) FROM vq_1_1_CARIHAREKET WHERE BAGLI_FATURAID=? AND SILINDI=0 AND TUTAR=?"_s,
            { fatura, t.calc_TopFiyat_KDVDahil });
        tamam = tamam && st->next() && st->value(0).toInt() == 1 && t.calc_OdenenTutar == 125;
        return s;
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, kucukFatura + 1);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, buyukFatura + 1));
    }
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a chain failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_FaturaZinciri1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
