#pragma once
// Small pieces the statements and datasets of every screen share: the statement-with-parameters
// pair, declaring a column once, field text and edit mode, whole-day date windows, and reopening a
// dataset on the main connection.
//
// Invariants: typed values travel in `params`, never in `sql`; statements are in the program
// dialect, for the SQL layer.
#include "platform/db/Field.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <initializer_list>

namespace db {
class Dataset;
class RowSet;
} // namespace db

struct TSorgu {
    QString sql; // program dialect, for the SQL layer
    QVariantList params;
};

namespace veriseti {

// The line break the statements are written with.
inline const QString kCrLf = QStringLiteral("\r\n");

// Declares the column unless the row set has it already (tag 1: out of the generated select list).
void alanEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy = 0, int tag = 0,
    db::FieldKind tipi = db::FieldKind::Data);
// Declares columns of one type and size, each unless the row set has it.
void alanlar(db::RowSet& r, db::FieldType tur, int boy, std::initializer_list<const char16_t*> adlar);
// Puts a browsing row into edit mode; a row already being edited or inserted stays so.
void duzenle(db::RowSet& r);
QString metin(const db::RowSet& r, const QString& alan);
// The day at midnight as a date literal of the program dialect.
QString gunBasi(const QDate& d);
// "(kolon >= first day And kolon < the day after the last)": a value with a time of day on the
// last day is still in the window.
QString gunAraligi(const QString& kolon, const QDate& basla, const QDate& bitis);
// Closes the dataset, binds it again to the main connection of the moment (a company change opens
// a new one) and opens the statement through the SQL layer. False when it failed (the error window
// told why).
bool ac(db::Dataset& d, const TSorgu& q);

} // namespace veriseti
