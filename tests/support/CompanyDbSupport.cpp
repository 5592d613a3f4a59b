#include "support/CompanyDbSupport.h"

#include "core/data/SchemaSource.h"
#include "core/data/SqliteDdl.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// The definition's type words as the embedded engine's DDL takes them.
QString ddlType(const QString& sourceType)
{
    const QString t = sourceType.trimmed();
    if (t.compare(u"VarChar(Max)"_s, Qt::CaseInsensitive) == 0)
        return u"NTEXT"_s;
    if (t.startsWith(u"VarChar("_s, Qt::CaseInsensitive))
        return u"NVARCHAR"_s + t.mid(7);
    return t;
}

} // namespace

void createCompanyDatabase(const QString& path)
{
    const QString cs = CompanyDb::connectionString(path);
    db::Connection::createDatabaseFile(cs);
    auto conn = db::Connection::open(cs);
    db::Transaction tx(*conn);
    for (const SchemaTable& t : readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema"))) {
        const QString name = (t.system ? kTestSystemPrefix : kTestCompanyPrefix) + db::asciiUpper(t.name);
        QVector<DdlColumn> columns;
        for (const SchemaColumn& c : t.columns)
            columns.push_back({c.name, ddlType(c.type), c.defaultValue});
        conn->exec(sqliteCreateTable(name, u"ZRKID"_s, columns));
        for (const SchemaIndex& ix : t.indexes) {
            QStringList cols;
            for (const QString& c : ix.columns)
                cols << u'[' + c + u']';
            conn->exec(u"CREATE "_s + (ix.unique ? u"UNIQUE "_s : QString()) + u"INDEX ["_s + name + u'_'
                       + ix.columns.join(u'_') + u"] ON ["_s + name + u"] ("_s + cols.join(u',') + u')');
        }
    }
    tx.commit();
}

QStringList queryRows(db::Connection& c, const QString& sql, const QVariantList& params)
{
    QStringList out;
    auto st = c.query(sql, params);
    while (st->next()) {
        QStringList cells;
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
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    m_conn = db::Connection::open(connectionString(path()));
}

CompanyDb::~CompanyDb() = default;

QString CompanyDb::connectionString(const QString& file)
{
    return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + file + u';';
}
