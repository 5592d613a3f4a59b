// The stock purchase and sale dialog on the display, opened from the menu (305): the account
// and the card chosen through their pickers, "DEVAM ", the quantity and price typed with Enter
// moving on, "KAYDET " with its question answered, and the stored row.
#include "cari/CariSEC1U.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokAlSatU.h"
#include "stok/StokSecU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

using gui::c;

class StokAlSatYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_cariSecici = TfrmCariSEC1::gosterici();
        m_stokSecici = TfrmStokSEC::gosterici();
        // The copy has to come before the registration on the next line, or TearDown would put
        // back a registry that already holds this dialog.
        m_kayit = EkranKaydi();
        fnk_StokAlSatPenceresiKaydet(EkranKaydi());
        // No step picks a depot, yet the stored row is expected to carry MERKEZ, the one depot
        // added here.
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmStokAlSat& f = frmStokAlSat();
        // The dialog is reached through an accessor and not owned by the fixture, so its row sets
        // are closed by hand before the base class tears down.
        for (db::RowSet* d : std::initializer_list<db::RowSet*> { &f.adoStokHar, &f.FDCariBul, &f.adoDepo, &f.memBirim })
            d->close();
        frmStokSEC().adoStokSec.close();
        TfrmCariSEC1::gosterici() = m_cariSecici;
        TfrmStokSEC::gosterici() = m_stokSecici;
        EkranKaydi() = m_kayit;
        StokDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TfrmCariSEC1::Gosterici m_cariSecici;
    TfrmStokSEC::Gosterici m_stokSecici;
    TEkranKaydi m_kayit;
};

TEST_F(StokAlSatYolculuk, ASaleTypedThroughTheThreePagesIsStored)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Demir Ticaret"_s } });
    const int bal = kart(u"SÜZME BAL"_s, { { u"STOKBIRIM"_s, u"ADET"_s }, { u"KDVORAN"_s, 10.0 } });
    // Takes the place of the picker's window: search, move to the row by id, apply the choice.
    // Locating by id keeps the test independent of the list's order.
    TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    TfrmStokSEC::gosterici() = [bal](TfrmStokSEC& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoStokSec.locate(u"STOKID"_s, bal));
        s.fnk_SecimUygula();
    };
    Dialogs::ScriptedAnswers cevap; // every box shown is checked below

    gui::modalda([&](QDialog& d) {
        auto* sayfalar = c<QStackedWidget>(d, "pcMain");
        ASSERT_EQ(sayfalar->currentWidget()->objectName(), u"tsGiris"_s);
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTarih")));
        gui::tikla(c<QPushButton>(d, "btnCariSec"));
        EXPECT_EQ(c<QLineEdit>(d, "edtUnvan")->text(), u"Demir Ticaret"_s);
        gui::tikla(c<QPushButton>(d, "btnStokSec"));
        EXPECT_EQ(c<QLineEdit>(d, "edtStokAdi")->text(), u"SÜZME BAL"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtAciklama"), u"Pazar satışı"_s);

        gui::tikla(c<QPushButton>(d, "btnDevam"));
        ASSERT_EQ(sayfalar->currentWidget()->objectName(), u"tsFiyat"_s);
        auto* miktar = c<QLineEdit>(d, "edtMiktar");
        ASSERT_TRUE(gui::odakta(miktar));
        // Selects what the box already holds, so the typed 3 replaces it instead of being added to
        // it.
        QTest::keyClick(miktar, Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"3"_s);
        gui::tus(Qt::Key_Return); // on to the price
        auto* fiyat = c<QLineEdit>(d, "edtBFiyat");
        ASSERT_TRUE(gui::odakta(fiyat));
        QTest::keyClick(fiyat, Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"7,5"_s);
        gui::tus(Qt::Key_Return);
        // The rate is the KDVORAN of 10 given to the card: 3 x 7,50 = 22,50, plus 2,25.
        EXPECT_EQ(c<QLabel>(d, "lblTutar")->text(), u"24,75"_s); // 22,50 and 10 % VAT

        // The answer is queued before the click because the question comes up while the click is
        // being handled.
        cevap.push(Dialogs::mrYes);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_EQ(cevap.texts(), QStringList { u"Stok Satış İşlemi\rİşlemi Kaydetmek İstiyor musunuz?"_s });
        ASSERT_EQ(sayfalar->currentWidget()->objectName(), u"tsSonuc"_s);
        EXPECT_EQ(c<QLabel>(d, "lblSonuc")->text(), u"İşlem Başarıyla Kaydedildi"_s);
        gui::tikla(c<QPushButton>(d, "btnSonucKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000));
    });
    fnkMenuSEC(305);

    // There is no WHERE, so a second stored row would fail the comparison too. BORC holds the
    // total with VAT and is rounded because it is a computed fraction.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT HAREKETTURKODU, ISLEMKODU, CARIID, STOKID, MIKTAR, BFIYAT, ROUND(BORC, 2), "
                  "CALC_CIKANSTOKMIK, ACIKLAMA, DEPOADI FROM "_s
                      + tablo()),
        QStringList { u"1|0|%1|%2|3|7.5|24.75|3|Pazar satışı|MERKEZ"_s.arg(cari).arg(bal) });
    // The number's value is not fixed by the test, only that there is one; value(0) gives an empty
    // string when no row exists, which fails here as well.
    EXPECT_FALSE(queryRows(conn(), u"SELECT EVRAKNO FROM "_s + tablo()).value(0).isEmpty());
}

} // namespace
