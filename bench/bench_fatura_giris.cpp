// Entering an 80-line sales invoice through the program against raw sqlite3 doing the same writes
// in the same transactions (target ratio <= 2.0). Ours: the header with a number from
// "SatisFaturaNo" and its posting row in one transaction (the header written by one plain
// insert), 80 lines by barcode through the invoice's line rule (fnk_FaturaKalemEkleBarkod, merging
// on: a transaction per line with its card search, merge look-up, insert, quantity, recompute, the
// invoice's totals and its posting row), then the totals chain once. Raw: the same statements,
// prepared once, in the same transactions.
//
// Fixture: 10,000 stock cards with barcodes; invoices of 8 lines, a posting row and a payment each
// (10,000 invoices: a journal of 100,000 rows), every tenth billed from a despatch note; one copy
// of the file for each side. Each iteration enters one new invoice of 80 distinct items on each.
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/FaturaBenchCompany.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/JetAdapter.h"
#include "platform/db/MemDataset.h"
#include "support/CompanyDbSupport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kKartlar = bench::size(10000, 200);
const int kFaturalar = bench::size(10000, 100);
constexpr int kKalemler = 80;

// The barcodes of invoice `n`: 80 distinct cards.
QStringList barkodlar(int n)
{
    // The step kKartlar / kKalemler keeps the 80 cards apart: with 10,000 cards it is 125, so
    // invoice 1 takes cards 98, 223 and so on up to 9973; with 200 cards it is 2 and the span of
    // 160 still does not wrap onto itself. The cards must be distinct because gir() expects the
    // merge look-up to find nothing. The factor 97 shifts the set from one invoice to the next.
    QStringList l;
    for (int k = 0; k < kKalemler; ++k)
        l << QString::fromStdString(bench::faturaBarkodu(1 + (n * 97 + k * (kKartlar / kKalemler)) % kKartlar));
    return l;
}

// The raw side: the program's statements, translated for the embedded file and prepared once.
class HamGiris {
public:
    // Statements are compiled here once, so gir() pays only for binding and stepping. The tables
    // must already exist in the file. The methods below read columns and bind parameters by
    // position, so a change to a column list here needs the matching indexes changed there.
    explicit HamGiris(sqlite3* db)
        : m_db(db)
    {
        const QString J = u"vq_1_1_CARIHAREKET"_s, F = u"vq_1_1_FaturaBASLIK"_s;
        // The counter is raised first and read back afterwards in the same transaction, so the
        // number read is the one this invoice has just taken. COALESCE lets a NULL counter start
        // from 0.
        m_sayacArtir = hazirla(u"UPDATE vq_1_1_Kodlar SET SAYI=COALESCE(SAYI,0)+1 WHERE KODADI=? AND YIL=?"_s);
        m_sayacOku = hazirla(u"SELECT METIN,SAYI,KODHANESIUZUNLUK FROM vq_1_1_Kodlar WHERE KODADI=? AND YIL=?"_s);
        m_baslikEkle = hazirla(u"INSERT INTO "_s + F
            + u" (REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,PARABIRIMID,DEPOID,DEPOADI) "
              "VALUES (?,2,0,?,46100,46100.5,7,'ÇAĞLAR GIDA LTD. ŞTİ.','TRY',1,'MERKEZ DEPO')"_s);
        // kayitSatiri() reads this row by position: 0 to 6 run from REF_NO to EVRAKNO, 7 is the
        // due date, 8 the currency and 10 the net amount. Position 9 is selected but not used
        // there.
        m_baslikOku = hazirla(u"SELECT REF_NO, TARIH, SAAT, CARIID, UNVAN, ISLEMKODU, EVRAKNO, VADETARIHI, "
                              "PARABIRIMID, IADEFATURASI, CALC_NETTUTAR FROM "_s
            + F + u" WHERE FATURAID=? AND SILINDI<>True AND HAREKETTURKODU=2"_s);
        // The unary plus keeps SQLite from choosing an index on HAREKETTURKODU, which leaves the
        // search to the invoice id. ORDER BY makes the choice stable if an invoice has more than
        // one posting row: the lowest id wins.
        m_kayitBul = hazirla(u"SELECT TOP 1 CARIHAREKETID FROM "_s + J
            + u" WHERE BAGLI_FATURAID>0 AND BAGLI_FATURAID=? AND +HAREKETTURKODU=2 AND SILINDI<>True "
              "ORDER BY CARIHAREKETID"_s);
        // One list of 15 columns serves both the insert and the update, so the two statements
        // cannot drift apart in their order.
        const QString kayitKolonlari = u"REF_NO, BAGLI_FATURAID, TARIH, SAAT, CARIID, UNVAN, ISLEMKODU, EVRAKNO, "
                                       "HAREKETTURKODU, VADETARIHI, PARABIRIMID, ACIKLAMA, TUTAR, BORC, ALACAK"_s;
        // HAREKETTURKODU is the literal 2 here, in ninth place, which leaves 14 parameters to
        // bind.
        m_kayitEkle = hazirla(u"INSERT INTO "_s + J + u" ("_s + kayitKolonlari
            + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?)"_s);
        // Replacing each separator with "=?, " turns the list into assignments: "REF_NO, TARIH"
        // would become "REF_NO=?, TARIH=?". HAREKETTURKODU is a parameter in this form, so there
        // are 15 values and then the row id as the sixteenth.
        m_kayitYaz = hazirla(u"UPDATE "_s + J + u" SET "_s + kayitKolonlari.split(u", "_s).join(u"=?, "_s)
            + u"=? WHERE CARIHAREKETID=?"_s);
        // gir() uses position 0 for the card id, 1 to 5 for the texts copied to the line, 9 for
        // the sales price and 11 for the VAT rate.
        m_kart = hazirla(u"Select top 1 STOKID,STOKKODUTXT,BARKOD,STOKADI,STOKBIRIM,STOKBIRIMKODU,BARKODTURID,"
                         "STOKTURKODU, ALISFIYAT1,SATISFIYAT1,PERK_SATISFIYAT,KDVORAN,BARKODMIKTARBOLEN,PARABIRIMID, "
                         "KDVDAHILALISFIYAT,KDVDAHILSATISFIYAT,KDVDAHILPERKSATISFIYAT,BARKODUZUNLUK  from "
                         "vq_1_1_StokKart Where SILINDI=False and ESKIStok=False and BARKOD=? Order By STOKID"_s);
        // Looks for a line of the same card on this invoice that a new quantity could be merged
        // into; lines with a nonzero IRSALIYEID do not qualify.
        m_mevcut = hazirla(u"Select Top 1 CARIHareketID,MIKTAR from "_s + J
            + u" Where StokID<>0 and +StokID=? and FaturaID<>0 and FaturaID=? and SILINDI=False and +IRSALIYEID=0 "
              "Order By CARIHareketID"_s);
        // There are 17 parameters: reference, invoice, document number, card id, seven card texts,
        // VAT rate, the VAT-included flag, two quantities and two prices. The CALC_ columns are
        // left out, so the line has no computed amounts until the m_hesap statements run.
        m_kalemEkle = hazirla(u"INSERT INTO "_s + J
            + u" (REF_NO,FaturaID,TARIH,SAAT,CARIID,Unvan,HareketTurKodu,IslemKodu,EvrakNo,StokID,StokKoduTXT,"
              "Barkod,STOKADI,STOKBIRIM,STOKBIRIMKODU,STOKBIRIM2,STOKBIRIMKODU2,STOKBIRIM2_KATSAYIISLEMKODU,"
              "STOKBIRIM2_KATSAYI,KDVORAN,KDVDAHIL,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2) VALUES "
              "(?,?,46100,46100.5,7,'ÇAĞLAR GIDA LTD. ŞTİ.',3,0,?,?,?,?,?,?,?,?,?,'X',1,?,?,?,?,?,?)"_s);
        m_miktar = hazirla(u"UPDATE "_s + J
            + u" SET MIKTAR=?, MIKTAR2=? Where CARIHAREKETID=? AND StokID<>0 and StokID=? and FaturaID<>0 and "
              "FaturaID=? and SILINDI=False "_s);
        // The recompute is a list of statements, each narrowed to one line by its single
        // parameter. They are kept in the order returned and gir() runs them in that order.
        for (const QString& s : fnk_StokHarUpdSQL(u"vq_1_1_"_s, u"Access"_s, u" AND CARIHAREKETID =? "_s))
            m_hesap.push_back(hazirla(s));
        m_paraBirimi = hazirla(
            u"SELECT PARABIRIMID FROM "_s + F + u" WHERE FATURAID=? AND SILINDI<>True AND HAREKETTURKODU=2"_s);
        // toplamlariYaz() picks from these 13 sums by position. An aggregate without GROUP BY
        // gives one row even when no line matches, and its NULL sums read as 0.
        m_toplamlar = hazirla(u"SELECT SUM(CALC_BFIYAT_KDVHARIC), SUM(CALC_BFIYAT_KDVDAHIL), SUM(CALC_ARATOPLAM), "
                              "SUM(CALC_TOPKDVTUTAR_BRUT), SUM(CALC_TOP_KALEMISK), SUM(CALC_TOP_GENELISK), "
                              "SUM(CALC_TOPISKONTOTUTAR), SUM(CALC_TOPKDVTUTAR), SUM(CALC_TOPTEVKIFATTUTAR), "
                              "SUM(CALC_EKVERGITOPTUTAR), SUM(CALC_VERGIMATRAHI), SUM(CALC_TOPFIYAT_KDVHARIC), "
                              "SUM(CALC_TOPFIYAT_KDVDAHIL) FROM "_s
            + J + u" WHERE FATURAID<>0 AND FATURAID=? AND SILINDI=False AND +HAREKETTURKODU=3"_s);
        // Only payments in the invoice's own currency count, because amounts in different
        // currencies cannot be added.
        m_odenen = hazirla(u"SELECT SUM(TUTAR) FROM "_s + J
            + u" WHERE BAGLI_ODENENFATURAID>0 AND BAGLI_ODENENFATURAID=? AND SILINDI=False AND PARABIRIMID=?"_s);
        m_toplamYaz = hazirla(u"UPDATE "_s + F
            + u" SET CALC_ARATOPLAM=?, CALC_TOPKDVTUTAR=?, CALC_TOPISKTUTAR=?, CALC_TOPTEVKIFAT=?, "
              "CALC_TOPKDVTUTAR_BRUT=?, CALC_ODENENTUTAR=?, CALC_NETTUTAR=?, CALC_EKVERGITOPTUTAR=? WHERE FATURAID=? "
              "AND SILINDI<>True"_s);
        m_uydurOku = hazirla(u"SELECT TARIH, EVRAKNO, ISLEMKODU, CARIID, UNVAN, PARABIRIMID, DEPOID, DEPOADI FROM "_s
            + F + u" WHERE FATURAID=? AND SILINDI<>True AND HAREKETTURKODU=2"_s);
        m_saat = hazirla(u"UPDATE "_s + J + u" SET SAAT=? WHERE +HAREKETTURKODU=3 AND FATURAID=? AND SILINDI<>True"_s);
        // Each of the eight copied columns gets its own test, joined with OR, so a line that
        // already matches the header is not rewritten. IS NULL is tested apart because a
        // comparison with NULL is never true, and COLLATE BINARY makes a difference in letter case
        // count as a change.
        QStringList farkli;
        for (const char16_t* k :
            { u"TARIH", u"EVRAKNO", u"ISLEMKODU", u"CARIID", u"UNVAN", u"PARABIRIMID", u"DEPOID", u"DEPOADI" })
            farkli << u"("_s + QString::fromUtf16(k) + u" IS NULL OR "_s + QString::fromUtf16(k)
                    + u"<>? COLLATE BINARY)"_s;
        // The parameters are the eight new values, the invoice id, then the same eight values
        // again for the tests, 17 in all.
        m_uydur = hazirla(u"UPDATE "_s + J
            + u" SET TARIH=?, EVRAKNO=?, ISLEMKODU=?, CARIID=?, UNVAN=?, PARABIRIMID=?, DEPOID=?, DEPOADI=? "
              "WHERE +HAREKETTURKODU=3 AND FATURAID=? AND SILINDI<>True AND ("_s
            + farkli.join(u" OR "_s) + u")"_s);
    }
    // The statements have to be finalized before the connection is closed, so the object must go
    // out of scope before sqlite3_close is called on its database.
    ~HamGiris()
    {
        for (sqlite3_stmt* s : m_hepsi)
            sqlite3_finalize(s);
    }

    // One invoice; its id.
    sqlite3_int64 gir(const QStringList& barkodlar)
    {
        // The header with its number and posting row.
        bench::exec(m_db, "BEGIN IMMEDIATE");
        // BEGIN IMMEDIATE has already taken the write lock, so no other connection can raise the
        // counter between this update and the read that follows.
        metin(m_sayacArtir, 1, "SatisFaturaNo");
        const std::string yil = std::to_string(QDate::currentDate().year());
        metin(m_sayacArtir, 2, yil);
        adim(m_sayacArtir);
        metin(m_sayacOku, 1, "SatisFaturaNo");
        metin(m_sayacOku, 2, yil);
        // The number is the prefix and the counter without padding: a counter raised from 0 to 1
        // gives "FTR1". Without a counter row for the year it stays "FTR".
        std::string evrak = "FTR";
        if (sqlite3_step(m_sayacOku) == SQLITE_ROW)
            evrak += std::to_string(sqlite3_column_int64(m_sayacOku, 1));
        sqlite3_reset(m_sayacOku);
        metin(m_baslikEkle, 1, "REF-YENİ");
        metin(m_baslikEkle, 2, evrak);
        adim(m_baslikEkle);
        // The id is taken before kayitSatiri() runs, because the posting row's own insert replaces
        // the connection's last row id.
        const sqlite3_int64 fatura = sqlite3_last_insert_rowid(m_db);
        kayitSatiri(fatura);
        bench::exec(m_db, "COMMIT");

        for (const QString& b : barkodlar) {
            bench::exec(m_db, "BEGIN IMMEDIATE");
            const std::string barkod = b.toStdString();
            metin(m_kart, 1, barkod);
            bench::check(m_db, sqlite3_step(m_kart), SQLITE_ROW);
            const int stok = sqlite3_column_int(m_kart, 0);
            const double fiyat = sqlite3_column_double(m_kart, 9), kdv = sqlite3_column_double(m_kart, 11);
            // The texts are copied out before the reset, since SQLite's column pointers are not
            // valid after it.
            std::vector<std::string> kart;
            for (int c : { 1, 2, 3, 4, 5 })
                kart.push_back(bench::columnText(m_kart, c));
            sqlite3_reset(m_kart);
            sqlite3_bind_int(m_mevcut, 1, stok);
            sqlite3_bind_int64(m_mevcut, 2, fatura);
            // SQLITE_DONE is the expected answer: a new invoice with distinct cards has nothing to
            // merge with. A repeated barcode would return a row and fail this check.
            bench::check(m_db, sqlite3_step(m_mevcut), SQLITE_DONE);
            sqlite3_reset(m_mevcut);
            int i = 0;
            metin(m_kalemEkle, ++i, "REF-YENİ");
            sqlite3_bind_int64(m_kalemEkle, ++i, fatura);
            metin(m_kalemEkle, ++i, evrak);
            sqlite3_bind_int(m_kalemEkle, ++i, stok);
            // These index kart, not the query: 0 to 4 are the stock code, barcode, name, unit and
            // unit code. The repeated 3 and 4 fill the second unit with the same unit as the
            // first.
            for (int c : { 0, 1, 2, 3, 4, 3, 4 })
                metin(m_kalemEkle, ++i, kart[size_t(c)]);
            sqlite3_bind_double(m_kalemEkle, ++i, kdv);
            sqlite3_bind_int(m_kalemEkle, ++i, 0);
            sqlite3_bind_double(m_kalemEkle, ++i, 1);
            sqlite3_bind_double(m_kalemEkle, ++i, 1);
            sqlite3_bind_double(m_kalemEkle, ++i, fiyat);
            sqlite3_bind_double(m_kalemEkle, ++i, fiyat);
            adim(m_kalemEkle);
            const sqlite3_int64 satir = sqlite3_last_insert_rowid(m_db);
            // The line already holds quantity 1; writing it again matches the separate quantity
            // step of the line rule, so both sides do the same number of writes.
            sqlite3_bind_double(m_miktar, 1, 1);
            sqlite3_bind_double(m_miktar, 2, 1);
            sqlite3_bind_int64(m_miktar, 3, satir);
            sqlite3_bind_int(m_miktar, 4, stok);
            sqlite3_bind_int64(m_miktar, 5, fatura);
            adim(m_miktar);
            // The recompute has to come before the totals, which sum the CALC_ columns of the
            // lines.
            for (sqlite3_stmt* s : m_hesap) {
                sqlite3_bind_int64(s, 1, satir);
                adim(s);
            }
            // The invoice's totals and posting row with the line.
            toplamlariYaz(fatura);
            // The order matters: the posting row takes its amount from the header's net, which
            // toplamlariYaz() has just written. In the other order it would lag one line behind.
            kayitSatiri(fatura);
            bench::exec(m_db, "COMMIT");
        }

        // The chain: totals, header-to-lines copy, posting row.
        bench::exec(m_db, "BEGIN IMMEDIATE");
        toplamlariYaz(fatura);
        // This row stays open while the copy is bound, because its values are taken directly from
        // it; it is reset only after the update has run.
        sqlite3_bind_int64(m_uydurOku, 1, fatura);
        bench::check(m_db, sqlite3_step(m_uydurOku), SQLITE_ROW);
        sqlite3_bind_double(m_saat, 1, 46100.6);
        sqlite3_bind_int64(m_saat, 2, fatura);
        adim(m_saat);
        // The added space makes EVRAKNO differ from the value each line was given on insert, so
        // the difference test holds for every line and the copy writes all 80 instead of skipping
        // those that match.
        const std::string evrakBosluklu = bench::columnText(m_uydurOku, 1) + " ";
        int i = 0;
        // The first pass binds the new values and then the invoice id, the second the values for
        // the tests. The index i runs on across both passes: 1 to 8, 9 for the id, then 10 to 17.
        for (int tekrar = 0; tekrar < 2; ++tekrar) {
            sqlite3_bind_value(m_uydur, ++i, sqlite3_column_value(m_uydurOku, 0));
            metin(m_uydur, ++i, evrakBosluklu);
            for (int c = 2; c < 8; ++c)
                sqlite3_bind_value(m_uydur, ++i, sqlite3_column_value(m_uydurOku, c));
            if (tekrar == 0)
                sqlite3_bind_int64(m_uydur, ++i, fatura);
        }
        adim(m_uydur);
        sqlite3_reset(m_uydurOku);
        kayitSatiri(fatura);
        bench::exec(m_db, "COMMIT");
        return fatura;
    }

private:
    // The totals rule: the header's currency, the sums of the lines and the paid amount written
    // into the header.
    void toplamlariYaz(sqlite3_int64 fatura)
    {
        // Reads the currency first because the payments are filtered by it. The header must exist
        // and not be marked deleted, or the check fails.
        sqlite3_bind_int64(m_paraBirimi, 1, fatura);
        bench::check(m_db, sqlite3_step(m_paraBirimi), SQLITE_ROW);
        const std::string pb = bench::columnText(m_paraBirimi, 0);
        sqlite3_reset(m_paraBirimi);
        sqlite3_bind_int64(m_toplamlar, 1, fatura);
        bench::check(m_db, sqlite3_step(m_toplamlar), SQLITE_ROW);
        std::vector<double> t;
        for (int c = 0; c < 13; ++c)
            t.push_back(sqlite3_column_double(m_toplamlar, c));
        sqlite3_reset(m_toplamlar);
        sqlite3_bind_int64(m_odenen, 1, fatura);
        metin(m_odenen, 2, pb);
        bench::check(m_db, sqlite3_step(m_odenen), SQLITE_ROW);
        const double odenen = sqlite3_column_double(m_odenen, 0);
        sqlite3_reset(m_odenen);
        int i = 0;
        // The order follows the SET list of m_toplamYaz, not that of the sums: subtotal, VAT,
        // discount, withholding, gross VAT, paid amount, net and additional taxes. The net is
        // t[12], the sum of the VAT-included line totals.
        for (double v : { t[2], t[7], t[6], t[8], t[3], odenen, t[12], t[9] })
            sqlite3_bind_double(m_toplamYaz, ++i, v);
        sqlite3_bind_int64(m_toplamYaz, ++i, fatura);
        adim(m_toplamYaz);
    }
    // The text goes through the program's own SQL filter and Jet translation, so both sides run
    // the same dialect rules. The persistent flag tells SQLite that the statement will be kept and
    // reused. Each statement is also recorded in m_hepsi, which the destructor walks.
    sqlite3_stmt* hazirla(const QString& sql)
    {
        const QByteArray t = adaptJetToSqlite(fnk_SQL_Suz(sql, u"Access"_s)).toUtf8();
        sqlite3_stmt* st = nullptr;
        bench::check(m_db, sqlite3_prepare_v3(m_db, t.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr));
        m_hepsi.push_back(st);
        return st;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because many callers pass a
    // temporary string that is gone before the statement is stepped.
    static void metin(sqlite3_stmt* st, int i, const std::string& v)
    {
        sqlite3_bind_text(st, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    // For statements that return no rows. The reset makes the statement ready for its next use but
    // keeps the old bindings, so callers bind every parameter again.
    void adim(sqlite3_stmt* st)
    {
        bench::check(m_db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    // The posting-row rule: the header read, the row looked up, inserted or updated.
    void kayitSatiri(sqlite3_int64 fatura)
    {
        // The header row stays current until the end of the method, as its values are bound
        // straight into the write. That works because the write goes to the journal table, not to
        // the header table.
        sqlite3_bind_int64(m_baslikOku, 1, fatura);
        bench::check(m_db, sqlite3_step(m_baslikOku), SQLITE_ROW);
        sqlite3_bind_int64(m_kayitBul, 1, fatura);
        const bool var = sqlite3_step(m_kayitBul) == SQLITE_ROW;
        const sqlite3_int64 satir = var ? sqlite3_column_int64(m_kayitBul, 0) : 0;
        sqlite3_reset(m_kayitBul);
        sqlite3_stmt* st = var ? m_kayitYaz : m_kayitEkle;
        const double net = sqlite3_column_double(m_baslikOku, 10);
        const std::string aciklama = bench::columnText(m_baslikOku, 6) + " NOLU SATIŞ FATURASI";
        int i = 0;
        sqlite3_bind_value(st, ++i, sqlite3_column_value(m_baslikOku, 0));
        sqlite3_bind_int64(st, ++i, fatura);
        for (int c : { 1, 2, 3, 4, 5, 6 })
            sqlite3_bind_value(st, ++i, sqlite3_column_value(m_baslikOku, c));
        // Only the update has a parameter for HAREKETTURKODU; the insert carries it as a literal.
        // Skipping the bind there keeps the later positions right in both forms.
        if (var)
            sqlite3_bind_int(st, ++i, 2);
        for (int c : { 7, 8 })
            sqlite3_bind_value(st, ++i, sqlite3_column_value(m_baslikOku, c));
        metin(st, ++i, aciklama);
        // TUTAR and BORC take the net and ALACAK takes 0: a sale is booked as a debit on the
        // customer's account.
        for (double v : { net, net, 0.0 })
            sqlite3_bind_double(st, ++i, v);
        if (var)
            sqlite3_bind_int64(st, ++i, satir);
        adim(st);
        // Reset before the caller commits; a read left open would keep the connection's read
        // transaction alive past COMMIT.
        sqlite3_reset(m_baslikOku);
    }

    sqlite3* m_db;
    // m_hepsi holds every prepared statement and is the list they are finalized from; m_hesap and
    // the named pointers only refer to the same statements.
    std::vector<sqlite3_stmt*> m_hepsi, m_hesap;
    sqlite3_stmt *m_sayacArtir, *m_sayacOku, *m_baslikEkle, *m_baslikOku, *m_kayitBul, *m_kayitEkle, *m_kayitYaz,
        *m_kart, *m_mevcut, *m_kalemEkle, *m_miktar, *m_paraBirimi, *m_toplamlar, *m_odenen, *m_toplamYaz, *m_uydurOku,
        *m_saat, *m_uydur;
};

// Our side: one invoice entered through the program; its id, 0 when a step failed.
int bizimGiris(const QStringList& barkodlar)
{
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    int fatura = 0;
    QString evrak;
    // The number, the header and its posting row are written in one transaction, like the first
    // transaction of the raw side.
    const bool baslik = fnk_TekIslemde([&] {
        evrak = TFonk::fnk_OtoKodVer(u"SatisFaturaNo"_s, true);
        c.exec(u"INSERT INTO vq_1_1_FaturaBASLIK (REF_NO,HAREKETTURKODU,ISLEMKODU,EVRAKNO,TARIH,SAAT,CARIID,UNVAN,"
               "PARABIRIMID,DEPOID,DEPOADI) VALUES (?,2,0,?,?,?,7,?,'TRY',1,'MERKEZ DEPO')"_s,
            { u"REF-YENİ"_s, evrak, QDateTime(QDate(2026, 3, 16), QTime(0, 0)),
                QDateTime(QDate(2026, 3, 16), QTime(12, 0)), u"ÇAĞLAR GIDA LTD. ŞTİ."_s });
        // Read before the posting row is written, since that write may insert a row and change the
        // last id.
        fatura = int(c.lastInsertId());
        fnk_FtrBaslik_CTRL_CariHar(fatura);
        return true;
    });
    if (!baslik)
        return 0;
    // The line rule takes the invoice header as a dataset, so a one-record copy is built in
    // memory. Its values repeat those just inserted; in particular FATURAID and EVRAKNO must be
    // those of the new header.
    db::MemDataset h;
    for (const char16_t* f : { u"FATURAID", u"CARIID", u"ISLEMKODU" })
        h.addField(QString::fromUtf16(f), db::FieldType::Integer);
    for (const char16_t* f : { u"REF_NO", u"UNVAN", u"EVRAKNO" })
        h.addField(QString::fromUtf16(f), db::FieldType::String, 100);
    h.addField(u"TARIH"_s, db::FieldType::DateTime);
    h.open();
    h.append();
    h.fieldByName(u"FATURAID"_s)->setValue(fatura);
    h.fieldByName(u"CARIID"_s)->setValue(7);
    h.fieldByName(u"ISLEMKODU"_s)->setValue(0);
    h.fieldByName(u"REF_NO"_s)->setValue(u"REF-YENİ"_s);
    h.fieldByName(u"UNVAN"_s)->setValue(u"ÇAĞLAR GIDA LTD. ŞTİ."_s);
    h.fieldByName(u"EVRAKNO"_s)->setValue(evrak);
    h.fieldByName(u"TARIH"_s)->setValue(QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    h.post();
    // A result of 0 or less means the line was not entered. The invoice is then given up and 0
    // returned, which the benchmark counts as a failure.
    for (const QString& b : barkodlar)
        if (fnk_FaturaKalemEkleBarkod(h, b) <= 0)
            return 0;
    return fnk_FaturaHesapZinciri(fatura) ? fatura : 0;
}

// The net amount and the posting row's amount of an invoice, in kuruş.
std::pair<qint64, qint64> tutarlar(sqlite3* db, sqlite3_int64 fatura)
{
    sqlite3_stmt* st = bench::prepare(db,
        "SELECT h.CALC_NETTUTAR, k.TUTAR FROM vq_1_1_FaturaBASLIK h JOIN vq_1_1_CARIHAREKET k "
        "ON k.BAGLI_FATURAID=h.FATURAID AND k.HAREKETTURKODU=2 WHERE h.FATURAID=?");
    sqlite3_bind_int64(st, 1, fatura);
    // The two defaults differ on purpose: if the invoice or its posting row is missing, the pair
    // fails the test that net and posting amount are equal, even when both sides are missing it.
    std::pair<qint64, qint64> r { -1, -2 };
    if (sqlite3_step(st) == SQLITE_ROW)
        r = { bench::cents(sqlite3_column_double(st, 0)), bench::cents(sqlite3_column_double(st, 1)) };
    sqlite3_finalize(st);
    return r;
}

void BM_FaturaGirisVsHam(benchmark::State& state)
{
    QTemporaryDir dir;
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = u"Access"_s;
    DBConnInfo.dbFileName = u"bizim.fdata"_s;
    AktifTabloOnEki = kTestCompanyPrefix;
    const QString bizim = dir.filePath(u"bizim.fdata"_s), ham = dir.filePath(u"ham.fdata"_s);
    createCompanyDatabase(bizim);
    bench::faturalarlaDoldur(bizim, kKartlar, kFaturalar);
    {
        // The year's counter row exists on both files: each side only raises it.
        sqlite3* db = bench::openRaw(bizim);
        // The raw side only updates this row and never inserts it, so it has to be there before
        // the file is copied. Its year is text, as gir() binds it.
        const std::string sayac = "INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) VALUES "
                                  "('SatisFaturaNo',0,'',6,'"
            + std::to_string(QDate::currentDate().year()) + "')";
        bench::exec(db, "BEGIN");
        bench::exec(db, sayac.c_str());
        bench::commitAndClose(db);
    }
    // Copied after the fill is committed and closed and before the program connects, so both sides
    // start from the same rows and the same counter.
    QFile::copy(bizim, ham);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    sqlite3* hamDb = bench::openRaw(ham);
    Dialogs::ScriptedAnswers sessiz;
    bool tamam = true;
    {
        // The inner block ends the life of the prepared statements before hamDb is closed; SQLite
        // refuses to close a connection that still has statements.
        HamGiris hamGiris(hamDb);
        SideBySide taraflar;
        int n = 0;
        for (auto _ : state) {
            // A new n for each iteration gives both sides the same barcodes, on cards shifted from
            // the iteration before.
            const QStringList b = barkodlar(n++);
            sqlite3_int64 hamFatura = 0;
            int bizimFatura = 0;
            taraflar.measure(
                state, [&] { return hamFatura = hamGiris.gir(b); }, [&] { return bizimFatura = bizimGiris(b); });
            // Both sides stored the same amounts.
            const auto h = tutarlar(hamDb, hamFatura);
            // A separate connection reads what the program has committed to its file, and it is
            // closed again before the next iteration.
            sqlite3* bizimDb = bench::openRaw(bizim);
            const auto o = tutarlar(bizimDb, bizimFatura);
            sqlite3_close(bizimDb);
            // Three things must hold: both sides agree, the posting row equals the net, and the
            // net is above 0, so two empty invoices do not pass. One failed iteration keeps tamam
            // false to the end.
            tamam = tamam && bizimFatura > 0 && h == o && h.first == h.second && h.first > 0;
        }
        taraflar.report(state, "ours_ms", 2.0);
    }
    sqlite3_close(hamDb);
    frmData().closeMain();
    // Text collected from dialogs also fails the run: a message shown during entry means a step
    // did not go through quietly.
    if (!tamam || !sessiz.texts().isEmpty())
        state.SkipWithError("the two sides did not enter the same invoice");
}
// With manual time only the durations handed to the state count, so opening the file and comparing
// the amounts in the loop stay out of the result.
BENCHMARK(BM_FaturaGirisVsHam)->UseManualTime()->Iterations(bench::iterations(10))->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
