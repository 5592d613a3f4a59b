#pragma once
// What has been paid of an income or expense entry: the sum of TUTAR of the live kind-8 rows whose
// ODEMEYAPILANHAREKETID is the entry's id (served by that column's index), and the entry's state.
#include <QString>

// The paid amount as a subquery expression over the entry row named `giris` (a table name or an
// alias of the company's CARIHAREKET in the caller's FROM). Never NULL. Every live payment counts:
// a payment takes its entry's currency and the entry's currency cannot change while it has
// payments; a payment left in another currency by an older change still paid this entry, and
// leaving it out would offer the whole amount again.
QString fnk_GGOdenenTutarSQL(const QString& giris);

// "BEKLİYOR" when nothing is paid, "KISMİ ÖDEME" when something below the amount is, "ÖDENDİ" when
// the amount or more is; decided in kuruş.
QString fnk_GGOdemeDurumu(double tutar, double odenen);
