#pragma once
// The income and expense screens, put into the menu's screen registry at start-up.
struct TEkranKaydi;

void fnk_GelirGiderEkranlariniKaydet(TEkranKaydi& k);
