// The maintenance plans on the display: the plan list opened from the menu (1021) with the
// fixture's plan and its state text; a new plan typed into the editor it opens, its account and
// stock taken through the pickers, saved and listed with its code and state text; then the plan
// picker of the service form, searched by typing and applied with Enter.
#include "cari/CariSEC1U.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "servis/PeriyodKurallari.h"
#include "servis/PeriyodListSecU.h"
#include "servis/PeriyodikBakimFormU.h"
#include "servis/PeriyodikBakimListU.h"
#include "stok/StokSecU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/servis/ServisDbTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Follows a maintenance plan from the list through the editor to the picker, on the service
// fixture's database. The screens are single instances reached through a shared registration, so
// SetUp saves that registration and the two picker hooks, and TearDown empties the screens and
// puts everything back. Steps inside a modal window are given to gui::modalda first, and the click
// or call that opens the window comes after. The first test ends with the fixture's own plan in
// the editor; the second adds a plan of its own to search among.
class PeriyodYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        // Copies are taken before anything is registered or replaced, so TearDown can restore the
        // state the test found.
        m_kayit = EkranKaydi();
        m_cariSecici = TfrmCariSEC1::gosterici();
        m_stokSecici = TfrmStokSEC::gosterici();
        fnk_PeriyodEkranlariKaydet(EkranKaydi());
        // Created after the registration, so the plan screens are already known when the main
        // window is built.
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmTSPeriyodikBakimList& l = frmTSPeriyodikBakimList();
        // The timer stops before its dataset closes, so a search still pending cannot run on the
        // emptied list.
        l.tmrArama->stop();
        l.AdoPeriyodList.close();
        TfrmTSPeriyodikBakimForm& f = frmTSPeriyodikBakimForm();
        f.AdoPeriyod.close();
        f.AdoServisler.close();
        f.AdoSeriNoAday.close();
        frmTServPeriyodSecList().AdoTSPeriyodBakim.close();
        frmCariSEC1().adoCariSEC.close();
        frmStokSEC().adoStokSec.close();
        // The test's hooks would otherwise stay in place for later tests, looking for ids that
        // belong to this database.
        TfrmCariSEC1::gosterici() = m_cariSecici;
        TfrmStokSEC::gosterici() = m_stokSecici;
        EkranKaydi() = m_kayit;
        ServisDbTest::TearDown();
    }
    // Looks a plan's value up by its id in the table, independent of the row the list's cursor is
    // on.
    static QVariant planDegeri(int id, const QString& ad)
    {
        return kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, id, ad);
    }

    // Held by pointer so that the window can be built late in SetUp and destroyed first in
    // TearDown.
    std::unique_ptr<gui::AnaPencere> ana;
    TEkranKaydi m_kayit;
    TfrmCariSEC1::Gosterici m_cariSecici;
    TfrmStokSEC::Gosterici m_stokSecici;
};

TEST_F(PeriyodYolculuk, ANewPlanIsTypedWithItsAccountAndStockSavedAndListedWithItsState)
{
    fnkMenuSEC(1021);
    TfrmTSPeriyodikBakimList& liste = frmTSPeriyodikBakimList();
    // Waits for the dataset as well as the page, because the row checks below need it open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible() && liste.AdoPeriyodList.active(); }, 3000));
    EXPECT_EQ(ana->onSayfa(), u"Periyodik Bakımlar"_s);
    ASSERT_EQ(liste.AdoPeriyodList.recordCount(), 1);
    // The expected text comes from the same rule function, given the plan's next date, so no
    // wording is fixed here.
    EXPECT_EQ(liste.AdoPeriyodList.fieldByName(u"CALC_DurumTXT"_s)->asString(),
        fnk_PeriyodDurumMetni(QDateTime(QDate(2026, 4, 19), QTime(0, 0))));
    EXPECT_EQ(liste.AdoPeriyodList.fieldByName(u"CALC_TSERVIS_COUNT"_s)->asInteger(), 3);
    EXPECT_FALSE(c<QGroupBox>(liste, "CBSonrakiBakimFiltre")->isChecked());
    EXPECT_FALSE(c<QGroupBox>(liste, "CBSonBakimFiltre")->isChecked());
    gui::ekranResmi(ana->ana, u"periyod-liste.png"_s);

    // Copied to locals so that the hooks hold plain ids and not the fixture, which they could
    // outlive.
    const int alfaId = alfa, yaziciId = yazici;
    // Stands in for the user's choice: searches, moves to the wanted row and applies it. A failed
    // ASSERT leaves only this lambda, so the box checks after each picker click are what show that
    // nothing was taken.
    TfrmCariSEC1::gosterici() = [alfaId](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, alfaId));
        s.fnk_SecimUygula();
    };
    TfrmStokSEC::gosterici() = [yaziciId](TfrmStokSEC& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoStokSec.locate(u"STOKID"_s, yaziciId));
        s.fnk_SecimUygula();
    };
    gui::modalda([](QDialog& f) {
        EXPECT_EQ(f.windowTitle(), u"Periyodik Bakım Formu"_s);
        auto* sayfalar = c<QTabWidget>(f, "pcMain");
        EXPECT_FALSE(sayfalar->isTabEnabled(1)); // no earlier forms for a new plan
        EXPECT_EQ(c<QLineEdit>(f, "edtPeriyodGun")->text(), u"365"_s);

        // refused without an account
        {
            // Limited to this block, so the refusal's text is collected apart from the later,
            // successful save.
            Dialogs::ScriptedAnswers cevap;
            gui::tikla(c<QToolButton>(f, "btnKaydet"));
            EXPECT_EQ(cevap.texts(), QStringList { u"Cari Kart Seçilmemiş."_s });
            EXPECT_TRUE(f.isVisible());
        }
        gui::kutuyaYaz(c<QLineEdit>(f, "edtBaslik"), u"Klima bakımı"_s);
        gui::tikla(c<QToolButton>(f, "btnCariSec"));
        EXPECT_EQ(c<QLineEdit>(f, "edtCariUnvan")->text(), u"ALFA TİCARET 12"_s);
        gui::tikla(c<QToolButton>(f, "btnStokSec"));
        EXPECT_EQ(c<QLineEdit>(f, "edtStokAdi")->text(), u"LAZER YAZICI"_s);
        gui::kutuyaYaz(c<QLineEdit>(f, "edtIlkBakimTarihi"), u"01.03.2026"_s);
        gui::kutuyaYaz(c<QLineEdit>(f, "edtPeriyodGun"), u"30"_s);
        // Leaves the day box, which makes the line edit report its editing as finished before the
        // serial number is typed.
        gui::tus(Qt::Key_Tab);
        gui::kutuyaYaz(c<QComboBox>(f, "cbSeriNo")->lineEdit(), u"SN-10"_s);
        gui::ekranResmi(f, u"periyod-form-bilgiler.png"_s);
        gui::tikla(c<QToolButton>(f, "btnKaydet"));
        EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(liste, "btnYeniEkle"));
    // The fixture's plan plus the new one make 2; the editor has closed by now, but the list may
    // still be reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.AdoPeriyodList.recordCount() == 2; }, 3000));
    // the cursor on the new plan, with its code, dates and state text
    db::Dataset& d = liste.AdoPeriyodList;
    // Read without a locate, so the checks below also prove that the list moved its cursor to the
    // saved plan.
    const int id = d.fieldByName(u"TSPERIYODID"_s)->asInteger();
    EXPECT_NE(id, plan);
    EXPECT_EQ(d.fieldByName(u"BASLIK"_s)->asString(), u"Klima bakımı"_s);
    EXPECT_EQ(d.fieldByName(u"PERIYODKODUTXT"_s)->asString(), u"000001"_s);
    EXPECT_EQ(d.fieldByName(u"JN_STOKADI"_s)->asString(), u"LAZER YAZICI"_s);
    EXPECT_EQ(d.fieldByName(u"SERINO"_s)->asString(), u"SN-10"_s);
    // First maintenance on 01.03.2026 plus a period of 30 days gives 31.03.2026.
    EXPECT_EQ(d.fieldByName(u"SONRAKIBAKIMTARIHI"_s)->asDateTime(), QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    EXPECT_EQ(d.fieldByName(u"CALC_DurumTXT"_s)->asString(),
        fnk_PeriyodDurumMetni(QDateTime(QDate(2026, 3, 31), QTime(0, 0))));
    // Compared with the stored row, which shows that the picked account was saved and not just
    // displayed in the editor.
    EXPECT_EQ(planDegeri(id, u"CARIID"_s).toInt(), alfa);

    // the fixture's plan in the editor: its earlier service forms
    ASSERT_TRUE(d.locate(u"TSPERIYODID"_s, plan));
    gui::modalda([](QDialog& f) {
        auto* sayfalar = c<QTabWidget>(f, "pcMain");
        EXPECT_TRUE(sayfalar->isTabEnabled(1));
        sayfalar->setCurrentIndex(1);
        // The cast holds only because the window opened by btnDuzelt is the plan editor; it gives
        // access to the dataset behind the second page.
        auto& form = static_cast<TfrmTSPeriyodikBakimForm&>(f);
        EXPECT_EQ(form.AdoServisler.recordCount(), 3);
        gui::ekranResmi(f, u"periyod-form-onceki.png"_s);
        gui::tikla(c<QToolButton>(f, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    // Closing the editor unsaved must leave the list on the same plan.
    EXPECT_EQ(d.fieldByName(u"TSPERIYODID"_s)->asInteger(), plan);
}

TEST_F(PeriyodYolculuk, ThePlanPickerSearchesAsTypedAndAppliesWithEnter)
{
    // A second plan, for another account, gives the search something to drop: the picker starts
    // with 2 rows and must end with 1.
    satirEkle(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s,
        { { u"BASLIK"_s, u"Kombi bakımı"_s }, { u"CARIID"_s, beta }, { u"PERIYODGUN"_s, 365 },
            { u"SONBAKIMTARIH"_s, QDate(2026, 1, 10) }, { u"SONRAKIBAKIMTARIHI"_s, QDate(2027, 1, 10) } });
    gui::modalda([](QDialog& s) {
        EXPECT_EQ(s.windowTitle(), u"Periyodik Bakım Formu Seç"_s);
        auto& secici = static_cast<TfrmTServPeriyodSecList&>(s);
        EXPECT_EQ(secici.AdoTSPeriyodBakim.recordCount(), 2);
        gui::ekranResmi(s, u"periyod-sec.png"_s);
        gui::kutuyaYaz(c<QLineEdit>(s, "EdtAraBul"), u"yazıcı"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return secici.AdoTSPeriyodBakim.recordCount() == 1; }, 2000));
        // Moves the keyboard from the search box to the grid, so that Enter is pressed on the
        // remaining row.
        gui::tikla(c<ui::DataGrid>(s, "grdPeriyodSec")->view()->viewport());
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.isVisible(); }, 2000));
    });
    // The call returns once the picker has closed, with the id of the applied plan; the steps
    // above run while it waits.
    EXPECT_EQ(fnk_TServPeriyodSec(), std::optional<int>(plan));
}

} // namespace
