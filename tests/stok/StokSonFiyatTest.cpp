// The last-price update of a stock card, alone and as the posting core's after-post step.
#include "core/ProgramState.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "stok/StokEkranlari.h"
#include "stok/StokKartKurallari.h"
#include "tests/stok/StokKartTestSupport.h"

#include <stdexcept>
#include <tuple>

namespace {

// Checks which movement row gives a stock card its last sale and purchase price, reading the card
// back from the test database as one joined string. Tests set the two automatic-update settings,
// make a card with known prices and write movement rows. They then run the update directly, or
// through the posting core's after-post step. Settings and rows must be in place before the update
// runs.
class StokSonFiyat : public StokKartDbTest {
protected:
    void TearDown() override
    {
        // The hook table is reached through a static call, so a function left in it would outlive
        // the test and run in later ones.
        TfonkKontrol::kancalar().fnk_BFiyatGuncelle = {};
        StokKartDbTest::TearDown();
    }

    // A card selling at 10 (VAT excluded) and bought at 8 (VAT included).
    static int kart()
    {
        // The two VAT flags differ, so a flag copied from the wrong side shows up. An untouched
        // card reads back as 10|0|8|1.
        return kartEkle({ { u"STOKADI"_s, u"Peynir"_s }, { u"SATISFIYAT1"_s, 10 }, { u"KDVDAHILSATISFIYAT"_s, 0 },
            { u"ALISFIYAT1"_s, 8 }, { u"KDVDAHILALISFIYAT"_s, 1 } });
    }
    // "SATISFIYAT1|KDVDAHILSATISFIYAT|ALISFIYAT1|KDVDAHILALISFIYAT"
    static QString fiyatlar(int id)
    {
        // For a missing card, value(0) gives an empty string, so the comparison fails instead of
        // reading out of range.
        return queryRows(conn(),
            u"SELECT SATISFIYAT1, KDVDAHILSATISFIYAT, ALISFIYAT1, KDVDAHILALISFIYAT FROM "_s + kartTablosu()
                + u" WHERE STOKID=?"_s,
            { id })
            .value(0);
    }
};

// The defaults describe a live, VAT-excluded row of kind 1 that is no transfer, so a case spells
// out just what differs.
struct TSatir {
    int gun; // day of January 2026
    int islem; // 0 sale, 1 purchase
    double fiyat;
    bool kdvDahil = false;
    int tur = 1;
    bool transfer = false;
    bool silindi = false;
};

TEST_F(StokSonFiyat, TheLatestLiveSaleOrPurchaseAbove0SetsThePrice)
{
    // A latest sale at 0 leaves the card at 10 and does not fall back to the older sale at 50. On
    // equal dates the row written second wins, 32 over 31. Kinds 2, 9 and 150 are passed over even
    // when newer, which leaves the purchase at 21.
    const struct {
        const char* ad;
        bool satis, alis;
        std::vector<TSatir> satirlar; // in the order written (the id order)
        const char16_t* beklenen;
    } durumlar[] = {
        { "both settings off", false, false, { { 5, 0, 50 }, { 5, 1, 40 } }, u"10|0|8|1" },
        { "latest sale at 0", true, false, { { 3, 0, 50 }, { 5, 0, 0 } }, u"10|0|8|1" },
        { "latest by date, not by id", true, false, { { 5, 0, 30, true, 3 }, { 3, 0, 40 } }, u"30|1|8|1" },
        { "same date: the higher id", true, false, { { 4, 0, 31, false, 7 }, { 4, 0, 32, true, 1 } }, u"32|1|8|1" },
        { "a transfer is no purchase", false, true, { { 2, 1, 20 }, { 6, 1, 99, true, 1, true } }, u"10|0|20|0" },
        { "deleted rows and other kinds", false, true,
            { { 2, 1, 21, true, 3 }, { 6, 1, 77, false, 1, false, true }, { 7, 1, 66, false, 2 },
                { 8, 1, 55, false, 9 }, { 9, 1, 44, false, 150 } },
            u"10|0|21|1" },
        { "the sale side only", true, false, { { 2, 1, 20 } }, u"10|0|8|1" },
        { "both sides", true, true, { { 2, 1, 20 }, { 3, 0, 25, true } }, u"25|1|20|0" },
    };
    for (const auto& d : durumlar) {
        const int id = kart();
        // A second card without movements. It would change if the update were not limited to the
        // card it was given.
        const int baska = kart();
        for (const TSatir& s : d.satirlar)
            hareketEkle({ { u"STOKID"_s, id }, { u"TARIH"_s, QDateTime(QDate(2026, 1, s.gun), QTime(0, 0)) },
                { u"ISLEMKODU"_s, s.islem }, { u"BFIYAT"_s, s.fiyat }, { u"KDVDAHIL"_s, s.kdvDahil },
                { u"HAREKETTURKODU"_s, s.tur }, { u"DEPOTRANSFERISLEMI"_s, s.transfer }, { u"SILINDI"_s, s.silindi } });
        // Both settings are written on every pass, because the previous case's values would
        // otherwise still apply.
        Ayarlar().cbstok_SatisFiyatOtoGuncelle = d.satis;
        Ayarlar().cbstok_AlisFiyatOtoGuncelle = d.alis;
        Dialogs::ScriptedAnswers a;
        // The returned record carries card id 0 even in the cases where the price changes, so the
        // result must be read from the card.
        EXPECT_EQ(fnk_BFiyatGuncelle(id).st_StokID, 0) << d.ad;
        EXPECT_EQ(fiyatlar(id), QString::fromUtf16(d.beklenen)) << d.ad;
        EXPECT_EQ(fiyatlar(baska), u"10|0|8|1"_s) << d.ad;
        EXPECT_TRUE(a.shown().empty()) << d.ad;
    }
}

TEST_F(StokSonFiyat, OnlyRowsInTheCardsOwnCurrencySetThePrice)
{
    // The company currency decides the last case, where the card has none of its own.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    Ayarlar().cbstok_SatisFiyatOtoGuncelle = true;
    Ayarlar().cbstok_AlisFiyatOtoGuncelle = true;
    const struct {
        const char* ad;
        QVariant kartPara; // the card's PARABIRIMID; null: none
        const char16_t* beklenen;
    } durumlar[] = {
        // Sales: 12 TRY on the 2nd, 10 USD on the 5th; purchases: 9 USD on the 3rd, 7 TRY on the 1st.
        { "a TRY card", u"TRY"_s, u"12|0|7|0" },
        { "a USD card", u"USD"_s, u"10|0|9|0" },
        { "a EUR card keeps its prices", u"EUR"_s, u"10|0|8|1" },
        { "no currency: the company's", QVariant(), u"12|0|7|0" },
    };
    for (const auto& d : durumlar) {
        const int id = kart();
        conn().exec(u"UPDATE "_s + kartTablosu() + u" SET PARABIRIMID=? WHERE STOKID=?"_s, { d.kartPara, id });
        // On both sides the USD row is the newer one. An update that ignored currency would give
        // the TRY card 10 and 9 instead of 12 and 7.
        for (const auto& [gun, islem, fiyat, para] : { std::tuple { 2, 0, 12.0, u"TRY"_s },
                 std::tuple { 5, 0, 10.0, u"USD"_s }, std::tuple { 3, 1, 9.0, u"USD"_s },
                 std::tuple { 1, 1, 7.0, u"TRY"_s } })
            hareketEkle({ { u"STOKID"_s, id }, { u"TARIH"_s, QDateTime(QDate(2026, 1, gun), QTime(0, 0)) },
                { u"ISLEMKODU"_s, islem }, { u"BFIYAT"_s, fiyat }, { u"HAREKETTURKODU"_s, 3 },
                { u"PARABIRIMID"_s, para }, { u"KDVDAHIL"_s, false } });
        fnk_BFiyatGuncelle(id);
        EXPECT_EQ(fiyatlar(id), QString::fromUtf16(d.beklenen)) << d.ad;
    }
}

TEST_F(StokSonFiyat, TheAfterPostStepUpdatesThePriceAndNeverThrows)
{
    fnk_StokEkranlariniKaydet(EkranKaydi());
    Ayarlar().cbstok_SatisFiyatOtoGuncelle = true;
    const int id = kart();
    const int satir = hareketEkle({ { u"STOKID"_s, id }, { u"TARIH"_s, QDateTime(QDate(2026, 1, 2), QTime(0, 0)) },
        { u"ISLEMKODU"_s, 0 }, { u"BFIYAT"_s, 14.5 }, { u"HAREKETTURKODU"_s, 3 } });
    // The step gets the posted row as an open dataset holding just the movement and card ids, so
    // the price has to come from the database.
    db::Dataset har;
    har.setConnection(&conn());
    har.setSql(u"SELECT CARIHAREKETID, STOKID FROM "_s + hareketTablosu() + u" WHERE CARIHAREKETID=?"_s);
    har.setParams({ satir });
    har.open();

    Dialogs::ScriptedAnswers a;
    EXPECT_EQ(fonkKontrol().fnk_StokHarAfterPost(har, u"STOKHAR-KALEM"_s), 0);
    EXPECT_EQ(fiyatlar(id), u"14.5|0|8|1"_s);

    // A database error is swallowed: the price stays, nothing is shown.
    conn().exec(u"UPDATE "_s + hareketTablosu() + u" SET BFIYAT=16"_s);
    // The row now says 16, so a successful update would be visible on the card. The hook goes in
    // after that change and fails just UPDATE statements, which lets the step's reads run and
    // breaks its write.
    conn().setExecuteHook([](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s))
            throw db::DbError(u"disk dolu"_s, sql);
    });
    EXPECT_NO_THROW(fonkKontrol().fnk_StokHarAfterPost(har, u"STOKHAR-KALEM"_s));
    conn().setExecuteHook({});
    EXPECT_EQ(fiyatlar(id), u"14.5|0|8|1"_s);
    EXPECT_TRUE(a.shown().empty());

    // Anything else is reported and stays in the step.
    conn().setExecuteHook([](db::Connection::Phase p, const QString&) {
        // This time any statement fails, and with a type other than DbError.
        if (p == db::Connection::Phase::WillExecute)
            throw std::runtime_error("bozuk");
    });
    EXPECT_NO_THROW(fonkKontrol().fnk_StokHarAfterPost(har, u"STOKHAR-KALEM"_s));
    // The hook must be off before the card is read back, or the check's own SELECT would throw.
    conn().setExecuteHook({});
    EXPECT_EQ(fiyatlar(id), u"14.5|0|8|1"_s);
    // The list was still empty after the database error, so this one message belongs to the second
    // failure.
    EXPECT_EQ(a.shown().size(), 1u);
}

} // namespace
