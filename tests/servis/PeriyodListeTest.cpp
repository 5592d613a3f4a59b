// The plan list window: its date ranges on show, the delete command's question and its refusal on
// an empty list, the reload after an edit.
#include "core/ui/Dialogs.h"
#include "platform/ui/DateEdit.h"
#include "servis/PeriyodikBakimFormU.h"
#include "servis/PeriyodikBakimListU.h"
#include "servis/ServisDbTest.h"

#include <QGroupBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Both windows are reached through functions that hand out a reference and outlive a single test,
// so TearDown puts back whatever a test may have left on them: ticked filters, a waiting search,
// the pencereGoster callback and the open datasets.
class PeriyodListeTest : public ServisDbTest {
protected:
    void TearDown() override
    {
        TfrmTSPeriyodikBakimList& l = frmTSPeriyodikBakimList();
        l.hide();
        for (QGroupBox* g : l.findChildren<QGroupBox*>())
            g->setChecked(false);
        // Stopped after the boxes are unticked, so a search still waiting on the timer cannot run
        // on into the next test.
        l.tmrArama->stop();
        l.AdoPeriyodList.close();
        TfrmTSPeriyodikBakimForm& f = frmTSPeriyodikBakimForm();
        f.pencereGoster = {};
        f.AdoPeriyod.close();
        f.AdoServisler.close();
        f.AdoSeriNoAday.close();
        ServisDbTest::TearDown();
    }
    // Searches at once instead of waiting for tmrArama. The check is an EXPECT because a gtest
    // ASSERT cannot stand in a function that returns a value.
    static TfrmTSPeriyodikBakimList& acikListe()
    {
        TfrmTSPeriyodikBakimList& l = frmTSPeriyodikBakimList();
        l.show();
        EXPECT_TRUE(l.fnk_AramaYap());
        return l;
    }
};

TEST_F(PeriyodListeTest, RangesRunFromTheMonthsFirstDayTo60DaysAheadUnticked)
{
    TfrmTSPeriyodikBakimList& l = acikListe();
    const QDate bugun = QDate::currentDate();
    // On 17 May 2026, for example, both starts are 1 May and both ends are 16 July.
    for (const char* ad : { "edtSonrakiBasla", "edtSonBasla" })
        EXPECT_EQ(l.findChild<ui::DateEdit*>(QString::fromLatin1(ad))->date(), QDate(bugun.year(), bugun.month(), 1));
    for (const char* ad : { "edtSonrakiBitis", "edtSonBitis" })
        EXPECT_EQ(l.findChild<ui::DateEdit*>(QString::fromLatin1(ad))->date(), bugun.addDays(60));
    // The dates are filled in either way; the tick is what turns a range into a filter.
    EXPECT_FALSE(l.fnk_AramaSecenek().sonBakim.filtre);
    EXPECT_FALSE(l.fnk_AramaSecenek().sonrakiBakim.filtre);
    l.findChild<QGroupBox*>(u"CBSonBakimFiltre"_s)->setChecked(true);
    EXPECT_TRUE(l.fnk_AramaSecenek().sonBakim.filtre);
}

TEST_F(PeriyodListeTest, DeleteAsksFirstAndSaysWhenThereIsNothingToDelete)
{
    TfrmTSPeriyodikBakimList& l = acikListe();
    ASSERT_EQ(l.AdoPeriyodList.recordCount(), 1);
    {
        // Each script lives in its own block, so the answers and the texts read back belong to
        // that one click.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        l.btnFormuSilClick();
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"Periyodik Bakım Kartını Silmek İstiyor musunuz?"_s);
        EXPECT_EQ(cevap.shown()[0].title, u"DİKKAT"_s);
        EXPECT_EQ(kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, plan, u"SILINDI"_s).toInt(), 0);
    }
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        l.btnFormuSilClick();
        // The row is marked and not removed, so it can still be read by its id after it has left
        // the list.
        EXPECT_EQ(kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, plan, u"SILINDI"_s).toInt(), 1);
        EXPECT_TRUE(l.AdoPeriyodList.isEmpty()); // searched again
    }
    Dialogs::ScriptedAnswers cevap;
    l.btnFormuSilClick();
    EXPECT_EQ(cevap.texts(), QStringList { u"Silinecek Kayda Rastlanmadı"_s });
}

TEST_F(PeriyodListeTest, AnEditReloadsTheListAtThePlan)
{
    // With a second plan in the list it matters which row is current after the reload, and an
    // interval of 10 makes the 20 saved below a visible change.
    const int ikinci = satirEkle(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s,
        { { u"BASLIK"_s, u"Kombi"_s }, { u"CARIID"_s, beta }, { u"PERIYODGUN"_s, 10 } });
    TfrmTSPeriyodikBakimList& l = acikListe();
    ASSERT_TRUE(l.AdoPeriyodList.locate(u"TSPERIYODID"_s, ikinci));
    // Called with the form when the edit command opens it: the record is changed and saved before
    // btnDuzeltClick goes on to reload the list.
    frmTSPeriyodikBakimForm().pencereGoster = [](TfrmTSPeriyodikBakimForm& f) {
        veriseti::duzenle(f.AdoPeriyod);
        f.AdoPeriyod.fieldByName(u"ILKBAKIMTARIHI"_s)->setValue(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
        f.AdoPeriyod.fieldByName(u"PERIYODGUN"_s)->setValue(20);
        f.btnKaydetClick();
    };
    l.btnDuzeltClick();
    EXPECT_EQ(l.AdoPeriyodList.fieldByName(u"TSPERIYODID"_s)->asInteger(), ikinci);
    EXPECT_EQ(l.AdoPeriyodList.fieldByName(u"PERIYODGUN"_s)->asInteger(), 20);
    // The next date is worked out from the saved values: 1 May plus 20 days is 21 May.
    EXPECT_EQ(l.AdoPeriyodList.fieldByName(u"SONRAKIBAKIMTARIHI"_s)->asDateTime(),
        QDateTime(QDate(2026, 5, 21), QTime(0, 0)));
}

} // namespace
