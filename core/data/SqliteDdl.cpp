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
        return def + u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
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

QStringList sqliteBooleanColumns(const QVector<DdlColumn>& columns)
{
    QStringList r;
    for (const DdlColumn& c : columns)
        if (c.type.trimmed().compare(u"BIT"_s, Qt::CaseInsensitive) == 0)
            r << c.name;
    return r;
}

namespace {

// 0 or 1 from whatever the column holds: numbers by their sign, the words True/False as Jet
// reads them, other texts by their number.
QString booleanValue(const QString& column)
{
    const QString c = quoted(column);
    return u"CASE WHEN typeof("_s + c + u") IN ('integer','real') THEN "_s + c + u"<>0 WHEN upper(trim("_s + c
           + u")) IN ('TRUE','YES','ON') THEN 1 WHEN upper(trim("_s + c + u")) IN ('FALSE','NO','OFF','') THEN 0 "
             "ELSE ifnull(CAST("_s + c + u" AS REAL)<>0, 0) END"_s;
}

} // namespace

QStringList sqliteBooleanTriggerStatements(const QString& table, const QStringList& booleanColumns,
                                           const QHash<QString, QString>& present, bool existingRows)
{
    QStringList sql;
    if (booleanColumns.isEmpty())
        return sql;
    QStringList sets, outside, newOutside, names;
    for (const QString& col : booleanColumns) {
        sets << quoted(col) + u" = "_s + booleanValue(col);
        outside << quoted(col) + u" NOT IN (0,1)"_s;
        newOutside << u"NEW."_s + quoted(col) + u" NOT IN (0,1)"_s;
        names << quoted(col);
    }
    const QString body = u" WHEN "_s + newOutside.join(u" OR "_s) + u" BEGIN UPDATE "_s + quoted(table) + u" SET "_s
                         + sets.join(u", "_s) + u" WHERE rowid = NEW.rowid; END"_s;
    const std::pair<QString, QString> wanted[] = {
        {table + u"_BIT_I"_s, u"AFTER INSERT ON "_s + quoted(table)},
        {table + u"_BIT_U"_s, u"AFTER UPDATE OF "_s + names.join(u", "_s) + u" ON "_s + quoted(table)},
    };
    bool made = false;
    for (const auto& [name, when] : wanted) {
        const QString create = u"CREATE TRIGGER "_s + quoted(name) + u' ' + when + body;
        const auto it = present.constFind(db::asciiUpper(name));
        if (it != present.cend() && it.value() == create)
            continue;
        if (it != present.cend())
            sql << u"DROP TRIGGER "_s + quoted(name);
        sql << create;
        made = true;
    }
    if (made && existingRows)
        sql << u"UPDATE "_s + quoted(table) + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + outside.join(u" OR "_s);
    return sql;
}

QHash<QString, QString> sqliteTriggers(db::Connection& c)
{
    QHash<QString, QString> r;
    auto st = c.query(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"_s);
    while (st->next())
        r.insert(db::asciiUpper(st->value(0).toString()), st->value(1).toString());
    return r;
}
