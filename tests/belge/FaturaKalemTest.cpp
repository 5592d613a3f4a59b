// Invoice lines on a stored header: adding by barcode and picker, the store with its steps and
// checks, the two units, the discount as an amount, the code lists, the delete, and failures
// halfway that must leave the file as it was.
#include "belge/FaturaKalemTestSupport.h"

#include "core/Baslangic.h"
#include "core/data/FonkDB.h"
#include "core/data/SabitTanimlar.h"
#include "core/data/SqlDialect.h"
#include "core/posting/FonkKontrol.h"

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One scanning case: whether the merge setting is on, the labels in the order they are scanned,
// and the live lines the invoice must then hold. E and P stand for card ids that are known only
// once the cards are stored.
struct Tarama {
    bool birlestir;
    QStringList etiketler;
    QStringList beklenen; // STOKID|MIKTAR, E and P the two cards
};

} // namespace

TEST_F(FaturaKalemTest, ScansMergeIntoOneLineOnlyWithTheSettingOnAndScaleLabelsAddTheirWeight)
{
    // A scale label is the card's 5-digit barcode followed by the quantity, divided by the card's
    // divisor of 100: 2700100125 is 27001 and 00125, so 1.25. Merged with 2700100270, which is
    // 2.70, it makes 3.95.
    const Tarama vakalar[] = {
        { true, { u"8690001"_s, u"8690001"_s, u"8690001"_s }, { u"E|3"_s } },
        { false, { u"8690001"_s, u"8690001"_s, u"8690001"_s }, { u"E|1"_s, u"E|1"_s, u"E|1"_s } },
        { true, { u"2700100125"_s }, { u"P|1.25"_s } },
        { true, { u"2700100270"_s, u"2700100125"_s }, { u"P|3.95"_s } },
    };
    const int elma = kart(u"ELMA"_s, { { u"BARKOD"_s, u"8690001"_s }, { u"SATISFIYAT1"_s, 12.5 } });
    const int peynir = kart(u"PEYNİR"_s,
        { { u"BARKOD"_s, u"27001"_s }, { u"BARKODTURID"_s, 1 }, { u"BARKODUZUNLUK"_s, 5 },
            { u"BARKODMIKTARBOLEN"_s, 100 }, { u"STOKBIRIM"_s, u"KG"_s } });
    for (const Tarama& v : vakalar) {
        // Opens an invoice for each case, so the lines of one case cannot merge with those of the
        // next.
        faturaAc();
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = v.birlestir;
        for (const QString& e : v.etiketler)
            EXPECT_GT(fnk_FaturaKalemEkleBarkod(baslik, e), 0) << e.toStdString();
        QStringList beklenen;
        // Replacing E before P cannot clash, since an id consists of digits and brings in no new
        // letter.
        for (const QString& b : v.beklenen)
            beklenen << QString(b).replace(u'E', QString::number(elma)).replace(u'P', QString::number(peynir));
        EXPECT_EQ(canliKalemler(), beklenen) << v.etiketler.join(u',').toStdString();
    }
    // A new line takes the header's number and key and the card's sale price; the picker never merges.
    faturaAc();
    const int id = fnk_FaturaKalemEkleStokId(baslik, elma);
    // The merge setting is still on from the last case, so a second line for the same card shows
    // that the picker ignores it.
    EXPECT_GT(fnk_FaturaKalemEkleStokId(baslik, elma), id);
    // The amount includes VAT: one piece at 12.5 plus 20 % is 15.
    EXPECT_EQ(queryRows(conn(), u"SELECT EVRAKNO, REF_NO, BFIYAT, TUTAR FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"F-0001|REF-1|12.5|15"_s });
    EXPECT_EQ(canliKalemler().size(), 2);
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(fnk_FaturaKalemEkleBarkod(baslik, u"YOK-1"_s), 0);
    EXPECT_EQ(s.texts(), QStringList { u"Stok Bulunamadı"_s });
}

TEST_F(FaturaKalemTest, ADespatchLineIsNeverMergedNorChangedNorDeletedHere)
{
    const int elma = kart(u"ELMA"_s, { { u"BARKOD"_s, u"8690001"_s } });
    faturaAc();
    // IRSALIYEID is what ties this line to a despatch note. It holds the same card as the barcode
    // scanned next, so it is the line a merge would be tempted to take.
    const int irsaliyeli = hareketEkle({ { u"FATURAID"_s, faturaId }, { u"IRSALIYEID"_s, 9 }, { u"STOKID"_s, elma },
        { u"HAREKETTURKODU"_s, 3 }, { u"MIKTAR"_s, 4 } });
    const int yeni = fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s);
    EXPECT_NE(yeni, irsaliyeli);
    EXPECT_EQ(canliKalemler(), (QStringList { u"%1|4"_s.arg(elma), u"%1|1"_s.arg(elma) }));

    // The line was written straight to the table, so the row set is read again before the cursor
    // can be placed on it.
    yenile();
    ASSERT_TRUE(kalemler.locate(u"CARIHAREKETID"_s, irsaliyeli));
    // Both checks return their message instead of showing it, and an empty string means the line
    // may be changed, as the last check of this test expects for the ordinary line.
    EXPECT_EQ(fnk_IrsaliyeKalemiDuzeltilemez(kalemler), u"Bağlı İrsaliye Hareketi Düzeltilemez. \rİrsaliye Bağlantısını Koparın.  "_s);
    EXPECT_EQ(fnk_IrsaliyeKalemiSilinemez(kalemler), u"Bağlı İrsaliye Hareketi Silinemez. \rİrsaliye Bağlantısını Koparın.  "_s);
    Dialogs::ScriptedAnswers s;
    // Filling, storing and deleting each have to refuse on their own. The delete takes an id and
    // not the row set, so a guard on the open row alone would not cover it.
    EXPECT_FALSE(fnk_FaturaKalemStokDoldur(kalemler, elma, {}));
    kalemler.edit();
    alan(u"MIKTAR"_s, 40.0);
    EXPECT_FALSE(fnk_FaturaKalemKaydet(kalemler, {}));
    EXPECT_FALSE(fnk_FaturaKalemSil(irsaliyeli));
    EXPECT_EQ(canliKalemler(), (QStringList { u"%1|4"_s.arg(elma), u"%1|1"_s.arg(elma) }));
    ASSERT_TRUE(kalemler.locate(u"CARIHAREKETID"_s, yeni));
    EXPECT_EQ(fnk_IrsaliyeKalemiDuzeltilemez(kalemler), QString());
}

TEST_F(FaturaKalemTest, AStoredLineGetsItsDescriptionExemptionWithholdingAndComputedColumns)
{
    // The card's VAT rate of 0 is what lets the exemption code reach the line in the first store.
    const int elma = kart(u"ELMA"_s, { { u"STOKBIRIM"_s, u"KG"_s }, { u"STOKBIRIMKODU"_s, u"KGM"_s }, { u"KDVORAN"_s, 0 } });
    faturaAc();
    const QVariantMap istisna { { u"kodu"_s, u"351"_s }, { u"aciklama"_s, u"KDV - İstisna Olmayan Diğer"_s } };
    yeniKalem(elma, 2.5, 10);
    // A withholding code and share typed without TEVKIFATKULLAN do not survive the store: the row
    // comes back with an empty code and a share of 0.
    alan(u"TEVKIFAT_KODU"_s, u"601"_s);
    alan(u"TEVKIFATPAYORAN"_s, 4.0);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, istisna));
    const int id = kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const QString sorgu = u"SELECT ACIKLAMA, KDVISTISNAKODU, TEVKIFAT_KODU, TEVKIFATPAYORAN, MIKTAR, TUTAR, DEPOADI FROM "_s
        + tablo() + u" WHERE CARIHAREKETID=?"_s;
    // The amount is 2.5 x 10 with no VAT, so 25. The description carries the quantity in the
    // Turkish form and the unit of the card.
    EXPECT_EQ(queryRows(conn(), sorgu, { id }), QStringList { u"ELMA (Mik:2,5 KG)|351||0|2.5|25|MERKEZ DEPO"_s });

    // A rate other than 0 clears the exemption; with the setting off the description stays.
    Ayarlar().cbstok_aciklamaOtomatikEkle = false;
    kalemler.edit();
    alan(u"KDVORAN"_s, 10.0);
    alan(u"MIKTAR2"_s, 3.0);
    // Carries the typed MIKTAR2 over to MIKTAR; without it the stored base quantity would still be
    // 2.5.
    fnk_FaturaKalemTemeleCevir(kalemler);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, istisna));
    // While the setting is off, the exemption code stays as well as the description: 351 is still
    // there although the rate is now 10. The amount is 3 x 10 plus 10 %, so 33.
    EXPECT_EQ(queryRows(conn(), sorgu, { id }), QStringList { u"ELMA (Mik:2,5 KG)|351||0|3|33|MERKEZ DEPO"_s });
    Ayarlar().cbstok_aciklamaOtomatikEkle = true;
    kalemler.edit();
    alan(u"MIKTAR2"_s, 3.0);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, istisna));
    // The first store with the setting on again renews the description to 3 KG and empties the
    // exemption code.
    EXPECT_EQ(queryRows(conn(), sorgu, { id }), QStringList { u"ELMA (Mik:3 KG)|||0|3|33|MERKEZ DEPO"_s });

    // Withholding switched on keeps its code and counts.
    kalemler.edit();
    // The choice fills in the code and its share of 4 in 10, and the flag set next makes the store
    // keep them, unlike the code typed without it at the start.
    fnk_FaturaKalemTevkifatSec(kalemler, { { u"kodu"_s, u"601"_s }, { u"aciklama"_s, u"Yapım"_s },
                                               { u"payOran"_s, 4 }, { u"paydaOran"_s, 10 } });
    alan(u"TEVKIFATKULLAN"_s, true);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, istisna));
    // VAT on 30 at 10 % is 3. Four tenths of it, 1.2, are withheld, and KDVTUTAR keeps the
    // remaining 1.8.
    EXPECT_EQ(queryRows(conn(), u"SELECT TEVKIFAT_KODU, KDVTUTAR, CALC_TOPTEVKIFATTUTAR FROM "_s + tablo()
                      + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"601|1.8|1.2"_s });
}

TEST_F(FaturaKalemTest, AStoreWritesOnlyWhatChangedSoTheHeaderCopyMadeMeanwhileStays)
{
    const int elma = kart(u"ELMA"_s, { { u"SATISFIYAT1"_s, 10 } });
    faturaAc();
    const int id = fnk_FaturaKalemEkleStokId(baslik, elma);
    yenile();
    ASSERT_TRUE(kalemler.locate(u"CARIHAREKETID"_s, id));
    // The header-to-lines copy runs while the line is on screen.
    conn().exec(u"UPDATE "_s + tablo() + u" SET UNVAN='Ege Gıda A.Ş.', EVRAKNO='F-0002' WHERE CARIHAREKETID=?"_s, { id });
    kalemler.edit();
    alan(u"MIKTAR2"_s, 3.0);
    fnk_FaturaKalemTemeleCevir(kalemler);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    // The name and number come from the direct update, the quantity and amount from the store: 3 x
    // 10 plus 20 % VAT is 36.
    EXPECT_EQ(queryRows(conn(), u"SELECT UNVAN, EVRAKNO, MIKTAR, TUTAR FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"Ege Gıda A.Ş.|F-0002|3|36"_s });
}

TEST_F(FaturaKalemTest, TheAdditionalTaxSumsOfLiveTaxesReachTheLineAndItsBase)
{
    const int elma = kart(u"ELMA"_s);
    faturaAc();
    yeniKalem(elma, 1, 100);
    alan(u"KDVDAHIL"_s, false);
    // The line is stored once before its taxes, because they are tied to it by the id that the
    // store gives it.
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    const int id = kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    // Fixed amounts, so that the sums are the amounts as entered.
    auto vergi = [&](int satir, int tur, double tutar, bool matraha, bool silindi) {
        satirEkle(vergiTablosu(),
            { { u"BAGLI_FATURAID"_s, faturaId }, { u"BAGLI_HAREKETID"_s, satir }, { u"HAREKETTURKODU"_s, tur },
                { u"HESAPLAMAKRITERI"_s, u"tutar"_s }, { u"VERGITUTARI"_s, tutar }, { u"MATRAHAEKLE"_s, matraha },
                { u"SILINDI"_s, silindi } });
    };
    // These two count: both go into the sum of 15, but only the 4 raises the base, from 100 to
    // 104, and 20 % of that is 20.8. The three rows after them are 100 each, so one taken in by
    // mistake would show at once.
    vergi(id, 3, 4, true, false);
    vergi(id, 3, 11, false, false);
    vergi(id, 3, 100, true, true); // deleted
    vergi(id, 201, 100, true, false); // another kind's line of the same id
    vergi(id + 1, 3, 100, true, false);
    // Setting the price to the value it already has opens the line for a second store, which is
    // what picks up the taxes added since the first.
    kalemler.edit();
    alan(u"BFIYAT2"_s, 100.0);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    EXPECT_EQ(queryRows(conn(), u"SELECT CALC_EKVERGITOPTUTAR, MATRAHAEKLENECEKVERGITUTARI, CALC_VERGIMATRAHI, KDVTUTAR FROM "_s
                      + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"15|4|104|20.8"_s });
}

TEST_F(FaturaKalemTest, TheStockCheckRefusesASaleBeyondTheStockButNotTheEditOfALineThatTookTheLast)
{
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    const int elma = kart(u"ELMA"_s);
    // Puts 5 pieces in stock, so the sale of 6 must fail and a sale of 5 takes the last one.
    satir(elma, 1, 1, 5); // 5 in
    faturaAc();
    yeniKalem(elma, 6, 10);
    {
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_FaturaKalemKaydet(kalemler, {}));
        ASSERT_EQ(s.texts().size(), 1);
        // Only the beginning is compared, up to the quantity on hand; what follows in the message
        // is left open.
        EXPECT_TRUE(s.texts()[0].startsWith(u"Stok Miktarınız yetersiz \rMevcut Miktar :5"_s)) << s.texts()[0].toStdString();
    }
    EXPECT_EQ(kalemler.state(), db::RowSet::State::Insert); // as typed, to be corrected
    EXPECT_TRUE(canliKalemler().isEmpty());
    alan(u"MIKTAR2"_s, 5.0);
    fnk_FaturaKalemTemeleCevir(kalemler);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    kalemler.edit();
    // Only the price changes. The line itself has used up all 5, so a check that counted its own
    // quantity against it would find 0 in stock and refuse.
    alan(u"BFIYAT2"_s, 11.0);
    fnk_FaturaKalemTemeleCevir(kalemler);
    Dialogs::ScriptedAnswers s;
    EXPECT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    EXPECT_TRUE(s.texts().isEmpty());
    EXPECT_EQ(canliKalemler(), QStringList { u"%1|5"_s.arg(elma) });
}

TEST_F(FaturaKalemTest, ALineRefusesAQuantityBelowNothingAndStaysAsTyped)
{
    const int elma = kart(u"ELMA"_s);
    faturaAc();
    yeniKalem(elma, -5, 10);
    {
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_FaturaKalemKaydet(kalemler, {}));
        EXPECT_EQ(s.texts(), QStringList { u"Miktar sıfırdan küçük olamaz. İade için iade faturası düzenleyin."_s });
    }
    // The refused line is still an unsaved new row with its values. It can be corrected in place,
    // and the one line found at the end is this same row.
    EXPECT_EQ(kalemler.state(), db::RowSet::State::Insert);
    EXPECT_TRUE(canliKalemler().isEmpty());
    // The same for the lines of a despatch note, which have no stock check of their own.
    {
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_BelgeKalemKaydet(kalemler));
        EXPECT_EQ(s.texts().size(), 1);
    }
    // The correction is typed into MIKTAR2 and has to be carried over to the base quantity before
    // the store.
    alan(u"MIKTAR2"_s, 5.0);
    fnk_FaturaKalemTemeleCevir(kalemler);
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    EXPECT_EQ(canliKalemler(), QStringList { u"%1|5"_s.arg(elma) });
}

TEST_F(FaturaKalemTest, ALineRefusesAVatRateOutside0To100AndStaysAsTyped)
{
    const QString hata = u"KDV oranı 0 ile 100 arasında olmalıdır."_s;
    const struct {
        // Both ends are allowed: 0 and 100 are stored, while 100.5 shows that a fraction above the
        // limit is refused as well.
        double kdv;
        bool kaydedilir;
    } vakalar[] = { { 150, false }, { -1, false }, { 100.5, false }, { 100, true }, { 0, true }, { 18, true } };
    const int elma = kart(u"ELMA"_s);
    faturaAc();
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.kdv);
        yeniKalem(elma, 1, 10);
        alan(u"KDVORAN"_s, v.kdv);
        {
            Dialogs::ScriptedAnswers s;
            EXPECT_EQ(fnk_FaturaKalemKaydet(kalemler, {}), v.kaydedilir);
            EXPECT_EQ(s.texts(), v.kaydedilir ? QStringList {} : QStringList { hata });
        }
        if (v.kaydedilir)
            continue;
        // Still an open insert, so the same row can be offered to the second store function
        // without being typed again.
        EXPECT_EQ(kalemler.state(), db::RowSet::State::Insert);
        // The lines of despatch notes, orders and retail sales are stored through the same check.
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_BelgeKalemKaydet(kalemler));
        EXPECT_EQ(s.texts(), QStringList { hata });
        // The refused row is dropped, so the next case starts a line of its own.
        kalemler.cancel();
    }
    // Exactly the three accepted rates, in the order they were tried; none of the refused ones
    // left a row.
    EXPECT_EQ(queryRows(conn(), u"SELECT KDVORAN FROM "_s + tablo()
                  + u" WHERE HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s),
        (QStringList { u"100"_s, u"0"_s, u"18"_s }));
}

TEST_F(FaturaKalemTest, TwoUnitsConvertBothWaysAndAFactorNotAbove0IsRefused)
{
    struct Vaka {
        QString islem;
        // The expected values follow from the operator. With X and 12, 2 units at 120 are 24 base
        // units at 10. With / and 4, 2 units are 0.5 of the base unit, and the price goes the
        // other way, 120 x 4 = 480.
        double katsayi, miktar2, fiyat2, miktar, fiyat;
        double secilince; // BFIYAT2 of a line at 1,00 when the unit is chosen
    };
    const Vaka vakalar[] = {
        { u"X"_s, 12, 2, 120, 24, 10, 12 },
        { u"/"_s, 4, 2, 120, 0.5, 480, 0.25 },
        { u"X"_s, 1, 3, 7, 3, 7, 1 },
    };
    const int elma = kart(u"ELMA"_s);
    satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
        { { u"BAGLI_STOKID"_s, elma }, { u"STOKBIRIM"_s, u"KOLİ"_s }, { u"KATSAYI_ISLEMKODU"_s, u"X"_s }, { u"KATSAYI"_s, 12 } });
    // The list starts with the card's own unit, whose ekBirimId is 0, and the extra unit stored
    // above follows.
    const QList<TFaturaBirim> birimler = fnk_FaturaKalemBirimleri(elma);
    ASSERT_EQ(birimler.size(), 2);
    EXPECT_EQ(birimler[0].ekBirimId, 0);
    EXPECT_EQ(birimler[1].birim, u"KOLİ"_s);
    faturaAc();
    for (const Vaka& v : vakalar) {
        yeniKalem(elma, 1, 1);
        // A copy of the stored extra unit with the case's operator and factor put in, so all three
        // cases run from a single row in the table.
        TFaturaBirim b = birimler[1];
        b.islem = v.islem;
        b.katsayi = v.katsayi;
        // The choice keeps the price of the base unit, the unit's following it; what is typed
        // afterwards converts into the base unit.
        EXPECT_EQ(fnk_FaturaKalemBirimSec(kalemler, b), QString());
        // Choosing a unit leaves the base price at 1 and works out the price of the unit from it:
        // 12 for X and 12, 0.25 for / and 4.
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"BFIYAT"_s)->asFloat(), 1.0);
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"BFIYAT2"_s)->asFloat(), v.secilince);
        alan(u"MIKTAR2"_s, v.miktar2);
        alan(u"BFIYAT2"_s, v.fiyat2);
        fnk_FaturaKalemTemeleCevir(kalemler);
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"MIKTAR"_s)->asFloat(), v.miktar) << v.islem.toStdString();
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"BFIYAT"_s)->asFloat(), v.fiyat) << v.islem.toStdString();
        // Typed in the base unit, back the other way.
        alan(u"MIKTAR2"_s, 0.0);
        // The typed fields are emptied first, so the values checked next can only come from the
        // conversion back.
        alan(u"BFIYAT2"_s, 0.0);
        fnk_FaturaKalemGirileneCevir(kalemler);
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"MIKTAR2"_s)->asFloat(), v.miktar2);
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"BFIYAT2"_s)->asFloat(), v.fiyat2);
        ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    }
    // The first row belongs to the first case, which shows that the unit, its operator and its
    // factor are stored along with the converted values.
    EXPECT_EQ(queryRows(conn(), u"SELECT STOKBIRIM2, STOKBIRIM2_KATSAYIISLEMKODU, STOKBIRIM2_KATSAYI, MIKTAR, BFIYAT FROM "_s
                      + tablo() + u" WHERE FATURAID=? ORDER BY CARIHAREKETID"_s,
                  { faturaId })
                  .first(),
        u"KOLİ|X|12|24|10"_s);

    for (double katsayi : { 0.0, -2.0 }) {
        yeniKalem(elma, 2, 120);
        TFaturaBirim b = birimler[1];
        b.katsayi = katsayi;
        const QString m = fnk_FaturaKalemBirimSec(kalemler, b);
        EXPECT_TRUE(m.contains(u"Katsayı 0'dan büyük olmalıdır."_s)) << m.toStdString();
        // A refused unit leaves the line as it was, with a factor of 1 and the quantity of 2.
        EXPECT_EQ(kalemler.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->asFloat(), 1.0);
        EXPECT_EQ(kalemler.fieldByName(u"MIKTAR"_s)->asFloat(), 2.0);
        kalemler.cancel();
    }
}

TEST_F(FaturaKalemTest, TheDiscountAmountIsARateOfTheAmountBeforeDiscountsWithinItsBounds)
{
    struct Vaka {
        // The rate is the amount divided by the line's total without VAT and before discounts.
        // Both limits belong to the allowed range: 0 gives a rate of 0 and the full 200 gives 100,
        // while 200.01 and -1 are refused.
        double fiyat;
        bool kdvDahil;
        double tutar;
        QString mesaj;
        double oran1; // when applied
    };
    const Vaka vakalar[] = {
        { 200, false, 10, {}, 5 },
        { 240, true, 10, {}, 5 }, // 240 with 20 % VAT is 200 without
        { 200, false, 200, {}, 100 },
        { 200, false, 0, {}, 0 },
        { 200, false, 200.01, u"İskonto tutarı, iskontosuz tutarı (200,00) aşamaz."_s, 0 },
        { 200, false, -1, u"İskonto tutarı 0'dan küçük olamaz."_s, 0 },
        { 0, false, 10, u"Iskonto uygulanacak bir tutar yok"_s, 0 },
    };
    const int elma = kart(u"ELMA"_s);
    faturaAc();
    for (const Vaka& v : vakalar) {
        yeniKalem(elma, 1, v.fiyat);
        alan(u"KDVDAHIL"_s, v.kdvDahil);
        // If these two rates counted, the 200 would shrink to 162 and an amount of 10 would give
        // about 6.17 instead of 5.
        alan(u"ISKORAN1"_s, 10.0); // the rates already there do not count
        alan(u"ISKORAN2"_s, 10.0);
        EXPECT_EQ(fnk_FaturaKalemIskontoTutari(kalemler, v.tutar), v.mesaj) << v.tutar;
        if (v.mesaj.isEmpty()) {
            EXPECT_NEAR(kalemler.fieldByName(u"ISKORAN1"_s)->asFloat(), v.oran1, 1e-12) << v.tutar;
            // An accepted amount is held by the first rate alone and the second is set to 0. A
            // refusal leaves the first rate at its old 10.
            EXPECT_EQ(kalemler.fieldByName(u"ISKORAN2"_s)->asFloat(), 0.0);
        } else {
            EXPECT_EQ(kalemler.fieldByName(u"ISKORAN1"_s)->asFloat(), 10.0);
        }
        kalemler.cancel();
    }
    // Two of 100: 10 off is 5 %, stored and computed on the line.
    yeniKalem(elma, 2, 100);
    alan(u"KDVDAHIL"_s, false);
    ASSERT_EQ(fnk_FaturaKalemIskontoTutari(kalemler, 10), QString());
    ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
    EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"HSB_KalemIskToplamTutar"_s)->asFloat(), 10);
    // 10 off the 200 leaves 190 without VAT.
    EXPECT_EQ(queryRows(conn(), u"SELECT CALC_TOPISKONTOTUTAR, CALC_TOPFIYAT_KDVHARIC FROM "_s + tablo()
                      + u" WHERE CARIHAREKETID=?"_s,
                  { kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger() }),
        QStringList { u"10|190"_s });
}

TEST_F(FaturaKalemTest, FillingByNameOrIdTakesTheCardAndItsBaseUnit)
{
    const int elma = kart(u"ELMA"_s, { { u"SATISFIYAT1"_s, 7 }, { u"KDVORAN"_s, 10 }, { u"STOKBIRIM"_s, u"KG"_s } });
    kart(u"PEYNİR"_s, { { u"BARKOD"_s, u"27001"_s }, { u"BARKODTURID"_s, 1 }, { u"BARKODUZUNLUK"_s, 5 },
                          { u"BARKODMIKTARBOLEN"_s, 1000 } });
    faturaAc();
    kalemler.append();
    fnk_FaturaKalemVarsayilanlari(kalemler, baslik);
    // A factor left over from another unit. Taking the card has to set it back to 1, or the
    // quantity would be converted by 12.
    alan(u"STOKBIRIM2_KATSAYI"_s, 12.0);
    ASSERT_TRUE(fnk_FaturaKalemStokDoldur(kalemler, 0, u"ELMA"_s));
    EXPECT_EQ(kalemler.fieldByName(u"STOKID"_s)->asInteger(), elma);
    EXPECT_EQ(kalemler.fieldByName(u"STOKBIRIM2"_s)->asString(), u"KG"_s);
    EXPECT_EQ(kalemler.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->asFloat(), 1.0);
    EXPECT_EQ(kalemler.fieldByName(u"BFIYAT2"_s)->asFloat(), 7.0);
    EXPECT_EQ(kalemler.fieldByName(u"KDVORAN"_s)->asFloat(), 10.0);
    // With this card's divisor of 1000, the label is 27001 and 01500, which is 1.5.
    ASSERT_TRUE(fnk_FaturaKalemStokDoldur(kalemler, 0, u"2700101500"_s)); // a scale label typed
    EXPECT_EQ(kalemler.fieldByName(u"STOKADI"_s)->asString(), u"PEYNİR"_s);
    EXPECT_EQ(kalemler.fieldByName(u"MIKTAR2"_s)->asFloat(), 1.5);
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_FaturaKalemStokDoldur(kalemler, 0, u"ARMUT"_s));
    EXPECT_FALSE(fnk_FaturaKalemStokDoldur(kalemler, 99999, {}));
    EXPECT_EQ(s.texts(), (QStringList { u"Stok Kartı Bulunamadı"_s, u"Stok Kartı Bulunamadı"_s }));
    // Neither failed search changed the line, so it still holds the card found before.
    EXPECT_EQ(kalemler.fieldByName(u"STOKADI"_s)->asString(), u"PEYNİR"_s);
    // No id and no name is not an error: it takes the card off the line and succeeds.
    ASSERT_TRUE(fnk_FaturaKalemStokDoldur(kalemler, 0, {}));
    EXPECT_EQ(kalemler.fieldByName(u"STOKID"_s)->asInteger(), 0);
    EXPECT_EQ(kalemler.fieldByName(u"STOKADI"_s)->asString(), QString());
}

TEST_F(FaturaKalemTest, ANameThatPicksNoCardGivesWayToTheLinesCardNameAndIsNeverStored)
{
    const int elma = kart(u"ELMA"_s, { { u"SATISFIYAT1"_s, 7 } });
    // Shares the text "LMA" with the other card, which is what makes that name ambiguous below.
    kart(u"KARAELMA"_s);
    faturaAc();
    struct Durum {
        const char* ad;
        int stokId; // the line's card before the name was typed
        QString yazilan, ad2; // the cell's text, and the name it goes back to
    };
    const Durum durumlar[] = {
        { "no card of that name", elma, u"KİRAZ"_s, u"ELMA"_s },
        { "several cards hold it", elma, u"LMA"_s, u"ELMA"_s },
        { "a new line without a card", 0, u"KİRAZ"_s, QString() },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kalemler.append();
        fnk_FaturaKalemVarsayilanlari(kalemler, baslik);
        if (d.stokId > 0)
            ASSERT_TRUE(fnk_FaturaKalemStokDoldur(kalemler, d.stokId, {}));
        // The cell has already written the typed text into STOKADI before the search runs, so a
        // failed search has to put the card's own name back.
        alan(u"STOKADI"_s, d.yazilan); // as the cell leaves it
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_FaturaKalemStokDoldur(kalemler, 0, d.yazilan));
        EXPECT_EQ(s.texts().size(), 1);
        EXPECT_EQ(kalemler.fieldByName(u"STOKID"_s)->asInteger(), d.stokId);
        EXPECT_EQ(kalemler.fieldByName(u"STOKADI"_s)->asString(), d.ad2);
        if (d.stokId == 0) {
            // A line that never had a card is dropped here; only the cases with a card go on to be
            // stored.
            kalemler.cancel();
            continue;
        }
        // Stored after the failed search, to show that the table gets the card's name and not the
        // typed text.
        ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
        EXPECT_EQ(queryRows(conn(), u"SELECT STOKADI FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s,
                      { kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger() }),
            QStringList { u"ELMA"_s });
    }
}

TEST_F(FaturaKalemTest, DeletingALineMarksItAndItsTaxesDeletedAndNothingElse)
{
    const int elma = kart(u"ELMA"_s);
    faturaAc();
    const int a = fnk_FaturaKalemEkleStokId(baslik, elma);
    const int b = fnk_FaturaKalemEkleStokId(baslik, elma);
    // Two taxes on the line to be deleted and one on its neighbour, so that both a missed row and
    // one too many would be noticed.
    for (int satir : { a, a, b })
        satirEkle(vergiTablosu(), { { u"BAGLI_FATURAID"_s, faturaId }, { u"BAGLI_HAREKETID"_s, satir },
                                      { u"HAREKETTURKODU"_s, 3 }, { u"VERGITUTARI"_s, 1 } });
    ASSERT_TRUE(fnk_FaturaKalemSil(a));
    // Rows are marked, not removed: the deleted line carries the user's id 7 and a time, while the
    // other keeps 0 and no time. Limiting the kind to 3 leaves out the invoice's posting row,
    // which is in the same table.
    EXPECT_EQ(queryRows(conn(), u"SELECT CARIHAREKETID, SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT IS NOT NULL FROM "_s
                      + tablo() + u" WHERE HAREKETTURKODU=3 ORDER BY CARIHAREKETID"_s),
        (QStringList { u"%1|1|7|1"_s.arg(a), u"%1|0|0|0"_s.arg(b) }));
    EXPECT_EQ(queryRows(conn(), u"SELECT BAGLI_HAREKETID, SILINDI FROM "_s + vergiTablosu() + u" ORDER BY VERGIHARID"_s),
        (QStringList { u"%1|1"_s.arg(a), u"%1|1"_s.arg(a), u"%1|0"_s.arg(b) }));
}

TEST_F(FaturaKalemTest, AFailedWriteInAnAddEditOrDeleteLeavesTheFileAsItWas)
{
    const int elma = kart(u"ELMA"_s, { { u"BARKOD"_s, u"8690001"_s } });
    faturaAc();
    const int ilk = fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s);
    satirEkle(vergiTablosu(), { { u"BAGLI_FATURAID"_s, faturaId }, { u"BAGLI_HAREKETID"_s, ilk },
                                  { u"HAREKETTURKODU"_s, 3 }, { u"HESAPLAMAKRITERI"_s, u"tutar"_s }, { u"VERGITUTARI"_s, 2 },
                                  { u"MATRAHAEKLE"_s, true }, { u"MATRAHAEKLENECEKVERGITUTARI"_s, 2 } });
    // The lines, the taxes and the header together, as one line operation can write to all three.
    auto resim = [&] { return tabloResmi(tablo()) + tabloResmi(vergiTablosu()) + tabloResmi(baslikTablosu()); };

    yazmaHatalariyla(
        {
            { "add", [&] { return fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s) > 0; } },
            { "new line", [&] {
                 yeniKalem(elma, 2, 50);
                 return fnk_FaturaKalemKaydet(kalemler, {});
             } },
            { "edit", [&] {
                 // The row set is read again and placed on the first line, because the steps
                 // before it have added rows and moved the cursor.
                 yenile();
                 kalemler.locate(u"CARIHAREKETID"_s, ilk);
                 kalemler.edit();
                 alan(u"MIKTAR2"_s, 7.0);
                 fnk_FaturaKalemTemeleCevir(kalemler);
                 return fnk_FaturaKalemKaydet(kalemler, {});
             } },
            { "delete", [&] { return fnk_FaturaKalemSil(ilk); } },
        },
        resim,
        [&](const char* ad, int n) {
            // A failed store leaves the row open with what was typed. It is checked for the edit
            // and then cancelled, so the step can begin from the start again.
            if (kalemler.active() && kalemler.state() != db::RowSet::State::Browse) {
                // Typed in again, to be stored again.
                if (std::string(ad) == "edit") {
                    EXPECT_EQ(kalemler.fieldByName(u"MIKTAR2"_s)->asFloat(), 7.0) << n;
                }
                kalemler.cancel();
            }
        });
    // The edit and the delete both went through in the end: quantity 7, marked deleted, and the
    // tax of 2 in the base was kept.
    EXPECT_EQ(queryRows(conn(), u"SELECT MIKTAR, SILINDI, MATRAHAEKLENECEKVERGITUTARI FROM "_s + tablo()
                      + u" WHERE CARIHAREKETID=?"_s,
                  { ilk }),
        QStringList { u"7|1|2"_s });
}

namespace {

// The ways a line reaches the file, each carrying the invoice's totals and posting row with it.
class FaturaKalemToplamTest : public FaturaKalemTest {
protected:
    void SetUp() override
    {
        FaturaKalemTest::SetUp();
        // An uneven price on purpose: 10.35 plus 10 % VAT is 11.385, so the totals have to agree
        // after rounding and not only on whole numbers.
        m_elma = kart(u"ELMA"_s, { { u"BARKOD"_s, u"8690001"_s }, { u"SATISFIYAT1"_s, 10.35 }, { u"KDVORAN"_s, 10 } });
    }

    // Opens the stored invoice and its lines again (a new connection, a restarted program).
    void tekrarAc()
    {
        baslik.close();
        // conn() can be a new connection by now, so the header is closed, pointed at it and only
        // then opened. The lines are read last.
        baslik.setConnection(&conn());
        baslik.open();
        yenile();
    }

    // One way of changing the lines: the name used in failure messages, and a function that
    // returns true when the change was stored.
    struct TIslem {
        const char* ad;
        std::function<bool()> yap;
    };
    // The steps share the fixture's row set and work on whatever lines are there, so the invoice
    // needs at least one before edit or delete is run.
    std::vector<TIslem> islemler()
    {
        return {
            { "new line", [this] {
                 yeniKalem(m_elma, 3, 12.35);
                 return fnk_FaturaKalemKaydet(kalemler, {});
             } },
            { "edit", [this] {
                 yenile();
                 kalemler.first();
                 kalemler.edit();
                 // Adds to the present quantity instead of setting a fixed one, so the step is a
                 // real change each time it runs.
                 alan(u"MIKTAR2"_s, kalemler.fieldByName(u"MIKTAR2"_s)->asFloat() + 4);
                 fnk_FaturaKalemTemeleCevir(kalemler);
                 return fnk_FaturaKalemKaydet(kalemler, {});
             } },
            { "barcode", [this] { return fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s) > 0; } },
            { "picker", [this] { return fnk_FaturaKalemEkleStokId(baslik, m_elma) > 0; } },
            { "delete", [this] {
                 // Read again first, because the barcode and picker steps take the header and not
                 // this row set; the last row is then really the newest line.
                 yenile();
                 kalemler.last();
                 return fnk_FaturaKalemSil(kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger());
             } },
        };
    }

    // The stored net, the posting row's amount and the sum of the live lines, to the kuruş.
    QStringList tutarlar() const
    {
        // The posting row is the invoice's own movement of kind 2, found through BAGLI_FATURAID,
        // while its lines are kind 3 and found through FATURAID. The invoice id is bound three
        // times, once for each place.
        return queryRows(conn(),
            u"SELECT ROUND(CALC_NETTUTAR, 2), (SELECT ROUND(SUM(TUTAR), 2) FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0), (SELECT ROUND(SUM(CALC_TOPFIYAT_KDVDAHIL), 2) FROM "_s
                + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0) FROM "_s + baslikTablosu()
                + u" WHERE FATURAID=?"_s,
            { faturaId, faturaId, faturaId });
    }
    // Takes the sum of the lines as the measure and compares the header's net and the posting row
    // with it. The sum must not be empty: in SQL a sum over no rows is NULL, and three empty
    // values would otherwise agree.
    void tutarlarUyar(const char* ad) const
    {
        const QStringList t = tutarlar();
        ASSERT_EQ(t.size(), 1) << ad;
        const QStringList u = t[0].split(u'|');
        EXPECT_FALSE(u[2].isEmpty()) << ad;
        EXPECT_EQ(u[0], u[2]) << ad << " " << t[0].toStdString();
        EXPECT_EQ(u[1], u[2]) << ad << " " << t[0].toStdString();
    }

    int m_elma = 0;
};

} // namespace

TEST_F(FaturaKalemToplamTest, EveryLineStoreAddAndDeleteLeavesTheNetAndPostingRowEqualToTheLines)
{
    faturaAc();
    ASSERT_GT(fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s), 0);
    tutarlarUyar("first");
    // The steps run one after another on the same invoice, so each one has to bring the totals
    // forward from what the last one left.
    for (const TIslem& is : islemler()) {
        ASSERT_TRUE(is.yap()) << is.ad;
        tutarlarUyar(is.ad);
    }
}

TEST_F(FaturaKalemToplamTest, AFailingTotalsOrPostingRowStepKeepsNothingOfTheLine)
{
    faturaAc();
    // Two lines to begin with, so that edit and delete have something to work on and the invoice
    // still has a line if one is taken away.
    ASSERT_GT(fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s), 0);
    ASSERT_GT(fnk_FaturaKalemEkleStokId(baslik, m_elma), 0);
    const QString J = tablo(), F = baslikTablosu();
    // %1 is replaced by the table of the lines and %2 by that of the headers. The second trigger
    // fires only for the posting row, so the line itself is written before the failure comes.
    const char* tetikleyiciler[][2] = {
        { "totals", "BEFORE UPDATE ON %2" },
        { "posting row update", "BEFORE UPDATE ON %1 WHEN NEW.HAREKETTURKODU=2" },
    };
    const auto resim = [&] { return tabloResmi(J) + tabloResmi(vergiTablosu()) + tabloResmi(F); };
    for (const auto& t : tetikleyiciler) {
        for (const TIslem& is : islemler()) {
            SCOPED_TRACE(std::string(t[0]) + " / " + is.ad);
            const QStringList once = resim();
            // A temporary trigger belongs to this connection and does not enter the database file.
            // RAISE(ABORT) undoes only the statement that hit it, so anything written earlier in
            // the same step is gone only if the step takes it back itself.
            conn().exec(u"CREATE TEMP TRIGGER bozuk "_s + QString::fromLatin1(t[1]).arg(J, F)
                + u" BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"_s);
            Dialogs::ScriptedAnswers s { Dialogs::mrYes };
            EXPECT_FALSE(is.yap());
            // Dropped before the next step starts, so its name is free again and nothing else can
            // run into it.
            conn().exec(u"DROP TRIGGER bozuk"_s);
            EXPECT_EQ(resim(), once);
            EXPECT_FALSE(s.texts().isEmpty()); // the failure was said
            // A refused store leaves its row open; cancelling it keeps the typed values out of the
            // next step.
            if (kalemler.active() && kalemler.state() != db::RowSet::State::Browse)
                kalemler.cancel();
        }
    }
    tutarlarUyar("after");
}

TEST_F(FaturaKalemToplamTest, KilledRightAfterALineIsStoredTheReopenedInvoiceAgreesWithItsLines)
{
    faturaAc();
    ASSERT_GT(fnk_FaturaKalemEkleBarkod(baslik, u"8690001"_s), 0);
    for (const TIslem& is : islemler()) {
        SCOPED_TRACE(is.ad);
        kalemler.close();
        baslik.close();
        // The connection is closed before the fork, because an open SQLite connection must not be
        // carried into a child process. Parent and child each open their own afterwards.
        frmData().closeMain();
        const pid_t pid = fork();
        if (pid == 0) {
            // The program: the line stored, then killed before anything else runs.
            frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
            tekrarAc();
            Dialogs::ScriptedAnswers s { Dialogs::mrYes };
            // Exit code 2 means the step itself failed. The parent tells this from the kill, since
            // a normal exit does not count as ended by a signal.
            if (!is.yap())
                _exit(2);
            // SIGKILL cannot be caught, so no destructor, flush or orderly close runs; only what
            // the step had already committed can be in the file.
            kill(getpid(), SIGKILL);
            _exit(3);
        }
        int durum = 0;
        waitpid(pid, &durum, 0);
        EXPECT_TRUE(WIFSIGNALED(durum) && WTERMSIG(durum) == SIGKILL) << durum;
        // The child's change is in the file, so the parent reads it through a new connection and
        // the next step builds on it.
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        ASSERT_TRUE(butunluk());
        tutarlarUyar(is.ad);
        tekrarAc();
    }
}

TEST_F(FaturaKalemTest, TheCodeListsOfferTheOftenUsedCodesOrTheWholeListWhileNoneIsTicked)
{
    fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
    const auto kodlari = [](const QList<QVariantMap>& liste) {
        QStringList kodlar;
        for (const QVariantMap& m : liste)
            kodlar << m.value(u"kodu"_s).toString();
        kodlar.sort();
        return kodlar;
    };
    // Clears every tick of the list and then sets the given ones. The codes go into the statement
    // as they are, so the caller passes them quoted and separated by commas; an empty string
    // leaves nothing ticked.
    const auto isaretle = [](const QString& tablo, const QString& kodlar) {
        auto c = fnk_SabitTanimlarBagla();
        c->exec(u"UPDATE "_s + tablo + u" SET SikKullanilan=0"_s);
        if (!kodlar.isEmpty())
            c->exec(u"UPDATE "_s + tablo + u" SET SikKullanilan=1 WHERE kodu IN ("_s + kodlar + u")"_s);
    };
    const auto satirSayisi = [](const QString& tablo) {
        auto st = fnk_SabitTanimlarBagla()->query(u"SELECT COUNT(*) FROM "_s + tablo);
        return st->next() ? st->value(0).toInt() : -1;
    };
    // A new installation ticks nothing: every official code is offered, not an empty list.
    isaretle(u"efatura_istisnakodlist"_s, {});
    isaretle(u"efatura_tevkifatkodlist"_s, {});
    // These two counts belong to the lists that are installed and change with them; the comparison
    // with the tables below holds for any length.
    EXPECT_EQ(fnk_IstisnaKodlari().size(), 100);
    EXPECT_EQ(fnk_TevkifatKodlari().size(), 52);
    EXPECT_EQ(fnk_IstisnaKodlari().size(), satirSayisi(u"efatura_istisnakodlist"_s));
    EXPECT_EQ(fnk_TevkifatKodlari().size(), satirSayisi(u"efatura_tevkifatkodlist"_s));
    EXPECT_TRUE(kodlari(fnk_TevkifatKodlari()).contains(u"601"_s));

    // Once some are ticked, only those.
    isaretle(u"efatura_istisnakodlist"_s, u"'351','301'"_s);
    isaretle(u"efatura_tevkifatkodlist"_s, u"'601'"_s);
    const QList<QVariantMap> istisna = fnk_IstisnaKodlari();
    // The codes were sorted before the comparison, so the order in which the list offers them is
    // not tested here.
    EXPECT_EQ(kodlari(istisna), (QStringList { u"301"_s, u"351"_s }));
    const QList<QVariantMap> tevkifat = fnk_TevkifatKodlari();
    ASSERT_EQ(kodlari(tevkifat), QStringList { u"601"_s });

    const int elma = kart(u"ELMA"_s);
    faturaAc();
    yeniKalem(elma, 1, 1);
    fnk_FaturaKalemTevkifatSec(kalemler, tevkifat[0]);
    fnk_FaturaKalemIstisnaSec(kalemler, istisna[0]);
    EXPECT_EQ(kalemler.fieldByName(u"TEVKIFAT_KODU"_s)->asString(), u"601"_s);
    // The share of 4 in 10 comes with code 601 from the list itself; nothing in the test supplies
    // it.
    EXPECT_EQ(kalemler.fieldByName(u"TEVKIFATPAYORAN"_s)->asFloat(), 4.0);
    EXPECT_EQ(kalemler.fieldByName(u"TEVKIFATPAYDAORAN"_s)->asFloat(), 10.0);
    EXPECT_FALSE(kalemler.fieldByName(u"KDVISTISNAKODUACIKLAMA"_s)->asString().isEmpty());
    // An empty entry is how a code is taken off the line again.
    fnk_FaturaKalemIstisnaSec(kalemler, {});
    EXPECT_EQ(kalemler.fieldByName(u"KDVISTISNAKODU"_s)->asString(), QString());
}

TEST_F(FaturaKalemTest, TheItemLookupFindsAnyPartOfNameCodeOrBarcodeOfLiveStockItems)
{
    const int grup = satirEkle(AktifTabloOnEki + u"Gruplar"_s,
        { { u"GRUP_TURKODU"_s, u"StokGrup_1"_s }, { u"GRUPADI"_s, u"MEYVE"_s } });
    kart(u"ELMA"_s, { { u"GRUP_ID1"_s, grup }, { u"STOKKODUTXT"_s, u"MY-001"_s }, { u"BARKOD"_s, u"8690001"_s } });
    // This service and the next two cards, one old and one deleted, all begin with ELMA but must
    // not appear in any result.
    kart(u"ELMA HİZMET"_s, { { u"STOKTURKODU"_s, 1 } });
    kart(u"ELMA ESKİ"_s, { { u"ESKISTOK"_s, true } });
    kart(u"ELMA SİLİNMİŞ"_s, { { u"SILINDI"_s, true } });
    kart(u"EL%MA"_s);
    kart(u"KARAELMA"_s);
    kart(u"YEŞİL ELMA"_s);
    kart(u"İNCİR"_s, { { u"STOKKODUTXT"_s, u"AR11"_s } }); // "R_1" as a pattern would take it
    // Twelve cards, two more than the lookup returns at once. The two-digit numbers in the names
    // keep them in order when sorted as text.
    for (int i = 0; i < 12; ++i)
        kart(u"ARMUT %1"_s.arg(i, 2, 10, QChar(u'0')), { { u"STOKKODUTXT"_s, u"AR_%1"_s.arg(i) } });
    // Runs the lookup as the program would, with its SQL and bound parameters, and gives each hit
    // as name and group. The group part is empty for a card without one.
    auto ara = [](const QString& metin) {
        QVariantList params;
        const QString sql = fnk_FaturaStokAramaSorgusu(metin, params);
        const SqlSonuc s = TFonkDB::fnk_ExecSQLf(sql, params);
        EXPECT_TRUE(s.ok);
        QStringList out;
        for (int i = 0; i < int(s.rows.size()); ++i)
            out << s.value(i, u"STOKADI"_s).toString() + u'|' + s.value(i, u"GRUPADI"_s).toString();
        return out;
    };
    const struct {
        const char16_t* yazilan;
        QStringList bulunan;
    } durumlar[] = {
        // By the beginning first, then any part of the name.
        { u"elma", { u"ELMA|MEYVE"_s, u"KARAELMA|"_s, u"YEŞİL ELMA|"_s } },
        { u"LMA", { u"ELMA|MEYVE"_s, u"KARAELMA|"_s, u"YEŞİL ELMA|"_s } },
        { u"my-0", { u"ELMA|MEYVE"_s } }, // part of the code
        { u"0001", { u"ELMA|MEYVE"_s } }, // part of the barcode
        { u"L%", { u"EL%MA|"_s } }, // "%" and "_" are plain characters
        { u"R_1", { u"ARMUT 01|"_s, u"ARMUT 10|"_s, u"ARMUT 11|"_s } }, // codes AR_1, AR_10, AR_11
        { u"  KARA ", { u"KARAELMA|"_s } },
        { u"KİRAZ", {} },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ara(QString::fromUtf16(d.yazilan)), d.bulunan) << QString::fromUtf16(d.yazilan).toStdString();
    // Nothing typed offers the first ten cards by name, so the list does not come up empty.
    const QStringList ilk10 = ara({});
    ASSERT_EQ(ilk10.size(), 10);
    EXPECT_EQ(ilk10.first(), u"ARMUT 00|"_s);
}

TEST_F(FaturaKalemTest, APartOfANameLeftInTheCellTakesTheOneCardItFindsAndNeverGuessesAmongSeveral)
{
    const int elma = kart(u"ELMA"_s, { { u"STOKKODUTXT"_s, u"MY-001"_s }, { u"SATISFIYAT1"_s, 7 } });
    const int karaelma = kart(u"KARAELMA"_s);
    kart(u"ARMUT"_s);
    faturaAc();
    // One open line serves all the cases and is never stored; only what the search puts on it
    // matters.
    kalemler.append();
    fnk_FaturaKalemVarsayilanlari(kalemler, baslik);
    const struct {
        const char16_t* yazilan;
        int stokId; // 0: the line keeps no card
        const char16_t* mesaj; // nullptr: nothing said
    } durumlar[] = {
        { u"RAEL", karaelma, nullptr },
        { u"my-001", elma, nullptr },
        { u"ELMA", elma, nullptr }, // the whole name wins over the other card holding it
        { u"LMA", 0, u"\"LMA\" birden fazla stok kartında geçiyor: listeden seçin." },
        { u"KİRAZ", 0, u"Stok Kartı Bulunamadı" },
    };
    for (const auto& d : durumlar) {
        const QString yazilan = QString::fromUtf16(d.yazilan);
        // The card is taken off first. A failed search keeps the card the line had, so without
        // this the one found in the case before would still be there.
        alan(u"STOKID"_s, 0);
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_FaturaKalemStokDoldur(kalemler, 0, yazilan), d.stokId != 0) << yazilan.toStdString();
        EXPECT_EQ(kalemler.fieldByName(u"STOKID"_s)->asInteger(), d.stokId) << yazilan.toStdString();
        EXPECT_EQ(s.texts(), d.mesaj ? QStringList { QString::fromUtf16(d.mesaj) } : QStringList())
            << yazilan.toStdString();
    }
}
