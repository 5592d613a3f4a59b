// The fixture's papers are what the cheque and note screens read: an endorsed pair ties the
// counter row to its paper and puts them on opposite sides.
#include "tests/ceksenet/CekSenetDbTest.h"

class CekSenetFixture : public CekSenetDbTest { };

TEST_F(CekSenetFixture, EndorsedPairIsLinkedAndBalanced)
{
    const int a = cariEkle(u"ALICI A.Ş."_s);
    const int b = cariEkle(u"CİRO ALAN LTD"_s);
    const auto [r, c] = ciroluKagitEkle(a, b, kCek, 1000, QDate(2026, 5, 31), { { u"PARABIRIMID"_s, u"USD"_s } });
    EXPECT_EQ(deger(c, u"CIROANAHAREKETID"_s).toInt(), r);
    EXPECT_EQ(deger(r, u"ALACAK"_s).toDouble(), 1000);
    EXPECT_EQ(deger(c, u"BORC"_s).toDouble(), 1000);
    EXPECT_EQ(deger(c, u"PARABIRIMID"_s).toString(), u"USD"_s);
    EXPECT_EQ(deger(r, u"ODEMEKODU"_s).toInt(), 10);
}
