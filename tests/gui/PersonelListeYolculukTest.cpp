// The personnel list and all salary movements on the display: typing narrows the list after its
// timer, F4 adds a card that is then listed, F9 retires a person with rows; the movements list
// narrowed to payments with a click, and a payment deleted with "Evet".
#include "personel/PersonelDbTest.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelHareket_TopluU.h"
#include "personel/PersonelListeU.h"
#include "core/ui/Dialogs.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/GuiSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using gui::c;

class PersonelListeYolculuk : public PersonelDbTest {
protected:
    void TearDown() override
    {
        liste.reset();
        toplu.reset();
        PersonelGirisleri() = m_girisler;
        PersonelDbTest::TearDown();
    }

    QStringList adlar() const
    {
        QStringList out;
        for (int i = 0; i < liste->adoCariList.recordCount(); ++i)
            out << liste->adoCariList.valueAt(i, liste->adoCariList.fieldIndex(u"UNVAN"_s)).toString();
        return out;
    }

    std::unique_ptr<TfrmPersonelListe> liste;
    std::unique_ptr<TfrmPersonelHareket_Toplu> toplu;

private:
    TPersonelGirisleri m_girisler = PersonelGirisleri();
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

    liste = std::make_unique<TfrmPersonelListe>();
    liste->resize(1280, 760);
    ASSERT_TRUE(gui::goster(liste.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoCariList.active(); }, 3000));
    EXPECT_EQ(adlar(), (QStringList { u"Ayşe Demir"_s, u"Burak Şahin"_s }));

    // The name field is ticked: the typed text searches in the database after the timer.
    auto* ara = c<QLineEdit>(*liste, "EdtAraBul");
    gui::tikla(ara);
    gui::yaz(u"ay"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return adlar() == QStringList { u"Ayşe Demir"_s }; }, 3000));

    gui::tus(Qt::Key_F4);
    EXPECT_EQ(adlar(), (QStringList { u"Ayla Yeni"_s, u"Ayşe Demir"_s }));
    EXPECT_EQ(liste->adoCariList.fieldByName(u"UNVAN"_s)->asString(), u"Ayla Yeni"_s);

    // F9 on a person with salary rows retires her after the question.
    ASSERT_TRUE(liste->adoCariList.locate(u"CARIID"_s, ayse));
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

    toplu = std::make_unique<TfrmPersonelHareket_Toplu>();
    toplu->resize(1280, 760);
    ASSERT_TRUE(gui::goster(toplu.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return toplu->ADOHareketCH.recordCount() == 2; }, 3000));

    QRadioButton* odemeler = nullptr;
    for (QRadioButton* r : toplu->findChildren<QRadioButton*>())
        if (r->text() == u"ÖDEMELER (B)"_s)
            odemeler = r;
    ASSERT_NE(odemeler, nullptr);
    gui::tikla(odemeler);
    ASSERT_TRUE(QTest::qWaitFor([this] { return toplu->ADOHareketCH.recordCount() == 1; }, 3000));
    EXPECT_EQ(toplu->ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), odeme);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(*toplu, "btnKayitSil"));
    EXPECT_TRUE(silindi(odeme));
    EXPECT_EQ(toplu->ADOHareketCH.recordCount(), 0);
}

} // namespace
