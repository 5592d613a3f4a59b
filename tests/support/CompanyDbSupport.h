#pragma once
// An embedded company database for tests that run the program's SQL texts: every table of
// resources/schema, system tables under "vq_" and company tables under "vq_1_1_", made by the
// schema engine with their indexes and Boolean triggers (a -1 written is stored as 1, as in the
// program's files). The empty file is built once per test program; each CompanyDb works on its
// own copy, so a test may change rows freely.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

inline const QString kTestSystemPrefix = QStringLiteral("vq_");
inline const QString kTestCompanyPrefix = QStringLiteral("vq_1_1_");

// The rows of a query, one "a|b|NULL" text per row holding every column: a picture of a table to
// compare before and after an action (a failed one must leave it as it was), readable when a
// comparison fails. Numbers are written in their shortest exact form.
QStringList queryRows(db::Connection& c, const QString& sql, const QVariantList& params = {});
// Every row of a table, every column, in the order the rows were written.
QStringList tableRows(db::Connection& c, const QString& table);

// Creates every table in a new embedded file at `path` through the schema engine.
void createCompanyDatabase(const QString& path);

// The empty company database, built on first use and kept until the program ends.
QString companyDatabaseTemplate();

class CompanyDb {
public:
    // Copies `sourceFile` (by default the empty template) into a folder of its own and opens it.
    explicit CompanyDb(const QString& sourceFile = companyDatabaseTemplate());
    ~CompanyDb();

    db::Connection& conn() { return *m_conn; }
    QString path() const { return m_dir.filePath(QStringLiteral("zelvo.fdata")); }
    static QString connectionString(const QString& file);

    // Closes the connection (the write-ahead log goes into the file) so the file can be copied.
    void close() { m_conn.reset(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
};
