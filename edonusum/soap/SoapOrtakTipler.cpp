/*
 * Builds the constant tables that describe the shared SOAP messages, along with functions that
 * return member lists for building further types. Tables refer to one another and to the
 * enumeration lists by address, so those constants must live as long as anything that uses the
 * tables. The order of element members in a table is their order on the wire, so moving a line
 * changes the message. Small lists are joined into larger ones, and each call returns a fresh
 * vector that the caller may extend.
 */
#include "edonusum/soap/SoapOrtakTipler.h"

using namespace Qt::Literals::StringLiterals;
using namespace soapuye;
using R = TSoapIsimAlani;

namespace soap {

// clang-format off
const QStringList CurrencyCodeContentType = {
    u"AED"_s, u"AFN"_s, u"ALL"_s, u"AMD"_s, u"ANG"_s, u"AOA"_s, u"ARS"_s, u"AUD"_s, u"AWG"_s, u"AZM"_s, u"BAM"_s,
    u"BBD"_s, u"BDT"_s, u"BGN"_s, u"BHD"_s, u"BIF"_s, u"BMD"_s, u"BND"_s, u"BOB"_s, u"BRL"_s, u"BSD"_s, u"BTN"_s,
    u"BWP"_s, u"BYR"_s, u"BZD"_s, u"CAD"_s, u"CDF"_s, u"CHF"_s, u"CLP"_s, u"CNY"_s, u"COP"_s, u"CRC"_s, u"CUP"_s,
    u"CVE"_s, u"CYP"_s, u"CZK"_s, u"DJF"_s, u"DKK"_s, u"DOP"_s, u"DZD"_s, u"EEK"_s, u"EGP"_s, u"ERN"_s, u"ETB"_s,
    u"EUR"_s, u"FJD"_s, u"FKP"_s, u"GBP"_s, u"GEL"_s, u"GHC"_s, u"GIP"_s, u"GMD"_s, u"GNF"_s, u"GTQ"_s, u"GYD"_s,
    u"HKD"_s, u"HNL"_s, u"HRK"_s, u"HTG"_s, u"HUF"_s, u"IDR"_s, u"ILS"_s, u"INR"_s, u"IQD"_s, u"IRR"_s, u"ISK"_s,
    u"JMD"_s, u"JOD"_s, u"JPY"_s, u"KES"_s, u"KGS"_s, u"KHR"_s, u"KMF"_s, u"KPW"_s, u"KRW"_s, u"KWD"_s, u"KYD"_s,
    u"KZT"_s, u"LAK"_s, u"LBP"_s, u"LKR"_s, u"LRD"_s, u"LSL"_s, u"LTL"_s, u"LVL"_s, u"LYD"_s, u"MAD"_s, u"MDL"_s,
    u"MGF"_s, u"MKD"_s, u"MMK"_s, u"MNT"_s, u"MOP"_s, u"MRO"_s, u"MTL"_s, u"MUR"_s, u"MVR"_s, u"MWK"_s, u"MXN"_s,
    u"MYR"_s, u"MZM"_s, u"NAD"_s, u"NGN"_s, u"NIO"_s, u"NOK"_s, u"NPR"_s, u"NZD"_s, u"OMR"_s, u"PAB"_s, u"PEN"_s,
    u"PGK"_s, u"PHP"_s, u"PKR"_s, u"PLN"_s, u"PYG"_s, u"QAR"_s, u"ROL"_s, u"RUB"_s, u"RWF"_s, u"SAR"_s, u"SBD"_s,
    u"SCR"_s, u"SDD"_s, u"SEK"_s, u"SGD"_s, u"SHP"_s, u"SIT"_s, u"SKK"_s, u"SLL"_s, u"SOS"_s, u"SRG"_s, u"STD"_s,
    u"SVC"_s, u"SYP"_s, u"SZL"_s, u"THB"_s, u"TJS"_s, u"TMM"_s, u"TND"_s, u"TOP"_s, u"TRL"_s, u"TRY"_s, u"TTD"_s,
    u"TWD"_s, u"TZS"_s, u"UAH"_s, u"UGX"_s, u"USD"_s, u"USS"_s, u"UYU"_s, u"UZS"_s, u"VEB"_s, u"VND"_s, u"VUV"_s,
    u"WST"_s, u"XAF"_s, u"XAG"_s, u"XAU"_s, u"XCD"_s, u"XDR"_s, u"XOF"_s, u"XPD"_s, u"XPF"_s, u"XPT"_s, u"YER"_s,
    u"YUM"_s, u"ZAR"_s, u"ZMK"_s, u"ZWD"_s,
};
// clang-format on
const QStringList ICERIK_TURU = { u"XML"_s, u"PDF"_s, u"HTML"_s, u"ALL"_s };
// GetUserListBinaryRequest2 uses this list for an optional element, which is left out when
// unassigned. Only required members fall back on the first value of their list, so there the order
// of the values matters.
const QStringList TYPE = { u"CSV"_s, u"XML"_s };
const QStringList USERTYPE = { u"USER"_s, u"ARCHIVE"_s, u"EARCHIVE"_s };
// USERCONTENT takes this through an optional attribute, so an unset sign type writes no attribute
// rather than HSM_CUSTOMER.
const QStringList SIGNTYPE
    = { u"HSM_CUSTOMER"_s, u"HSM_ENTEGRATOR"_s, u"HSM_CLIENT_SIGNED"_s, u"TOKEN_CUSTOMER"_s, u"TOKEN_ENTEGRATOR"_s };
const QStringList USERCONTENTTYPE = { u"PROCESSUSER"_s, u"CANCELUSER"_s };

// The namespace is that of the type. No member has q(), so the child elements are written
// unqualified. The three required members are written even when they were never assigned.
const TSoapTip CHANGE_INFOType { "CHANGE_INFOType"_L1, R::OrtakSema,
    {
        el("CDATE"_L1, D::Tarih, C::Zorunlu),
        el("CPOSITION_ID"_L1, D::Long, C::Zorunlu),
        el("CUSER_ID"_L1, D::Long, C::Zorunlu),
        el("UDATE"_L1, D::Tarih),
        el("UPOSITION_ID"_L1, D::Long),
        el("UUSER_ID"_L1, D::Long),
    } };

const TSoapTip ATTRIBUTESTYPE { "ATTRIBUTESTYPE"_L1, R::OrtakSema, { nit("NAME"_L1) } };

// Members are optional or repeated, so a header carries just what was assigned. Calling nesne()
// for CHANGE_INFO counts as assigning it and brings its required members into the request.
// SIMULATION_FLAG and COMPRESSED are text and take a string, not a bool.
const TSoapTip REQUEST_HEADERType { "REQUEST_HEADERType"_L1, R::Servis,
    {
        el("SESSION_ID"_L1, D::Metin),
        el("CLIENT_TXN_ID"_L1, D::Metin),
        el("INTL_TXN_ID"_L1, D::Long),
        el("INTL_PARENT_TXN_ID"_L1, D::Long),
        el("ACTION_DATE"_L1, D::TarihSaat),
        el("CHANGE_INFO"_L1, CHANGE_INFOType),
        el("REASON"_L1, D::Metin),
        el("APPLICATION_NAME"_L1, D::Metin),
        el("HOSTNAME"_L1, D::Metin),
        el("CHANNEL_NAME"_L1, D::Metin),
        el("SIMULATION_FLAG"_L1, D::Metin),
        el("COMPRESSED"_L1, D::Metin),
        el("ATTRIBUTES"_L1, ATTRIBUTESTYPE, C::Tekrarli),
    } };

TSoapUye fnk_IstekBasligiUyesi()
{
    // Only the address of REQUEST_HEADERType is stored, so this works during another file's
    // start-up initialisation, even before that constant is built.
    return el("REQUEST_HEADER"_L1, REQUEST_HEADERType);
}

const TSoapTip REQUEST { "REQUEST"_L1, R::Servis, { fnk_IstekBasligiUyesi() } };

// Required counts for writing only. The reader accepts a reply without RETURN_CODE and sayi() then
// gives 0, so atandi() is what tells a missing code from a real 0.
const TSoapTip REQUEST_RETURNType { "REQUEST_RETURNType"_L1, R::Servis,
    {
        el("INTL_TXN_ID"_L1, D::Long, C::Zorunlu),
        el("CLIENT_TXN_ID"_L1, D::Metin),
        el("RETURN_CODE"_L1, D::Int, C::Zorunlu),
        el("WARNINGS"_L1, D::Metin, C::Tekrarli),
    } };

namespace {
// The reader in SoapXml.cpp copies these members out by name, so renaming or removing one here
// makes that code throw std::logic_error.
std::vector<TSoapUye> ortakTiplerHataUyeleri()
{
    return {
        el("INTL_TXN_ID"_L1, D::Long, C::Zorunlu),
        el("CLIENT_TXN_ID"_L1, D::Metin),
        el("ERROR_CODE"_L1, D::Int, C::Zorunlu),
        el("ERROR_SHORT_DES"_L1, D::Metin),
        el("ERROR_LONG_DES"_L1, D::Metin),
        el("STACKTRACE"_L1, D::Metin),
        el("ERROR_ELEMENT_INDEX"_L1, D::Int),
    };
}
} // namespace

const TSoapTip RequestFault { "RequestFault"_L1, R::Servis, ortakTiplerHataUyeleri() };
const TSoapTip REQUEST_ERRORType { "REQUEST_ERRORType"_L1, R::Servis, ortakTiplerHataUyeleri() };

// The text-kind member makes the reader take the element's own text as the value and skip child
// elements. contentType is written in the xmlmime namespace but matched by local name alone when
// read.
const TSoapTip base64Binary { "base64Binary"_L1, R::XmlMime,
    {
        metin("deger"_L1, D::Base64),
        nit("contentType"_L1).q(R::XmlMime),
    } };

// currencyID is required, so when unset it is still written, as the first code of its list, AED.
// Assign it together with the amount.
const TSoapTip AmountType { "AmountType"_L1, R::VeriTipleri,
    {
        metin("deger"_L1, D::Ondalik),
        nitSabit("currencyID"_L1, CurrencyCodeContentType, C::Zorunlu),
    } };

// The party types hold their data in attributes, so such an element has neither text nor children.
// The SENDER and RECEIVER members of fnk_TarafUyeleri() are different: plain text elements.
const TSoapTip SENDER { "SENDER"_L1, R::Servis, { nit("vkn"_L1), nit("alias"_L1) } };
const TSoapTip RECEIVER { "RECEIVER"_L1, R::Servis, { nit("vkn"_L1), nit("alias"_L1) } };
const TSoapTip SENDER2 { "SENDER2"_L1, R::Servis, { nit("vkn"_L1), nit("alias"_L1) } };
const TSoapTip RECEIVER2 { "RECEIVER2"_L1, R::Servis, { nit("vkn"_L1), nit("alias"_L1) } };

// The bytes are the element's own text. Listing them before the attributes does no harm, because
// the writer sends attributes in an earlier pass. The TYPE attribute draws on USERCONTENTTYPE, not
// on the TYPE list.
const TSoapTip USERCONTENT { "USERCONTENT"_L1, R::Servis,
    {
        metin("deger"_L1, D::Base64),
        nit("contentType"_L1).q(R::XmlMime),
        nit("USERID"_L1),
        nitSabit("USERTYPE"_L1, USERTYPE),
        nitSabit("SIGNTYPE"_L1, SIGNTYPE),
        nitSabit("TYPE"_L1, USERCONTENTTYPE),
    } };

const TSoapTip UserRequest { "UserRequest"_L1, R::Servis,
    { fnk_IstekBasligiUyesi(), el("USERCONTENT"_L1, USERCONTENT, C::Tekrarli) } };

TSoapUye fnk_DonusUyesi()
{
    // Optional, so a reply without this block is accepted and nesneVarsa() then gives null.
    return el("REQUEST_RETURN"_L1, REQUEST_RETURNType);
}

const TSoapTip LoginResponse2 { "LoginResponse2"_L1, R::Servis, { fnk_DonusUyesi(), el("SESSION_ID"_L1, D::Metin) } };
const TSoapTip LogoutRequest2 { "LogoutRequest2"_L1, R::Servis, { fnk_IstekBasligiUyesi() } };
const TSoapTip LogoutResponse2 { "LogoutResponse2"_L1, R::Servis, { fnk_DonusUyesi() } };
const TSoapTip GetUserListBinaryRequest2 { "GetUserListBinaryRequest2"_L1, R::Servis,
    { fnk_IstekBasligiUyesi(), sabit("TYPE"_L1, TYPE) } };
// Like CheckCounterResponse2, this reply has no REQUEST_RETURN, so there is no return code to look
// at.
const TSoapTip GetUserListBinaryResponse2 { "GetUserListBinaryResponse2"_L1, R::Servis,
    { el("Item"_L1, base64Binary) } };
const TSoapTip CheckCounterRequest2 { "CheckCounterRequest2"_L1, R::Servis, { fnk_IstekBasligiUyesi() } };
const TSoapTip CheckCounterResponse2 { "CheckCounterResponse2"_L1, R::Servis,
    { el("COUNTER_LEFT"_L1, D::Int, C::Zorunlu) } };
const TSoapTip GetSessionInfoRequest2 { "GetSessionInfoRequest2"_L1, R::Servis,
    { fnk_IstekBasligiUyesi(), el("SESION_ID"_L1, D::Metin) } };
// EXISTFROM is required and nillable: when unset it is written with xsi:nil, and a nil one in a
// reply sets nil() and leaves the value empty.
const TSoapTip GetSessionInfoResponse2 { "GetSessionInfoResponse2"_L1, R::Servis,
    {
        fnk_DonusUyesi(),
        el("ISVALID"_L1, D::Mantik, C::Zorunlu),
        el("EXISTFROM"_L1, D::TarihSaat, C::Zorunlu).nil(),
    } };

std::vector<TSoapUye> fnk_UyeleriBirlestir(std::initializer_list<std::vector<TSoapUye>> parcalar)
{
    // Order is kept and duplicates are not looked for, so the parts must not share a member name:
    // a lookup by name returns one index only.
    std::vector<TSoapUye> u;
    for (const std::vector<TSoapUye>& p : parcalar)
        u.insert(u.end(), p.begin(), p.end());
    return u;
}

std::vector<TSoapUye> fnk_BelgeUyeleri(const TSoapTip& baslik)
{
    // The header type is kept by address, so pass a lasting constant, not a temporary. TRXID is
    // written even when unassigned.
    return {
        nit("TRXID"_L1, D::Long, C::Zorunlu),
        nit("UUID"_L1),
        nit("ID"_L1),
        el("HEADER"_L1, baslik),
        el("CONTENT"_L1, base64Binary),
    };
}

std::vector<TSoapUye> fnk_TarafUyeleri()
{
    return {
        el("SENDER"_L1, D::Metin),
        el("RECEIVER"_L1, D::Metin),
        el("SUPPLIER"_L1, D::Metin),
        el("CUSTOMER"_L1, D::Metin),
        el("ISSUE_DATE"_L1, D::Tarih),
    };
}

std::vector<TSoapUye> fnk_DurumUyeleri()
{
    return {
        el("STATUS"_L1, D::Metin),
        el("STATUS_DESCRIPTION"_L1, D::Metin),
        el("GIB_STATUS_CODE"_L1, D::Int),
        el("GIB_STATUS_DESCRIPTION"_L1, D::Metin),
    };
}

std::vector<TSoapUye> fnk_BelgeDurumuUyeleri(bool dosyaIle)
{
    // With dosyaIle the list has 4 + 2 + 2 + 2 = 10 members, without it 8. FILENAME and HASH have
    // to be added at this point to keep their place before CDATE.
    std::vector<TSoapUye> u = fnk_DurumUyeleri();
    u.push_back(el("RESPONSE_CODE"_L1, D::Metin));
    u.push_back(el("RESPONSE_DESCRIPTION"_L1, D::Metin));
    if (dosyaIle) {
        u.push_back(el("FILENAME"_L1, D::Metin));
        u.push_back(el("HASH"_L1, D::Metin));
    }
    u.push_back(el("CDATE"_L1, D::TarihSaat));
    u.push_back(el("ENVELOPE_IDENTIFIER"_L1, D::Metin));
    return u;
}

std::vector<TSoapUye> fnk_BaslikUyeleri(const TSoapUye& tutar)
{
    // The amount arrives as a ready member and lands sixth, after the five party members. The
    // result has 5 + 4 + 10 = 19 members.
    return fnk_UyeleriBirlestir({
        fnk_TarafUyeleri(),
        { tutar, el("FROM"_L1, D::Metin), el("TO"_L1, D::Metin), el("PROFILEID"_L1, D::Metin) },
        fnk_BelgeDurumuUyeleri(true),
    });
}

std::vector<TSoapUye> fnk_AramaUyeleri()
{
    // A search sends just the filters that were assigned. READ_INCLUDED set to false is still
    // sent, unlike one never set.
    return {
        el("FROM"_L1, D::Metin),
        el("TO"_L1, D::Metin),
        el("START_DATE"_L1, D::Tarih),
        el("END_DATE"_L1, D::Tarih),
        el("READ_INCLUDED"_L1, D::Mantik),
        el("DIRECTION"_L1, D::Metin),
        el("SENDER"_L1, D::Metin),
        el("RECEIVER"_L1, D::Metin),
    };
}

std::vector<TSoapUye> fnk_BelgeAramaUyeleri()
{
    // START_DATE and END_DATE are dates while the CR_ pair are date-times, so they need different
    // ata() overloads.
    return fnk_UyeleriBirlestir({
        { el("LIMIT"_L1, D::Int), el("ID"_L1, D::Metin), el("UUID"_L1, D::Metin) },
        fnk_AramaUyeleri(),
        { el("CR_START_DATE"_L1, D::TarihSaat), el("CR_END_DATE"_L1, D::TarihSaat) },
    });
}

std::vector<TSoapUye> fnk_KullaniciUyeleri()
{
    // The times are typed as text too, so a reply's REGISTER_TIME is not checked as a date.
    std::vector<TSoapUye> u;
    for (QLatin1StringView ad :
        { "IDENTIFIER"_L1, "ALIAS"_L1, "TITLE"_L1, "TYPE"_L1, "REGISTER_TIME"_L1, "UNIT"_L1, "ALIAS_CREATION_TIME"_L1 })
        u.push_back(el(ad, D::Metin));
    return u;
}

std::vector<const TSoapTip*> fnk_IslemTipleriyle(std::vector<const TSoapTip*> tipler, const TSoapServis& servis)
{
    // Each operation adds its request type, then its response type. Nothing removes duplicates, so
    // a type already in the list appears twice.
    for (const TSoapIslem& i : servis.islemler) {
        tipler.push_back(i.istekTipi);
        tipler.push_back(i.yanitTipi);
    }
    return tipler;
}

} // namespace soap
