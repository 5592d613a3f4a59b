// The card movements screen (menu 304) and the movement history (menu 320) on the display, opened
// into the main window's page: a card picked with the mouse shows its rows and one is deleted; the
// history takes a card from the picker and follows a row to its account from the row menu.
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHarGecmisiU.h"
#include "stok/StokHareketStokU.h"
#include "stok/StokKartGiris.h"
#include "tests/stok/StokDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Tests two screens that share the main window's page, each opened by its menu number and then
// reached through its global accessor. Both tests put movement rows in the database first, click
// grid rows through satiraTikla and wait for the screen to follow before reading it. The forms
// outlive a test, so TearDown destroys the main window, closes the forms and their datasets, and
// restores the screen registry before the database fixture goes.
class StokKartHareketYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_StokHareketSTOKKaydet(EkranKaydi());
        fnk_StokHarGecmisiKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmStokHareketSTOK& s = frmStokHareketSTOK();
        s.close();
        frmStokHarGecmisi().close();
        for (db::Dataset* d : { &s.adoStokList, &s.ADOStokHareket, &s.hsbStokBakiye })
            d->close();
        frmStokHarGecmisi().adoStokGecmisi.close();
        frmStokHarGecmisi().adoStokKart.close();
        EkranKaydi() = m_kayit;
        StokDbTest::TearDown();
    }
    // A click on the middle of a grid row's first shown cell; the point clicked.
    static QPoint satiraTikla(ui::DataGrid* g, int satir)
    {
        QTableView* v = g->view();
        int kolon = 0;
        // A hidden column has no area on the screen, so a click aimed at its cell would miss the
        // row.
        while (v->isColumnHidden(kolon))
            ++kolon;
        const QRect r = v->visualRect(v->model()->index(satir, kolon));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        // The point is in viewport coordinates, which is also what the view's context menu signal
        // carries.
        return r.center();
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TfrmStokHareketSTOK* stokForm = nullptr;
    TfrmStokHarGecmisi* gecmis = nullptr;

private:
    TEkranKaydi m_kayit;
};

TEST_F(StokKartHareketYolculuk, APickedCardShowsItsRowsAndKayitSilDeletesOne)
{
    const int a = kart(u"Ataş"_s), b = kart(u"Bant"_s);
    // A row of the other card, there to show that the movements grid filters: it must list two
    // rows for Bant, not three.
    satir(a, 1, 1, 5, 1);
    const int b1 = satir(b, 3, 1, 8, 2, { { u"FATURAID"_s, 4 } });
    const int b2 = satir(b, 1, 0, 2, 3);

    fnkMenuSEC(304);
    stokForm = &frmStokHareketSTOK();
    ASSERT_TRUE(QTest::qWaitFor([this] { return stokForm->isVisible(); }, 2000));
    auto* liste = c<ui::DataGrid>(*stokForm, "grdStokList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return stokForm->adoStokList.recordCount() == 2; }, 3000));

    // Row 1 is Bant, as the list is expected to put Ataş first; the wait on stokId confirms the
    // right card was hit.
    satiraTikla(liste, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stokForm->stokId() == b; }, 2000));
    auto* hareket = c<ui::DataGrid>(*stokForm, "DBGCxStokHareket");
    ASSERT_EQ(hareket->model()->rowCount(), 2);
    EXPECT_EQ(hareket->value(0, u"CARIHAREKETID"_s).toInt(), b1);

    // Queued ahead of the click on the delete button, so that a question raised there is answered
    // with yes.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    satiraTikla(hareket, 1);
    gui::tikla(c<QToolButton>(*stokForm, "btnKayitSil"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hareket->model()->rowCount() == 1; }, 2000));
    EXPECT_EQ(hareket->value(0, u"CARIHAREKETID"_s).toInt(), b1);
    // The deletion is a mark: the row leaves the grid but stays in the table with SILINDI set, so
    // the query by id must still find it.
    auto st = conn().query(u"SELECT SILINDI FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { b2 });
    ASSERT_TRUE(st->next());
    EXPECT_TRUE(st->value(0).toBool());
}

TEST_F(StokKartHareketYolculuk, TheHistoryTakesAPickedCardAndFollowsARowToItsAccount)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Deniz Kırtasiye"_s } });
    // The local name hides the fixture's method even within its own initializer, hence the
    // qualified call.
    const int kart = StokDbTest::kart(u"Zımba"_s);
    satir(kart, 1, 1, 6, 4, { { u"CARIID"_s, cari } });
    satir(kart, 1, 0, 2, 9, { { u"CARIID"_s, cari } });

    // The fixture does not save these entry points, so the test keeps its own copy and puts it
    // back at the end. The screen registry changed below is restored by TearDown.
    const TStokKartGirisleri stokGiris = StokKartGirisleri();
    StokKartGirisleri().fnk_StokSEC = [kart](bool) {
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir[u"STOKID"_s] = kart;
        return s;
    };
    QWidget ekstre;
    QList<int> gidilen;
    // A bare widget stands in for the account screen, and the call hook only notes the account id
    // it is given.
    EkranKaydi().frmCariHareket.form = [&] { return &ekstre; };
    EkranKaydi().frmCariHareket.cagri = [&](int c, int, tfFormAcIT) { gidilen << c; };

    fnkMenuSEC(320);
    gecmis = &frmStokHarGecmisi();
    ASSERT_TRUE(QTest::qWaitFor([this] { return gecmis->isVisible(); }, 2000));
    gui::tikla(c<QToolButton>(*gecmis, "btnStokDegistir"));
    auto* g = c<ui::DataGrid>(*gecmis, "DBGCxStokGecmis");
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 2; }, 2000));
    EXPECT_EQ(c<QLineEdit>(*gecmis, "edtStokAdi")->text(), u"Zımba"_s);
    // The running balance on the second row: 6 in, then 2 out, leaves 4.
    EXPECT_DOUBLE_EQ(g->value(1, u"KALAN MİK"_s).toDouble(), 4.0);

    // The row menu under the mouse, its entry clicked.
    QTableView* v = g->view();
    const QPoint p = satiraTikla(g, 1);
    // The signal is emitted by hand because the simulated left click does not ask for a menu; that
    // click came first to select the row the entry acts on.
    emit v->customContextMenuRequested(p);
    QMenu* menu = gecmis->popGrid;
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QAction* git = gecmis->findChild<QAction*>(u"mnCariHareket"_s);
    // The entry is clicked by its place in the menu, which can be relied on only once the menu is
    // shown, hence the wait above.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(git).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gidilen.isEmpty(); }, 2000));
    // Comparing the whole list also proves that the account was opened once and not twice.
    EXPECT_EQ(gidilen, QList<int> { cari });

    StokKartGirisleri() = stokGiris;
}

} // namespace
