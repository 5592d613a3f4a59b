#pragma once
// The one numbering rule of promissory notes (journal kind 4): a number never repeats among the
// live notes of a side (0 issued, 1 received). Notes entered one by one, their payment form, the
// portfolio's rows and instalment runs all number through here: a counter's numbers that a live note of the side
// already holds (typed by hand, or taken from another counter) are passed over, and a typed
// number that one holds is refused. An endorsement's counter row carries its note's number and is
// the same paper: it holds no number of its own. The rule is the numbering series'
// (core/data/NumaraSerisi.h), which the sale invoices share.
//
// Run inside the write's transaction, so that the numbers read and the ones written are one view.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class RowSet;
} // namespace db

// `adet` numbers taken from counter `seri`, none held by a live note of side `islemKodu`.
// Throws db::DbError.
QStringList fnk_SenetNolariAl(db::Connection& c, const QString& seri, int islemKodu, int adet);

// The refusal when a live note of side `islemKodu` other than row `haricId` holds one of
// `numaralar` (naming the first); empty when none does. Throws db::DbError.
QString fnk_SenetNoHatasi(db::Connection& c, int islemKodu, const QStringList& numaralar, int haricId = 0);

// The same for a journal row being edited, on the shared connection: a note's (kind 4, no
// endorsement's counter row) number that is new to the row, checked against its side; a number the
// row already holds stays (notes stored before the rule keep theirs). Empty for any other row.
QString fnk_SenetSatiriNoHatasi(const db::RowSet& har);
// The next number of counter `seri` for a row: a note's by the rule above, any other row's plain.
QString fnk_SenetSatiriNoAl(const db::RowSet& har, const QString& seri);
