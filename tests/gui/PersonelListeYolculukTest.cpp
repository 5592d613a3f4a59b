// The personnel list (menu 801) and all salary movements (805) on the display, opened from the
// menu into the main window's page: typing narrows the list after its
// timer, F4 adds a card that is then listed, F9 retires a person with rows; the movements list
// narrowed to payments with a click, and a payment deleted with "Evet".
#include "personel/PersonelDbTest.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelHareket_TopluU.h"
#include "personel/PersonelListeU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using gui::c;

class PersonelListeYolculuk : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_PersonelListeKaydet(EkranKaydi());
        fnk_PersonelHareketTopluKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmPersonelListe& l = frmPersonelListe();
        c<QLineEdit>(l, "EdtAraBul")->clear(); // the next journey starts with an empty search
        l.tmrArama->stop();
        l.adoCariList.close();
        TfrmPersonelHareket_Toplu& t = frmPersonelHareket_Toplu();
        for (QRadioButton* r : t.findChildren<QRadioButton*>())
            if (r->text() == u"TÜM KAYITLAR"_s)
                r->setChecked(true); // and the movements all of them
        t.tmrArama->stop();
        t.ADOHareketCH.close();
        EkranKaydi() = m_kayit;
        PersonelGirisleri() = m_girisler;
        PersonelDbTest::TearDown();
    }

    static QStringList adlar()
    {
        const db::Dataset& d = frmPersonelListe().adoCariList;
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"UNVAN"_s)).toString();
        return out;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TPersonelGirisleri m_girisler = PersonelGirisleri();
    TEkranKaydi m_kayit;
};

TEST_F(PersonelListeYolculuk, TypingNarrowsTheListF4AddsAndF9Retires)
{
    const int ayse = persKart(u"Ayşe Demir"_s);
    maasTahakkuk(ayse, 1000);
    persKart(u"Burak Şahin"_s);
    PersonelGirisleri().fnk_PersKartShowForm = [this](int, tfFormAcIT) {
        tfCariInfo r;
        r.ck_CariID = persKart(u"Ayla Yeni"_s);
        return r;
    };

    fnkMenuSEC(801);
    TfrmPersonelListe& liste = frmPersonelListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoCariList.active(); }, 3000));
    EXPECT_EQ(adlar(), (QStringList { u"Ayşe Demir"_s, u"Burak Şahin"_s }));

    // The name field is ticked: the typed text searches in the database after the timer.
    auto* ara = c<QLineEdit>(liste, "EdtAraBul");
    gui::tikla(ara);
    gui::yaz(u"ay"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return adlar() == QStringList { u"Ayşe Demir"_s }; }, 3000));

    gui::tus(Qt::Key_F4);
    EXPECT_EQ(adlar(), (QStringList { u"Ayla Yeni"_s, u"Ayşe Demir"_s }));
    EXPECT_EQ(liste.adoCariList.fieldByName(u"UNVAN"_s)->asString(), u"Ayla Yeni"_s);

    // F9 on a person with salary rows retires her after the question.
    ASSERT_TRUE(liste.adoCariList.locate(u"CARIID"_s, ayse));
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tus(Qt::Key_F9);
    EXPECT_EQ(cevap.texts().size(), 1);
    EXPECT_EQ(kartDegeri(ayse, u"ESKICARI"_s).toInt(), 1);
    EXPECT_EQ(adlar(), QStringList { u"Ayla Yeni"_s });
}

TEST_F(PersonelListeYolculuk, MovementsNarrowToPaymentsAndAPaymentIsDeleted)
{
    const int ayse = persKart(u"Ayşe Demir"_s);
    maasTahakkuk(ayse, 1000, QDate(2026, 3, 1));
    const int odeme = maasOdeme(ayse, 400, QDate(2026, 3, 20));

    fnkMenuSEC(805);
    TfrmPersonelHareket_Toplu& toplu = frmPersonelHareket_Toplu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toplu.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toplu.ADOHareketCH.recordCount() == 2; }, 3000));

    QRadioButton* odemeler = nullptr;
    for (QRadioButton* r : toplu.findChildren<QRadioButton*>())
        if (r->text() == u"ÖDEMELER (B)"_s)
            odemeler = r;
    ASSERT_NE(odemeler, nullptr);
    gui::tikla(odemeler);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toplu.ADOHareketCH.recordCount() == 1; }, 3000));
    EXPECT_EQ(toplu.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), odeme);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(toplu, "btnKayitSil"));
    EXPECT_TRUE(silindi(odeme));
    EXPECT_EQ(toplu.ADOHareketCH.recordCount(), 0);
}

} // namespace
