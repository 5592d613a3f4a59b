#include "BellekDeposu.h"

#include "platform/ui/takvim/Hatirlatici.h"
#include "platform/ui/takvim/Tekrar.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace takvim;

namespace {

QDateTime zh(const char* metin)
{
    return QDateTime::fromString(QString::fromLatin1(metin), u"dd.MM.yyyy HH:mm"_s);
}

// A storage with one event reminded 15 minutes before it starts, and a reminder service on a clock
// the test sets.
struct HatirlaticiTest : ::testing::Test {
    BellekDeposu depo;
    QDateTime saat;
    Hatirlatici hatirlatici { &depo };
    QSignalSpy sinyal { &hatirlatici, &Hatirlatici::hatirlat };

    void SetUp() override
    {
        hatirlatici.setSaat([this] { return saat; });
    }

    Olay ekle(const char* bas, const QString& kural = {})
    {
        Olay o;
        o.konu = u"Toplantı"_s;
        o.baslangic = zh(bas);
        o.bitis = o.baslangic.addSecs(3600);
        o.secenekAyarla(Hatirlatma, true);
        o.hatirlatmaDakika = 15;
        o.hatirlatmaZamani = o.baslangic.addSecs(-15 * 60);
        if (!kural.isEmpty()) {
            o.tur = OlayTuru::Desen;
            o.tekrarBilgisi = kural;
        }
        QString hata;
        EXPECT_TRUE(depo.kaydet(o, hata)) << hata.toStdString();
        return o;
    }

    // Checks at `an`; the number of times the window was called.
    int denetle(const char* an)
    {
        saat = zh(an);
        sinyal.clear();
        hatirlatici.denetle();
        return int(sinyal.count());
    }
};

} // namespace

TEST_F(HatirlaticiTest, ZamanindaBirKezHatirlatir)
{
    const Olay olay = ekle("05.03.2024 10:00");
    EXPECT_EQ(denetle("05.03.2024 09:44"), 0);
    EXPECT_TRUE(hatirlatici.bekleyenler().empty());
    EXPECT_EQ(denetle("05.03.2024 09:45"), 1);
    ASSERT_EQ(hatirlatici.bekleyenler().size(), 1u);
    EXPECT_EQ(hatirlatici.bekleyenler()[0].id, olay.id);
    // Still waiting for the user: not reported again.
    EXPECT_EQ(denetle("05.03.2024 09:46"), 0);
    EXPECT_EQ(hatirlatici.bekleyenler().size(), 1u);

    hatirlatici.setEtkin(false);
    ekle("05.03.2024 10:30");
    EXPECT_EQ(denetle("05.03.2024 10:20"), 0);
    EXPECT_EQ(hatirlatici.bekleyenler().size(), 1u);
}

TEST_F(HatirlaticiTest, KapaliykenKacanHatirlatmaIlkDenetimdeBirKezGelir)
{
    const Olay olay = ekle("05.03.2024 10:00");
    Hatirlatici yeni(&depo);
    QSignalSpy yeniSinyal(&yeni, &Hatirlatici::hatirlat);
    yeni.setSaat([] { return zh("08.03.2024 08:00"); });
    yeni.denetle();
    yeni.denetle();
    EXPECT_EQ(yeniSinyal.count(), 1);
    ASSERT_EQ(yeni.bekleyenler().size(), 1u);
    EXPECT_EQ(yeni.bekleyenler()[0].id, olay.id);
}

TEST_F(HatirlaticiTest, ErteleVeKapat)
{
    const Olay olay = ekle("05.03.2024 10:00");
    ASSERT_EQ(denetle("05.03.2024 09:50"), 1);
    QString hata;
    ASSERT_TRUE(hatirlatici.ertele(hatirlatici.bekleyenler()[0], 10, hata));
    EXPECT_EQ(depo.bul(olay.id)->hatirlatmaZamani, zh("05.03.2024 10:00"));
    EXPECT_TRUE(hatirlatici.bekleyenler().empty());
    EXPECT_EQ(denetle("05.03.2024 09:59"), 0);
    EXPECT_EQ(denetle("05.03.2024 10:00"), 1);

    // A write that fails keeps the reminder waiting and the row as it was.
    depo.yazmaHatasi(1);
    EXPECT_FALSE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata));
    EXPECT_EQ(hatirlatici.bekleyenler().size(), 1u);
    EXPECT_TRUE(depo.bul(olay.id)->hatirlatmaAcik());

    ASSERT_TRUE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata));
    EXPECT_FALSE(depo.bul(olay.id)->hatirlatmaAcik());
    EXPECT_FALSE(depo.bul(olay.id)->hatirlatmaZamani.isValid());
    EXPECT_EQ(denetle("06.03.2024 10:00"), 0);
    EXPECT_TRUE(hatirlatici.bekleyenler().empty());
}

TEST_F(HatirlaticiTest, DesenHatirlatmasiSonrakiTekrarineGecer)
{
    Olay desen = ekle("04.03.2024 10:00", u"RRULE:FREQ=DAILY;COUNT=4"_s);
    // The 5th is removed: after the 4th comes the 6th.
    QString hata;
    desen = *depo.bul(desen.id);
    desen.tekrarBilgisi = fnk_TekrarHaricEkle(desen.tekrarBilgisi, zh("05.03.2024 10:00"));
    ASSERT_TRUE(depo.kaydet(desen, hata));

    ASSERT_EQ(denetle("04.03.2024 09:50"), 1);
    // Snoozed past the start, it still names the occurrence it is for.
    ASSERT_TRUE(hatirlatici.ertele(hatirlatici.bekleyenler()[0], 30, hata));
    ASSERT_EQ(denetle("04.03.2024 10:20"), 1);
    EXPECT_EQ(hatirlatici.bekleyenler()[0].baslangic, zh("04.03.2024 10:00"));
    EXPECT_EQ(hatirlatici.bekleyenler()[0].bitis, zh("04.03.2024 11:00"));

    ASSERT_TRUE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata)) << hata.toStdString();
    EXPECT_EQ(depo.bul(desen.id)->hatirlatmaZamani, zh("06.03.2024 09:45"));
    EXPECT_EQ(denetle("06.03.2024 09:44"), 0);

    // Dismissed before its occurrence starts: the next one is the day after, not this one again.
    ASSERT_EQ(denetle("06.03.2024 09:45"), 1);
    ASSERT_TRUE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata));
    EXPECT_EQ(depo.bul(desen.id)->hatirlatmaZamani, zh("07.03.2024 09:45"));

    // After the last occurrence the reminder is off.
    ASSERT_EQ(denetle("07.03.2024 09:45"), 1);
    ASSERT_TRUE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata));
    EXPECT_FALSE(depo.bul(desen.id)->hatirlatmaAcik());
}

TEST_F(HatirlaticiTest, GeridekalanDesenHatirlatmasiSonTekrardanSozEder)
{
    // Reminded for its first occurrence, the series is checked again a week later: one reminder,
    // of today's occurrence, and dismissing it moves on to tomorrow's.
    const Olay desen = ekle("04.03.2024 10:00", u"RRULE:FREQ=DAILY"_s);
    ASSERT_EQ(denetle("11.03.2024 09:50"), 1);
    ASSERT_EQ(hatirlatici.bekleyenler().size(), 1u);
    EXPECT_EQ(hatirlatici.bekleyenler()[0].baslangic, zh("11.03.2024 10:00"));
    QString hata;
    ASSERT_TRUE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata));
    EXPECT_EQ(depo.bul(desen.id)->hatirlatmaZamani, zh("12.03.2024 09:45"));
}

// A due pattern whose rule is not expanded (every second, begun a month ago) is reminded once, of
// its own time, and dismissing it switches it off; a daily one left behind for years speaks of
// today's occurrence.
TEST_F(HatirlaticiTest, AcilmayanVeEskiDesenlerBirKezHatirlatilir)
{
    Olay saniyelik;
    saniyelik.id = 1;
    saniyelik.tur = OlayTuru::Desen;
    saniyelik.baslangic = zh("10.02.2024 10:00");
    saniyelik.bitis = saniyelik.baslangic.addSecs(3600);
    saniyelik.gercekBitis = fnk_SonsuzBitis();
    saniyelik.secenekAyarla(Hatirlatma, true);
    saniyelik.hatirlatmaZamani = zh("10.02.2024 09:45");
    saniyelik.tekrarBilgisi = u"RRULE:FREQ=SECONDLY"_s;
    depo.satirlar.push_back(saniyelik);
    ASSERT_EQ(denetle("11.03.2024 09:50"), 1);
    ASSERT_EQ(hatirlatici.bekleyenler().size(), 1u);
    EXPECT_EQ(hatirlatici.bekleyenler()[0].baslangic, saniyelik.baslangic);
    // Dismissed: there is no next occurrence to move to; the rule stays as stored.
    QString hata;
    ASSERT_TRUE(hatirlatici.kapat(hatirlatici.bekleyenler()[0], hata)) << hata.toStdString();
    EXPECT_FALSE(depo.bul(1)->hatirlatmaAcik());
    EXPECT_EQ(depo.bul(1)->tekrarBilgisi, saniyelik.tekrarBilgisi);

    depo.satirlar.clear();
    ekle("04.03.2004 10:00", u"RRULE:FREQ=DAILY"_s);
    ASSERT_EQ(denetle("11.03.2024 09:50"), 1);
    ASSERT_EQ(hatirlatici.bekleyenler().size(), 1u);
    EXPECT_EQ(hatirlatici.bekleyenler()[0].baslangic, zh("11.03.2024 10:00"));
}
