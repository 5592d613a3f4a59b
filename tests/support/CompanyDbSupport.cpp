/*
 * Builds the database files that tests run on and turns their rows into text for comparison.
 * createCompanyDatabase writes the schema definition, lets the engine create the system tables and
 * then the company tables, and throws if the engine reported an error. companyDatabaseTemplate
 * does this on first use and keeps the file, which the CompanyDb constructor copies before opening
 * a connection.
 */
#include "support/CompanyDbSupport.h"

#include "core/data/SchemaDefinitionFile.h"
#include "core/data/SchemaSource.h"
#include "core/data/zrk_dbase.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

void createCompanyDatabase(const QString& path)
{
    // The schema engine itself makes the tables, their indexes and the Boolean triggers, from a
    // definition file written from resources/schema: the tests meet the tables the program makes.
    QTemporaryDir definitionDir;
    if (!definitionDir.isValid())
        throw std::runtime_error("no temporary folder for the schema definition");
    const QString definition = definitionDir.filePath(u"db-zelvo-opt.fdata"_s);
    writeSchemaDefinitionFile(definition, readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema")));

    const QFileInfo file(path);
    db::Connection::createDatabaseFile(CompanyDb::connectionString(path));
    TfrmDBaseCreate engine;
    tDBaseConnInfo ci;
    ci.vDb_Type = u"Access"_s;
    ci.vdbFileDir = file.absolutePath();
    ci.vdbFileName = file.fileName();
    engine.SetConnInfo(ci);
    engine.Ayar_FileDirName = definition;
    engine.Ayar_TableName = QString::fromUtf16(kSchemaTableName);
    QStringList errors;
    // Engine errors arrive through this callback, so they are collected and thrown together once
    // the connection is closed.
    engine.OnThreadEvent = [&errors](const resultData_TTFrmDbase& r) {
        if (r.vKodu == u"ERROR"_s)
            errors << r.vAciklama;
    };
    engine.start();
    engine.CreateTable(true, kTestSystemPrefix);
    engine.CreateTable(false, kTestCompanyPrefix);
    engine.closeConnection();
    if (!errors.isEmpty())
        throw std::runtime_error("the schema engine failed: " + errors.join(u'\n').toStdString());
}

QStringList queryRows(db::Connection& c, const QString& sql, const QVariantList& params)
{
    QStringList out;
    auto st = c.query(sql, params);
    while (st->next()) {
        QStringList cells;
        // NULL gets a word of its own, so a column changing between NULL and empty text shows as a
        // difference.
        for (int i = 0; i < st->columnCount(); ++i)
            cells << (st->value(i).isNull() ? u"NULL"_s : st->value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

QStringList tableRows(db::Connection& c, const QString& table)
{
    return queryRows(c, u"SELECT * FROM "_s + table + u" ORDER BY rowid"_s);
}

QString companyDatabaseTemplate()
{
    static QTemporaryDir dir;
    // If the build throws, the static stays uninitialised and the next call tries again.
    static const QString file = [] {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder for the company database");
        const QString f = dir.filePath(u"template.fdata"_s);
        createCompanyDatabase(f);
        return f;
    }();
    return file;
}

CompanyDb::CompanyDb(const QString& sourceFile)
{
    if (!m_dir.isValid() || !QFile::copy(sourceFile, path()))
        throw std::runtime_error("cannot copy the company database " + sourceFile.toStdString());
    // A copy takes over the source's permissions, so a read-only source would otherwise give a
    // file that cannot be written.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    m_conn = db::Connection::open(connectionString(path()));
}

// Members go in reverse order of declaration: the connection closes before the temporary folder is
// removed.
CompanyDb::~CompanyDb() = default;

QString CompanyDb::connectionString(const QString& file)
{
    return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + file + u';';
}
