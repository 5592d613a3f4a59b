// The scheduler's event dialog: what it loads comes back unchanged, what the controls say is
// stored, the recurrence page's choices stand for the rule they were read from, and input that
// cannot be stored keeps the dialog open with its message.
#include "BellekDeposu.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/takvim/OlayDialogu.h"
#include "platform/ui/takvim/Tekrar.h"
#include "platform/ui/takvim/TekrarSecimi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace takvim;

namespace {

template <typename T> T* bul(QWidget& w, const QString& ad)
{
    T* c = w.findChild<T*>(ad);
    EXPECT_NE(c, nullptr) << ad.toStdString();
    return c;
}

QDateTime an(int y, int m, int g, int s = 0, int dk = 0)
{
    return QDateTime(QDate(y, m, g), QTime(s, dk));
}

Olay toplanti()
{
    Olay o;
    o.id = 41;
    o.konu = u"Bayi toplantısı"_s;
    o.yer = u"İzmir şube"_s;
    o.mesaj = u"Gündem:\nfiyat listesi"_s;
    o.baslangic = an(2026, 3, 16, 9, 30);
    o.bitis = an(2026, 3, 16, 11, 0);
    o.etiketRengi = 0x4A86E8; // İş
    o.durum = Durum::Disarida;
    o.secenekAyarla(Hatirlatma, true);
    o.hatirlatmaDakika = 30;
    o.hatirlatmaZamani = an(2026, 3, 16, 9, 0);
    o.gercekBaslangic = o.baslangic;
    o.gercekBitis = o.bitis;
    o.ozel.insert(u"PersonelID"_s, 3);
    return o;
}

// The meeting as a pattern of `kural`.
Olay desenli(const QString& kural)
{
    Olay o = toplanti();
    o.tur = OlayTuru::Desen;
    o.tekrarBilgisi = kural;
    return o;
}

Olay kaydedilmis(OlayDialogu& dlg, const Olay& o)
{
    Olay k = o;
    EXPECT_TRUE(dlg.kaydet(k)) << bul<QLabel>(dlg, u"lblHata"_s)->text().toStdString();
    return k;
}

void esit(const Olay& a, const Olay& b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.tur, b.tur);
    EXPECT_EQ(a.konu, b.konu);
    EXPECT_EQ(a.yer, b.yer);
    EXPECT_EQ(a.mesaj, b.mesaj);
    EXPECT_EQ(a.baslangic, b.baslangic);
    EXPECT_EQ(a.bitis, b.bitis);
    EXPECT_EQ(a.secenekler, b.secenekler);
    EXPECT_EQ(a.etiketRengi, b.etiketRengi);
    EXPECT_EQ(a.durum, b.durum);
    EXPECT_EQ(a.hatirlatmaDakika, b.hatirlatmaDakika);
    EXPECT_EQ(a.hatirlatmaZamani, b.hatirlatmaZamani);
    EXPECT_EQ(a.tekrarBilgisi, b.tekrarBilgisi);
    EXPECT_EQ(a.ozel, b.ozel);
}

} // namespace

// Events as the storage hands them: loading and saving without a change gives them back.
TEST(OlayDialogu, AnEventComesBackAsItWasLoaded)
{
    Olay tumGun;
    tumGun.konu = u"Fuar"_s;
    tumGun.secenekler = Etkin | TumGun;
    tumGun.baslangic = an(2026, 3, 30);
    tumGun.bitis = an(2026, 4, 2); // 30 March .. 1 April
    tumGun.gercekBaslangic = tumGun.baslangic;
    tumGun.gercekBitis = tumGun.bitis;
    Olay tuhaf = toplanti(); // a colour and a reminder time the lists do not offer
    tuhaf.etiketRengi = 0x123456;
    tuhaf.hatirlatmaDakika = 45;
    tuhaf.hatirlatmaZamani = an(2026, 3, 16, 8, 45);
    Olay kapali = toplanti();
    kapali.secenekAyarla(Hatirlatma, false);
    kapali.hatirlatmaZamani = {};
    for (const Olay& o : { toplanti(), tumGun, tuhaf, kapali }) {
        SCOPED_TRACE(o.konu.toStdString());
        OlayDialogu dlg;
        dlg.yukle(o);
        EXPECT_FALSE(dlg.degisti());
        esit(kaydedilmis(dlg, o), o);
    }
}

TEST(OlayDialogu, ControlsAreStoredInTheEvent)
{
    OlayDialogu dlg;
    dlg.yukle(toplanti());
    bul<QLineEdit>(dlg, u"edtKonu"_s)->setText(u"Yıllık sayım"_s);
    EXPECT_TRUE(dlg.degisti());
    bul<QComboBox>(dlg, u"cbEtiket"_s)->setCurrentText(u"Önemli"_s);
    bul<QComboBox>(dlg, u"cbZamaniGoster"_s)->setCurrentText(u"Belirsiz"_s);
    bul<QComboBox>(dlg, u"cbHatirlatmaDakika"_s)->setCurrentText(u"1 gün"_s);
    bul<ui::TimeEdit>(dlg, u"edtBaslangicSaati"_s)->setTime(QTime(14, 0));
    bul<ui::DateEdit>(dlg, u"edtBitisTarihi"_s)->setDate(QDate(2026, 3, 17));
    Olay o = kaydedilmis(dlg, toplanti());
    EXPECT_EQ(o.konu, u"Yıllık sayım"_s);
    EXPECT_NE(o.etiketRengi, 0);
    EXPECT_NE(o.etiketRengi, toplanti().etiketRengi);
    EXPECT_EQ(o.durum, Durum::Belirsiz);
    EXPECT_EQ(o.baslangic, an(2026, 3, 16, 14, 0));
    EXPECT_EQ(o.bitis, an(2026, 3, 17, 11, 0));
    EXPECT_EQ(o.hatirlatmaDakika, 1440);
    EXPECT_EQ(o.hatirlatmaZamani, an(2026, 3, 15, 14, 0));
    EXPECT_EQ(o.gercekBaslangic, o.baslangic);
    EXPECT_EQ(o.gercekBitis, o.bitis);

    // All day: the times hide, the last day shown is the last day of the event.
    auto* tumGun = bul<QCheckBox>(dlg, u"chkTumGun"_s);
    tumGun->setChecked(true);
    EXPECT_TRUE(bul<QWidget>(dlg, u"edtBaslangicSaati"_s)->isHidden());
    o = kaydedilmis(dlg, toplanti());
    EXPECT_TRUE(o.tumGun());
    EXPECT_EQ(o.baslangic, an(2026, 3, 16));
    EXPECT_EQ(o.bitis, an(2026, 3, 18));
    EXPECT_EQ(o.hatirlatmaZamani, an(2026, 3, 15));

    bul<QCheckBox>(dlg, u"chkHatirlatici"_s)->setChecked(false);
    o = kaydedilmis(dlg, toplanti());
    EXPECT_FALSE(o.hatirlatmaAcik());
    EXPECT_FALSE(o.hatirlatmaZamani.isValid());
}

// Rules as the page reads them and writes them back.
TEST(TekrarSecimi, ARuleComesBackFromThePage)
{
    const QDateTime bas = an(2024, 2, 29, 10, 0); // a Thursday
    const auto kural = [](Siklik s, auto ayar) {
        TekrarKurali k;
        k.siklik = s;
        ayar(k);
        return k;
    };
    const struct {
        const char* ad;
        TekrarKurali kural;
    } durumlar[] = {
        { "every 2 days, 5 times",
            kural(Siklik::Gunluk,
                [](TekrarKurali& k) {
                    k.aralik = 2;
                    k.son = TekrarSonu::Adet;
                    k.adet = 5;
                }) },
        { "Monday and Wednesday until a date",
            kural(Siklik::Haftalik,
                [](TekrarKurali& k) {
                    k.haftaGunleri = 0b101;
                    k.son = TekrarSonu::Tarih;
                    k.sonTarih = QDate(2024, 6, 30);
                }) },
        { "every 3 months on the 31st",
            kural(Siklik::Aylik,
                [](TekrarKurali& k) {
                    k.aralik = 3;
                    k.ayGunu = 31;
                }) },
        { "the last Friday of the month",
            kural(Siklik::Aylik,
                [](TekrarKurali& k) {
                    k.sira = -1;
                    k.siraGunu = 5;
                }) },
        { "29 February",
            kural(Siklik::Yillik,
                [](TekrarKurali& k) {
                    k.ay = 2;
                    k.ayGunu = 29;
                }) },
        { "the second Sunday of May, 10 times, one removed",
            kural(Siklik::Yillik,
                [](TekrarKurali& k) {
                    k.ay = 5;
                    k.sira = 2;
                    k.siraGunu = 7;
                    k.son = TekrarSonu::Adet;
                    k.adet = 10;
                    k.haric = { an(2025, 5, 11, 10, 0) };
                }) },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TekrarSecimi s = fnk_TekrarSecimi(d.kural, bas);
        EXPECT_TRUE(s.tekrarla);
        EXPECT_EQ(fnk_TekrarSecimiHatasi(s, bas), QString());
        EXPECT_EQ(fnk_TekrarKurali(s), d.kural);
    }

    // What a rule leaves to the start shows as the start's, so the page is never blank.
    TekrarKurali acik;
    const TekrarSecimi s = fnk_TekrarSecimi(acik, bas);
    EXPECT_EQ(s.haftaGunleri, 1 << 3);
    EXPECT_EQ(s.ayGunu, 29);
    EXPECT_EQ(s.ay, 2);
    EXPECT_FALSE(fnk_TekrarSecimi(std::nullopt, bas).tekrarla);
}

TEST(TekrarSecimi, RefusesRulesThatCannotBeStored)
{
    const QDateTime bas = an(2026, 3, 16, 9, 0);
    TekrarSecimi s = fnk_TekrarSecimi(TekrarKurali {}, bas);
    const struct {
        const char* ad;
        std::function<void(TekrarSecimi&)> ayar;
        QString mesaj;
    } durumlar[] = {
        { "weekly without a weekday", [](TekrarSecimi& s) { s.haftaGunleri = 0; },
            u"Haftalık tekrar için en az bir gün seçin."_s },
        { "no occurrence",
            [](TekrarSecimi& s) {
                s.son = TekrarSonu::Adet;
                s.adet = 0;
            },
            u"Tekrar sayısı en az 1 olmalı."_s },
        { "last day before the start",
            [](TekrarSecimi& s) {
                s.son = TekrarSonu::Tarih;
                s.sonTarih = QDate(2026, 3, 15);
            },
            u"Tekrarın bitiş tarihi başlangıçtan önce olamaz."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TekrarSecimi t = s;
        d.ayar(t);
        EXPECT_EQ(fnk_TekrarSecimiHatasi(t, bas), d.mesaj);
        t.tekrarla = false; // a plain event does not care
        EXPECT_EQ(fnk_TekrarSecimiHatasi(t, bas), QString());
    }
}

TEST(OlayDialogu, TheRecurrencePageMakesAPatternAndUndoesIt)
{
    OlayDialogu dlg;
    dlg.yukle(toplanti());
    bul<QCheckBox>(dlg, u"chkTekrarla"_s)->setChecked(true);
    bul<QComboBox>(dlg, u"cbSiklik"_s)->setCurrentText(u"Haftalık"_s);
    bul<QCheckBox>(dlg, u"chkCar"_s)->setChecked(true); // Monday (the start's day) and Wednesday
    bul<QSpinBox>(dlg, u"spnAdet"_s)->setValue(6);
    bul<QAbstractButton>(dlg, u"rbAdet"_s)->setChecked(true);
    Olay desen = kaydedilmis(dlg, toplanti());
    TekrarKurali beklenen;
    beklenen.haftaGunleri = 0b101;
    beklenen.son = TekrarSonu::Adet;
    beklenen.adet = 6;
    EXPECT_EQ(desen.tur, OlayTuru::Desen);
    EXPECT_EQ(desen.tekrarBilgisi, fnk_TekrarYaz(beklenen, toplanti().baslangic));
    const auto aralik = fnk_DesenAraligi(desen);
    EXPECT_EQ(desen.gercekBaslangic, aralik.first);
    EXPECT_EQ(desen.gercekBitis, aralik.second);

    // The pattern opens on its rule; unticking makes it a plain event again.
    OlayDialogu tekrar;
    tekrar.yukle(desen);
    EXPECT_TRUE(bul<QCheckBox>(tekrar, u"chkTekrarla"_s)->isChecked());
    EXPECT_TRUE(bul<QCheckBox>(tekrar, u"chkPzt"_s)->isChecked());
    EXPECT_TRUE(bul<QCheckBox>(tekrar, u"chkCar"_s)->isChecked());
    EXPECT_EQ(bul<QSpinBox>(tekrar, u"spnAdet"_s)->value(), 6);
    esit(kaydedilmis(tekrar, desen), desen);
    bul<QCheckBox>(tekrar, u"chkTekrarla"_s)->setChecked(false);
    const Olay basit = kaydedilmis(tekrar, desen);
    EXPECT_EQ(basit.tur, OlayTuru::Basit);
    EXPECT_TRUE(basit.tekrarBilgisi.isEmpty());
}

TEST(OlayDialogu, AnOccurrenceHasNoRecurrencePage)
{
    for (OlayTuru tur : { OlayTuru::Tekrar, OlayTuru::DegisenTekrar }) {
        Olay o = toplanti();
        o.tur = tur;
        o.parentId = 7;
        o.tekrarIndeksi = 2;
        OlayDialogu dlg;
        dlg.yukle(o);
        auto* sayfalar = bul<QTabWidget>(dlg, u"tabSayfalar"_s);
        EXPECT_FALSE(sayfalar->isTabVisible(sayfalar->indexOf(bul<QWidget>(dlg, u"tsTekrar"_s))));
        const Olay k = kaydedilmis(dlg, o);
        EXPECT_EQ(k.tur, tur);
        EXPECT_EQ(k.parentId, 7);
        EXPECT_EQ(k.tekrarIndeksi, 2);
    }
    OlayDialogu dlg;
    dlg.yukle(toplanti());
    auto* sayfalar = bul<QTabWidget>(dlg, u"tabSayfalar"_s);
    EXPECT_TRUE(sayfalar->isTabVisible(1));
}

// Refused input: the message shows in the dialog, which stays open, and the event is untouched.
TEST(OlayDialogu, RefusedInputKeepsTheDialogOpen)
{
    const struct {
        const char* ad;
        std::function<void(OlayDialogu&)> ayar;
        QString mesaj;
    } durumlar[] = {
        { "end before start",
            [](OlayDialogu& d) { bul<ui::DateEdit>(d, u"edtBitisTarihi"_s)->setDate(QDate(2026, 3, 15)); },
            u"Bitiş tarihi başlangıçtan önce olamaz."_s },
        { "weekly with no weekday",
            [](OlayDialogu& d) {
                bul<QCheckBox>(d, u"chkTekrarla"_s)->setChecked(true);
                bul<QCheckBox>(d, u"chkPzt"_s)->setChecked(false);
            },
            u"Haftalık tekrar için en az bir gün seçin."_s },
        { "no occurrence",
            [](OlayDialogu& d) {
                bul<QCheckBox>(d, u"chkTekrarla"_s)->setChecked(true);
                bul<QAbstractButton>(d, u"rbAdet"_s)->setChecked(true);
                bul<QSpinBox>(d, u"spnAdet"_s)->setValue(0);
            },
            u"Tekrar sayısı en az 1 olmalı."_s },
        { "the 31st of a month, ending before any",
            [](OlayDialogu& d) {
                bul<QCheckBox>(d, u"chkTekrarla"_s)->setChecked(true);
                bul<QComboBox>(d, u"cbSiklik"_s)->setCurrentText(u"Aylık"_s);
                bul<QSpinBox>(d, u"spnAyGunu"_s)->setValue(31);
                bul<QAbstractButton>(d, u"rbBitisTarihi"_s)->setChecked(true);
                bul<ui::DateEdit>(d, u"edtTekrarBitis"_s)->setDate(QDate(2026, 3, 30));
            },
            u"Tekrar kuralına uyan bir gün yok."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        OlayDialogu dlg;
        dlg.yukle(toplanti());
        dlg.show();
        d.ayar(dlg);
        Olay o = toplanti();
        EXPECT_FALSE(dlg.kaydet(o));
        esit(o, toplanti());
        bul<QPushButton>(dlg, u"btnTamam"_s)->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_TRUE(bul<QLabel>(dlg, u"lblHata"_s)->isVisibleTo(&dlg));
        EXPECT_EQ(bul<QLabel>(dlg, u"lblHata"_s)->text(), d.mesaj);
    }
}

TEST(OlayDialogu, TheSubjectHasTheFocusWhenShown)
{
    OlayDialogu dlg;
    dlg.yukle(toplanti());
    dlg.show();
    EXPECT_EQ(dlg.focusWidget(), bul<QLineEdit>(dlg, u"edtKonu"_s));
}

// The installed dialog opens events; OK stores a change or a new event, İptal and an unchanged OK
// store nothing.
TEST(OlayDialogu, TheInstalledDialogEditsEvents)
{
    struct Kayitli : OlayDialogu {
        using OlayDialogu::OlayDialogu;
    };
    int kurulan = 0;
    fnk_OlayDialoguKur([&](QWidget* p) {
        ++kurulan;
        return new Kayitli(p);
    });
    const auto duzenle = [](std::function<void(OlayDialogu&)> kullanici, Olay o = toplanti()) {
        QTimer::singleShot(0, [kullanici] {
            auto* dlg = qobject_cast<OlayDialogu*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            kullanici(*dlg);
        });
        const bool sonuc = fnk_OlayDuzenle(nullptr, o);
        return std::make_pair(sonuc, o);
    };
    auto [degisti, o] = duzenle([](OlayDialogu& d) {
        bul<QLineEdit>(d, u"edtKonu"_s)->setText(u"Kapanış"_s);
        bul<QPushButton>(d, u"btnTamam"_s)->click();
    });
    EXPECT_TRUE(degisti);
    EXPECT_EQ(o.konu, u"Kapanış"_s);
    std::tie(degisti, o) = duzenle([](OlayDialogu& d) {
        bul<QLineEdit>(d, u"edtKonu"_s)->setText(u"Kapanış"_s);
        bul<QPushButton>(d, u"btnIptal"_s)->click();
    });
    EXPECT_FALSE(degisti);
    EXPECT_EQ(o.konu, toplanti().konu);
    const auto tamam = [](OlayDialogu& d) { bul<QPushButton>(d, u"btnTamam"_s)->click(); };
    std::tie(degisti, o) = duzenle(tamam);
    EXPECT_FALSE(degisti);
    // A new event is stored as proposed.
    Olay yeni = toplanti();
    yeni.id = 0;
    std::tie(degisti, o) = duzenle(tamam, yeni);
    EXPECT_TRUE(degisti);
    EXPECT_EQ(kurulan, 4);
    fnk_OlayDialoguKur(nullptr);
}

namespace {

// A click on the box or circle of a check box or radio button.
void tiklaOlayDialogu(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// A weekly pattern on the meeting's Monday, made on the page as a user does.
void haftalikYapOlayDialogu(OlayDialogu& dlg)
{
    bul<QTabWidget>(dlg, u"tabSayfalar"_s)->setCurrentWidget(bul<QWidget>(dlg, u"tsTekrar"_s));
    tiklaOlayDialogu(bul<QCheckBox>(dlg, u"chkTekrarla"_s));
    bul<QComboBox>(dlg, u"cbSiklik"_s)->setCurrentText(u"Haftalık"_s);
}

} // namespace

// The ends of a repeat are one choice: the one last clicked is the only one on and the one stored.
TEST(OlayDialogu, TheEndOfARepeatIsTheChoiceLastClicked)
{
    const struct {
        const char* ad;
        std::vector<QString> tiklanan;
        QString secili;
        QString kural;
    } durumlar[] = {
        { "date, then none", { u"rbBitisTarihi"_s, u"rbBitisYok"_s }, u"rbBitisYok"_s, u"RRULE:FREQ=WEEKLY;BYDAY=MO"_s },
        { "none clicked again stays on", { u"rbBitisYok"_s, u"rbBitisYok"_s }, u"rbBitisYok"_s,
            u"RRULE:FREQ=WEEKLY;BYDAY=MO"_s },
        { "count, then date", { u"rbAdet"_s, u"rbBitisTarihi"_s }, u"rbBitisTarihi"_s,
            u"RRULE:FREQ=WEEKLY;UNTIL=20260430T235959;BYDAY=MO"_s },
        { "date, then count", { u"rbBitisTarihi"_s, u"rbAdet"_s }, u"rbAdet"_s,
            u"RRULE:FREQ=WEEKLY;COUNT=6;BYDAY=MO"_s },
        { "count clicked again stays on", { u"rbAdet"_s, u"rbAdet"_s }, u"rbAdet"_s,
            u"RRULE:FREQ=WEEKLY;COUNT=6;BYDAY=MO"_s },
        { "count, date, then none", { u"rbAdet"_s, u"rbBitisTarihi"_s, u"rbBitisYok"_s }, u"rbBitisYok"_s,
            u"RRULE:FREQ=WEEKLY;BYDAY=MO"_s },
    };
    const QStringList secimler = { u"rbBitisYok"_s, u"rbAdet"_s, u"rbBitisTarihi"_s };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        OlayDialogu dlg;
        dlg.yukle(toplanti());
        dlg.show();
        haftalikYapOlayDialogu(dlg);
        bul<QSpinBox>(dlg, u"spnAdet"_s)->setValue(6);
        bul<ui::DateEdit>(dlg, u"edtTekrarBitis"_s)->setDate(QDate(2026, 4, 30));
        for (const QString& ad : d.tiklanan)
            tiklaOlayDialogu(bul<QAbstractButton>(dlg, ad));
        for (const QString& ad : secimler)
            EXPECT_EQ(bul<QAbstractButton>(dlg, ad)->isChecked(), ad == d.secili) << ad.toStdString();
        const Olay o = kaydedilmis(dlg, toplanti());
        EXPECT_EQ(o.tur, OlayTuru::Desen);
        EXPECT_EQ(o.tekrarBilgisi, d.kural);
    }
}

// The end choices and the choice of a month's day are two groups: a monthly pattern on a day keeps
// its day whatever end is clicked.
TEST(OlayDialogu, AMonthlyPatternKeepsItsDayThroughTheEndChoices)
{
    Olay desen = toplanti();
    desen.tur = OlayTuru::Desen;
    desen.tekrarBilgisi = u"RRULE:FREQ=MONTHLY;BYMONTHDAY=16"_s;
    OlayDialogu dlg;
    dlg.yukle(desen);
    dlg.show();
    bul<QTabWidget>(dlg, u"tabSayfalar"_s)->setCurrentWidget(bul<QWidget>(dlg, u"tsTekrar"_s));
    EXPECT_TRUE(bul<QAbstractButton>(dlg, u"rbAyinGunu"_s)->isChecked());
    EXPECT_EQ(kaydedilmis(dlg, desen).tekrarBilgisi, desen.tekrarBilgisi);
    bul<QSpinBox>(dlg, u"spnAdet"_s)->setValue(3);
    for (const QString& ad : { u"rbBitisTarihi"_s, u"rbBitisYok"_s, u"rbAdet"_s })
        tiklaOlayDialogu(bul<QAbstractButton>(dlg, ad));
    EXPECT_TRUE(bul<QAbstractButton>(dlg, u"rbAyinGunu"_s)->isChecked());
    EXPECT_FALSE(bul<QAbstractButton>(dlg, u"rbSiraliGun"_s)->isChecked());
    EXPECT_EQ(kaydedilmis(dlg, desen).tekrarBilgisi, u"RRULE:FREQ=MONTHLY;COUNT=3;BYMONTHDAY=16"_s);
}

// Typed dates and times are taken as typed: the whole text typed over, digits alone, a click on a
// time box then digits.
TEST(OlayDialogu, TypedDatesAndTimesAreKept)
{
    const struct {
        const char* ad;
        QString kutu;
        bool tikla; // a click enters the box; otherwise Ctrl+A
        QString yazilan;
        QDateTime baslangic, bitis;
    } durumlar[] = {
        { "start time", u"edtBaslangicSaati"_s, false, u"10:00"_s, an(2026, 3, 16, 10, 0), an(2026, 3, 16, 11, 0) },
        { "end time, digits", u"edtBitisSaati"_s, false, u"1430"_s, an(2026, 3, 16, 9, 30), an(2026, 3, 16, 14, 30) },
        { "end time after a click", u"edtBitisSaati"_s, true, u"1215"_s, an(2026, 3, 16, 9, 30),
            an(2026, 3, 16, 12, 15) },
        { "end date", u"edtBitisTarihi"_s, false, u"20.01.2027"_s, an(2026, 3, 16, 9, 30), an(2027, 1, 20, 11, 0) },
        { "end date, digits", u"edtBitisTarihi"_s, false, u"20012027"_s, an(2026, 3, 16, 9, 30),
            an(2027, 1, 20, 11, 0) },
        { "start date", u"edtBaslangicTarihi"_s, false, u"1.3.2026"_s, an(2026, 3, 1, 9, 30), an(2026, 3, 16, 11, 0) },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        OlayDialogu dlg;
        dlg.yukle(toplanti());
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* kutu = bul<QLineEdit>(dlg, d.kutu);
        if (d.tikla) {
            QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(4, kutu->height() / 2));
        } else {
            kutu->setFocus();
            QTest::keyClick(kutu, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClicks(kutu, d.yazilan);
        // OK by Enter: the box keeps the focus, its text is taken all the same.
        Olay o = toplanti();
        ASSERT_TRUE(dlg.kaydet(o)) << bul<QLabel>(dlg, u"lblHata"_s)->text().toStdString();
        EXPECT_EQ(o.baslangic, d.baslangic);
        EXPECT_EQ(o.bitis, d.bitis);
        EXPECT_TRUE(dlg.degisti());
    }

    // A time that is none stays for correcting and keeps the dialog open.
    OlayDialogu dlg;
    dlg.yukle(toplanti());
    dlg.show();
    auto* saat = bul<QLineEdit>(dlg, u"edtBaslangicSaati"_s);
    saat->setFocus();
    QTest::keyClick(saat, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(saat, u"25:00"_s);
    Olay o = toplanti();
    EXPECT_FALSE(dlg.kaydet(o));
    EXPECT_EQ(saat->text(), u"25:00"_s);
    EXPECT_EQ(bul<QLabel>(dlg, u"lblHata"_s)->text(), u"Başlangıç: Saat 00:00 ile 23:59 arasında olmalı."_s);
    esit(o, toplanti());
}

// A stored rule the page cannot read is kept as stored, changes elsewhere and a moved start
// included; the page says so, and only a change of the page replaces the rule.
TEST(OlayDialogu, ARuleThePageCannotReadIsKeptUntilThePageChanges)
{
    const QString kurallar[] = {
        u"RRULE:FREQ=MONTHLY;BYDAY=TH;BYSETPOS=-1"_s,
        u"RRULE:FREQ=HOURLY;INTERVAL=2;COUNT=5"_s,
        u"RRULE:FREQ=WEEKLY;BYDAY=MO;BYHOUR=9,15\nEXDATE:20260323T093000"_s,
    };
    for (const QString& kural : kurallar) {
        SCOPED_TRACE(kural.toStdString());
        Olay desen = toplanti();
        desen.tur = OlayTuru::Desen;
        desen.tekrarBilgisi = kural;
        ASSERT_FALSE(fnk_TekrarOku(kural));

        OlayDialogu dlg;
        dlg.yukle(desen);
        EXPECT_TRUE(bul<QCheckBox>(dlg, u"chkTekrarla"_s)->isChecked());
        auto* not_ = bul<QLabel>(dlg, u"lblKuralNotu"_s);
        EXPECT_FALSE(not_->isHidden());
        EXPECT_TRUE(not_->text().startsWith(u"Kayıtlı tekrar kuralı burada düzenlenemez: "_s + kural.section(u'\n', 0, 0).mid(6)));
        bul<QLineEdit>(dlg, u"edtKonu"_s)->setText(u"Ay sonu kapanışı"_s);
        bul<ui::DateEdit>(dlg, u"edtBaslangicTarihi"_s)->setDate(QDate(2026, 3, 17));
        bul<ui::DateEdit>(dlg, u"edtBitisTarihi"_s)->setDate(QDate(2026, 3, 17));
        Olay o = kaydedilmis(dlg, desen);
        EXPECT_EQ(o.konu, u"Ay sonu kapanışı"_s);
        EXPECT_EQ(o.tur, OlayTuru::Desen);
        EXPECT_EQ(o.tekrarBilgisi, kural);
        EXPECT_EQ(o.baslangic, an(2026, 3, 17, 9, 30));

        // A change of the page writes the page's rule; repeating off makes a plain event.
        bul<QCheckBox>(dlg, u"chkCum"_s)->setChecked(true);
        o = kaydedilmis(dlg, desen);
        EXPECT_EQ(o.tur, OlayTuru::Desen);
        EXPECT_EQ(o.tekrarBilgisi, u"RRULE:FREQ=WEEKLY;BYDAY=MO,FR"_s);
        bul<QCheckBox>(dlg, u"chkTekrarla"_s)->setChecked(false);
        o = kaydedilmis(dlg, desen);
        EXPECT_EQ(o.tur, OlayTuru::Basit);
        EXPECT_TRUE(o.tekrarBilgisi.isEmpty());
    }
    // A rule the page reads shows no note.
    OlayDialogu dlg;
    dlg.yukle(desenli(u"RRULE:FREQ=WEEKLY;BYDAY=MO"_s));
    EXPECT_TRUE(bul<QLabel>(dlg, u"lblKuralNotu"_s)->isHidden());
}

// The n-th weekday offered for a start: a fifth weekday is the month's last.
TEST(TekrarSecimi, AFifthWeekdayIsOfferedAsTheLast)
{
    const struct {
        QDate gun;
        int sira;
        QString kural; // monthly on that weekday
    } durumlar[] = {
        { QDate(2026, 12, 31), -1, u"RRULE:FREQ=MONTHLY;BYDAY=-1TH"_s }, // fifth and last Thursday
        { QDate(2026, 12, 24), 4, u"RRULE:FREQ=MONTHLY;BYDAY=4TH"_s },
        { QDate(2026, 3, 1), 1, u"RRULE:FREQ=MONTHLY;BYDAY=1SU"_s },
        { QDate(2026, 3, 29), -1, u"RRULE:FREQ=MONTHLY;BYDAY=-1SU"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.gun.toString(Qt::ISODate).toStdString());
        const QDateTime bas(d.gun, QTime(10, 0));
        TekrarSecimi s = fnk_TekrarSecimi(std::nullopt, bas);
        EXPECT_EQ(s.sira, d.sira);
        s.tekrarla = true;
        s.siklik = Siklik::Aylik;
        s.ayinGunu = false;
        const QString yazilan = fnk_TekrarYaz(fnk_TekrarKurali(s), bas);
        EXPECT_EQ(yazilan, d.kural);
        Olay desen;
        desen.tur = OlayTuru::Desen;
        desen.baslangic = bas;
        desen.bitis = bas.addSecs(3600);
        desen.tekrarBilgisi = yazilan;
        EXPECT_EQ(fnk_TekrarBaslangici(desen, 0), bas); // the start is its first occurrence
        EXPECT_EQ(fnk_TekrarSecimi(fnk_TekrarOku(yazilan), bas), s);
    }

    // On the page: "Son Perşembe" for 31.12.2026, stored as the last Thursday.
    Olay o = toplanti();
    o.baslangic = an(2026, 12, 31, 9, 0);
    o.bitis = an(2026, 12, 31, 10, 0);
    OlayDialogu dlg;
    dlg.yukle(o);
    bul<QCheckBox>(dlg, u"chkTekrarla"_s)->setChecked(true);
    bul<QComboBox>(dlg, u"cbSiklik"_s)->setCurrentText(u"Aylık"_s);
    bul<QAbstractButton>(dlg, u"rbSiraliGun"_s)->setChecked(true);
    EXPECT_EQ(bul<QComboBox>(dlg, u"cbSira"_s)->currentText(), u"Son"_s);
    EXPECT_EQ(bul<QComboBox>(dlg, u"cbSiraGunu"_s)->currentText(), u"Perşembe"_s);
    EXPECT_EQ(kaydedilmis(dlg, o).tekrarBilgisi, u"RRULE:FREQ=MONTHLY;BYDAY=-1TH"_s);
}

// Stored rules the page reads but cannot give back as stored (its boxes stop at the 1st to 31st,
// the fourth or last weekday, a count of 9999, an interval of 999; its end is a whole day): opened
// and saved with only the subject changed, the rule and the series' changed occurrence stay, and the
// page says it cannot edit the rule. Rules the page gives back, however worded, save as before.
TEST(OlayDialogu, ARuleThePageCannotGiveBackIsKeptWithItsChangedOccurrences)
{
    const struct {
        QString kural;
        bool not_;
    } durumlar[] = {
        { u"RRULE:FREQ=MONTHLY;BYMONTHDAY=-1"_s, true },
        { u"RRULE:FREQ=MONTHLY;BYDAY=5FR"_s, true },
        { u"RRULE:FREQ=MONTHLY;BYDAY=-2MO"_s, true },
        { u"RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-2MO"_s, true },
        { u"RRULE:FREQ=DAILY;COUNT=10000"_s, true },
        { u"RRULE:FREQ=WEEKLY;INTERVAL=1000;BYDAY=MO"_s, true },
        { u"RRULE:FREQ=DAILY;UNTIL=20260330T080000"_s, true }, // before the time of day: not the 30th
        { u"RRULE:FREQ=MONTHLY;BYMONTHDAY=16"_s, false },
        { u"RRULE:FREQ=WEEKLY"_s, false }, // the start's day, not written out
        { u"RRULE:FREQ=MONTHLY;COUNT=9999;BYDAY=3MO"_s, false },
        { u"RRULE:FREQ=DAILY;UNTIL=20300330;INTERVAL=999"_s, false },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kural.toStdString());
        BellekDeposu depo;
        QString hata;
        Olay desen = desenli(d.kural);
        desen.id = 0;
        ASSERT_TRUE(fnk_TekrarOku(d.kural));
        ASSERT_TRUE(depo.kaydet(desen, hata)) << hata.toStdString();
        // The series' second occurrence moved an hour on.
        Olay degisen = desen;
        degisen.id = 0;
        degisen.tur = OlayTuru::Tekrar;
        degisen.parentId = desen.id;
        degisen.tekrarIndeksi = 1;
        degisen.baslangic = fnk_TekrarBaslangici(desen, 1).value_or(QDateTime()).addSecs(3600);
        degisen.bitis = degisen.baslangic.addSecs(5400);
        ASSERT_TRUE(depo.kaydet(degisen, hata)) << hata.toStdString();

        OlayDialogu dlg;
        dlg.yukle(*depo.bul(desen.id));
        EXPECT_EQ(!bul<QLabel>(dlg, u"lblKuralNotu"_s)->isHidden(), d.not_);
        bul<QLineEdit>(dlg, u"edtKonu"_s)->setText(u"Ay sonu kapanışı"_s);
        Olay o = kaydedilmis(dlg, *depo.bul(desen.id));
        ASSERT_TRUE(depo.kaydet(o, hata)) << hata.toStdString();
        EXPECT_EQ(depo.bul(desen.id)->konu, u"Ay sonu kapanışı"_s);
        EXPECT_EQ(depo.bul(desen.id)->tekrarBilgisi, d.kural);
        ASSERT_NE(depo.bul(degisen.id), nullptr);
        EXPECT_EQ(depo.bul(degisen.id)->baslangic, degisen.baslangic);
    }

    // A rule the page shows but no day fits is not expanded anywhere: it opens as unreadable too.
    const Olay gunsuz = desenli(u"RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"_s);
    OlayDialogu dlg;
    dlg.yukle(gunsuz);
    EXPECT_FALSE(bul<QLabel>(dlg, u"lblKuralNotu"_s)->isHidden());
    bul<QLineEdit>(dlg, u"edtKonu"_s)->setText(u"Ay sonu kapanışı"_s);
    EXPECT_EQ(kaydedilmis(dlg, gunsuz).tekrarBilgisi, gunsuz.tekrarBilgisi);
}
