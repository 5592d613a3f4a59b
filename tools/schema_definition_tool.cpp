// Builds the schema-definition database from the readable table definitions:
//   schema_definition_tool <folder of *.schema files> <output file>
#include "core/data/SchemaDefinitionFile.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <schema folder> <output file>\n", argv[0]);
        return 2;
    }
    try {
        writeSchemaDefinitionFile(QString::fromLocal8Bit(argv[2]), readSchemaFolder(QString::fromLocal8Bit(argv[1])));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
