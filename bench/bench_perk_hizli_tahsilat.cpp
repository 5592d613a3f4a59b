// A quick cash payment of a retail sale ("NAKİT TAHSİLAT" with its quick box on: the sale's
// totals recomputed at once, the direct payment row, the totals again, all in one transaction,
// then the payment list the screen reloads) with the journal at 1,000,000 rows against 10,000
// rows: every statement reaches the sale's lines and payments through their indexes, so a payment
// costs the same on both (target ratio <= 1.2).
//
// Fixture: the invoice benchmarks' company turned into retail sales (headers of kind 6 with lines
// of kind 7, 8 lines and a payment each; 1,000 sales for 10,000 journal rows, 100,000 for
// 1,000,000) and one cash box. Each iteration pays 20 sales (the same ids on both files) through
// the program's connection, reopened on the file with one payment first; only the payments are
// timed.
#include "belge/fatura/FaturaOdemeKurallari.h"
#include "belge/perakende/PerkAyarlari.h"
#include "belge/perakende/PerkOdemeKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
const int kOdemeler = bench::size(20, 2);

void BM_PerkHizliTahsilat1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    for (const auto& [ad, satislar] :
        { std::pair { u"kucuk.fdata"_s, 1000 }, std::pair { u"buyuk.fdata"_s, bench::size(100000, 2000) } }) {
        createCompanyDatabase(dir.filePath(ad));
        bench::faturalarlaDoldur(dir.filePath(ad), kKartlar, satislar);
        sqlite3* db = bench::openRaw(dir.filePath(ad));
        bench::exec(db, "BEGIN");
        bench::exec(db, "UPDATE vq_1_1_FaturaBASLIK SET HAREKETTURKODU=6");
        bench::exec(db, "UPDATE vq_1_1_CARIHAREKET SET HAREKETTURKODU=7 WHERE FATURAID>0");
        bench::exec(db, "INSERT INTO vq_1_1_KASABANKATANIM (KASABANKAADI,KASABANKATURU,SILINDI) VALUES ('MERKEZ',1,0)");
        bench::exec(db, "COMMIT");
        sqlite3_close(db);
    }
    TPerkAyarlari ayar;
    ayar.cbHizliNakitOdeme = true;
    ayar.kasaid = 1;
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    int sira = 0;
    db::Dataset liste;
    fnk_FaturaOdemeListesiAlanlariKur(liste);
    // The quick payment of sale `id` and the list the screen shows after it; its seconds.
    auto ode = [&](int id) {
        const auto t0 = std::chrono::steady_clock::now();
        const TPerkTahsilatSonucu r = fnk_PerkHizliTahsilat(id, 1, ayar);
        tamam = r.hareketId > 0 && r.yeniSatis && fnk_FaturaOdemeListesiAc(liste, id) && liste.recordCount() == 2
            && tamam;
        return bench::secondsSince(t0);
    };
    auto sure = [&](const QString& ad, int ilk) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        liste.close();
        ode(1 + 3 * ilk);
        double s = 0;
        for (int i = 1; i <= kOdemeler; ++i)
            s += ode(1 + 3 * (ilk + i));
        // Every sale paid is paid in full.
        auto st = frmData().Bagla_AdoMainConnect()->query(
            u"SELECT COUNT(*) FROM vq_1_1_FaturaBASLIK WHERE CALC_ODENENTUTAR>0 AND ROUND(CALC_ODENENTUTAR,2)="
            "ROUND(CALC_NETTUTAR,2)"_s);
        tamam = tamam && st->next() && st->value(0).toInt() == ilk + kOdemeler + 1;
        return s;
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, sira);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, sira));
        sira += kOdemeler + 1;
    }
    liste.close();
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a payment failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_PerkHizliTahsilat1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
