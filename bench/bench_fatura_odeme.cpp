// Storing an invoice payment (the row with its number from the counter and the invoice's totals
// rule, in one transaction) with the journal at 1,000,000 rows against 10,000 rows: the row is
// one insert and the totals reach the invoice's lines and payments through its indexes, so a
// payment costs the same on both (target ratio <= 1.2).
//
// Fixture: the invoice benchmarks' company (invoices of 8 lines, a posting row and a payment
// each; 1,000 invoices for 10,000 journal rows, 100,000 for 1,000,000) and one cash box. Each
// iteration pays 20 invoices (the same ids on both files) through the program's connection,
// reopened on the file with one payment first; only the stores are timed.
#include "belge/fatura/FaturaOdemeKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "cari/kasa/KasaOdemeKurallari.h"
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

void BM_FaturaOdeme1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::kucukVeBuyukFaturaDosyalari(dir, kKartlar, [](const QString& dosya) {
        sqlite3* db = bench::openRaw(dosya);
        bench::exec(db, "INSERT INTO vq_1_1_KASABANKATANIM (KASABANKAADI,KASABANKATURU,SILINDI) VALUES ('MERKEZ',1,0)");
        sqlite3_close(db);
    });
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    int sira = 0;
    db::Dataset fatura, odenen, odeme, kasalar;
    fnk_FaturaOdemeAlanlariKur(odeme);
    fnk_OdemeKasaListeAlanlariKur(kasalar);
    // One payment of invoice `id`, prepared as the dialog does; the seconds of its store.
    auto ode = [&](int id) {
        tamam = fnk_FaturaOdemeBaslikAc(fatura, id) && fnk_FaturaOdenenleriAc(odenen, id)
            && fnk_FaturaOdemeSatiriAc(odeme, 0) && tamam;
        fnk_FaturaOdemeYeniSatir(odeme, fatura, fnk_IlkParaBirimiOdenen(odenen));
        odeme.fieldByName(u"TUTAR"_s)->setValue(10.0);
        odeme.fieldByName(u"KASABANKAID"_s)->setValue(kasalar.fieldByName(u"KASABANKAID"_s)->asInteger());
        const auto t0 = std::chrono::steady_clock::now();
        tamam = fnk_FaturaOdemeKaydet(odeme, kasalar) > 0 && tamam;
        return bench::secondsSince(t0);
    };
    auto sure = [&](const QString& ad, int ilk) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        for (db::Dataset* d : { &fatura, &odenen, &odeme, &kasalar })
            d->close();
        tamam = fnk_OdemeKasaListesiAc(kasalar, 1) && tamam;
        ode(1 + 3 * ilk);
        double s = 0;
        for (int i = 1; i <= kOdemeler; ++i)
            s += ode(1 + 3 * (ilk + i));
        auto st = frmData().Bagla_AdoMainConnect()->query(
            u"SELECT COUNT(*) FROM vq_1_1_FaturaBASLIK WHERE CALC_ODENENTUTAR=60"_s);
        tamam = tamam && st->next() && st->value(0).toInt() == ilk + kOdemeler + 1;
        return s;
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, sira);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, sira));
        sira += kOdemeler + 1;
    }
    for (db::Dataset* d : { &fatura, &odenen, &odeme, &kasalar })
        d->close();
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a payment failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_FaturaOdeme1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
