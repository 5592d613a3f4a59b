/*
 * Checks the reminder window against a real reminder service over an in-memory store, with the
 * clock fixed by the test. Events are stored first, then a check of the service at the set time
 * fills the window and brings it up. Button clicks then travel back through the service to the
 * store, so each step is asserted both in the list and in the stored row. The remaining-time text
 * is tested on its own.
 */
#include "BellekDeposu.h"

#include "platform/ui/takvim/HatirlatmaPenceresi.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace takvim;

namespace {

QDateTime zp(const char* metin)
{
    return QDateTime::fromString(QString::fromLatin1(metin), u"dd.MM.yyyy HH:mm"_s);
}

// The returned copy is used for its id in later lookups, so it is returned only after the save.
// The reminder falls 15 minutes before the start: 09:30 gives 09:15.
Olay hatirlatilan(BellekDeposu& depo, const QString& konu, const char* bas)
{
    Olay o;
    o.konu = konu;
    o.baslangic = zp(bas);
    o.bitis = o.baslangic.addSecs(1800);
    o.secenekAyarla(Hatirlatma, true);
    o.hatirlatmaZamani = o.baslangic.addSecs(-15 * 60);
    QString hata;
    EXPECT_TRUE(depo.kaydet(o, hata));
    return o;
}

// One string per row, so a single comparison covers the texts, the row count and the order.
QStringList satirlar(const QTreeWidget* liste)
{
    QStringList l;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* s = liste->topLevelItem(i);
        l << s->text(0) + u" | "_s + s->text(1) + u" | "_s + s->text(2);
    }
    return l;
}

} // namespace

TEST(HatirlatmaPenceresiTest, KalanSure)
{
    const QDateTime simdi = zp("05.03.2024 09:50");
    // Part minutes round up: 61 seconds reads as 2 minutes and 30 seconds as 1. Zero and negative
    // differences both count as started.
    const struct {
        qint64 saniye;
        const char* beklenen;
    } durumlar[] = { { 600, "10 dakika sonra" }, { 30, "1 dakika sonra" }, { 61, "2 dakika sonra" }, { 0, "başladı" },
        { -3600, "başladı" } };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_KalanSure(simdi.addSecs(d.saniye), simdi).toStdString(), d.beklenen) << d.saniye;
}

TEST(HatirlatmaPenceresiTest, ListelerAcarErteleyipKapatir)
{
    BellekDeposu depo;
    const Olay erken = hatirlatilan(depo, u"Müşteri ziyareti"_s, "05.03.2024 09:30");
    const Olay gec = hatirlatilan(depo, u"Şube toplantısı"_s, "05.03.2024 10:00");
    QDateTime saat = zp("05.03.2024 09:50");
    Hatirlatici hatirlatici(&depo);
    // Captured by reference, so the clock variable is declared before the service and outlives it.
    hatirlatici.setSaat([&saat] { return saat; });
    HatirlatmaPenceresi pencere(&hatirlatici);
    auto* liste = pencere.findChild<QTreeWidget*>(u"lstHatirlatmalar"_s);
    ASSERT_TRUE(liste);

    // At 09:50 both reminders are due, set for 09:15 and 09:45.
    hatirlatici.denetle();
    ASSERT_TRUE(pencere.isVisible());
    EXPECT_EQ(satirlar(liste),
        (QStringList { u"Müşteri ziyareti | 05.03.2024 09:30 | başladı"_s,
            u"Şube toplantısı | 05.03.2024 10:00 | 10 dakika sonra"_s }));
    // Every caption shows whole.
    for (auto* d : pencere.findChildren<QPushButton*>())
        EXPECT_GE(d->width(), d->sizeHint().width()) << d->text().toStdString();

    QSignalSpy ac(&hatirlatici, &Hatirlatici::ac);
    liste->setCurrentItem(liste->topLevelItem(1));
    QTest::mouseClick(pencere.findChild<QPushButton*>(u"btnAc"_s), Qt::LeftButton);
    ASSERT_EQ(ac.count(), 1);
    EXPECT_EQ(ac.at(0).at(0).value<Olay>().id, gec.id);

    // Snooze the chosen one by 30 minutes.
    auto* dakika = pencere.findChild<QComboBox*>(u"cbErteleDakika"_s);
    dakika->setCurrentIndex(dakika->findText(u"30 dakika"_s));
    QTest::mouseClick(pencere.findChild<QPushButton*>(u"btnErtele"_s), Qt::LeftButton);
    // The snooze counts from the clock, 09:50 plus 30 minutes, not from the 10:00 start or the old
    // reminder time.
    EXPECT_EQ(depo.bul(gec.id)->hatirlatmaZamani, zp("05.03.2024 10:20"));
    EXPECT_EQ(satirlar(liste), QStringList { u"Müşteri ziyareti | 05.03.2024 09:30 | başladı"_s });

    // A failed write is said and the reminder stays.
    depo.yazmaHatasi(1);
    QTest::mouseClick(pencere.findChild<QPushButton*>(u"btnTumunuKapat"_s), Qt::LeftButton);
    EXPECT_TRUE(pencere.findChild<QLabel*>(u"lblHata"_s)->isVisibleTo(&pencere));
    EXPECT_EQ(liste->topLevelItemCount(), 1);
    EXPECT_TRUE(depo.bul(erken.id)->hatirlatmaAcik());

    // The same click now succeeds, and emptying the list also hides the window.
    QTest::mouseClick(pencere.findChild<QPushButton*>(u"btnTumunuKapat"_s), Qt::LeftButton);
    EXPECT_FALSE(depo.bul(erken.id)->hatirlatmaAcik());
    EXPECT_EQ(liste->topLevelItemCount(), 0);
    EXPECT_FALSE(pencere.isVisible());
}
