#include "core/data/SqliteDdl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString quoted(const QString& name) { return u'[' + name + u']'; }

// A default as SQLite takes it: numbers and quoted texts pass, anything else becomes a text.
QString sqliteDefault(const QString& d)
{
    const QString t = d.trimmed();
    bool isNumber = false;
    t.toDouble(&isNumber);
    if (isNumber || (t.startsWith(u'\'') && t.endsWith(u'\'') && t.size() >= 2))
        return t;
    if (t.startsWith(u'(') && t.endsWith(u')'))
        return t;
    QString e = t;
    e.replace(u'\'', u"''"_s);
    return u'\'' + e + u'\'';
}

// A text column's default is always a text: "001" must not turn into the number 1.
QString sqliteTextDefault(const QString& d)
{
    const QString t = d.trimmed();
    if (t.startsWith(u'\'') && t.endsWith(u'\'') && t.size() >= 2)
        return t;
    QString e = t;
    e.replace(u'\'', u"''"_s);
    return u'\'' + e + u'\'';
}

} // namespace

QString sqliteColumnDefinition(const DdlColumn& c)
{
    const QString type = c.type.trimmed().toUpper();
    const bool hasDefault = !c.defaultValue.trimmed().isEmpty();
    QString def = quoted(c.name) + u' ';
    if (type == u"ID"_s)
        return def + u"INTEGER PRIMARY KEY"_s;
    if (type == u"BIT"_s)
        return def + u"BIT NOT NULL DEFAULT "_s + (hasDefault ? sqliteDefault(c.defaultValue) : u"0"_s);
    if (type == u"FLOAT"_s || type == u"REAL"_s || type.startsWith(u"DECIMAL"_s) || type.startsWith(u"NUMERIC"_s)
        || type == u"MONEY"_s)
        return def + u"FLOAT DEFAULT "_s + (hasDefault ? sqliteDefault(c.defaultValue) : u"0"_s);
    if (type == u"INT"_s || type == u"INTEGER"_s || type == u"SMALLINT"_s || type == u"BIGINT"_s)
        def += u"INTEGER"_s;
    else if (type == u"DATETIME"_s || type == u"DATE"_s || type == u"SMALLDATETIME"_s)
        def += u"DATETIME"_s;
    else if (type.contains(u"CHAR"_s) || type.contains(u"TEXT"_s))
        return def + type + u" COLLATE TRNOCASE"_s
               + (hasDefault ? u" DEFAULT "_s + sqliteTextDefault(c.defaultValue) : QString());
    else
        def += type;
    if (hasDefault)
        def += u" DEFAULT "_s + sqliteDefault(c.defaultValue);
    return def;
}

QString sqliteCreateTable(const QString& table, const QString& placeholder, const QVector<DdlColumn>& columns)
{
    QStringList defs;
    if (!placeholder.isEmpty())
        defs << quoted(placeholder) + u" integer"_s;
    for (const DdlColumn& c : columns)
        defs << sqliteColumnDefinition(c);
    return u"CREATE TABLE "_s + quoted(table) + u" ("_s + defs.join(u", "_s) + u')';
}

QString sqliteAddColumn(const QString& table, const DdlColumn& c)
{
    return u"ALTER TABLE "_s + quoted(table) + u" ADD COLUMN "_s + sqliteColumnDefinition(c);
}
