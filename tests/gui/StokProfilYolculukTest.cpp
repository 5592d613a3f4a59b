// The stock profile on the display, reached as the user does: the movement history (menu 320) in
// the main window's page, a card taken from the picker, a row's menu "Stok Profili". The profile
// shows the card's quantities of the counted kinds, its codes and prices; a card deleted meanwhile
// is not shown, its message only.
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHarGecmisiU.h"
#include "stok/StokProfilU.h"
#include "stok/StokSecU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Follows one card from the movement history's row menu to its profile dialog, then repeats the
// same click after the card is marked deleted in the database. Test rows are written directly, the
// picker is replaced by a function that chooses the card, and gui::modalda holds the checks for
// the profile before the menu click opens it. The fixture saves the screen registry, the picker
// hook and the settings, all of them program-wide, and puts them back after closing the datasets.
class StokProfilYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        m_kayit = EkranKaydi();
        m_secici = TfrmStokSEC::gosterici();
        m_ayarlar = Ayarlar();
        // The formats are fixed here because the labels are compared as text. Quantities drop
        // unused decimals, so 10 shows as "10" and 3.5 as "3,5"; amounts keep two, so 12.5 shows
        // as "12,50".
        Ayarlar().EdtSayiFormatMiktar = u"###,###,##0.###"_s;
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
        fnk_StokHarGecmisiKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        // These forms are reached through global accessors and remain after the main window is
        // destroyed, so their datasets are closed one by one.
        frmStokHarGecmisi().adoStokGecmisi.close();
        frmStokHarGecmisi().adoStokKart.close();
        frmStokProfil().adoStokProfil.close();
        frmStokSEC().adoStokSec.close();
        TfrmStokSEC::gosterici() = m_secici;
        EkranKaydi() = m_kayit;
        Ayarlar() = m_ayarlar;
        StokDbTest::TearDown();
    }

    // The row menu of the history's row `satir`, opened with the mouse, its "Stok Profili" clicked.
    static void profilTikla(TfrmStokHarGecmisi& g, int satir)
    {
        QTableView* v = c<ui::DataGrid>(g, "DBGCxStokGecmis")->view();
        int kolon = 0;
        // A hidden column has no area on screen, so the click point must come from the first
        // visible one.
        while (v->isColumnHidden(kolon))
            ++kolon;
        const QPoint p = v->visualRect(v->model()->index(satir, kolon)).center();
        // The left click makes this the current row before the menu is asked for.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        // The point is in viewport coordinates, the same as for the click above.
        emit v->customContextMenuRequested(p); // the right click's request
        QMenu* menu = g.popGrid;
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QAction* a = g.findChild<QAction*>(u"mnStokProfil"_s);
        ASSERT_TRUE(a);
        // Clicks the entry at its place in the open menu instead of triggering the action, so the
        // entry must really be shown and enabled.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TfrmStokSEC::Gosterici m_secici;
    TProgramAyarlari m_ayarlar;
};

TEST_F(StokProfilYolculuk, ARowsMenuShowsTheCardsFiguresAndADeletedCardOnlyItsMessage)
{
    const int zimba = kart(u"Zımba No:10"_s,
        { { u"STOKKODUTXT"_s, u"ZB-10"_s }, { u"BARKOD"_s, u"8690001000109"_s }, { u"ACIKLAMA"_s, u"Ofis"_s },
            { u"ALISFIYAT1"_s, 12.5 }, { u"SATISFIYAT1"_s, 19.9 }, { u"PERK_SATISFIYAT"_s, 21.0 } });
    // The three movements give 10 in and 3.5 out, leaving 6.5. If the transfer were counted as
    // well, the profile would show 4.5 out and 5.5 left.
    satir(zimba, 1, 1, 10, 12.5); // in
    satir(zimba, 3, 0, 3.5, 19.9); // an invoice line out
    satir(zimba, 1, 0, 1, 19.9, { { u"DEPOTRANSFERISLEMI"_s, 1 } }); // a transfer: not counted
    // Stands in for showing the picker: it runs the search, moves to the card and applies the
    // choice. The id is captured by value because the function stays in the global hook until
    // TearDown.
    TfrmStokSEC::gosterici() = [zimba](TfrmStokSEC& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoStokSec.locate(u"STOKID"_s, zimba));
        s.fnk_SecimUygula();
    };

    fnkMenuSEC(320);
    TfrmStokHarGecmisi& g = frmStokHarGecmisi();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.isVisible(); }, 2000));
    gui::tikla(c<QToolButton>(g, "btnStokDegistir"));
    // The history lists all three movements, the transfer included; leaving it out is a matter for
    // the profile's totals.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<ui::DataGrid>(g, "DBGCxStokGecmis")->model()->rowCount() == 3; }, 2000));
    EXPECT_EQ(c<QLineEdit>(g, "edtStokAdi")->text(), u"Zımba No:10"_s);

    // Set inside the dialog steps and awaited after the click, so the test fails if the profile
    // never opens instead of passing with its checks not run.
    bool goruldu = false;
    gui::modalda([&](QDialog& d) {
        goruldu = true;
        EXPECT_EQ(d.objectName(), u"frmStokProfil"_s);
        EXPECT_EQ(d.windowTitle(), u"Stok Profil"_s);
        const auto yazi = [&d](const char* ad) { return c<QLabel>(d, ad)->text(); };
        EXPECT_EQ(yazi("lblStokAdi"), u"Zımba No:10"_s);
        EXPECT_EQ(yazi("lblGirenMik"), u"10"_s);
        EXPECT_EQ(yazi("lblCikanMik"), u"3,5"_s);
        EXPECT_EQ(yazi("lblKalanMik"), u"6,5"_s);
        EXPECT_EQ(yazi("lblBarkod"), u"8690001000109"_s);
        EXPECT_EQ(yazi("lblStokKodu"), u"ZB-10"_s);
        EXPECT_EQ(yazi("lblAciklama"), u"Ofis"_s);
        EXPECT_EQ(yazi("lblAlisFiyat"), u"12,50"_s);
        EXPECT_EQ(yazi("lblSatisFiyat"), u"19,90"_s);
        EXPECT_EQ(yazi("lblPerkFiyat"), u"21,00"_s);
        EXPECT_EQ(yazi("lblStokDurumu"), u"NORMAL"_s);
        gui::tikla(c<QToolButton>(d, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000));
    });
    profilTikla(g, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return goruldu; }, 3000));

    // Deleted meanwhile: the message, no profile.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET SILINDI=1 WHERE STOKID=?"_s, { zimba });
    // Created after the first profile has closed, so texts() holds nothing but what the second
    // click brings up.
    Dialogs::ScriptedAnswers cevap;
    // The history is not reloaded after the update, so its row is still there to click; the
    // deletion has to be noticed when the profile is requested.
    profilTikla(g, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cevap.texts().isEmpty(); }, 2000));
    EXPECT_EQ(cevap.texts(), QStringList { u"Stok Silinmiş. Görüntülenmeye Uygun Değil. "_s });
    EXPECT_FALSE(frmStokProfil().isVisible());
}

} // namespace
