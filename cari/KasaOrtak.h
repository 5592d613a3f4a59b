#pragma once
// Small pieces the cash rules share: the statement-with-parameters pair, declaring a column once,
// reopening a dataset on the main connection, and the one statement that lists the accounts of a
// kind with what remains in them per movement currency (the cash book, the movement list, the
// collection form and the transfer all offer their accounts through it).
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

struct TKasaSorgu {
    QString sql; // program dialect, for the SQL layer
    QVariantList params;
};

namespace kasaortak {

// The line break the statements are written with.
inline const QString kCrLf = QStringLiteral("\r\n");

// Declares the column unless the row set has it already (tag 1: out of the generated select list).
void alanEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy = 0, int tag = 0,
    db::FieldKind tipi = db::FieldKind::Data);
// Declares columns of one type and size.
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
bool ac(db::Dataset& d, const TKasaSorgu& q);

} // namespace kasaortak

// ---- the accounts of a kind with their remainder

struct TKasaTuruListe {
    int tur = 1; // 1 cash box, 2 bank account, 3 card terminal
    int kasaId = 0; // above 0: that account alone
    QString paraBirimi; // not empty: only movements in this currency are summed (one row per account)
    QString kalanAdi = QStringLiteral("TT_KalanTutar"); // the remainder column's name
    QString ekKosul; // further condition on tblMAIN, starting with "and"; its values in ekParametreler
    QVariantList ekParametreler;
};

// The live accounts of the kind (retired ones too), one row per account and movement currency,
// with TT_PARABIRIMID and the remainder (ALACAK − BORC of the account's live rows in that
// currency; an account without rows gives one row with an empty currency). Ordered by account id,
// then currency. kolonListesi is the generated select list (alias "tblMAIN").
TKasaSorgu fnk_KasaTuruListeSorgusu(const QString& kolonListesi, const TKasaTuruListe& s);
// Declares TT_PARABIRIMID and TT_KalanTutar (tag 1), then the KASABANKATANIM columns an account
// list shows. Call while closed.
void fnk_KasaTuruListeAlanlariKur(db::RowSet& r);
