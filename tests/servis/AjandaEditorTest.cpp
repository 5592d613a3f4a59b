// The agenda's event dialog on a company with personnel and account cards: the person and account
// an event shows and stores, the drop-downs of live cards, and the messages when the cards cannot
// be read.
#include "core/AjandaSatiri.h"
#include "core/ui/EkranKaydi.h"
#include "personel/PersonelDbTest.h"
#include "servis/AjandaDeposu.h"
#include "servis/AjandaKartKutusu.h"
#include "servis/FAjanda_EditorU.h"
#include "servis/ServisEkranlari.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using takvim::Olay;

namespace {

// Fixture for the event dialog tests. Each test starts with three kinds of card rows in one table:
// live persons, live accounts and one deleted card of either sort. Tests then load an event with
// yukle, act on the two drop-downs, save with kaydet and compare the four person and account
// fields through kisiVeCari.
class AjandaEditor : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        // The cards a fresh company brings are not this test's.
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"ChKart"_s);
        // A deleted person has the lowest id: a new event must pass it by.
        eski = persKart(u"ESKİ ÇALIŞAN"_s, { { u"SILINDI"_s, 1 } });
        // The order of insertion matters: ALİ gets a lower id than AYŞE and is therefore the
        // person a new event is expected to take.
        ali = persKart(u"ALİ YILMAZ"_s);
        ayse = persKart(u"AYŞE KAYA"_s);
        kapali = cariKart(u"KAPANMIŞ LTD"_s, { { u"SILINDI"_s, 1 } });
        // ALFA goes in before BETA for the same reason: it is the first live account, since
        // KAPANMIŞ LTD is marked deleted.
        alfa = cariKart(u"ALFA TİCARET"_s);
        beta = cariKart(u"BETA LTD"_s);
    }

    // Account and personnel cards share the ChKart table and differ by CARIHESAPTURID: 0 here, 1
    // for the personnel rows that a later test deletes. Values in `ek` replace the defaults of the
    // same name. Returns the id of the new row, which is compared with CARIID.
    static int cariKart(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, 0 } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }

    // Marks the card as deleted but leaves its row in the table, so the title can still be read by
    // id. The test with person 9999 covers the other case, where no row exists.
    static void kartSil(int id)
    {
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET SILINDI=1 WHERE CARIID=?"_s, { id });
    }

    // An event as the agenda's storage hands it to the dialog.
    static Olay olay(const QString& tur, const QVariantMap& ozel = {})
    {
        Olay o;
        o.konu = u"Görüşme"_s;
        o.baslangic = QDateTime(QDate(2026, 3, 16), QTime(10, 0));
        o.bitis = o.baslangic.addSecs(3600);
        // An id of 0 with an empty name stands for no person or no account chosen yet. The values
        // in `ozel` are inserted afterwards, so a test names only the fields it wants to differ.
        o.ozel = { { u"PersonelID"_s, 0 }, { u"PersonelAdi"_s, QString() }, { u"CariID"_s, 0 },
            { u"CariUnvan"_s, QString() }, { u"Ajanda_TurKodu"_s, tur } };
        o.ozel.insert(ozel);
        return o;
    }

    // Lists the entries the box holds at this moment. Before its popup has been opened that is
    // just the shown card, not every card in the table.
    static QStringList ogeler(QComboBox* cb)
    {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i)
            l << cb->itemText(i);
        return l;
    }

    // Saves the dialog into a copy of `o`.
    static Olay kaydet(TFAjanda_Edit1& dlg, const Olay& o)
    {
        Olay k = o;
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns an event.
        EXPECT_TRUE(dlg.kaydet(k));
        return k;
    }

    // Checks the id and the name of both cards together, since an event stores the name beside the
    // id and the two must belong to the same card. The field names are spelled here in another
    // case than in olay(), so the checks also depend on that difference not mattering.
    static void kisiVeCari(const Olay& o, int personel, const QString& ad, int cari, const QString& unvan)
    {
        EXPECT_EQ(o.ozelAlan(u"PersonelID"_s).toInt(), personel);
        EXPECT_EQ(o.ozelAlan(u"PersonelADI"_s).toString(), ad);
        EXPECT_EQ(o.ozelAlan(u"CARIID"_s).toInt(), cari);
        EXPECT_EQ(o.ozelAlan(u"CARIUnvan"_s).toString(), unvan);
    }

    int eski = 0, ali = 0, ayse = 0, kapali = 0, alfa = 0, beta = 0;
};

TEST_F(AjandaEditor, ANewAgendaNoteTakesTheFirstLivePersonAndNoAccount)
{
    TFAjanda_Edit1 dlg;
    // An account stored before on a note is dropped all the same.
    const Olay yeni = olay(u"AJANDA"_s, { { u"CariID"_s, alfa }, { u"CariUnvan"_s, u"ALFA TİCARET"_s } });
    dlg.yukle(yeni);
    EXPECT_EQ(dlg.lblAjanda_TurKodu->text(), u"AJANDA"_s);
    EXPECT_EQ(dlg.cbPersonelSec->currentText(), u"ALİ YILMAZ"_s);
    // isHidden is asked rather than isVisible: the dialog itself is never shown here, so isVisible
    // would be false for every child, whatever the dialog decided about the panel.
    EXPECT_TRUE(dlg.pnl_CariSec->isHidden());
    EXPECT_EQ(dlg.cb_carihesapSec->count(), 0);
    // Filling in the default person while loading does not count as a change by the user.
    EXPECT_FALSE(dlg.degisti());

    // A card renamed while the dialog is open is stored with its new title.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET UNVAN=? WHERE CARIID=?"_s, { u"ALİ YILMAZ OĞLU"_s, ali });
    // The box still shows the old name, so the new title can only come from the card being read
    // again by its id during the save.
    const Olay k = kaydet(dlg, yeni);
    kisiVeCari(k, ali, u"ALİ YILMAZ OĞLU"_s, 0, QString());
    // A successful save marks the dialog as changed, though nothing was edited by hand.
    EXPECT_TRUE(dlg.degisti());
    EXPECT_EQ(k.konu, yeni.konu);
}

TEST_F(AjandaEditor, ANewAppointmentStoresItsPersonAndAccount)
{
    TFAjanda_Edit1 dlg;
    const Olay yeni = olay(u"RANDEVU"_s);
    dlg.yukle(yeni);
    EXPECT_EQ(dlg.lblAjanda_TurKodu->text(), u"RANDEVU"_s);
    EXPECT_FALSE(dlg.pnl_CariSec->isHidden());
    // Only the chosen card is in each box so far; AYŞE and BETA are missing until the list is
    // opened.
    EXPECT_EQ(ogeler(dlg.cbPersonelSec), QStringList { u"ALİ YILMAZ"_s });
    EXPECT_EQ(ogeler(dlg.cb_carihesapSec), QStringList { u"ALFA TİCARET"_s });
    kisiVeCari(kaydet(dlg, yeni), ali, u"ALİ YILMAZ"_s, alfa, u"ALFA TİCARET"_s);

    // A stored appointment shows its own cards.
    const Olay kayitli = olay(u"RANDEVU"_s,
        { { u"PersonelID"_s, ayse }, { u"PersonelAdi"_s, u"AYŞE KAYA"_s }, { u"CariID"_s, beta },
            { u"CariUnvan"_s, u"BETA LTD"_s } });
    // The same dialog is loaded a second time, so the cards of the first event must be replaced
    // and not linger in the boxes.
    dlg.yukle(kayitli);
    EXPECT_EQ(dlg.cbPersonelSec->currentText(), u"AYŞE KAYA"_s);
    EXPECT_EQ(dlg.cb_carihesapSec->currentText(), u"BETA LTD"_s);
    kisiVeCari(kaydet(dlg, kayitli), ayse, u"AYŞE KAYA"_s, beta, u"BETA LTD"_s);
}

TEST_F(AjandaEditor, APersonDeletedSinceShowsAndTheListHoldsOnlyLiveCards)
{
    const Olay o = olay(u"RANDEVU"_s, { { u"PersonelID"_s, ayse }, { u"PersonelAdi"_s, u"AYŞE KAYA"_s } });
    // The event above already carries the person's id and name; the card is deleted only
    // afterwards, as happens to an event stored earlier.
    kartSil(ayse);
    TFAjanda_Edit1 dlg;
    dlg.yukle(o);
    EXPECT_EQ(dlg.cbPersonelSec->currentText(), u"AYŞE KAYA"_s);

    // Opening the list fills it with the live cards; the person stays chosen until another is picked.
    dlg.cbPersonelSec->showPopup();
    dlg.cbPersonelSec->hidePopup();
    // AYŞE is shown as chosen but is not among the entries. The save at the end still stores her
    // id, so the choice has to be kept apart from the list's entries.
    EXPECT_EQ(ogeler(dlg.cbPersonelSec), QStringList { u"ALİ YILMAZ"_s });
    dlg.cb_carihesapSec->showPopup();
    dlg.cb_carihesapSec->hidePopup();
    // The extra parentheses keep the comma between the two names from splitting the macro's
    // arguments.
    EXPECT_EQ(ogeler(dlg.cb_carihesapSec), (QStringList { u"ALFA TİCARET"_s, u"BETA LTD"_s }));
    EXPECT_EQ(dlg.cb_carihesapSec->currentText(), u"ALFA TİCARET"_s);
    // Opening and closing the lists refills them, yet must not count as a choice.
    EXPECT_FALSE(dlg.degisti());
    kisiVeCari(kaydet(dlg, o), ayse, u"AYŞE KAYA"_s, alfa, u"ALFA TİCARET"_s);
}

TEST_F(AjandaEditor, AChoiceInEitherListMarksTheDialogChanged)
{
    // One pass for each box with a new dialog, so that a change mark left by the first choice
    // cannot satisfy the second pass.
    for (bool personel : { true, false }) {
        SCOPED_TRACE(personel ? "person" : "account");
        TFAjanda_Edit1 dlg;
        const Olay o = olay(u"RANDEVU"_s);
        dlg.yukle(o);
        TAjandaKartKutusu* cb = personel ? dlg.cbPersonelSec : dlg.cb_carihesapSec;
        // The popup has to come first: it brings in the second card. Until then the box holds one
        // entry and the Down key would have nowhere to go.
        cb->showPopup();
        cb->hidePopup();
        EXPECT_FALSE(dlg.degisti());
        // Moves from entry 0 to entry 1: ALİ to AYŞE in the person box, ALFA to BETA in the
        // account box. The box that was not touched must keep its first card, which the checks
        // below confirm.
        QTest::keyClick(cb, Qt::Key_Down);
        EXPECT_TRUE(dlg.degisti());
        const Olay k = kaydet(dlg, o);
        if (personel)
            kisiVeCari(k, ayse, u"AYŞE KAYA"_s, alfa, u"ALFA TİCARET"_s);
        else
            kisiVeCari(k, ali, u"ALİ YILMAZ"_s, beta, u"BETA LTD"_s);
    }
}

TEST_F(AjandaEditor, APersonWhoseCardIsGoneIsKeptAndTheEventStillSaves)
{
    // No card has the id 9999. The save finds no title to read and has to fall back on the name
    // stored in the event, without failing.
    const Olay o = olay(u"AJANDA"_s, { { u"PersonelID"_s, 9999 }, { u"PersonelAdi"_s, u"MEHMET ÖZ"_s } });
    TFAjanda_Edit1 dlg;
    dlg.yukle(o);
    EXPECT_EQ(dlg.cbPersonelSec->currentText(), u"MEHMET ÖZ"_s);
    dlg.findChild<QLineEdit*>(u"edtKonu"_s)->setText(u"Yeni konu"_s);
    const Olay k = kaydet(dlg, o);
    kisiVeCari(k, 9999, u"MEHMET ÖZ"_s, 0, QString());
    EXPECT_EQ(k.konu, u"Yeni konu"_s);
}

TEST_F(AjandaEditor, WithoutPersonnelCardsAnEventSavesWithNoPerson)
{
    // Removes the rows altogether, live and deleted, while the accounts stay. With no person to
    // offer, the box is empty and the event must save with id 0 and an empty name.
    conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIHESAPTURID=1"_s);
    TFAjanda_Edit1 dlg;
    const Olay o = olay(u"AJANDA"_s);
    dlg.yukle(o);
    EXPECT_EQ(dlg.cbPersonelSec->count(), 0);
    kisiVeCari(kaydet(dlg, o), 0, QString(), 0, QString());
}

TEST_F(AjandaEditor, CardsThatCannotBeReadAreReported)
{
    const Olay o = olay(u"RANDEVU"_s, { { u"PersonelID"_s, ali }, { u"PersonelAdi"_s, u"ALİ YILMAZ"_s } });
    TFAjanda_Edit1 dlg;
    dlg.yukle(o);
    // Dropped after the first load, so that load succeeds and the next reading of the cards,
    // during the save, is the one that fails.
    conn().exec(u"DROP TABLE "_s + AktifTabloOnEki + u"ChKart"_s);

    {
        // Saving: the message, the event untouched and nothing marked.
        Dialogs::ScriptedAnswers cevaplar;
        dlg.findChild<QLineEdit*>(u"edtKonu"_s)->setText(u"Yeni konu"_s);
        // Clears the mark after the subject was edited. The check for degisti() below then tells
        // whether the failed save set it.
        dlg.degistiIsaretle(false);
        Olay k = o;
        // Called directly, since the fixture's kaydet expects success. `k` must come back equal to
        // `o`, without the new subject that is already in the edit box.
        EXPECT_FALSE(dlg.kaydet(k));
        EXPECT_EQ(k.konu, o.konu);
        EXPECT_EQ(k.ozel, o.ozel);
        EXPECT_FALSE(dlg.degisti());
        // Stops the test when the count is wrong, because the next line reads entry 0.
        ASSERT_EQ(cevaplar.texts().size(), 1);
        // Compares the beginning only; after the heading comes the text of the database, whose
        // remainder is not fixed here.
        EXPECT_TRUE(cevaplar.texts()[0].startsWith(u"Veri Yükleme Hatası !\r\nno such table"_s))
            << cevaplar.texts()[0].toStdString();
    }
    {
        // Loading: the message; the dialog still shows the event, its kind and its stored person.
        Dialogs::ScriptedAnswers cevaplar;
        dlg.yukle(o);
        ASSERT_EQ(cevaplar.texts().size(), 1);
        EXPECT_TRUE(cevaplar.texts()[0].startsWith(u"Veri Yükleme Hatası-1 !\r\nno such table"_s))
            << cevaplar.texts()[0].toStdString();
        EXPECT_EQ(dlg.lblAjanda_TurKodu->text(), u"RANDEVU"_s);
        EXPECT_FALSE(dlg.pnl_CariSec->isHidden());
        // With no card to read, the name can only come from the event's own PersonelAdi field.
        EXPECT_EQ(dlg.cbPersonelSec->currentText(), u"ALİ YILMAZ"_s);
        EXPECT_EQ(dlg.findChild<QLineEdit*>(u"edtKonu"_s)->text(), o.konu);
    }
}

// Through the agenda's storage: the chosen cards reach the table's columns and come back.
TEST_F(AjandaEditor, AnAppointmentsCardsReachTheTableAndComeBack)
{
    AjandaDeposu depo(u"RANDEVU"_s);
    Olay o = depo.yeniOlay(QDateTime(QDate(2026, 3, 16), QTime(10, 0)), QDateTime(QDate(2026, 3, 16), QTime(11, 0)));
    TFAjanda_Edit1 dlg;
    dlg.yukle(o);
    dlg.cb_carihesapSec->showPopup();
    dlg.cb_carihesapSec->hidePopup();
    QTest::keyClick(dlg.cb_carihesapSec, Qt::Key_Down);
    // Saves into `o` itself, not into a copy, because the storage writes this same event next and
    // its id is used to find the row.
    ASSERT_TRUE(dlg.kaydet(o));
    QString hata;
    ASSERT_TRUE(depo.kaydet(o, hata)) << hata.toStdString();

    auto st = conn().query(u"SELECT PERSONELID, PERSONELADI, CARIID, CARIUNVAN, AJANDA_TURKODU FROM "_s
            + ajanda::fnk_AjandaTablosu() + u" WHERE AJANDAID=?"_s,
        { o.id });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), ali);
    EXPECT_EQ(st->value(1).toString(), u"ALİ YILMAZ"_s);
    EXPECT_EQ(st->value(2).toInt(), beta);
    EXPECT_EQ(st->value(3).toString(), u"BETA LTD"_s);
    EXPECT_EQ(st->value(4).toString(), u"RANDEVU"_s);

    Olay okunan;
    ASSERT_TRUE(depo.satirOku(o.id, okunan, hata)) << hata.toStdString();
    // A new dialog, so that what it shows comes from the row read back and not from the boxes of
    // the first one.
    TFAjanda_Edit1 tekrar;
    tekrar.yukle(okunan);
    EXPECT_EQ(tekrar.cbPersonelSec->currentText(), u"ALİ YILMAZ"_s);
    EXPECT_EQ(tekrar.cb_carihesapSec->currentText(), u"BETA LTD"_s);
}

// The program opens every event in this dialog once the service screens are registered.
TEST_F(AjandaEditor, IsTheProgramsEventDialog)
{
    fnk_ServisEkranlariniKaydet(EkranKaydi());
    bool acildi = false;
    // Queued before the modal call below, which blocks. The timer fires inside the dialog's own
    // event loop, looks at the open window and closes it; without it the test would never get past
    // that call.
    QTimer::singleShot(0, [&] {
        // The cast gives null when the window is of another class, so acildi is true only for this
        // dialog.
        auto* dlg = qobject_cast<TFAjanda_Edit1*>(QApplication::activeModalWidget());
        acildi = dlg != nullptr;
        QApplication::activeModalWidget()->close();
    });
    Olay o = olay(u"AJANDA"_s);
    // Closing the window without saving counts as a cancelled edit, hence false.
    EXPECT_FALSE(takvim::fnk_OlayDuzenle(nullptr, o));
    EXPECT_TRUE(acildi);
    // Takes the installed dialog out again, as it is held outside the fixture and would stay for
    // the tests that follow.
    takvim::fnk_OlayDialoguKur(nullptr);
}

} // namespace
