// Gathering one invoice for the UBL-TR writer with the journal at 1,000,000 rows against 10,000
// rows: the header, the lines with their additional taxes, the despatch notes and the totals are
// read through the invoice's indexes and the fixed note's balance through the account's, so the
// gathering costs the same on both (target ratio <= 1.2).
//
// Fixture: the invoice benchmarks' company (invoices of 8 lines, a posting row and a payment each;
// 1,000 invoices for 10,000 journal rows, 100,000 for 1,000,000). The gathered invoice (id 1000, a
// despatch note billed into it) belongs to a buyer of its own whose account holds 1,000 rows on
// both files: its posting row, its payment and 998 more.
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "edonusum/ubl/EFaturaBilgiTopla.h"
#include "edonusum/ubl/UblOrtak.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
constexpr int kFatura = 1000;
constexpr int kAlici = 5000;
const int kToplamalar = bench::size(50, 2);

// The gathered invoice as the e-invoice side leaves it, on its buyer's own account.
void aliciHazirla(const QString& dosya)
{
    sqlite3* db = bench::openRaw(dosya);
    bench::exec(db, "BEGIN");
    bench::exec(db, "INSERT INTO vq_1_1_CHKART (CARIID,UNVAN,VERGINO) VALUES (5000,'ALICI A.Ş.','1234567803')");
    bench::exec(db,
        "UPDATE vq_1_1_FATURABASLIK SET CARIID=5000, VERGINO='1234567803', UNVAN='ALICI A.Ş.', "
        "EFATURA_ETTN='5F0C8E2A-1B3D-4C5E-8F70-112233445566', EFATURA_SENARYO='TEMELFATURA', "
        "EFATURA_FATURATIPKODU='SATIS' WHERE FATURAID=1000");
    bench::exec(db, "UPDATE vq_1_1_CARIHAREKET SET CARIID=5000 WHERE BAGLI_FATURAID=1000 OR BAGLI_ODENENFATURAID=1000");
    bench::exec(db, "UPDATE vq_1_1_CARIHAREKET SET STOKBIRIMKODU='C62' WHERE FATURAID=1000");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,CARIID,TUTAR,BORC) "
        "VALUES (1,0,'TRY',46000,5000,?,?)");
    for (int i = 0; i < 998; ++i) {
        sqlite3_bind_double(st, 1, 10 + i % 7);
        sqlite3_bind_double(st, 2, 10 + i % 7);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void BM_EFaturaTopla1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    bench::kucukVeBuyukFaturaDosyalari(dir, kKartlar, aliciHazirla);
    Ayarlar().mmefatura_faturanotusabit = u"Cari bakiyeniz {CARIBAKIYEDURUM} {CARIBAKIYE}, bu fatura hariç "
                                          "{CARIBAKIYEFTRHARIC}."_s;
    bool tamam = true;
    QString beklenenNot;
    ttEftrGonderInfo info;
    info.vFaturaID = kFatura;
    auto sure = [&](const QString& ad) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        fnk_EFaturaBilgiTopla(info); // the statements prepared, the pages read once
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kToplamalar; ++i) {
            const ttEFaturaUBLInfo r = fnk_EFaturaBilgiTopla(info);
            // Both files hold the same invoice and the same account: the same record.
            const QString n = r.eftr_Notlar.value(0) + u' ' + QString::number(r.eftr_KalemList.size()) + u' '
                + QString::number(r.eftr_irsaliyeListArr.size());
            if (beklenenNot.isEmpty())
                beklenenNot = n;
            tamam = tamam && n == beklenenNot && r.eftr_KalemList.size() == 8;
        }
        return bench::secondsSince(t0);
    };
    SideBySide taraflar;
    std::string hata = "the gathering differed between the files";
    try {
        for (auto _ : state) {
            const double kucuk = sure(u"kucuk.fdata"_s);
            taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s));
        }
    } catch (const TUblHatasi& e) {
        tamam = false;
        hata = e.what();
    }
    frmData().closeMain();
    if (!tamam)
        state.SkipWithError(hata.c_str());
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_EFaturaTopla1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_BENCHMARK_MAIN();
