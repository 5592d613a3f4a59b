#pragma once
// Deleting an account card, callable from any screen whether or not the account list was ever
// shown: a card without live journal rows is soft-deleted (stamped with the time and the user), a
// card with live rows is retired; each after its own warning. A card row is never removed.
//
// Always returns 0, as its callers expect.
int fnk_CariSIL(int iCariID);
