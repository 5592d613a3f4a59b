// How members map to XML: each case builds one object, writes it and looks for the fragments the
// body element must and must not contain.
#include "edonusum/SoapTestSupport.h"
#include "edonusum/soap/EFaturaMesajlari.h"
#include "edonusum/soap/EIrsaliyeMesajlari.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row: an object of type `tip` is filled by `doldur`, written, and searched for each fragment.
// `ad` also becomes the test's name.
struct EslemeDurumu {
    const char* ad;
    const TSoapTip* tip;
    std::function<void(TSoapNesne&)> doldur;
    QStringList olmali;
    QStringList olmamali = {};
};

// GoogleTest finds this by its name and argument type and prints the case's name in failures;
// without it the row would be shown as raw bytes.
void PrintTo(const EslemeDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

// A fixed offset of three hours, so the expected text does not depend on the machine's own time
// zone.
const QDateTime kAnAnkara(QDate(2024, 1, 31), QTime(9, 5, 7), QTimeZone(3 * 3600));

std::vector<EslemeDurumu> eslemeDurumlari()
{
    using namespace efatura;
    // Members joined in one fragment must stand next to each other in that order; members in
    // separate strings need only be present somewhere.
    return {
        { "RequiredNumberNeverSetIsZero", &CheckCounterResponse2, [](TSoapNesne&) {},
            { u"<COUNTER_LEFT>0</COUNTER_LEFT>"_s } },
        { "RequiredBooleansNeverSetAreFalse", &HEADER, [](TSoapNesne&) {},
            { u"<INTERNETSALES>false</INTERNETSALES><EARCHIVE>false</EARCHIVE>"_s }, { u"<INVOICE_TYPE"_s } },
        { "RequiredAttributeNeverSetIsZero", &INVOICE, [](TSoapNesne&) {}, { u"TRXID=\"0\""_s },
            { u"UUID="_s, u" ID="_s, u"<HEADER"_s } },
        { "OptionalNeverSetIsAbsent", &LoginRequest2, [](TSoapNesne&) {},
            { u"<ns1:LoginRequest xmlns:ns1=\"urn:test:servis\"/>"_s } },
        { "AssignedEmptyStringIsEmptyElement", &LoginRequest2, [](TSoapNesne& n) { n.ata("USER_NAME"_L1, QString()); },
            { u"<USER_NAME></USER_NAME>"_s }, { u"PASSWORD"_s } },
        { "AssignedEmptyAttributeIsWritten", &INVOICE, [](TSoapNesne& n) { n.ata("ID"_L1, QString()); },
            { u"ID=\"\""_s }, { u"UUID="_s } },
        { "AssignedFalseAndZeroAreWritten", &INVOICE_SEARCH_KEY,
            [](TSoapNesne& n) {
                // Assigning is what counts, not the value: 0 and false are written, while the ID
                // that was never assigned is left out.
                n.ata("LIMIT"_L1, 0);
                n.ata("READ_INCLUDED"_L1, false);
            },
            { u"<LIMIT>0</LIMIT>"_s, u"<READ_INCLUDED>false</READ_INCLUDED>"_s }, { u"<ID>"_s } },
        { "RepeatedWithoutWrapper", &SendInvoiceResponseWithServerSignRequest2,
            [](TSoapNesne& n) {
                n.ata("STATUS"_L1, u"KABUL"_s);
                // Without a value ekle() adds an object and returns it for filling; with one it
                // appends the value. The TRXID in the result was never set: it is a required
                // attribute and so comes out as 0.
                n.ekle("INVOICE"_L1).ata("UUID"_L1, u"U1"_s);
                n.ekle("DESCRIPTION"_L1, u"123456"_s);
                n.ekle("DESCRIPTION"_L1, u"ikinci"_s);
            },
            { u"<STATUS>KABUL</STATUS><INVOICE TRXID=\"0\" UUID=\"U1\"/><DESCRIPTION>123456</DESCRIPTION>"
              "<DESCRIPTION>ikinci</DESCRIPTION>"_s } },
        { "ListHasOneWrapperWithItemNames", &GetUserListResponse2,
            [](TSoapNesne& n) {
                // Each call adds one item. The wrapper is written once around both, and wrapper
                // and items have the same name.
                n.ekle("Items"_L1).ata("IDENTIFIER"_L1, u"1"_s);
                n.ekle("Items"_L1).ata("ALIAS"_L1, u"PK"_s);
            },
            { u"<Items><Items><IDENTIFIER>1</IDENTIFIER></Items><Items><ALIAS>PK</ALIAS></Items></Items>"_s } },
        { "NilMember", &GetSessionInfoResponse2, [](TSoapNesne& n) { n.nilAta("EXISTFROM"_L1); },
            { u"<EXISTFROM xsi:nil=\"true\"/>"_s } },
        { "RequiredNillableNeverSetIsNil", &GetSessionInfoResponse2, [](TSoapNesne&) {},
            { u"<ISVALID>false</ISVALID><EXISTFROM xsi:nil=\"true\"/>"_s } },
        { "AttributeAndTextKinds", &HEADER,
            [](TSoapNesne& n) {
                TSoapNesne& tutar = n.nesne("PAYABLE_AMOUNT"_L1);
                // "deger" becomes the text of the element itself, and currencyID an attribute on
                // it.
                tutar.ata("deger"_L1, 118.5);
                tutar.ata("currencyID"_L1, u"TRY"_s);
            },
            { u"<PAYABLE_AMOUNT currencyID=\"TRY\">118.5</PAYABLE_AMOUNT>"_s } },
        { "RequiredEnumerationNeverSetIsItsFirstValue", &GetInvoiceRequest2, [](TSoapNesne&) {},
            { u"<INVOICE_CONTENT_TYPE>XML</INVOICE_CONTENT_TYPE>"_s } },
        { "QualifiedInternetSaleMembers", &SendInvoiceRequest2,
            [](TSoapNesne& n) {
                // INVOICE repeats and so is added with ekle(); the single members below it are
                // reached with nesne(). The expected gonderimTarihi was never set and is written
                // as an empty element. The fragment stops at the value on purpose, leaving the
                // closing tags unchecked.
                TSoapNesne& d = n.ekle("INVOICE"_L1).nesne("HEADER"_L1).nesne("INTERNETSALESDETAILS"_L1);
                d.ata("webAdresi"_L1, u"www.ornek.com.tr"_s);
                d.nesne("gonderiBilgileri"_L1)
                    .nesne("gonderiTasiyan"_L1)
                    .nesne("tuzelKisi"_L1)
                    .ata("vkn"_L1, u"1234567890"_s);
            },
            { u"<INTERNETSALESDETAILS><ns1:webAdresi>www.ornek.com.tr</ns1:webAdresi><ns1:gonderiBilgileri>"
              "<ns1:gonderimTarihi></ns1:gonderimTarihi><ns1:gonderiTasiyan><ns1:tuzelKisi><ns1:vkn>1234567890"_s } },
        { "Base64StandardAlphabetAndQualifiedContentType", &INVOICE,
            [](TSoapNesne& n) {
                TSoapNesne& c = n.nesne("CONTENT"_L1);
                // These bytes split into the six-bit values 62, 63, 62, 63, which are "+/+/" in
                // the standard alphabet and would be "-_-_" in the URL one. The length is given so
                // that exactly three bytes are taken.
                c.ata("deger"_L1, QByteArray("\xfb\xff\xbf", 3));
                c.ata("contentType"_L1, u"application/xml"_s);
            },
            { u"xmlns:n1=\"http://www.w3.org/2005/05/xmlmime\" n1:contentType=\"application/xml\">+/+/</CONTENT>"_s } },
        { "DatesTimesAndBooleans", &INVOICE_SEARCH_KEY,
            [](TSoapNesne& n) {
                n.ata("START_DATE"_L1, QDate(2024, 1, 5));
                // Whole seconds are written without a fraction and with the offset; the next value
                // is in UTC, so it ends in Z and keeps its 120 milliseconds.
                n.ata("CR_START_DATE"_L1, kAnAnkara);
                n.ata("CR_END_DATE"_L1, QDateTime(QDate(2024, 1, 31), QTime(6, 5, 7, 120), Qt::UTC));
                n.ata("READ_INCLUDED"_L1, true);
            },
            { u"<START_DATE>2024-01-05</START_DATE>"_s, u"<READ_INCLUDED>true</READ_INCLUDED>"_s,
                u"<CR_START_DATE>2024-01-31T09:05:07+03:00</CR_START_DATE>"_s,
                u"<CR_END_DATE>2024-01-31T06:05:07.120Z</CR_END_DATE>"_s } },
        { "DoublesWithPointAndNoExponent", &eirsaliye::DESPATCHRESPONSELINE,
            [](TSoapNesne& n) {
                // Too large for 32 bits, and a general number format would turn it into
                // 1.23457e+10. The 1e-7 below tests the same at the small end. OVERSUPPLYQUANTITY
                // is not set and must still appear as 0.
                n.ata("QUANTITY"_L1, 12345678901.0);
                n.ata("ACCEPTEDQUANTITY"_L1, 0.1);
                n.ata("REJECTEDQUANTITY"_L1, 1e-7);
                n.ata("SHORTQUANTITY"_L1, -2.5);
            },
            { u"<QUANTITY>12345678901</QUANTITY>"_s, u"<ACCEPTEDQUANTITY>0.1</ACCEPTEDQUANTITY>"_s,
                u"<REJECTEDQUANTITY>0.0000001</REJECTEDQUANTITY>"_s, u"<OVERSUPPLYQUANTITY>0</OVERSUPPLYQUANTITY>"_s,
                u"<SHORTQUANTITY>-2.5</SHORTQUANTITY>"_s } },
        { "TextIsEscaped", &LoginRequest2, [](TSoapNesne& n) { n.ata("PASSWORD"_L1, u"a<b&c>ğ"_s); },
            { u"<PASSWORD>a&lt;b&amp;c&gt;ğ</PASSWORD>"_s } },
    };
}

class SoapEsleme : public testing::TestWithParam<EslemeDurumu> { };

TEST_P(SoapEsleme, WritesTheMemberAsMapped)
{
    const EslemeDurumu& d = GetParam();
    TSoapNesne n(*d.tip);
    d.doldur(n);
    // The element's name is the type's name without one final 2: LoginRequest2 gives LoginRequest,
    // HEADER stays as it is.
    const QString oge = QString(d.tip->ad).chopped(d.tip->ad.endsWith(u'2') ? 1 : 0);
    // The Latin-1 bytes are a temporary that the view only points to. They last until this whole
    // expression ends, so the view must not be stored in a variable of its own.
    const QString govde = soapTestGovde(
        fnk_SoapZarfYaz(QLatin1StringView(oge.toLatin1()), TSoapIsimAlani::Servis, n, soapTestIsimAlanlari()));
    // EXPECT and not ASSERT, so one run reports each missing or unexpected fragment together with
    // the whole body.
    for (const QString& parca : d.olmali)
        EXPECT_TRUE(govde.contains(parca)) << "missing " << parca.toStdString() << "\nin " << govde.toStdString();
    for (const QString& parca : d.olmamali)
        EXPECT_FALSE(govde.contains(parca)) << "unexpected " << parca.toStdString() << "\nin " << govde.toStdString();
}

// Uses the case's name in place of a number. GoogleTest requires such names to be unique and made
// of letters and digits only, so `ad` may not hold spaces.
INSTANTIATE_TEST_SUITE_P(Kurallar, SoapEsleme, testing::ValuesIn(eslemeDurumlari()),
    [](const testing::TestParamInfo<EslemeDurumu>& i) { return std::string(i.param.ad); });

} // namespace
