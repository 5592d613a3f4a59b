#pragma once
// The screens of current accounts and cash, put into the menu's screen registry at start-up.
struct TEkranKaydi;

void fnk_CariEkranlariniKaydet(TEkranKaydi& k);
