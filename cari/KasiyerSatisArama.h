#pragma once
// The cashier list's search: the account search statement (cari/CariBakiye.h) over live
// personnel cards in cashier mode, each with the sums of its live retail sale headers (kind 6) in
// place of balance rows: CALC_NETTUTAR as HSB_Borc and HSB_CALC_NETTUTAR, CALC_ODENENTUTAR as
// HSB_Alacak and HSB_CALC_ODENENTUTAR, the balance state over what is left to pay; the date
// window and the currency apply to the headers. One row per cashier and currency of its sales
// (one row with an empty currency and zero sums for a cashier without any), in title order.
#include "cari/CariBakiye.h"

TCariAramaSorgu fnk_KasiyerSatisAramaSorgusu(const QString& kolonListesi, const TCariAramaSecenek& secenek);
