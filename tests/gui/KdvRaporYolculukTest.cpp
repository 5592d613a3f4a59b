// The monthly VAT report on the display, opened from the menu (407): the show builds it, a click on a way of reporting builds
// it again, ticking the rate split alone does not, and "KDV Raporu Oluştur" applies it.
#include "belge/fatura/KdvRaporU.h"
#include "core/ui/EkranKaydi.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

using gui::c;

// Checks the VAT report against three hand-made movements of one month, reading the sums and row
// counts from the form's own dataset. The movements are inserted before the menu opens the screen,
// so the first report already covers them. The form outlives the main window, which is why
// teardown resets its options and closes its dataset.
class KdvRaporYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_RaporKDVKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmRaporKDV& r = frmRaporKDV();
        c<QRadioButton>(r, "rdRaporlamaSekli0")->setChecked(true);
        c<QCheckBox>(r, "cbKdvOranAyir")->setChecked(false);
        r.AdoKDVRapor.close();
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }
    static void satir(int tur, double oran, double cikanKdv, double girenKdv)
    {
        hareketEkle({ { u"HAREKETTURKODU"_s, tur }, { u"TARIH"_s, QDateTime(QDate(2024, 3, 15), QTime(0, 0)) },
            { u"PARABIRIMID"_s, u"TL"_s }, { u"KDVORAN"_s, oran }, { u"CALC_CIKAN_KDVTUTAR"_s, cikanKdv },
            { u"CALC_GIREN_KDVTUTAR"_s, girenKdv } });
    }
    // A closed dataset gives -1, which keeps a report that was not built apart from one that is
    // empty.
    static int satirlar()
    {
        const db::Dataset& d = frmRaporKDV().AdoKDVRapor;
        return d.active() ? d.recordCount() : -1;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(KdvRaporYolculuk, TheWayRebuildsTheRateSplitWaitsForTheButton)
{
    // The first way adds both movement codes, 1000 + 50 = 1050; way 2 leaves only the 50 of code
    // 1.
    satir(3, 20, 1500, 0);
    satir(3, 10, 0, 1000);
    satir(1, 20, 0, 50);
    fnkMenuSEC(407);
    TfrmRaporKDV& rapor = frmRaporKDV();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rapor.isVisible(); }, 2000));
    ASSERT_EQ(satirlar(), 1);
    EXPECT_DOUBLE_EQ(rapor.AdoKDVRapor.fieldByName(u"SUM_ALIS_KDVTUTAR"_s)->asFloat(), 1050);

    gui::tikla(c<QRadioButton>(rapor, "rdRaporlamaSekli2"));
    EXPECT_DOUBLE_EQ(rapor.AdoKDVRapor.fieldByName(u"SUM_ALIS_KDVTUTAR"_s)->asFloat(), 50);
    gui::tikla(c<QRadioButton>(rapor, "rdRaporlamaSekli1"));
    // Way 1 takes the code 3 rows alone: 1500 out less 1000 in leaves 500 to pay.
    EXPECT_EQ(rapor.AdoKDVRapor.fieldByName(u"HSB_DURUM"_s)->asString(), u"500,00 ÖDENECEK KDVniz Var (360)"_s);

    gui::tikla(c<QCheckBox>(rapor, "cbKdvOranAyir"));
    EXPECT_EQ(satirlar(), 1);
    gui::tikla(c<QToolButton>(rapor, "btnRaporOlustur"));
    // The two code 3 rows carry rates 20 and 10, so the split gives one row for each.
    EXPECT_EQ(satirlar(), 2);
}

} // namespace
