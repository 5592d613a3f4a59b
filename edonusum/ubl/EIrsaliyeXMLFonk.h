#pragma once
// The UBL-TR despatch writer: gathering one saved despatch note, and writing it as
// "<temp>/irs_<UUID>.xml".
#include "edonusum/ubl/EIrsaliyeUBLKayitlari.h"

#include <QString>

// Fills `Info` for the live despatch note `IrsaliyeID`; throws TUblHatasi with the user's message
// when the note cannot be written (deleted or missing, no shipment data).
void fnk_EIrsaliyeBilgiTopla(int IrsaliyeID, eirsaliye::ttEIrsaliyeInfo& Info);
// Writes the record and returns the file's path; throws TUblHatasi, and then writes no file: a
// malformed ETTN or party, neither driver nor carrier, a delivery address without district, city or
// a valid postal code, no lines.
QString fnk_EIrsaliyeXML(const eirsaliye::ttEIrsaliyeInfo& Info);
