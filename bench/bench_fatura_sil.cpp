// Deleting invoices (fnk_FaturaSIL: despatch notes freed, payments, posting row, lines and header
// marked, in one transaction) with the journal at 1,000,000 rows against 10,000 rows: each
// statement reaches its rows through the invoice's indexes, so a deletion costs the same on both
// (target ratio <= 1.2).
//
// Fixture: 1,000 stock cards; invoices of 8 lines, a posting row and a payment each, every tenth
// billed from a despatch note (1,000 invoices for 10,000 journal rows, 100,000 for 1,000,000).
// Each iteration deletes 20 invoices not deleted before (the same ids on both files) through the
// program's connection, reopened on the file with one deletion first.
#include "belge/fatura/FaturaSil.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
const int kSilinenler = bench::size(20, 2);

void BM_FaturaSil1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::kucukVeBuyukFaturaDosyalari(dir, kKartlar);
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    int sira = 0; // ids 1, 4, 7 ...: each tenth one billed from a despatch note now and then
    auto sure = [&](const QString& ad, int ilk) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        tamam = fnk_FaturaSIL(1 + 3 * ilk) && tamam;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 1; i <= kSilinenler; ++i)
            tamam = fnk_FaturaSIL(1 + 3 * (ilk + i)) && tamam;
        const double s = bench::secondsSince(t0);
        auto st
            = frmData().Bagla_AdoMainConnect()->query(u"SELECT COUNT(*) FROM vq_1_1_FaturaBASLIK WHERE SILINDI=1"_s);
        tamam = tamam && st->next() && st->value(0).toInt() == ilk + kSilinenler + 1;
        return s;
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, sira);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, sira));
        sira += kSilinenler + 1;
    }
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a deletion failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_FaturaSil1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
