// An invoice whose lines would leave half a kuruş: each line stores its amounts to the kuruş, and
// the header, the posting row, the VAT summary and the lines then agree.
#include "FaturaToplamlariFixture.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "core/data/FonkDB.h"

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

} // namespace
