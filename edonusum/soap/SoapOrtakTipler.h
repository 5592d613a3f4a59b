#pragma once
// The message types both integrator services share (each service declares identical copies, so
// one constant serves both): the request header and its base, the return block, the fault detail,
// binary content, amounts, parties, the enumerations and the operations' types that are the same in
// both; and the member lists the two services' own types share.
#include "edonusum/soap/SoapModeli.h"

namespace soap {

extern const TSoapTip CHANGE_INFOType;
extern const TSoapTip ATTRIBUTESTYPE;
extern const TSoapTip REQUEST_HEADERType;
extern const TSoapTip REQUEST;
extern const TSoapTip REQUEST_RETURNType;
extern const TSoapTip RequestFault;
extern const TSoapTip REQUEST_ERRORType;
extern const TSoapTip base64Binary; // bytes as text, optional qualified attribute contentType
extern const TSoapTip AmountType; // decimal as text, required attribute currencyID
extern const TSoapTip SENDER;
extern const TSoapTip RECEIVER;
extern const TSoapTip SENDER2;
extern const TSoapTip RECEIVER2;
extern const TSoapTip USERCONTENT;
extern const TSoapTip UserRequest;

// Enumerations, in schema order.
extern const QStringList CurrencyCodeContentType; // ISO 4217, 169 codes
extern const QStringList ICERIK_TURU; // content type of a fetched document: XML, PDF, HTML, ALL
extern const QStringList TYPE; // user-list format: CSV, XML
extern const QStringList USERTYPE;
extern const QStringList SIGNTYPE;
extern const QStringList USERCONTENTTYPE;

// Request and response types of the operations both services have alike.
extern const TSoapTip LoginResponse2;
extern const TSoapTip LogoutRequest2, LogoutResponse2;
extern const TSoapTip GetUserListBinaryRequest2, GetUserListBinaryResponse2;
extern const TSoapTip CheckCounterRequest2, CheckCounterResponse2;
extern const TSoapTip GetSessionInfoRequest2, GetSessionInfoResponse2;

// The first member of every request type.
TSoapUye fnk_IstekBasligiUyesi();
// REQUEST_RETURN, the first member of most response types.
TSoapUye fnk_DonusUyesi();

// Member lists the services' own types are built from, in wire order. Functions, so that a type in
// another file never copies a global that may not be built yet.
std::vector<TSoapUye> fnk_UyeleriBirlestir(std::initializer_list<std::vector<TSoapUye>> parcalar);
// A document: TRXID, UUID, ID, its HEADER and CONTENT.
std::vector<TSoapUye> fnk_BelgeUyeleri(const TSoapTip& baslik);
// SENDER, RECEIVER, SUPPLIER, CUSTOMER, ISSUE_DATE.
std::vector<TSoapUye> fnk_TarafUyeleri();
// STATUS, STATUS_DESCRIPTION, GIB_STATUS_CODE, GIB_STATUS_DESCRIPTION.
std::vector<TSoapUye> fnk_DurumUyeleri();
// A document's status: the above, RESPONSE_CODE, RESPONSE_DESCRIPTION, FILENAME and HASH when
// `dosyaIle`, CDATE, ENVELOPE_IDENTIFIER.
std::vector<TSoapUye> fnk_BelgeDurumuUyeleri(bool dosyaIle);
// A document header's common run: the parties, its amount, FROM, TO, PROFILEID and the status.
std::vector<TSoapUye> fnk_BaslikUyeleri(const TSoapUye& tutar);
// FROM, TO, START_DATE, END_DATE, READ_INCLUDED, DIRECTION, SENDER, RECEIVER.
std::vector<TSoapUye> fnk_AramaUyeleri();
// A document search key: LIMIT, ID, UUID, the above, CR_START_DATE, CR_END_DATE.
std::vector<TSoapUye> fnk_BelgeAramaUyeleri();
// A registered user: IDENTIFIER to ALIAS_CREATION_TIME (the e-despatch service adds two).
std::vector<TSoapUye> fnk_KullaniciUyeleri();

// A service's type list: `tipler` followed by each operation's request and response types.
std::vector<const TSoapTip*> fnk_IslemTipleriyle(std::vector<const TSoapTip*> tipler, const TSoapServis& servis);

} // namespace soap
