// The income and expense cards on the display: a new expense card typed into the card form, its
// tracking number taken with the box's button, saved, shown on the result page and listed; then
// found in the picker by typing and chosen with Enter.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGKartEkleDuzeltU.h"
#include "gelirgider/GGKartListU.h"
#include "gelirgider/GGKartSecU.h"
#include "gelirgider/GelirGiderGiris.h"
#include "tests/gelirgider/GelirGiderDbTest.h"
#include "tests/gui/GuiSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class GGKartYolculuk : public GelirGiderDbTest {
protected:
    void SetUp() override
    {
        GelirGiderDbTest::SetUp();
        m_girisler = GelirGiderGirisleri();
        fnk_GGKartEkranlariKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        liste.reset();
        GelirGiderGirisleri() = m_girisler;
        frmGG_KartEkleDuzelt().adoKart.close();
        frmGG_KartEkleDuzelt().adoGrup.close();
        frmGGKartSec().adoKartSec.close();
        GelirGiderDbTest::TearDown();
    }
    QStringList adlar() const
    {
        QStringList l;
        const db::Dataset& d = liste->adoKartList;
        for (int r = 0; r < d.recordCount(); ++r)
            l << d.valueAt(r, d.fieldIndex(u"STOKADI"_s)).toString();
        return l;
    }

    std::unique_ptr<TfrmGG_KartList> liste;
    TGelirGiderGirisleri m_girisler;
};

TEST_F(GGKartYolculuk, ANewExpenseCardIsTypedSavedListedAndPicked)
{
    ggKart(u"ELEKTRİK"_s, 1);
    liste = std::make_unique<TfrmGG_KartList>();
    liste->resize(1100, 600);
    ASSERT_TRUE(gui::goster(liste.get()));
    liste->fnk_ShowForm(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoKartList.active(); }, 3000));
    EXPECT_EQ(adlar(), QStringList { u"ELEKTRİK"_s });

    gui::modalda([](QDialog& kart) {
        EXPECT_EQ(kart.windowTitle(), u"Gider Kartı Ekle/Düzelt"_s);
        auto* ad = c<QLineEdit>(kart, "edtStokAdi");
        EXPECT_EQ(ad->text(), u"YENİ KART"_s);
        gui::kutuyaYaz(ad, u"İŞYERİ KİRASI"_s);
        gui::tikla(c<QPushButton>(kart, "btnTakipNo"));
        EXPECT_EQ(c<QLineEdit>(kart, "edtBarkod")->text(), u"000001"_s);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtTutar"), u"12500"_s);
        gui::tus(Qt::Key_Tab);
        gui::tikla(c<QPushButton>(kart, "btnKaydet"));
        auto* sayfalar = c<QStackedWidget>(kart, "pcMain");
        EXPECT_TRUE(QTest::qWaitFor([sayfalar] { return sayfalar->currentIndex() == 1; }, 2000));
        EXPECT_EQ(c<QLabel>(kart, "lblSonucAd")->text(), u"İŞYERİ KİRASI"_s);
        gui::tikla(c<QPushButton>(kart, "btnSonucKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&kart] { return !kart.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(*liste, "btnYeniEkle"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return adlar().size() == 2; }, 3000)) << adlar().join(u", "_s).toStdString();
    EXPECT_EQ(liste->adoKartList.fieldByName(u"STOKADI"_s)->asString(), u"İŞYERİ KİRASI"_s); // the cursor on it
    EXPECT_EQ(liste->adoKartList.fieldByName(u"BARKOD"_s)->asString(), u"000001"_s);
    EXPECT_DOUBLE_EQ(liste->adoKartList.fieldByName(u"GG_TUTAR"_s)->asFloat(), 12500);

    // The picker: the typed name searches on Enter, Enter in the list applies the row.
    gui::modalda([](QDialog& sec) {
        auto* ara = c<QLineEdit>(sec, "EdtAraBul");
        gui::kutuyaYaz(ara, u"kira"_s);
        gui::tus(Qt::Key_Return);
        auto& s = static_cast<TfrmGGKartSec&>(sec);
        EXPECT_EQ(s.adoKartSec.recordCount(), 1);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&sec] { return !sec.isVisible(); }, 2000));
    });
    const TGGKartSecim secim = GelirGiderGirisleri().fnkGGKartSec(1);
    EXPECT_TRUE(secim.cbSecimOK);
    EXPECT_EQ(secim.satir.value(u"STOKADI"_s).toString(), u"İŞYERİ KİRASI"_s);
}

} // namespace
