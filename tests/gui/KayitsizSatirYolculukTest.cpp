// Closing a tab over a row still being typed, on the display: the cash book (203) and the account
// statement (102) opened from the menu as tabs of the main window, an amount typed into a cell
// and the tab's close button clicked while the cell's editor is still open. The only question is
// "Değişiklikler kaydedilsin mi?": İptal keeps the tab and the typed amount, Evet stores the row
// and closes the tab.
#include "cari/CariHareketU.h"
#include "cari/kasa/KasaDefteriU.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/GuiSupport.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {

using gui::c;

class KayitsizSatirYolculuk : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        m_defter = EkranKaydi().frmKasaDefteri;
        m_ekstre = EkranKaydi().frmCariHareket;
        m_tabGoster = MenuBaglantilari().tabGoster;
        fnk_KasaDefteriKaydet(EkranKaydi());
        fnk_CariHareketKaydet(EkranKaydi());
        ana = std::make_unique<TfrmAnaForm>();
        MenuBaglantilari().tabGoster = [this](QWidget* f) { ana->fnk_TabForm_Show(f); };
        ana->resize(1280, 800);
        ASSERT_TRUE(gui::goster(ana.get()));
    }
    void TearDown() override
    {
        for (QWidget* f : std::initializer_list<QWidget*> { &frmKasaDefteri(), &frmCariHareket() }) {
            f->hide();
            f->setParent(nullptr);
        }
        for (db::Dataset* d : { &frmKasaDefteri().adoGirenKasa, &frmKasaDefteri().adoCikanKasa,
                 &frmKasaDefteri().AdoKasaBankaList, &frmKasaDefteri().fdHSBKasaBakiye,
                 &frmCariHareket().ADOHareketCH, &frmCariHareket().fdAnaCariKart, &frmCariHareket().fdCariKart,
                 &frmCariHareket().hsbCariBakiye })
            d->close();
        MenuBaglantilari().tabGoster = m_tabGoster;
        ana.reset();
        EkranKaydi().frmKasaDefteri = m_defter;
        EkranKaydi().frmCariHareket = m_ekstre;
        KasaDbTest::TearDown();
    }

    QTabWidget* sekmeler() const { return c<QTabWidget>(*ana, "pageCtrlMain"); }
    int sekmeSirasi(QWidget* form) const { return sekmeler()->indexOf(ana->fnk_TabFind(form)); }

    // Clicks the cell of `alan` in the grid's first row and types the amount, leaving its editor
    // open.
    static void tutarYaz(ui::DataGrid* g, const QString& alan, const QString& tutar)
    {
        QTableView* v = g->view();
        const QRect hucre = v->visualRect(g->model()->index(0, g->model()->columnOfField(alan)));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre.center());
        gui::yaz(tutar);
    }

    // Clicks the close button of the form's tab, the question answered with `cevap`; the texts asked.
    QStringList kapat(QWidget* form, int cevap)
    {
        Dialogs::ScriptedAnswers soru { cevap };
        QWidget* dugme = sekmeler()->tabBar()->tabButton(sekmeSirasi(form), QTabBar::RightSide);
        EXPECT_NE(dugme, nullptr);
        if (dugme)
            gui::tikla(dugme);
        return soru.texts();
    }

    static QStringList satirlar()
    {
        return queryRows(conn(), u"SELECT CARIID, COALESCE(KASABANKAID, 0), BORC FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s);
    }

    std::unique_ptr<TfrmAnaForm> ana;

private:
    ekran::SekmeCagri<int, int, tfFormAcIT> m_defter { QString(), 0 };
    ekran::SekmeCagri<int, int, tfFormAcIT> m_ekstre { QString(), 0 };
    std::function<void(QWidget*)> m_tabGoster;
};

TEST_F(KayitsizSatirYolculuk, TheCashBookAsksToSaveATypedRowOnItsTabsClose)
{
    const int kasa = kasaBankaEkle(u"Merkez Kasa"_s);
    fnkMenuSEC(203);
    TfrmKasaDefteri& f = frmKasaDefteri();
    ASSERT_GE(sekmeSirasi(&f), 1);
    // The book lists on its timer; a list an earlier opening left open shows until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && !f.tmrArama->isActive() && f.adoCikanKasa.active(); }, 3000));
    arkaPlaniBekle();
    ui::DataGrid* cikan = c<ui::DataGrid>(f, "grdCikan");
    tutarYaz(cikan, u"BORC"_s, u"250"_s);

    EXPECT_EQ(kapat(&f, Dialogs::mrCancel), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
    EXPECT_GE(sekmeSirasi(&f), 1);
    EXPECT_DOUBLE_EQ(f.adoCikanKasa.fieldByName(u"BORC"_s)->asFloat(), 250.0);
    EXPECT_TRUE(satirlar().isEmpty());

    EXPECT_EQ(kapat(&f, Dialogs::mrYes), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
    EXPECT_EQ(ana->fnk_TabFind(&f), nullptr);
    EXPECT_EQ(satirlar(), QStringList { u"0|%1|250"_s.arg(kasa) });
}

TEST_F(KayitsizSatirYolculuk, TheStatementAsksToSaveATypedRowOnItsTabsClose)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"SILINDI"_s, false },
            { u"ESKICARI"_s, false }, { u"DEVIRCARIHESABI"_s, false }, { u"CARIHESAPTURID"_s, 0 } });
    fnkMenuSEC(102);
    TfrmCariHareket& f = frmCariHareket();
    ASSERT_GE(sekmeSirasi(&f), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && f.cariId() == cari && f.ADOHareketCH.active(); }, 5000));
    ui::DataGrid* g = c<ui::DataGrid>(f, "DBGCxCariHareket");
    tutarYaz(g, u"BORC"_s, u"70"_s);

    EXPECT_EQ(kapat(&f, Dialogs::mrCancel), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
    EXPECT_GE(sekmeSirasi(&f), 1);
    EXPECT_DOUBLE_EQ(f.ADOHareketCH.fieldByName(u"BORC"_s)->asFloat(), 70.0);
    EXPECT_TRUE(satirlar().isEmpty());

    EXPECT_EQ(kapat(&f, Dialogs::mrYes), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
    EXPECT_EQ(ana->fnk_TabFind(&f), nullptr);
    EXPECT_EQ(satirlar(), QStringList { u"%1|0|70"_s.arg(cari) });
}

} // namespace
