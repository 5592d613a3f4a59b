// The monthly VAT report on a small company: the status of a month from its two sums (rounded to
// the kuruş), the rows of each way of reporting with and without the rate split, the rows that
// never count (deleted, posting, production), the window's builds and the printed layouts.
#include "belge/fatura/KdvRaporKurallari.h"
#include "belge/fatura/KdvRaporU.h"
#include "cari/CariTestSupport.h"
#include "core/report/YazdirDizayn.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// These tests follow a month's VAT from bare sums to the printed page. fnk_KdvDurumu is called
// directly with this amount format, while the database tests write journal rows with satir and
// read them back through fnk_KdvRaporAc. The last two tests reach the same rows through
// TfrmRaporKDV, on screen and in print. The expected figures are worked out from the rows by hand,
// so a change to a sample row has to be carried into the expected lines as well.
const QString kTutar = u"###,###,##0.00#"_s;

TEST(KdvRaporDurum, PayableOrCarriedForwardOnTheDifferenceToTheKurus)
{
    // The difference is sales minus purchases. 1000 against 1500 gives -500: devreden holds it as
    // a positive 500, while the status text keeps the minus sign. 1234.567 is rounded to 1234.57
    // before it is compared and written.
    const struct {
        double satis, alis;
        double odenecek, devreden;
        QString durum;
    } durumlar[] = {
        { 1500, 1000, 500, 0, u"500,00 ÖDENECEK KDVniz Var (360)"_s },
        { 1000, 1500, 0, 500, u"-500,00 Devreden KDV (190)"_s },
        { 1000, 1000, 0, 0, u"-"_s },
        { 0.1 + 0.2, 0.3, 0, 0, u"-"_s }, // a float residue is no VAT to pay
        { 1234.567, 0, 1234.57, 0, u"1.234,57 ÖDENECEK KDVniz Var (360)"_s },
    };
    for (const auto& d : durumlar) {
        const TKdvDurumu k = fnk_KdvDurumu(d.satis, d.alis, 3, 2024, kTutar);
        EXPECT_DOUBLE_EQ(k.odenecek, d.odenecek) << d.satis << " " << d.alis;
        EXPECT_DOUBLE_EQ(k.devreden, d.devreden) << d.satis << " " << d.alis;
        EXPECT_EQ(k.durum, d.durum);
        EXPECT_EQ(k.aciklama, u"MART AYI 2024 YILI KDV TUTARLARI"_s);
    }
    // A month number outside the calendar, here 13, puts "-" in place of the month's name and
    // still returns a text.
    EXPECT_EQ(fnk_KdvDurumu(0, 0, 13, 2024, kTutar).aciklama, u"- AYI 2024 YILI KDV TUTARLARI"_s);
    // A rate of zero and a missing rate are told apart: zero is written as "-", null as an empty
    // text.
    EXPECT_EQ(fnk_KdvOranMetni(0.0), u"-"_s);
    EXPECT_EQ(fnk_KdvOranMetni(20.0), u"20"_s);
    EXPECT_EQ(fnk_KdvOranMetni(QVariant()), QString());
}

class KdvRaporTest : public CariDbTest {
protected:
    // A live journal row of March 2024 in lira unless the columns say otherwise.
    static void satir(int tur, double cikanKdv, double girenKdv, const QVariantMap& diger = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, tur }, { u"TARIH"_s, QDateTime(QDate(2024, 3, 15), QTime(14, 30)) },
            { u"PARABIRIMID"_s, u"TL"_s }, { u"KDVORAN"_s, 20 }, { u"CALC_CIKAN_KDVTUTAR"_s, cikanKdv },
            { u"CALC_GIREN_KDVTUTAR"_s, girenKdv } };
        // Values in diger win over the defaults, since operator[] replaces a key that exists and
        // adds one that does not.
        for (auto it = diger.begin(); it != diger.end(); ++it)
            k[it.key()] = it.value();
        hareketEkle(k);
    }
    // The report's rows as "year-month currency rate: sales purchases | status".
    static QStringList rapor(const TKdvRaporSecenek& s)
    {
        db::Dataset d;
        fnk_KdvRaporAlanlariKur(d);
        // EXPECT is needed here: the ASSERT macros return without a value and do not compile in a
        // function that returns a list.
        EXPECT_TRUE(fnk_KdvRaporAc(d, s));
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << u"%1-%2 %3 %4: %5 %6 | %7"_s.arg(d.fieldByName(u"KDV_YIL"_s)->asInteger())
                       .arg(d.fieldByName(u"KDV_AY"_s)->asInteger())
                       .arg(d.fieldByName(u"PARABIRIMID"_s)->asString())
                       .arg(d.fieldByName(u"KDVORAN"_s)->asFloat())
                       .arg(d.fieldByName(u"SUM_SATIS_KDVTUTAR"_s)->asFloat())
                       .arg(d.fieldByName(u"SUM_ALIS_KDVTUTAR"_s)->asFloat())
                       .arg(d.fieldByName(u"HSB_DURUM"_s)->asString());
        return out;
    }
    static void ornekSatirlar()
    {
        // In lira for March this makes 1500 + 100 = 1600 of sales and 1000 + 50 = 1050 of
        // purchases. A row that wrongly counted would show at once: the deleted one would lift the
        // sales to 2599, the posting row to 3100.
        satir(3, 1500, 0); // an invoice's sale line
        satir(3, 0, 1000, { { u"KDVORAN"_s, 10 } }); // a purchase line
        satir(7, 100, 0); // a retail line
        satir(1, 0, 50); // a purchase entered on its own
        satir(3, 999, 0, { { u"SILINDI"_s, 1 } });
        satir(2, 1500, 0); // the invoice's posting row
        satir(9, 77, 0, { { u"PARABIRIMID"_s, QString() } }); // a production row
        satir(3, 40, 0, { { u"PARABIRIMID"_s, u"USD"_s } });
        // The first minute of April and the last of December lie right at the edge of a month, so
        // a slip in the month grouping would move them to another line.
        satir(3, 0, 30, { { u"TARIH"_s, QDateTime(QDate(2024, 4, 1), QTime(0, 0)) } });
        satir(3, 0, 20, { { u"TARIH"_s, QDateTime(QDate(2023, 12, 31), QTime(23, 59)) } });
    }
};

TEST_F(KdvRaporTest, EachWayCountsOnlyItsLiveKindsPerMonthYearAndCurrency)
{
    ornekSatirlar();
    // Way 0 adds up kinds 3, 7 and 1, way 1 takes kind 3 alone and way 2 kind 1 alone. With the
    // rate split the status is worked out per line: March in lira becomes -1000 at rate 10 and
    // 1500 at rate 20, where the unsplit line has 500. The dollar row stays a line of its own and
    // is not converted.
    const struct {
        TKdvRaporSecenek secenek;
        QStringList beklenen;
    } durumlar[] = {
        { { 0, false },
            { u"2023-12 TL 0: 0 20 | -20,00 Devreden KDV (190)"_s,
                u"2024-3 TL 0: 1600 1050 | 550,00 ÖDENECEK KDVniz Var (360)"_s,
                u"2024-3 USD 0: 40 0 | 40,00 ÖDENECEK KDVniz Var (360)"_s,
                u"2024-4 TL 0: 0 30 | -30,00 Devreden KDV (190)"_s } },
        { { 1, false },
            { u"2023-12 TL 0: 0 20 | -20,00 Devreden KDV (190)"_s,
                u"2024-3 TL 0: 1500 1000 | 500,00 ÖDENECEK KDVniz Var (360)"_s,
                u"2024-3 USD 0: 40 0 | 40,00 ÖDENECEK KDVniz Var (360)"_s,
                u"2024-4 TL 0: 0 30 | -30,00 Devreden KDV (190)"_s } },
        { { 2, false }, { u"2024-3 TL 0: 0 50 | -50,00 Devreden KDV (190)"_s } },
        { { 1, true },
            { u"2023-12 TL 20: 0 20 | -20,00 Devreden KDV (190)"_s,
                u"2024-3 TL 10: 0 1000 | -1.000,00 Devreden KDV (190)"_s,
                u"2024-3 TL 20: 1500 0 | 1.500,00 ÖDENECEK KDVniz Var (360)"_s,
                u"2024-3 USD 20: 40 0 | 40,00 ÖDENECEK KDVniz Var (360)"_s,
                u"2024-4 TL 20: 0 30 | -30,00 Devreden KDV (190)"_s } },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(rapor(d.secenek), d.beklenen) << d.secenek.sekil << d.secenek.oranaGore;
}

TEST_F(KdvRaporTest, WindowBuildsOnShowAndOnTheWayButNotOnTheRateSplitAlone)
{
    satir(3, 1500, 0);
    satir(3, 0, 1000, { { u"KDVORAN"_s, 10 } });
    TfrmRaporKDV f;
    f.show();
    ASSERT_TRUE(f.AdoKDVRapor.active());
    EXPECT_EQ(f.AdoKDVRapor.recordCount(), 1);
    ui::DataGrid* g = f.findChild<ui::DataGrid*>(u"DBGCxKDVRapor"_s);
    ASSERT_NE(g, nullptr);
    // A data column by its field, a computed one by its title.
    const auto hucre = [&](const QString& ad) {
        // columnOfField gives a negative number for a name that is no field, and the computed
        // columns are then tried.
        int c = g->model()->columnOfField(ad);
        if (c < 0)
            c = g->model()->columnOfComputed(ad);
        return g->model()->index(0, c).data();
    };
    EXPECT_EQ(hucre(u"AY"_s).toString(), u"MART"_s);
    EXPECT_EQ(hucre(u"KDV ORAN"_s).toString(), u"-"_s);
    EXPECT_EQ(hucre(u"HSB_ACIKLAMA"_s).toString(), u"MART AYI 2024 YILI KDV TUTARLARI"_s);
    EXPECT_EQ(hucre(u"HSB_ODENECEKKDV"_s).toString(), u"500,00"_s);
    EXPECT_EQ(g->columnCaption(u"HSB_ODENECEKKDV"_s), u"ÖDENECEK KDV (360)"_s);

    // Ticking the split alone leaves the built rows standing. The next choice of a way rebuilds
    // them and takes the split into account, so the two rates become two rows with 10 first.
    f.findChild<QCheckBox*>(u"cbKdvOranAyir"_s)->click();
    EXPECT_EQ(f.AdoKDVRapor.recordCount(), 1);
    f.findChild<QRadioButton*>(u"rdRaporlamaSekli1"_s)->click();
    EXPECT_EQ(f.AdoKDVRapor.recordCount(), 2);
    EXPECT_EQ(hucre(u"KDV ORAN"_s).toString(), u"10"_s);
}

TEST_F(KdvRaporTest, BothLayoutsPrintTheRowsWithTheirStatus)
{
    satir(3, 1500, 0);
    satir(3, 0, 1000);
    QStringList metinler;
    // The print window is reached through a shared accessor, and the hook below refers to the
    // local metinler. The old hook is therefore put back before the first ASSERT, which could
    // leave the test early.
    const auto eski = FrmYazdirDizayn().onizlemeGoster;
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        // The text is read from the finished PDF, with runs of blanks and line breaks folded to
        // single spaces so that a table row can be matched as one string.
        metinler << reporttest::pdfText(FrmYazdirDizayn().frxReport1.pdf()).simplified();
    };
    ornekSirketAc();
    TfrmRaporKDV f;
    f.fnk_RaporOlustur();
    f.fnk_Yazdir(0);
    f.fnk_Yazdir(1);
    FrmYazdirDizayn().onizlemeGoster = eski;
    ASSERT_EQ(metinler.size(), 2);
    EXPECT_TRUE(metinler[0].contains(u"MART AYI 2024 YILI KDV TUTARLARI - 1.500,00 1.000,00 500,00 0,00"_s))
        << metinler[0].toStdString();
    EXPECT_TRUE(metinler[1].contains(u"500,00 ÖDENECEK KDVniz Var (360) - TL"_s)) << metinler[1].toStdString();
}

} // namespace
