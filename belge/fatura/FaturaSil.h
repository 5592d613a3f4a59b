#pragma once
// Deleting an invoice with everything that belongs to it: its billed despatch notes and their
// lines go back to un-invoiced, its lines' serials, its payments, posting row, lines and header are
// marked deleted with one time and one user. Needs nothing of a window, so that any list calls it.
//
// Invariant: all statements in one transaction: all of it is kept or none.
#include <QList>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

// Asks the e-invoice question for a sent e-document ("Hayır" changes nothing). True when the
// invoice was deleted; false when not found, answered "Hayır" or a write failed (said so).
bool fnk_FaturaSIL(int vFaturaID);

// Run inside an invoice deletion and an invoice line deletion, in their transaction, before any
// row is marked: given the invoice (or 0) and the lines about to go, it returns the step that runs
// once they are marked (or an empty one). The orders code sets it to store the status of the
// orders those lines were made from; the invoices code knows nothing of orders. A failure throws,
// so the deletion keeps nothing.
using TFaturaSilmeKancasi = std::function<std::function<void()>(int vFaturaID, const QList<int>& kalemIdleri)>;
TFaturaSilmeKancasi& fnk_FaturaSilmeKancasi();

// What both the invoice and the retail-sale deletion do: reads the header (of kind `tur` when
// above 0; none found: nothing happens), asks the e-invoice question of a sent e-document, then in
// one transaction runs `once` (may throw; what it returns runs once the rows are marked) and marks
// the lines' serials, the payments, the posting row, the lines and the header deleted with one time
// and one user. False when not found, answered "Hayır" or a write failed (`hata` is shown then).
using TBelgeSilmeOncesi = std::function<std::function<void()>(db::Connection& c)>;
bool fnk_BelgeBasligiSil(int vFaturaID, int tur, const TBelgeSilmeOncesi& once, const QString& hata);
