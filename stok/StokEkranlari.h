#pragma once
// The screens of stock and warehouses, put into the menu's screen registry at start-up, and the
// posting core's two stock steps (the balance-cache queue and the last-price update).
struct TEkranKaydi;

void fnk_StokEkranlariniKaydet(TEkranKaydi& k);

// Hands the stock picker, the stock card and the limit watch to the start's splash window, which creates them
// ahead of their first use. Registers them once however often it is called.
void fnk_StokAcilisFormlariniKaydet();
