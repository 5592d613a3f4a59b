#pragma once
// Deleting an account or personnel card, callable from any screen whether or not a list was ever
// shown: a card without live journal rows of any kind is soft-deleted (stamped with the time and
// the user), a card with live rows is retired; each after its own warning, worded for a personnel
// card (kind 1) or an account. A card row is never removed; the write is one transaction with a
// second count, and a card that got a live row while the question was open is not deleted (the
// user is told).
//
// Always returns 0, as its callers expect.
int fnk_CariSIL(int iCariID);
