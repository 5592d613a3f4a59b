#pragma once
// The readable source of the table definitions (resources/schema/*.schema): per table its name,
// its level (system tables once under the system prefix, company tables once per company and
// period), its columns in order with the definition's type word and default, and its indexes.
//
//   # comment
//   table CARIHAREKET company
//   CARIHAREKETID   ID
//   BORC            FLOAT   0
//   index CARIID
//   unique KODADI,YIL
#include <QString>
#include <QStringList>
#include <QVector>

struct SchemaColumn {
    QString name;
    QString type;         // the definition's word: ID, INT, BIT, DATETIME, FLOAT, VarChar(n), VarChar(Max)
    QString defaultValue; // as written; empty for none
};

struct SchemaIndex {
    QStringList columns;
    bool unique = false;
};

struct SchemaTable {
    QString name;
    bool system = false;
    QString comment;
    QVector<SchemaColumn> columns;
    QVector<SchemaIndex> indexes;
};

// Parses one source text; throws std::runtime_error with the file and line of a fault.
QVector<SchemaTable> parseSchemaSource(const QString& text, const QString& fileName = {});
// Reads every *.schema file of a folder, in file-name order.
QVector<SchemaTable> readSchemaFolder(const QString& folder);
