// The agenda and the appointment book on the display: each opened from the menu (5101, 5102), an
// event made by a double click on the day view and the editor, dragged to a later time, selected
// and deleted from the left menu, with the table and the calendar checked after each step; a
// weekly event's end chosen on the repeat page.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/takvim/GorunumTabani.h"
#include "platform/ui/takvim/Hatirlatici.h"
#include "platform/ui/takvim/Takvim.h"
#include "platform/ui/takvim/Tekrar.h"
#include "servis/AjandaDeposu.h"
#include "servis/FAjandaMainU.h"
#include "servis/ServisEkranlari.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/servis/ServisDbTest.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Drives the agenda screens with mouse and key events inside the real main window, on top of a
// test database. SetUp stores a person for the editor to offer, registers the screens and then
// builds the window; TearDown undoes this in reverse. satirlar() reads what was stored and
// gorunenler() what the calendar holds, both as text to the minute, so a change that reached only
// one of them shows up. The modal editor is handled by a callback set up before the double click
// that opens it, and the callback hands the times it saw back to the test. Pictures are an
// optional side path that must leave the table and the editor as it found them.
class AjandaYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"AYŞE YILMAZ"_s }, { u"CARIHESAPTURID"_s, 1 } });
        // The registry is global to the process, so it is copied before the screens are added;
        // TearDown puts the copy back and later tests see the earlier set.
        m_kayit = EkranKaydi();
        fnk_ServisEkranlariniKaydet(EkranKaydi());
        // Built last: the window connects the menu dispatcher to its pages, and the tests open
        // their screens through that dispatcher.
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The window goes first because its destructor hides the docked screens and takes them out
        // of their pages, which has to happen while the base fixture is still up.
        ana.reset();
        EkranKaydi() = m_kayit;
        ServisDbTest::TearDown();
    }

    static QString tablo() { return SistemTabloOnEki + u"FAjanda"_s; }
    static QString zaman(const QDateTime& z) { return z.toString(u"yyyy-MM-dd HH:mm"_s); }
    // "subject|kind|start|end|person|account" of every stored row.
    static QStringList satirlar()
    {
        QStringList l;
        // Ordered by key so that the list can be compared as a whole. No filter on the kind: rows
        // of both screens come back, so a leftover of one would fail the checks of the other.
        auto st = conn().query(u"SELECT CAPTION, AJANDA_TURKODU, START, FINISH, PERSONELADI, CARIUNVAN FROM "_s
            + tablo() + u" ORDER BY AJANDAID"_s);
        // Start and end are stored as numeric dates and converted before formatting. An event
        // without an account ends in a bare separator, as in "Banka ödemesi|AJANDA|2026-03-10
        // 10:00|2026-03-10 10:30|AYŞE YILMAZ|".
        while (st->next())
            l << QStringList { st->value(0).toString(), st->value(1).toString(),
                zaman(fromJetDate(st->value(2).toDouble())), zaman(fromJetDate(st->value(3).toDouble())),
                st->value(4).toString(), st->value(5).toString() }
                     .join(u'|');
        return l;
    }
    static QStringList gorunenler(TFrmAjandaMain& f)
    {
        QStringList l;
        for (const takvim::Olay& o : f.takvimi()->olaylar())
            l << o.konu + u' ' + zaman(o.baslangic) + u'-' + zaman(o.bitis);
        return l;
    }
    // Gives null when the active view is not of this base, so callers assert on it. Ask for it
    // after switching the view, since the result belongs to the view active at that moment.
    static takvim::GorunumTabani* gorunum(TFrmAjandaMain& f)
    {
        return qobject_cast<takvim::GorunumTabani*>(f.takvimi()->aktifGorunum());
    }

    // With ZELVO_EKRAN_KLASORU set, the screen as the user sees it.
    void ekranResmiAjanda(const QString& ad) const
    {
        const QByteArray klasor = qgetenv("ZELVO_EKRAN_KLASORU");
        if (klasor.isEmpty())
            return;
        // Lets pending show and paint events run first; otherwise the grab could catch a
        // half-drawn window.
        QCoreApplication::processEvents();
        const QRect r = ana->ana.frameGeometry();
        // Window 0 means the screen itself, cut to the main window's frame, so a dialog lying over
        // the window is in the picture too.
        QGuiApplication::primaryScreen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(QString::fromLocal8Bit(klasor) + u'/' + ad);
    }
    // Guards the steps that exist only for pictures and change state on the way; a normal run
    // skips them.
    static bool resimIsteniyor() { return !qgetenv("ZELVO_EKRAN_KLASORU").isEmpty(); }

    // Sample events of the shown week through the screen's storage: two overlapping meetings, an
    // all-day fair and a weekly visit.
    static void ornekOlaylar(TFrmAjandaMain& f)
    {
        // Monday of the current week: dayOfWeek() runs from 1 to 7, so a Wednesday adds 1 - 3 = -2
        // days and a Sunday 1 - 7 = -6.
        const QDate pzt = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
        // Starts from the storage's own new event, sets the common fields, and calls ayar last so
        // that it can override any of them before the event is saved.
        auto ekle = [&](const QString& konu, const QDateTime& bas, const QDateTime& bit, int renk,
                        const std::function<void(takvim::Olay&)>& ayar = {}) {
            takvim::Olay o = f.depo()->yeniOlay(bas, bit);
            o.konu = konu;
            o.yer = u"Merkez ofis"_s;
            o.etiketRengi = renk;
            if (ayar)
                ayar(o);
            QString hata;
            EXPECT_TRUE(f.depo()->kaydet(o, hata)) << hata.toStdString();
        };
        ekle(u"Bayi toplantısı"_s, QDateTime(pzt.addDays(1), QTime(9, 0)), QDateTime(pzt.addDays(1), QTime(11, 0)),
            0x6fa8dc);
        // Shares 10:00 to 11:00 on Tuesday with the meeting above, so the views have to lay out
        // two events at the same time.
        ekle(u"Tedarikçi görüşmesi"_s, QDateTime(pzt.addDays(1), QTime(10, 0)),
            QDateTime(pzt.addDays(1), QTime(11, 30)), 0xf6b26b);
        // From Wednesday's midnight to Friday's midnight, which is two whole days.
        ekle(u"İzmir fuarı"_s, pzt.addDays(2).startOfDay(), pzt.addDays(4).startOfDay(), 0x93c47d,
            [](takvim::Olay& o) { o.secenekAyarla(takvim::TumGun, true); });
        // Due to remind now: it starts in ten minutes, reminded a quarter of an hour before.
        const QDateTime yakin = QDateTime::currentDateTime().addSecs(600);
        // The reminder time is 600 - 900 = -300 seconds from now, five minutes ago, so it is
        // already due when the pictures ask for the reminder window.
        ekle(u"Kargo teslimi"_s, yakin, yakin.addSecs(1800), 0xe06666, [](takvim::Olay& o) {
            o.secenekAyarla(takvim::Hatirlatma, true);
            o.hatirlatmaDakika = 15;
            o.hatirlatmaZamani = o.baslangic.addSecs(-900);
        });
        ekle(u"Haftalık depo sayımı"_s, QDateTime(pzt, QTime(14, 0)), QDateTime(pzt, QTime(15, 0)), 0x8e7cc3,
            [](takvim::Olay& o) {
                // The rule is kept as text made from the rule and the event's start, and the event
                // is marked as a pattern. The start is a Monday, one of the two days in the mask
                // (0x1 | 0x8 = 0x9).
                takvim::TekrarKurali k;
                k.siklik = takvim::Siklik::Haftalik;
                k.haftaGunleri = 0x1 | 0x8; // Monday and Thursday
                o.tur = takvim::OlayTuru::Desen;
                o.tekrarBilgisi = takvim::fnk_TekrarYaz(k, o.baslangic);
            });
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(AjandaYolculuk, AnEventIsMadeByDoubleClickDraggedAndDeletedOnBothScreens)
{
    // What differs between the two screens. An empty cari means the editor must hide its account
    // panel; otherwise the name is the account expected to be chosen already, as the test never
    // picks one.
    struct Ekran {
        int kod;
        QString sayfa, tur, konu, cari, resim;
    };
    const Ekran ekranlar[] = {
        { 5101, u"Ajanda"_s, u"AJANDA"_s, u"Banka ödemesi"_s, QString(), u"ajanda"_s },
        { 5102, u"Kordavin Randevu"_s, u"RANDEVU"_s, u"Müşteri ziyareti"_s, u"ALFA TİCARET 12"_s, u"randevu"_s },
    };
    // Both screens share one table, and the checks compare its entire content, so each pass has to
    // leave it empty for the next.
    for (const Ekran& e : ekranlar) {
        SCOPED_TRACE(e.kod);
        fnkMenuSEC(e.kod);
        TFrmAjandaMain& f = e.kod == 5101 ? FrmAjandaMain() : static_cast<TFrmAjandaMain&>(frmRandevuMain());
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 3000));
        EXPECT_EQ(ana->onSayfa(), e.sayfa);
        EXPECT_EQ(f.takvimi()->gorunum(), takvim::Gorunum::Hafta);

        gui::tikla(c<QToolButton>(f, "btnGunluk"));
        ASSERT_EQ(f.takvimi()->gorunum(), takvim::Gorunum::Gun);
        takvim::GorunumTabani* g = gorunum(f);
        ASSERT_NE(g, nullptr);

        // A double click on an empty slot opens the editor on that time.
        QString bas, bit;
        // Set up before the double click because the editor is modal. bas and bit are read from
        // its boxes instead of being worked out, as the time under the mouse depends on the size
        // and scroll position of the view.
        gui::modalda([&](QDialog& d) {
            EXPECT_EQ(c<QLabel>(d, "lblAjanda_TurKodu")->text(), e.tur);
            EXPECT_EQ(c<QWidget>(d, "pnl_CariSec")->isVisible(), !e.cari.isEmpty());
            EXPECT_EQ(c<QComboBox>(d, "cbPersonelSec")->currentText(), u"AYŞE YILMAZ"_s);
            if (!e.cari.isEmpty())
                EXPECT_EQ(c<QComboBox>(d, "cb_carihesapSec")->currentText(), e.cari);
            auto* konu = c<QLineEdit>(d, "edtKonu");
            EXPECT_TRUE(gui::odakta(konu));
            gui::yaz(e.konu);
            bas = zaman(QDateTime(
                c<ui::DateEdit>(d, "edtBaslangicTarihi")->date(), c<ui::TimeEdit>(d, "edtBaslangicSaati")->time()));
            bit = zaman(
                QDateTime(c<ui::DateEdit>(d, "edtBitisTarihi")->date(), c<ui::TimeEdit>(d, "edtBitisSaati")->time()));
            ekranResmiAjanda(e.resim + u"-editor.png"_s);
            // The repeat box is cleared and the first page brought back afterwards, so the event
            // saved below is the same with or without pictures.
            if (resimIsteniyor()) {
                auto* sayfalar = c<QTabWidget>(d, "tabSayfalar");
                sayfalar->setCurrentIndex(1);
                auto* tekrarla = c<QCheckBox>(d, "chkTekrarla");
                tekrarla->setChecked(true);
                ekranResmiAjanda(e.resim + u"-tekrar.png"_s);
                tekrarla->setChecked(false);
                sayfalar->setCurrentIndex(0);
            }
            gui::tikla(c<QPushButton>(d, "btnTamam"));
        });
        const QPoint bos(g->viewport()->width() * 2 / 3, g->viewport()->height() / 3);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, bos);
        // Still empty if the editor never opened; stopping here keeps the later comparisons from
        // failing for an unclear reason.
        ASSERT_FALSE(bas.isEmpty());
        const QString hisse = u"|"_s + e.tur + u"|"_s;
        EXPECT_EQ(satirlar(), QStringList { e.konu + hisse + bas + u'|' + bit + u"|AYŞE YILMAZ|"_s + e.cari });
        ASSERT_EQ(gorunenler(f), QStringList { e.konu + u' ' + bas + u'-' + bit });

        // Dragged down by its own height: it starts where it ended.
        const takvim::Olay olay = f.takvimi()->olaylar().front();
        const QRect kutu = g->olayAlani(olay).value();
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, kutu.center());
        QTest::mouseMove(g->viewport(), kutu.center() + QPoint(0, kutu.height() / 2));
        QTest::mouseMove(g->viewport(), kutu.center() + QPoint(0, kutu.height()));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, kutu.center() + QPoint(0, kutu.height()));
        // The length must survive the move. An event from 10:00 to 10:30 lasts 1800 seconds, so it
        // is expected from 10:30 to 11:00.
        const qint64 sure = olay.baslangic.secsTo(olay.bitis);
        const QString yeniBas = zaman(olay.bitis), yeniBit = zaman(olay.bitis.addSecs(sure));
        EXPECT_EQ(gorunenler(f), QStringList { e.konu + u' ' + yeniBas + u'-' + yeniBit });
        EXPECT_EQ(satirlar(), QStringList { e.konu + hisse + yeniBas + u'|' + yeniBit + u"|AYŞE YILMAZ|"_s + e.cari });

        // Selected with a click, deleted from the left menu.
        gui::tikla(c<QToolButton>(f, "btnGunluk"));
        // The rectangle is asked for again, since the drag moved the event away from kutu.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->olayAlani(f.takvimi()->olaylar().front())->center());
        ASSERT_EQ(f.takvimi()->seciliOlaylar().size(), 1u);
        {
            // No answers are scripted, and the empty list of shown messages proves that deleting
            // asks nothing.
            Dialogs::ScriptedAnswers soruYok;
            gui::tikla(c<QToolButton>(f, "nbiSil"));
            EXPECT_TRUE(soruYok.shown().empty());
        }
        EXPECT_TRUE(satirlar().isEmpty());
        EXPECT_TRUE(f.takvimi()->olaylar().empty());

        if (resimIsteniyor()) {
            ornekOlaylar(f);
            // The samples went straight to the storage, so the calendar has to reload. The day
            // then selected is Tuesday, which holds the overlapping meetings.
            f.takvimi()->yenile();
            f.takvimi()->gunuSec(QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek()).addDays(1));
            const char* adlar[]
                = { "btnGunluk", "btnIsHaftasi", "btnHaftalik", "btnAylik", "btnYillik", "btnZamanCizelgesi" };
            for (const char* ad : adlar) {
                gui::tikla(c<QToolButton>(f, ad));
                // The file name comes from the button's name without its first three letters:
                // "btnGunluk" on the first screen gives "ajanda-gunluk.png".
                ekranResmiAjanda(e.resim + u'-' + QString::fromLatin1(ad).mid(3).toLower() + u".png"_s);
            }
            f.hatirlatici()->denetle();
            auto* hatirlatma = f.findChild<QDialog*>(u"HatirlatmaPenceresi"_s);
            ASSERT_TRUE(hatirlatma && hatirlatma->isVisible());
            ekranResmiAjanda(e.resim + u"-hatirlatma.png"_s);
            hatirlatma->hide();
            // Removes the samples, which would otherwise break the exact row comparison on the
            // second screen.
            conn().exec(u"DELETE FROM "_s + tablo());
            f.takvimi()->yenile();
        }
        // The close icon closes the page after the main window's question.
        const int sayfa = ana->sayfalar()->count();
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(f, "btnKapat"));
        EXPECT_EQ(evet.texts(), QStringList { f.windowTitle() + u"\rKapatmak istiyor musunuz?"_s });
        EXPECT_EQ(ana->sayfalar()->count(), sayfa - 1);
        EXPECT_FALSE(f.isVisible());
    }
}

// A weekly event made in the editor: the end choices of its repeat are one choice, a click on the
// one that is on keeps it on, and the table keeps the end last chosen.
TEST_F(AjandaYolculuk, TheRepeatingEventKeepsTheEndLastChosen)
{
    fnkMenuSEC(5101);
    TFrmAjandaMain& f = FrmAjandaMain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 3000));
    gui::tikla(c<QToolButton>(f, "btnGunluk"));
    takvim::GorunumTabani* g = gorunum(f);
    ASSERT_NE(g, nullptr);
    // The navigator's two pages show their six weeks whole in the 1280x800 window.
    for (QCalendarWidget* ay : f.takvimi()->gezgin()->findChildren<QCalendarWidget*>()) {
        // Nothing is cut off when the bottom edge of the last row lies within the viewport and row
        // 0 is still at the top, meaning the table is not scrolled.
        auto* tablo = ay->findChild<QTableView*>();
        ASSERT_NE(tablo, nullptr);
        const int son = tablo->model()->rowCount() - 1;
        EXPECT_LE(tablo->rowViewportPosition(son) + tablo->rowHeight(son), tablo->viewport()->height());
        EXPECT_EQ(tablo->rowAt(0), 0);
    }

    // Filled in by the editor callback. A date still invalid after the double click means the
    // editor was not reached.
    QDate gun;
    gui::modalda([&](QDialog& d) {
        EXPECT_TRUE(gui::odakta(c<QLineEdit>(d, "edtKonu")));
        gui::yaz(u"Haftalık depo sayımı"_s);
        gun = c<ui::DateEdit>(d, "edtBaslangicTarihi")->date();
        auto* sayfalar = c<QTabWidget>(d, "tabSayfalar");
        QTabBar* sekmeler = sayfalar->tabBar();
        QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(1).center());
        ASSERT_EQ(sayfalar->currentIndex(), 1);
        gui::isaretle(c<QCheckBox>(d, "chkTekrarla"));
        EXPECT_EQ(c<QComboBox>(d, "cbSiklik")->currentText(), u"Haftalık"_s);

        auto* yok = c<QRadioButton>(d, "rbBitisYok");
        auto* adetle = c<QRadioButton>(d, "rbAdet");
        auto* tarihle = c<QRadioButton>(d, "rbBitisTarihi");
        // Lists every choice that is on, so comparing it with a single name rules out both none
        // and two at once.
        const auto secili = [&] {
            QStringList l;
            for (QRadioButton* r : { yok, adetle, tarihle })
                if (r->isChecked())
                    l << r->objectName();
            return l;
        };
        EXPECT_EQ(secili(), QStringList { u"rbBitisYok"_s });
        gui::isaretle(tarihle);
        // An end date ten weeks on is typed although it is not the final choice; it must leave no
        // trace in the stored rule.
        gui::kutuyaYaz(c<ui::DateEdit>(d, "edtTekrarBitis"), gun.addDays(70).toString(u"dd.MM.yyyy"_s));
        EXPECT_EQ(secili(), QStringList { u"rbBitisTarihi"_s });
        gui::isaretle(yok);
        // The second click is the point: it lands on a choice already on and must not switch it
        // off.
        gui::isaretle(yok);
        EXPECT_EQ(secili(), QStringList { u"rbBitisYok"_s });
        gui::isaretle(adetle);
        gui::kutuyaYaz(c<QSpinBox>(d, "spnAdet"), u"4"_s);
        EXPECT_EQ(secili(), QStringList { u"rbAdet"_s });
        ekranResmiAjanda(u"ajanda-tekrar-bitis.png"_s);
        gui::tikla(c<QPushButton>(d, "btnTamam"));
    });
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(g->viewport()->width() * 2 / 3, g->viewport()->height() / 3));
    ASSERT_TRUE(gun.isValid());
    // Indexed by dayOfWeek() - 1, Monday first: a Wednesday is 3, giving "WE" and the rule
    // "RRULE:FREQ=WEEKLY;COUNT=4;BYDAY=WE".
    static const char* gunler[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };
    auto st = conn().query(u"SELECT CAPTION, RECURRENCEINFO FROM "_s + tablo());
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"Haftalık depo sayımı"_s);
    // The full text is compared, so an end date left over from the earlier choice would fail here
    // as well as a wrong count.
    EXPECT_EQ(st->value(1).toString(),
        u"RRULE:FREQ=WEEKLY;COUNT=4;BYDAY="_s + QString::fromLatin1(gunler[gun.dayOfWeek() - 1]));
    // The series is one row carrying its rule, not a row for each of the four visits.
    EXPECT_FALSE(st->next());

    // Answers the main window's closing question, which would otherwise wait for a user.
    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(f, "btnKapat"));
}

} // namespace
