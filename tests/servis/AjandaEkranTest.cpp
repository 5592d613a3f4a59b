// The agenda and the appointment book opened from the menu on a company file: what each shows,
// the commands on one selected event, the views and the controls that give them, the reminders
// and a change the table refuses.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/takvim/Hatirlatici.h"
#include "platform/ui/takvim/OlayDialogu.h"
#include "platform/ui/takvim/Takvim.h"
#include "servis/FAjandaMainU.h"
#include "servis/ServisEkranlari.h"
#include "tests/cari/CariTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The installed editor in place of the program's: records what it was opened on and closes at once.
class KayitliDialog : public takvim::OlayDialogu {
public:
    // Keeps a reference to the list and not a copy, so the list must outlive the dialog. It
    // belongs to the fixture, whose TearDown uninstalls the function that makes these dialogs.
    explicit KayitliDialog(QStringList& acilanlar, QWidget* parent)
        : takvim::OlayDialogu(parent)
        , m_acilanlar(acilanlar)
    {
    }
    void yukle(const takvim::Olay& olay) override
    {
        // The base still loads the event, so the dialog is filled as usual; only the subject is
        // recorded on top of that.
        takvim::OlayDialogu::yukle(olay);
        m_acilanlar << olay.konu;
    }
    // Returns without starting an event loop, so a click that opens the editor comes straight back
    // to the test. The caller sees a cancelled edit and has nothing to store.
    int exec() override { return QDialog::Rejected; }

private:
    QStringList& m_acilanlar;
};

// Fixture for the two screens as the menu opens them. The screens, the screen registry and the
// installed event dialog live outside a single test, so SetUp replaces or saves what it needs and
// TearDown puts it back. Tests write rows with olay, open a screen with ac, and read back both the
// view (gorunenler) and the table (satirlar).
class AjandaEkran : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // Copied before the service screens are added, so TearDown can put back the registry as it
        // was.
        m_kayit = EkranKaydi();
        fnk_ServisEkranlariniKaydet(EkranKaydi());
        // Has to follow the registration above, which installs the program's own event dialog; in
        // the other order that one would open and wait for a user.
        takvim::fnk_OlayDialoguKur([this](QWidget* p) { return new KayitliDialog(acilanlar, p); });
    }
    void TearDown() override
    {
        // Lifts the write failure even when a test stopped early at an ASSERT, before anything
        // else works with the tables.
        yazmaHatasiKaldir();
        // Both screens outlive the test, so a selection or an open window would carry over into
        // the next one. The cast gives the two list entries one pointer type.
        for (TFrmAjandaMain* f : { &FrmAjandaMain(), static_cast<TFrmAjandaMain*>(&frmRandevuMain()) }) {
            f->takvimi()->secimiTemizle();
            f->hide();
        }
        // The installed function captures this fixture and must not remain once the fixture is
        // destroyed.
        takvim::fnk_OlayDialoguKur({});
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }

    // Built with the system prefix, not that of the active company, so the rows of all companies
    // and periods lie in one table.
    static QString tablo() { return SistemTabloOnEki + u"FAjanda"_s; }

    // A simple event of a kind; its id.
    static int olay(const QString& tur, const QString& konu, const QDateTime& bas, const QDateTime& bit)
    {
        // The times are written to both pairs of columns, START and FINISH as well as ACTUALSTART
        // and ACTUALFINISH, so the two never disagree in the test data. Returns the id of the row.
        return satirEkle(tablo(),
            { { u"CAPTION"_s, konu }, { u"AJANDA_TURKODU"_s, tur }, { u"TYPE"_s, 0 }, { u"OPTIONS"_s, 2 },
                { u"START"_s, bas }, { u"FINISH"_s, bit }, { u"ACTUALSTART"_s, bas }, { u"ACTUALFINISH"_s, bit },
                { u"SIRKETDONEMEKI"_s, AktifTabloOnEki } });
    }
    // A snapshot for comparing the table before and after a command. It holds subject and start,
    // so a deleted or a moved event shows up, and the order by id keeps the rows in the order they
    // were inserted.
    static QStringList satirlar()
    {
        return queryRows(conn(), u"SELECT CAPTION, START FROM "_s + tablo() + u" ORDER BY AJANDAID"_s);
    }

    // The screen of a menu code, opened as the menu opens it.
    static TFrmAjandaMain& ac(int kod)
    {
        fnkMenuSEC(kod);
        // Any code but 5102 yields the agenda, so the helper is meant for 5101 and 5102 alone.
        return kod == 5102 ? static_cast<TFrmAjandaMain&>(frmRandevuMain()) : FrmAjandaMain();
    }
    static QStringList gorunenler(TFrmAjandaMain& f)
    {
        QStringList l;
        for (const takvim::Olay& o : f.takvimi()->olaylar())
            l << o.konu;
        return l;
    }
    // Selects the shown events with these subjects.
    static void sec(TFrmAjandaMain& f, const QStringList& konular)
    {
        // Clears first, so that exactly the named events end up selected; an empty list leaves
        // none. Events are matched by subject, which is why the tests give each a different one.
        f.takvimi()->secimiTemizle();
        for (const takvim::Olay& o : f.takvimi()->olaylar())
            if (konular.contains(o.konu))
                f.takvimi()->olaySec(o, true);
    }

    // Subjects of the events opened in the editor, in order. Filled by KayitliDialog; gtest
    // creates a new fixture for each test, so it starts empty.
    QStringList acilanlar;

private:
    TEkranKaydi m_kayit;
};

// Read once, so that the events written and the dates expected refer to the same day throughout
// the run.
const QDate kBugun = QDate::currentDate();

// A control of the screen by its name.
template <class T> T* k(QWidget& f, const char* ad)
{
    T* w = f.findChild<T*>(QString::fromLatin1(ad));
    // A missing control is reported by name here. It cannot be an ASSERT, because the function
    // returns a value.
    EXPECT_NE(w, nullptr) << ad;
    return w;
}

TEST_F(AjandaEkran, EachScreenOpensOnTodayInTheWeekViewWithTheEventsOfItsKind)
{
    olay(u"AJANDA"_s, u"Tedarikçi araması"_s, QDateTime(kBugun, QTime(10, 0)), QDateTime(kBugun, QTime(11, 0)));
    olay(u"RANDEVU"_s, u"Müşteri görüşmesi"_s, QDateTime(kBugun, QTime(14, 0)), QDateTime(kBugun, QTime(15, 0)));
    // A note of another company and period shows too: the table is the program's, not the company's.
    satirEkle(tablo(),
        { { u"CAPTION"_s, u"Başka şirketin notu"_s }, { u"AJANDA_TURKODU"_s, u"AJANDA"_s }, { u"OPTIONS"_s, 2 },
            { u"START"_s, QDateTime(kBugun, QTime(12, 0)) }, { u"FINISH"_s, QDateTime(kBugun, QTime(13, 0)) },
            { u"ACTUALSTART"_s, QDateTime(kBugun, QTime(12, 0)) },
            { u"ACTUALFINISH"_s, QDateTime(kBugun, QTime(13, 0)) }, { u"SIRKETDONEMEKI"_s, u"vq_09_01_"_s },
            { u"SIRKETID_TEXT"_s, u"9"_s }, { u"DONEMID_TEXT"_s, u"1"_s } });

    struct Durum {
        int kod;
        const char* ad;
        QString baslik, pencere;
        QStringList gorunen;
    };
    const Durum durumlar[] = {
        { 5101, "FrmAjandaMain", u"Ajanda"_s, u"Ajanda"_s, { u"Tedarikçi araması"_s, u"Başka şirketin notu"_s } },
        { 5102, "frmRandevuMain", u"Randevu"_s, u"Kordavin Randevu"_s, { u"Müşteri görüşmesi"_s } },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.kod);
        TFrmAjandaMain& f = ac(d.kod);
        // Moved away before it shows again: every show starts anew.
        f.takvimi()->setSecim(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        f.takvimi()->setGorunum(takvim::Gorunum::Ay);
        k<ui::DateEdit>(f, "edtTarihGit")->setDate(QDate(2024, 3, 15));
        // Hidden first, so that the second menu call is a new show and not just a call on a window
        // already open.
        f.hide();
        fnkMenuSEC(d.kod);

        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.objectName(), QString::fromLatin1(d.ad));
        EXPECT_EQ(f.windowTitle(), d.pencere);
        EXPECT_EQ(k<QLabel>(f, "lblBaslik")->text(), d.baslik);
        EXPECT_EQ(f.takvimi()->gorunum(), takvim::Gorunum::Hafta);
        // The selection goes to today at the start of working hours, not to the present time.
        EXPECT_EQ(f.takvimi()->secimBaslangici(), QDateTime(kBugun, f.takvimi()->isBaslangici()));
        EXPECT_EQ(k<ui::DateEdit>(f, "edtTarihGit")->date(), kBugun);
        QStringList gorunen = gorunenler(f);
        // Both lists are sorted, as the test is about which events show and not about their order.
        gorunen.sort();
        QStringList beklenen = d.gorunen;
        beklenen.sort();
        EXPECT_EQ(gorunen, beklenen);
    }
    // Showing again hands back the one existing screen and does not create another.
    EXPECT_EQ(FrmAjandaMain().fnk_Show(), &FrmAjandaMain());
}

TEST_F(AjandaEkran, EditAndDeleteRunOnExactlyOneSelectedEvent)
{
    const QDateTime on(kBugun, QTime(10, 0));
    olay(u"AJANDA"_s, u"Banka"_s, on, on.addSecs(3600));
    // Runs from 10:30 to 11:30 and so overlaps the first event, which lasts from 10:00 to 11:00.
    olay(u"AJANDA"_s, u"Muhasebeci"_s, on.addSecs(1800), on.addSecs(5400));
    TFrmAjandaMain& f = ac(5101);
    const QStringList once = satirlar();
    // The two messages differ only after the first sentence: a carriage return and a space here, a
    // space alone for delete.
    const QString duzeltMesaji = u"Ajanda notu seçilmemiş veya birden fazla seçilmiş. \rLütfen Bir Olay seçin."_s;
    const QString silMesaji = u"Ajanda notu seçilmemiş veya birden fazla seçilmiş. Lütfen Bir Olay seçin."_s;

    // No event and two events: both must give the message and leave the editor unopened and the
    // table unchanged.
    for (const QStringList& secili : { QStringList {}, QStringList { u"Banka"_s, u"Muhasebeci"_s } }) {
        SCOPED_TRACE(secili.join(u',').toStdString());
        sec(f, secili);
        Dialogs::ScriptedAnswers cevaplar;
        QTest::mouseClick(k<QToolButton>(f, "nbiDuzelt"), Qt::LeftButton);
        QTest::mouseClick(k<QToolButton>(f, "nbiSil"), Qt::LeftButton);
        EXPECT_EQ(cevaplar.texts(), QStringList({ duzeltMesaji, silMesaji }));
        EXPECT_TRUE(acilanlar.isEmpty());
        EXPECT_EQ(satirlar(), once);
    }

    sec(f, { u"Muhasebeci"_s });
    Dialogs::ScriptedAnswers cevaplar;
    // Answers yes to what the delete command asks. The edit before it asks nothing of the table,
    // since the recording dialog always ends as cancelled.
    cevaplar.setDefaultAnswer(Dialogs::mrYes);
    QTest::mouseClick(k<QToolButton>(f, "nbiDuzelt"), Qt::LeftButton);
    EXPECT_EQ(acilanlar, QStringList { u"Muhasebeci"_s });
    QTest::mouseClick(k<QToolButton>(f, "nbiSil"), Qt::LeftButton);
    // The first row of the snapshot is "Banka", which was inserted first; the second, the selected
    // event, must be gone.
    EXPECT_EQ(satirlar(), once.mid(0, 1));
    EXPECT_EQ(gorunenler(f), QStringList { u"Banka"_s });
}

TEST_F(AjandaEkran, EveryViewControlGivesItsViewAndKeepsTheSelectedDay)
{
    TFrmAjandaMain& f = ac(5102);
    // A day in the past, so that a control jumping to today instead of keeping the selection would
    // be noticed.
    const QDateTime secim(QDate(2024, 3, 15), QTime(9, 0));
    f.takvimi()->setSecim(secim, secim.addSecs(1800));

    struct Kontrol {
        const char* ad;
        QString yazi; // caption or tooltip
        takvim::Gorunum gorunum;
    };
    using G = takvim::Gorunum;
    // The first six entries must stay in the order of the view numbers 0 to 5, because the loop
    // uses the view as an index into this table. The entries after them are the left menu's
    // controls for the same views.
    const Kontrol kontroller[] = {
        { "btnGunluk", u"Günlük"_s, G::Gun },
        { "btnIsHaftasi", u"Çalışma haftası"_s, G::IsHaftasi },
        { "btnHaftalik", u"Haftalık"_s, G::Hafta },
        { "btnAylik", u"Aylık"_s, G::Ay },
        { "btnYillik", u"Yıllık"_s, G::Yil },
        { "btnZamanCizelgesi", u"Zaman çizelgesi"_s, G::ZamanCizelgesi },
        { "nbiGunluk", u"Günlük"_s, G::Gun },
        { "nbiHafta", u"1 Hafta"_s, G::Hafta },
        { "nbiAy", u"1 ay"_s, G::Ay },
        { "nbiYillik", u"1 Yıllık"_s, G::Yil },
        { "nbiGanttListe", u"Gantt Liste"_s, G::ZamanCizelgesi },
    };
    for (const Kontrol& kt : kontroller) {
        SCOPED_TRACE(kt.ad);
        auto* b = f.findChild<QToolButton*>(QString::fromLatin1(kt.ad));
        ASSERT_NE(b, nullptr);
        // Buttons without a caption carry their name in the tooltip, so that is compared instead.
        EXPECT_EQ(b->text().isEmpty() ? b->toolTip() : b->text(), kt.yazi);
        // Puts another view on first, so the click has something to change: the month for most
        // controls, the day for those that give the month.
        f.fnk_ajandaGosterTuru(int(kt.gorunum == G::Ay ? G::Gun : G::Ay));
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(f.takvimi()->gorunum(), kt.gorunum);
        // The upper button of the view must be checked whichever control was used. For nbiAy the
        // view number is 3, and entry 3 is btnAylik.
        EXPECT_TRUE(k<QToolButton>(f, kontroller[int(kt.gorunum)].ad)->isChecked());
        EXPECT_EQ(f.takvimi()->secimBaslangici(), secim);
        // Together with the next check: the visible range starts no later than the selected day
        // and ends after the selected time.
        EXPECT_LE(f.takvimi()->gorunenBaslangic().date(), secim.date());
        EXPECT_GT(f.takvimi()->gorunenBitis(), secim);
    }
    // The time grid shows the selected day alone.
    EXPECT_EQ(f.takvimi()->gorunenBaslangic().date(), secim.date());
    EXPECT_LE(f.takvimi()->gorunenBitis(), QDateTime(secim.date().addDays(1), QTime(0, 0)));
    // A number outside 0 to 5 changes nothing.
    f.fnk_ajandaGosterTuru(6);
    EXPECT_EQ(f.takvimi()->gorunum(), G::ZamanCizelgesi);
}

TEST_F(AjandaEkran, TheGoToDateBoxSelectsTheDayAtTheWorkStartInTheWeekView)
{
    // The event is on the day after the date typed below. It can show only if the whole week is
    // displayed and not just the chosen day.
    olay(u"AJANDA"_s, u"Fuar"_s, QDateTime(QDate(2025, 5, 21), QTime(9, 0)),
        QDateTime(QDate(2025, 5, 21), QTime(17, 0)));
    TFrmAjandaMain& f = ac(5101);
    // Number 3 is the month view, so the week view expected below has to come from the date box.
    f.fnk_ajandaGosterTuru(3);
    ui::DateEdit* e = k<ui::DateEdit>(f, "edtTarihGit");
    e->setFocus();
    // Selects the date already there, so the typed one replaces it instead of being mixed into it.
    e->selectAll();
    QTest::keyClicks(e, u"20.05.2025"_s);
    e->commitText();

    EXPECT_EQ(f.takvimi()->gorunum(), takvim::Gorunum::Hafta);
    EXPECT_EQ(f.takvimi()->secimBaslangici(), QDateTime(QDate(2025, 5, 20), f.takvimi()->isBaslangici()));
    EXPECT_EQ(gorunenler(f), QStringList { u"Fuar"_s });
}

TEST_F(AjandaEkran, TheLeftMenuKeepsRemindersOnAndThePanelAndSmartRefreshSwitch)
{
    TFrmAjandaMain& f = ac(5101);
    ASSERT_TRUE(f.hatirlatici()->etkin());
    const QRegularExpression menuOgesi(u"^nbi"_s);
    // Presses each item of the left menu in turn; none may switch the reminders off. The prepared
    // answer, no, keeps any question from stopping the test.
    for (QToolButton* b : k<QWidget>(f, "pnlSolMenu")->findChildren<QToolButton*>(menuOgesi)) {
        Dialogs::ScriptedAnswers cevaplar;
        cevaplar.setDefaultAnswer(Dialogs::mrNo);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(f.hatirlatici()->etkin()) << b->objectName().toStdString();
    }

    // The first press hides the panel and the second brings it back, which also leaves the screen
    // as it was.
    QTest::mouseClick(k<QToolButton>(f, "btnMenu"), Qt::LeftButton);
    EXPECT_FALSE(k<QWidget>(f, "pnlSolMenu")->isVisible());
    QTest::mouseClick(k<QToolButton>(f, "btnMenu"), Qt::LeftButton);
    EXPECT_TRUE(k<QWidget>(f, "pnlSolMenu")->isVisible());

    EXPECT_TRUE(f.takvimi()->akilliYenileme());
    k<QCheckBox>(f, "chkAkilliYenileme")->click();
    EXPECT_FALSE(f.takvimi()->akilliYenileme());
    // Switched back on, as the screen and its setting outlive this test.
    k<QCheckBox>(f, "chkAkilliYenileme")->click();
}

TEST_F(AjandaEkran, ADueReminderShowsAndItsOpenCommandOpensTheEventInTheEditor)
{
    // With the clock at 9:50, the event runs from 10:00 (600 s later) to 11:00 (4200 s later). The
    // reminder is 15 minutes ahead, at 9:45, which is the 300 s subtracted below, so it has been
    // due for five minutes.
    const QDateTime simdi(kBugun, QTime(9, 50));
    const int id = olay(u"RANDEVU"_s, u"Servis teslimi"_s, simdi.addSecs(600), simdi.addSecs(4200));
    conn().exec(u"UPDATE "_s + tablo() + u" SET OPTIONS=6, REMINDERDATE=?, REMINDERMINUTES=15 WHERE AJANDAID=?"_s,
        { simdi.addSecs(-300), id });
    TFrmAjandaMain& f = ac(5102);
    takvim::Hatirlatici* h = f.hatirlatici();
    // Gives the reminder a fixed clock, so the result does not depend on when the test runs. The
    // time is captured by value because the screen lives longer than this local.
    h->setSaat([simdi] { return simdi; });
    // Runs the check at once instead of waiting for the reminder's own timing.
    h->denetle();

    auto* pencere = f.findChild<QDialog*>(u"HatirlatmaPenceresi"_s);
    ASSERT_NE(pencere, nullptr);
    EXPECT_TRUE(pencere->isVisible());
    auto* liste = k<QTreeWidget>(*pencere, "lstHatirlatmalar");
    ASSERT_EQ(liste->topLevelItemCount(), 1);
    // The open command needs to know which reminder is meant, so the only line is made current
    // before the click.
    liste->setCurrentItem(liste->topLevelItem(0));
    k<QPushButton>(*pencere, "btnAc")->click();
    EXPECT_EQ(acilanlar, QStringList { u"Servis teslimi"_s });
    // The window belongs to the screen, which is kept, and would otherwise still be open in later
    // tests.
    pencere->hide();
}

TEST_F(AjandaEkran, AMoveTheTableRefusesIsReportedAndTheStoredTimeShows)
{
    const QDateTime on(kBugun, QTime(10, 0));
    olay(u"AJANDA"_s, u"Kargo"_s, on, on.addSecs(3600));
    TFrmAjandaMain& f = ac(5101);
    ASSERT_EQ(gorunenler(f), QStringList { u"Kargo"_s });
    const QStringList once = satirlar();

    // Set up only now: the event had to be written and the screen opened while the table still
    // accepted changes. TearDown removes the failure.
    yazmaHatasiKur(1, { tablo() });
    Dialogs::ScriptedAnswers cevaplar;
    // Tries to move the event from 10:00-11:00 to 12:00-13:00; false tells the caller that the
    // move did not take place.
    EXPECT_FALSE(f.takvimi()->olayTasi(f.takvimi()->olaylar().front(), on.addSecs(7200), on.addSecs(10800)));

    ASSERT_EQ(cevaplar.shown().size(), 1u);
    EXPECT_EQ(cevaplar.shown().front().kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(cevaplar.texts().front().startsWith(u"Değişiklik kaydedilemedi.\r\n"_s));
    // Longer than the fixed first line, so a reason must follow it.
    EXPECT_GT(cevaplar.texts().front().size(), int(u"Değişiklik kaydedilemedi.\r\n"_s.size()));
    EXPECT_EQ(satirlar(), once);
    ASSERT_EQ(f.takvimi()->olaylar().size(), 1u);
    // The calendar must fall back to 10:00 and not keep showing the time that was refused.
    EXPECT_EQ(f.takvimi()->olaylar().front().baslangic, on);
}

} // namespace
