#pragma once
// The cheque and note screens, put into the menu's screen registry at start-up.
struct TEkranKaydi;

void fnk_CekSenetEkranlariniKaydet(TEkranKaydi& k);
