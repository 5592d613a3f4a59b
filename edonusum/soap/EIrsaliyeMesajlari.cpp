/*
 * Holds the despatch service's messages as constant tables, in which documents and search keys are
 * assembled from shared member lists plus this service's own fields. Requests and responses are
 * built from these, fnk_EIrsaliyeServisi joins them into operations, and fnk_EIrsaliyeTipleri
 * lists the part types along with those the operations bring. Two document families run side by
 * side, the despatch with HEADER and the response to it with HEADER2, each with its own search key
 * and mark. Several type names also occur in the e-invoice tables with other contents, and only
 * the namespace tells them apart.
 */
#include "edonusum/soap/EIrsaliyeMesajlari.h"

#include "edonusum/soap/SoapTabloMakrolari.h"

using namespace Qt::Literals::StringLiterals;
using namespace soapuye;
using R = TSoapIsimAlani;

namespace eirsaliye {

// The shared header members come first and the despatch fields after them, with DESPATCH_AMOUNT as
// the amount. EARCHIVE is not C::Zorunlu, unlike in the invoice header.
const TSoapTip HEADER { "HEADER"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        soap::fnk_BaslikUyeleri(el("DESPATCH_AMOUNT"_L1, soap::AmountType)),
        {
            el("DESPATCHSERIAL_REQUESTED"_L1, D::Metin),
            el("DESPATCH_TYPE"_L1, D::Metin),
            el("DESPATCH_SEND_TYPE"_L1, D::Metin),
            el("ERP_REFERENCE"_L1, D::Metin),
            el("DIRECTION"_L1, D::Metin),
            el("EARCHIVE"_L1, D::Mantik),
        },
    }) };

const TSoapTip DESPATCH { "DESPATCH"_L1, R::Servis, soap::fnk_BelgeUyeleri(HEADER) };

// DIRECTION exists twice for a status: as this type's own last member and in the HEADER given to
// the document members. Reading one does not give the other.
const TSoapTip DESPATCH_STATUS { "DESPATCH_STATUS"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        soap::fnk_BelgeUyeleri(HEADER),
        soap::fnk_BelgeDurumuUyeleri(false),
        { el("DIRECTION"_L1, D::Metin) },
    }) };

// Header of the response document, not of the despatch. It starts from soap::fnk_TarafUyeleri
// instead of soap::fnk_BaslikUyeleri, so a field added to that common header list has to be added
// here separately if responses need it.
const TSoapTip HEADER2 { "HEADER2"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        soap::fnk_TarafUyeleri(),
        {
            el("FROM"_L1, D::Metin),
            el("TO"_L1, D::Metin),
            el("GIB_STATUS_CODE"_L1, D::Int),
            el("GIB_STATUS_DESCRIPTION"_L1, D::Metin),
            el("CDATE"_L1, D::TarihSaat),
            el("ENVELOPE_IDENTIFIER"_L1, D::Metin),
            el("ERP_REFERENCE"_L1, D::Metin),
            el("DIRECTION"_L1, D::Metin),
        },
    }) };

// Uses the same document members as DESPATCH around a different header. The DESPATCHRESPONSE
// element in PrepareDespatchResponseResponse2 shares this name but is soap::base64Binary, not this
// type.
const TSoapTip DESPATCHRESPONSE { "DESPATCHRESPONSE"_L1, R::Servis, soap::fnk_BelgeUyeleri(HEADER2) };

const TSoapTip DESPATCH_SEARCH_KEY { "DESPATCH_SEARCH_KEY"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        soap::fnk_BelgeAramaUyeleri(),
        { el("CONNECTORSTATUSDESCRIPTION"_L1, D::Metin), el("ISARCHIVED"_L1, D::Mantik) },
    }) };

// Besides the common search fields, a response can be looked up through DESPATCH_ID and
// DESPATCH_UUID. ENVELOPESTATUS stands here where the despatch key has CONNECTORSTATUSDESCRIPTION.
const TSoapTip DESPATCHRESPONSE_SEARCH_KEY { "DESPATCHRESPONSE_SEARCH_KEY"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir({
        soap::fnk_BelgeAramaUyeleri(),
        {
            el("ENVELOPESTATUS"_L1, D::Metin),
            el("ISARCHIVED"_L1, D::Mantik),
            el("DESPATCH_ID"_L1, D::Metin),
            el("DESPATCH_UUID"_L1, D::Metin),
        },
    }) };

const TSoapTip DESPATCHUBLRESPONSE { "DESPATCHUBLRESPONSE"_L1, R::Servis,
    { nit("UUID"_L1), el("CONTENT"_L1, soap::base64Binary) } };

// The five quantities are D::Double and C::Zorunlu, while the text members are not C::Zorunlu. A
// line with nothing rejected therefore still needs its REJECTEDQUANTITY, but can do without a
// REJECTREASON. LINENUMBER is text, not a number.
const TSoapTip DESPATCHRESPONSELINE { "DESPATCHRESPONSELINE"_L1, R::Servis,
    {
        el("LINENUMBER"_L1, D::Metin),
        el("ORDERLINEID"_L1, D::Metin),
        el("DESPATCHLINEID"_L1, D::Metin),
        el("PRODUCTDESC"_L1, D::Metin),
        el("QUANTITY"_L1, D::Double, C::Zorunlu),
        el("MEASUREUNITCODE"_L1, D::Metin),
        el("ACCEPTEDQUANTITY"_L1, D::Double, C::Zorunlu),
        el("REJECTEDQUANTITY"_L1, D::Double, C::Zorunlu),
        el("REJECTREASON"_L1, D::Metin),
        el("OVERSUPPLYQUANTITY"_L1, D::Double, C::Zorunlu),
        el("SHORTQUANTITY"_L1, D::Double, C::Zorunlu),
    } };

// One UUID and one STATUS cover all the RESPONSELINES below them.
// SendDespatchResponseWithServerSignRequest2 repeats the whole type, so one request can carry
// several such groups.
const TSoapTip DESPATCHLINERESPONSE { "DESPATCHLINERESPONSE"_L1, R::Servis,
    {
        el("UUID"_L1, D::Metin),
        el("STATUS"_L1, D::Metin),
        el("RESPONSELINES"_L1, DESPATCHRESPONSELINE, C::Tekrarli),
    } };

// YEAR is the only C::Zorunlu member, so a serial code alone does not make a complete key.
const TSoapTip DESPATCHSERIAL_SEARCH_KEY { "DESPATCHSERIAL_SEARCH_KEY"_L1, R::Servis,
    {
        el("DESPATCHSERIALCODE"_L1, D::Metin),
        el("DESPATCHSENDTYPE"_L1, D::Metin),
        el("YEAR"_L1, D::Int, C::Zorunlu),
    } };

// COMPANYID, LASTDESPATCHDATEUSED and LASTSERIALUSED are both C::Zorunlu and nil(), whereas YEAR
// is C::Zorunlu alone. Code that reads a serial has to expect these three without a value.
const TSoapTip DESPATCHSERIALLIST { "DESPATCHSERIALLIST"_L1, R::Servis,
    {
        el("DESPATCHSERIALCODE"_L1, D::Metin),
        el("YEAR"_L1, D::Int, C::Zorunlu),
        el("SOURCESYSTEMNAME"_L1, D::Metin),
        el("COMPANYNAME"_L1, D::Metin),
        el("COMPANYID"_L1, D::Int, C::Zorunlu).nil(),
        el("LASTDESPATCHDATEUSED"_L1, D::TarihSaat, C::Zorunlu).nil(),
        el("LASTSERIALUSED"_L1, D::Int, C::Zorunlu).nil(),
        el("DESPATCHSENDTYPE"_L1, D::Metin),
    } };

const TSoapTip GIBUSER { "GIBUSER"_L1, R::Servis,
    soap::fnk_UyeleriBirlestir(
        { soap::fnk_KullaniciUyeleri(), { el("ALIAS_REMOVAL_TIME"_L1, D::Metin), el("DOCUMENTTYPE"_L1, D::Metin) } }) };

// This mark carries responses; despatches are marked with MARK2. In the e-invoice tables MARK is
// the one for the main document, so the numbering does not carry over between the services.
const TSoapTip MARK { "MARK"_L1, R::Servis,
    { nit("value"_L1), el("DESPATCHRESPONSE"_L1, DESPATCHRESPONSE, C::Tekrarli) } };
const TSoapTip MARK2 { "MARK2"_L1, R::Servis, { nit("value"_L1), el("DESPATCH"_L1, DESPATCH, C::Tekrarli) } };
const TSoapTip ARCHIVE { "ARCHIVE"_L1, R::Servis, { nit("value"_L1), el("DESPATCH"_L1, DESPATCH, C::Tekrarli) } };

// ---- operations' messages

SOAP_ISTEK_TIPI(LoginRequest2, el("USER_NAME"_L1, D::Metin), el("PASSWORD"_L1, D::Metin));
SOAP_ISTEK_TIPI(LoadDespatchRequest2, el("DESPATCH"_L1, DESPATCH, C::Tekrarli), el("SENDER"_L1, soap::SENDER2),
    el("RECEIVER"_L1, soap::RECEIVER2), el("GENERATEDESPATCHIDONLOAD"_L1, D::Mantik, C::Zorunlu));
SOAP_TIPI(LoadDespatchResponse2, soap::fnk_DonusUyesi(), el("DESPATCH"_L1, DESPATCH, C::Tekrarli));
SOAP_ISTEK_TIPI(SendDespatchRequest2, el("SENDER"_L1, soap::SENDER), el("RECEIVER"_L1, soap::RECEIVER),
    el("DESPATCH"_L1, DESPATCH, C::Tekrarli));
SOAP_TIPI(SendDespatchResponse2, soap::fnk_DonusUyesi(), el("DESPATCH"_L1, DESPATCH, C::Tekrarli));
SOAP_ISTEK_TIPI(GetDespatchRequest2, el("DESPATCH_SEARCH_KEY"_L1, DESPATCH_SEARCH_KEY), el("HEADER_ONLY"_L1, D::Metin),
    sabit("DESPATCH_CONTENT_TYPE"_L1, soap::ICERIK_TURU, C::Zorunlu));
SOAP_TIPI(GetDespatchResponse2, el("DESPATCH"_L1, DESPATCH, C::Tekrarli));
SOAP_ISTEK_TIPI(MarkDespatchRequest2, el("MARK"_L1, MARK2));
SOAP_TIPI(MarkDespatchResponse2, soap::fnk_DonusUyesi());
// Has five filters more than the e-invoice request, where REGISTER_TIME_START is the only one.
// None of them is C::Zorunlu, and REGISTER_TIME_END stands last, away from its start.
SOAP_ISTEK_TIPI(GetUserListRequest2, el("REGISTER_TIME_START"_L1, D::TarihSaat),
    el("REMOVED_TIME_START"_L1, D::TarihSaat), el("REMOVED_ONLY"_L1, D::Mantik), el("DOCUMENTTYPE"_L1, D::Metin),
    el("UNIT"_L1, D::Metin), el("REGISTER_TIME_END"_L1, D::TarihSaat));
SOAP_TIPI(GetUserListResponse2, liste("Items"_L1, "Items"_L1, GIBUSER));
SOAP_ISTEK_TIPI(CheckUserRequest2, el("USER"_L1, GIBUSER));
SOAP_TIPI(CheckUserResponse2, el("USER"_L1, GIBUSER, C::Tekrarli));
SOAP_ISTEK_TIPI(GetDespatchStatusRequest2, el("DESPATCH"_L1, DESPATCH));
SOAP_TIPI(GetDespatchStatusResponse2, el("DESPATCH_STATUS"_L1, DESPATCH_STATUS));
// The result does not fit SendDespatchResponseRequest2 directly: this operation returns bare
// base64 contents, while that request wants each one inside a DESPATCHUBLRESPONSE that also has a
// UUID. The e-invoice pair uses the same APPRESPONSE form on both sides.
SOAP_ISTEK_TIPI(PrepareDespatchResponseRequest2, el("STATUS"_L1, D::Metin), el("DESPATCH"_L1, DESPATCH, C::Tekrarli),
    el("DESCRIPTION"_L1, D::Metin, C::Tekrarli));
SOAP_TIPI(PrepareDespatchResponseResponse2, el("DESPATCHRESPONSE"_L1, soap::base64Binary, C::Tekrarli));
SOAP_ISTEK_TIPI(SendDespatchResponseRequest2, el("DESPATCHUBLRESPONSE"_L1, DESPATCHUBLRESPONSE, C::Tekrarli));
SOAP_TIPI(SendDespatchResponseResponse2, soap::fnk_DonusUyesi());
// Takes answers with quantities for each line, where the e-invoice counterpart takes STATUS,
// INVOICE and DESCRIPTION for whole documents.
SOAP_ISTEK_TIPI(
    SendDespatchResponseWithServerSignRequest2, el("DESPATCHLINERESPONSE"_L1, DESPATCHLINERESPONSE, C::Tekrarli));
SOAP_TIPI(SendDespatchResponseWithServerSignResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(CancelDespatchRequest2, el("DESPATCH"_L1, DESPATCH, C::Tekrarli));
SOAP_TIPI(CancelDespatchResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(EmailDespatchRequest2, el("DESPATCH"_L1, DESPATCH, C::Tekrarli), el("EMAILS"_L1, D::Metin),
    sabit("DESPATCH_CONTENT_TYPE"_L1, soap::ICERIK_TURU, C::Zorunlu));
SOAP_TIPI(EmailDespatchResponse2, soap::fnk_DonusUyesi(), el("REMARK"_L1, D::Metin));
SOAP_ISTEK_TIPI(ArchiveDespatchRequest2, el("ARCHIVE"_L1, ARCHIVE));
SOAP_TIPI(ArchiveDespatchResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(GetDespatchResponseRequest2, el("DESPATCHRESPONSE_SEARCH_KEY"_L1, DESPATCHRESPONSE_SEARCH_KEY),
    el("HEADER_ONLY"_L1, D::Metin), sabit("DESPATCHRESPONSE_CONTENT_TYPE"_L1, soap::ICERIK_TURU, C::Zorunlu));
SOAP_TIPI(GetDespatchResponseResponse2, el("DESPATCHRESPONSE"_L1, DESPATCHRESPONSE, C::Tekrarli));
SOAP_ISTEK_TIPI(MarkDespatchResponseRequest2, el("MARK"_L1, MARK));
SOAP_TIPI(MarkDespatchResponseResponse2, soap::fnk_DonusUyesi());
SOAP_ISTEK_TIPI(GetDespatchSerialRequest2, el("DESPATCHSERIAL_SEARCH_KEY"_L1, DESPATCHSERIAL_SEARCH_KEY));
SOAP_TIPI(GetDespatchSerialResponse2, liste("Items"_L1, "Items"_L1, DESPATCHSERIALLIST));

// Among the responses defined in this file, true goes with those that are a single C::Tekrarli
// member: GetDespatch, CheckUser, PrepareDespatchResponse and GetDespatchResponse.
// GetDespatchSerial also returns rows, but through liste, and has false. For
// SendDespatchUblResponse, TEDonusumPort::cagir gives the action SendDespatchUblResponseRequest,
// while the body's element stays SendDespatchResponseRequest.
const TSoapServis& fnk_EIrsaliyeServisi()
{
    static const TSoapServis servis {
        {
            SOAP_ISLEM(Login, false),
            SOAP_ISLEM(Logout, false),
            SOAP_ISLEM(LoadDespatch, false),
            SOAP_ISLEM(SendDespatch, false),
            SOAP_ISLEM(GetDespatch, true),
            SOAP_ISLEM(MarkDespatch, false),
            SOAP_ISLEM(GetUserList, false),
            SOAP_ISLEM(GetUserListBinary, false),
            SOAP_ISLEM(CheckUser, true),
            SOAP_ISLEM(GetDespatchStatus, false),
            SOAP_ISLEM(PrepareDespatchResponse, true),
            // Named apart from its elements; the SOAP action follows the name.
            TSoapIslem { "SendDespatchUblResponse"_L1, "SendDespatchResponseRequest"_L1,
                "SendDespatchResponseResponse"_L1, &SendDespatchResponseRequest2, &SendDespatchResponseResponse2,
                false },
            SOAP_ISLEM(SendDespatchResponseWithServerSign, false),
            SOAP_ISLEM(CancelDespatch, false),
            SOAP_ISLEM(GetSessionInfo, false),
            SOAP_ISLEM(EmailDespatch, false),
            SOAP_ISLEM(ArchiveDespatch, false),
            SOAP_ISLEM(CheckCounter, false),
            SOAP_ISLEM(GetDespatchResponse, true),
            SOAP_ISLEM(MarkDespatchResponse, false),
            SOAP_ISLEM(GetDespatchSerial, false),
        },
    };
    return servis;
}

// Request and response types are left out of the list because the service table supplies them.
// That table is built during this initialisation if it was not asked for earlier, so callers need
// no particular order.
const std::vector<const TSoapTip*>& fnk_EIrsaliyeTipleri()
{
    static const std::vector<const TSoapTip*> tipler = soap::fnk_IslemTipleriyle(
        {
            &HEADER,
            &DESPATCH,
            &DESPATCH_STATUS,
            &HEADER2,
            &DESPATCHRESPONSE,
            &DESPATCH_SEARCH_KEY,
            &DESPATCHRESPONSE_SEARCH_KEY,
            &DESPATCHUBLRESPONSE,
            &DESPATCHRESPONSELINE,
            &DESPATCHLINERESPONSE,
            &DESPATCHSERIAL_SEARCH_KEY,
            &DESPATCHSERIALLIST,
            &GIBUSER,
            &MARK,
            &MARK2,
            &ARCHIVE,
        },
        fnk_EIrsaliyeServisi());
    return tipler;
}

} // namespace eirsaliye
