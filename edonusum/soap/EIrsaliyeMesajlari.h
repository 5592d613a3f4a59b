#pragma once
// The e-despatch service's message types and its 21 operations, in the port's order. The service
// keeps copies of the e-invoice types under the same XML names; its own are declared here, and
// the operations' types both services have alike come from SoapOrtakTipler.h.
#include "edonusum/soap/SoapModeli.h"
#include "edonusum/soap/SoapOrtakTipler.h"

namespace eirsaliye {

extern const TSoapTip HEADER; // despatch header (25 members)
extern const TSoapTip DESPATCH;
extern const TSoapTip DESPATCH_STATUS;
extern const TSoapTip HEADER2; // despatch-response header, written as "HEADER"
extern const TSoapTip DESPATCHRESPONSE;
extern const TSoapTip DESPATCH_SEARCH_KEY;
extern const TSoapTip DESPATCHRESPONSE_SEARCH_KEY;
extern const TSoapTip DESPATCHUBLRESPONSE;
extern const TSoapTip DESPATCHRESPONSELINE;
extern const TSoapTip DESPATCHLINERESPONSE;
extern const TSoapTip DESPATCHSERIAL_SEARCH_KEY;
extern const TSoapTip DESPATCHSERIALLIST;
extern const TSoapTip GIBUSER; // 9 members
extern const TSoapTip MARK; // despatch-response mark
extern const TSoapTip MARK2; // despatch mark
extern const TSoapTip ARCHIVE;

extern const TSoapTip LoginRequest2;
using soap::LoginResponse2;
using soap::LogoutRequest2, soap::LogoutResponse2;
extern const TSoapTip LoadDespatchRequest2, LoadDespatchResponse2;
extern const TSoapTip SendDespatchRequest2, SendDespatchResponse2;
extern const TSoapTip GetDespatchRequest2, GetDespatchResponse2;
extern const TSoapTip MarkDespatchRequest2, MarkDespatchResponse2;
extern const TSoapTip GetUserListRequest2, GetUserListResponse2;
using soap::GetUserListBinaryRequest2, soap::GetUserListBinaryResponse2;
extern const TSoapTip CheckUserRequest2, CheckUserResponse2;
extern const TSoapTip GetDespatchStatusRequest2, GetDespatchStatusResponse2;
extern const TSoapTip PrepareDespatchResponseRequest2, PrepareDespatchResponseResponse2;
extern const TSoapTip SendDespatchResponseRequest2, SendDespatchResponseResponse2; // SendDespatchUblResponse
extern const TSoapTip SendDespatchResponseWithServerSignRequest2, SendDespatchResponseWithServerSignResponse2;
extern const TSoapTip CancelDespatchRequest2, CancelDespatchResponse2;
using soap::GetSessionInfoRequest2, soap::GetSessionInfoResponse2;
extern const TSoapTip EmailDespatchRequest2, EmailDespatchResponse2;
extern const TSoapTip ArchiveDespatchRequest2, ArchiveDespatchResponse2;
using soap::CheckCounterRequest2, soap::CheckCounterResponse2;
extern const TSoapTip GetDespatchResponseRequest2, GetDespatchResponseResponse2;
extern const TSoapTip MarkDespatchResponseRequest2, MarkDespatchResponseResponse2;
extern const TSoapTip GetDespatchSerialRequest2, GetDespatchSerialResponse2;

// The e-despatch service's operations in the port's order.
const TSoapServis& fnk_EIrsaliyeServisi();
// Every type above, for checks over all of them.
const std::vector<const TSoapTip*>& fnk_EIrsaliyeTipleri();

} // namespace eirsaliye
