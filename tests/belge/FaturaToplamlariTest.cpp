// An invoice's stored totals, its posting row, the header-to-lines copy and the summaries on a
// company file: the amounts agree to the kuruş wherever they are stored, the posting row follows
// the kind and is never doubled, deleted headers and retail sales stay out of the balance, only
// payments in the invoice's currency count, a failed write keeps nothing (also inside a payment's
// deletion) and every statement finds its rows through the invoice's indexes.
#include "FaturaToplamlariFixture.h"

#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "cari/HareketYonlendirici.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"

#include <vector>

namespace {

// Runs the invoice calculations against a real company file and reads the results back with plain
// SQL, so the stored columns are checked and not only the returned struct. The tests write
// headers, lines and payments through the fixture, call fnk_FaturaHesapZinciri or the narrower
// fnk_upd_faturaBakiye, then compare header, lines, posting row and summary queries with amounts
// worked out by hand. Where nothing may change, full images of both tables are taken before and
// after. The failure and index tests put an execute hook on the connection and must clear it
// before running statements of their own.
class FaturaToplamlari : public FaturaDbTest {
protected:
    // The rows of a summary statement of the invoice, reduced to the columns named.
    static QStringList ozet(const QString& sorgu, const QString& kolonlar, int faturaId)
    {
        // The summary statement becomes a subselect, so a test can pick just the columns it
        // compares. Its single bound value is the invoice id, and each row comes back as one text
        // with its columns joined by "|".
        return queryRows(
            conn(), u"SELECT "_s + kolonlar + u" FROM ("_s + TFonkDB::fnk_SQL_Suz(sorgu) + u") ozet"_s, { faturaId });
    }

    // Adds up the VAT of the summary's rate rows. With one column selected, a row's text is the
    // bare number and converts directly.
    static double kdvOzetiToplami(int faturaId)
    {
        double toplam = 0;
        for (const QString& r : ozet(fnk_KdvOzetiSorgusu(), u"CALC_TOPKDVTUTAR"_s, faturaId))
            toplam += r.toDouble();
        return toplam;
    }
};

// 100 at 20 % gives 20 of VAT and 50 at 10 % gives 5, so the base is 150, the VAT 25 and the total
// 175. The same three figures are expected in the returned struct and in the header's columns.
TEST_F(FaturaToplamlari, TwoRatesGiveTheirTotalsVatRowsAndOnePostingRow)
{
    const int f = fatura();
    kalem(f, 1, 100, 20);
    kalem(f, 1, 50, 10);
    for (int kez = 0; kez < 2; ++kez) {
        TFaturaToplamlari t;
        ASSERT_TRUE(fnk_FaturaHesapZinciri(f, &t));
        EXPECT_DOUBLE_EQ(t.calc_AraToplam, 150);
        EXPECT_DOUBLE_EQ(t.calc_KDVTutar, 25);
        EXPECT_DOUBLE_EQ(t.calc_TopFiyat_KDVDahil, 175);
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_NETTUTAR FROM "_s + basliklar()
                          + u" WHERE FATURAID=?"_s,
                      { f }),
            QStringList { u"150|25|175"_s });
        // Rows are expected in ascending order of rate, although the 20 % line was written first.
        EXPECT_EQ(ozet(fnk_KdvOzetiSorgusu(), u"KDVORAN, CALC_VERGIMATRAHI, CALC_TOPKDVTUTAR"_s, f),
            (QStringList { u"10|50|5"_s, u"20|100|20"_s }));
        // Run again: still one posting row.
        EXPECT_EQ(kayitSatirlari(f), QStringList { u"175|175|0|0|F-1|F-1 NOLU SATIŞ FATURASI"_s }) << kez;
    }
}

// For every case the total is read from four places (lines, header, returned struct, posting row)
// and the VAT from three (header, struct, summary), and all must give the same amount.
TEST_F(FaturaToplamlari, StoredLinesHeaderPostingRowAndTotalsAgreeToTheKurus)
{
    struct Kalem {
        double miktar, fiyat, kdv;
        QVariantMap ek;
    };
    // With prices including VAT the tax is taken out of the price: 2 x 120 holds 40 and 1 x 11
    // holds 1, which gives the 251 and 41 below.
    const QVariantMap dahil { { u"KDVDAHIL"_s, 1 } };
    // A withholding share of 5/10. The 1000 line carries 200 of VAT but adds only 100 to the
    // total, so with 2 x 50 plus 20 the invoice comes to 1100 + 120 = 1220.
    const QVariantMap tevkifat { { u"TEVKIFATKULLAN"_s, 1 }, { u"TEVKIFATPAYORAN"_s, 5 },
        { u"TEVKIFATPAYDAORAN"_s, 10 } };
    const struct {
        const char* ad;
        std::vector<Kalem> kalemler;
        double net, kdv;
    } durumlar[] = {
        // 200 less 10 % less 5 % of the rest: 171 a piece.
        { "iskontolar", { { 3, 200, 20, { { u"ISKORAN1"_s, 10 }, { u"ISKORAN2"_s, 5 } } } }, 615.6, 102.6 },
        { "KDV dahil fiyatlar", { { 2, 120, 20, dahil }, { 1, 11, 10, dahil } }, 251, 41 },
        // Half of the 200 of VAT withheld.
        { "tevkifat", { { 1, 1000, 20, tevkifat }, { 2, 50, 20, {} } }, 1220, 120 },
        // Each line's VAT to the kuruş (0,32 + 2,90 + 20,00), not the sum of 0,315 and 19,998.
        { "birkaç oran", { { 3, 10.5, 1, {} }, { 4, 7.25, 10, {} }, { 1, 99.99, 20, {} } }, 183.71, 23.22 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int f = fatura({ { u"EVRAKNO"_s, QString::fromUtf8(d.ad) } });
        for (const Kalem& k : d.kalemler)
            kalem(f, k.miktar, k.fiyat, k.kdv, k.ek);
        TFaturaToplamlari t;
        ASSERT_TRUE(fnk_FaturaHesapZinciri(f, &t));
        // The line total is summed by the database from the stored column, independently of the
        // totals code, with deleted lines left out.
        const double satirlar = queryRows(conn(),
            u"SELECT SUM(CALC_TOPFIYAT_KDVDAHIL) FROM "_s + tablo() + u" WHERE FATURAID=? AND SILINDI=0"_s, { f })
                                    .value(0)
                                    .toDouble();
        const QStringList kayit = kayitSatirlari(f);
        // The size is asserted before kayit[0] is read; without a posting row the index would be
        // out of range.
        ASSERT_EQ(kayit.size(), 1);
        // Sums of doubles can differ in their last bits, so the amounts are rounded to the kuruş
        // before they are compared.
        EXPECT_DOUBLE_EQ(fnk_Kurus(satirlar), d.net);
        EXPECT_DOUBLE_EQ(fnk_Kurus(baslikDegeri(f, u"CALC_NETTUTAR"_s).toDouble()), d.net);
        EXPECT_DOUBLE_EQ(fnk_Kurus(t.calc_TopFiyat_KDVDahil), d.net);
        // The first field of the posting row's text is its TUTAR.
        EXPECT_DOUBLE_EQ(fnk_Kurus(kayit[0].section(u'|', 0, 0).toDouble()), d.net);
        EXPECT_DOUBLE_EQ(fnk_Kurus(baslikDegeri(f, u"CALC_TOPKDVTUTAR"_s).toDouble()), d.kdv);
        EXPECT_DOUBLE_EQ(fnk_Kurus(t.calc_KDVTutar), d.kdv);
        EXPECT_DOUBLE_EQ(fnk_Kurus(kdvOzetiToplami(f)), d.kdv);
    }
}

// The 20 % row has the base 100 + 100 + 180 + 270 = 650 and a gross VAT of 130; 45 of it is
// withheld, leaving 85. The 10 % row has 10 + 85 = 95 and 9.5. The deleted line and the other
// invoice's line carry the same rates and discounts, so counting either would change these sums.
TEST_F(FaturaToplamlari, SummariesGroupByRateAndCodeAndSumTheirAmounts)
{
    const int f = fatura();
    const QVariantMap isk { { u"ISKORAN1"_s, 10 } };
    QVariantMap tevk { { u"TEVKIFATKULLAN"_s, 1 }, { u"TEVKIFAT_KODU"_s, u"601"_s }, { u"TEVKIFATPAYORAN"_s, 5 },
        { u"TEVKIFATPAYDAORAN"_s, 10 } };
    // The withheld lines also carry the 10 % discount, so withholding must be worked out on the
    // discounted base.
    tevk.insert(isk);
    kalem(f, 1, 100, 20); // two lines of the same base
    kalem(f, 2, 50, 20);
    kalem(f, 1, 200, 20, tevk); // base 180, VAT 36 of which 18 withheld
    kalem(f, 1, 300, 20, tevk); // base 270, VAT 54 of which 27 withheld
    kalem(f, 1, 10, 10);
    // A summary that looked only at ISKORAN1 would miss this line; it has to form its own 0|15 row
    // with 15 of discount.
    kalem(f, 1, 100, 10, { { u"ISKORAN2"_s, 15 } }); // discounted in the second slot only
    kalem(f, 1, 40, 0, { { u"KDVISTISNAKODU"_s, u"301"_s } }); // rate 0: not in the VAT summary
    const int silinen = kalem(f, 1, 1000, 20, isk);
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { silinen });
    kalem(fatura(), 1, 100, 20, tevk); // another invoice's

    EXPECT_EQ(ozet(fnk_KdvOzetiSorgusu(),
                  u"KDVORAN, CALC_VERGIMATRAHI, CALC_TOPKDVTUTAR, CALC_TOPKDVTUTAR_BRUT, CALC_TOPTEVKIFATTUTAR"_s, f),
        (QStringList { u"10|95|9.5|9.5|0"_s, u"20|650|85|130|45"_s }));
    // Lines are grouped by the pair of discount rates. The 10|0 row is 20 from the 200 line and 30
    // from the 300 line; undiscounted lines give no row.
    EXPECT_EQ(ozet(fnk_IskontoOzetiSorgusu(), u"ISKORAN1, ISKORAN2, CALC_TOP_KALEMISK"_s, f),
        (QStringList { u"0|15|15"_s, u"10|0|50"_s }));
    EXPECT_EQ(ozet(fnk_TevkifatOzetiSorgusu(),
                  u"TEVKIFAT_KODU, TEVKIFATPAYORAN, TEVKIFATPAYDAORAN, CALC_TOPTEVKIFATTUTAR"_s, f),
        QStringList { u"601|5|10|45"_s });
    // The VAT rows add up to the header's VAT.
    ASSERT_TRUE(fnk_FaturaHesapZinciri(f));
    EXPECT_DOUBLE_EQ(baslikDegeri(f, u"CALC_TOPKDVTUTAR"_s).toDouble(), kdvOzetiToplami(f));
    // And the discount rows to the header's discount.
    EXPECT_DOUBLE_EQ(baslikDegeri(f, u"CALC_TOPISKTUTAR"_s).toDouble(), 65);
}

TEST_F(FaturaToplamlari, PostingRowFollowsTheKindOnOneRow)
{
    // A sale of 1.180,00 turned into each other kind: the number stays, the side and word follow.
    const int f = fatura();
    kalem(f, 1, 1000, 18);
    // ISLEMKODU alone picks the side: 0 fills BORC, 1 fills ALACAK. The return flag changes only
    // the wording, so code 1 with the flag is a sales return and code 0 with it a purchase return.
    const struct {
        int islem;
        bool iade;
        const char16_t* satir;
    } durumlar[] = {
        { 0, false, u"1180|1180|0|0|F-1|F-1 NOLU SATIŞ FATURASI" },
        { 1, true, u"1180|0|1180|1|F-1|F-1 NOLU SATIŞ İADE FATURASI" },
        { 1, false, u"1180|0|1180|1|F-1|F-1 NOLU ALIŞ FATURASI" },
        { 0, true, u"1180|1180|0|0|F-1|F-1 NOLU ALIŞ İADE FATURASI" },
    };
    for (const auto& d : durumlar) {
        // The header is changed directly in the table, so the posting row still shows the previous
        // kind until the chain runs.
        conn().exec(u"UPDATE "_s + basliklar() + u" SET ISLEMKODU=?, IADEFATURASI=? WHERE FATURAID=?"_s,
            { d.islem, d.iade, f });
        ASSERT_TRUE(fnk_FaturaHesapZinciri(f));
        EXPECT_EQ(kayitSatirlari(f), QStringList { QString::fromUtf16(d.satir) });
    }
    // Unlike kayitSatirlari, this count includes deleted rows. A chain that marked the old posting
    // row deleted and inserted a new one would pass the checks above but fail here.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE BAGLI_FATURAID=?"_s, { f }),
        QStringList { u"1"_s });
}

// For both invoices the chain reports success while writing nothing, and the totals come back as
// zero. The deleted header's 999 is a marker: any recalculation would overwrite it.
TEST_F(FaturaToplamlari, DeletedHeaderAndRetailSaleStayOutOfTheBalance)
{
    // Deleted after its line is written: the database takes no line into a deleted invoice.
    const int silinmis = fatura({ { u"CALC_NETTUTAR"_s, 999.0 } });
    kalem(silinmis, 1, 100, 20);
    odeme(silinmis, 50);
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET SILINDI=1 WHERE FATURAID=?"_s, { silinmis });
    const int perakende = fatura({ { u"HAREKETTURKODU"_s, 6 }, { u"EVRAKNO"_s, u"P-1"_s } });
    kalem(perakende, 2, 10, 20, { { u"HAREKETTURKODU"_s, 7 } });
    // Taken after all the setup writes, so later differences can come only from the calls under
    // test.
    const QStringList once = resim();
    for (int f : { silinmis, perakende }) {
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(fnk_FaturaToplamlariniYaz(f).calc_TopFiyat_KDVDahil, 0.0);
        fnk_FtrBaslik_CTRL_CariHar(f);
        EXPECT_TRUE(fnk_FaturaHesapZinciri(f));
        EXPECT_EQ(resim(), once);
    }
    fnk_upd_faturaBakiye(silinmis);
    EXPECT_EQ(resim(), once);
    // The public rule serves retail sales too (their lines are of kind 7).
    fnk_upd_faturaBakiye(perakende);
    // 2 x 10 plus 20 % VAT is 24. The header gets its total, but still no posting row.
    EXPECT_DOUBLE_EQ(baslikDegeri(perakende, u"CALC_NETTUTAR"_s).toDouble(), 24.0);
    EXPECT_TRUE(kayitSatirlari(perakende).isEmpty());
}

TEST_F(FaturaToplamlari, HeaderValuesReachTheLinesAndThePostingRow)
{
    const int f = fatura();
    const int k1 = kalem(f, 1, 100, 20);
    // This line starts with its own document number and depot, which shows that the copy
    // overwrites existing values and does not merely fill empty ones.
    const int k2 = kalem(f, 1, 50, 10, { { u"EVRAKNO"_s, u"eski"_s }, { u"DEPOID"_s, 5 } });
    // The first run creates the posting row with the old header values, so the second has to
    // update an existing row.
    ASSERT_TRUE(fnk_FaturaHesapZinciri(f));
    const QDateTime tarih(QDate(2026, 4, 2), QTime(0, 0));
    conn().exec(u"UPDATE "_s + basliklar()
            + u" SET TARIH=?, EVRAKNO='F-9', CARIID=2, UNVAN='YENİ ÜNVAN', DEPOID=2, DEPOADI='ŞUBE' WHERE FATURAID=?"_s,
        { tarih, f });
    ASSERT_TRUE(fnk_FaturaHesapZinciri(f));
    for (int k : { k1, k2 })
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT TARIH, EVRAKNO, CARIID, UNVAN, DEPOID, DEPOADI FROM "_s + tablo()
                          + u" WHERE CARIHAREKETID=?"_s,
                      { k }),
            QStringList { QString::number(toJetDate(tarih)) + u"|F-9|2|YENİ ÜNVAN|2|ŞUBE"_s });
    // The posting row is found by BAGLI_FATURAID, whereas the lines hang on FATURAID; both must
    // receive the new header values.
    EXPECT_EQ(
        queryRows(conn(),
            u"SELECT TARIH, EVRAKNO, CARIID FROM "_s + tablo() + u" WHERE BAGLI_FATURAID=? AND SILINDI=0"_s, { f }),
        QStringList { QString::number(toJetDate(tarih)) + u"|F-9|2"_s });
}

// 120 + 80 gives 200 paid against a total of 175, hence the overpayment text. Neither the 500 in
// USD nor the deleted 1000 may enter the sum.
TEST_F(FaturaToplamlari, PaidAmountIsTheLivePaymentsInTheInvoiceCurrency)
{
    const int f = fatura();
    kalem(f, 1, 100, 20);
    kalem(f, 1, 50, 10);
    odeme(f, 120);
    odeme(f, 80);
    const int dolar = odeme(f, 500, u"USD"_s);
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { odeme(f, 1000) });
    // The whole row is kept, not just its amount, so a conversion that touched the currency or any
    // other column would show.
    const QStringList dolarOnce
        = queryRows(conn(), u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { dolar });
    TFaturaToplamlari t;
    ASSERT_TRUE(fnk_FaturaHesapZinciri(f, &t));
    EXPECT_DOUBLE_EQ(t.calc_OdenenTutar, 200);
    EXPECT_DOUBLE_EQ(baslikDegeri(f, u"CALC_ODENENTUTAR"_s).toDouble(), 200);
    EXPECT_EQ(fnk_FazlaOdemeMetni(t.calc_OdenenTutar, t.calc_TopFiyat_KDVDahil), u"Fazla Ödeme Yapılmış"_s);
    // The payment in dollars is neither counted nor turned into the invoice's currency.
    EXPECT_EQ(queryRows(conn(), u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { dolar }), dolarOnce);

    // No lines: the public rule still stores what was paid.
    const int bos = fatura({ { u"EVRAKNO"_s, u"F-2"_s } });
    // Without lines the net total is 0, yet the 300 in the invoice's currency must be stored; the
    // 40 in EUR is left out.
    odeme(bos, 300);
    odeme(bos, 40, u"EUR"_s);
    fnk_upd_faturaBakiye(bos);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT CALC_ODENENTUTAR, CALC_NETTUTAR FROM "_s + basliklar() + u" WHERE FATURAID=?"_s, { bos }),
        QStringList { u"300|0"_s });
}

TEST_F(FaturaToplamlari, OverPaymentFromAKurusOn)
{
    const struct {
        double odenen, net;
        bool fazla;
    } durumlar[] = {
        { 200, 175, true },
        { 175, 175, false },
        { 175.004, 175, false },
        { 175.01, 175, true },
        { 0, 0, false },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_FazlaOdemeMetni(d.odenen, d.net), d.fazla ? u"Fazla Ödeme Yapılmış"_s : QString())
            << d.odenen << " / " << d.net;
}

// The helper makes the chain's writes fail and compares the table images. The expected count is 1
// for the totals, 6 for the copy and 1 for the posting row; a write added to the chain changes
// this number.
TEST_F(FaturaToplamlari, FailedWriteInTheChainKeepsNothing)
{
    const int f = fatura();
    kalem(f, 1, 100, 20);
    kalem(f, 3, 7.5, 10);
    odeme(f, 40);
    // The header's date is moved away from what the lines hold, so the copy has something to
    // change and a half-finished copy would be visible in the image.
    conn().exec(u"UPDATE "_s + basliklar() + u" SET TARIH=? WHERE FATURAID=?"_s,
        { QDateTime(QDate(2026, 5, 1), QTime(0, 0)), f });
    // The totals, the copy's six statements and the posting row were each made to fail.
    EXPECT_EQ(yazmaHatalariyla([f] { return fnk_FaturaHesapZinciri(f); }, resim,
                  u"Fatura toplamları yazılamadı; hiçbir kayıt değiştirilmedi."_s),
        8);
    // One live posting row at the end shows that the failed attempts left no extra ones behind.
    EXPECT_EQ(kayitSatirlari(f).size(), 1);
}

// The deletion of a payment also recalculates its invoice. If that recalculation fails, the
// payment must stay; once the failure is gone, the same deletion succeeds and the paid amount
// drops from 50 to 0.
TEST_F(FaturaToplamlari, FailedTotalsInAPaymentDeletionKeepThePayment)
{
    // The hooks live in shared static state that outlasts this test, so a copy is kept and written
    // back at the end.
    const TfonkKontrol::Kancalar eski = TfonkKontrol::kancalar();
    fnk_BelgeEkranlariniKaydet(EkranKaydi());
    const int f = fatura();
    kalem(f, 1, 100, 20);
    const int p = odeme(f, 50);
    fnk_upd_faturaBakiye(f);
    ASSERT_DOUBLE_EQ(baslikDegeri(f, u"CALC_ODENENTUTAR"_s).toDouble(), 50);
    // FNK_CariHarSil takes its record from a dataset, so one is opened holding just this payment.
    // It is used again, without reopening, for the second attempt.
    db::Dataset ds;
    ds.setConnection(&conn());
    ds.setSql(u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s);
    ds.setParams({ p });
    ds.open();

    const QStringList once = resim();
    // Throwing at WillExecute stops the header's UPDATE before it runs. Other statements pass, so
    // whatever the deletion has written by then has to be rolled back.
    conn().setExecuteHook([](db::Connection::Phase ph, const QString& sql) {
        if (ph == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s, Qt::CaseInsensitive)
            && sql.contains(u"FATURABASLIK"_s, Qt::CaseInsensitive))
            throw db::DbError(u"disk dolu"_s, sql);
    });
    {
        // The scripted yes answers the deletion's question; the texts shown are recorded and can
        // be searched for the error message.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        THareketYonlendirici::FNK_CariHarSil(ds);
        conn().setExecuteHook({});
        EXPECT_TRUE(cevaplar.texts().contains(u"Kayıt silinemedi; hiçbir kayıt değiştirilmedi."_s));
    }
    EXPECT_EQ(resim(), once);
    EXPECT_TRUE(butunlukTamam());

    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    THareketYonlendirici::FNK_CariHarSil(ds);
    EXPECT_TRUE(silindi(p));
    EXPECT_DOUBLE_EQ(baslikDegeri(f, u"CALC_ODENENTUTAR"_s).toDouble(), 0);
    TfonkKontrol::kancalar() = eski;
}

TEST_F(FaturaToplamlari, EveryStatementFindsItsRowsThroughTheInvoiceIndexes)
{
    const int f = fatura();
    kalem(f, 1, 100, 20);
    odeme(f, 10);
    QStringList cumleler;
    // Collects the text of each statement just before it runs, so the plans below are those of the
    // SQL really used and not of a copy kept in the test.
    conn().setExecuteHook([&cumleler](db::Connection::Phase ph, const QString& sql) {
        if (ph == db::Connection::Phase::WillExecute)
            cumleler << sql;
    });
    ASSERT_TRUE(fnk_FaturaHesapZinciri(f));
    fnk_upd_faturaBakiye(f);
    // The deletion comes last because the two calls before it need a live invoice.
    ASSERT_TRUE(fnk_FaturaSIL(f));
    // Cleared before the EXPLAIN queries, which would otherwise be added to the list while it is
    // being walked.
    conn().setExecuteHook({});
    cumleler.removeDuplicates();

    int aranan = 0;
    for (const QString& sql : cumleler) {
        QVariantList params;
        // EXPLAIN QUERY PLAN does not run the statement, so any value will do for the
        // placeholders. Every question mark counts as one; a literal one inside a statement would
        // make the number of parameters wrong.
        for (qsizetype i = 0; i < sql.count(u'?'); ++i)
            params << 1;
        const QStringList plan = queryRows(conn(), u"EXPLAIN QUERY PLAN "_s + sql, params);
        if (plan.isEmpty()) // an insert
            continue;
        ++aranan;
        const QString metin = plan.join(u'\n');
        // SQLite writes SCAN for a walk over a whole table or index and SEARCH for a keyed lookup,
        // so one SCAN anywhere in the plan fails the statement.
        EXPECT_FALSE(metin.contains(u"SCAN"_s)) << sql.toStdString() << "\n" << metin.toStdString();
        // The two BAGLI patterns have no closing bracket because their index lookup may go on with
        // further columns. The rowid form covers lookups by primary key.
        const bool dizinle = metin.contains(u"(FATURAID=?)"_s) || metin.contains(u"(BAGLI_FATURAID=?"_s)
            || metin.contains(u"(BAGLI_ODENENFATURAID=?"_s) || metin.contains(u"(rowid=?)"_s);
        EXPECT_TRUE(dizinle) << sql.toStdString() << "\n" << metin.toStdString();
    }
    // Totals, copy, posting row and deletion: a dozen reads and writes.
    EXPECT_GE(aranan, 12);
}

} // namespace
