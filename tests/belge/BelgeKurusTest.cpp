// Invoices whose lines would leave parts of a kuruş: each line stores its amounts to the kuruş,
// and the header, the posting row, the VAT summary, the list, the amount in words and the lines
// then agree.
#include "FaturaToplamlariFixture.h"

#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/TurkishText.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

namespace {

class BelgeKurus : public FaturaDbTest { };

TEST_F(BelgeKurus, PurchaseInvoiceStoresAndPostsWholeKurus)
{
    // 50 x 8,50 less 10 % at 1 %: 382,50 + 3,825 of VAT, with 1.326,80 at 0 % a net of 1.713,125
    // unrounded.
    const int f = fatura({ { u"ISLEMKODU"_s, 1 } });
    const int k1 = kalem(f, 50, 8.5, 1, { { u"ISLEMKODU"_s, 1 }, { u"ISKORAN1"_s, 10 } });
    kalem(f, 1, 1326.8, 0, { { u"ISLEMKODU"_s, 1 } });
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT KDVTUTAR, CALC_TOPKDVTUTAR, CALC_GIREN_KDVTUTAR, CALC_TOPFIYAT_KDVDAHIL, ALACAK FROM "_s
                      + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { k1 }),
        QStringList { u"3.83|3.83|3.83|386.33|386.33"_s });

    TFaturaToplamlari t;
    ASSERT_TRUE(fnk_FaturaHesapZinciri(f, &t));
    // The posting row carries exactly the kuruş; the header holds the same (to the last bit of its sum).
    EXPECT_EQ(kayitSatirlari(f), QStringList { u"1713.13|0|1713.13|1|F-1|F-1 NOLU ALIŞ FATURASI"_s });
    EXPECT_DOUBLE_EQ(baslikDegeri(f, u"CALC_NETTUTAR"_s).toDouble(), 1713.13);
    EXPECT_DOUBLE_EQ(baslikDegeri(f, u"CALC_TOPKDVTUTAR"_s).toDouble(), 3.83);
    EXPECT_DOUBLE_EQ(t.calc_TopFiyat_KDVDahil, 1713.13);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT KDVORAN, CALC_VERGIMATRAHI, CALC_TOPKDVTUTAR FROM ("_s + TFonkDB::fnk_SQL_Suz(fnk_KdvOzetiSorgusu())
                      + u") ozet"_s,
                  { f }),
        QStringList { u"1|382.5|3.83"_s }); // the summary lists rates with VAT
}

// A sale and a purchase of three lines: 1 % with a discount in slot 1, 20 % with one only in slot 2
// and half its VAT withheld, 10 % with a 7,5 % tax beside the VAT base; every figure would leave
// part of a kuruş. The stored lines, the header, the posting row, the list and the amount in words
// agree with the figures worked out by hand.
TEST_F(BelgeKurus, MixedRatesDiscountsWithholdingAndATaxBesideTheBaseAgreeEverywhere)
{
    const struct {
        int islemKodu;
        const char* ad;
        const char16_t* kayit; // TUTAR|BORC|ALACAK of the posting row
    } vakalar[] = {
        { 0, "sale", u"1263.15|1263.15|0" },
        { 1, "purchase", u"1263.15|0|1263.15" },
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.ad);
        const QVariantMap kod { { u"ISLEMKODU"_s, v.islemKodu } };
        const int f = fatura({ { u"ISLEMKODU"_s, v.islemKodu }, { u"EVRAKNO"_s, QString::fromLatin1(v.ad) } });
        QVariantMap a = kod, b = kod;
        a[u"ISKORAN1"_s] = 10;
        b[u"ISKORAN2"_s] = 15;
        b[u"TEVKIFATKULLAN"_s] = true;
        b[u"TEVKIFATPAYORAN"_s] = 5;
        b[u"TEVKIFATPAYDAORAN"_s] = 10;
        const QList<int> kalemler { kalem(f, 50, 8.5, 1, a), kalem(f, 3, 33.33, 20, b), kalem(f, 2, 333.33, 10, kod) };
        satirEkle(AktifTabloOnEki + u"STKHAR_EKVERGI"_s,
            { { u"BAGLI_FATURAID"_s, f }, { u"BAGLI_HAREKETID"_s, kalemler[2] }, { u"HAREKETTURKODU"_s, 3 },
                { u"HESAPLAMAKRITERI"_s, u"oran"_s }, { u"VERGIORAN1"_s, 7.5 }, { u"MATRAHAEKLE"_s, false } });
        ASSERT_TRUE(fnk_FaturaKalemEkVergiDegistir(kalemler[2]));

        // discount | VAT before withholding | withholding | VAT | VAT-inclusive total | other taxes
        QStringList satirlar;
        for (int id : kalemler)
            satirlar << queryRows(conn(),
                u"SELECT CALC_TOPISKONTOTUTAR, CALC_TOPKDVTUTAR_BRUT, CALC_TOPTEVKIFATTUTAR, KDVTUTAR, "
                "CALC_TOPFIYAT_KDVDAHIL, CALC_EKVERGITOPTUTAR FROM "_s
                    + tablo() + u" WHERE CARIHAREKETID=?"_s,
                { id });
        EXPECT_EQ(satirlar, (QStringList { u"42.5|3.83|0|3.83|386.33|0"_s, u"15|17|8.5|8.5|93.49|0"_s,
                                u"0|66.67|0|66.67|733.33|50"_s }));
        // sub-total | discounts | VAT | VAT before withholding | withholding | other taxes | net
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT CALC_ARATOPLAM, CALC_TOPISKTUTAR, CALC_TOPKDVTUTAR, CALC_TOPKDVTUTAR_BRUT, CALC_TOPTEVKIFAT, "
                      "CALC_EKVERGITOPTUTAR, CALC_NETTUTAR FROM "_s
                          + basliklar() + u" WHERE FATURAID=?"_s,
                      { f }),
            QStringList { u"1191.65|57.5|79|87.5|8.5|50|1263.15"_s });
        EXPECT_EQ(queryRows(conn(), u"SELECT TUTAR, BORC, ALACAK FROM "_s + tablo()
                          + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
                      { f }),
            QStringList { QString::fromUtf16(v.kayit) });

        db::Dataset liste;
        fnk_FaturaListeAlanlariKur(liste);
        TFaturaListeArama arama;
        arama.islemKodu = v.islemKodu;
        ASSERT_TRUE(fnk_FaturaListeAc(liste, arama));
        ASSERT_TRUE(liste.locate(u"FATURAID"_s, f));
        EXPECT_DOUBLE_EQ(liste.fieldByName(u"CALC_NETTUTAR"_s)->asFloat(), 1263.15);
        EXPECT_DOUBLE_EQ(liste.fieldByName(u"CALC_TOPKDVTUTAR"_s)->asFloat(), 79);

        EXPECT_EQ(fnk_TutarYaziIle(baslikDegeri(f, u"CALC_NETTUTAR"_s).toDouble(), u"TL"_s, u"KRŞ"_s, 0),
            u"BİNİKİYÜZALTMIŞÜÇ TL-ONBEŞ KRŞ"_s);
    }
}

} // namespace
