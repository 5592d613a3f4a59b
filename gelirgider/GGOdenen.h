#pragma once
// What has been paid of an income or expense entry: the sum of TUTAR of the live kind-8 rows whose
// ODEMEYAPILANHAREKETID is the entry's id (served by that column's index), and the entry's state.
#include <QString>

// The paid amount as a subquery expression over the entry row named `giris` (a table name or an
// alias of the company's CARIHAREKET in the caller's FROM). With `paraBirimiIle` only payments in
// the entry's currency count (the entries list's rule). Never NULL.
QString fnk_GGOdenenTutarSQL(const QString& giris, bool paraBirimiIle);

// "BEKLİYOR" when nothing is paid, "KISMİ ÖDEME" when something below the amount is, "ÖDENDİ" when
// the amount or more is; decided in kuruş.
QString fnk_GGOdemeDurumu(double tutar, double odenen);
