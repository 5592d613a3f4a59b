#pragma once
// The schema-definition database "db-zelvo-opt.fdata": table info_zelvo_db_v3 with one root row,
// one row per table under it and one row per column under each table (joined by ana_createid,
// ordered by SN), and beside it info_zelvo_db_v3_index with the indexes of each table row.
// Ids are derived from the names, so a table or column keeps its createid when others are added.
#include "core/data/SchemaSource.h"

#include <QString>

inline constexpr char16_t kSchemaTableName[] = u"info_zelvo_db_v3";

// Writes a new definition file (an existing one is replaced). Throws on a fault.
void writeSchemaDefinitionFile(const QString& path, const QVector<SchemaTable>& tables);

// The createid of a table row or of a column row.
int schemaTableId(const QString& table);
int schemaColumnId(const QString& table, const QString& column);
