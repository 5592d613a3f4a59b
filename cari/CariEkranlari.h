#pragma once
// The screens of current accounts and cash, put into the menu's screen registry at start-up.
struct TEkranKaydi;

void fnk_CariEkranlariniKaydet(TEkranKaydi& k);

// Hands the account picker and the account card to the start's splash window, which creates
// them ahead of their first use. Registers them once however often it is called.
void fnk_CariAcilisFormlariniKaydet();
