// The stock list on the display, opened from the menu (301): a typed search narrows the list, and
// the bulk update, answered "Evet" twice, lowers the prices of exactly the cards the search left.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokListesiU.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using gui::c;

// Checks the bulk price change against the database: three cards are inserted, a search leaves two
// of them in the list, and all three prices are read back after the update. The steps wait on the
// list's record count before going on, since rows arrive some time after the window or the typed
// text. The list form outlives a single test, so TearDown empties its search box, closes its
// datasets and restores the screen registry.
class StokListeYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_StokListesiKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmStokListesi& l = frmStokListesi();
        c<QLineEdit>(l, "EdtAraBul")->clear(); // the next journey starts with an empty search
        l.close();
        for (db::Dataset* d : { &l.adoStokList, &l.adoDepoDurum, &l.adoStokBakiye })
            d->close();
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }
    // A missing card gives -1, which matches none of the expected prices.
    static double fiyat(int id)
    {
        auto st = conn().query(u"SELECT SATISFIYAT1 FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { id });
        return st->next() ? st->value(0).toDouble() : -1;
    }
    std::unique_ptr<gui::AnaPencere> ana;
    // Not owned; set once the menu has opened the list, and a member so that the waiting lambdas
    // reach it through this.
    TfrmStokListesi* liste = nullptr;

private:
    TEkranKaydi m_kayit;
};

TEST_F(StokListeYolculuk, ASearchedListIsUpdatedInBulkAndOnlyItsCardsChange)
{
    const QString kart = AktifTabloOnEki + u"StokKart"_s;
    // Two names contain "çay" in different case and position, "Şeker" does not; it is the control
    // card.
    const int cay = satirEkle(kart, { { u"STOKADI"_s, u"Çay 1 kg"_s }, { u"SATISFIYAT1"_s, 200.0 } });
    const int rize = satirEkle(kart, { { u"STOKADI"_s, u"Rize Çayı"_s }, { u"SATISFIYAT1"_s, 150.0 } });
    const int seker = satirEkle(kart, { { u"STOKADI"_s, u"Şeker"_s }, { u"SATISFIYAT1"_s, 40.0 } });

    fnkMenuSEC(301);
    liste = &frmStokListesi();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->isVisible(); }, 2000));
    // All three rows must be in before typing, so that the later count of 2 can come from the
    // search alone.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoStokList.recordCount() == 3; }, 3000));

    gui::kutuyaYaz(c<QLineEdit>(*liste, "EdtAraBul"), u"çay"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoStokList.recordCount() == 2; }, 3000));

    liste->findChild<QAction*>(u"mnTopluGuncelleme"_s)->trigger();
    auto* panel = c<QWidget>(*liste, "pnlTopluGuncelle");
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }, 1000));
    // A checkable group box keeps its contents disabled until it is checked, so this comes before
    // typing the percentage.
    c<QGroupBox>(*liste, "gbYuzde")->setChecked(true); // "Fiyatı Yüzde Oranında Arttırma"
    // A negative percentage lowers prices: 200 becomes 180 and 150 becomes 135, while the card
    // outside the search stays at 40.
    gui::kutuyaYaz(c<QLineEdit>(*liste, "edtSatisYuzde"), u"-10"_s);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
    gui::tikla(c<QPushButton>(*liste, "btnTopluGuncelle"));
    // Two confirmations and the closing message make three texts, so the third marks the end of
    // the update.
    ASSERT_TRUE(QTest::qWaitFor([&cevap] { return cevap.texts().size() == 3; }, 3000));
    EXPECT_EQ(cevap.texts().last(), u"İşlem Tamamlandı"_s);
    EXPECT_DOUBLE_EQ(fiyat(cay), 180.0);
    EXPECT_DOUBLE_EQ(fiyat(rize), 135.0);
    EXPECT_DOUBLE_EQ(fiyat(seker), 40.0);
    // The list shows the stored prices again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoStokList.active(); }, 2000));
    // Still two rows: the search remains in force after the list is reloaded.
    EXPECT_EQ(liste->adoStokList.recordCount(), 2);
}

} // namespace
