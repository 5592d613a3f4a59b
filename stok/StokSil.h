#pragma once
// Deleting a stock card from the stock list, the card movements screen and the profile: a card
// without live journal rows is marked deleted (date, time, user); one with rows is only retired
// (ESKISTOK), so no row ever loses its card. Both after the user's "Evet" (Dialogs, Evet/Hayır).
//
// Returns stokId when the card was deleted or retired, 0 when the user declined or the card does
// not exist.
int fnk_StokSIL(int stokId);
