#pragma once
// The personnel screens, put into the menu's screen registry at start-up.
struct TEkranKaydi;

void fnk_PersonelEkranlariniKaydet(TEkranKaydi& k);
