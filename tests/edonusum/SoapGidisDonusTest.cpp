// Every message type of both services, filled in every member, written as an envelope and read
// back, must come back equal: a member the writer and the reader treat differently shows here.
#include "edonusum/SoapTestSupport.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/EIrsaliyeMesajlari.h"
#include "edonusum/soap/SoapOrtakTipler.h"

#include <gtest/gtest.h>

namespace {

// One case of the round trip. ad doubles as the googletest name suffix, so it must be unique and
// hold only letters, digits and underscores. tip is a borrowed pointer to a type description,
// which must outlive the test. ciplakDizi goes to the reader, which has to know when the element's
// children are the items themselves.
struct GidisDonusDurumu {
    std::string ad;
    const TSoapTip* tip;
    bool ciplakDizi;
};

// Found by googletest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const GidisDonusDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

std::vector<GidisDonusDurumu> gidisDonusDurumlari()
{
    std::vector<GidisDonusDurumu> d;
    auto ekle = [&d](const char* servis, const std::vector<const TSoapTip*>& tipler, const TSoapServis& s) {
        for (const TSoapTip* t : tipler) {
            bool ciplak = false;
            // A type is read as a bare array when at least one operation flagged ciplakDizi
            // replies with it. The match compares addresses, so both tables must point at the same
            // description object.
            for (const TSoapIslem& i : s.islemler)
                ciplak = ciplak || (i.ciplakDizi && i.yanitTipi == t);
            d.push_back({ std::string(servis) + "_" + QString(t->ad).toStdString(), t, ciplak });
        }
    };
    ekle("efatura", efatura::fnk_EFaturaTipleri(), efatura::fnk_EFaturaServisi());
    ekle("eirsaliye", eirsaliye::fnk_EIrsaliyeTipleri(), eirsaliye::fnk_EIrsaliyeServisi());
    // These shared types are listed by hand and belong to no single service, so they get their own
    // prefix and are read as ordinary objects.
    for (const TSoapTip* t : { &soap::CHANGE_INFOType, &soap::ATTRIBUTESTYPE, &soap::REQUEST_HEADERType, &soap::REQUEST,
             &soap::REQUEST_RETURNType, &soap::RequestFault, &soap::REQUEST_ERRORType, &soap::base64Binary,
             &soap::AmountType, &soap::SENDER, &soap::RECEIVER, &soap::SENDER2, &soap::RECEIVER2, &soap::USERCONTENT,
             &soap::UserRequest })
        d.push_back({ "ortak_" + QString(t->ad).toStdString(), t, false });
    return d;
}

class SoapGidisDonus : public testing::TestWithParam<GidisDonusDurumu> { };

TEST_P(SoapGidisDonus, EveryMemberComesBackAsWritten)
{
    const GidisDonusDurumu& d = GetParam();
    TSoapNesne dolu(*d.tip);
    soapTestDoldur(dolu);
    // The type's own name serves as the element name on both sides; the reader is told to expect
    // exactly what the writer was given.
    const QLatin1StringView oge = d.tip->ad;
    const QByteArray zarf = fnk_SoapZarfYaz(oge, TSoapIsimAlani::Servis, dolu, soapTestIsimAlanlari());
    const TSoapNesne okunan = fnk_SoapZarfOku(zarf, oge, *d.tip, d.ciplakDizi);
    // An empty difference means equal; otherwise it is the path of the first differing member,
    // printed with the whole envelope.
    EXPECT_EQ(soapTestFark(dolu, okunan), QString()) << zarf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipler, SoapGidisDonus, testing::ValuesIn(gidisDonusDurumlari()),
    [](const testing::TestParamInfo<GidisDonusDurumu>& i) { return i.param.ad; });

// Nil and the empty values round-trip too (the filled objects above carry none of them).
TEST(SoapGidisDonusBos, NilAndAssignedEmptyValuesComeBack)
{
    TSoapNesne n(efatura::GetSessionInfoResponse2);
    n.nilAta("EXISTFROM"_L1);
    n.ata("ISVALID"_L1, false);
    // A null string is assigned on purpose: the member must come back as assigned, not as absent.
    // QString treats null and empty as equal, so the text comparison at the end cannot show this
    // and atandi has to.
    n.nesne("REQUEST_RETURN"_L1).ata("CLIENT_TXN_ID"_L1, QString());
    const QByteArray zarf
        = fnk_SoapZarfYaz("GetSessionInfoResponse"_L1, TSoapIsimAlani::Servis, n, soapTestIsimAlanlari());
    const TSoapNesne okunan
        = fnk_SoapZarfOku(zarf, "GetSessionInfoResponse"_L1, efatura::GetSessionInfoResponse2, false);
    EXPECT_TRUE(okunan.nil("EXISTFROM"_L1));
    EXPECT_TRUE(okunan.atandi("ISVALID"_L1));
    EXPECT_FALSE(okunan.mantik("ISVALID"_L1));
    ASSERT_NE(okunan.nesneVarsa("REQUEST_RETURN"_L1), nullptr);
    EXPECT_TRUE(okunan.nesneVarsa("REQUEST_RETURN"_L1)->atandi("CLIENT_TXN_ID"_L1));
    EXPECT_EQ(okunan.nesneVarsa("REQUEST_RETURN"_L1)->metin("CLIENT_TXN_ID"_L1), QString());
}

} // namespace
