// Instalment notes on the display: the generator opened from the note portfolio (menu 501) of an
// account by " YENİ SENET " > "TAKSİTLİ SENET EKLE" refuses a count of 0, computes the instalment,
// writes three notes that add up to the amount and closes; the group's list, opened from a note's
// "Taksitli Senet Listesi", then shows them with their months and the total.
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/PortfoyU.h"
#include "ceksenet/SenetTaksitliEkleU.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberEdit.h"
#include "tests/ceksenet/CekSenetDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

// Drives the note portfolio and its two instalment dialogs inside a main window, against the test
// database. SetUp registers both sets of screens and fixes the amount format; the test then opens
// each dialog from a button's menu, with its steps handed over beforehand. The generator's notes
// are checked in the table first, and the group id read there ties the clicked portfolio row to
// the list. TearDown puts the shared registry, entry points and format back, since they outlive
// the test.
class TaksitYolculuk : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        m_format = Ayarlar().EdtSayiFormatTutar;
        // Pins two decimals, so that expected amount texts such as 333,34 do not hang on a format
        // set earlier.
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
        m_kayit = EkranKaydi();
        fnk_PortfoyKaydet(EkranKaydi());
        fnk_SenetTaksitKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The main window goes first; the portfolio form is still used after it, to close its
        // datasets while the database fixture is up.
        ana.reset();
        TfrmCekSenetIslem& f = frmSenetIslem();
        f.close();
        for (db::Dataset* d : { &f.fdAnaCariKart, &f.fdCariKart, &f.adoSenetIslem, &f.hsbCariBakiye })
            d->close();
        EkranKaydi() = m_kayit;
        CekSenetGirisleri() = m_girisler;
        Ayarlar().EdtSayiFormatTutar = m_format;
        CekSenetDbTest::TearDown();
    }

    // The action `ad` of the menu of the portfolio's button `dugme`.
    static void menudenSec(TfrmCekSenetIslem& f, const char* dugme, const QString& ad)
    {
        // Finds the action by object name and triggers it directly, so the menu never has to pop
        // up on the display.
        QMenu* menu = c<QToolButton>(f, dugme)->menu();
        ASSERT_NE(menu, nullptr);
        QAction* a = menu->findChild<QAction*>(ad);
        ASSERT_NE(a, nullptr);
        a->trigger();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    // Copied when the fixture is constructed, thus before SetUp registers anything.
    TCekSenetGirisleri m_girisler = CekSenetGirisleri();
    QString m_format;
};

TEST_F(TaksitYolculuk, UcTaksitYazilirGrupListesindeGorunur)
{
    const int cari = cariEkle(u"Öz Gıda Ltd."_s, { { u"TEL1"_s, u"0232 111 22 33"_s } });
    fnkMenuSEC(501);
    TfrmCekSenetIslem& f = frmSenetIslem();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    // The portfolio must have settled on this account before the generator is opened, because the
    // dialog is expected to show its name and telephone.
    ASSERT_TRUE(QTest::qWaitFor([&f, cari] { return f.adoSenetIslem.active() && f.cariId() == cari; }, 3000));
    Dialogs::ScriptedAnswers cevap;
    // The steps are given before the menu action that opens the dialog; they run while it is open.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLabel>(d, "lblUnvan")->text(), u"Öz Gıda Ltd."_s);
        EXPECT_EQ(c<QLabel>(d, "lblTelefon")->text(), u"0232 111 22 33"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtEvrakNo")->text(), u"000001"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"1000"_s);
        // The refusal leaves the dialog open, so the same window goes on with a count of 3 and the
        // amount already typed.
        gui::kutuyaYaz(c<QWidget>(d, "edtTaksitSayisi"), u"0"_s);
        gui::tikla(c<QPushButton>(d, "btnOlustur"));
        EXPECT_EQ(cevap.texts(), QStringList { u"Taksit Sayısı en az 1 olmalı."_s });
        EXPECT_TRUE(d.isVisible());
        gui::kutuyaYaz(c<QWidget>(d, "edtTaksitSayisi"), u"3"_s);
        gui::tikla(c<QPushButton>(d, "btnHesapla"));
        EXPECT_EQ(c<QLineEdit>(d, "edtTaksitTutari")->text(), u"333,34"_s); // the first note takes the kuruş left
        gui::tikla(c<QPushButton>(d, "btnOlustur"));
    });
    menudenSec(f, "btnYeniSenet", u"mnTaksitliEkle"_s);
    EXPECT_EQ(cevap.texts().last(), u"Taksitli Senetler Başarıyla Eklendi."_s);

    // One result row per group. 1000 over 3 gives 333.34 + 333.33 + 333.33, so the count is 3, the
    // sum 1000 and the largest 333.34; the missing second row proves that all notes share one
    // group id.
    auto st = conn().query(u"SELECT TAKSITTAKIPID, COUNT(*), ROUND(SUM(TUTAR), 2), MAX(TUTAR) FROM "_s + tablo()
            + u" WHERE CARIID=? GROUP BY TAKSITTAKIPID"_s,
        { cari });
    ASSERT_TRUE(st->next());
    const int takip = st->value(0).toInt();
    EXPECT_GE(takip, 1);
    EXPECT_EQ(st->value(1).toInt(), 3);
    EXPECT_DOUBLE_EQ(st->value(2).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(st->value(3).toDouble(), 333.34);
    EXPECT_FALSE(st->next());

    // A note of the group, clicked in the portfolio.
    auto* notlar = c<ui::DataGrid>(f, "DBGCxSenetIslem");
    ASSERT_TRUE(QTest::qWaitFor([notlar] { return notlar->model()->rowCount() == 3; }, 3000));
    QTableView* v = notlar->view();
    const QModelIndex ilk = v->model()->index(0, notlar->model()->columnOfField(u"EVRAKNO"_s));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(ilk).center());
    // The click has to move the dataset's current record to a note of the group before its list is
    // asked for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&f, takip] { return f.adoSenetIslem.fieldByName(u"TAKSITTAKIPID"_s)->asInteger() == takip; }, 2000));
    // Set inside the dialog's steps and checked at the end: had no dialog opened, none of the
    // checks in them would have run.
    bool listelendi = false;
    gui::modalda([&](QDialog& d) {
        listelendi = true;
        auto* g = c<ui::DataGrid>(d, "grdTaksit");
        ASSERT_EQ(g->model()->rowCount(), 3);
        EXPECT_EQ(g->displayText(0, u"TUTAR"_s), u"333,34"_s);
        // The third note holds the plain share, while the first has the extra 0,01; the footer
        // adds them back to 1.000,00.
        EXPECT_EQ(g->displayText(2, u"TUTAR"_s), u"333,33"_s);
        EXPECT_EQ(g->footerText(u"TUTAR"_s), u"1.000,00"_s);
        EXPECT_FALSE(g->displayText(0, u"HSBTaksitAyTXT"_s).isEmpty());
        gui::tikla(c<QToolButton>(d, "imgKapat"));
    });
    menudenSec(f, "btnYazdir", u"mnTaksitListesi"_s);
    EXPECT_TRUE(listelendi);
}

} // namespace
