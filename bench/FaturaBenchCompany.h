#pragma once
// Company files full of invoices for the invoice benchmarks, written with raw SQLite in one
// transaction: stock cards with barcodes, and invoices of 8 lines each with their posting row and
// a payment (10 journal rows an invoice, ids 1..n). Every tenth invoice is billed from a despatch
// note that one of its lines comes from. The lines carry stored amounts as the posting core leaves
// them (1 to 5 pieces at 10 to 109, 20 % VAT).
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "core/ProgramState.h"
#include "support/CompanyDbSupport.h"

#include <QString>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <functional>
#include <string>

namespace bench {

inline std::string faturaBarkodu(int kart)
{
    return std::to_string(8690000000000LL + kart);
}

// A line of invoice `fatura` on raw SQLite (stored columns filled); its journal id.
inline sqlite3_int64 faturaKalemiYaz(sqlite3* db, sqlite3_stmt* st, int fatura, int kart, double miktar, int irsaliye)
{
    const double fiyat = 10.0 + kart % 100, matrah = fiyat * miktar, kdv = matrah * 0.2;
    const std::string evrak = "FTR" + std::to_string(fatura), ad = "ÜRÜN " + std::to_string(kart);
    int i = 0;
    sqlite3_bind_int(st, ++i, fatura);
    sqlite3_bind_text(st, ++i, evrak.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, ++i, 1 + fatura % 1000);
    sqlite3_bind_int(st, ++i, kart);
    sqlite3_bind_text(st, ++i, ad.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, ++i, miktar);
    sqlite3_bind_double(st, ++i, fiyat);
    for (double v : { fiyat, fiyat * 1.2, matrah, matrah, kdv, kdv, kdv, matrah, matrah + kdv, matrah + kdv })
        sqlite3_bind_double(st, ++i, v);
    sqlite3_bind_int(st, ++i, irsaliye);
    check(db, sqlite3_step(st), SQLITE_DONE);
    sqlite3_reset(st);
    return sqlite3_last_insert_rowid(db);
}

inline sqlite3_stmt* faturaKalemiHazirla(sqlite3* db)
{
    return prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,FATURAID,EVRAKNO,"
        "CARIID,STOKID,STOKADI,MIKTAR,BFIYAT,KDVORAN,CALC_BFIYAT_KDVHARIC,CALC_BFIYAT_KDVDAHIL,CALC_ARATOPLAM,"
        "CALC_VERGIMATRAHI,CALC_TOPKDVTUTAR_BRUT,CALC_TOPKDVTUTAR,KDVTUTAR,CALC_TOPFIYAT_KDVHARIC,"
        "CALC_TOPFIYAT_KDVDAHIL,TUTAR,IRSALIYEID) "
        "VALUES (3,0,'TRY',46000,46000.5,'ÇAĞLAR GIDA LTD. ŞTİ.',?,?,?,?,?,?,?,20,?,?,?,?,?,?,?,?,?,?,?)");
}

// `kartlar` stock cards and `faturalar` invoices (10 journal rows each) into an empty company file.
inline void faturalarlaDoldur(const QString& file, int kartlar, int faturalar)
{
    sqlite3* db = openRaw(file);
    exec(db, "BEGIN");
    sqlite3_stmt* st = prepare(
        db, "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,SATISFIYAT1,KDVORAN) VALUES (?,?,?,?,20)");
    for (int i = 1; i <= kartlar; ++i) {
        const std::string ad = "ÜRÜN " + std::to_string(i), kod = "S" + std::to_string(100000 + i);
        const std::string barkod = faturaBarkodu(i);
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, barkod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, 10.0 + i % 100);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    sqlite3_stmt* baslik = prepare(db,
        "INSERT INTO vq_1_1_FaturaBASLIK (FATURAID,REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,"
        "PARABIRIMID,DEPOID,DEPOADI,CALC_NETTUTAR) VALUES (?,?,2,0,?,46000,46000.5,?,'ÇAĞLAR GIDA LTD. ŞTİ.','TRY',1,"
        "'MERKEZ DEPO',?)");
    sqlite3_stmt* irsaliye = prepare(db,
        "INSERT INTO vq_1_1_IRSALIYEBASLIK (IRSALIYEID,HAREKETTURKODU,EVRAKNO,FATURALANDI,BAGLI_FATURAID) "
        "VALUES (?,300,?,1,?)");
    sqlite3_stmt* kalem = faturaKalemiHazirla(db);
    sqlite3_stmt* kayit = prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,PARABIRIMID,TARIH,SAAT,UNVAN,BAGLI_FATURAID,"
        "EVRAKNO,CARIID,TUTAR,BORC,ACIKLAMA) VALUES (2,0,'TRY',46000,46000.5,'ÇAĞLAR GIDA LTD. ŞTİ.',?,?,?,?,?,"
        "'NOLU SATIŞ FATURASI')");
    sqlite3_stmt* odeme = prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU,ISLEMKODU,ODEMEKODU,ODEMEMODULID,KASABANKAID,PARABIRIMID,"
        "TARIH,BAGLI_ODENENFATURAID,CARIID,TUTAR,ALACAK) VALUES (0,1,1,2,1,'TRY',46000,?,?,50,50)");
    quint32 tohum = 4711;
    auto rastgele = [&tohum] { return tohum = tohum * 1103515245u + 12345u, (tohum >> 8) & 0xffffff; };
    for (int f = 1; f <= faturalar; ++f) {
        const std::string evrak = "FTR" + std::to_string(f), ref = "REF" + std::to_string(f);
        const int cari = 1 + f % 1000;
        const int irs = f % 10 == 0 ? f / 10 : 0;
        if (irs) {
            const std::string no = "IRS" + std::to_string(irs);
            sqlite3_bind_int(irsaliye, 1, irs);
            sqlite3_bind_text(irsaliye, 2, no.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(irsaliye, 3, f);
            check(db, sqlite3_step(irsaliye), SQLITE_DONE);
            sqlite3_reset(irsaliye);
        }
        double net = 0;
        for (int k = 0; k < 8; ++k) {
            const int kart = 1 + int(rastgele() % quint32(kartlar));
            const double miktar = 1 + rastgele() % 5, fiyat = 10.0 + kart % 100;
            net += fiyat * miktar * 1.2;
            faturaKalemiYaz(db, kalem, f, kart, miktar, k == 0 ? irs : 0);
        }
        sqlite3_bind_int(baslik, 1, f);
        sqlite3_bind_text(baslik, 2, ref.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(baslik, 3, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(baslik, 4, cari);
        sqlite3_bind_double(baslik, 5, net);
        check(db, sqlite3_step(baslik), SQLITE_DONE);
        sqlite3_reset(baslik);
        sqlite3_bind_int(kayit, 1, f);
        sqlite3_bind_text(kayit, 2, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(kayit, 3, cari);
        sqlite3_bind_double(kayit, 4, net);
        sqlite3_bind_double(kayit, 5, net);
        check(db, sqlite3_step(kayit), SQLITE_DONE);
        sqlite3_reset(kayit);
        sqlite3_bind_int(odeme, 1, f);
        sqlite3_bind_int(odeme, 2, cari);
        check(db, sqlite3_step(odeme), SQLITE_DONE);
        sqlite3_reset(odeme);
    }
    for (sqlite3_stmt* s : { baslik, irsaliye, kalem, kayit, odeme })
        sqlite3_finalize(s);
    commitAndClose(db);
}

// The two files of the journal-size benchmarks in `dir`, the program pointed at that folder:
// "kucuk.fdata" with 1,000 invoices (10,000 journal rows) and "buyuk.fdata" with 100,000
// (1,000,000 rows; 2,000 invoices in the smoke run). `sonra` runs on each file once it is filled.
inline void kucukVeBuyukFaturaDosyalari(
    const QTemporaryDir& dir, int kartlar, const std::function<void(const QString&)>& sonra = {})
{
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = QStringLiteral("Access");
    AktifTabloOnEki = kTestCompanyPrefix;
    for (const auto& [ad, faturalar] : { std::pair { QStringLiteral("kucuk.fdata"), 1000 },
             std::pair { QStringLiteral("buyuk.fdata"), size(100000, 2000) } }) {
        createCompanyDatabase(dir.filePath(ad));
        faturalarlaDoldur(dir.filePath(ad), kartlar, faturalar);
        if (sonra)
            sonra(dir.filePath(ad));
    }
}

} // namespace bench
