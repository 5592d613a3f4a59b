// Invoicing a 200-line order ("FATURALANDIR": the header, 200 lines copied from the order lines,
// their recompute, the header-to-lines copy, the totals, the posting row and the order's status,
// in one transaction):
// - against raw sqlite3 writing the same rows and updates in one transaction (target ratio <= 2.0);
// - with the journal at 1,000,000 rows against 10,000 rows: the lines are plain inserts and every
//   statement reaches its rows through the invoice's and the order's indexes, so the command costs
//   the same on both (target ratio <= 1.2).
//
// Fixture: 1,000 stock cards; invoices of 8 lines, a posting row and a payment each (1,000
// invoices for 10,000 journal rows, 100,000 for 1,000,000); then orders of 200 lines, one for
// each invoicing measured (never invoiced before). The order window's lines are read before the
// clock starts; the clock takes the command alone.
#include "belge/siparis/SiparisFaturalandirKurallari.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartlar = 1000;
constexpr int kKalemler = 200;
const int kTekrar = bench::iterations(10);

// Orders ilk .. ilk+adet-1 of 200 lines each, on the raw engine.
void siparislerEkle(const QString& file, int ilk, int adet)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* baslik = bench::prepare(db,
        "INSERT INTO vq_1_1_SIPARISBASLIK (SIPARISID,REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,"
        "PARABIRIMID,PARABIRIM_DOVIZKURU,DEPOID,DEPOADI) VALUES (?,?,200,0,?,46000,46000.5,7,'ÇAĞLAR GIDA LTD. ŞTİ.',"
        "'TRY',1,1,'MERKEZ DEPO')");
    sqlite3_stmt* kalem = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,SIPARISID,EVRAKNO,"
        "CARIID,STOKID,STOKADI,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2,KDVORAN,STOKBIRIM,STOKBIRIM2,STOKBIRIM2_KATSAYI,"
        "STOKBIRIM2_KATSAYIISLEMKODU,DEPOID,DEPOADI) VALUES (201,0,'TRY',46000,46000.5,'ÇAĞLAR GIDA LTD. ŞTİ.',?,?,7,?,"
        "?,?,?,?,?,20,'ADET','ADET',1,'X',1,'MERKEZ DEPO')");
    for (int s = ilk; s < ilk + adet; ++s) {
        const std::string no = "SIP" + std::to_string(s);
        sqlite3_bind_int(baslik, 1, s);
        sqlite3_bind_text(baslik, 2, no.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(baslik, 3, no.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(baslik), SQLITE_DONE);
        sqlite3_reset(baslik);
        for (int k = 0; k < kKalemler; ++k) {
            const int kart = 1 + (s * 31 + k * 7) % kKartlar;
            const std::string ad = "ÜRÜN " + std::to_string(kart);
            const double miktar = 1 + k % 5, fiyat = 10.0 + kart % 100;
            int i = 0;
            sqlite3_bind_int(kalem, ++i, s);
            sqlite3_bind_text(kalem, ++i, no.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(kalem, ++i, kart);
            sqlite3_bind_text(kalem, ++i, ad.c_str(), -1, SQLITE_TRANSIENT);
            for (double v : { miktar, miktar, fiyat, fiyat })
                sqlite3_bind_double(kalem, ++i, v);
            bench::check(db, sqlite3_step(kalem), SQLITE_DONE);
            sqlite3_reset(kalem);
        }
    }
    sqlite3_finalize(baslik);
    sqlite3_finalize(kalem);
    bench::commitAndClose(db);
}

// An empty company file with `faturalar` invoices and `siparisler` orders after them (ids 1..n).
QString sirket(const QTemporaryDir& dir, const QString& ad, int faturalar, int siparisler)
{
    const QString file = dir.filePath(ad);
    createCompanyDatabase(file);
    bench::faturalarlaDoldur(file, kKartlar, faturalar);
    siparislerEkle(file, 1, siparisler);
    return file;
}

void baglan(const QString& ad)
{
    DBConnInfo.dbFileName = ad;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
}

void ayarla(const QTemporaryDir& dir)
{
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
}

// "FATURALANDIR" of order `siparis` with every line ticked; its time, and whether the invoice took
// 200 lines and the order is wholly invoiced.
double faturalandir(int siparis, bool& tamam)
{
    TSiparisFaturalandirma f;
    tamam = fnk_SipFaturalandirmaYukle(f, siparis) && tamam;
    const auto t0 = std::chrono::steady_clock::now();
    const int yeni = fnk_SiparisiFaturalandir(f);
    const double s = bench::secondsSince(t0);
    auto st = frmData().Bagla_AdoMainConnect()->query(
        u"SELECT (SELECT COUNT(*) FROM vq_1_1_CARIHAREKET WHERE FATURAID=? AND HAREKETTURKODU=3), "
        "(SELECT FATURALANDI_DURUMID FROM vq_1_1_SIPARISBASLIK WHERE SIPARISID=?)"_s,
        { yeni, siparis });
    tamam = tamam && yeni > 0 && st->next() && st->value(0).toInt() == kKalemler && st->value(1).toInt() == 2;
    return s;
}

// The same rows and updates by hand on the raw engine, in one transaction: the header from the
// order's, each line from its order line with the invoice's columns, the stored amounts, the
// totals, the posting row and the order's status.
double hamFaturalandir(sqlite3* db, int siparis)
{
    const auto t0 = std::chrono::steady_clock::now();
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (REF_NO,HAREKETTURKODU,CARIID,ISLEMKODU,EVRAKNO,TARIH,SAAT,UNVAN,ADRES1,"
        "SEHIR1,ILCE1,VERGINO,VERGIDAIRESI,DEPOID,DEPOADI,PARABIRIMID,PARABIRIM_DOVIZKURU,OZELKOD1,OZELKOD2,OZELKOD3,"
        "ACIKLAMA) SELECT 'REF-HAM',2,CARIID,ISLEMKODU,EVRAKNO,TARIH,SAAT,UNVAN,ADRES1,SEHIR1,ILCE1,VERGINO,"
        "VERGIDAIRESI,DEPOID,DEPOADI,PARABIRIMID,PARABIRIM_DOVIZKURU,OZELKOD1,OZELKOD2,OZELKOD3,ACIKLAMA "
        "FROM vq_1_1_SIPARISBASLIK WHERE SIPARISID=?");
    sqlite3_bind_int(st, 1, siparis);
    bench::check(db, sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    const sqlite3_int64 fatura = sqlite3_last_insert_rowid(db);

    sqlite3_stmt* kalemler = bench::prepare(db,
        "SELECT CARIHAREKETID, MIKTAR, MIKTAR2 FROM vq_1_1_CARIHAREKET WHERE SIPARISID=? AND HAREKETTURKODU=201 "
        "AND SILINDI=0 ORDER BY CARIHAREKETID");
    sqlite3_stmt* ekle = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,FATURAID,BAGLI_SIP_KALEM,FATURALANDI,MIKTAR,MIKTAR2,"
        "ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,SIPARISID,EVRAKNO,CARIID,STOKID,STOKADI,BFIYAT,BFIYAT2,KDVORAN,"
        "STOKBIRIM,STOKBIRIM2,STOKBIRIM2_KATSAYI,STOKBIRIM2_KATSAYIISLEMKODU,DEPOID,DEPOADI,KDVDAHIL,ISKORAN1,"
        "ISKORAN2,ISKORAN3,ISKORAN4,ISKORAN5,REF_NO,OZELKOD1,OZELKOD2,OZELKOD3) "
        "SELECT 3,?,CARIHAREKETID,1,?,?,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,SIPARISID,EVRAKNO,CARIID,STOKID,"
        "STOKADI,BFIYAT,BFIYAT2,KDVORAN,STOKBIRIM,STOKBIRIM2,STOKBIRIM2_KATSAYI,STOKBIRIM2_KATSAYIISLEMKODU,DEPOID,"
        "DEPOADI,KDVDAHIL,ISKORAN1,ISKORAN2,ISKORAN3,ISKORAN4,ISKORAN5,REF_NO,OZELKOD1,OZELKOD2,OZELKOD3 "
        "FROM vq_1_1_CARIHAREKET WHERE CARIHAREKETID=?");
    sqlite3_bind_int(kalemler, 1, siparis);
    while (sqlite3_step(kalemler) == SQLITE_ROW) {
        sqlite3_bind_int64(ekle, 1, fatura);
        sqlite3_bind_double(ekle, 2, sqlite3_column_double(kalemler, 1));
        sqlite3_bind_double(ekle, 3, sqlite3_column_double(kalemler, 2));
        sqlite3_bind_int64(ekle, 4, sqlite3_column_int64(kalemler, 0));
        bench::check(db, sqlite3_step(ekle), SQLITE_DONE);
        sqlite3_reset(ekle);
    }
    sqlite3_finalize(kalemler);
    sqlite3_finalize(ekle);

    const std::string f = std::to_string(fatura), s = std::to_string(siparis);
    const std::string sql = "UPDATE vq_1_1_CARIHAREKET SET CALC_BFIYAT_KDVHARIC=BFIYAT, CALC_BFIYAT_KDVDAHIL=BFIYAT*1.2, "
                            "CALC_ARATOPLAM=BFIYAT*MIKTAR, CALC_VERGIMATRAHI=BFIYAT*MIKTAR, "
                            "CALC_TOPKDVTUTAR_BRUT=BFIYAT*MIKTAR*KDVORAN/100, CALC_TOPKDVTUTAR=BFIYAT*MIKTAR*KDVORAN/100, "
                            "KDVTUTAR=BFIYAT*MIKTAR*KDVORAN/100, CALC_TOPFIYAT_KDVHARIC=BFIYAT*MIKTAR, "
                            "CALC_TOPFIYAT_KDVDAHIL=BFIYAT*MIKTAR*(1+KDVORAN/100), TUTAR=BFIYAT*MIKTAR*(1+KDVORAN/100) "
                            "WHERE FATURAID="
        + f
        + " AND SILINDI=0;"
          "UPDATE vq_1_1_FaturaBASLIK SET (CALC_ARATOPLAM,CALC_TOPKDVTUTAR,CALC_NETTUTAR)=(SELECT "
          "SUM(CALC_ARATOPLAM),SUM(CALC_TOPKDVTUTAR),SUM(CALC_TOPFIYAT_KDVDAHIL) FROM vq_1_1_CARIHAREKET WHERE FATURAID="
        + f
        + " AND HAREKETTURKODU=3 AND SILINDI=0) WHERE FATURAID=" + f
        + ";"
          "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,BAGLI_FATURAID,"
          "EVRAKNO,CARIID,TUTAR,BORC,ACIKLAMA) SELECT 2,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,FATURAID,EVRAKNO,"
          "CARIID,CALC_NETTUTAR,CALC_NETTUTAR,'NOLU SATIŞ FATURASI' FROM vq_1_1_FaturaBASLIK WHERE FATURAID="
        + f
        + ";"
          "UPDATE vq_1_1_SIPARISBASLIK SET FATURALANDI_DURUMID=(SELECT CASE WHEN MAX(ABS(f-m))>1e-6 THEN 1 ELSE 2 END "
          "FROM (SELECT tblMAIN.MIKTAR m, COALESCE(SUM(tblF.MIKTAR),0) f FROM vq_1_1_CARIHAREKET tblMAIN LEFT JOIN "
          "vq_1_1_CARIHAREKET tblF ON tblF.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID AND tblF.SILINDI=0 WHERE "
          "tblMAIN.SIPARISID="
        + s + " AND tblMAIN.HAREKETTURKODU=201 AND tblMAIN.SILINDI=0 GROUP BY tblMAIN.CARIHAREKETID)) WHERE SIPARISID="
        + s + ";COMMIT";
    bench::exec(db, sql.c_str());
    return bench::secondsSince(t0);
}

void BM_SiparisFaturalandir200VsRaw(benchmark::State& state)
{
    QTemporaryDir dir;
    ayarla(dir);
    // Orders 1..n for the program's side, n+1..2n for the raw side.
    const int n = kTekrar + 1;
    const QString file = sirket(dir, u"sirket.fdata"_s, 1000, 2 * n);
    baglan(u"sirket.fdata"_s);
    sqlite3* ham = bench::openRaw(file);
    Dialogs::ScriptedAnswers sessiz; // "Evet" to the question
    bool tamam = true;
    faturalandir(1, tamam);
    hamFaturalandir(ham, n + 1);
    int sira = 2;
    SideBySide taraflar;
    for (auto _ : state) {
        const double h = hamFaturalandir(ham, n + sira);
        taraflar.add(state, h, faturalandir(sira, tamam));
        ++sira;
    }
    sqlite3_close(ham);
    frmData().closeMain();
    if (!tamam || sessiz.texts().size() != size_t(sira - 1))
        state.SkipWithError("an invoicing failed");
    taraflar.report(state, "faturalandir_ms", 2.0);
}
BENCHMARK(BM_SiparisFaturalandir200VsRaw)->UseManualTime()->Iterations(kTekrar)->Unit(benchmark::kMillisecond);

void BM_SiparisFaturalandir1MVs10k(benchmark::State& state)
{
    QTemporaryDir dir;
    ayarla(dir);
    const int n = kTekrar + 1;
    sirket(dir, u"kucuk.fdata"_s, 1000, n);
    sirket(dir, u"buyuk.fdata"_s, bench::size(100000, 2000), n);
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    for (const QString& ad : { u"kucuk.fdata"_s, u"buyuk.fdata"_s }) {
        baglan(ad);
        faturalandir(1, tamam);
    }
    int sira = 2;
    SideBySide taraflar;
    for (auto _ : state) {
        baglan(u"kucuk.fdata"_s);
        const double kucuk = faturalandir(sira, tamam);
        baglan(u"buyuk.fdata"_s);
        taraflar.add(state, kucuk, faturalandir(sira, tamam));
        ++sira;
    }
    frmData().closeMain();
    if (!tamam)
        state.SkipWithError("an invoicing failed");
    taraflar.report(state, "journal_1m_ms", 1.2, "journal_10k_ms");
}
BENCHMARK(BM_SiparisFaturalandir1MVs10k)->UseManualTime()->Iterations(kTekrar)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
