#pragma once
// The columns of a service form (TSERVISFORM) as the creation dialog and the service list declare
// them on their datasets.
namespace db {
class RowSet;
}

// Declares the table's columns (those the row set lacks); the list leaves the state code out
// (`durumKodu` false). Call while closed.
void fnk_TServisFormAlanlariKur(db::RowSet& r, bool durumKodu = true);
