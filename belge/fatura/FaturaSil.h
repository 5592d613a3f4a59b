#pragma once
// Deleting an invoice with everything that belongs to it: its billed despatch notes and their
// lines go back to un-invoiced, its payments, posting row, lines and header are marked deleted
// with one time and one user. Needs nothing of a window, so that any list calls it.
//
// Invariant: all statements in one transaction: all of it is kept or none.

// Asks the e-invoice question for a sent e-document ("Hayır" changes nothing). True when the
// invoice was deleted; false when not found, answered "Hayır" or a write failed (said so).
bool fnk_FaturaSIL(int vFaturaID);
