// An account's stock movements on a large journal.
//
// BM_StokHareketListesi: account 1 holds 20,000 purchase and sale rows of a 1,000,000-row journal
// (other accounts, invoice lines, deleted rows). Ours: the screen's list rule opens the rows with
// the account and stock card joined into its dataset under the grid's model, and every row's
// quantity is read. Raw: the same translated statement on raw sqlite3, every column of every row
// read. Target ratio <= 1.5.
//
// BM_StokHareketKaydi: a sale typed into the grid for card 1, which has 1,000 rows, with
// "Stok Miktarının Eksiye düşmesine izin verme" on. Ours: the line stored by the screen's rule (the
// core's stock check, the insert and the recompute in one write transaction). Raw: the same check
// sum, insert and eight recompute statements (translated, ids bound) in one transaction. Target
// ratio <= 1.5.
//
// BM_StokHareketKaydiOlcegi: that store over the 1,000,000-row journal against over a 10,000-row
// one: every statement reads its index, so the large journal may cost at most 1.2 times the small.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHareketKurallari.h"
#include "stok/StokHareketSorgusu.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKartSatiri = 1000; // rows of card 1

struct Dolum {
    int satirlar; // the whole journal
    int hesapSatiri; // purchase and sale rows of account 1
    int kartlar;
    int hesaplar;
};

void doldur(const QString& file, const Dolum& d)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* st = bench::prepare(db, "INSERT INTO vq_1_1_ChKart (CARIID,UNVAN,CHKODUTXT) VALUES (?,?,?)");
    for (int i = 1; i <= d.hesaplar; ++i) {
        const std::string ad = "Müşteri " + std::to_string(i), kod = "C" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, kod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepare(db, "INSERT INTO vq_1_1_StokKart (STOKID,STOKADI,STOKKODUTXT,STOKBIRIM) VALUES (?,?,?,'ADET')");
    for (int i = 1; i <= d.kartlar; ++i) {
        const std::string ad = "Ürün " + std::to_string(i), kod = "S" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, kod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,STOKADI,TARIH,HAREKETTURKODU,ISLEMKODU,MIKTAR,MIKTAR2,BFIYAT,"
        "BFIYAT2,KDVORAN,KDVDAHIL,STOKBIRIM2,STOKBIRIM2_KATSAYIISLEMKODU,STOKBIRIM2_KATSAYI,CALC_GIRENSTOKMIK,"
        "CALC_CIKANSTOKMIK,SILINDI,PARABIRIMID,ACIKLAMA,EVRAKNO) "
        "VALUES (?,?,'Ürün',?,?,?,?,?,12.5,12.5,20,1,'ADET','X',1,?,?,?,'TRY','Satış','EV-1')");
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    const int hesapAdimi = std::max(1, d.satirlar / std::max(1, d.hesapSatiri));
    const int kartAdimi = std::max(1, d.satirlar / kKartSatiri);
    for (int i = 0; i < d.satirlar; ++i) {
        const bool hesap1 = i % hesapAdimi == 0 && i / hesapAdimi < d.hesapSatiri;
        const bool kart1 = i % kartAdimi == 1 && i / kartAdimi < kKartSatiri;
        const quint32 r = rnd() % 100;
        const int tur = hesap1 ? 1 : (r < 50 ? 3 : r < 90 ? 1 : 0);
        // Card 1's rows are purchases, so a sale of it is never short.
        const bool giren = kart1 || rnd() % 2 == 0;
        const double miktar = 1 + double(rnd() % 40);
        sqlite3_bind_int(st, 1, hesap1 ? 1 : 2 + int(rnd() % quint32(d.hesaplar - 1)));
        sqlite3_bind_int(st, 2, kart1 ? 1 : 2 + int(rnd() % quint32(d.kartlar - 1)));
        sqlite3_bind_double(st, 3, 45000.0 + i / 3000);
        sqlite3_bind_int(st, 4, kart1 ? 1 : tur);
        sqlite3_bind_int(st, 5, giren ? 1 : 0);
        sqlite3_bind_double(st, 6, miktar);
        sqlite3_bind_double(st, 7, miktar);
        sqlite3_bind_double(st, 8, giren ? miktar : 0);
        sqlite3_bind_double(st, 9, giren ? 0 : miktar);
        sqlite3_bind_int(st, 10, !hesap1 && !kart1 && r == 99 ? 1 : 0);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

void BM_StokHareketListesi(benchmark::State& state)
{
    const Dolum d { bench::size(1000000, 4000), bench::size(20000, 200), bench::size(10000, 50),
        bench::size(5000, 20) };
    bench::BenchCompany s([&d](const QString& file) { doldur(file, d); });
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    db::Dataset har;
    ui::DataGrid grid;
    TStokHarArama a;
    a.cariId = 1;
    const auto bizim = [&] {
        double toplam = 0;
        if (!fnk_StokHarAc(har, a))
            return toplam;
        if (grid.model() == nullptr)
            grid.setDataSet(&har);
        const int miktar = har.fieldIndex(u"MIKTAR"_s);
        for (int i = 0; i < grid.model()->rowCount(); ++i)
            toplam += har.valueAt(i, miktar).toDouble();
        return toplam;
    };
    const double ilk = bizim();
    QVariantList params;
    const QString sql = TFonkDB::fnk_SQL_Suz(fnk_StokHareketSecimi(0, false) + fnk_StokHarKosulu(a, params));
    const QByteArray metin = sql.toUtf8();
    sqlite3_stmt* st = bench::prepare(s.raw, metin.constData());
    bench::bindParams(s.raw, st, params);
    const int miktar = bench::columnIndex(st, "MIKTAR");
    const auto ham = [&] {
        double toplam = 0, hepsi = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            hepsi += bench::readRow(st);
            toplam += sqlite3_column_double(st, miktar);
        }
        bench::check(s.raw, rc, SQLITE_DONE);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(hepsi);
        return toplam;
    };
    if (har.recordCount() != d.hesapSatiri || ilk != ham()) {
        state.SkipWithError("the two sides read different rows");
        sqlite3_finalize(st);
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, ham, bizim);
    sides.report(state, "ours_ms", 1.5);
    state.counters["rows"] = har.recordCount();
    sqlite3_finalize(st);
}
BENCHMARK(BM_StokHareketListesi)->UseManualTime()->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

// The line as the grid types it: a sale of one of card 1 for account 2, its number typed.
void satirYaz(db::Dataset& har)
{
    har.append();
    har.fieldByName(u"STOKID"_s)->setValue(1);
    har.fieldByName(u"STOKADI"_s)->setValue(u"Ürün 1"_s);
    har.fieldByName(u"STOKKODUTXT"_s)->setValue(u"S1"_s);
    har.fieldByName(u"BFIYAT"_s)->setValue(12.5);
    har.fieldByName(u"BFIYAT2"_s)->setValue(12.5);
    har.fieldByName(u"EVRAKNO"_s)->setValue(u"EV-2"_s);
}

// The grid's list of account 2 with the screen's new-row defaults and store.
void listeKur(db::Dataset& har)
{
    fnk_StokHarKaydiniBagla(har);
    har.onNewRecord = [](db::RowSet& r) { fnk_StokHarYeniSatir(r, { 2, u"Müşteri 2"_s, u"TRY"_s, 1, u"MERKEZ"_s }); };
    TStokHarArama a;
    a.cariId = 2;
    a.tarih = { true, QDate(2000, 1, 1), QDate(2000, 1, 1) }; // none of the old rows
    fnk_StokHarAc(har, a);
}

// The raw side: the check sum, the insert and the eight recompute statements in one transaction.
class HamKayit {
public:
    explicit HamKayit(sqlite3* db)
        : m_db(db)
    {
        m_kontrol = hazirla(u"Select sum(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK) As HSB_KalanMik  from "
                            "vq_1_1_CARIHAREKET WHERE StokID=? and HareketTurKodu<100 and SILINDI<>True "
                            "and HareketTurKodu IN (1,3,7,9) and DEPOTRANSFERISLEMI=0 "_s);
        m_ekle = hazirla(u"INSERT INTO vq_1_1_CARIHAREKET (REF_NO,CARIID,UNVAN,HAREKETTURKODU,TARIH,SAAT,ISLEMKODU,"
                         "SILINDI,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2,STOKBIRIM,STOKBIRIM2,STOKBIRIMKODU,STOKBIRIMKODU2,"
                         "STOKBIRIM2_STOK_EKBIRIMID,STOKBIRIM2_KATSAYIISLEMKODU,STOKBIRIM2_KATSAYI,KDVDAHIL,KDVORAN,"
                         "TEVKIFATKULLAN,TEVKIFATPAYORAN,TEVKIFATPAYDAORAN,PARABIRIMID,DEPOID,DEPOADI,STOKID,STOKADI,"
                         "STOKKODUTXT,EVRAKNO) VALUES ('REF-1',2,'Müşteri 2',1,46100,46100.5,0,0,1,1,12.5,12.5,'ADET',"
                         "'ADET','C62','C62',0,'X',1,1,20,0,0,0,'TRY',1,'MERKEZ',1,'Ürün 1','S1','EV-2')"_s);
        for (const QString& s : fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, u" AND CARIHAREKETID =? "_s))
            m_hesap.push_back(hazirla(s));
    }
    ~HamKayit()
    {
        sqlite3_finalize(m_kontrol);
        sqlite3_finalize(m_ekle);
        for (sqlite3_stmt* s : m_hesap)
            sqlite3_finalize(s);
    }
    double kaydet()
    {
        bench::exec(m_db, "BEGIN IMMEDIATE");
        sqlite3_bind_int(m_kontrol, 1, 1);
        bench::check(m_db, sqlite3_step(m_kontrol), SQLITE_ROW);
        const double kalan = sqlite3_column_double(m_kontrol, 0);
        sqlite3_reset(m_kontrol);
        if (kalan < 1)
            return -1;
        bench::check(m_db, sqlite3_step(m_ekle), SQLITE_DONE);
        sqlite3_reset(m_ekle);
        const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
        for (sqlite3_stmt* s : m_hesap) {
            for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i)
                sqlite3_bind_int64(s, i, id);
            bench::check(m_db, sqlite3_step(s), SQLITE_DONE);
            sqlite3_reset(s);
        }
        bench::exec(m_db, "COMMIT");
        return kalan;
    }

private:
    sqlite3_stmt* hazirla(const QString& sql)
    {
        const QByteArray m = TFonkDB::fnk_SQL_Suz(sql).toUtf8();
        return bench::prepare(m_db, m.constData());
    }
    sqlite3* m_db;
    sqlite3_stmt* m_kontrol = nullptr;
    sqlite3_stmt* m_ekle = nullptr;
    std::vector<sqlite3_stmt*> m_hesap;
};

bool bizimKayit(db::Dataset& har)
{
    satirYaz(har);
    return fnk_StokHarKaydet(har) == TStokHarKayit::Kaydedildi;
}

void BM_StokHareketKaydi(benchmark::State& state)
{
    const Dolum d { bench::size(1000000, 4000), 0, bench::size(10000, 50), bench::size(5000, 20) };
    bench::BenchCompany s([&d](const QString& file) { doldur(file, d); });
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    Dialogs::ScriptedAnswers cevap;
    db::Dataset har;
    listeKur(har);
    HamKayit ham(s.raw);
    if (!bizimKayit(har) || ham.kaydet() < 0 || !cevap.texts().isEmpty()) {
        state.SkipWithError("a line was not stored");
        return;
    }
    SideBySide sides;
    for (auto _ : state)
        sides.measure(state, [&] { return ham.kaydet(); }, [&] { return bizimKayit(har); });
    sides.report(state, "ours_ms", 1.5);
}
BENCHMARK(BM_StokHareketKaydi)->UseManualTime()->Iterations(bench::iterations(200))->Unit(benchmark::kMillisecond);

void BM_StokHareketKaydiOlcegi(benchmark::State& state)
{
    const Dolum kucuk { bench::size(10000, 2000), 0, bench::size(10000, 50), bench::size(5000, 20) };
    const Dolum buyuk { bench::size(1000000, 4000), 0, bench::size(10000, 50), bench::size(5000, 20) };
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    for (const auto& [ad, dolum] : { std::pair { u"kucuk.fdata"_s, kucuk }, std::pair { u"buyuk.fdata"_s, buyuk } }) {
        createCompanyDatabase(dir.filePath(ad));
        doldur(dir.filePath(ad), dolum);
    }
    Dialogs::ScriptedAnswers cevap;
    // Twenty lines on one file; the first, which warms the connection, is not timed.
    constexpr int kSatirlar = 20;
    bool tamam = true;
    auto sure = [&](const QString& ad) {
        DBConnInfo.dbFileName = ad;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        db::Dataset har;
        listeKur(har);
        tamam = bizimKayit(har) && tamam;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSatirlar; ++i)
            tamam = bizimKayit(har) && tamam;
        const double t = bench::secondsSince(t0);
        har.close();
        return t;
    };
    SideBySide sides;
    for (auto _ : state) {
        const double kucukSure = sure(u"kucuk.fdata"_s);
        sides.add(state, kucukSure, sure(u"buyuk.fdata"_s));
    }
    frmData().closeMain();
    if (!tamam || !cevap.texts().isEmpty())
        state.SkipWithError("a line was not stored");
    sides.report(state, "rows_1m_ms", 1.2, "rows_10k_ms");
}
BENCHMARK(BM_StokHareketKaydiOlcegi)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
