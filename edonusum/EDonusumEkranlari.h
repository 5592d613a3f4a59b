#pragma once
// The e-document side put into the program at start-up: the document forms' and lists' e-document
// entries, the core's login and credit-counter entries, and the e-invoice list in the registry.
struct TEkranKaydi;

void fnk_EDonusumEkranlariniKaydet(TEkranKaydi& k);
