// Opening a despatch note of 100 lines as its form does (the header, the account card, the lines
// with their computed amounts, the shipment row, the linked-invoice check that frees a note whose
// invoice is gone, and the totals step that stores the totals and brings the lines in step, in
// one transaction) with the journal at 1,000,000 rows against 10,000 rows: everything is reached
// through the note's and the account's indexes, so opening costs the same on both (target ratio
// <= 1.2).
//
// Fixture: 1,000 stock cards; invoices of 8 lines, a posting row and a payment each (1,000
// invoices for 10,000 journal rows, 100,000 for 1,000,000), then the measured note with 100 lines
// and its shipment row. Each iteration opens the note 10 times on each file through the
// program's connection (reopened on the file, one opening first).
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "support/CompanyDbSupport.h"

#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
constexpr int kKalemler = 100;
const int kAcilislar = bench::size(10, 2);

// The measured note after the fill: its id.
int olculenIrsaliye(const QString& file)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    bench::exec(db,
        "INSERT INTO vq_1_1_IRSALIYEBASLIK (REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,"
        "ADRES1,PARABIRIMID,DEPOID,DEPOADI) VALUES ('REF-İ',300,0,'GD-000100',46001,46001.5,7,"
        "'ÇAĞLAR GIDA LTD. ŞTİ.','Liman Cd. 4','TRY',1,'MERKEZ DEPO')");
    const int id = int(sqlite3_last_insert_rowid(db));
    sqlite3_stmt* kalem = bench::faturaKalemiHazirla(db);
    for (int k = 0; k < kKalemler; ++k)
        bench::faturaKalemiYaz(db, kalem, 0, 1 + k * 7 % kKartlar, 1 + k % 3, id);
    sqlite3_finalize(kalem);
    const std::string gonderi
        = "INSERT INTO vq_1_1_IRSALIYE_GONDERI (BAGLI_IRSALIYEID,KAYIT_TUR_ID,ACTUALDESPATCHDATE) VALUES ("
        + std::to_string(id) + ",0,46001)";
    bench::exec(db, gonderi.c_str());
    bench::commitAndClose(db);
    return id;
}

void BM_IrsaliyeAc1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    QHash<QString, int> notlar;
    for (const auto& [ad, faturalar] : { std::pair { u"kucuk.fdata"_s, 1000 },
             std::pair { u"buyuk.fdata"_s, bench::size(100000, 2000) } }) {
        createCompanyDatabase(dir.filePath(ad));
        bench::faturalarlaDoldur(dir.filePath(ad), kKartlar, faturalar);
        notlar.insert(ad, olculenIrsaliye(dir.filePath(ad)));
    }
    Dialogs::ScriptedAnswers sessiz;
    db::Dataset baslik, kalemler, gonderi, fatura;
    bool tamam = true;
    double net = 0;
    auto sure = [&](const QString& ad) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        const int id = notlar.value(ad);
        auto ac = [&] {
            fnk_IrsaliyeBagliFaturaAc(fatura, id);
            fnk_IrsaliyeBaslikAc(baslik, id);
            const SqlSonuc kart = TFonkDB::fnk_ExecSQLf(
                u"SELECT TOP 1 * FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s,
                { baslik.fieldByName(u"CARIID"_s)->asInteger() });
            fnk_IrsaliyeKalemleriAc(kalemler, id);
            double hesap = 0;
            for (kalemler.first(); !kalemler.eof(); kalemler.next())
                hesap += kalemler.fieldByName(u"HSB_NetTutar"_s)->asFloat(); // the grid's computed amounts
            benchmark::DoNotOptimize(hesap);
            fnk_GonderiKaydiAc(gonderi, id);
            TFaturaToplamlari t;
            tamam = tamam && kart.ok && fnk_IrsaliyeHesapZinciri(baslik, &t) && kalemler.recordCount() == kKalemler
                && gonderi.recordCount() == 1;
            net = t.calc_TopFiyat_KDVDahil;
        };
        ac();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kAcilislar; ++i)
            ac();
        return bench::secondsSince(t0);
    };
    SideBySide taraflar;
    double kucukNet = 0;
    for (auto _ : state) {
        const double kucuk = sure(u"kucuk.fdata"_s);
        kucukNet = net;
        taraflar.add(state, kucuk, sure(u"buyuk.fdata"_s));
    }
    for (db::Dataset* d : { &baslik, &kalemler, &gonderi, &fatura })
        d->close();
    frmData().closeMain();
    // Both notes have the same lines: the same totals on both files.
    if (!tamam || !sessiz.texts().isEmpty() || std::abs(kucukNet - net) > 0.005 || net <= 0)
        state.SkipWithError("an opening failed or the two notes disagree");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_IrsaliyeAc1MVs10k)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
