#pragma once
// The e-invoice service's message types and its 21 operations, in the port's order. The request
// and response types of an operation are named after its elements followed by "2"; those the two
// services have alike are the shared ones in SoapOrtakTipler.h.
#include "edonusum/soap/SoapModeli.h"
#include "edonusum/soap/SoapOrtakTipler.h"

namespace efatura {

// Invoices and their parts.
extern const TSoapTip tuzelKisi;
extern const TSoapTip gercekKisi;
extern const TSoapTip gonderiTasiyan;
extern const TSoapTip gonderiBilgileri;
extern const TSoapTip INTERNETSALESDETAILS;
extern const TSoapTip HEADER;
extern const TSoapTip INVOICE;
extern const TSoapTip INVOICE_STATUS;
extern const TSoapTip INVOICE_SEARCH_KEY;
extern const TSoapTip MARK;
extern const TSoapTip GIBUSER;
extern const TSoapTip GetInvoiceStatusAllRequest;

// Application responses and envelopes.
extern const TSoapTip HEADER2; // envelope header, written as "HEADER"
extern const TSoapTip ENVELOPE;
extern const TSoapTip ENVELOPE2; // GetEnvelopeStatus item
extern const TSoapTip ENVELOPE3; // MarkEnvelope item
extern const TSoapTip MARK2; // envelope mark
extern const TSoapTip ELEMENT;
extern const TSoapTip ENVELOPE_SEARCH_KEY;
extern const TSoapTip getAppRespRequestType;
extern const TSoapTip getAppRespResponseType;

// Request and response types of the operations.
extern const TSoapTip LoginRequest2;
using soap::LoginResponse2;
using soap::LogoutRequest2, soap::LogoutResponse2;
extern const TSoapTip LoadInvoiceRequest2, LoadInvoiceResponse2;
extern const TSoapTip SendInvoiceRequest2, SendInvoiceResponse2;
extern const TSoapTip GetInvoiceRequest2, GetInvoiceResponse2;
extern const TSoapTip MarkInvoiceRequest2, MarkInvoiceResponse2;
extern const TSoapTip GetUserListRequest2, GetUserListResponse2;
using soap::GetUserListBinaryRequest2, soap::GetUserListBinaryResponse2;
extern const TSoapTip CheckUserRequest2, CheckUserResponse2;
using soap::CheckCounterRequest2, soap::CheckCounterResponse2;
extern const TSoapTip GetInvoiceStatusRequest2, GetInvoiceStatusResponse2;
extern const TSoapTip PrepareInvoiceResponseRequest2, PrepareInvoiceResponseResponse2;
extern const TSoapTip SendInvoiceResponseRequest2, SendInvoiceResponseResponse2;
extern const TSoapTip SendInvoiceResponseWithServerSignRequest2, SendInvoiceResponseWithServerSignResponse2;
extern const TSoapTip GetEnvelopeRequest2, GetEnvelopeResponse2;
extern const TSoapTip MarkEnvelopeRequest2, MarkEnvelopeResponse2;
extern const TSoapTip GetEnvelopeStatusRequest2, GetEnvelopeStatusResponse2;
extern const TSoapTip CancelInvoiceRequest2, CancelInvoiceResponse2;
using soap::GetSessionInfoRequest2, soap::GetSessionInfoResponse2;
extern const TSoapTip EmailInvoiceRequest2, EmailInvoiceResponse2;

// The e-invoice service's operations in the port's order.
const TSoapServis& fnk_EFaturaServisi();
// Every type above, for checks over all of them.
const std::vector<const TSoapTip*>& fnk_EFaturaTipleri();

} // namespace efatura
