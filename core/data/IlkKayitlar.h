#pragma once
// The records every company and period is expected to hold, written at each login: a sample
// account, the carry-over account, a sample employee, the income-and-expense account, a retail
// cashier, the standard income and expense cards, a cash box, a bank account, a card terminal, a
// sample stock card, a warehouse, the five standard currencies, and the default service states.
//
// Invariants: a group is written only when its check finds no row, so a second run writes
// nothing and existing rows are never changed; a group is written whole or not at all (one
// transaction per group), so a failure halfway leaves nothing that would keep a later run from
// completing it. Every check is a TOP 1 probe that the tables' indexes answer without reading
// the cards or the journal, so the step costs the same on a large company as on an empty one.
// A data file opened read-only is only checked: nothing is written to it.
// Runs on the shared connection with the company-and-period prefix AktifTabloOnEki.

// The twelve checks in their order, then fnk_TanimlarIlkKayit. Returns false when a check
// query could not be opened (the SQL layer's error window has shown why); the remaining checks
// are then skipped. A failed write throws, after its group has been rolled back.
bool fnk_IlkKayitlar();

// The default service states "BEKLE" and "TAMAM" of the kind "ServisDurumKodu", written when
// the kind has no row at all (rows marked deleted count). False when the check or a write
// failed (the error window has shown why); nothing of the pair is then written.
bool fnk_TanimlarIlkKayit();
