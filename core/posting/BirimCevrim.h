#pragma once
// The conversion of a line's quantity and unit price between its card's base unit and the unit
// it was entered in. A journal row keeps MIKTAR and BFIYAT in the base unit and MIKTAR2 and BFIYAT2
// in the chosen one; STOKBIRIM2_KATSAYIISLEMKODU ("X" or "/") and STOKBIRIM2_KATSAYI say how.
//
// Invariant: a factor that is not above 0 (stored before the check existed) converts as 1, so a
// conversion never divides by 0.
#include <QString>

// Base unit -> chosen unit: "X" divides the quantity and multiplies the price by the factor, "/"
// the other way.
double fnk_BirimMiktari(double miktar, const QString& islem, double katsayi); // MIKTAR -> MIKTAR2
double fnk_BirimFiyati(double bfiyat, const QString& islem, double katsayi); // BFIYAT -> BFIYAT2
// Chosen unit -> base unit (a line typed in the chosen unit).
double fnk_TemelMiktar(double miktar2, const QString& islem, double katsayi); // MIKTAR2 -> MIKTAR
double fnk_TemelFiyat(double bfiyat2, const QString& islem, double katsayi); // BFIYAT2 -> BFIYAT
