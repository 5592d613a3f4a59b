#pragma once
// The service screens, put into the menu's screen registry at start-up.
struct TEkranKaydi;

void fnk_ServisEkranlariniKaydet(TEkranKaydi& k);
