#pragma once
// The columns of a service form (TSERVISFORM) as the creation dialog and the service list declare
// them on their datasets, and the customer's columns every change of customer copies.
#include <QStringList>

namespace db {
class RowSet;
}

// Declares the table's columns (those the row set lacks); the list leaves the state code out
// (`durumKodu` false). Call while closed.
void fnk_TServisFormAlanlariKur(db::RowSet& r, bool durumKodu = true);

// The header's columns that name its customer, each named as on the account card: CARIID, UNVAN,
// ADRES1, SEHIR1, ILCE1, TEL1, VERGINO and VERGIDAIRESI.
const QStringList& fnk_TServisCariAlanlari();
// A change of customer (the picker or a serial's buyer): every one of those columns takes account
// card `cariId`'s value, so that nothing of the former customer stays on the form. The header is
// put in edit, not stored. False (nothing changed) when there is no such card.
bool fnk_TServisCariKoy(db::RowSet& baslik, int cariId);
