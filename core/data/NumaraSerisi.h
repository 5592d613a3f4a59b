#pragma once
// Document numbers that never repeat among the live rows of a series (the promissory notes of a
// side, the sale invoices). A counter's numbers that a live row of the series already holds (typed
// by hand, or taken from another counter) are passed over, and a number new to a row that another
// live row of the series holds is refused. Numbers compare without the blanks around them (the
// database stores them trimmed, so the lookups go through the number's index) and, as the
// engines' text comparison does, without case.
//
// Run inside the write's transaction, so that the numbers read and the ones written are one view.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
} // namespace db

// The rows of a series: the live rows (SILINDI not set) of `tablo` that meet `kosul`, whose "?"
// take `degerler`. Their number is EVRAKNO, their key `anahtar`.
struct TNumaraSerisi {
    QString tablo; // prefix included
    QString anahtar;
    QString kosul;
    QVariantList degerler;
};

// The shared connection the numbering runs on. Throws db::DbError when there is none.
db::Connection& fnk_NumaraBaglantisi();

// Of `numaralar`, those a live row of the series other than row `haricId` holds (trimmed, in lower
// case). Asked in slices through the number's index. Throws db::DbError.
QSet<QString> fnk_SeridekiNolar(
    db::Connection& c, const TNumaraSerisi& seri, const QStringList& numaralar, int haricId = 0);

// `adet` numbers taken from counter `sayac`, none held in the series. A run of held numbers ahead
// of the counter, however long, is passed in a few statements. Throws db::DbError.
QStringList fnk_SeriNolariAl(db::Connection& c, const QString& sayac, const TNumaraSerisi& seri, int adet);

// The number (trimmed) row `id` (0 for a new row) is to be stored with, when another live row of
// the series holds it and the row does not already hold it in the series; else empty. A number a
// row kept from before stays, so a row stored with a repeated number can still be edited.
// Throws db::DbError.
QString fnk_SeriNoTutuluyor(db::Connection& c, const TNumaraSerisi& seri, const QString& no, int id);
