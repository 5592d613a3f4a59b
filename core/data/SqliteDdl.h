#pragma once
// Column definitions of the embedded engine, from the type words of the table definitions
// (after their type map: ID, INT, BIT, DATETIME, FLOAT, NVARCHAR(n), NTEXT ...). SQLite cannot add
// a primary key with ALTER TABLE, so a missing table is created in one statement with its key
// and other missing columns are added one by one.
#include "platform/db/Connection.h"

#include <QString>
#include <QVector>

struct DdlColumn {
    QString name;
    QString type;         // the definition's type word, e.g. "NVARCHAR(50)", "BIT", "ID"
    QString defaultValue; // as written in the definition; empty for none
};

// "NAME TYPE ..." for SQLite: text columns with the Turkish collation, Booleans 0/1 NOT NULL
// DEFAULT 0, amounts REAL DEFAULT 0, the key INTEGER PRIMARY KEY, dates as REAL day numbers.
QString sqliteColumnDefinition(const DdlColumn& c);

// CREATE TABLE with the placeholder column first, then the columns in order.
QString sqliteCreateTable(const QString& table, const QString& placeholder, const QVector<DdlColumn>& columns);

// ALTER TABLE ... ADD COLUMN for one column (never the key).
QString sqliteAddColumn(const QString& table, const DdlColumn& c);
