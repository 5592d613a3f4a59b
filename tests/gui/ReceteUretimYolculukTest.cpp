// Recipes and production runs on the display, their lists opened from the menu (901, 902): a recipe
// typed into the editor from the list, with its product and a component, is listed with its cost; a
// run made from the run list through the recipe picker writes its rows and is listed.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokKartGiris.h"
#include "stok/uretim/ReceteEkleDuzeltU.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "stok/uretim/UReceteListU.h"
#include "stok/uretim/UReceteSECu.h"
#include "stok/uretim/UretimListesiU.h"
#include "stok/uretim/UretimYapEkleDuzeltU.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using gui::c;

// Fixture for the recipe and production lists and the windows opened from them. SetUp saves the
// screen registry, the stock card entries and the control hooks, all global, then registers both
// lists and builds the main window. TearDown works backwards from the window to the forms'
// datasets and the saved state, because the forms live on between tests.
class ReceteUretimYolculuk : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        m_girisler = StokKartGirisleri();
        // Saved before being emptied on the next line, so other tests get their hooks back.
        m_kancalar = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar() = {}; // components go below zero: no limit warning
        m_kayit = EkranKaydi();
        fnk_ReceteListKaydet(EkranKaydi());
        fnk_UretimListeKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        FrmUrunReceteList().close();
        frmUretimListele().close();
        for (db::Dataset* d : { &FrmUrunReceteList().AdoRecete, &FrmUrunReceteList().AdoKalemler,
                 &frmUretimListele().AdoUretim })
            d->close();
        EkranKaydi() = m_kayit;
        // A journey may have put in a stock picker that refers to its own local variables; it must
        // not stay once that test has ended.
        StokKartGirisleri() = m_girisler;
        TfonkKontrol::kancalar() = m_kancalar;
        for (db::Dataset* d : { &FrmUrunReceteOlustur().AdoKalemler, &FrmUrunReceteOlustur().AdoBaslik,
                 &FrmUretEkleDuzelt().AdoUretim, &FrmUretEkleDuzelt().AdoHareketler,
                 &frmUrunReceteSEC().AdoBaslikRecete }) {
            // An insert or edit left pending by a journey that stopped halfway is dropped before
            // the dataset closes.
            d->cancel();
            d->close();
        }
        ReceteTest::TearDown();
    }

    // The screen the menu code `kod` opens, once it shows.
    template <typename F> static F& menudenAc(int kod, F& form)
    {
        // The wait is an EXPECT because gtest's ASSERT macros need a function returning void, and
        // this one returns the form. Callers therefore assert isVisible() again to stop when the
        // screen did not open.
        fnkMenuSEC(kod);
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.isVisible(); }, 2000));
        return form;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TStokKartGirisleri m_girisler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(ReceteUretimYolculuk, ARecipeTypedInTheEditorIsListedWithItsCost)
{
    const int ekmek = kart(u"EKMEK"_s, { { u"STOKBIRIM"_s, u"ADET"_s } });
    // The price is marked as including VAT, so the cost has to stay at 59; adding the 18 % again
    // would give 69,62.
    const int un = kart(u"UN"_s, { { u"STOKBIRIM"_s, u"KG"_s }, { u"ALISFIYAT1"_s, 59.0 }, { u"KDVORAN"_s, 18.0 },
                                     { u"KDVDAHILALISFIYAT"_s, true } });
    int sira = 0;
    StokKartGirisleri().fnk_StokSEC = [&](bool) {
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir = kartSecimi(sira++ == 0 ? ekmek : un);
        return s;
    };
    TFrmUrunReceteList& liste = menudenAc(901, FrmUrunReceteList());
    ASSERT_TRUE(liste.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.AdoRecete.active(); }, 3000));

    // Queued ahead of the click on "btnYeniRecete", which opens the editor these steps work in.
    gui::modalda([](QDialog& e) {
        gui::kutuyaYaz(c<QLineEdit>(e, "edtReceteAdi"), u"Köy Ekmeği"_s);
        gui::tikla(c<QPushButton>(e, "btnStokSec"));
        EXPECT_EQ(c<QLineEdit>(e, "edtStokAdi")->text(), u"EKMEK"_s);
        gui::kutuyaYaz(c<QLineEdit>(e, "edtMiktar"), u"4"_s);
        // Tab takes the focus out of the quantity box, finishing the entry before a component is
        // added.
        gui::tus(Qt::Key_Tab);
        gui::tikla(c<QToolButton>(e, "btnStokEkle"));
        gui::tikla(c<QToolButton>(e, "btnHareketKaydet"));
        gui::tikla(c<QToolButton>(e, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&e] { return !e.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(liste, "btnYeniRecete"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.AdoRecete.recordCount() == 1; }, 3000));
    EXPECT_EQ(liste.AdoRecete.fieldByName(u"RECETEADI"_s)->asString(), u"Köy Ekmeği"_s);
    EXPECT_EQ(liste.AdoRecete.fieldByName(u"MIKTAR"_s)->asFloat(), 4.0);
    EXPECT_EQ(liste.AdoKalemler.recordCount(), 1);
    // 1 × 59 with VAT included, over a batch of 4.
    EXPECT_EQ(liste.toplamMaliyetMetni(), u"59,00"_s);
    EXPECT_EQ(liste.birimMaliyetMetni(), u"14,75"_s);
}

TEST_F(ReceteUretimYolculuk, ARunMadeThroughThePickerWritesItsRowsAndIsListed)
{
    const int ekmek = kart(u"EKMEK"_s), un = kart(u"UN"_s);
    // No step picks a depot, yet the listed run is expected to carry this one.
    depoEkle(u"İMALAT DEPO"_s);
    // One batch yields 2 EKMEK and takes 4 UN, so each piece needs 2 UN.
    const int r = receteEkle(ekmek, 2, u"EKMEK REÇETESİ"_s, { { u"STOKADI"_s, u"EKMEK"_s } });
    receteKalemi(r, un, 4, 0, 0, { { u"STOKADI"_s, u"UN"_s } });

    TfrmUretimListele& liste = menudenAc(902, frmUretimListele());
    ASSERT_TRUE(liste.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.AdoUretim.active(); }, 3000));

    // The Yes is for the question asked during the run; the success message is looked for at the
    // end.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    gui::modalda([](QDialog& u) {
        // The run window is modal itself: the steps wait for the picker above it.
        gui::modalda(
            [](QDialog& d) {
                TfrmUrunReceteSEC& f = frmUrunReceteSEC();
                // Makes sure the dialog on top is the shared picker form before its dataset is
                // used. A failed ASSERT leaves only this lambda, not the whole test.
                ASSERT_EQ(&d, &f);
                EXPECT_TRUE(QTest::qWaitFor([&f] { return f.AdoBaslikRecete.recordCount() == 1; }, 3000));
                gui::tikla(c<QToolButton>(f, "btnSecimUygula"));
            },
            &u);
        gui::tikla(c<QPushButton>(u, "btnReceteSec"));
        // With the picker gone, the run window has to be the active one again, or the keys typed
        // next would not reach it.
        EXPECT_TRUE(gui::etkinlestir(&u));
        EXPECT_EQ(c<QLineEdit>(u, "edtRecete")->text(), u"EKMEK REÇETESİ"_s);
        gui::kutuyaYaz(c<QLineEdit>(u, "edtMiktar"), u"5"_s);
        gui::tus(Qt::Key_Tab);
        gui::tikla(c<QToolButton>(u, "btnUretimYap"));
        // The cast is unchecked and holds only because "btnYeniUretim" opens this window type; it
        // gives access to the movement rows.
        auto& f = static_cast<TFrmUretEkleDuzelt&>(u);
        // One row for the product coming in and one for the component going out.
        EXPECT_EQ(f.AdoHareketler.recordCount(), 2);
        gui::tikla(c<QToolButton>(u, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&u] { return !u.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(liste, "btnYeniUretim"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.AdoUretim.recordCount() == 1; }, 3000));
    EXPECT_EQ(liste.AdoUretim.fieldByName(u"RECETEADI"_s)->asString(), u"EKMEK REÇETESİ"_s);
    EXPECT_EQ(liste.AdoUretim.fieldByName(u"MIKTAR"_s)->asFloat(), 5.0);
    EXPECT_EQ(liste.AdoUretim.fieldByName(u"DEPOADI"_s)->asString(), u"İMALAT DEPO"_s);
    // Sums over the undeleted movements of code 9. An aggregate returns a row even when nothing
    // matches, so next() alone proves little; the sums would then read 0 and the checks below
    // fail.
    auto st = conn().query(u"SELECT SUM(CALC_GIRENSTOKMIK), SUM(CALC_CIKANSTOKMIK) FROM "_s + tablo()
        + u" WHERE HAREKETTURKODU=9 AND SILINDI=0"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toDouble(), 5.0);
    // 5 pieces at 4 / 2 UN each take 10 UN out of stock.
    EXPECT_EQ(st->value(1).toDouble(), 10.0);
    EXPECT_TRUE(cevaplar.texts().contains(u"İŞLEM BAŞARIYLA TAMAMLANDI..."_s));
}

} // namespace
