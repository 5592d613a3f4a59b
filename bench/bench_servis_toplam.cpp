// The totals step of a 50-line technical-service form (the sums of its live lines written into the
// form's CALC_ columns, in one transaction). Two measures:
//   - against raw SQLite running the same sums and the same update, prepared once, in a
//     transaction of its own per run, on the 1,000,000-row journal (target ratio <= 1.5);
//   - the step with the journal at 1,000,000 rows against 10,000 rows: the sums reach the form's
//     lines through the journal's TSERVISFORMID index, so both cost the same (target <= 1.2).
//
// Fixture: 1,000 stock cards and invoices of 10 journal rows each (1,000 for 10,000 rows, 100,000
// for 1,000,000), then the measured form with 50 lines, every tenth of them deleted.
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "servis/TServisKurallari.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlarServis = 1000;
constexpr int kServisKalemleri = 50;
const int kToplamCalismasi = bench::size(20, 2);
// 45 live lines of 1 to 3 pieces at 10.00 to 59.00, VAT 20 % on top.
double beklenenNetServis()
{
    double net = 0;
    for (int k = 0; k < kServisKalemleri; ++k)
        if (k % 10 != 9)
            net += (1 + k % 3) * (10.0 + k) * 1.2;
    return net;
}

// The measured form and its lines, after the fill's invoices.
int servisFormuYaz(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    bench::exec(db,
        "INSERT INTO vq_1_1_TSERVISFORM (CARIID,UNVAN,EVRAKNO,TARIH,ISLEMKODU) "
        "VALUES (7,'ÇAĞLAR GIDA LTD. ŞTİ.','TS-1',46000,0)");
    const int form = int(sqlite3_last_insert_rowid(db));
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,TARIH,CARIID,TSERVISFORMID,STOKID,MIKTAR,BFIYAT,"
        "KDVORAN,CALC_BFIYAT_KDVHARIC,CALC_BFIYAT_KDVDAHIL,CALC_ARATOPLAM,CALC_VERGIMATRAHI,CALC_TOPKDVTUTAR_BRUT,"
        "CALC_TOPKDVTUTAR,CALC_TOPFIYAT_KDVHARIC,CALC_TOPFIYAT_KDVDAHIL,SILINDI) "
        "VALUES (211,0,46000,7,?,?,?,?,20,?,?,?,?,?,?,?,?,?)");
    for (int k = 0; k < kServisKalemleri; ++k) {
        const double fiyat = 10.0 + k, miktar = 1 + k % 3, matrah = fiyat * miktar, kdv = matrah * 0.2;
        int i = 0;
        sqlite3_bind_int(st, ++i, form);
        sqlite3_bind_int(st, ++i, 1 + k * 7);
        sqlite3_bind_double(st, ++i, miktar);
        sqlite3_bind_double(st, ++i, fiyat);
        for (const double v : { fiyat, fiyat * 1.2, matrah, matrah, kdv, kdv, matrah, matrah + kdv })
            sqlite3_bind_double(st, ++i, v);
        sqlite3_bind_int(st, ++i, k % 10 == 9 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
    return form;
}

// The two company files (10,000 and 1,000,000 journal rows) with their measured forms.
struct ServisDosyalari {
    QTemporaryDir dir;
    int kucukForm = 0, buyukForm = 0;
    ServisDosyalari()
    {
        AktifDizin.dir_veri = dir.path() + u'/';
        DBConnInfo.Db_Type = u"Access"_s;
        AktifTabloOnEki = kTestCompanyPrefix;
        for (const auto& [ad, faturalar, form] : { std::tuple { u"kucuk.fdata"_s, 1000, &kucukForm },
                 std::tuple { u"buyuk.fdata"_s, bench::size(100000, 2000), &buyukForm } }) {
            createCompanyDatabase(dir.filePath(ad));
            bench::faturalarlaDoldur(dir.filePath(ad), kKartlarServis, faturalar);
            *form = servisFormuYaz(dir.filePath(ad));
        }
    }
    void ac(const QString& ad) const
    {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    }
};

// Ours: the program's totals step, `kToplamCalismasi` times; false when one failed or its net
// differs from the lines'.
bool bizimToplamlar(int form)
{
    bool tamam = true;
    for (int i = 0; i < kToplamCalismasi; ++i) {
        TFaturaToplamlari t;
        tamam = fnk_TServisToplamlariGuncelle(form, &t) && qAbs(t.calc_TopFiyat_KDVDahil - beklenenNetServis()) < 0.005
            && tamam;
    }
    return tamam;
}

void BM_ServisToplamiVsRaw(benchmark::State& state)
{
    ServisDosyalari dosyalar;
    sqlite3* raw = bench::openRaw(dosyalar.dir.filePath(u"buyuk.fdata"_s));
    sqlite3_stmt* toplam = bench::prepare(raw,
        "SELECT SUM(CALC_BFIYAT_KDVHARIC), SUM(CALC_BFIYAT_KDVDAHIL), SUM(CALC_ARATOPLAM), "
        "SUM(CALC_TOPKDVTUTAR_BRUT), SUM(CALC_TOP_KALEMISK), SUM(CALC_TOP_GENELISK), SUM(CALC_TOPISKONTOTUTAR), "
        "SUM(CALC_TOPKDVTUTAR), SUM(CALC_TOPTEVKIFATTUTAR), SUM(CALC_EKVERGITOPTUTAR), SUM(CALC_VERGIMATRAHI), "
        "SUM(CALC_TOPFIYAT_KDVHARIC), SUM(CALC_TOPFIYAT_KDVDAHIL) FROM vq_1_1_CARIHAREKET "
        "WHERE TSERVISFORMID>0 AND TSERVISFORMID=? AND SILINDI=0");
    sqlite3_stmt* yaz = bench::prepare(raw,
        "UPDATE vq_1_1_TSERVISFORM SET CALC_ARATOPLAM=?, CALC_TOPKDVTUTAR=?, CALC_TOPISKTUTAR=?, CALC_TOPTEVKIFAT=?, "
        "CALC_TOPKDVTUTAR_BRUT=?, CALC_EKVERGITOPTUTAR=?, CALC_ODENENTUTAR=0, CALC_NETTUTAR=? "
        "WHERE SILINDI<>1 AND TSERVISFORMID>0 AND TSERVISFORMID=?");
    const int form = dosyalar.buyukForm;
    bool tamam = true;
    const auto rawToplamlar = [&] {
        for (int i = 0; i < kToplamCalismasi; ++i) {
            bench::exec(raw, "BEGIN IMMEDIATE");
            sqlite3_bind_int(toplam, 1, form);
            bench::check(raw, sqlite3_step(toplam), SQLITE_ROW);
            int k = 0;
            for (const int kolon : { 2, 7, 6, 8, 3, 9, 12 })
                sqlite3_bind_double(yaz, ++k, sqlite3_column_double(toplam, kolon));
            sqlite3_bind_int(yaz, ++k, form);
            tamam = qAbs(sqlite3_column_double(toplam, 12) - beklenenNetServis()) < 0.005 && tamam;
            sqlite3_reset(toplam);
            bench::check(raw, sqlite3_step(yaz), SQLITE_DONE);
            sqlite3_reset(yaz);
            bench::exec(raw, "COMMIT");
        }
        return tamam;
    };
    dosyalar.ac(u"buyuk.fdata"_s);
    Dialogs::ScriptedAnswers sessiz;
    tamam = bizimToplamlar(form) && rawToplamlar();
    SideBySide taraflar;
    for (auto _ : state)
        taraflar.measure(state, rawToplamlar, [&] { return tamam = bizimToplamlar(form) && tamam; });
    frmData().closeMain();
    sqlite3_finalize(toplam);
    sqlite3_finalize(yaz);
    sqlite3_close(raw);
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a totals run failed");
    taraflar.report(state, "ours_ms", 1.5);
}
BENCHMARK(BM_ServisToplamiVsRaw)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

void BM_ServisToplami1MVs10k(benchmark::State& state)
{
    ServisDosyalari dosyalar;
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    const auto sure = [&](const QString& ad, int form) {
        dosyalar.ac(ad);
        tamam = bizimToplamlar(form) && tamam;
        const auto t0 = std::chrono::steady_clock::now();
        tamam = bizimToplamlar(form) && tamam;
        return bench::secondsSince(t0);
    };
    SideBySide taraflar;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s, dosyalar.kucukForm);
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s, dosyalar.buyukForm));
    }
    frmData().closeMain();
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("a totals run failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_ServisToplami1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
