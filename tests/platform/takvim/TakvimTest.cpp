// The scheduler control driven offscreen like a user: views, selection, the mouse, the navigator.
#include "platform/ui/takvim/Takvim.h"
#include "platform/takvim/BellekDeposu.h"
#include "platform/ui/takvim/GorunumTabani.h"
#include "platform/ui/takvim/OlayDialogu.h"
#include "platform/ui/takvim/TakvimDepo.h"
#include "platform/ui/takvim/TarihGezgini.h"
#include "platform/ui/takvim/Tekrar.h"
#include "platform/ui/takvim/ZamanIzgarasi.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

using namespace takvim;

namespace {

// The memory storage, counting its reads.
class IzlenenDepo : public BellekDeposu {
public:
    // One entry for each read, in order, holding the range asked for. Tests clear it or note its
    // size first, since setting up the control reads too.
    std::vector<std::pair<QDateTime, QDateTime>> okumalar;

    // The range is noted before the base class runs, so a read that fails is counted as well.
    bool olaylar(const QDateTime& bas, const QDateTime& bit, std::vector<Olay>& out, QString& hata) override
    {
        okumalar.push_back({ bas, bit });
        return BellekDeposu::olaylar(bas, bit, out, hata);
    }
    // Writes to the storage behind the control's back: a test that adds events after SetUp must
    // make the control read again before they can be seen. A rule that is not empty turns the
    // event into a pattern. Returns the id the storage assigned.
    qint64 ekle(const QString& konu, const QDateTime& bas, const QDateTime& bit, int secenekler = Etkin,
        const QString& kural = QString())
    {
        Olay o = yeniOlay(bas, bit);
        o.konu = konu;
        o.secenekler = secenekler;
        if (!kural.isEmpty()) {
            o.tur = OlayTuru::Desen;
            o.tekrarBilgisi = kural;
        }
        QString hata;
        EXPECT_TRUE(kaydet(o, hata)) << hata.toStdString();
        return o.id;
    }
};

QDateTime zt(int ay, int gun, int saat, int dakika = 0)
{
    return QDateTime(QDate(2024, ay, gun), QTime(saat, dakika));
}

// A set, so the comparisons ignore order; the names are decoded as UTF-8 because the subjects hold
// Turkish letters.
std::set<QString> kume(std::initializer_list<const char*> adlar)
{
    std::set<QString> s;
    for (const char* a : adlar)
        s.insert(QString::fromUtf8(a));
    return s;
}

// Occurrences of one series share a subject and so collapse into a single entry.
std::set<QString> konular(const std::vector<Olay>& v)
{
    std::set<QString> s;
    for (const auto& o : v)
        s.insert(o.konu);
    return s;
}

class TakvimTest : public ::testing::Test {
protected:
    // The order of the events matters: ids are given out in turn, and some tests address
    // "Pazartesi" by its id, 2. The window must be exposed before a test starts, because the tests
    // take positions from the drawn layout and send the mouse there. The chosen day, 15 March
    // 2024, is a Friday.
    void SetUp() override
    {
        toplanti = depo.ekle(QString::fromUtf8("Toplantı"), zt(3, 15, 10), zt(3, 15, 11));
        depo.ekle(QString::fromUtf8("Pazartesi"), zt(3, 11, 9), zt(3, 11, 10));
        // An all-day event runs from midnight to the next midnight, so this one covers only
        // Saturday the 16th.
        depo.ekle(QString::fromUtf8("Fuar"), zt(3, 16, 0), zt(3, 17, 0), Etkin | TumGun);
        depo.ekle(QString::fromUtf8("Ay sonu"), zt(3, 30, 14), zt(3, 30, 15));
        depo.ekle(QString::fromUtf8("Temmuz"), zt(7, 1, 9), zt(7, 1, 10));
        takvim.resize(1280, 800);
        takvim.setDepo(&depo);
        takvim.gunuSec(QDate(2024, 3, 15));
        takvim.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&takvim));
    }
    // The cast is unchecked, so it holds only while each view the control can show derives from
    // GorunumTabani.
    GorunumTabani* gorunum() const { return static_cast<GorunumTabani*>(takvim.aktifGorunum()); }
    // Event areas are measured in the viewport's coordinates, so the mouse events must go to the
    // viewport and not to the view around it.
    QWidget* yuzey() const { return gorunum()->viewport(); }
    // Finds an event by id among those the control has loaded and gives the middle of its drawn
    // area. If it is not loaded or not drawn, the test is marked failed and the point is (0, 0),
    // so the caller still goes on.
    QPoint merkez(qint64 id) const
    {
        for (const auto& o : takvim.olaylar())
            if (o.id == id)
                if (const auto alan = gorunum()->olayAlani(o))
                    return alan->center();
        ADD_FAILURE() << "event " << id << " is not drawn";
        return {};
    }
    // The halfway move gives the view a drag in progress before the pointer reaches its target, as
    // a real mouse would.
    void surukle(const QPoint& a, const QPoint& b)
    {
        QTest::mousePress(yuzey(), Qt::LeftButton, {}, a);
        QTest::mouseMove(yuzey(), (a + b) / 2);
        QTest::mouseMove(yuzey(), b);
        QTest::mouseRelease(yuzey(), Qt::LeftButton, {}, b);
    }

    // Declared before the control, which holds a pointer to it: members are destroyed in reverse
    // order, so the control goes first and the storage outlives it.
    IzlenenDepo depo;
    Takvim takvim;
    qint64 toplanti = 0;
};

TEST_F(TakvimTest, EachViewShowsItsRangeAndKeepsTheSelectedDay)
{
    struct Durum {
        Gorunum g;
        // The end is exclusive: a single day runs from its own midnight to the next.
        QDate bas, bit;
        std::set<QString> olaylar;
    };
    // The month shows whole weeks from Monday, here six: 26 February plus 42 days is 8 April. The
    // work week ends before Saturday the 16th and so lacks "Fuar", which the full week includes.
    // The cases switch between wide and narrow ranges, so the selected day has to survive both
    // directions.
    const Durum durumlar[] = {
        { Gorunum::Ay, { 2024, 2, 26 }, { 2024, 4, 8 }, kume({ "Toplantı", "Pazartesi", "Fuar", "Ay sonu" }) },
        { Gorunum::Gun, { 2024, 3, 15 }, { 2024, 3, 16 }, kume({ "Toplantı" }) },
        { Gorunum::Yil, { 2024, 1, 1 }, { 2025, 1, 1 },
            kume({ "Toplantı", "Pazartesi", "Fuar", "Ay sonu", "Temmuz" }) },
        { Gorunum::IsHaftasi, { 2024, 3, 11 }, { 2024, 3, 16 }, kume({ "Toplantı", "Pazartesi" }) },
        { Gorunum::ZamanCizelgesi, { 2024, 3, 15 }, { 2024, 3, 16 }, kume({ "Toplantı" }) },
        { Gorunum::Hafta, { 2024, 3, 11 }, { 2024, 3, 18 }, kume({ "Toplantı", "Pazartesi", "Fuar" }) },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(int(d.g));
        takvim.setGorunum(d.g);
        // Choosing a day selects it from 08:00, and changing the view must not alter that.
        EXPECT_EQ(takvim.secimBaslangici(), zt(3, 15, 8));
        EXPECT_EQ(takvim.gorunenBaslangic(), d.bas.startOfDay());
        EXPECT_EQ(takvim.gorunenBitis(), d.bit.startOfDay());
        EXPECT_EQ(konular(takvim.olaylar()), d.olaylar);
        // Every listed event is drawn, except in the year, which marks days.
        if (d.g != Gorunum::Yil)
            for (const auto& o : takvim.olaylar())
                EXPECT_TRUE(gorunum()->olayAlani(o).has_value()) << o.konu.toStdString();
    }
}

TEST_F(TakvimTest, DraggingMovesAndStretchesByTheViewsStep)
{
    takvim.setGorunum(Gorunum::Gun);
    // One slot stands for half an hour, so the drag by two slots below moves the event from 10:00
    // to 11:00.
    const int slot = static_cast<ZamanIzgarasi*>(gorunum())->slotYuksekligi();
    QPoint p = merkez(toplanti);
    surukle(p, p + QPoint(0, 2 * slot));
    EXPECT_EQ(depo.bul(toplanti)->baslangic, zt(3, 15, 11));
    EXPECT_EQ(depo.bul(toplanti)->bitis, zt(3, 15, 12));

    // Measured again because the event has just moved; it is the only one of the day, so the first
    // in the list is the right one.
    const QRect alan = *gorunum()->olayAlani(takvim.olaylar().front());
    // Just inside the lower edge, where a drag stretches the event instead of moving it.
    const QPoint kenar(alan.center().x(), alan.bottom() - 1);
    surukle(kenar, kenar + QPoint(0, slot));
    EXPECT_EQ(depo.bul(toplanti)->baslangic, zt(3, 15, 11));
    EXPECT_EQ(depo.bul(toplanti)->bitis, zt(3, 15, 12, 30));
    // The control's own list must carry the new end too, not only the storage.
    EXPECT_EQ(takvim.olaylar().front().bitis, zt(3, 15, 12, 30));

    // In the month a day box is the step: the time of day stays.
    takvim.setGorunum(Gorunum::Ay);
    p = merkez(toplanti);
    // Seven day columns share the width, so one seventh is one day: Friday the 15th becomes
    // Saturday the 16th in the same row.
    const int gunGenisligi = yuzey()->width() / 7;
    surukle(p, p + QPoint(gunGenisligi, 0));
    EXPECT_EQ(depo.bul(toplanti)->baslangic, zt(3, 16, 11));
    EXPECT_EQ(depo.bul(toplanti)->bitis, zt(3, 16, 12, 30));
}

TEST_F(TakvimTest, OverlappingEventsStandSideBySideAndAGapGivesTheWholeWidth)
{
    // Overlaps the 10:00 to 11:00 meeting by half an hour, while the 12:00 event below touches
    // neither of the two.
    const qint64 kasa = depo.ekle(QString::fromUtf8("Kasa"), zt(3, 15, 10, 30), zt(3, 15, 11, 30));
    const qint64 ogle = depo.ekle(QString::fromUtf8("Öğle"), zt(3, 15, 12), zt(3, 15, 13));
    takvim.yenile();
    takvim.setGorunum(Gorunum::Gun);
    // An event that is not loaded gives an empty rectangle; one that is loaded must also be drawn,
    // since the area is taken without a check.
    const auto alan = [&](qint64 id) {
        for (const auto& o : takvim.olaylar())
            if (o.id == id)
                return *gorunum()->olayAlani(o);
        return QRect();
    };
    EXPECT_FALSE(alan(toplanti).intersects(alan(kasa)));
    // The event that starts earlier takes the left column.
    EXPECT_LT(alan(toplanti).right(), alan(kasa).left());
    EXPECT_GT(alan(kasa).top(), alan(toplanti).top());
    // Two overlapping events share the width, so a lone one should be about twice as wide. Asking
    // for more than one and a half times leaves room for margins.
    EXPECT_GT(alan(ogle).width(), alan(toplanti).width() * 3 / 2);
}

TEST_F(TakvimTest, TheOneDayTimeGridMovesByHalfHoursAndStretchesAtTheRightEdge)
{
    takvim.setGorunum(Gorunum::ZamanCizelgesi);
    const QRect saat = *gorunum()->olayAlani(takvim.olaylar().front());
    // The event lasts one hour, so its drawn width is an hour on the time axis and half of it is
    // the 30 minutes expected below.
    surukle(saat.center(), saat.center() + QPoint(saat.width() / 2, 0));
    EXPECT_EQ(depo.bul(toplanti)->baslangic, zt(3, 15, 10, 30));
    EXPECT_EQ(depo.bul(toplanti)->bitis, zt(3, 15, 11, 30));
    const QRect tasindi = *gorunum()->olayAlani(takvim.olaylar().front());
    // Just inside the right edge, which takes the part the lower edge has in the day view.
    const QPoint kenar(tasindi.right() - 1, tasindi.center().y());
    // A whole hour's width moves the end from 11:30 to 12:30, while the start stays put.
    surukle(kenar, kenar + QPoint(saat.width(), 0));
    EXPECT_EQ(depo.bul(toplanti)->baslangic, zt(3, 15, 10, 30));
    EXPECT_EQ(depo.bul(toplanti)->bitis, zt(3, 15, 12, 30));
}

TEST_F(TakvimTest, DoubleClickOpensTheOccurrenceOrItsSeriesAndOnEmptySpaceANewEvent)
{
    TekrarKurali kural;
    kural.siklik = Siklik::Gunluk;
    // The series begins on Monday the 11th, so the day view of the 15th shows its fifth occurrence
    // and not the first. That lets the checks below tell the pattern's start from the clicked
    // day's.
    const QDateTime ilk = zt(3, 11, 17);
    const qint64 desen
        = depo.ekle(QString::fromUtf8("Stok sayımı"), ilk, ilk.addSecs(3600), Etkin, fnk_TekrarYaz(kural, ilk));
    takvim.setGorunum(Gorunum::Gun);
    takvim.yenile();
    // The answers are used up in this order, one for each question. A further question would make
    // at() throw, and the count at the end of the test shows that both were asked.
    std::vector<SeriSecimi> cevaplar = { SeriSecimi::Seri, SeriSecimi::Yalniz };
    size_t sorulan = 0;
    takvim.setTekrarSorusu([&](QWidget*, const Olay&, bool silme) {
        EXPECT_FALSE(silme);
        return cevaplar.at(sorulan++);
    });
    // The user types a subject into the dialog and confirms.
    const auto konuYaz = [](const char* konu) {
        // Must be queued before the double click: the dialog is modal and holds the call until it
        // closes, so the timer fires inside the dialog's own event loop and finds it as the active
        // modal widget.
        QTimer::singleShot(0, [konu] {
            auto* dlg = qobject_cast<OlayDialogu*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->findChild<QLineEdit*>(QStringLiteral("edtKonu"))->setText(QString::fromUtf8(konu));
            dlg->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        });
    };
    // Looks the occurrence up afresh for each click, since the first edit makes the control load
    // its events anew.
    const auto tekrar = [&] {
        for (const auto& o : takvim.olaylar())
            if (o.parentId == desen)
                return gorunum()->olayAlani(o)->center();
        ADD_FAILURE() << "no occurrence";
        return QPoint();
    };

    konuYaz("Sayım");
    QTest::mouseDClick(yuzey(), Qt::LeftButton, {}, tekrar());
    EXPECT_EQ(depo.bul(desen)->konu, QString::fromUtf8("Sayım"));
    // Editing the series through the occurrence of the 15th must not drag the pattern's start to
    // that day.
    EXPECT_EQ(depo.bul(desen)->baslangic, ilk);

    konuYaz("Bugün sayım yok");
    QTest::mouseDClick(yuzey(), Qt::LeftButton, {}, tekrar());
    const auto degisen = std::find_if(
        depo.satirlar.begin(), depo.satirlar.end(), [](const Olay& o) { return o.tur == OlayTuru::DegisenTekrar; });
    ASSERT_NE(degisen, depo.satirlar.end());
    EXPECT_EQ(degisen->parentId, desen);
    EXPECT_EQ(degisen->konu, QString::fromUtf8("Bugün sayım yok"));
    // The changed occurrence keeps the time of the day it was opened on, the 15th, and not the
    // series' first day.
    EXPECT_EQ(degisen->baslangic, zt(3, 15, 17));
    EXPECT_EQ(depo.bul(desen)->konu, QString::fromUtf8("Sayım"));

    // On empty space: a new event in the slot under the pointer.
    const int slot = static_cast<ZamanIzgarasi*>(gorunum())->slotYuksekligi();
    const QRect onda = *gorunum()->olayAlani(*depo.bul(toplanti));
    konuYaz("Yeni");
    // The meeting's top edge is 10:00. Six slots of half an hour lead to 13:00, and the extra half
    // slot puts the pointer in the middle of that slot instead of on its border.
    QTest::mouseDClick(yuzey(), Qt::LeftButton, {}, QPoint(onda.center().x(), onda.top() + slot / 2 + 6 * slot));
    const auto yeni = std::find_if(
        depo.satirlar.begin(), depo.satirlar.end(), [](const Olay& o) { return o.konu == QLatin1String("Yeni"); });
    ASSERT_NE(yeni, depo.satirlar.end());
    EXPECT_EQ(yeni->baslangic, zt(3, 15, 13));
    EXPECT_EQ(yeni->bitis, zt(3, 15, 13, 30));
    // Only the two clicks on the occurrence asked; creating an event does not.
    EXPECT_EQ(sorulan, 2u);
}

TEST_F(TakvimTest, ARefusedMoveShowsTheStoredStateAndSaysSo)
{
    takvim.setGorunum(Gorunum::Gun);
    // The next write to the storage fails, which is the one the drag below makes.
    depo.yazmaHatasi(1);
    QSignalSpy hata(&takvim, &Takvim::kaydedilemedi);
    // Noted before the drag, so that the single read after the refusal can be told apart from
    // earlier ones.
    const size_t okumaOnce = depo.okumalar.size();
    const QPoint p = merkez(toplanti);
    // The distance only has to be long enough to count as a move; the target time does not matter,
    // as the write is refused.
    surukle(p, p + QPoint(0, 120));
    ASSERT_EQ(hata.count(), 1);
    EXPECT_EQ(hata.at(0).at(0).toString(), QString::fromUtf8("Yazılamadı (deneme)."));
    EXPECT_EQ(depo.okumalar.size(), okumaOnce + 1);
    EXPECT_EQ(depo.bul(toplanti)->baslangic, zt(3, 15, 10));
    EXPECT_EQ(takvim.olaylar().front().baslangic, zt(3, 15, 10));
    // The drawing has to return as well: the event sits at exactly the point where the drag began.
    EXPECT_EQ(gorunum()->olayAlani(takvim.olaylar().front())->center(), p);
}

TEST_F(TakvimTest, CtrlClickAddsAndTakesOutOfTheSelection)
{
    // The work week shows both events used here, on Monday the 11th and Friday the 15th, in
    // separate columns.
    takvim.setGorunum(Gorunum::IsHaftasi);
    QSignalSpy degisti(&takvim, &Takvim::olaySecimiDegisti);
    QTest::mouseClick(yuzey(), Qt::LeftButton, {}, merkez(toplanti));
    QTest::mouseClick(yuzey(), Qt::LeftButton, Qt::ControlModifier, merkez(2));
    EXPECT_EQ(konular(takvim.seciliOlaylar()), (kume({ "Toplantı", "Pazartesi" })));
    QTest::mouseClick(yuzey(), Qt::LeftButton, Qt::ControlModifier, merkez(toplanti));
    EXPECT_EQ(konular(takvim.seciliOlaylar()), (kume({ "Pazartesi" })));
    // A click without Ctrl selects that one alone; on empty space a time range and no event.
    QTest::mouseClick(yuzey(), Qt::LeftButton, {}, merkez(toplanti));
    EXPECT_EQ(konular(takvim.seciliOlaylar()), (kume({ "Toplantı" })));
    // Far enough below the meeting to miss it but still in Friday's column, which is why the
    // selected date stays the 15th.
    QTest::mouseClick(yuzey(), Qt::LeftButton, {}, merkez(toplanti) + QPoint(0, 200));
    EXPECT_TRUE(takvim.seciliOlaylar().empty());
    EXPECT_EQ(takvim.secimBaslangici().date(), QDate(2024, 3, 15));
    // A lower bound, so additional signals do not fail the test.
    EXPECT_GE(degisti.count(), 4);
}

TEST_F(TakvimTest, TheNavigatorSelectsADayAndFollowsTheSelection)
{
    takvim.setGorunum(Gorunum::Hafta);
    auto* gezgin = static_cast<TarihGezgini*>(takvim.gezgin());
    gezgin->resize(260, 460);
    gezgin->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gezgin));
    // The upper calendar shows the month of the selected day and the lower one the month after it.
    EXPECT_EQ(gezgin->ust()->monthShown(), 3);
    EXPECT_EQ(gezgin->alt()->monthShown(), 4);

    auto* tablo = gezgin->alt()->findChild<QTableView*>();
    ASSERT_TRUE(tablo);
    QModelIndex yirmi;
    // Searches by the text of the cell, since the calendar's model does not hand out dates. The
    // number 20 is unambiguous: the neighbouring months add only their last or first days to a
    // page.
    for (int r = 0; r < tablo->model()->rowCount() && !yirmi.isValid(); ++r)
        for (int c = 0; c < tablo->model()->columnCount(); ++c)
            if (tablo->model()->index(r, c).data().toString() == QLatin1String("20"))
                yirmi = tablo->model()->index(r, c);
    ASSERT_TRUE(yirmi.isValid());
    QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, tablo->visualRect(yirmi).center());
    EXPECT_EQ(takvim.secimBaslangici(), QDateTime(QDate(2024, 4, 20), QTime(8, 0)));
    EXPECT_EQ(takvim.gorunum(), Gorunum::Hafta);
    // 20 April is a Saturday, so the week view moves to the Monday before it, the 15th.
    EXPECT_EQ(takvim.gorunenBaslangic().date(), QDate(2024, 4, 15));

    takvim.gunuSec(QDate(2024, 9, 2));
    // Neither September nor October was on display, so the navigator has to turn its pages to
    // follow.
    EXPECT_EQ(gezgin->ust()->monthShown(), 9);
    EXPECT_EQ(gezgin->alt()->monthShown(), 10);

    // 23 April: a national holiday coloured; the 24th only a weekday.
    takvim.gunuSec(QDate(2024, 4, 10));
    const QCalendarWidget* nisan = gezgin->ust();
    ASSERT_EQ(nisan->monthShown(), 4);
    // The holiday takes its text colour from the Sundays, and its own background sets it apart
    // from an ordinary day.
    EXPECT_EQ(nisan->dateTextFormat(QDate(2024, 4, 23)).foreground().color(),
        nisan->weekdayTextFormat(Qt::Sunday).foreground().color());
    EXPECT_TRUE(nisan->dateTextFormat(QDate(2024, 4, 23)).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(nisan->dateTextFormat(QDate(2024, 4, 24)).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_TRUE(fnk_ResmiTatil(QDate(2030, 10, 29)));
    // 28 October, the day before the holiday, does not count as one itself.
    EXPECT_FALSE(fnk_ResmiTatil(QDate(2030, 10, 28)));
}

// Smart refresh reads the shown range for the views and the navigator's months for its bold days;
// a full one reads both at once.
TEST_F(TakvimTest, ARefreshReadsTheShownRangeAndTheNavigatorsMonths)
{
    takvim.setGorunum(Gorunum::Gun);
    // Cleared after the view change, so the counts below cover only the refresh setting and the
    // refresh itself.
    depo.okumalar.clear();
    takvim.setAkilliYenileme(true);
    takvim.yenile();
    ASSERT_EQ(depo.okumalar.size(), 2u);
    EXPECT_EQ(depo.okumalar[0], std::make_pair(zt(3, 15, 0), zt(3, 16, 0)));
    // The navigator shows March and April, so its read runs to 1 May, exclusive.
    EXPECT_EQ(depo.okumalar[1], std::make_pair(zt(3, 1, 0), zt(5, 1, 0)));

    takvim.setAkilliYenileme(false);
    takvim.yenile();
    ASSERT_EQ(depo.okumalar.size(), 3u);
    // The day shown lies within the navigator's two months, so one read over those months serves
    // both.
    EXPECT_EQ(depo.okumalar[2], std::make_pair(zt(3, 1, 0), zt(5, 1, 0)));
    // Moving inside what was read reads nothing.
    takvim.gunuSec(QDate(2024, 4, 2));
    // 2 April lies between 1 March and 1 May, the range last read, so the control answers from
    // what it holds.
    EXPECT_EQ(depo.okumalar.size(), 3u);
    EXPECT_TRUE(konular(takvim.olaylar()).empty());
}

// The navigator squeezed into a short window: after its pages turn, a click selects the day
// clicked with the day names in sight, and the days with events in the months it shows are bold,
// read from the storage though the views read one day.
TEST_F(TakvimTest, TheNavigatorSelectsTheDayClickedAfterItsPagesTurn)
{
    takvim.setAkilliYenileme(true);
    takvim.setGorunum(Gorunum::Gun);
    auto* gezgin = static_cast<TarihGezgini*>(takvim.gezgin());
    // The navigator becomes a child of this local window, which therefore deletes it when the test
    // ends, before the fixture destroys the control.
    QWidget kisa;
    kisa.setFixedSize(240, 200);
    gezgin->setParent(&kisa);
    gezgin->setGeometry(0, 0, 240, 200);
    kisa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kisa));
    QCalendarWidget* ust = gezgin->ust();
    // The name Qt gives the month button inside its calendar widget.
    auto* ileri = ust->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_TRUE(ileri);
    QTest::mouseClick(ileri, Qt::LeftButton);
    QTest::mouseClick(ileri, Qt::LeftButton);
    // Two turns from March. The selected day is still 15 March, since turning pages alone selects
    // nothing.
    ASSERT_EQ(ust->monthShown(), 5);

    auto* tablo = ust->findChild<QTableView*>();
    ASSERT_TRUE(tablo);
    QModelIndex otuzBir; // 31 May, in the fifth week of its page
    // There is no early stop, so the last match would count, but 31 appears once: April has only
    // 30 days, and June adds just its first days.
    for (int r = 0; r < tablo->model()->rowCount(); ++r)
        for (int c = 0; c < tablo->model()->columnCount(); ++c)
            if (tablo->model()->index(r, c).data().toString() == QLatin1String("31"))
                otuzBir = tablo->model()->index(r, c);
    ASSERT_TRUE(otuzBir.isValid());
    QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, tablo->visualRect(otuzBir).center());
    EXPECT_EQ(takvim.secimBaslangici(), QDateTime(QDate(2024, 5, 31), QTime(8, 0)));
    // The calendar keeps the day names in the table's first row, so that row at the top means the
    // click did not scroll the table in the short window.
    EXPECT_EQ(tablo->rowAt(0), 0); // the day names
    EXPECT_EQ(ust->monthShown(), 5);

    // 1 July lies outside what the day view read.
    QTest::mouseClick(ileri, Qt::LeftButton);
    // The upper calendar goes on to June, which brings July into the lower one.
    ASSERT_EQ(gezgin->alt()->monthShown(), 7);
    EXPECT_EQ(gezgin->alt()->dateTextFormat(QDate(2024, 7, 1)).fontWeight(), QFont::Bold);
    // No event falls on the 2nd, which shows that the bold type marks single days and not the
    // whole month.
    EXPECT_NE(gezgin->alt()->dateTextFormat(QDate(2024, 7, 2)).fontWeight(), QFont::Bold);
}

// A series whose stored rule the dialog cannot read, edited as a whole with only its subject
// changed, keeps its rule and its changed occurrence.
TEST_F(TakvimTest, ASeriesWithARuleTheDialogCannotReadKeepsItAndItsChangedOccurrence)
{
    const QString kural = QStringLiteral("RRULE:FREQ=MONTHLY;BYDAY=TH;BYSETPOS=-1");
    // Rows another program wrote: the pattern and one changed occurrence of it.
    const QDateTime ilk = zt(3, 28, 10); // the last Thursday of March
    Olay satir = depo.yeniOlay(ilk, ilk.addSecs(3600));
    // The ids are set by hand, well above those given out in SetUp, and the rows are pushed in
    // directly without going through kaydet.
    satir.id = 900;
    satir.tur = OlayTuru::Desen;
    satir.konu = QString::fromUtf8("Ay sonu");
    satir.secenekler = Etkin;
    satir.tekrarBilgisi = kural;
    satir.gercekBaslangic = ilk;
    satir.gercekBitis = fnk_SonsuzBitis();
    depo.satirlar.push_back(satir);
    Olay degisen = satir;
    degisen.id = 901;
    degisen.tur = OlayTuru::DegisenTekrar;
    degisen.parentId = satir.id;
    // The occurrence of 28 March has index 0, so the last Thursday of April, the 25th, has index
    // 1.
    degisen.tekrarIndeksi = 1;
    // The row was copied from the pattern, and a changed occurrence carries no rule of its own.
    degisen.tekrarBilgisi.clear();
    degisen.baslangic = degisen.gercekBaslangic = zt(4, 25, 14);
    degisen.bitis = degisen.gercekBitis = zt(4, 25, 15);
    depo.satirlar.push_back(degisen);
    const qint64 desen = satir.id;

    // Queued before olayDuzenle opens the modal dialog, for the same reason as in the double-click
    // test.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<OlayDialogu*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QLineEdit*>(QStringLiteral("edtKonu"))->setText(QString::fromUtf8("Ay sonu kapanışı"));
        dlg->findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    });
    // The pattern itself is passed, so the edit concerns the whole series.
    EXPECT_TRUE(takvim.olayDuzenle(*depo.bul(desen)));
    ASSERT_NE(depo.bul(desen), nullptr);
    EXPECT_EQ(depo.bul(desen)->konu, QString::fromUtf8("Ay sonu kapanışı"));
    EXPECT_EQ(depo.bul(desen)->tur, OlayTuru::Desen);
    // The text must be exactly the stored one: a rule rewritten by the dialog would count as a new
    // rule, and the changed occurrence would be dropped with the old one.
    EXPECT_EQ(depo.bul(desen)->tekrarBilgisi, kural);
    ASSERT_NE(depo.bul(degisen.id), nullptr);
    EXPECT_EQ(depo.bul(degisen.id)->baslangic, zt(4, 25, 14));
}

TEST_F(TakvimTest, DeletingAnOccurrenceAsksOccurrenceOrSeries)
{
    TekrarKurali kural;
    kural.siklik = Siklik::Haftalik;
    // 4 March is a Monday, so the occurrences used below fall on the 11th, 18th and 25th.
    const QDateTime ilk = zt(3, 4, 17);
    const qint64 desen
        = depo.ekle(QString::fromUtf8("Stok sayımı"), ilk, ilk.addSecs(3600), Etkin, fnk_TekrarYaz(kural, ilk));
    takvim.setGorunum(Gorunum::Ay);
    // Returns a copy, so it stays usable after the control reloads its list. When no occurrence is
    // left on that day the result is a default Olay, whose invalid start the checks take as
    // "gone".
    const auto tekrar = [&](const QDate& gun) {
        for (const auto& o : takvim.olaylar())
            if (o.parentId == desen && o.baslangic.date() == gun)
                return o;
        return Olay();
    };
    // The three deletions below get these answers in turn: give up, this occurrence only, the
    // whole series.
    std::vector<SeriSecimi> cevaplar = { SeriSecimi::Vazgec, SeriSecimi::Yalniz, SeriSecimi::Seri };
    size_t sorulan = 0;
    takvim.setTekrarSorusu([&](QWidget*, const Olay& o, bool silme) {
        EXPECT_TRUE(silme);
        EXPECT_EQ(o.parentId, desen);
        return cevaplar.at(sorulan++);
    });
    ASSERT_EQ(tekrar(QDate(2024, 3, 11)).tur, OlayTuru::Tekrar);
    // Giving up returns false and leaves the occurrence in place.
    EXPECT_FALSE(takvim.olaySil(tekrar(QDate(2024, 3, 11))));
    EXPECT_EQ(tekrar(QDate(2024, 3, 11)).tur, OlayTuru::Tekrar);

    EXPECT_TRUE(takvim.olaySil(tekrar(QDate(2024, 3, 11))));
    EXPECT_FALSE(tekrar(QDate(2024, 3, 11)).baslangic.isValid());
    // The next week's occurrence is untouched, so only the one of the 11th was taken out.
    EXPECT_TRUE(tekrar(QDate(2024, 3, 18)).baslangic.isValid());

    EXPECT_TRUE(takvim.olaySil(tekrar(QDate(2024, 3, 18))));
    // Although the deletion began from the occurrence of the 18th, the pattern's row itself is
    // gone, and the 25th goes with it.
    EXPECT_EQ(depo.bul(desen), nullptr);
    EXPECT_FALSE(tekrar(QDate(2024, 3, 25)).baslangic.isValid());
    // A simple event goes without a question.
    EXPECT_TRUE(takvim.olaySil(*depo.bul(2)));
    EXPECT_EQ(depo.bul(2), nullptr);
    EXPECT_EQ(sorulan, 3u);
}

} // namespace
