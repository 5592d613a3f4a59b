// The stock list on the display: a typed search narrows the list, and the bulk update, answered
// "Evet" twice, lowers the prices of exactly the cards the search left.
#include "core/ui/Dialogs.h"
#include "stok/StokListesiU.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using gui::c;

class StokListeYolculuk : public CariDbTest {
protected:
    void TearDown() override
    {
        liste.reset();
        CariDbTest::TearDown();
    }
    static double fiyat(int id)
    {
        auto st = conn().query(u"SELECT SATISFIYAT1 FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { id });
        return st->next() ? st->value(0).toDouble() : -1;
    }
    std::unique_ptr<TfrmStokListesi> liste;
};

TEST_F(StokListeYolculuk, ASearchedListIsUpdatedInBulkAndOnlyItsCardsChange)
{
    const QString kart = AktifTabloOnEki + u"StokKart"_s;
    const int cay = satirEkle(kart, { { u"STOKADI"_s, u"Çay 1 kg"_s }, { u"SATISFIYAT1"_s, 200.0 } });
    const int rize = satirEkle(kart, { { u"STOKADI"_s, u"Rize Çayı"_s }, { u"SATISFIYAT1"_s, 150.0 } });
    const int seker = satirEkle(kart, { { u"STOKADI"_s, u"Şeker"_s }, { u"SATISFIYAT1"_s, 40.0 } });

    liste = std::make_unique<TfrmStokListesi>();
    liste->resize(1200, 700);
    ASSERT_TRUE(gui::goster(liste.get()));
    liste->fnk_ShowForm();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoStokList.recordCount() == 3; }, 3000));

    gui::kutuyaYaz(c<QLineEdit>(*liste, "EdtAraBul"), u"çay"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoStokList.recordCount() == 2; }, 3000));

    liste->findChild<QAction*>(u"mnTopluGuncelleme"_s)->trigger();
    auto* panel = c<QWidget>(*liste, "pnlTopluGuncelle");
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }, 1000));
    c<QGroupBox>(*liste, "gbYuzde")->setChecked(true); // "Fiyatı Yüzde Oranında Arttırma"
    gui::kutuyaYaz(c<QLineEdit>(*liste, "edtSatisYuzde"), u"-10"_s);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
    gui::tikla(c<QPushButton>(*liste, "btnTopluGuncelle"));
    ASSERT_TRUE(QTest::qWaitFor([&cevap] { return cevap.texts().size() == 3; }, 3000));
    EXPECT_EQ(cevap.texts().last(), u"İşlem Tamamlandı"_s);
    EXPECT_DOUBLE_EQ(fiyat(cay), 180.0);
    EXPECT_DOUBLE_EQ(fiyat(rize), 135.0);
    EXPECT_DOUBLE_EQ(fiyat(seker), 40.0);
    // The list shows the stored prices again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoStokList.active(); }, 2000));
    EXPECT_EQ(liste->adoStokList.recordCount(), 2);
}

} // namespace
