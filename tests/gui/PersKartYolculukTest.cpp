// The personnel picker and card on the display: " PERSONEL EKLE " from the picker opens the
// personnel card, a person typed with the keyboard and saved with F5 is listed and chosen; and a
// code another card already holds asks, and "Evet" brings that card, the card opened from the
// personnel list (menu 801) with " PERSONEL EKLE ".
#include "cari/PersonelSecGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersSECu.h"
#include "personel/PersonelListeU.h"
#include "personel/PersonelGiris.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/personel/PersonelDbTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>

namespace {

using gui::c;

// Fixture for journeys through the shared card, picker and list forms. SetUp copies the global
// entry tables and the screen registry, registers the three screens over them and builds the main
// window; TearDown drops the window first, then quiets the forms and puts the copies back. The
// forms are reached through functions and outlive each test, so whatever a journey leaves running
// or open in them would reach the next one.
class PersKartYolculuk : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        // The copies must come before the registrations below, or TearDown would restore the
        // changed state instead of the one found here.
        m_sec = PersonelSecGirisleri();
        m_kart = PersonelGirisleri();
        m_kayit = EkranKaydi();
        fnk_PersEkleDuzeltKaydet(EkranKaydi());
        fnk_PersSECKaydet(EkranKaydi());
        fnk_PersonelListeKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        // A search timer still pending would fire after the test, so it stops before its dataset
        // closes and before the base class tears down.
        frmPersonelListe().tmrArama->stop();
        frmPersonelListe().adoCariList.close();
        EkranKaydi() = m_kayit;
        PersonelSecGirisleri() = m_sec;
        PersonelGirisleri() = m_kart;
        TfrmPersEkleDuzelt& k = frmPersEkleDuzelt();
        for (db::Dataset* d : { &k.adoCari, &k.adoBakiye, &k.adoGrup })
            d->close();
        frmPersSEC1().tmAra.stop();
        frmPersSEC1().adoCariSEC.close();
        PersonelDbTest::TearDown();
    }
    // Reads one column of a card. The column name goes into the SQL as text, so pass literals
    // only; the id is bound. A missing row gives "<yok>", which no expected value matches.
    static QString kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0).toString() : u"<yok>"_s;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TPersonelSecGirisleri m_sec;
    TPersonelGirisleri m_kart;
};

TEST_F(PersKartYolculuk, APersonAddedFromThePickerIsListedAndChosen)
{
    // A person already there makes the later check mean something: the list has to move to the new
    // row, not just show its only one.
    persKart(u"Zerrin Ak"_s);
    Dialogs::ScriptedAnswers cevap;
    // The steps are handed over before fnk_PersSEC is called, since that call returns only with
    // the finished choice.
    gui::modalda([&](QDialog& secici) {
        ASSERT_TRUE(QTest::qWaitFor([] { return frmPersSEC1().adoCariSEC.active(); }, 3000));
        gui::modalda([&](QDialog& kart) {
            EXPECT_EQ(c<QLineEdit>(kart, "edtUnvan")->text(), u"YENİ PERSONEL"_s);
            gui::kutuyaYaz(c<QLineEdit>(kart, "edtUnvan"), u"Ali Veli"_s);
            gui::kutuyaYaz(c<QLineEdit>(kart, "edtTel2"), u"5321234567"_s);
            auto* sekmeler = c<QTabWidget>(kart, "pcGiris");
            // The salary box lies on this tab page, which has to be in front before the box can
            // take typed keys.
            sekmeler->setCurrentWidget(c<QWidget>(kart, "tsPersonel"));
            gui::kutuyaYaz(c<QLineEdit>(kart, "edtMaas"), u"27500"_s);
            gui::tus(Qt::Key_F5);
            EXPECT_EQ(c<QStackedWidget>(kart, "pcMain")->currentWidget()->objectName(), u"tsSonuc"_s);
            gui::tus(Qt::Key_Escape);
            EXPECT_FALSE(kart.isVisible());
        }, &secici);
        gui::tikla(c<QToolButton>(secici, "btnCariEkle"));
        // The list stands on the new person; Enter in the grid applies.
        EXPECT_EQ(frmPersSEC1().adoCariSEC.fieldByName(u"UNVAN"_s)->asString(), u"Ali Veli"_s);
        // Return goes to the widget with the focus, so the grid's view takes it first.
        c<ui::DataGrid>(secici, "grdCariSEC")->view()->setFocus();
        gui::tus(Qt::Key_Return);
        EXPECT_FALSE(secici.isVisible());
    });
    // Without the cashier filter: a new card is no cashier.
    const TPersonelSecimi p = PersonelSecGirisleri().fnk_PersSEC(QString(), false, true);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(p.secimOK);
    EXPECT_EQ(p.unvan, u"Ali Veli"_s);
    EXPECT_EQ(kartDegeri(p.cariId, u"CARIHESAPTURID"_s), u"1"_s);
    EXPECT_EQ(kartDegeri(p.cariId, u"TEL2"_s), u"5321234567"_s);
    EXPECT_EQ(kartDegeri(p.cariId, u"PRS_MAAS"_s).toDouble(), 27500);
}

TEST_F(PersKartYolculuk, EvetToADuplicateCodeBringsTheOtherCard)
{
    // This card has CARIHESAPTURID 0, while a saved person gets 1, so the journey also shows that
    // the code check reaches across account types.
    const int hesap = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"CHKODUTXT"_s, u"K-001"_s }, { u"CARIHESAPTURID"_s, 0 } });
    // What the card hands back to the list.
    int donen = -1;
    // Taken by value before the entry is replaced; reading the entry inside the wrapper would make
    // it call itself. The wrapper refers to locals of this test, which is why TearDown must
    // restore the table.
    const auto kartGirisi = PersonelGirisleri().fnk_PersKartShowForm;
    PersonelGirisleri().fnk_PersKartShowForm = [&](int id, tfFormAcIT mod) {
        const tfCariInfo r = kartGirisi(id, mod);
        donen = r.ck_CariID;
        return r;
    };
    fnkMenuSEC(801);
    TfrmPersonelListe& liste = frmPersonelListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::modalda([&](QDialog& kart) {
        auto* kod = c<QLineEdit>(kart, "edtCariKodu");
        gui::kutuyaYaz(kod, u"K-001"_s);
        // Clicking another box takes the focus off the code, and that sets off the duplicate
        // check.
        gui::tikla(c<QLineEdit>(kart, "edtUnvan"));
        EXPECT_EQ(cevap.texts(),
            QStringList { u"Kodu :K-001 \rDemir Ticaret İsimli Cari Kart ZATEN Kaydedilmiş!\r"
                          "BU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s });
        EXPECT_TRUE(gui::odakta(kod));
        EXPECT_EQ(c<QLineEdit>(kart, "edtCariID")->text(), QString::number(hesap));
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(kart.isVisible());
    });
    gui::tikla(c<QToolButton>(liste, "btnPersonelEkle"));
    // Leaving with Escape still hands back the id of the card brought in. The starting -1 would
    // remain if the card had never been opened.
    EXPECT_EQ(donen, hesap);
}

} // namespace
