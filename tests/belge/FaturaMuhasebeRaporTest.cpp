// The invoice accounting report on a small company: which headers each operation lists, typed
// text only over ticked fields, the per-header lines and totals of the print (retail sales'
// lines, the paid amount in the header's own currency), where a row is edited, and the print
// itself with its dates.
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaMuhasebeRaporKurallari.h"
#include "belge/fatura/FaturaMuhasebeRaporU.h"
#include "cari/CariTestSupport.h"
#include "cari/HareketEditorleri.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"

#include <QRegularExpression>

namespace {

// Runs the report's list, detail, edit and print functions against rows written straight into the
// company tables. Tests insert headers first, because lines and payments point at them by the id
// that baslik returns. A list dataset then gets its fields and is opened by a search, and the
// detail loader walks that list to fill the lines and totals. Hooks in shared objects stand in for
// the edit forms and the print preview, so a test that replaces them has to put the old ones back.
class FaturaMuhasebeRaporTest : public CariDbTest {
protected:
    // A live sales invoice (kind 2) unless the columns say otherwise; its id.
    static int baslik(const QString& no, const QVariantMap& diger = {})
    {
        // These defaults make a row the report lists without further columns, and the account name
        // is built from the number, so "F1" belongs to "Firma F1".
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 },
            { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(0, 0)) }, { u"UNVAN"_s, u"Firma "_s + no },
            { u"PARABIRIMID"_s, u"TL"_s } };
        // Overrides replace by key and leave the other defaults: passing HAREKETTURKODU 6 alone
        // gives a retail sale with the same date and currency.
        for (auto it = diger.begin(); it != diger.end(); ++it)
            k[it.key()] = it.value();
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, k);
    }
    // Returns the numbers in dataset order, so comparing the whole list checks the filter and the
    // sorting together.
    static QStringList ara(const TFaturaMuhasebeArama& a)
    {
        db::Dataset d;
        fnk_FaturaMuhasebeAlanlariKur(d);
        // EXPECT is used because gtest's ASSERT macros return void and do not compile in a
        // function that returns a value.
        EXPECT_TRUE(fnk_FaturaMuhasebeAc(d, a));
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        return out;
    }
    // A line of the header with its stored amounts.
    static void kalem(int faturaId, const QString& stok, double araToplam, double kdv, int tur = 3, int silindi = 0)
    {
        // The VAT-inclusive total is derived from the other two, so 100 with 20 VAT is stored as
        // 120. The default kind 3 is an invoice's line; a retail sale's line is passed as 7.
        hareketEkle({ { u"FATURAID"_s, faturaId }, { u"HAREKETTURKODU"_s, tur }, { u"STOKADI"_s, stok },
            { u"MIKTAR"_s, 1 }, { u"SILINDI"_s, silindi }, { u"CALC_ARATOPLAM"_s, araToplam },
            { u"CALC_TOPKDVTUTAR"_s, kdv }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, araToplam + kdv } });
    }
    static void odeme(int faturaId, double tutar, const QString& pb, int silindi = 0)
    {
        // A payment goes in through the same helper as the lines but points at its header by
        // BAGLI_ODENENFATURAID, with no FATURAID.
        hareketEkle({ { u"BAGLI_ODENENFATURAID"_s, faturaId }, { u"HAREKETTURKODU"_s, 0 }, { u"TUTAR"_s, tutar },
            { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, silindi } });
    }
};

TEST_F(FaturaMuhasebeRaporTest, OperationsListInvoicesAndRetailSalesOfEveryKindNewestFirst)
{
    // Each header gets a day of its own, as equal dates would leave the newest-first order
    // undecided.
    const auto gun = [](int d) { return QDateTime(QDate(2026, 3, d), QTime(0, 0)); };
    baslik(u"SATIS"_s, { { u"TARIH"_s, gun(1) } });
    baslik(u"ALIS"_s, { { u"ISLEMKODU"_s, 1 }, { u"TARIH"_s, gun(2) } });
    baslik(u"IADE"_s, { { u"IADEFATURASI"_s, 1 }, { u"TARIH"_s, gun(3) } });
    baslik(u"PERAKENDE"_s, { { u"HAREKETTURKODU"_s, 6 }, { u"TARIH"_s, gun(4) } });
    // The deleted header has the latest date, so it would head the list if it were let through.
    baslik(u"SILINMIS"_s, { { u"SILINDI"_s, 1 }, { u"TARIH"_s, gun(5) } });
    // The search's operation is one above the stored code: 1 lists ISLEMKODU 0 and 2 lists
    // ISLEMKODU 1, while 0 lists both. The return has code 0 and so comes with the sales, whatever
    // its flag says.
    const struct {
        int islem;
        QStringList beklenen;
    } durumlar[] = {
        { 0, { u"PERAKENDE"_s, u"IADE"_s, u"ALIS"_s, u"SATIS"_s } },
        { 1, { u"PERAKENDE"_s, u"IADE"_s, u"SATIS"_s } },
        { 2, { u"ALIS"_s } },
    };
    for (const auto& d : durumlar) {
        TFaturaMuhasebeArama a;
        a.islem = d.islem;
        EXPECT_EQ(ara(a), d.beklenen) << d.islem;
    }
    // The kind text reads the return flag, as the invoice list does.
    db::Dataset d;
    fnk_FaturaMuhasebeAlanlariKur(d);
    ASSERT_TRUE(fnk_FaturaMuhasebeAc(d, {}));
    QStringList metinler;
    for (int i = 0; i < d.recordCount(); ++i)
        metinler << fnk_FaturaMuhasebeIslemTuru(d.valueAt(i, d.fieldIndex(u"ISLEMKODU"_s)).toInt(),
            d.valueAt(i, d.fieldIndex(u"IADEFATURASI"_s)).toBool());
    // Same order as the unfiltered list above. The second row has code 0 like the sales, and only
    // its return flag turns the text into a purchase return.
    EXPECT_EQ(metinler,
        (QStringList { u"SATIŞ FATURASI"_s, u"ALIŞ İADE FATURASI"_s, u"ALIŞ FATURASI"_s, u"SATIŞ FATURASI"_s }));
}

TEST_F(FaturaMuhasebeRaporTest, TypedTextCountsOnlyOverTickedFieldsAndLiterally)
{
    baslik(u"A-12"_s);
    baslik(u"B'%7"_s);
    TFaturaMuhasebeArama a;
    a.metin = u"12"_s;
    EXPECT_EQ(ara(a).size(), 2); // no field ticked: the text is ignored
    a.alanlar = QStringList { u"faturaNo"_s };
    EXPECT_EQ(ara(a), QStringList { u"A-12"_s });
    a.metin = u"'%"_s;
    EXPECT_EQ(ara(a), QStringList { u"B'%7"_s });
    // As a wildcard this would match both numbers; one result shows it is taken as a plain
    // character.
    a.metin = u"%"_s;
    EXPECT_EQ(ara(a), QStringList { u"B'%7"_s });
    // No number contains this word, so both rows can match only through the account name, and only
    // because OR lets one ticked field suffice.
    a.metin = u"Firma"_s;
    a.alanlar << u"Unvan"_s;
    a.baglac = u"OR"_s;
    EXPECT_EQ(ara(a).size(), 2);
}

TEST_F(FaturaMuhasebeRaporTest, PrintDetailsTakeLiveLinesOfBothKindsAndPaymentsInTheHeadersCurrency)
{
    const int fatura = baslik(u"F1"_s);
    const int perakende = baslik(u"P1"_s, { { u"HAREKETTURKODU"_s, 6 } });
    const int dolar = baslik(u"D1"_s, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int bos = baslik(u"B1"_s);
    kalem(fatura, u"Elma"_s, 100, 20);
    kalem(fatura, u"Armut"_s, 50, 5);
    kalem(fatura, u"Silinmiş"_s, 999, 99, 3, 1);
    // A row of kind 2 with the sums of the two live lines. Counted as a line, it would double the
    // subtotal from 150 to 300.
    kalem(fatura, u"Kayıt satırı"_s, 150, 25, 2);
    kalem(perakende, u"Ekmek"_s, 10, 1, 7);
    odeme(fatura, 40, u"TL"_s);
    odeme(fatura, 30, u"USD"_s); // another currency
    // A deleted payment. With this and the dollar one counted, the paid amount would be 90 instead
    // of 40.
    odeme(fatura, 20, u"TL"_s, 1);
    odeme(dolar, 7, u"USD"_s);
    odeme(dolar, 8, u"TL"_s);

    db::Dataset liste;
    fnk_FaturaMuhasebeAlanlariKur(liste);
    ASSERT_TRUE(fnk_FaturaMuhasebeAc(liste, {}));
    db::MemDataset kalemler, bakiye;
    ASSERT_TRUE(fnk_FaturaMuhasebeDetaylariYukle(liste, kalemler, bakiye));

    // Grouped by header id, keeping the order in which the lines were loaded.
    QMap<int, QStringList> stoklar;
    for (int i = 0; i < kalemler.recordCount(); ++i)
        stoklar[kalemler.valueAt(i, kalemler.fieldIndex(u"FATURAID"_s)).toInt()]
            << kalemler.valueAt(i, kalemler.fieldIndex(u"STOKADI"_s)).toString();
    EXPECT_EQ(stoklar.value(fatura), (QStringList { u"Elma"_s, u"Armut"_s }));
    EXPECT_EQ(stoklar.value(perakende), QStringList { u"Ekmek"_s });
    EXPECT_FALSE(stoklar.contains(bos));

    ASSERT_EQ(bakiye.recordCount(), 4); // one row per header, an empty one too
    // A missing row gives the text "yok", which is not null, so the null check on the empty header
    // cannot pass just because its row is absent.
    const auto toplam = [&](int id, const QString& alan) {
        for (int i = 0; i < bakiye.recordCount(); ++i)
            if (bakiye.valueAt(i, bakiye.fieldIndex(u"FATURAID"_s)).toInt() == id)
                return bakiye.valueAt(i, bakiye.fieldIndex(alan));
        return QVariant(u"yok"_s);
    };
    EXPECT_DOUBLE_EQ(toplam(fatura, u"calc_AraToplam"_s).toDouble(), 150);
    EXPECT_DOUBLE_EQ(toplam(fatura, u"calc_KDVTutar"_s).toDouble(), 25);
    EXPECT_DOUBLE_EQ(toplam(fatura, u"calc_OdenenTutar"_s).toDouble(), 40);
    EXPECT_DOUBLE_EQ(toplam(dolar, u"calc_OdenenTutar"_s).toDouble(), 7);
    EXPECT_DOUBLE_EQ(toplam(perakende, u"calc_TopFiyat_KDVDahil"_s).toDouble(), 11);
    // With no lines the subtotal stays null rather than becoming zero.
    EXPECT_TRUE(toplam(bos, u"calc_AraToplam"_s).isNull());

    // The currency is bound, not spliced: a quote in it reads nothing and breaks nothing.
    db::Dataset k, b;
    fnk_FaturaListeKalemAlanlariKur(k);
    ASSERT_TRUE(fnk_FaturaMuhasebeDetayAc(k, b, fatura, u"TL' OR '1'='1"_s));
    EXPECT_TRUE(b.fieldByName(u"calc_OdenenTutar"_s)->isNull());
}

TEST_F(FaturaMuhasebeRaporTest, RetailSalesOpenInTheirOwnScreenInvoicesInTheInvoiceForm)
{
    // A copy, not a reference, since the shared object is overwritten next. The lambdas capture
    // the local list by reference and must not stay installed after the test.
    const THareketEditorleri eski = HareketEditorleri();
    QStringList acilan;
    HareketEditorleri().frmPerkSatis = [&](int id) { acilan << u"perakende %1"_s.arg(id); };
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    HareketEditorleri().frmFaturaGiris = [&](const tfFaturaBaslik& b, tfFormAcIT mod) {
        // The flag prints as 1 when the form is asked to open for editing.
        acilan << u"fatura %1 %2"_s.arg(b.ft_FaturaID).arg(mod == faitDuzelt);
    };
    tfFaturaBaslik b;
    b.ft_FaturaID = 5;
    // The second argument is the header's kind, and it alone picks the screen here: 6 goes to the
    // retail screen, 2 to the invoice form.
    fnk_FaturaMuhasebeSatiriAc(b, 6);
    b.ft_FaturaID = 8;
    fnk_FaturaMuhasebeSatiriAc(b, 2);
    HareketEditorleri() = eski;
    EXPECT_EQ(acilan, (QStringList { u"perakende 5"_s, u"fatura 8 1"_s }));
}

TEST_F(FaturaMuhasebeRaporTest, PrintShowsEachHeaderWithItsLinesAndTotalsAndAlwaysHasTheDates)
{
    const int perakende = baslik(u"P1"_s, { { u"HAREKETTURKODU"_s, 6 } });
    // Dated two days after the sale's default 10 March, so the invoice is printed first although
    // it was inserted second.
    const int fatura = baslik(
        u"F1"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 12), QTime(0, 0)) }, { u"CALC_NETTUTAR"_s, 120 } });
    kalem(perakende, u"Ekmek"_s, 10, 1, 7);
    kalem(fatura, u"Elma"_s, 100, 20);
    // A line with a second unit carries its operation sign as text.
    conn().exec(u"UPDATE "_s + tablo() + u" SET STOKBIRIM2_KATSAYIISLEMKODU='X' WHERE FATURAID=?"_s, { fatura });
    odeme(fatura, 40, u"TL"_s);
    QString metin;
    QStringList degiskenler;
    const auto eski = FrmYazdirDizayn().onizlemeGoster;
    // Takes the preview's place and reads the PDF text and variables while the report is still
    // prepared. Runs of white space are collapsed, so the pattern below can use single spaces and
    // its dots never meet a line break.
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        report::Report& r = FrmYazdirDizayn().frxReport1;
        metin = reporttest::pdfText(r.pdf()).simplified();
        degiskenler.clear();
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
            degiskenler << r.variable(v);
    };
    ornekSirketAc();
    Dialogs::ScriptedAnswers cevaplar;
    TfrmFaturaMuhasebeRapor rapor;
    rapor.fnk_AramaYap();
    rapor.fnk_Yazdir(0);
    // Put back before the checks, as the lambda refers to this test's locals.
    FrmYazdirDizayn().onizlemeGoster = eski;

    // No date filter was set, so its flag is empty, yet both dates are still filled in.
    EXPECT_EQ(degiskenler.at(0), QString());
    EXPECT_FALSE(degiskenler.at(1).isEmpty());
    EXPECT_FALSE(degiskenler.at(2).isEmpty());
    // The installed template: the invoice (newest first) with its line and totals, then the sale.
    EXPECT_TRUE(metin.contains(QRegularExpression(u"F1 SATIŞ FATURASI Firma F1 120,00 .*Elma .*GENEL TOPLAM ÖDENEN "
                                                  u"100,00 .*20,00 .*120,00 40,00 .*P1 SATIŞ FATURASI Firma P1 "
                                                  u".*Ekmek .*ÖDENEN 10,00 .*11,00"_s)))
        << metin.toStdString();
    // The form's own lines dataset is not left open by the print.
    EXPECT_FALSE(rapor.adoKalemler.active());

    rapor.fnk_Yazdir(1);
    // The list covers both prints, so the single message also shows that the first print raised
    // none.
    EXPECT_EQ(cevaplar.texts(), QStringList { fnk_FaturaMuhasebeRaporuYok() });
}

} // namespace
