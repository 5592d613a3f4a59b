// The retail line editor without a display: the unit chosen and its conversion, the checks of
// "DEVAM " in their order (a quantity of 0 or less refused), a new card replacing the price and
// the unit, the barcode, and what is stored with the sale's totals.
#include "belge/perakende/PerkHareketEkleDuzeltU.h"
#include "core/ProgramAyarlari.h"
#include "tests/belge/PerakendeTestSupport.h"

#include <QScopeGuard>

namespace {

// Drives the retail line editor through its real entry points while a hook stands in for showing
// the window. The editor is reached through e(), so the hook, a half-typed row and the open
// datasets have to be cleared after each test. A test either puts its typing into adimlar and
// opens the editor through PerakendeGirisleri, or prepares a row with fnk_EkleHazirla or
// fnk_DuzeltHazirla and clicks at once. The outcome is read from the stored rows through satirlar
// and from the dialog texts that were collected.
class PerkHareket : public PerakendeEkranTest {
protected:
    void SetUp() override
    {
        PerakendeEkranTest::SetUp();
        // Called where the window would be shown: it counts the opening and plays the test's
        // steps, if there are any, before control returns to the entry that opened it.
        e().pencereGoster = [this](TfrmPerkHareketEkleDuzelt&) {
            ++gosterilen;
            if (adimlar)
                adimlar();
        };
        kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        satisId = satisEkle(kasiyer);
        cay = perakendeKarti(u"Çay 1 kg"_s, u"8690000000017"_s, 150);
        // A box holds 12 pieces, so its quantity is multiplied; for DESTE the quantity is divided
        // by 4. The order of adding gives the positions 1 and 2 that fnk_BirimSec is called with.
        birimEkle(cay, u"KOLİ"_s, u"X"_s, 12);
        birimEkle(cay, u"DESTE"_s, u"/"_s, 4);
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must not outlive it. The unfinished row is
        // cancelled before the datasets close, and they close before the base takes the company
        // down.
        e().pencereGoster = nullptr;
        e().adoHareket.cancel();
        for (db::Dataset* ds : { &e().adoBaslik, &e().adoHareket })
            ds->close();
        PerakendeEkranTest::TearDown();
    }

    static TfrmPerkHareketEkleDuzelt& e() { return frmPerkHareketEkleDuzelt(); }
    static void birimEkle(int stokId, const QString& birim, const QString& islem, double katsayi)
    {
        satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
            { { u"BAGLI_STOKID"_s, stokId }, { u"STOKBIRIM"_s, birim }, { u"STOKBIRIMKODU"_s, u"XBX"_s },
                { u"KATSAYI_ISLEMKODU"_s, islem }, { u"KATSAYI"_s, katsayi }, { u"SILINDI"_s, false } });
    }
    static void yaz(const char16_t* ad, const QVariant& v)
    {
        // A row being inserted or edited takes the value as it is; a row merely browsed has to be
        // put into edit first.
        if (e().adoHareket.state() == db::RowSet::State::Browse)
            e().adoHareket.edit();
        e().adoHareket.fieldByName(QString::fromUtf16(ad))->setValue(v);
    }
    QStringList satirlar() const
    {
        // Deleted rows are left out and the order is by id, so last() is the line stored most
        // recently.
        return queryRows(conn(),
            u"SELECT STOKID, MIKTAR, BFIYAT, MIKTAR2, BFIYAT2, STOKBIRIM2, STOKBIRIM2_KATSAYIISLEMKODU, "
            "STOKBIRIM2_KATSAYI, HAREKETTURKODU, CARIID, DEPOID FROM "_s
                + tablo() + u" WHERE FATURAID=? AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { satisId });
    }

    int kasiyer = 0, satisId = 0, cay = 0;
    int gosterilen = 0;
    std::function<void()> adimlar;
};

TEST_F(PerkHareket, TheChosenUnitConvertsAndTheLineIsStoredWithTheSalesTotals)
{
    // Two boxes at 120 become 24 pieces at 120 / 12 = 10, and two DESTE at 3 become 2 / 4 = 0.5
    // pieces at 3 * 4 = 12. The amount is the same in both units, so the sale's total grows to 240
    // and then 246.
    const struct {
        int birimSirasi;
        double miktar2, fiyat2;
        const char16_t* beklenen;
    } durumlar[] = {
        { 1, 2, 120, u"%1|24|10|2|120|KOLİ|X|12|7|%2|1" },
        { 2, 2, 3, u"%1|0.5|12|2|3|DESTE|/|4|7|%2|1" },
    };
    double toplam = 0;
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.birimSirasi);
        adimlar = [&] {
            // The card comes first, because the units to choose from belong to it; quantity and
            // price are typed last, in the chosen unit.
            e().fnk_StokSecildi(cay);
            e().fnk_BirimSec(c.birimSirasi);
            yaz(u"MIKTAR2", c.miktar2);
            yaz(u"BFIYAT2", c.fiyat2);
            Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
            e().btnDevamClick();
            EXPECT_EQ(cevap.texts(), QStringList { u"İşlemi Kaydetmek İstiyor musunuz?\r"_s });
            EXPECT_TRUE(e().sonucSayfasinda());
        };
        // The entry returns 0 although the line is saved, so the result has to be read from the
        // stored rows.
        EXPECT_EQ(PerakendeGirisleri().fnk_HarEKLE(satisId), 0);
        EXPECT_EQ(gosterilen, 1);
        gosterilen = 0;
        EXPECT_EQ(satirlar().last(), QString::fromUtf16(c.beklenen).arg(cay).arg(kasiyer));
        toplam += c.miktar2 * c.fiyat2;
        // The sale's totals are written with the line, not left to a timer.
        EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble(), toplam);
    }
}

TEST_F(PerkHareket, DevamChecksInOrderAndRefusesAQuantityOfZeroOrLess)
{
    // The order of the checks shows in the second case: with price and quantity both 0 the price
    // is asked about first, and Evet there only leads on to the refusal of the quantity. The save
    // question comes after all of these checks.
    const struct {
        const char* durum;
        double miktar, fiyat;
        bool kart;
        QList<int> cevaplar;
        QStringList mesajlar;
        bool kaydedildi;
    } durumlar[] = {
        { "price 0, Hayır", 1, 0, true, { Dialogs::mrNo },
            { u"Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"_s }, false },
        { "price 0 asked before the quantity", 0, 0, true, { Dialogs::mrYes },
            { u"Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"_s,
                u"Miktar Sıfırdan büyük olması gerekir."_s },
            false },
        { "quantity -1", -1, 5, true, {}, { u"Miktar Sıfırdan büyük olması gerekir."_s }, false },
        { "quantity 0", 0, 5, true, {}, { u"Miktar Sıfırdan büyük olması gerekir."_s }, false },
        { "no card", 1, 5, false, {}, { u"Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin"_s }, false },
        { "the last question, Hayır", 1, 5, true, { Dialogs::mrNo }, { u"İşlemi Kaydetmek İstiyor musunuz?\r"_s },
            false },
        { "price 0, Evet twice", 1, 0, true, { Dialogs::mrYes, Dialogs::mrYes },
            { u"Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"_s,
                u"İşlemi Kaydetmek İstiyor musunuz?\r"_s },
            true },
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.durum);
        const int once = satirlar().size();
        ASSERT_TRUE(e().fnk_EkleHazirla(satisId));
        if (c.kart)
            e().fnk_StokSecildi(cay);
        yaz(u"MIKTAR2", c.miktar);
        yaz(u"BFIYAT2", c.fiyat);
        Dialogs::ScriptedAnswers cevap;
        for (int a : c.cevaplar)
            cevap.push(a);
        e().btnDevamClick();
        EXPECT_EQ(cevap.texts(), c.mesajlar);
        EXPECT_EQ(e().sonucSayfasinda(), c.kaydedildi);
        EXPECT_EQ(satirlar().size(), once + (c.kaydedildi ? 1 : 0));
        // Drops what a refused case left in the row, so the next fnk_EkleHazirla starts on a new
        // one.
        e().adoHareket.cancel();
    }
    // Of all the cases the last one alone is stored: one piece at price 0 in the card's base unit,
    // factor 1.
    EXPECT_EQ(satirlar().last(), u"%1|1|0|1|0|ADET|X|1|7|%2|1"_s.arg(cay).arg(kasiyer));
}

TEST_F(PerkHareket, WithNoNegativeStockOnALineBeyondTheStockIsRefused)
{
    const bool ayar = Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme;
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    // The setting is shared with other tests, and the guard puts it back even when an ASSERT
    // leaves the test early.
    const auto geriKoy = qScopeGuard([ayar] { Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = ayar; });
    satir(cay, 1, 1, 2, 100); // 2 on hand
    // Three of the two on hand is refused, while exactly two passes: taking the stock down to zero
    // is allowed.
    for (const auto& [miktar, kaydedildi] : { std::pair { 3.0, false }, std::pair { 2.0, true } }) {
        SCOPED_TRACE(miktar);
        const QStringList once = satirlar();
        ASSERT_TRUE(e().fnk_EkleHazirla(satisId));
        e().fnk_StokSecildi(cay);
        yaz(u"MIKTAR2", miktar);
        yaz(u"BFIYAT2", 150.0);
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        e().btnDevamClick();
        EXPECT_EQ(e().sonucSayfasinda(), kaydedildi);
        if (kaydedildi)
            continue;
        // The stock is checked after the save question has been answered with Evet, which makes
        // its message the second text.
        ASSERT_EQ(cevap.texts().size(), 2);
        EXPECT_TRUE(cevap.texts()[1].startsWith(u"Stok Miktarınız yetersiz \rMevcut Miktar :2"_s))
            << cevap.texts()[1].toStdString();
        EXPECT_EQ(satirlar(), once);
        EXPECT_EQ(e().adoHareket.state(), db::RowSet::State::Insert); // as typed, to be corrected
        e().adoHareket.cancel();
    }
    EXPECT_EQ(satirlar().size(), 1);
}

TEST_F(PerkHareket, ANewCardReplacesThePriceAndTheUnit)
{
    const int seker = perakendeKarti(u"Toz Şeker 5 kg"_s, u"8690000000024"_s, 7.5, u"PAKET"_s);
    const int kalem = satisKalemi(satisId, cay, 2, 150,
        { { u"CARIID"_s, kasiyer }, { u"DEPOID"_s, 1 }, { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } });
    ASSERT_TRUE(e().fnk_DuzeltHazirla(kalem));
    // Two pieces turn into two boxes, 24 in the base unit, so the change of card below has a
    // conversion to reset. The 24 is kept: the line ends as 24 packets at 7.5, which is 180.
    e().fnk_BirimSec(1);
    ASSERT_DOUBLE_EQ(e().adoHareket.fieldByName(u"MIKTAR"_s)->asFloat(), 24);

    // By barcode: the other card, its price and its base unit.
    e().fnk_BarkodGirildi(u"8690000000024"_s);
    const auto deger = [](const char16_t* a) { return e().adoHareket.fieldByName(QString::fromUtf16(a))->value(); };
    EXPECT_EQ(deger(u"STOKID").toInt(), seker);
    EXPECT_DOUBLE_EQ(deger(u"BFIYAT2").toDouble(), 7.5);
    EXPECT_EQ(deger(u"STOKBIRIM2").toString(), u"PAKET"_s);
    EXPECT_DOUBLE_EQ(deger(u"STOKBIRIM2_KATSAYI").toDouble(), 1);
    EXPECT_DOUBLE_EQ(deger(u"MIKTAR").toDouble(), deger(u"MIKTAR2").toDouble());

    // An unknown barcode says so and changes nothing.
    {
        Dialogs::ScriptedAnswers cevap;
        e().fnk_BarkodGirildi(u"0000"_s);
        EXPECT_EQ(cevap.texts(), QStringList { u"Stok Kartı Bulunamadı"_s });
        EXPECT_EQ(deger(u"STOKID").toInt(), seker);
    }
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    e().btnDevamClick();
    EXPECT_EQ(satirlar(), QStringList { u"%1|24|7.5|24|7.5|PAKET|X|1|7|%2|1"_s.arg(seker).arg(kasiyer) });
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble(), 180);
}

TEST_F(PerkHareket, NothingOpensWithoutASaleOrOnARowThatIsNoRetailLine)
{
    // This row carries the sale's FATURAID but is of kind 3, so being tied to the sale is not
    // enough to open it here.
    const int faturaKalemi = satir(cay, 3, 0, 1, 10, { { u"FATURAID"_s, satisId } });
    const int silinmis = satisKalemi(satisId, cay, 1, 10, { { u"SILINDI"_s, true } });
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(PerakendeGirisleri().fnk_HarEKLE(9999), 0);
    for (int id : { faturaKalemi, silinmis, 0 })
        EXPECT_EQ(PerakendeGirisleri().fnk_HarDuzelt(id), 0);
    EXPECT_EQ(gosterilen, 0);
    EXPECT_TRUE(cevap.texts().isEmpty());
}

} // namespace
