// The production movement report, production planning and the stock status report on the
// display, each opened from the menu: the production rows listed with their run and one opened in
// its run through the router; a recipe chosen, a planned quantity typed and Enter pressed listing
// the plan; typing into the status report's search narrowing its cards after the timer, and the
// grand totals appearing on "HESAPLA".
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/db/Dataset.h"
#include "stok/StokDurumRaporU.h"
#include "stok/uretim/ReceteSecimGiris.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "stok/uretim/UretimHareketRaporU.h"
#include "stok/uretim/UretimPlanlamaU.h"
#include "tests/gui/GuiSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using gui::c;

// These tests open three stock screens by menu code and check the datasets behind them along with
// the visible boxes. The fixture saves the screen entries and hooks it will touch, registers the
// screens and creates two stock cards, bread (ekmek) and flour (un), shared by the tests. Each
// test inserts its movements before opening the screen, then waits for the listing, as it may
// arrive later. Tests replace hooks to stand in for the run editor and the recipe picker, and
// TearDown puts the old ones back.
class UretimStokDurumYolculuk : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        // Just the three entries registered below are saved, not the whole registry, and TearDown
        // writes back the same three.
        m_rapor = EkranKaydi().frmUretimHareketRapor;
        m_plan = EkranKaydi().FrmUretimPlanlama;
        m_durum = EkranKaydi().frmStokDurumRaporu;
        m_editorler = HareketEditorleri();
        m_secim = ReceteSecimGirisi();
        fnk_UretimHareketRaporKaydet(EkranKaydi());
        fnk_UretimPlanlamaKaydet(EkranKaydi());
        fnk_StokDurumRaporKaydet(EkranKaydi());
        ekmek = kart(u"EKMEK"_s, { { u"STOKBIRIM"_s, u"ADET"_s } });
        un = kart(u"UN"_s, { { u"STOKBIRIM"_s, u"KG"_s } });
    }
    void TearDown() override
    {
        // The forms live on between tests, so each is closed along with its datasets before the
        // base fixture is torn down.
        frmUretimHareketRapor().close();
        frmUretimHareketRapor().ADOStokHareket.close();
        FrmUretimPlanlama().close();
        FrmUretimPlanlama().plan.UretimPlanDokum.close();
        frmStokDurumRaporu().close();
        frmStokDurumRaporu().adoStokRapor.close();
        frmStokDurumRaporu().AdoTopStokDurum.close();
        EkranKaydi().frmUretimHareketRapor = m_rapor;
        EkranKaydi().FrmUretimPlanlama = m_plan;
        EkranKaydi().frmStokDurumRaporu = m_durum;
        HareketEditorleri() = m_editorler;
        ReceteSecimGirisi() = m_secim;
        ReceteTest::TearDown();
    }

    int ekmek = 0, un = 0;

private:
    ekran::Sekme m_rapor { QString(), 0 }, m_plan { QString(), 0 }, m_durum { QString(), 0 };
    THareketEditorleri m_editorler;
    TReceteSecimGirisi m_secim;
};

TEST_F(UretimStokDurumYolculuk, ProductionRowsOpenTheirRunThroughTheRouter)
{
    const int uretim = satirEkle(AktifTabloOnEki + u"URETIMBASLIK"_s, { { u"EVRAKNO"_s, u"U-7"_s } });
    // After the card come the movement type, the direction (1 in, 0 out), the quantity and the
    // price. Type 9 marks both rows as production: 5 bread in, 10 flour out.
    const int giris = satir(ekmek, 9, 1, 5, 1, { { u"URETIMBASLIKID"_s, uretim }, { u"STOKADI"_s, u"EKMEK"_s } });
    satir(un, 9, 0, 10, 1, { { u"URETIMBASLIKID"_s, uretim }, { u"STOKADI"_s, u"UN"_s } });
    satir(un, 1, 1, 50); // a purchase is no production row

    fnkMenuSEC(903);
    TfrmUretimHareketRapor& f = frmUretimHareketRapor();
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(gui::etkinlestir(&f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.ADOStokHareket.active() && f.ADOStokHareket.recordCount() == 2; }, 3000));

    QList<int> acilan;
    // Records the id instead of opening the run's form. The hook refers to the local list, so it
    // is only good for this test; TearDown restores the previous one.
    HareketEditorleri().FrmUretEkleDuzelt = [&](int id) { acilan << id; };
    ASSERT_TRUE(f.ADOStokHareket.locate(u"CARIHAREKETID"_s, giris));
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(f, "btnDuzelt"));
    // The editor must receive the run header's id, not the id of the movement row under the
    // cursor, and the cursor must still be on that row afterwards.
    EXPECT_EQ(acilan, QList<int> { uretim });
    EXPECT_EQ(f.ADOStokHareket.fieldByName(u"CARIHAREKETID"_s)->asInteger(), giris);
}

TEST_F(UretimStokDurumYolculuk, ARecipeChosenAndAQuantityTypedListThePlan)
{
    const int recete = receteEkle(ekmek, 2, u"EKMEK REÇETESİ"_s, { { u"STOKADI"_s, u"EKMEK"_s } });
    receteKalemi(recete, un, 4, 0, 0, { { u"STOKADI"_s, u"UN"_s }, { u"STOKBIRIM"_s, u"KG"_s } });
    satir(un, 1, 1, 7);
    // Stands in for the recipe picker and reports a choice at once, so it must be set before the
    // button is clicked.
    ReceteSecimGirisi().fnk_ReceteSEC = [recete] { return TReceteSecim { true, recete, u"EKMEK REÇETESİ"_s }; };

    fnkMenuSEC(904);
    TFrmUretimPlanlama& f = FrmUretimPlanlama();
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(gui::etkinlestir(&f));
    gui::tikla(c<QPushButton>(f, "btnReceteSec"));
    EXPECT_EQ(c<QLineEdit>(f, "edtStokAdi")->text(), u"EKMEK"_s);
    gui::kutuyaYaz(c<QLineEdit>(f, "edtPlanlananMiktar"), u"5"_s);
    // No target widget is given, so the key relies on the window activated above and on the
    // quantity box just typed into.
    gui::tus(Qt::Key_Return);
    db::Dataset& d = f.plan.UretimPlanDokum;
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.active() && d.recordCount() == 2; }, 3000));
    ASSERT_TRUE(d.locate(u"STOKADI"_s, u"UN"_s));
    EXPECT_EQ(d.fieldByName(u"HSBMiktarSonucu"_s)->asString(), u"EKSİK STOK"_s);
    // The recipe makes 2 bread from 4 flour, so 5 bread need 4 / 2 × 5 = 10 flour. The purchase
    // left 7 in stock, hence 3 missing.
    EXPECT_EQ(d.fieldByName(u"HSBEksikStokMiktar"_s)->asFloat(), 3);
    EXPECT_TRUE(c<QToolButton>(f, "btnYazdir")->isEnabled());
}

TEST_F(UretimStokDurumYolculuk, TypingNarrowsTheStatusReportAndHesaplaFillsTheTotals)
{
    satir(un, 1, 1, 10, 5, { { u"STOKADI"_s, u"UN"_s } });
    satir(ekmek, 1, 0, 4, 8, { { u"STOKADI"_s, u"EKMEK"_s } });

    fnkMenuSEC(311);
    TfrmStokDurumRaporu& f = frmStokDurumRaporu();
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(gui::etkinlestir(&f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.adoStokRapor.active() && f.adoStokRapor.recordCount() == 2; }, 3000));

    gui::kutuyaYaz(c<QLineEdit>(f, "EdtAraBul"), u"UN"_s);
    // The count drops from two to one only after the search timer has fired, so it is polled and
    // not checked straight after typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.adoStokRapor.recordCount() == 1; }, 3000));
    EXPECT_EQ(f.adoStokRapor.fieldByName(u"JNSTK_STOKADI"_s)->asString(), u"UN"_s);

    c<QTabWidget>(f, "pgSonuc")->setCurrentIndex(1);
    EXPECT_TRUE(c<QLineEdit>(f, "edtToplamAlis")->text().isEmpty());
    gui::tikla(c<QPushButton>(f, "btnHesapla"));
    // Purchases are 10 × 5 = 50,00 and sales 4 × 8 = 32,00. The sale belongs to bread, which the
    // search has hidden, so the totals cover cards outside the narrowed list as well.
    EXPECT_EQ(c<QLineEdit>(f, "edtToplamAlis")->text(), u"50,00"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtToplamSatis")->text(), u"32,00"_s);
}

} // namespace
