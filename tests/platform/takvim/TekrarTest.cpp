#include "platform/ui/takvim/Tekrar.h"

#include "support/QStringPrinter.h"

#include <libical/ical.h>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace takvim;

namespace {

QDateTime zt(const char* metin)
{
    return QDateTime::fromString(QString::fromLatin1(metin), u"dd.MM.yyyy HH:mm"_s);
}

Olay desenTekrarTest(const char* bas, int dakika, const QString& bilgi)
{
    Olay o;
    o.id = 7;
    o.tur = OlayTuru::Desen;
    o.baslangic = zt(bas);
    o.bitis = o.baslangic.addSecs(dakika * 60);
    o.tekrarBilgisi = bilgi;
    return o;
}

QStringList baslangiclar(const std::vector<Olay>& olaylar)
{
    QStringList l;
    for (const Olay& o : olaylar)
        l << o.baslangic.toString(u"dd.MM.yyyy HH:mm"_s);
    return l;
}

TekrarKurali kural(Siklik s, int aralik = 1)
{
    TekrarKurali k;
    k.siklik = s;
    k.aralik = aralik;
    return k;
}

} // namespace

TEST(TekrarTest, KurallarElleHesaplananTarihlerleAcilir)
{
    TekrarKurali gunluk = kural(Siklik::Gunluk, 2);
    gunluk.son = TekrarSonu::Adet;
    gunluk.adet = 5;
    TekrarKurali haftalik = kural(Siklik::Haftalik);
    haftalik.haftaGunleri = 0x1 | 0x4; // Monday, Wednesday
    haftalik.son = TekrarSonu::Tarih;
    haftalik.sonTarih = QDate(2024, 1, 17);
    TekrarKurali otuzBir = kural(Siklik::Aylik);
    otuzBir.ayGunu = 31;
    otuzBir.son = TekrarSonu::Adet;
    otuzBir.adet = 4;
    TekrarKurali subat29 = kural(Siklik::Yillik);
    subat29.son = TekrarSonu::Adet;
    subat29.adet = 3;
    TekrarKurali ikinciSali = kural(Siklik::Aylik);
    ikinciSali.sira = 2;
    ikinciSali.siraGunu = 2;
    ikinciSali.son = TekrarSonu::Adet;
    ikinciSali.adet = 3;
    TekrarKurali sonCuma = ikinciSali;
    sonCuma.sira = -1;
    sonCuma.siraGunu = 5;
    TekrarKurali martSonPazar = kural(Siklik::Yillik);
    martSonPazar.ay = 3;
    martSonPazar.sira = -1;
    martSonPazar.siraGunu = 7;
    martSonPazar.son = TekrarSonu::Tarih;
    martSonPazar.sonTarih = QDate(2026, 12, 31);

    struct Durum {
        const char* ad;
        TekrarKurali kural;
        const char* baslangic;
        QStringList beklenen;
    } durumlar[] = {
        { "every 2 days, 5 times", gunluk, "30.01.2024 09:00",
            { u"30.01.2024 09:00"_s, u"01.02.2024 09:00"_s, u"03.02.2024 09:00"_s, u"05.02.2024 09:00"_s,
                u"07.02.2024 09:00"_s } },
        // The last day counts whole: the 17th's occurrence is in.
        { "Monday and Wednesday until a date", haftalik, "01.01.2024 10:00",
            { u"01.01.2024 10:00"_s, u"03.01.2024 10:00"_s, u"08.01.2024 10:00"_s, u"10.01.2024 10:00"_s,
                u"15.01.2024 10:00"_s, u"17.01.2024 10:00"_s } },
        { "monthly on the 31st skips short months", otuzBir, "31.01.2024 08:30",
            { u"31.01.2024 08:30"_s, u"31.03.2024 08:30"_s, u"31.05.2024 08:30"_s, u"31.07.2024 08:30"_s } },
        { "yearly on 29 February: leap years only", subat29, "29.02.2024 12:00",
            { u"29.02.2024 12:00"_s, u"29.02.2028 12:00"_s, u"29.02.2032 12:00"_s } },
        { "second Tuesday", ikinciSali, "09.01.2024 09:00",
            { u"09.01.2024 09:00"_s, u"13.02.2024 09:00"_s, u"12.03.2024 09:00"_s } },
        { "last Friday", sonCuma, "26.01.2024 09:00",
            { u"26.01.2024 09:00"_s, u"23.02.2024 09:00"_s, u"29.03.2024 09:00"_s } },
        { "last Sunday of March", martSonPazar, "31.03.2024 09:00",
            { u"31.03.2024 09:00"_s, u"30.03.2025 09:00"_s, u"29.03.2026 09:00"_s } },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Olay desen = desenTekrarTest(d.baslangic, 90, fnk_TekrarYaz(d.kural, zt(d.baslangic)));
        const auto olaylar = fnk_TekrarlariAc(desen, zt("01.01.2020 00:00"), zt("01.01.2040 00:00"));
        EXPECT_EQ(baslangiclar(olaylar), d.beklenen);
        for (size_t i = 0; i < olaylar.size(); ++i) {
            EXPECT_EQ(olaylar[i].tur, OlayTuru::Tekrar);
            EXPECT_EQ(olaylar[i].parentId, 7);
            EXPECT_EQ(olaylar[i].tekrarIndeksi, int(i));
            EXPECT_EQ(olaylar[i].baslangic.secsTo(olaylar[i].bitis), 90 * 60);
        }
        // The real range runs from the first start to the last end.
        const auto [ilk, son] = fnk_DesenAraligi(desen);
        EXPECT_EQ(ilk, olaylar.front().baslangic);
        EXPECT_EQ(son, olaylar.back().bitis);
    }
}

TEST(TekrarTest, AralikVeKaldirilanTekrarlarIndeksleriKorur)
{
    // Daily 23:00-01:00: the occurrence of the evening before still runs at midnight.
    Olay desen = desenTekrarTest("01.03.2024 23:00", 120, u"RRULE:FREQ=DAILY"_s);
    auto olaylar = fnk_TekrarlariAc(desen, zt("05.03.2024 00:00"), zt("07.03.2024 00:00"));
    EXPECT_EQ(
        baslangiclar(olaylar), (QStringList { u"04.03.2024 23:00"_s, u"05.03.2024 23:00"_s, u"06.03.2024 23:00"_s }));
    EXPECT_EQ(olaylar.front().tekrarIndeksi, 3);

    // A removed occurrence leaves a gap; the ones after it keep their indices.
    desen.tekrarBilgisi = fnk_TekrarHaricEkle(desen.tekrarBilgisi, zt("05.03.2024 23:00"));
    olaylar = fnk_TekrarlariAc(desen, zt("05.03.2024 00:00"), zt("07.03.2024 00:00"));
    EXPECT_EQ(baslangiclar(olaylar), (QStringList { u"04.03.2024 23:00"_s, u"06.03.2024 23:00"_s }));
    EXPECT_EQ(olaylar.back().tekrarIndeksi, 5);
    EXPECT_EQ(fnk_TekrarBaslangici(desen, 4), zt("05.03.2024 23:00"));

    // Without an end the pattern runs on; a counted one stops.
    EXPECT_EQ(fnk_DesenAraligi(desen).second, fnk_SonsuzBitis());
    desen.tekrarBilgisi = u"RRULE:FREQ=DAILY;COUNT=3"_s;
    EXPECT_EQ(fnk_TekrarBaslangici(desen, 2), zt("03.03.2024 23:00"));
    EXPECT_EQ(fnk_TekrarBaslangici(desen, 3), std::nullopt);
}

TEST(TekrarTest, UymayanBaslangictaIlkTekrarKuraldanGelir)
{
    // Started on a Tuesday for Mondays and Wednesdays: the first occurrence is the Wednesday.
    const Olay desen = desenTekrarTest("02.01.2024 10:00", 60, u"RRULE:FREQ=WEEKLY;COUNT=2;BYDAY=MO,WE"_s);
    EXPECT_EQ(baslangiclar(fnk_TekrarlariAc(desen, zt("01.01.2024 00:00"), zt("01.02.2024 00:00"))),
        (QStringList { u"03.01.2024 10:00"_s, u"08.01.2024 10:00"_s }));
    EXPECT_EQ(fnk_DesenAraligi(desen), std::make_pair(zt("03.01.2024 10:00"), zt("08.01.2024 11:00")));
}

TEST(TekrarTest, KuralMetniGidipGelir)
{
    std::vector<TekrarKurali> kurallar;
    kurallar.push_back(kural(Siklik::Gunluk, 3));
    TekrarKurali h = kural(Siklik::Haftalik, 2);
    h.haftaGunleri = 0x1 | 0x10 | 0x40; // Monday, Friday, Sunday
    h.son = TekrarSonu::Tarih;
    h.sonTarih = QDate(2025, 6, 30);
    h.haric = { zt("09.06.2025 10:00"), zt("13.06.2025 10:00") };
    kurallar.push_back(h);
    TekrarKurali a = kural(Siklik::Aylik, 1);
    a.ayGunu = 31;
    a.son = TekrarSonu::Adet;
    a.adet = 12;
    kurallar.push_back(a);
    TekrarKurali y = kural(Siklik::Yillik, 1);
    y.ay = 11;
    y.sira = 4;
    y.siraGunu = 4;
    kurallar.push_back(y);
    for (const TekrarKurali& kr : kurallar) {
        const QString metin = fnk_TekrarYaz(kr, zt("02.06.2025 10:00"));
        SCOPED_TRACE(metin.toStdString());
        const auto okunan = fnk_TekrarOku(metin);
        ASSERT_TRUE(okunan);
        EXPECT_TRUE(*okunan == kr);
    }
    EXPECT_EQ(fnk_TekrarYaz(h, zt("02.06.2025 10:00")).toStdString(),
        "RRULE:FREQ=WEEKLY;UNTIL=20250630T235959;INTERVAL=2;BYDAY=MO,FR,SU\r\nEXDATE:20250609T100000\r\n"
        "EXDATE:20250613T100000");

    // What the start decides is written out: a weekly rule without days takes the start's day.
    const auto varsayilan = fnk_TekrarOku(fnk_TekrarYaz(kural(Siklik::Haftalik), zt("04.06.2025 10:00")));
    ASSERT_TRUE(varsayilan);
    EXPECT_EQ(varsayilan->haftaGunleri, 0x4);
}

TEST(TekrarTest, OkunamayanKuralReddedilir)
{
    for (const QString& metin : { u""_s, u"RRULE:garbage"_s, u"RRULE:FREQ=HOURLY"_s,
             u"RRULE:FREQ=MONTHLY;BYDAY=MO,TU"_s, u"RRULE:FREQ=DAILY\r\nEXDATE:2024-01-01"_s }) {
        SCOPED_TRACE(metin.toStdString());
        QString hata;
        EXPECT_FALSE(fnk_TekrarOku(metin, &hata));
        EXPECT_FALSE(hata.isEmpty());
    }
    EXPECT_TRUE(fnk_TekrarlariAc(
        desenTekrarTest("01.01.2024 10:00", 60, u"RRULE:garbage"_s), zt("01.01.2024 00:00"), zt("01.02.2024 00:00"))
                    .empty());
}

TEST(TekrarTest, SatirlarAcilincaDegisenVeKaldirilanlarBirKezGorunur)
{
    Olay desen = desenTekrarTest("01.01.2024 10:00", 60, u"RRULE:FREQ=DAILY;COUNT=10"_s);
    desen.tekrarBilgisi = fnk_TekrarHaricEkle(desen.tekrarBilgisi, zt("03.01.2024 10:00"));
    Olay degisen = desen;
    degisen.id = 9;
    degisen.tur = OlayTuru::DegisenTekrar;
    degisen.parentId = 7;
    degisen.tekrarIndeksi = 1; // the 2nd's, moved to the 4th at 08:00
    degisen.baslangic = zt("04.01.2024 08:00");
    degisen.bitis = zt("04.01.2024 09:00");
    Olay uzun;
    uzun.id = 3;
    uzun.baslangic = zt("04.01.2024 10:00");
    uzun.bitis = zt("04.01.2024 12:00");
    Olay tumGun; // all day over the month end
    tumGun.id = 2;
    tumGun.secenekler |= TumGun;
    tumGun.baslangic = zt("31.12.2023 00:00");
    tumGun.bitis = zt("02.01.2024 00:00");

    const std::vector<Olay> satirlar { desen, degisen, uzun, tumGun };
    const auto olaylar = fnk_OlaylariAc(satirlar, zt("01.01.2024 00:00"), zt("05.01.2024 00:00"));
    QStringList ozet;
    for (const Olay& o : olaylar)
        ozet << o.baslangic.toString(u"dd HH"_s) + u' ' + QString::number(o.id) + u'/'
                + QString::number(o.tekrarIndeksi);
    // Ties: the longer first, then the id.
    EXPECT_EQ(ozet, (QStringList { u"31 00 2/0"_s, u"01 10 0/0"_s, u"04 08 9/1"_s, u"04 10 3/0"_s, u"04 10 0/3"_s }));

    const auto aralik = fnk_OlaylariAc(satirlar, zt("01.12.2023 00:00"), zt("01.01.2024 00:00"));
    ASSERT_EQ(aralik.size(), 1u);
    EXPECT_EQ(aralik.front().id, 2);
}

namespace {

// libical's own walk from the pattern's start: the starts before `bit` with their indices.
std::vector<std::pair<QDateTime, int>> libicalinYurumesi(const Olay& desen, const QDateTime& bit)
{
    const QString kural = desen.tekrarBilgisi.mid(6);
    icalrecurrencetype r = icalrecurrencetype_from_string(kural.toLatin1().constData());
    icaltimetype t0 = icaltime_null_time();
    const QDateTime& b = desen.baslangic;
    t0.year = b.date().year();
    t0.month = b.date().month();
    t0.day = b.date().day();
    t0.hour = b.time().hour();
    t0.minute = b.time().minute();
    icalrecur_iterator* it = icalrecur_iterator_new(r, t0);
    std::vector<std::pair<QDateTime, int>> v;
    for (int i = 0; it; ++i) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t))
            break;
        const QDateTime s(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute));
        if (s >= bit)
            break;
        v.emplace_back(s, i);
    }
    if (it)
        icalrecur_iterator_free(it);
    std::free(r.rscale); // the parser's own copy of the calendar's name
    return v;
}

// Those of them that overlap [bas, bit), as "dd.MM.yyyy HH:mm #index".
QStringList yurumedenAralik(
    const std::vector<std::pair<QDateTime, int>>& v, qint64 sure, const QDateTime& bas, const QDateTime& bit)
{
    QStringList l;
    for (const auto& [s, i] : v)
        if (s < bit && s.addSecs(sure) > bas)
            l << s.toString(u"dd.MM.yyyy HH:mm #"_s) + QString::number(i);
    return l;
}

QStringList acilanlar(const std::vector<Olay>& olaylar)
{
    QStringList l;
    for (const Olay& o : olaylar)
        l << o.baslangic.toString(u"dd.MM.yyyy HH:mm #"_s) + QString::number(o.tekrarIndeksi);
    return l;
}

} // namespace

// The expansion starts at the asked range's own period, not at the pattern's start; its dates and
// indices are those of libical walking every occurrence from the start: near the start, thirty
// years on, across the ends of a count and of a date.
TEST(TekrarTest, AraliktanBaslayanAcilimBastanYurumeyleAyni)
{
    struct Durum {
        const char* kural;
        const char* baslangic;
    } durumlar[] = {
        { "FREQ=DAILY", "29.02.1996 10:00" },
        { "FREQ=DAILY;INTERVAL=3", "31.12.1996 23:30" },
        { "FREQ=WEEKLY", "07.03.1996 08:00" },
        { "FREQ=WEEKLY;BYDAY=MO,WE,FR", "07.03.1996 08:00" },
        { "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SU", "06.03.1996 08:00" },
        { "FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,TU,WE,TH,FR,SA,SU;COUNT=4000", "03.01.1996 08:00" },
        { "FREQ=MONTHLY", "15.01.1996 09:00" },
        { "FREQ=MONTHLY;BYMONTHDAY=31", "31.01.1996 09:00" },
        { "FREQ=MONTHLY;INTERVAL=5;BYMONTHDAY=30", "10.02.1996 09:00" },
        { "FREQ=MONTHLY;BYMONTHDAY=-1", "10.02.1996 09:00" },
        { "FREQ=MONTHLY;BYDAY=5FR", "01.01.1996 09:00" },
        { "FREQ=MONTHLY;INTERVAL=2;BYDAY=-1MO", "01.01.1996 09:00" },
        { "FREQ=MONTHLY;BYDAY=2TU;COUNT=300", "20.01.1996 09:00" },
        { "FREQ=YEARLY", "29.03.1996 12:00" },
        { "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "01.01.1996 12:00" },
        { "FREQ=YEARLY;INTERVAL=3;BYMONTH=2;BYMONTHDAY=29", "29.02.1996 12:00" },
        { "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "31.03.1996 09:00" },
        { "FREQ=YEARLY;BYMONTH=11;BYDAY=4TH;UNTIL=20281231T235959", "01.12.1996 09:00" },
        { "FREQ=DAILY;COUNT=11000", "01.01.1996 10:00" },
        { "FREQ=DAILY;UNTIL=20260316T100000", "01.01.1996 10:00" },
        { "FREQ=MONTHLY;BYMONTHDAY=31;UNTIL=20260331T090000", "31.01.1996 09:00" },
    };
    const std::pair<const char*, const char*> araliklar[] = {
        { "01.01.1996 00:00", "01.05.1996 00:00" },
        { "16.03.2026 00:00", "23.03.2026 00:00" },
        { "01.03.2026 00:00", "01.04.2026 00:00" },
        { "01.01.2026 00:00", "01.01.2029 00:00" },
    };
    for (const Durum& d : durumlar) {
        const Olay desen = desenTekrarTest(d.baslangic, 90, u"RRULE:"_s + QString::fromLatin1(d.kural));
        const bool sonlu
            = QString::fromLatin1(d.kural).contains(u"COUNT"_s) || QString::fromLatin1(d.kural).contains(u"UNTIL"_s);
        const auto yurume = libicalinYurumesi(desen, zt(sonlu ? "01.01.2100 00:00" : "01.01.2029 00:00"));
        for (const auto& [bas, bit] : araliklar) {
            SCOPED_TRACE(std::string(d.kural) + " " + bas);
            const QStringList beklenen = yurumedenAralik(yurume, 90 * 60, zt(bas), zt(bit));
            EXPECT_EQ(acilanlar(fnk_TekrarlariAc(desen, zt(bas), zt(bit))), beklenen);
            if (!beklenen.isEmpty()) {
                const QStringList ilk = beklenen.front().split(u" #"_s);
                EXPECT_EQ(fnk_TekrarBaslangici(desen, ilk[1].toInt()),
                    QDateTime::fromString(ilk[0], u"dd.MM.yyyy HH:mm"_s));
            }
        }
        // The real range runs from libical's first start to, with an end, its last one's end.
        const auto [ilk, son] = fnk_DesenAraligi(desen);
        EXPECT_EQ(ilk, yurume.front().first) << d.kural;
        EXPECT_EQ(son, sonlu ? yurume.back().first.addSecs(90 * 60) : fnk_SonsuzBitis()) << d.kural;
    }

    // Thirty years on, a removed start and a changed occurrence are still left out by start and by
    // index.
    Olay gunluk = desenTekrarTest("01.01.1996 10:00", 60, u"RRULE:FREQ=DAILY"_s);
    gunluk.tekrarBilgisi = fnk_TekrarHaricEkle(gunluk.tekrarBilgisi, zt("18.03.2026 10:00"));
    const int indeks17 = int(QDate(1996, 1, 1).daysTo(QDate(2026, 3, 17)));
    Olay degisen = gunluk;
    degisen.id = 8;
    degisen.tur = OlayTuru::DegisenTekrar;
    degisen.parentId = 7;
    degisen.tekrarIndeksi = indeks17;
    degisen.baslangic = zt("17.03.2026 15:00");
    degisen.bitis = zt("17.03.2026 16:00");
    QStringList hafta;
    for (const Olay& o : fnk_OlaylariAc({ gunluk, degisen }, zt("16.03.2026 00:00"), zt("20.03.2026 00:00")))
        hafta << o.baslangic.toString(u"dd HH #"_s) + QString::number(o.tekrarIndeksi);
    EXPECT_EQ(hafta,
        (QStringList { u"16 10 #"_s + QString::number(indeks17 - 1), u"17 15 #"_s + QString::number(indeks17),
            u"19 10 #"_s + QString::number(indeks17 + 2) }));

    // A count too long for any calendar: the range runs on, and today's occurrence knows its place.
    const Olay uzun = desenTekrarTest("01.01.2000 10:00", 60, u"RRULE:FREQ=DAILY;COUNT=100000000"_s);
    EXPECT_EQ(fnk_DesenAraligi(uzun).second, fnk_SonsuzBitis());
    EXPECT_EQ(acilanlar(fnk_TekrarlariAc(uzun, zt("15.12.2026 00:00"), zt("16.12.2026 00:00"))),
        QStringList { u"15.12.2026 10:00 #"_s + QString::number(QDate(2000, 1, 1).daysTo(QDate(2026, 12, 15))) });
}

// A stored rule the program does not expand (another frequency, parts the dialog does not offer,
// a rule that fits no day) is one event at the pattern's own time, a pattern among the shown
// events; its range is its own; nothing is walked.
TEST(TekrarTest, AcilmayanKuralDesenOlarakBirKezGorunur)
{
    const char* const kurallar[] = {
        "FREQ=SECONDLY",
        "FREQ=MINUTELY",
        "FREQ=SECONDLY;COUNT=100000000",
        "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30",
        "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30",
        "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
        "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30",
        "FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=31",
        "FREQ=YEARLY;INTERVAL=4;BYMONTH=2;BYMONTHDAY=29",
        "FREQ=MONTHLY;BYDAY=6MO",
        "FREQ=DAILY;BYHOUR=9,10,11",
        "FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=-1",
        "FREQ=YEARLY;BYMONTHDAY=5",
        "FREQ=DAILY;UNTIL=20250101T000000",
    };
    for (const char* kural : kurallar) {
        SCOPED_TRACE(kural);
        // Begun on 10 April 2025 (a month of 30 days, a year before no leap day).
        const Olay desen = desenTekrarTest("10.04.2025 09:00", 60, u"RRULE:"_s + QString::fromLatin1(kural));
        EXPECT_TRUE(fnk_TekrarlariAc(desen, zt("01.04.2025 00:00"), zt("01.01.2027 00:00")).empty());
        EXPECT_EQ(fnk_TekrarBaslangici(desen, 0), std::nullopt);
        EXPECT_EQ(fnk_DesenAraligi(desen), std::make_pair(desen.baslangic, desen.bitis));
        const auto gun = fnk_OlaylariAc({ desen }, zt("10.04.2025 00:00"), zt("11.04.2025 00:00"));
        ASSERT_EQ(gun.size(), 1u);
        EXPECT_EQ(gun[0].tur, OlayTuru::Desen);
        EXPECT_EQ(gun[0].id, 7);
        EXPECT_EQ(gun[0].baslangic, desen.baslangic);
        EXPECT_EQ(gun[0].tekrarBilgisi, desen.tekrarBilgisi);
        EXPECT_TRUE(fnk_OlaylariAc({ desen }, zt("14.12.2026 00:00"), zt("21.12.2026 00:00")).empty());
    }
}

// Rules no day fits, begun in 1900 and read as a view and a reminder check read them: not expanded
// (shown once, as themselves), told without searching to the year 9999; the near misses that do
// have days find their first one as libical does. Every read of all of them, the first included,
// comes back at once.
TEST(TekrarTest, GunuOlmayanKuralAramadanAnlasilir)
{
    struct Durum {
        const char* kural;
        const char* baslangic;
    };
    const Durum gunsuzler[] = {
        { "FREQ=MONTHLY;BYDAY=6MO", "01.01.1900 09:00" },
        { "FREQ=MONTHLY;INTERVAL=3;BYDAY=-6FR", "01.01.1900 09:00" },
        { "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "01.01.1900 09:00" },
        { "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=31", "01.01.1900 09:00" },
        { "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-30", "01.01.1900 09:00" },
        { "FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=31", "10.04.1900 09:00" }, // every April
        { "FREQ=MONTHLY;INTERVAL=24;BYMONTHDAY=30", "10.02.1900 09:00" }, // every other February
        { "FREQ=YEARLY;INTERVAL=4;BYMONTH=2;BYMONTHDAY=29", "01.01.1901 09:00" }, // no leap year
        { "FREQ=YEARLY;INTERVAL=4;BYMONTH=2;BYMONTHDAY=29", "01.01.2003 09:00" },
        { "FREQ=MONTHLY;INTERVAL=48;BYMONTHDAY=29", "10.02.1901 09:00" },
        { "FREQ=YEARLY;INTERVAL=400;BYMONTH=2;BYMONTHDAY=29", "01.01.1900 09:00" },
        { "FREQ=YEARLY;INTERVAL=400;BYMONTH=2;BYDAY=5MO", "01.01.1900 09:00" },
    };
    const Durum yakinlar[] = {
        { "FREQ=MONTHLY;BYMONTHDAY=31", "01.02.1900 09:00" },
        { "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "01.01.1900 09:00" },
        { "FREQ=MONTHLY;BYDAY=5FR", "01.01.1900 09:00" },
        { "FREQ=MONTHLY;BYDAY=-5MO", "02.01.1900 09:00" },
        { "FREQ=YEARLY;INTERVAL=100;BYMONTH=2;BYMONTHDAY=29", "01.01.1900 09:00" }, // 2000
        { "FREQ=YEARLY;BYMONTH=2;BYDAY=5MO", "01.01.1900 09:00" },
        // Ends far off: the last occurrence is counted once, not on every read.
        { "FREQ=MONTHLY;BYMONTHDAY=31;UNTIL=99991231T235959", "01.01.1900 09:00" },
        { "FREQ=MONTHLY;BYDAY=5FR;UNTIL=99991231T235959", "01.01.1900 09:00" },
        { "FREQ=MONTHLY;BYDAY=-5MO;UNTIL=99991231T235959", "02.01.1900 09:00" },
    };
    std::vector<Olay> satirlar;
    for (const Durum& d : gunsuzler)
        satirlar.push_back(desenTekrarTest(d.baslangic, 60, u"RRULE:"_s + QString::fromLatin1(d.kural)));
    for (const Durum& d : yakinlar)
        satirlar.push_back(desenTekrarTest(d.baslangic, 60, u"RRULE:"_s + QString::fromLatin1(d.kural)));
    for (size_t i = 0; i < satirlar.size(); ++i)
        satirlar[i].id = qint64(i) + 1;

    for (const Olay& desen : satirlar) {
        const bool gunsuz = size_t(desen.id) <= std::size(gunsuzler);
        SCOPED_TRACE(desen.tekrarBilgisi.toStdString() + (gunsuz ? " (no day)" : " (near miss)"));
        const auto ilk = fnk_TekrarBaslangici(desen, 0);
        if (gunsuz) {
            EXPECT_EQ(ilk, std::nullopt);
            EXPECT_EQ(fnk_DesenAraligi(desen), std::make_pair(desen.baslangic, desen.bitis));
            const auto gun = fnk_OlaylariAc({ desen }, desen.baslangic.addSecs(-3600), desen.baslangic.addDays(1));
            ASSERT_EQ(gun.size(), 1u);
            EXPECT_EQ(gun[0].tur, OlayTuru::Desen);
        } else {
            const auto yurume = libicalinYurumesi(desen, zt("01.01.2001 00:00"));
            ASSERT_FALSE(yurume.empty());
            ASSERT_TRUE(ilk);
            EXPECT_EQ(ilk->toString(Qt::ISODate), yurume.front().first.toString(Qt::ISODate));
        }
    }
    // A month and a week of 2026 read two hundred times, and the rules no day fits walked back in
    // doubling windows to 1900 as a reminder check of an old reminder does.
    size_t gorunen = 0;
    const QDateTime bugun = zt("16.03.2026 00:00");
    for (int n = 0; n < 200; ++n) {
        gorunen += fnk_OlaylariAc(satirlar, zt("01.03.2026 00:00"), zt("01.04.2026 00:00")).size();
        gorunen += fnk_OlaylariAc(satirlar, bugun, bugun.addDays(7)).size();
        for (size_t i = 0; i < std::size(gunsuzler); ++i)
            for (qint64 gun = 7; gun < 366 * 130; gun *= 2)
                gorunen += fnk_TekrarlariAc(satirlar[i], bugun.addDays(-gun), bugun).size();
    }
    // Of the near misses, 31 March and 2 March (the fifth Monday from the end), each twice.
    EXPECT_EQ(gorunen, 200u * 4);
    // The last of the far end is the 31st of December 9999.
    const Olay& uzak = satirlar[std::size(gunsuzler) + std::size(yakinlar) - 3];
    EXPECT_EQ(fnk_DesenAraligi(uzak).second, zt("31.12.9999 10:00"));
}

// A rule another calendar wrote with RSCALE or SKIP (another calendar's years and months, or a
// missing day moved) is not expanded as the Gregorian rule it would be without them, whose days
// libical shows to differ: the pattern shows once, as an unreadable repeat, and the dialog does
// not take it.
TEST(TekrarTest, BaskaTakviminKuraliOkunamayanTekrarOlarakBirKezGorunur)
{
    const struct {
        const char* kural;
        const char* gregoryen; // the same without RSCALE and SKIP
        const char* baslangic;
    } durumlar[] = {
        { "FREQ=MONTHLY;BYMONTHDAY=31;RSCALE=GREGORIAN;SKIP=FORWARD", "FREQ=MONTHLY;BYMONTHDAY=31", "31.01.2025 09:00" },
        { "FREQ=MONTHLY;BYMONTHDAY=31;RSCALE=GREGORIAN;SKIP=BACKWARD", "FREQ=MONTHLY;BYMONTHDAY=31", "31.01.2025 09:00" },
        { "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;SKIP=BACKWARD;RSCALE=GREGORIAN", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
            "29.02.2024 09:00" },
        { "FREQ=YEARLY;RSCALE=CHINESE", "FREQ=YEARLY", "29.01.2025 09:00" },
        { "FREQ=YEARLY;RSCALE=HEBREW;BYMONTH=5L;BYMONTHDAY=8", "FREQ=YEARLY;BYMONTH=5;BYMONTHDAY=8", "16.03.2024 09:00" },
        { "rscale=chinese;FREQ=YEARLY", "FREQ=YEARLY", "29.01.2025 09:00" },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kural);
        const Olay desen = desenTekrarTest(d.baslangic, 60, u"RRULE:"_s + QString::fromLatin1(d.kural));
        const Olay gregoryen = desenTekrarTest(d.baslangic, 60, u"RRULE:"_s + QString::fromLatin1(d.gregoryen));
        const QDateTime bas = desen.baslangic.addDays(-1);
        const QDateTime bit = desen.baslangic.addYears(12);
        EXPECT_NE(yurumedenAralik(libicalinYurumesi(desen, bit), 3600, bas, bit),
            yurumedenAralik(libicalinYurumesi(gregoryen, bit), 3600, bas, bit));

        QString hata;
        EXPECT_EQ(fnk_TekrarOku(desen.tekrarBilgisi, &hata), std::nullopt);
        EXPECT_EQ(hata, u"Bu tekrar kuralı düzenlenemez: başka bir takvimin kuralı (RSCALE / SKIP)"_s);
        EXPECT_TRUE(fnk_TekrarlariAc(desen, bas, bit).empty());
        EXPECT_EQ(fnk_TekrarBaslangici(desen, 1), std::nullopt);
        EXPECT_EQ(fnk_DesenAraligi(desen), std::make_pair(desen.baslangic, desen.bitis));
        const auto gorunen = fnk_OlaylariAc({ desen }, bas, bit);
        ASSERT_EQ(gorunen.size(), 1u);
        EXPECT_EQ(gorunen[0].tur, OlayTuru::Desen);
        EXPECT_EQ(gorunen[0].baslangic, desen.baslangic);
        EXPECT_EQ(gorunen[0].tekrarBilgisi, desen.tekrarBilgisi);
        // Another text of it is the same rule only when equal.
        EXPECT_FALSE(fnk_AyniTekrar(desen.tekrarBilgisi, gregoryen.tekrarBilgisi, desen.baslangic));
    }
}
