// The program's own editors (lookup box, nullable date, Turkish number box), alone and bound to
// dataset fields, and the borderless window helper; driven without showing a form.
#include "platform/DbTestSupport.h"
#include "platform/RowSetSupport.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/BalloonTip.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/RefusedInput.h"
#include "platform/ui/TimeEdit.h"
#include "platform/util/NumberText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;
using db::RowSet;

namespace {

void focusOut(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// ---- number text

TEST(NumberText, TurkishInputs)
{
    struct Case {
        QString text;
        double value;
    };
    const Case cases[] = {
        { u"1.250,50"_s, 1250.5 },
        { u"1250,5"_s, 1250.5 },
        { u"-3"_s, -3 },
        { u"1250.50"_s, 1250.5 },
        { u"3.5"_s, 3.5 },
        { u"0.125"_s, 0.125 }, // the keypad's dot
        { u"1.250"_s, 1250 },
        { u"1.250.000"_s, 1250000 },
        { u"-1.250,75"_s, -1250.75 },
        { u",5"_s, 0.5 },
        { u"5,"_s, 5 },
        { u" 42 "_s, 42 },
        { u"-0"_s, 0 },
        { u"0,1"_s, 0.1 },
        { u"12345678,90"_s, 12345678.9 },
    };
    for (const Case& c : cases) {
        const std::optional<double> v = util::parseNumberText(c.text);
        ASSERT_TRUE(v.has_value()) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text.toStdString();
        EXPECT_FALSE(std::signbit(*v) && *v == 0) << c.text.toStdString();
    }
}

TEST(NumberText, NoNumbers)
{
    for (const QString& t : { u""_s, u"  "_s, u"-"_s, u","_s, u"1,2,3"_s, u"1.25,5"_s, u"12.50.00"_s, u"1.2.3"_s,
             u"0.125.000"_s, u"1a"_s, u"1 250"_s, u"--1"_s, u"1-"_s, u"1.250,5.0"_s, u"+5"_s, u"1e5"_s, u"٣"_s })
        EXPECT_FALSE(util::parseNumberText(t).has_value()) << t.toStdString();
}

TEST(NumberText, DecimalsRoundHalfAwayFromZeroOnTheTypedDigits)
{
    struct Case {
        QString text;
        int decimals;
        double value;
    };
    // 2.675 and 1.005 lie below the half as binary numbers: rounding the double would go down.
    const Case cases[] = { { u"2,675"_s, 2, 2.68 }, { u"-2,675"_s, 2, -2.68 }, { u"1,005"_s, 2, 1.01 },
        { u"9,995"_s, 2, 10 }, { u"1,004"_s, 2, 1 }, { u"0,5"_s, 0, 1 }, { u"1.250,5"_s, 0, 1251 },
        { u"1,5"_s, 3, 1.5 }, { u"2,675"_s, -1, 2.675 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(util::parseNumberText(c.text, c.decimals).value_or(NAN), c.value) << c.text.toStdString();
}

TEST(NumberText, InputBeyondWhatARealHoldsIsRefusedWithWhy)
{
    struct Case {
        QString text;
        int decimals;
        double maxAbs;
        bool refused;
    };
    const Case cases[] = {
        { u"123456789012345678901234567890"_s, -1, 0, true },
        { u"123.456.789.012.345"_s, -1, 0, false }, // 15 digits
        { u"1234567890123456"_s, -1, 0, true },
        { u"0,000123456789012345"_s, -1, 0, false }, // leading zeros do not count
        { u"1,50000000000000000000"_s, -1, 0, false }, // nor trailing zeros of the fraction
        { u"1,1234567890123456789"_s, -1, 0, true },
        { u"1,1234567890123456789"_s, 2, 0, false }, // rounded away by the box's decimals
        { u"999.999.999.999,99"_s, -1, util::kMaxMoney, false },
        { u"-999.999.999.999,99"_s, -1, util::kMaxMoney, false },
        { u"1.000.000.000.000"_s, -1, util::kMaxMoney, true },
        { u"-1000000000000"_s, -1, util::kMaxMoney, true },
        { u"1.000.000.000.000"_s, -1, 0, false }, // no bound: only the digits
        { u"abc"_s, -1, util::kMaxMoney, false }, // no number: not this check's business
    };
    for (const Case& c : cases)
        EXPECT_EQ(!util::numberInputProblem(c.text, c.decimals, c.maxAbs).isEmpty(), c.refused)
            << c.text.toStdString();
    EXPECT_EQ(util::numberInputProblem(u"1.000.000.000.000"_s, -1, util::kMaxMoney),
        u"Girilen sayı çok büyük: en fazla 999.999.999.999,99 girilebilir."_s);
}

TEST(NumberText, RoundDecimalsOnTheDecimalForm)
{
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = { { 0.004, 0 }, { -0.004, 0 }, { 0.005, 0.01 }, { 1.005, 1.01 }, { -1.005, -1.01 },
        { 2.675, 2.68 }, { 0.1 + 0.2, 0.3 }, { 1250.5, 1250.5 }, { 999999999999.994, 999999999999.99 },
        { 1e29, 1e29 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(util::roundDecimals(c.value, 2), c.rounded) << c.value;
    EXPECT_FALSE(std::signbit(util::roundDecimals(-0.004, 2)));
}

TEST(NumberText, DatesAsTyped)
{
    struct Case {
        QString text;
        QDate date;
    };
    const Case cases[] = {
        { u"10.12.2026"_s, QDate(2026, 12, 10) },
        { u"1.2.2026"_s, QDate(2026, 2, 1) },
        { u"10122026"_s, QDate(2026, 12, 10) },
        { u"101226"_s, QDate(2026, 12, 10) },
        { u"29022028"_s, QDate(2028, 2, 29) },
        { u"31.02.2026"_s, QDate() }, // no such day
        { u"310226"_s, QDate() },
        { u"29.02.2026"_s, QDate() },
        { u"10.13.2026"_s, QDate() },
        { u"10.12.26"_s, QDate() }, // a dotted year is typed in full
        { u"1012202"_s, QDate() },
        { u"12.0"_s, QDate() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::parseDateText(c.text), c.date) << c.text.toStdString();
    EXPECT_TRUE(util::dateInputProblem(u"31.02.2026"_s).contains(u"31.02.2026"_s));
    EXPECT_TRUE(util::dateInputProblem(u"101226"_s).isEmpty());
}

// ---- bound editors

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hareket.addField(u"TUTAR"_s, FieldType::Float);
        hareket.addField(u"TARIH"_s, FieldType::DateTime);
        hareket.addField(u"PARABIRIMID"_s, FieldType::String, 10);
        hareket.createDataSet();
        dbtest::appendRows(
            hareket, { { 1.5, QVariant(), u"USD"_s }, { QVariant(), QDate(2026, 3, 4).startOfDay(), QVariant() } });
        hareket.first();
        tutar.setDisplayFormat(u"###,###,##0.00"_s);
        binder.bind(&tutar, u"TUTAR"_s);
        binder.bind(&tarih, u"TARIH"_s);
    }

    db::MemDataset hareket;
    ui::FieldBinder binder { &hareket };
    ui::NumberEdit tutar;
    ui::DateEdit tarih;
};

TEST_F(EditorsTest, NumberEditShowsFormattedAndWritesWhatIsTyped)
{
    EXPECT_EQ(tutar.text(), u"1,50"_s);
    tutar.selectAll();
    QTest::keyClicks(&tutar, u"1.250,50"_s);
    EXPECT_EQ(hareket.state(), RowSet::State::Edit); // written while typing, no Enter needed
    EXPECT_DOUBLE_EQ(hareket.fieldByName(u"TUTAR"_s)->asFloat(), 1250.5);
    focusOut(&tutar);
    EXPECT_EQ(tutar.text(), u"1.250,50"_s);

    QTest::keyClicks(&tutar, u"x"_s); // refused at the keystroke
    EXPECT_EQ(tutar.text(), u"1.250,50"_s);

    tutar.selectAll(); // an unfinished number is never written
    QTest::keyClicks(&tutar, u"-"_s);
    EXPECT_DOUBLE_EQ(hareket.fieldByName(u"TUTAR"_s)->asFloat(), 1250.5);
    QTest::keyClicks(&tutar, u"3"_s);

    tutar.selectAll();
    QTest::keyClick(&tutar, Qt::Key_Delete); // an empty box is null
    EXPECT_TRUE(hareket.fieldByName(u"TUTAR"_s)->isNull());
    ASSERT_TRUE(hareket.post());

    hareket.next(); // a null field shows an empty box, not 0
    EXPECT_EQ(tutar.text(), QString());
    EXPECT_TRUE(tutar.value().isNull());
}

// A proposed amount is typed over in money form: the pattern's fixed decimals, never grouped.
TEST_F(EditorsTest, NumberEditShowsAnAmountForTypingWithItsFixedDecimals)
{
    const struct {
        double deger;
        const char16_t* desen;
        const char16_t* metin;
    } durumlar[] = {
        { 452.7, u"###,###,##0.00#", u"452,70" },
        { 1250, u"###,###,##0.00#", u"1250,00" },
        { 1.125, u"###,###,##0.00#", u"1,125" },
        { -0.5, u"###,###,##0.00", u"-0,50" },
        { 452.7, u"###,###,##0.###", u"452,7" }, // a quantity keeps its own decimals
        { 452.7, u"", u"452,7" },
        { 0, u"###,###,##0.00#", u"0" }, // typed over at its end, "750" stays 750
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ui::editText(d.deger, QString::fromUtf16(d.desen)), QString::fromUtf16(d.metin)) << d.deger;

    tutar.setDisplayFormat(u"###,###,##0.00#"_s);
    hareket.edit();
    hareket.fieldByName(u"TUTAR"_s)->setValue(452.7);
    tutar.show();
    QApplication::setActiveWindow(&tutar);
    tutar.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tutar.hasFocus(); }));
    EXPECT_EQ(tutar.text(), u"452,70"_s);
    // Entered without the mouse, typing replaces the proposed amount.
    QTest::keyClicks(&tutar, u"400"_s);
    EXPECT_EQ(tutar.text(), u"400"_s);
    focusOut(&tutar);
}

TEST_F(EditorsTest, NumberEditRoundsToItsDecimalsAndReportsOnlyTyping)
{
    ui::NumberEdit e;
    e.setDecimals(2);
    QSignalSpy edited(&e, &ui::NumberEdit::valueEdited);
    e.setValue(7.0);
    EXPECT_EQ(edited.count(), 0);
    e.selectAll();
    QTest::keyClicks(&e, u"2,675"_s);
    EXPECT_DOUBLE_EQ(e.value().toDouble(), 2.68);
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_DOUBLE_EQ(edited.last().at(0).toDouble(), 2.68);
}

// A text the box cannot take stays as typed, with a balloon saying why; the box is refused and
// the field keeps the last number taken, until the text is corrected. Nothing is cut.
TEST_F(EditorsTest, NumberEditKeepsATextItRefusesAndIsRefusedUntilCorrected)
{
    tutar.setMaximum(util::kMaxMoney);
    struct Case {
        QString typed;
        bool pasted;
        double written; // what the field holds afterwards
        QString why; // part of the message
    };
    const Case cases[] = {
        { u"1234567890123"_s, false, 123456789012.0, u"999.999.999.999,99"_s }, // a 13th digit
        { u"1234567890123"_s, true, 1.5, u"999.999.999.999,99"_s },
        { u"0,1234567890123456"_s, false, 0.123456789012345, u"15 anlamlı basamak"_s },
        { u"-"_s, false, 1.5, u"Geçersiz sayı: \"-\""_s }, // said when the box is left
        { u"1.250.0"_s, false, 1250.0, u"Geçersiz sayı"_s }, // "1.250" was a number on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        hareket.cancel();
        hareket.first();
        ASSERT_TRUE(tutar.problem().isEmpty());
        QSignalSpy refused(&tutar, &ui::NumberEdit::inputRefused);
        tutar.setFocus();
        tutar.selectAll();
        if (c.pasted)
            tutar.insert(c.typed);
        else
            QTest::keyClicks(&tutar, c.typed);
        focusOut(&tutar);
        EXPECT_EQ(tutar.text(), c.typed);
        EXPECT_TRUE(tutar.problem().contains(c.why)) << tutar.problem().toStdString();
        EXPECT_DOUBLE_EQ(hareket.fieldByName(u"TUTAR"_s)->asFloat(), c.written);
        ASSERT_FALSE(refused.isEmpty());
        EXPECT_EQ(refused.last().at(0).toString(), tutar.problem());
        ASSERT_NE(ui::BalloonTip::current(), nullptr);
        EXPECT_EQ(ui::BalloonTip::current()->text(), tutar.problem());

        // The record's other fields changing leave the refused text; coming back keeps it.
        hareket.edit();
        hareket.fieldByName(u"PARABIRIMID"_s)->setValue(u"EUR"_s);
        tutar.setFocus();
        focusOut(&tutar);
        EXPECT_EQ(tutar.text(), c.typed);

        tutar.setFocus(); // corrected: taken and shown as a number again
        tutar.selectAll();
        QTest::keyClicks(&tutar, u"12,5"_s);
        EXPECT_TRUE(tutar.problem().isEmpty());
        EXPECT_DOUBLE_EQ(hareket.fieldByName(u"TUTAR"_s)->asFloat(), 12.5);
    }

    // A value set (another record shown) replaces a refused text.
    tutar.selectAll();
    QTest::keyClicks(&tutar, u"1234567890123"_s);
    ASSERT_FALSE(tutar.problem().isEmpty());
    hareket.cancel();
    hareket.next();
    EXPECT_TRUE(tutar.problem().isEmpty());
    EXPECT_EQ(tutar.text(), QString());
}

TEST_F(EditorsTest, DateEditNullRoundTrip)
{
    EXPECT_EQ(tarih.text(), QString()); // a null date is an empty box
    EXPECT_TRUE(tarih.isNull());

    QTest::keyClicks(&tarih, u"05.06.20"_s); // a year still being typed is not the year 20
    EXPECT_EQ(hareket.state(), RowSet::State::Browse);
    QTest::keyClicks(&tarih, u"26"_s);
    EXPECT_EQ(hareket.fieldByName(u"TARIH"_s)->value().toDateTime(), QDate(2026, 6, 5).startOfDay());

    tarih.selectAll();
    QTest::keyClick(&tarih, Qt::Key_Backspace); // clearing the whole text writes null
    EXPECT_TRUE(hareket.fieldByName(u"TARIH"_s)->isNull());
    ASSERT_TRUE(hareket.post());
    EXPECT_TRUE(hareket.valueAt(0, 1).isNull());

    hareket.next();
    EXPECT_EQ(tarih.text(), u"04.03.2026"_s);
    QTest::keyClicks(&tarih, u"abc"_s); // letters are refused
    EXPECT_EQ(tarih.text(), u"04.03.2026"_s);
}

TEST_F(EditorsTest, DateEditKeepsAnImpossibleDateForCorrectingAndTakesDigitsAlone)
{
    hareket.next();
    QSignalSpy refused(&tarih, &ui::DateEdit::inputRefused);
    tarih.selectAll(); // no such day: not written, and the text stays with a message
    QTest::keyClicks(&tarih, u"31.02.2026"_s);
    focusOut(&tarih);
    EXPECT_EQ(tarih.text(), u"31.02.2026"_s);
    EXPECT_EQ(tarih.date(), QDate(2026, 3, 4));
    EXPECT_EQ(hareket.state(), RowSet::State::Browse);
    ASSERT_EQ(refused.count(), 1);
    ASSERT_NE(ui::BalloonTip::current(), nullptr);
    EXPECT_TRUE(ui::BalloonTip::current()->text().contains(u"31.02.2026"_s));
    EXPECT_EQ(tarih.problem(), ui::BalloonTip::current()->text()); // refused until corrected

    hareket.edit(); // typing in another box of the record leaves the text where it is
    EXPECT_EQ(tarih.text(), u"31.02.2026"_s);
    EXPECT_FALSE(tarih.problem().isEmpty());
    tarih.selectAll();
    QTest::keyClicks(&tarih, u"28.02.2026"_s);
    EXPECT_TRUE(tarih.problem().isEmpty());
    EXPECT_EQ(hareket.fieldByName(u"TARIH"_s)->value().toDateTime(), QDate(2026, 2, 28).startOfDay());

    for (const QString& typed : { u"10122026"_s, u"101226"_s }) {
        hareket.fieldByName(u"TARIH"_s)->setValue(QDate(2026, 3, 4).startOfDay());
        ASSERT_EQ(tarih.text(), u"04.03.2026"_s);
        tarih.selectAll();
        QTest::keyClicks(&tarih, typed);
        focusOut(&tarih);
        EXPECT_EQ(tarih.text(), u"10.12.2026"_s) << typed.toStdString();
        EXPECT_EQ(hareket.fieldByName(u"TARIH"_s)->value().toDateTime(), QDate(2026, 12, 10).startOfDay())
            << typed.toStdString();
    }
    EXPECT_EQ(refused.count(), 1);

    // Eight digits typed one by one never pass through the date their first six stand for.
    QSignalSpy edited(&tarih, &ui::DateEdit::dateEdited);
    tarih.selectAll();
    QTest::keyClicks(&tarih, u"10122025"_s);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.front().front().toDate(), QDate(2025, 12, 10));
}

// A time box takes a time as typed, with or without the colon, and keeps a text that is no time
// for correcting; a form's check finds it refused.
TEST(TimeEdit, TakesTimesAsTypedAndKeepsOneThatIsNoneForCorrecting)
{
    const std::pair<QString, QTime> yazilanlar[] = {
        { u"10:00"_s, QTime(10, 0) },
        { u"9:30"_s, QTime(9, 30) },
        { u"1000"_s, QTime(10, 0) },
        { u"930"_s, QTime(9, 30) },
        { u"10"_s, QTime(10, 0) },
        { u"7"_s, QTime(7, 0) },
        { u"23:59"_s, QTime(23, 59) },
        { u"24:00"_s, QTime() },
        { u"10:75"_s, QTime() },
        { u"2500"_s, QTime() },
        { u":30"_s, QTime() },
        { QString(), QTime() },
    };
    for (const auto& [metin, saat] : yazilanlar)
        EXPECT_EQ(ui::TimeEdit::parse(metin), saat) << metin.toStdString();

    QWidget form;
    auto* satirlar = new QFormLayout(&form);
    auto* kutu = new ui::TimeEdit;
    satirlar->addRow(u"Saat"_s, kutu);
    kutu->setTime(QTime(9, 30));
    QSignalSpy yazilan(kutu, &ui::TimeEdit::timeEdited);
    form.show();
    QApplication::setActiveWindow(&form);
    kutu->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kutu->hasFocus(); }));
    kutu->selectAll();
    QTest::keyClicks(kutu, u"25:00"_s);
    const ui::RefusedInput r = ui::firstRefusedInput(&form);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.caption, u"Saat"_s);
    EXPECT_EQ(kutu->text(), u"25:00"_s);
    EXPECT_EQ(kutu->time(), QTime(9, 30));
    kutu->selectAll();
    QTest::keyClicks(kutu, u"1415"_s);
    EXPECT_FALSE(ui::firstRefusedInput(&form));
    EXPECT_EQ(kutu->text(), u"14:15"_s); // shown in full once taken
    EXPECT_EQ(kutu->time(), QTime(14, 15));
    // Emptied and left: the last time shows again.
    kutu->selectAll();
    QTest::keyClick(kutu, Qt::Key_Delete);
    kutu->commitText();
    EXPECT_EQ(kutu->text(), u"14:15"_s);
    ASSERT_EQ(yazilan.count(), 1); // a time typed over is taken once, when whole
    EXPECT_EQ(yazilan.first().first().toTime(), QTime(14, 15));
}

// What a form asks before it saves: the first box holding a refused text, named as the form
// names it (a form row's label, the label to its left, a buddy), whatever page it is on.
TEST(RefusedInput, TheFocusedDateBoxHandsOverSixTypedDigitsBeforeTheCheck)
{
    // A toolbar save takes no focus: "101226" is still waiting for the box to be left.
    QWidget form;
    auto* satirlar = new QFormLayout(&form);
    auto* tarih = new ui::DateEdit;
    satirlar->addRow(u"Tarih"_s, tarih);
    tarih->setDate(QDate(2026, 1, 5));
    QSignalSpy yazilan(tarih, &ui::DateEdit::dateEdited);
    form.show();
    QApplication::setActiveWindow(&form);
    tarih->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tarih->hasFocus(); }));
    tarih->selectAll();
    QTest::keyClicks(tarih, u"101226"_s);
    EXPECT_EQ(tarih->date(), QDate(2026, 1, 5));
    EXPECT_FALSE(ui::firstRefusedInput(&form));
    EXPECT_EQ(tarih->date(), QDate(2026, 12, 10));
    ASSERT_EQ(yazilan.count(), 1);
    EXPECT_EQ(yazilan.first().first().toDate(), QDate(2026, 12, 10));
}

TEST(RefusedInput, FirstRefusedBoxInTheFormsOrderNamedByItsLabel)
{
    QWidget form;
    auto* satirlar = new QFormLayout(&form);
    auto* tarih = new ui::DateEdit;
    auto* saat = new QHBoxLayout;
    saat->addWidget(tarih);
    saat->addWidget(new QLabel(u"Saat"_s));
    saat->addWidget(new QLineEdit);
    satirlar->addRow(u"Kayıt Tarihi :"_s, saat);
    auto* sayfa = new QWidget; // a page not on screen
    auto* izgara = new QGridLayout(sayfa);
    auto* tutar = new ui::NumberEdit;
    izgara->addWidget(new QLabel(u"&Tutar"_s), 0, 0);
    izgara->addWidget(tutar, 0, 1);
    auto* vade = new ui::DateEdit;
    auto* etiket = new QLabel(u"Vade"_s);
    etiket->setBuddy(vade);
    izgara->addWidget(vade, 1, 1);
    izgara->addWidget(etiket, 1, 2);
    satirlar->addRow(sayfa);
    sayfa->hide();

    EXPECT_FALSE(ui::firstRefusedInput(&form));
    tutar->setMaximum(util::kMaxMoney);
    tutar->insert(u"1234567890123"_s);
    vade->setText(u"30.02.2027"_s);
    QFocusEvent ayril(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(vade, &ayril);
    tarih->insert(u"31.02.2026"_s); // still being typed: refused all the same

    struct Case {
        QWidget* kutu;
        QString ad;
        QString neden;
    };
    const Case cases[] = {
        { tarih, u"Kayıt Tarihi"_s, u"31.02.2026"_s },
        { tutar, u"Tutar"_s, u"999.999.999.999,99"_s },
        { vade, u"Vade"_s, u"30.02.2027"_s },
    };
    for (const Case& c : cases) {
        const ui::RefusedInput r = ui::firstRefusedInput(&form);
        ASSERT_TRUE(r);
        EXPECT_EQ(r.box, c.kutu);
        EXPECT_EQ(r.caption, c.ad);
        EXPECT_TRUE(r.message.contains(c.neden)) << r.message.toStdString();
        EXPECT_TRUE(r.box->property("refused").toBool() || r.box == tarih); // shown red once said
        static_cast<QLineEdit*>(c.kutu)->clear();
        emit static_cast<QLineEdit*>(c.kutu)->textEdited(QString()); // corrected (emptied)
        EXPECT_FALSE(r.box->property("refused").toBool());
    }
    EXPECT_FALSE(ui::firstRefusedInput(&form));
}

TEST_F(EditorsTest, DateEditCalendarChoiceIsWrittenAndClosesIt)
{
    hareket.next();
    tarih.showCalendar();
    QCalendarWidget* cal = tarih.calendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->selectedDate(), QDate(2026, 3, 4)); // opens on the box's date
    emit cal->clicked(QDate(2026, 3, 20));
    EXPECT_EQ(tarih.text(), u"20.03.2026"_s);
    EXPECT_EQ(hareket.fieldByName(u"TARIH"_s)->value().toDateTime(), QDate(2026, 3, 20).startOfDay());
    QTest::qWait(0); // the closed pop-up is deleted later
    EXPECT_EQ(tarih.calendar(), nullptr);

    binder.setReadOnly(true); // a read-only box opens no calendar
    tarih.showCalendar();
    EXPECT_EQ(tarih.calendar(), nullptr);
}

// ---- lookup box over a real query

class LookupTest : public dbtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        conn->exec(u"CREATE TABLE DVZ (PBID INTEGER PRIMARY KEY, PARABIRIMID TEXT, ADI TEXT, AKTIF INTEGER)"_s);
        conn->exec(u"INSERT INTO DVZ VALUES (1,'TRY','Türk Lirası',1),(2,'USD','ABD Doları',1),(3,'EUR','Euro',1)"_s);
        liste.setConnection(conn.get());
        liste.setSql(u"SELECT * FROM DVZ WHERE AKTIF=1 ORDER BY PBID"_s);
        liste.open();

        hareket.addField(u"PARABIRIMID"_s, FieldType::String, 10);
        hareket.createDataSet();
        dbtest::appendRows(hareket, { { u"USD"_s }, { QVariant() } });
        hareket.first();
    }

    // What a screen does to make the box its currency picker; it may run more than once.
    void setUpBox()
    {
        box.setListSource(&liste);
        box.setKeyField(u"PARABIRIMID"_s);
        if (box.listColumnCount() == 0) {
            box.addListColumn(u"PARABIRIMID"_s, u"Kodu"_s, 50);
            box.addListColumn(u"Adi"_s, u"Açıklama"_s, 300);
        }
    }

    db::Dataset liste;
    db::MemDataset hareket;
    ui::LookupComboBox box;
};

TEST_F(LookupTest, ShowsTheFieldsKeyAndWritesTheChosenKey)
{
    setUpBox();
    ui::FieldBinder binder(&hareket);
    binder.bind(&box, u"PARABIRIMID"_s);
    EXPECT_FALSE(box.isEditable());
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentText(), u"USD"_s); // the first column's field is shown

    hareket.next(); // a null key shows nothing
    EXPECT_EQ(box.currentIndex(), -1);
    hareket.prior();

    box.setCurrentIndex(2);
    emit box.activated(2);
    EXPECT_EQ(hareket.state(), RowSet::State::Edit);
    EXPECT_EQ(hareket.fieldByName(u"PARABIRIMID"_s)->asString(), u"EUR"_s);
    ASSERT_TRUE(hareket.post());
    EXPECT_EQ(hareket.valueAt(0, 0).toString(), u"EUR"_s);

    hareket.edit(); // a value set by code shows, the list field as chosen
    hareket.fieldByName(u"PARABIRIMID"_s)->setValue(u"try"_s);
    box.setListField(u"ADI"_s);
    EXPECT_EQ(box.currentText(), u"Türk Lirası"_s);
}

TEST_F(LookupTest, KeepsTheKeyAcrossReloads)
{
    setUpBox();
    box.setKeyValue(u"EUR"_s);
    QSignalSpy chosen(&box, &ui::LookupComboBox::keyChosen);

    conn->exec(u"UPDATE DVZ SET PBID=9 WHERE PBID=1"_s); // EUR moves up a row
    conn->exec(u"INSERT INTO DVZ VALUES (0,'GBP','Sterlin',1)"_s);
    liste.requery();
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.currentText(), u"EUR"_s);

    liste.setFilter([](const db::RowRef& r) { return r.value(u"PARABIRIMID"_s) != u"EUR"_s; });
    EXPECT_EQ(box.currentIndex(), -1); // gone from the list, but still the key
    EXPECT_EQ(box.keyValue(), u"EUR"_s);
    liste.clearFilter();
    EXPECT_EQ(box.currentText(), u"EUR"_s);

    liste.close();
    EXPECT_EQ(box.count(), 0);
    liste.open();
    EXPECT_EQ(box.currentText(), u"EUR"_s);
    EXPECT_EQ(chosen.count(), 0); // reloads are no choice of the user
}

TEST_F(LookupTest, DropDownIsATableOfTheListColumnsAddedOnce)
{
    setUpBox();
    setUpBox();
    box.addListColumn(u"adi"_s, u"Açıklama"_s, 250); // the same field again changes its column
    ASSERT_EQ(box.listColumnCount(), 2);
    EXPECT_EQ(box.listColumnWidth(1), 250);

    auto* table = qobject_cast<QTableView*>(box.view());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->horizontalHeader()->isVisibleTo(table));
    const QAbstractItemModel* m = box.model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Kodu"_s);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"Açıklama"_s);
    EXPECT_EQ(m->index(1, 1).data().toString(), u"ABD Doları"_s);
    EXPECT_EQ(table->columnWidth(0), 50);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    box.setListField(u"PBID"_s); // a field shown in the box but not listed is a hidden column
    EXPECT_TRUE(table->isColumnHidden(2));
    EXPECT_FALSE(table->isColumnHidden(1));

    // A width too small for the caption gives way to it: a header is never cut.
    box.addListColumn(u"PARABIRIMID"_s, u"MEVCUT TUTAR"_s, 20);
    const int yazi = table->horizontalHeader()->fontMetrics().horizontalAdvance(u"MEVCUT TUTAR"_s);
    EXPECT_GT(table->columnWidth(0), yazi);
    EXPECT_GE(table->minimumWidth(), table->columnWidth(0) + 250);
}

// ---- borderless windows

TEST(FramelessWindow, DraggedByItsTitleAndClosedByItsControl)
{
    QWidget window;
    auto* title = new QWidget(&window);
    auto* layout = new QHBoxLayout(title);
    auto* caption = new QLabel(u"Stok Grupları"_s, title);
    layout->addWidget(caption);
    title->setGeometry(0, 0, 300, 30);
    window.resize(300, 200);
    window.move(100, 100);
    window.show();
    ui::FramelessWindow* f = ui::FramelessWindow::install(&window, title);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.isVisible());
    auto* x = qobject_cast<QToolButton*>(f->closeControl());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->text(), u"X"_s);
    EXPECT_EQ(x->parentWidget(), title);

    const QPoint start = window.pos();
    const QPoint at = caption->rect().center(); // a press on the caption drags the window
    QTest::mousePress(caption, Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), caption->mapToGlobal(QPointF(at + QPoint(40, 25))), Qt::NoButton,
        Qt::LeftButton, {});
    QApplication::sendEvent(caption, &move);
    QTest::mouseRelease(caption, Qt::LeftButton, {}, at + QPoint(40, 25));
    EXPECT_EQ(window.pos(), start + QPoint(40, 25));

    QTest::mouseClick(x, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    QWidget other; // a picture as the close control
    auto* bar = new QWidget(&other);
    auto* picture = new QLabel(bar);
    picture->resize(16, 16);
    other.show();
    ui::FramelessWindow::install(&other, bar, picture);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(other.isVisible());
}

} // namespace

TEST(BalloonTip, GoesWhenItsControlsWindowHides)
{
    QWidget pencere;
    auto* kutu = new QLabel(u"kutu"_s, &pencere);
    pencere.show();
    QPointer<ui::BalloonTip> b = ui::BalloonTip::showAt(kutu, u"Uyarı"_s, u"Cari seçiniz"_s, 60000);
    ASSERT_EQ(ui::BalloonTip::current(), b.data());
    pencere.hide();
    EXPECT_EQ(ui::BalloonTip::current(), nullptr);
}
