#pragma once
// The message types both integrator services share (each service declares identical copies, so
// one constant serves both): the request header and its base, the return block, the fault detail,
// binary content, amounts, parties and the enumerations.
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

// The first member of every request type.
TSoapUye fnk_IstekBasligiUyesi();

} // namespace soap
