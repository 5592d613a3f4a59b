// The income and expense entries list (menus 452 and 457) and the monthly accrual view (459) on the
// display, opened from the menu into the main window's page: the side's
// grid, a payment refused and an entry paid with clicks, a payment deleted; the view switched to
// incomes and a new entry asked for the card under the cursor.
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGTahakkukU.h"
#include "gelirgider/GelirGiderDbTest.h"
#include "gelirgider/GelirGiderGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace {

using gui::c;

class GGListeTahakkukYolculuk : public GelirGiderDbTest {
protected:
    void SetUp() override
    {
        GelirGiderDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_GGGiderlerKaydet(EkranKaydi());
        fnk_GGTahakkukKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmGG_Giderler& l = frmGG_Giderler();
        c<QCheckBox>(l, "cbOdemeleriGoster")->setChecked(true);
        l.AdoGGHareket.close();
        frmGGTahakkuk().tmrArama->stop();
        frmGGTahakkuk().AdoTahakkuk.close();
        EkranKaydi() = m_kayit;
        GelirGiderGirisleri() = m_girisler;
        GelirGiderDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TGelirGiderGirisleri m_girisler = GelirGiderGirisleri();
    TEkranKaydi m_kayit;
};

TEST_F(GGListeTahakkukYolculuk, TheExpenseListPaysAnEntryAndDeletesAPayment)
{
    const QDate bugun = QDate::currentDate();
    const int kart = ggKart(u"KİRA"_s, 1);
    const int giris = ggGiris(kart, 1, 1000, { { u"TARIH"_s, bugun.addDays(-3) } });
    const int odeme = ggOdeme(giris, 400, { { u"TARIH"_s, bugun.addDays(-1) } });
    ggGiris(ggKart(u"HİZMET GELİRİ"_s, 0), 0, 700, { { u"TARIH"_s, bugun } });
    QVariantMap odenecek;
    GelirGiderGirisleri().fnk_GelGidOdemeEKLE = [&](const QVariantMap& s, int, int, int, int) {
        odenecek = s;
        return 0;
    };

    fnkMenuSEC(452);
    TfrmGG_Giderler& liste = frmGG_Giderler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    EXPECT_TRUE(liste.grdGider()->isVisible());
    EXPECT_FALSE(liste.grdGelir()->isVisible());
    EXPECT_EQ(c<QLabel>(liste, "lblBaslik")->text(), u"İŞLETME GİDER (MASRAF) GİRİŞLERİ"_s);
    EXPECT_EQ(liste.windowTitle(), u"Gider Girişleri"_s);
    ASSERT_EQ(liste.AdoGGHareket.recordCount(), 2);

    // " ÖDEME YAP " on the payment row is refused; on the entry it opens the payment form with it.
    Dialogs::ScriptedAnswers cevap;
    ASSERT_TRUE(liste.AdoGGHareket.locate(u"CARIHAREKETID"_s, odeme));
    gui::tikla(c<QToolButton>(liste, "btnOdemeYap"));
    EXPECT_EQ(cevap.texts(), QStringList { u"Ödeme Yapmak için bir Gelir/Gider Hareketi Seçin"_s });
    EXPECT_TRUE(odenecek.isEmpty());
    ASSERT_TRUE(liste.AdoGGHareket.locate(u"CARIHAREKETID"_s, giris));
    gui::tikla(c<QToolButton>(liste, "btnOdemeYap"));
    EXPECT_EQ(odenecek.value(u"CARIHAREKETID"_s).toInt(), giris);
    EXPECT_DOUBLE_EQ(odenecek.value(u"HSB_GGODENENTUTAR"_s).toDouble(), 400);
    EXPECT_EQ(liste.AdoGGHareket.fieldByName(u"CARIHAREKETID"_s)->asInteger(), giris);

    // Unticking "Ödemeleri de göster" and listing leaves the entry alone.
    gui::tikla(c<QCheckBox>(liste, "cbOdemeleriGoster"));
    gui::tikla(c<QToolButton>(liste, "btnListele"));
    EXPECT_EQ(liste.AdoGGHareket.recordCount(), 1);
    gui::tikla(c<QCheckBox>(liste, "cbOdemeleriGoster"));
    gui::tikla(c<QToolButton>(liste, "btnListele"));

    // The payment deleted: the list is read again without it and the entry waits for 1000.
    cevap.push(Dialogs::mrYes);
    ASSERT_TRUE(liste.AdoGGHareket.locate(u"CARIHAREKETID"_s, odeme));
    gui::tikla(c<QToolButton>(liste, "btnSil"));
    EXPECT_TRUE(silindi(odeme));
    ASSERT_EQ(liste.AdoGGHareket.recordCount(), 1);
    EXPECT_EQ(liste.AdoGGHareket.fieldByName(u"HSB_Durum"_s)->asString(), u"BEKLİYOR"_s);

    // The income side of the same window.
    fnkMenuSEC(457);
    EXPECT_TRUE(liste.grdGelir()->isVisible());
    EXPECT_FALSE(liste.grdGider()->isVisible());
    ASSERT_EQ(liste.AdoGGHareket.recordCount(), 1);
    EXPECT_EQ(liste.AdoGGHareket.fieldByName(u"HSB_IslemTuru"_s)->asString(), u"GELİR "_s);
}

TEST_F(GGListeTahakkukYolculuk, TheViewSwitchesToIncomesAndAddsAnEntryForTheCard)
{
    const QDate bugun = QDate::currentDate();
    const int gider = ggKart(u"ELEKTRİK"_s, 1);
    ggGiris(gider, 1, 350, { { u"TARIH"_s, bugun } });
    const int gelir = ggKart(u"KİRA GELİRİ"_s, 0);
    int istenenKart = -1, istenenTaraf = -1;
    GelirGiderGirisleri().fnk_GelGidEKLE = [&](int islemKodu, int, int, int stokId) {
        istenenTaraf = islemKodu;
        istenenKart = stokId;
        return 0;
    };

    fnkMenuSEC(459);
    TfrmGGTahakkuk& gorunum = frmGGTahakkuk();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gorunum.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gorunum.AdoTahakkuk.active(); }, 3000));
    // Expense cards the first time, the month booked so far.
    EXPECT_TRUE(gorunum.grdGider()->isVisible());
    EXPECT_EQ(c<QToolButton>(gorunum, "btnYeniEkle")->text(), u"GİDER EKLE"_s);
    ASSERT_EQ(gorunum.AdoTahakkuk.recordCount(), 1);
    EXPECT_DOUBLE_EQ(gorunum.AdoTahakkuk.fieldByName(u"HSB_BuAyTahakkuk"_s)->asFloat(), 350);

    // The side box: after the timer the income cards, and the add button says so.
    auto* taraf = c<QComboBox>(gorunum, "cbIslemTuru");
    gui::tikla(taraf);
    gui::tus(Qt::Key_Up);
    gui::tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gorunum.grdGelir()->isVisible(); }, 3000));
    EXPECT_EQ(c<QToolButton>(gorunum, "btnYeniEkle")->text(), u"GELİR EKLE"_s);
    ASSERT_EQ(gorunum.AdoTahakkuk.recordCount(), 1);

    gui::tikla(c<QToolButton>(gorunum, "btnYeniEkle"));
    EXPECT_EQ(istenenTaraf, 0);
    EXPECT_EQ(istenenKart, gelir);
    EXPECT_EQ(gorunum.AdoTahakkuk.fieldByName(u"STOKID"_s)->asInteger(), gelir);
}

} // namespace
