#pragma once
// The screens of the commercial documents, put into the menu's screen registry at start-up, the
// movement router's editors for invoice rows and the posting core's totals hook.
struct TEkranKaydi;

void fnk_BelgeEkranlariniKaydet(TEkranKaydi& k);

// Hands the invoice form to the start's splash window, which creates it ahead of its first use.
// Registers it once however often it is called.
void fnk_BelgeAcilisFormlariniKaydet();
