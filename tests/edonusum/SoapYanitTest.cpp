// Reading replies: by local names whatever the prefixes, bare arrays, faults and the replies that
// must be refused.
#include "edonusum/SoapTestSupport.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/EIrsaliyeMesajlari.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The lookup result is dereferenced without a check, so ad must name an operation of the e-invoice
// service exactly.
const TSoapIslem& efIslem(const char16_t* ad)
{
    return *efatura::fnk_EFaturaServisi().islem(QStringView(ad));
}

// In a bare array the response element has no list member of its own: each child is one item,
// whatever its name or prefix.
TEST(SoapYanit, BareArraysTakeEveryChildAsAnItem)
{
    const TSoapIslem& kontrol = efIslem(u"CheckUser");
    // A response element without children is a valid empty list, not an error.
    EXPECT_TRUE(fnk_SoapYanitOku(kontrol, soapTestYanit(u"<ns2:CheckUserResponse xmlns:ns2=\"urn:a\"/>"_s))
                    .ogeler("USER"_L1)
                    .empty());
    // The first child is called User and the second ns3:x, yet both become items of USER. The
    // field YENI_ALAN, unknown to the type, is skipped, so a service that adds fields does not
    // break the reader.
    const TSoapNesne n = fnk_SoapYanitOku(kontrol,
        soapTestYanit(u"<CheckUserResponse>\n  <User><IDENTIFIER>1234567890</IDENTIFIER><UNIT>GB</UNIT>"
                      "<YENI_ALAN>x</YENI_ALAN></User>\n"
                      "  <ns3:x xmlns:ns3=\"urn:b\"><ns3:UNIT>PK</ns3:UNIT><ALIAS>urn:mail:pk</ALIAS></ns3:x>"
                      "</CheckUserResponse>"_s));
    const auto& ogeler = n.ogeler("USER"_L1);
    // Stops the test on a wrong count, since the lines below index the items.
    ASSERT_EQ(ogeler.size(), 2u);
    EXPECT_EQ(ogeler[0].metin("IDENTIFIER"_L1), u"1234567890"_s);
    EXPECT_EQ(ogeler[0].metin("UNIT"_L1), u"GB"_s);
    EXPECT_EQ(ogeler[1].metin("UNIT"_L1), u"PK"_s);
    EXPECT_EQ(ogeler[1].metin("ALIAS"_L1), u"urn:mail:pk"_s);
    // A field missing from one item stays unassigned and does not take over the value of the item
    // before it.
    EXPECT_FALSE(ogeler[1].atandi("IDENTIFIER"_L1));
}

TEST(SoapYanit, ReadsNestedMembersAttributesAndBytes)
{
    // The reply mixes the forms a member can arrive in: attributes on INVOICE, single and repeated
    // elements, and element text. Attributes are then read through the same accessors as elements.
    const TSoapNesne n = fnk_SoapYanitOku(efIslem(u"SendInvoice"),
        soapTestYanit(u"<a:SendInvoiceResponse xmlns:a=\"urn:farkli\"><REQUEST_RETURN><INTL_TXN_ID>77</INTL_TXN_ID>"
                      "<RETURN_CODE>0</RETURN_CODE><WARNINGS>u1</WARNINGS><WARNINGS>u2</WARNINGS></REQUEST_RETURN>"
                      "<INVOICE TRXID=\"5\" UUID=\"U-1\" ID=\"ABC2024000000001\"><HEADER><RESPONSE_CODE>R1"
                      "</RESPONSE_CODE><ISSUE_DATE>2024-01-31+03:00</ISSUE_DATE></HEADER>"
                      "<CONTENT>aWNl\ncmlr</CONTENT></INVOICE></a:SendInvoiceResponse>"_s));
    const TSoapNesne* ret = n.nesneVarsa("REQUEST_RETURN"_L1);
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(ret->sayi("INTL_TXN_ID"_L1), 77);
    EXPECT_TRUE(ret->atandi("RETURN_CODE"_L1));
    // Repeated elements keep the order of the document.
    EXPECT_EQ(ret->metinler("WARNINGS"_L1), (QStringList { u"u1"_s, u"u2"_s }));
    EXPECT_FALSE(ret->atandi("CLIENT_TXN_ID"_L1));
    const TSoapNesne& f = n.ogeler("INVOICE"_L1).at(0);
    EXPECT_EQ(f.sayi("TRXID"_L1), 5);
    EXPECT_EQ(f.metin("UUID"_L1), u"U-1"_s);
    EXPECT_EQ(f.metin("ID"_L1), u"ABC2024000000001"_s);
    EXPECT_EQ(f.nesneVarsa("HEADER"_L1)->metin("RESPONSE_CODE"_L1), u"R1"_s);
    // The offset after the date is dropped without moving the day: 2024-01-31+03:00 stays 31
    // January.
    EXPECT_EQ(f.nesneVarsa("HEADER"_L1)->tarih("ISSUE_DATE"_L1), QDate(2024, 1, 31));
    // The text is broken over two lines, as services often wrap Base64. The line break is skipped:
    // aWNl gives "ice" and cmlr gives "rik". An element's own text is kept under the member deger.
    EXPECT_EQ(f.nesneVarsa("CONTENT"_L1)->bayt("deger"_L1), QByteArray("icerik"));
}

// The fault is delivered twice: as the flat text in detay and as typed fields in requestFault. Its
// string becomes the error's message.
TEST(SoapYanit, FaultCarriesItsPartsAndRequestFault)
{
    const QByteArray yanit = soapTestYanit(
        u"<S:Fault><faultcode>S:Server</faultcode><faultstring>Oturum geçersiz</faultstring>"
        "<faultactor>EFaturaEDM</faultactor><detail>\n  <ns2:RequestFault xmlns:ns2=\"urn:x\">"
        "<INTL_TXN_ID>123456789012</INTL_TXN_ID><CLIENT_TXN_ID>C-1</CLIENT_TXN_ID><ERROR_CODE>-5</ERROR_CODE>"
        "<ERROR_SHORT_DES>Kısa</ERROR_SHORT_DES>\n   <ERROR_LONG_DES>Uzun   açıklama</ERROR_LONG_DES>"
        "</ns2:RequestFault>\n</detail></S:Fault>"_s);
    try {
        fnk_SoapYanitOku(efIslem(u"Login"), yanit);
        FAIL() << "no fault raised";
    } catch (const TSoapHatasi& h) {
        EXPECT_EQ(h.tur, TSoapHatasi::Tur::Ariza);
        EXPECT_EQ(h.mesaj, u"Oturum geçersiz"_s);
        EXPECT_EQ(h.faultCode, u"S:Server"_s);
        EXPECT_EQ(h.faultActor, u"EFaturaEDM"_s);
        // All text below detail is joined and each run of white space becomes one space, with none
        // at the ends. Elements that touch give 123456789012C-1-5Kısa, and the line break before
        // the last one becomes the space before Uzun.
        EXPECT_EQ(h.detay, u"123456789012C-1-5Kısa Uzun açıklama"_s);
        ASSERT_TRUE(h.requestFault.has_value());
        // Larger than 32 bits can hold, so the identifier has to be read as a 64-bit number.
        EXPECT_EQ(h.requestFault->INTL_TXN_ID, 123456789012);
        EXPECT_EQ(h.requestFault->CLIENT_TXN_ID, u"C-1"_s);
        EXPECT_EQ(h.requestFault->ERROR_CODE, -5);
        EXPECT_EQ(h.requestFault->ERROR_SHORT_DES, u"Kısa"_s);
        // The typed field keeps the three inner spaces that detay folds into one.
        EXPECT_EQ(h.requestFault->ERROR_LONG_DES, u"Uzun   açıklama"_s);
        // An element that was not sent stays empty rather than 0, which could pass for a real
        // index.
        EXPECT_FALSE(h.requestFault->ERROR_ELEMENT_INDEX.has_value());
    }
}

TEST(SoapYanit, FaultWithoutDetail)
{
    try {
        fnk_SoapYanitOku(efIslem(u"CheckCounter"),
            soapTestYanit(u"<S:Fault><faultcode>S:Client</faultcode><faultstring>Hata</faultstring>"
                          "</S:Fault>"_s));
        FAIL() << "no fault raised";
    } catch (const TSoapHatasi& h) {
        EXPECT_EQ(h.tur, TSoapHatasi::Tur::Ariza);
        EXPECT_EQ(h.mesaj, u"Hata"_s);
        EXPECT_EQ(h.faultCode, u"S:Client"_s);
        EXPECT_EQ(h.detay, QString());
        // Without a detail element there is no typed part, so code that handles the error has to
        // test requestFault before using it.
        EXPECT_FALSE(h.requestFault.has_value());
    }
}

// A reply that must be refused, with a part of the expected message. ad is also the test's name
// suffix, so it may hold letters, digits and underscores only. mesajParcasi is UTF-8 and is
// decoded before the comparison.
struct BozukYanit {
    const char* ad;
    QByteArray yanit;
    const char* mesajParcasi;
};

void PrintTo(const BozukYanit& d, std::ostream* os)
{
    *os << d.ad;
}

class SoapBozukYanit : public testing::TestWithParam<BozukYanit> { };

// Every row must end in the same error kind, Yanit, which separates an unreadable reply from a
// fault the service sent on purpose.
TEST_P(SoapBozukYanit, IsRefusedAsUnreadable)
{
    const BozukYanit& d = GetParam();
    try {
        fnk_SoapYanitOku(efIslem(u"CheckCounter"), d.yanit);
        FAIL() << "reply accepted";
    } catch (const TSoapHatasi& h) {
        EXPECT_EQ(h.tur, TSoapHatasi::Tur::Yanit);
        EXPECT_TRUE(h.mesaj.contains(QString::fromUtf8(d.mesajParcasi))) << h.mesaj.toStdString();
        // The XML reader's own (English) words stay in the log.
        QXmlStreamReader r(d.yanit);
        // Reads the same bytes with a plain reader to obtain its error text; atEnd also turns true
        // on an error, so the loop ends on broken input. Rows that are well-formed XML give no
        // error and skip the check.
        while (!r.atEnd())
            r.readNext();
        if (r.hasError())
            EXPECT_FALSE(h.mesaj.contains(r.errorString())) << h.mesaj.toStdString();
    }
}

// A valid reply from which the truncated rows are cut. Its last 22 bytes close the body and the
// envelope, so removing 20 leaves a bare "</" after a complete response element. The other cut
// ends right after the number 12, inside the response.
const QByteArray kSayac
    = soapTestYanit(u"<CheckCounterResponse><COUNTER_LEFT>12</COUNTER_LEFT></CheckCounterResponse>"_s);

// Input that ends early, the empty reply included, is reported as cut off, while the undeclared
// entity is reported as invalid XML. A DTD is refused in itself, whether it defines an entity
// inline or names an external file. The remaining rows are well-formed but have the wrong
// structure or a value that is not a number.
INSTANTIATE_TEST_SUITE_P(Durumlar, SoapBozukYanit,
    testing::Values(BozukYanit { "NotXml", "<html><body>502 Bad Gateway</body>", "Servisin yanıtı okunamadı: " },
        BozukYanit { "Empty", "", "Servisin yanıtı okunamadı: yanıt yarıda kesilmiş (satır 1, sütun 0)." },
        BozukYanit { "Truncated", kSayac.left(kSayac.size() - 20), "Servisin yanıtı okunamadı: yanıt yarıda kesilmiş" },
        BozukYanit { "TruncatedInsideTheResponse", kSayac.left(kSayac.indexOf("</COUNTER_LEFT>")),
            "Servisin yanıtı okunamadı: yanıt yarıda kesilmiş" },
        BozukYanit { "Dtd",
            "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"12\">]>"
            "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
            "<CheckCounterResponse><COUNTER_LEFT>&e;</COUNTER_LEFT></CheckCounterResponse>"
            "</S:Body></S:Envelope>",
            "DTD" },
        BozukYanit { "ExternalEntity",
            "<!DOCTYPE x SYSTEM \"file:///etc/passwd\"><S:Envelope "
            "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body/></S:Envelope>",
            "DTD" },
        BozukYanit { "UndeclaredEntity",
            soapTestYanit(u"<CheckCounterResponse><COUNTER_LEFT>&e;</COUNTER_LEFT></CheckCounterResponse>"_s),
            "Servisin yanıtı okunamadı: yanıt geçerli bir XML belgesi değil (satır " },
        BozukYanit { "NotAnEnvelope", "<CheckCounterResponse/>", "SOAP" },
        BozukYanit { "EmptyBody", soapTestYanit({}), "SOAP gövdesi boş" },
        BozukYanit { "WrongBodyElement", soapTestYanit(u"<LoginResponse/>"_s), "LoginResponse" },
        BozukYanit { "NumberThatIsNotOne",
            soapTestYanit(u"<CheckCounterResponse><COUNTER_LEFT>on iki</COUNTER_LEFT></CheckCounterResponse>"_s),
            "COUNTER_LEFT" }),
    [](const testing::TestParamInfo<BozukYanit>& i) { return std::string(i.param.ad); });

// In this reply the wrapper and its items share the name Items, so the reader has to tell them
// apart by depth.
TEST(SoapYanit, ListsNilAndUnknownElements)
{
    // The unknown element is skipped together with its content; if the reader looked inside it,
    // the Items there would add to the two real ones.
    const TSoapNesne n = fnk_SoapYanitOku(*eirsaliye::fnk_EIrsaliyeServisi().islem(u"GetDespatchSerial"),
        soapTestYanit(u"<GetDespatchSerialResponse xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                      "<Bilinmeyen><Items>yok sayılır</Items></Bilinmeyen>"
                      "<Items><Items><YEAR>2024</YEAR><COMPANYID xsi:nil=\"true\"/></Items>"
                      "<Items><DESPATCHSERIALCODE>IRS</DESPATCHSERIALCODE><YEAR>2025</YEAR>"
                      "<COMPANYID>7</COMPANYID></Items></Items></GetDespatchSerialResponse>"_s));
    const auto& ogeler = n.ogeler("Items"_L1);
    ASSERT_EQ(ogeler.size(), 2u);
    // A nil element is recorded as nil, which differs from a member that was not sent, such as
    // LASTSERIALUSED below.
    EXPECT_TRUE(ogeler[0].nil("COMPANYID"_L1));
    EXPECT_EQ(ogeler[0].sayi("YEAR"_L1), 2024);
    EXPECT_FALSE(ogeler[1].nil("COMPANYID"_L1));
    EXPECT_EQ(ogeler[1].sayi("COMPANYID"_L1), 7);
    EXPECT_EQ(ogeler[1].metin("DESPATCHSERIALCODE"_L1), u"IRS"_s);
    EXPECT_FALSE(ogeler[1].atandi("LASTSERIALUSED"_L1));
}

// Only local names count: another envelope namespace, prefixes of the service's choice and a SOAP
// header before the body do not matter.
TEST(SoapYanit, HeaderAndForeignPrefixesAreIgnored)
{
    // Nothing here matches the usual names: the envelope's namespace is not the SOAP one, the body
    // uses its own prefix, and the header holds an element with a non-ASCII name.
    const QByteArray yanit
        = "<env:Envelope xmlns:env=\"urn:baska-zarf\"><env:Header><x:İz xmlns:x=\"urn:x\">1</x:İz></env:Header>"
          "<env:Body><q:LoginResponse xmlns:q=\"urn:q\"><q:SESSION_ID>OTURUM-1</q:SESSION_ID></q:LoginResponse>"
          "</env:Body></env:Envelope>";
    EXPECT_EQ(fnk_SoapYanitOku(efIslem(u"Login"), yanit).metin("SESSION_ID"_L1), u"OTURUM-1"_s);
}

TEST(SoapYanit, ReadsAGetInvoiceReplyInOrder)
{
    QString govde = u"<GetInvoiceResponse>"_s;
    // The three invoices differ only in their ID, F0 to F2, so the ID check below proves the order
    // and that no header is attached to the wrong invoice.
    for (int i = 0; i < 3; ++i)
        govde += u"<INVOICE TRXID=\"0\" ID=\"F%1\"><HEADER><PROFILEID>TICARIFATURA</PROFILEID>"
                 "<STATUS>SUCCEED</STATUS><INTERNETSALES>false</INTERNETSALES></HEADER></INVOICE>"_s.arg(i);
    govde += u"</GetInvoiceResponse>"_s;
    const TSoapNesne n = fnk_SoapYanitOku(efIslem(u"GetInvoice"), soapTestYanit(govde));
    ASSERT_EQ(n.ogeler("INVOICE"_L1).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TSoapNesne& f = n.ogeler("INVOICE"_L1)[size_t(i)];
        EXPECT_EQ(f.metin("ID"_L1), u"F%1"_s.arg(i));
        EXPECT_EQ(f.nesneVarsa("HEADER"_L1)->metin("STATUS"_L1), u"SUCCEED"_s);
    }
}

} // namespace
