/*
 * Exercises the storage rules for repeating events on rows kept in memory. The fixture saves one
 * weekly pattern. A test then reads a day through olaylar to get an expanded occurrence, hands
 * that object to tasi or sil, and inspects depo.satirlar to see which rows the change left. The
 * pattern is stored once and its occurrences are worked out on reading, so much of the checking
 * concerns the pattern's rule text, its real range and the rows of changed occurrences. Later
 * tests work on copies of the storage, or make a chosen write fail and compare the rows before and
 * after.
 */
#include "BellekDeposu.h"

#include "platform/ui/takvim/Tekrar.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace takvim;

namespace {

// Text that does not fit the format gives an invalid QDateTime rather than an error, so a mistyped
// literal shows up only in the comparison that uses it.
QDateTime zs(const char* metin)
{
    return QDateTime::fromString(QString::fromLatin1(metin), u"dd.MM.yyyy HH:mm"_s);
}

// Everything a stored row holds that the storage decides, for comparing states.
QStringList durumSatirDeposu(const BellekDeposu& depo)
{
    QStringList l;
    // The subject is left out, so a change to konu alone would not show in this comparison. Row
    // order does count, because the lines follow the vector.
    for (const Olay& o : depo.satirlar)
        l << QStringList { QString::number(o.id), QString::number(int(o.tur)), QString::number(o.parentId),
            QString::number(o.tekrarIndeksi), o.baslangic.toString(Qt::ISODate), o.bitis.toString(Qt::ISODate),
            o.gercekBaslangic.toString(Qt::ISODate), o.gercekBitis.toString(Qt::ISODate), o.tekrarBilgisi }
                 .join(u'|');
    return l;
}

// Ten Mondays 10:00-11:00 from 1 January 2024 (the last on 4 March).
class SatirDeposuTest : public ::testing::Test {
public:
    // A fatal failure here keeps the test body from running, so the tests can rely on the pattern
    // being stored.
    void SetUp() override
    {
        desen.tur = OlayTuru::Desen;
        desen.konu = u"Haftalık toplantı"_s;
        desen.baslangic = zs("01.01.2024 10:00");
        desen.bitis = zs("01.01.2024 11:00");
        desen.tekrarBilgisi = u"RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=MO"_s;
        QString hata;
        // Saving also fills in desen.id, which the tests later use to find the pattern's row.
        ASSERT_TRUE(depo.kaydet(desen, hata)) << hata.toStdString();
    }

    // The day must hold exactly one event. The checks are non-fatal because a fatal one cannot be
    // used in a function that returns a value; with no event the caller gets a default Olay and
    // goes on.
    Olay gorunen(const char* gun)
    {
        std::vector<Olay> olaylar;
        QString hata;
        EXPECT_TRUE(depo.olaylar(zs(gun), zs(gun).addDays(1), olaylar, hata));
        EXPECT_EQ(olaylar.size(), 1u);
        return olaylar.empty() ? Olay() : olaylar.front();
    }

    // Gives only the start times, in the order the storage returns them, so one comparison covers
    // what is shown, when and in which order.
    QStringList hafta(const char* gun, int gunSayisi = 7)
    {
        std::vector<Olay> olaylar;
        QString hata;
        EXPECT_TRUE(depo.olaylar(zs(gun), zs(gun).addDays(gunSayisi), olaylar, hata));
        QStringList l;
        for (const Olay& o : olaylar)
            l << o.baslangic.toString(u"dd.MM HH:mm"_s);
        return l;
    }

    BellekDeposu depo;
    // The pattern as it was after SetUp. It does not follow later changes to the stored row, so
    // tests read the current state through bul and use this one for its id and first rule.
    Olay desen;
};

} // namespace

TEST_F(SatirDeposuTest, DesenGercekAraligiylaYazilir)
{
    ASSERT_EQ(depo.satirlar.size(), 1u);
    EXPECT_EQ(desen.id, 1);
    EXPECT_EQ(depo.satirlar[0].gercekBaslangic, zs("01.01.2024 10:00"));
    // The real end is the end of the tenth occurrence: nine weeks, or 63 days, after 1 January is
    // 4 March.
    EXPECT_EQ(depo.satirlar[0].gercekBitis, zs("04.03.2024 11:00"));

    Olay basit;
    basit.baslangic = zs("02.01.2024 09:00");
    basit.bitis = zs("02.01.2024 09:30");
    QString hata;
    ASSERT_TRUE(depo.kaydet(basit, hata));
    EXPECT_EQ(depo.bul(basit.id)->gercekBitis, zs("02.01.2024 09:30"));
    EXPECT_EQ(hafta("01.01.2024 00:00"), (QStringList { u"01.01 10:00"_s, u"02.01 09:00"_s }));

    Olay ters = basit;
    // The end, 1 January 09:00, now lies before the start, 2 January 09:00.
    ters.bitis = zs("01.01.2024 09:00");
    EXPECT_FALSE(depo.kaydet(ters, hata));
    // An unreadable rule, and one that no day fits (30 February).
    for (const QString& kural : { u"RRULE:FREQ=SOMETIMES"_s, u"RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"_s }) {
        // The copy keeps the stored pattern's id, so an accepted save would overwrite that row.
        // The rule comparison after the loop shows that it did not.
        Olay bozuk = desen;
        bozuk.tekrarBilgisi = kural;
        hata.clear();
        EXPECT_FALSE(depo.kaydet(bozuk, hata));
        EXPECT_FALSE(hata.isEmpty());
    }
    EXPECT_EQ(depo.bul(desen.id)->tekrarBilgisi, desen.tekrarBilgisi);
    EXPECT_EQ(depo.satirlar.size(), 2u);
}

TEST_F(SatirDeposuTest, TasinanTekrarDegisenTekrarOlurVeDeseniGenisletir)
{
    QString hata;
    // The third Monday moves to Tuesday afternoon.
    ASSERT_TRUE(depo.tasi(gorunen("15.01.2024 00:00"), zs("16.01.2024 14:00"), zs("16.01.2024 15:00"), hata));
    ASSERT_EQ(depo.satirlar.size(), 2u);
    const Olay& degisen = depo.satirlar[1];
    EXPECT_EQ(degisen.tur, OlayTuru::DegisenTekrar);
    EXPECT_EQ(degisen.parentId, desen.id);
    // Indices count from zero along the rule: 1 January is 0, 8 January is 1, 15 January is 2.
    EXPECT_EQ(degisen.tekrarIndeksi, 2);
    EXPECT_TRUE(degisen.tekrarBilgisi.isEmpty());
    // Eight days reach the following Monday: the moved occurrence no longer shows at its old time
    // on the 15th, while the 22nd still comes from the rule.
    EXPECT_EQ(hafta("15.01.2024 00:00", 8), (QStringList { u"16.01 14:00"_s, u"22.01 10:00"_s }));

    // Moved again: the same row, not a second one.
    ASSERT_TRUE(depo.tasi(gorunen("16.01.2024 00:00"), zs("17.01.2024 08:00"), zs("17.01.2024 09:00"), hata));
    ASSERT_EQ(depo.satirlar.size(), 2u);
    EXPECT_EQ(depo.satirlar[1].baslangic, zs("17.01.2024 08:00"));

    // The last Monday moved past the pattern's end widens its real range in the same change.
    const int once = depo.yazmaSayisi;
    ASSERT_TRUE(depo.tasi(gorunen("04.03.2024 00:00"), zs("12.03.2024 10:00"), zs("12.03.2024 12:00"), hata));
    // One write is for the changed occurrence's row and one for the pattern, whose real end has to
    // follow.
    EXPECT_EQ(depo.yazmaSayisi - once, 2);
    EXPECT_EQ(depo.bul(desen.id)->gercekBitis, zs("12.03.2024 12:00"));
    EXPECT_EQ(hafta("11.03.2024 00:00"), QStringList { u"12.03 10:00"_s });
}

TEST_F(SatirDeposuTest, TekrarSilmeDeseneHaricYazar)
{
    QString hata;
    ASSERT_TRUE(depo.sil(gorunen("08.01.2024 00:00"), false, hata));
    // The exclusion is written with the occurrence's full start, date and time, into the pattern's
    // own rule.
    EXPECT_TRUE(depo.bul(desen.id)->tekrarBilgisi.contains(u"EXDATE:20240108T100000"_s));
    EXPECT_TRUE(hafta("08.01.2024 00:00").isEmpty());

    // A moved occurrence goes by its original start, and its row with it.
    ASSERT_TRUE(depo.tasi(gorunen("15.01.2024 00:00"), zs("19.01.2024 10:00"), zs("19.01.2024 11:00"), hata));
    ASSERT_TRUE(depo.sil(gorunen("19.01.2024 00:00"), false, hata));
    // The moved occurrence had a row of its own, so deleting it must take that row out as well as
    // add the exclusion. The exclusion names the 15th, not the 19th, since the rule would
    // otherwise produce the 15th again.
    ASSERT_EQ(depo.satirlar.size(), 1u);
    EXPECT_TRUE(depo.satirlar[0].tekrarBilgisi.contains(u"EXDATE:20240115T100000"_s));
    EXPECT_EQ(hafta("15.01.2024 00:00", 8), QStringList { u"22.01 10:00"_s });
}

TEST_F(SatirDeposuTest, SeriSilmeDeseniVeDegisenleriniSiler)
{
    // An unrelated event, to show that deleting the series takes only the pattern and the rows
    // that belong to it.
    Olay baska;
    baska.baslangic = zs("09.01.2024 09:00");
    baska.bitis = zs("09.01.2024 10:00");
    QString hata;
    ASSERT_TRUE(depo.kaydet(baska, hata));
    ASSERT_TRUE(depo.tasi(gorunen("15.01.2024 00:00"), zs("16.01.2024 14:00"), zs("16.01.2024 15:00"), hata));
    // The object passed is the changed occurrence, not the pattern, so the storage has to reach
    // the whole series from it.
    ASSERT_TRUE(depo.sil(gorunen("16.01.2024 00:00"), true, hata));
    ASSERT_EQ(depo.satirlar.size(), 1u);
    EXPECT_EQ(depo.satirlar[0].id, baska.id);
}

TEST_F(SatirDeposuTest, KuralDegisinceDegisenTekrarlarGider)
{
    QString hata;
    ASSERT_TRUE(depo.tasi(gorunen("15.01.2024 00:00"), zs("16.01.2024 14:00"), zs("16.01.2024 15:00"), hata));

    // A removed occurrence does not move the indices: the changed one stays.
    Olay d = *depo.bul(desen.id);
    d.konu = u"Yeni konu"_s;
    d.tekrarBilgisi = fnk_TekrarHaricEkle(d.tekrarBilgisi, zs("22.01.2024 10:00"));
    ASSERT_TRUE(depo.kaydet(d, hata));
    EXPECT_EQ(depo.satirlar.size(), 2u);

    struct Durum {
        const char* ad;
        std::function<void(Olay&)> degistir;
    } durumlar[] = {
        { "rule", [](Olay& o) { o.tekrarBilgisi = u"RRULE:FREQ=WEEKLY;COUNT=12;BYDAY=MO"_s; } },
        { "start",
            [](Olay& o) {
                // Start and end shift together by an hour, so the length stays the same and only
                // the start differs.
                o.baslangic = o.baslangic.addSecs(3600);
                o.bitis = o.bitis.addSecs(3600);
            } },
        { "no longer repeating", [](Olay& o) { o.tur = OlayTuru::Basit; } },
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        // Each case works on its own copy, which begins with the pattern and the changed
        // occurrence.
        BellekDeposu kopya = depo;
        Olay o = *kopya.bul(desen.id);
        durum.degistir(o);
        ASSERT_TRUE(kopya.kaydet(o, hata)) << hata.toStdString();
        // The changed occurrence is tied to the old series by its index, 2, so its row goes once
        // the series is laid out differently or stops repeating.
        ASSERT_EQ(kopya.satirlar.size(), 1u);
        EXPECT_EQ(kopya.satirlar[0].id, desen.id);
    }
}

TEST_F(SatirDeposuTest, BasarisizYazmaSatirlariOlduguGibiBirakir)
{
    QString hata;
    ASSERT_TRUE(depo.tasi(gorunen("15.01.2024 00:00"), zs("16.01.2024 14:00"), zs("16.01.2024 15:00"), hata));

    struct Durum {
        const char* ad;
        int yazma; // writes the change makes
        std::function<bool(SatirDeposuTest&, QString&)> islem;
    } durumlar[] = {
        { "move widening the pattern", 2,
            [](SatirDeposuTest& t, QString& h) {
                return t.depo.tasi(t.gorunen("04.03.2024 00:00"), zs("12.03.2024 10:00"), zs("12.03.2024 11:00"), h);
            } },
        { "delete a changed occurrence", 2,
            [](SatirDeposuTest& t, QString& h) { return t.depo.sil(t.gorunen("16.01.2024 00:00"), false, h); } },
        { "new rule", 2,
            [](SatirDeposuTest& t, QString& h) {
                Olay o = *t.depo.bul(t.desen.id);
                o.tekrarBilgisi = u"RRULE:FREQ=DAILY;COUNT=3"_s;
                return t.depo.kaydet(o, h);
            } },
        { "delete the series", 1,
            [](SatirDeposuTest& t, QString& h) { return t.depo.sil(t.gorunen("16.01.2024 00:00"), true, h); } },
    };
    // Taken once for all the cases: a failed change must leave the rows as they were, so the next
    // run starts from the same state.
    const QStringList once = durumSatirDeposu(depo);
    for (const Durum& d : durumlar) {
        // With two writes, n = 1 fails at once, while n = 2 lets the first write through and shows
        // that it is taken back.
        for (int n = 1; n <= d.yazma; ++n) {
            SCOPED_TRACE(std::string(d.ad) + " failing write " + std::to_string(n));
            depo.yazmaHatasi(n);
            // Emptied so that the message checked below can only come from this run.
            hata.clear();
            EXPECT_FALSE(d.islem(*this, hata));
            EXPECT_FALSE(hata.isEmpty());
            EXPECT_EQ(durumSatirDeposu(depo), once);
        }
    }
}

// Rows written outside the program with rules it does not expand: each shows once, at its own
// time beside the readable series; saving or moving it keeps its rule as stored, its real range its
// own; a new or changed rule of that kind is refused.
TEST_F(SatirDeposuTest, AcilmayanKuralSaklandigiGibiKalir)
{
    for (const QString& kural : { u"RRULE:FREQ=SECONDLY"_s, u"RRULE:FREQ=SECONDLY;COUNT=100000000"_s,
             u"RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30"_s, u"RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"_s }) {
        SCOPED_TRACE(kural.toStdString());
        BellekDeposu kopya = depo;
        Olay yabanci;
        yabanci.id = 50;
        yabanci.tur = OlayTuru::Desen;
        yabanci.konu = u"Dışarıdan"_s;
        yabanci.baslangic = zs("09.01.2024 09:00");
        yabanci.bitis = zs("09.01.2024 09:30");
        yabanci.gercekBaslangic = yabanci.baslangic;
        yabanci.gercekBitis = fnk_SonsuzBitis();
        yabanci.tekrarBilgisi = kural;
        // The row goes straight into the vector because kaydet refuses such a rule on a new event,
        // as the end of this test shows.
        kopya.satirlar.push_back(yabanci);

        std::vector<Olay> olaylar;
        QString hata;
        ASSERT_TRUE(kopya.olaylar(zs("08.01.2024 00:00"), zs("15.01.2024 00:00"), olaylar, hata));
        // The week holds the series' Monday, 8 January, and the foreign row on the 9th, in order
        // of start.
        ASSERT_EQ(olaylar.size(), 2u);
        EXPECT_EQ(olaylar[0].tur, OlayTuru::Tekrar);
        Olay gorunen = olaylar[1];
        EXPECT_EQ(gorunen.tur, OlayTuru::Desen);
        EXPECT_EQ(gorunen.baslangic, yabanci.baslangic);
        ASSERT_TRUE(kopya.olaylar(zs("10.01.2024 00:00"), zs("01.01.2025 00:00"), olaylar, hata));
        // Ten Mondays less 1 and 8 January leave eight. The foreign row's real end is endless, yet
        // it does not show again after its own day.
        EXPECT_EQ(olaylar.size(), 8u); // the weekly series' later Mondays only

        gorunen.konu = u"Konu değişti"_s;
        ASSERT_TRUE(kopya.kaydet(gorunen, hata)) << hata.toStdString();
        ASSERT_TRUE(kopya.tasi(gorunen, zs("11.01.2024 14:00"), zs("11.01.2024 15:00"), hata)) << hata.toStdString();
        const Olay* satir = kopya.bul(50);
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->konu, u"Konu değişti"_s);
        EXPECT_EQ(satir->tekrarBilgisi, kural);
        EXPECT_EQ(satir->gercekBaslangic, zs("11.01.2024 14:00"));
        // After the move the real range is the row's own start and end, no longer the endless one
        // it was stored with.
        EXPECT_EQ(satir->gercekBitis, zs("11.01.2024 15:00"));

        Olay degisen = *satir;
        // Even a small addition makes the rule a changed one, so the allowance for a rule kept as
        // stored no longer applies.
        degisen.tekrarBilgisi = kural + u";INTERVAL=2"_s;
        EXPECT_FALSE(kopya.kaydet(degisen, hata));
        Olay yeni = yabanci;
        // With id 0 the same data counts as a new event instead of an update of row 50.
        yeni.id = 0;
        hata.clear();
        EXPECT_FALSE(kopya.kaydet(yeni, hata));
        EXPECT_FALSE(hata.isEmpty());
        EXPECT_EQ(kopya.satirlar.size(), 2u);
    }
}
