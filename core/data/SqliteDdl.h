#pragma once
// Column definitions of the embedded engine, from the type words of the table definitions
// (after their type map: ID, INT, BIT, DATETIME, FLOAT, NVARCHAR(n), NTEXT ...). SQLite cannot add
// a primary key with ALTER TABLE, so a missing table is created in one statement with its key
// and other missing columns are added one by one.
#include "platform/db/Connection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct DdlColumn {
    QString name;
    QString type;         // the definition's type word, e.g. "NVARCHAR(50)", "BIT", "ID"
    QString defaultValue; // as written in the definition; empty for none
};

// "NAME TYPE ..." for SQLite: text columns with the Turkish collation, Booleans 0/1 NOT NULL
// DEFAULT 0, amounts REAL DEFAULT 0, dates as REAL day numbers, and the key INTEGER PRIMARY KEY
// AUTOINCREMENT: as on Jet, the number of a deleted row is never given out again.
QString sqliteColumnDefinition(const DdlColumn& c);

// CREATE TABLE with the placeholder column first, then the columns in order.
QString sqliteCreateTable(const QString& table, const QString& placeholder, const QVector<DdlColumn>& columns);

// ALTER TABLE ... ADD COLUMN for one column (never the key).
QString sqliteAddColumn(const QString& table, const DdlColumn& c);

// The Boolean (BIT) columns of a definition.
QStringList sqliteBooleanColumns(const QVector<DdlColumn>& columns);

// The statements that bring a table's Boolean triggers up to date. The triggers keep every
// Boolean column 0 or 1 whatever a statement writes (Jet's True is -1; 2 or 'True' come from
// typed text), so comparisons with True and IIF agree; their WHEN clause leaves rows already
// holding 0 or 1 alone at the cost of one comparison per column. `present` holds the trigger
// texts in the file by upper-case name (sqliteTriggers); a trigger whose text differs is
// replaced. When `existingRows` is set and a trigger is made, the rows written before it are
// normalised once. Empty when nothing is to be done.
QStringList sqliteBooleanTriggerStatements(const QString& table, const QStringList& booleanColumns,
                                           const QHash<QString, QString>& present, bool existingRows);

// The columns of a definition that hold a document's number (EVRAKNO). They are stored without
// the blanks around them: a number typed " 000099 " is the number 000099, and the lookups that
// keep numbers from repeating compare stored values through their index.
QStringList numberColumns(const QVector<DdlColumn>& columns);

// The statements that bring a table's number triggers up to date (embedded engine): whatever a
// statement writes into a number column is stored trimmed. `present` and `existingRows` as for
// the Boolean triggers: made for a table from before, they trim its old rows once.
QStringList sqliteNumberTriggerStatements(const QString& table, const QStringList& numberColumns,
                                          const QHash<QString, QString>& present, bool existingRows);

// The same for SQL Server: one trigger after insert and update, joined to the written rows by the
// table's key. `present` holds the table's trigger texts by upper-case name (sys.triggers).
QStringList mssqlNumberTriggerStatements(const QString& table, const QString& key, const QStringList& numberColumns,
                                         const QHash<QString, QString>& present, bool existingRows);

// The triggers of an embedded file: upper-case name -> CREATE TRIGGER text.
QHash<QString, QString> sqliteTriggers(db::Connection& c);
