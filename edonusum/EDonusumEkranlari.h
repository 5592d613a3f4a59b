#pragma once
// The e-document side put into the program at start-up: the document forms' and lists' e-document
// entries with the carrier picker, the core's login and credit-counter entries, and the e-invoice
// and carrier lists in the registry.
struct TEkranKaydi;

void fnk_EDonusumEkranlariniKaydet(TEkranKaydi& k);
