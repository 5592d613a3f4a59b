#pragma once
// An embedded company database for tests that run the program's SQL texts: every table of
// resources/schema, system tables under "vq_" and company tables under "vq_1_1_", with their
// indexes. The empty file is built once per test program; each CompanyDb works on its own copy,
// so a test may change rows freely.
#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

inline const QString kTestSystemPrefix = QStringLiteral("vq_");
inline const QString kTestCompanyPrefix = QStringLiteral("vq_1_1_");

// Creates every table and index in a new embedded file at `path`.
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
