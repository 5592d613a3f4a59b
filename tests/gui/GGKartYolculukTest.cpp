// The income and expense cards on the display: the expense card list opened from the menu (451),
// a new expense card typed into the card form it opens, its
// tracking number taken with the box's button, saved, shown on the result page and listed; then
// found in the picker by typing and chosen with Enter, the picker opened from the expense entry
// form that the expense list (menu 452) opens.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGKartEkleDuzeltU.h"
#include "gelirgider/GGKartListU.h"
#include "gelirgider/GGEkleDuzeltU.h"
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGKartSecU.h"
#include "gelirgider/GelirGiderGiris.h"
#include "tests/gelirgider/GelirGiderDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

using gui::c;

// Follows one expense card from the form where it is typed, through the database and the card
// list, to the picker that hands it to an expense entry. SetUp copies the two program-wide
// registries, registers the screens and then creates the main window; TearDown undoes this,
// starting with the window. Steps for a modal dialog are queued with gui::modalda before the click
// that opens it, since that click returns only after the dialog has closed. The forms are shared
// instances, so their datasets are closed by hand.
class GGKartYolculuk : public GelirGiderDbTest {
protected:
    void SetUp() override
    {
        GelirGiderDbTest::SetUp();
        m_girisler = GelirGiderGirisleri();
        m_kayit = EkranKaydi();
        fnk_GGKartEkranlariKaydet(EkranKaydi());
        fnk_GGIslemFormlariKaydet(EkranKaydi());
        fnk_GGGiderlerKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        // Stopped before its dataset is closed, so that a pending search cannot fire during a
        // later test.
        frmGG_KartList().tmrArama->stop();
        frmGG_KartList().adoKartList.close();
        frmGG_Giderler().AdoGGHareket.close();
        // Drops an edit still pending on the entry form, which the test leaves without storing.
        frmGG_EkleDuzelt().adoGGHareket.cancel();
        frmGG_EkleDuzelt().adoGGHareket.close();
        frmGG_EkleDuzelt().adoOdemeler.close();
        EkranKaydi() = m_kayit;
        // Also removes the test's picker wrapper, which refers to locals of the finished test
        // body.
        GelirGiderGirisleri() = m_girisler;
        frmGG_KartEkleDuzelt().adoKart.close();
        frmGG_KartEkleDuzelt().adoGrup.close();
        frmGGKartSec().adoKartSec.close();
        GelirGiderDbTest::TearDown();
    }
    // Card names in list order. The dataset must be open: the test waits for active() before the
    // first call.
    static QStringList adlar()
    {
        QStringList l;
        const db::Dataset& d = frmGG_KartList().adoKartList;
        for (int r = 0; r < d.recordCount(); ++r)
            l << d.valueAt(r, d.fieldIndex(u"STOKADI"_s)).toString();
        return l;
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TGelirGiderGirisleri m_girisler;
    TEkranKaydi m_kayit;
};

TEST_F(GGKartYolculuk, ANewExpenseCardIsTypedSavedListedAndPicked)
{
    // One card exists beforehand, so the saved one must take the list from one row to two.
    ggKart(u"ELEKTRİK"_s, 1);
    fnkMenuSEC(451);
    TfrmGG_KartList& liste = frmGG_KartList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoKartList.active(); }, 3000));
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
        // Saving leaves the dialog open on its result page; it has to be closed from there, or
        // modalda counts it as left open.
        EXPECT_TRUE(QTest::qWaitFor([sayfalar] { return sayfalar->currentIndex() == 1; }, 2000));
        EXPECT_EQ(c<QLabel>(kart, "lblSonucAd")->text(), u"İŞYERİ KİRASI"_s);
        gui::tikla(c<QPushButton>(kart, "btnSonucKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&kart] { return !kart.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(liste, "btnYeniEkle"));
    ASSERT_TRUE(QTest::qWaitFor([] { return adlar().size() == 2; }, 3000)) << adlar().join(u", "_s).toStdString();
    EXPECT_EQ(liste.adoKartList.fieldByName(u"STOKADI"_s)->asString(), u"İŞYERİ KİRASI"_s); // the cursor on it
    EXPECT_EQ(liste.adoKartList.fieldByName(u"BARKOD"_s)->asString(), u"000001"_s);
    EXPECT_DOUBLE_EQ(liste.adoKartList.fieldByName(u"GG_TUTAR"_s)->asFloat(), 12500);

    // The picker, from a new expense's "..." button: the typed name searches on Enter, Enter in the
    // list applies the row.
    TGGKartSecim secim;
    // A copy of the registered picker, taken before the hook is replaced. Calling the hook by name
    // inside the wrapper would make it call itself without end.
    const auto secici = GelirGiderGirisleri().fnkGGKartSec;
    GelirGiderGirisleri().fnkGGKartSec = [&](int islemKodu) { return (secim = secici(islemKodu)); };
    fnkMenuSEC(452);
    TfrmGG_Giderler& giderler = frmGG_Giderler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return giderler.isVisible(); }, 2000));
    gui::modalda([](QDialog& giris) {
        // Queued from inside the entry form's steps. Passing `&giris` makes the search skip the
        // entry form, which is already the active modal window, and wait for the picker above it.
        gui::modalda([](QDialog& sec) {
            auto* ara = c<QLineEdit>(sec, "EdtAraBul");
            gui::kutuyaYaz(ara, u"kira"_s);
            gui::tus(Qt::Key_Return);
            auto& s = static_cast<TfrmGGKartSec&>(sec);
            // "kira" finds "İŞYERİ KİRASI" and not "ELEKTRİK", so the search matches inside the
            // name and ignores case, the Turkish İ included. The count is read without a wait
            // because the Enter key runs the search directly.
            EXPECT_EQ(s.adoKartSec.recordCount(), 1);
            gui::tus(Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&sec] { return !sec.isVisible(); }, 2000));
        }, &giris);
        gui::tikla(c<QPushButton>(giris, "btnKartSec"));
        // The click above returns once the picker has closed, so the chosen name is already in the
        // box.
        EXPECT_EQ(c<QLineEdit>(giris, "edtStokAdi")->text(), u"İŞYERİ KİRASI"_s);
        // Closed without storing the entry.
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        gui::tikla(c<QPushButton>(giris, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&giris] { return !giris.isVisible(); }, 2000));
    });
    gui::tikla(c<QToolButton>(giderler, "btnYeniEkle"));
    // The wrapper filled `secim` while the picker was in use; it lives outside the dialogs and can
    // be read after both are closed.
    EXPECT_TRUE(secim.cbSecimOK);
    EXPECT_EQ(secim.satir.value(u"STOKADI"_s).toString(), u"İŞYERİ KİRASI"_s);
}

} // namespace
