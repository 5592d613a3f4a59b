/*
 * Describes the e-invoice service's messages as constant tables: small types come first, larger
 * ones take them as members, and the request and response types combine those. fnk_EFaturaServisi
 * ties each operation name to its two types, and fnk_EFaturaTipleri gathers the types for checks.
 * The objects at namespace level are initialised from top to bottom, so a type stands above those
 * whose construction uses it. The tables inside the two functions are built on the first call and
 * then kept.
 */
#include "edonusum/soap/EFaturaMesajlari.h"

#include "edonusum/soap/SoapTabloMakrolari.h"

using namespace Qt::Literals::StringLiterals;
using namespace soapuye;
using R = TSoapIsimAlani;

namespace efatura {

// From here to INTERNETSALESDETAILS each member carries .q(R::Servis), which HEADER and the types
// below it leave out. A member added to this group needs it to match its neighbours.
const TSoapTip tuzelKisi { "tuzelKisi"_L1, R::Servis,
    { el("vkn"_L1, D::Metin).q(R::Servis), el("unvan"_L1, D::Metin).q(R::Servis) } };
const TSoapTip gercekKisi { "gercekKisi"_L1, R::Servis,
    { el("tckn"_L1, D::Metin).q(R::Servis), el("adiSoyadi"_L1, D::Metin).q(R::Servis) } };
// Has a member for either kind of party, one with vkn and one with tckn. Neither is C::Zorunlu, so
// the table itself does not force a choice between them.
const TSoapTip gonderiTasiyan { "gonderiTasiyan"_L1, R::Servis,
    { el("tuzelKisi"_L1, tuzelKisi).q(R::Servis), el("gercekKisi"_L1, gercekKisi).q(R::Servis) } };
const TSoapTip gonderiBilgileri { "gonderiBilgileri"_L1, R::Servis,
    {
        el("gonderimTarihi"_L1, D::Tarih, C::Zorunlu).q(R::Servis),
        el("gonderiTasiyan"_L1, gonderiTasiyan).q(R::Servis),
    } };
const TSoapTip INTERNETSALESDETAILS { "INTERNETSALESDETAILS"_L1, R::Servis,
    {
        el("webAdresi"_L1, D::Metin).q(R::Servis),
        el("odemeSekli"_L1, D::Metin).q(R::Servis),
        el("odemeAracisiAdi"_L1, D::Metin).q(R::Servis),
        el("odemeTarihi"_L1, D::Tarih).q(R::Servis),
        el("gonderiBilgileri"_L1, gonderiBilgileri).q(R::Servis),
    } };

// The members shared with the despatch service sit in the middle here, after the two invoice type
// fields, while the despatch HEADER starts with them. PAYABLE_AMOUNT is handed to the shared list
// where the despatch side hands DESPATCH_AMOUNT. EARCHIVE is C::Zorunlu here but not there.
const TSoapTip HEADER { "HEADER"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        { el("INVOICE_TYPE"_L1, D::Metin), el("INVOICE_SEND_TYPE"_L1, D::Metin) },
        soap::fnk_BaslikUyeleri(el("PAYABLE_AMOUNT"_L1, soap::AmountType)),
        {
            el("INTERNETSALES"_L1, D::Mantik, C::Zorunlu),
            el("EARCHIVE"_L1, D::Mantik, C::Zorunlu),
            el("INTERNETSALESDETAILS"_L1, INTERNETSALESDETAILS),
            el("INVOICESERIAL_REQUESTED"_L1, D::Metin),
            el("EXPORT_GTB_REFNO"_L1, D::Metin),
            el("EXPORT_GTB_GCB_TESCILNO"_L1, D::Metin),
            el("EXPORT_GTB_FIILI_IHRACAT_TARIHI"_L1, D::Tarih),
        },
    }) };

const TSoapTip INVOICE { "INVOICE"_L1, R::Servis, soap::fnk_BelgeUyeleri(HEADER) };

// Takes the same document members as INVOICE and appends the status members, so a change to the
// shared document list reaches both types.
const TSoapTip INVOICE_STATUS { "INVOICE_STATUS"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({ soap::fnk_BelgeUyeleri(HEADER), soap::fnk_BelgeDurumuUyeleri(false) }) };

const TSoapTip INVOICE_SEARCH_KEY { "INVOICE_SEARCH_KEY"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({ soap::fnk_BelgeAramaUyeleri(), { el("CONNECTORSTATUSDESCRIPTION"_L1, D::Metin) } }) };

const TSoapTip MARK { "MARK"_L1, R::Servis, { nit("value"_L1), el("INVOICE"_L1, INVOICE, C::Tekrarli) } };

const TSoapTip GIBUSER { "GIBUSER"_L1, R::Servis, soap::fnk_KullaniciUyeleri() };

const TSoapTip GetInvoiceStatusAllRequest { "GetInvoiceStatusAllRequest"_L1, R::Servis,
    { soap::fnk_IstekBasligiUyesi(), el("UUID"_L1, D::Metin, C::Tekrarli) } };

// ---- application responses and envelopes

const TSoapTip HEADER2 { "HEADER2"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        {
            el("SENDER"_L1, D::Metin),
            el("RECEIVER"_L1, D::Metin),
            el("FROM"_L1, D::Metin),
            el("TO"_L1, D::Metin),
            el("DATE"_L1, D::Tarih),
        },
        soap::fnk_DurumUyeleri(),
        { el("TYPE"_L1, D::Metin) },
    }) };
const TSoapTip ENVELOPE { "ENVELOPE"_L1, R::Servis,
    {
        nit("INSTANCEIDENTIFIER"_L1),
        el("HEADER"_L1, HEADER2),
        el("CONTENT"_L1, soap::base64Binary),
    } };
const TSoapTip ENVELOPE2 { "ENVELOPE2"_L1, R::Servis, { nit("INSTANCEIDENTIFIER"_L1) } };
const TSoapTip ENVELOPE3 { "ENVELOPE3"_L1, R::Servis, { nit("INSTANCEIDENTIFIER"_L1) } };
const TSoapTip MARK2 { "MARK2"_L1, R::Servis, { nit("value"_L1), el("ENVELOPE"_L1, ENVELOPE3, C::Tekrarli) } };
const TSoapTip ELEMENT { "ELEMENT"_L1, R::Servis, { el("TYPE"_L1, D::Metin), el("UUID"_L1, D::Metin) } };
const TSoapTip ENVELOPE_SEARCH_KEY { "ENVELOPE_SEARCH_KEY"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        { el("LIMIT"_L1, D::Int), el("IDENTIFIER"_L1, D::Metin) },
        soap::fnk_AramaUyeleri(),
        { el("TYPE"_L1, D::Metin), el("ELEMENT"_L1, ELEMENT) },
    }) };
// This type and the next use R::GibEFatura where the types written out above use R::Servis, and
// the getApplicationResponse entry below passes the same value. Change them together.
const TSoapTip getAppRespRequestType { "getAppRespRequestType"_L1, R::GibEFatura,
    { el("instanceIdentifier"_L1, D::Metin) } };
const TSoapTip getAppRespResponseType { "getAppRespResponseType"_L1, R::GibEFatura,
    { el("applicationResponse"_L1, D::Metin) } };

// ---- operations' messages

SOAP_ISTEK_TIPI(
    LoginRequest2, el("USER_NAME"_L1, D::Metin), el("PASSWORD"_L1, D::Metin), el("SECRET_KEY"_L1, D::Metin));
// The parties follow the invoices and have the types SENDER2 and RECEIVER2, whereas
// SendInvoiceRequest2 puts them first and uses SENDER and RECEIVER. The element names are the same
// in both, so the two requests are easy to mix up.
SOAP_ISTEK_TIPI(LoadInvoiceRequest2, el("INVOICE"_L1, INVOICE, C::Tekrarli), el("SENDER"_L1, soap::SENDER2),
    el("RECEIVER"_L1, soap::RECEIVER2), el("GENERATEINVOICEIDONLOAD"_L1, D::Mantik, C::Zorunlu));
SOAP_TIPI(LoadInvoiceResponse2, soap::fnk_DonusUyesi(), el("INVOICE"_L1, INVOICE, C::Tekrarli));
SOAP_ISTEK_TIPI(SendInvoiceRequest2, el("SENDER"_L1, soap::SENDER), el("RECEIVER"_L1, soap::RECEIVER),
    el("INVOICE"_L1, INVOICE, C::Tekrarli));
SOAP_TIPI(SendInvoiceResponse2, soap::fnk_DonusUyesi(), el("INVOICE"_L1, INVOICE, C::Tekrarli));
// HEADER_ONLY is text, not D::Mantik, so its value is given as a string. INVOICE_CONTENT_TYPE
// takes its value, soap::ICERIK_TURU, from the table.
SOAP_ISTEK_TIPI(GetInvoiceRequest2, el("INVOICE_SEARCH_KEY"_L1, INVOICE_SEARCH_KEY), el("HEADER_ONLY"_L1, D::Metin),
    sabit("INVOICE_CONTENT_TYPE"_L1, soap::ICERIK_TURU, C::Zorunlu));
SOAP_TIPI(GetInvoiceResponse2, el("INVOICE"_L1, INVOICE, C::Tekrarli));
SOAP_ISTEK_TIPI(MarkInvoiceRequest2, el("MARK"_L1, MARK));
SOAP_TIPI(MarkInvoiceResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(GetUserListRequest2, el("REGISTER_TIME_START"_L1, D::TarihSaat));
// Declared through liste, not as a C::Tekrarli member like USER in CheckUserResponse2. The
// operation table accordingly has false for GetUserList and true for CheckUser.
SOAP_TIPI(GetUserListResponse2, liste("Items"_L1, "Items"_L1, GIBUSER));
SOAP_ISTEK_TIPI(CheckUserRequest2, el("USER"_L1, GIBUSER));
SOAP_TIPI(CheckUserResponse2, el("USER"_L1, GIBUSER, C::Tekrarli));
// Neither this INVOICE nor the INVOICE_STATUS in the response is C::Tekrarli, so several invoices
// take several calls. GetEnvelopeStatus, by contrast, has repeated envelopes on both sides.
SOAP_ISTEK_TIPI(GetInvoiceStatusRequest2, el("INVOICE"_L1, INVOICE));
SOAP_TIPI(GetInvoiceStatusResponse2, el("INVOICE_STATUS"_L1, INVOICE_STATUS));
// SendInvoiceResponse can take this operation's result in the same form, since both APPRESPONSE
// members are repeated soap::base64Binary. SendInvoiceResponseWithServerSign takes the three
// members given here but has no APPRESPONSE in its answer, so nothing is left to pass on.
SOAP_ISTEK_TIPI(PrepareInvoiceResponseRequest2, el("STATUS"_L1, D::Metin), el("INVOICE"_L1, INVOICE, C::Tekrarli),
    el("DESCRIPTION"_L1, D::Metin, C::Tekrarli));
SOAP_TIPI(PrepareInvoiceResponseResponse2, el("APPRESPONSE"_L1, soap::base64Binary, C::Tekrarli));
SOAP_ISTEK_TIPI(SendInvoiceResponseRequest2, el("APPRESPONSE"_L1, soap::base64Binary, C::Tekrarli));
SOAP_TIPI(SendInvoiceResponseResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(SendInvoiceResponseWithServerSignRequest2, el("STATUS"_L1, D::Metin),
    el("INVOICE"_L1, INVOICE, C::Tekrarli), el("DESCRIPTION"_L1, D::Metin, C::Tekrarli));
SOAP_TIPI(SendInvoiceResponseWithServerSignResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(GetEnvelopeRequest2, el("ENVELOPE_SEARCH_KEY"_L1, ENVELOPE_SEARCH_KEY), el("HEADER_ONLY"_L1, D::Metin));
SOAP_TIPI(GetEnvelopeResponse2, el("ENVELOPE"_L1, ENVELOPE, C::Tekrarli));
SOAP_ISTEK_TIPI(MarkEnvelopeRequest2, el("MARK"_L1, MARK2));
SOAP_TIPI(MarkEnvelopeResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(GetEnvelopeStatusRequest2, el("ENVELOPE"_L1, ENVELOPE2, C::Tekrarli));
SOAP_TIPI(GetEnvelopeStatusResponse2, el("ENVELOPE"_L1, ENVELOPE, C::Tekrarli));
SOAP_ISTEK_TIPI(CancelInvoiceRequest2, el("INVOICE"_L1, INVOICE, C::Tekrarli));
SOAP_TIPI(CancelInvoiceResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(EmailInvoiceRequest2, el("INVOICE"_L1, INVOICE, C::Tekrarli), el("EMAILS"_L1, D::Metin),
    sabit("INVOICE_CONTENT_TYPE"_L1, soap::ICERIK_TURU, C::Zorunlu));
SOAP_TIPI(EmailInvoiceResponse2, soap::fnk_DonusUyesi(), el("REMARK"_L1, D::Metin));

// Among the responses defined in this file, true goes with exactly those that are one C::Tekrarli
// member and nothing else, such as GetInvoice with INVOICE; LoadInvoice also has a return member
// and gets false. getApplicationResponse is spelled out because its elements do not follow its
// name: TEDonusumPort::cagir turns that name into the action getApplicationResponseRequest, while
// the element is getAppRespRequest.
const TSoapServis& fnk_EFaturaServisi()
{
    // The element names follow the operation's name, except where given.
    static const TSoapServis servis {
        {
            SOAP_ISLEM(Login, false),
            SOAP_ISLEM(Logout, false),
            SOAP_ISLEM(LoadInvoice, false),
            SOAP_ISLEM(SendInvoice, false),
            SOAP_ISLEM(GetInvoice, true),
            SOAP_ISLEM(MarkInvoice, false),
            SOAP_ISLEM(GetUserList, false),
            SOAP_ISLEM(GetUserListBinary, false),
            SOAP_ISLEM(CheckUser, true),
            SOAP_ISLEM(CheckCounter, false),
            SOAP_ISLEM(GetInvoiceStatus, false),
            SOAP_ISLEM(PrepareInvoiceResponse, true),
            SOAP_ISLEM(SendInvoiceResponse, false),
            SOAP_ISLEM(SendInvoiceResponseWithServerSign, false),
            SOAP_ISLEM(GetEnvelope, true),
            SOAP_ISLEM(MarkEnvelope, false),
            SOAP_ISLEM(GetEnvelopeStatus, true),
            TSoapIslem { "getApplicationResponse"_L1, "getAppRespRequest"_L1, "getAppRespResponse"_L1,
                &getAppRespRequestType, &getAppRespResponseType, false, R::GibEFatura },
            SOAP_ISLEM(CancelInvoice, false),
            SOAP_ISLEM(GetSessionInfo, false),
            SOAP_ISLEM(EmailInvoice, false),
        },
    };
    return servis;
}

// The list names the types that are no operation's direct request or response; the others come
// from the service table in the second argument, as getAppRespRequestType does. A new part type
// has to be added here by hand.
const std::vector<const TSoapTip*>& fnk_EFaturaTipleri()
{
    static const std::vector<const TSoapTip*> tipler = soap::fnk_IslemTipleriyle(
        {
            &tuzelKisi,
            &gercekKisi,
            &gonderiTasiyan,
            &gonderiBilgileri,
            &INTERNETSALESDETAILS,
            &HEADER,
            &INVOICE,
            &INVOICE_STATUS,
            &INVOICE_SEARCH_KEY,
            &MARK,
            &GIBUSER,
            &GetInvoiceStatusAllRequest,
            &HEADER2,
            &ENVELOPE,
            &ENVELOPE2,
            &ENVELOPE3,
            &MARK2,
            &ELEMENT,
            &ENVELOPE_SEARCH_KEY,
        },
        fnk_EFaturaServisi());
    return tipler;
}

} // namespace efatura
