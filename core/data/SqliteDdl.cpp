/*
 * Turns table definitions into DDL text and builds the triggers that normalise Boolean and
 * document-number columns, for SQLite and, for numbers, SQL Server. Apart from sqliteTriggers,
 * which queries the file, the functions return text and run nothing. A trigger builder compares
 * its wanted texts with the present ones, and its statements must run in the order returned: DROP
 * before CREATE, the repair of old rows last.
 */
#include "core/data/SqliteDdl.h"

#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QString quoted(const QString& name) { return u'[' + name + u']'; }

// A default as SQLite takes it: numbers and quoted texts pass, anything else becomes a text.
QString sqliteDefault(const QString& d)
{
    // The trimmed text decides the form: 5 stays 5, 'abc' in quotes stays as it is, and O'x
    // becomes 'O''x'.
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
    // The first matching branch wins. A key ignores its default, an amount or Boolean without one
    // gets 0, and nvarchar(10) with default 001 gives NVARCHAR(10) COLLATE TRNOCASE DEFAULT '001'.
    const QString type = c.type.trimmed().toUpper();
    const bool hasDefault = !c.defaultValue.trimmed().isEmpty();
    QString def = quoted(c.name) + u' ';
    if (type == u"ID"_s)
        return def + u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    // SQLite refuses to add a NOT NULL column without a non-null default, so the fallback 0 is
    // what lets sqliteAddColumn use this definition.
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

// An empty placeholder is left out. Table T with placeholder P and key K gives CREATE TABLE [T]
// ([P] integer, [K] INTEGER PRIMARY KEY AUTOINCREMENT).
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
    // The branches are tried in order: -1 and 2 give 1 through the number branch, ' yes ' gives 1,
    // '2.5' is cast and gives 1, 'abc' casts to 0. NULL matches no WHEN, and ifnull makes it 0. A
    // result outside 0 and 1 would keep the trigger condition true.
    const QString c = quoted(column);
    return u"CASE WHEN typeof("_s + c + u") IN ('integer','real') THEN "_s + c + u"<>0 WHEN upper(trim("_s + c
           + u")) IN ('TRUE','YES','ON') THEN 1 WHEN upper(trim("_s + c + u")) IN ('FALSE','NO','OFF','') THEN 0 "
             "ELSE ifnull(CAST("_s + c + u" AS REAL)<>0, 0) END"_s;
}

} // namespace

namespace {

// The statements that make the `wanted` triggers (name, CREATE text) present: a trigger whose text
// differs is dropped and made again. `made` tells whether any was made.
QStringList bringTriggers(const std::vector<std::pair<QString, QString>>& wanted, const QHash<QString, QString>& present,
                          bool& made)
{
    QStringList sql;
    made = false;
    for (const auto& [name, create] : wanted) {
        // Names are looked up in upper case, but the text must match exactly, so one more column
        // in the list replaces the trigger.
        const auto it = present.constFind(db::asciiUpper(name));
        if (it != present.cend() && it.value() == create)
            continue;
        if (it != present.cend())
            sql << u"DROP TRIGGER "_s + quoted(name);
        sql << create;
        made = true;
    }
    return sql;
}

// The blanks a number loses at both ends: those QString::trimmed() drops from typed text, bar the
// rare Unicode spaces.
const QString kBlanks = u"char(32,9,10,11,12,13,160)"_s;

} // namespace

QStringList sqliteBooleanTriggerStatements(const QString& table, const QStringList& booleanColumns,
                                           const QHash<QString, QString>& present, bool existingRows)
{
    if (booleanColumns.isEmpty())
        return {};
    QStringList sets, outside, newOutside, names;
    for (const QString& col : booleanColumns) {
        sets << quoted(col) + u" = "_s + booleanValue(col);
        outside << quoted(col) + u" NOT IN (0,1)"_s;
        newOutside << u"NEW."_s + quoted(col) + u" NOT IN (0,1)"_s;
        names << quoted(col);
    }
    // A SQLite trigger cannot assign to NEW, so the body updates the row again by its rowid. One
    // value outside 0 and 1 sets all listed columns; good ones map to themselves. Writing -1 fires
    // it and stores 1, after which the condition is false, so the nested update does not loop.
    const QString body = u" WHEN "_s + newOutside.join(u" OR "_s) + u" BEGIN UPDATE "_s + quoted(table) + u" SET "_s
                         + sets.join(u", "_s) + u" WHERE rowid = NEW.rowid; END"_s;
    bool made = false;
    // SQLite ties a trigger to one event, hence the pair. The update one names its columns, so
    // statements that leave them alone do not fire it.
    QStringList sql = bringTriggers(
        {
            {table + u"_BIT_I"_s, u"CREATE TRIGGER "_s + quoted(table + u"_BIT_I"_s) + u" AFTER INSERT ON "_s + quoted(table) + body},
            {table + u"_BIT_U"_s, u"CREATE TRIGGER "_s + quoted(table + u"_BIT_U"_s) + u" AFTER UPDATE OF "_s
                                      + names.join(u", "_s) + u" ON "_s + quoted(table) + body},
        },
        present, made);
    // Old rows are repaired only when a trigger was made, so a table already up to date costs no
    // full update.
    if (made && existingRows)
        sql << u"UPDATE "_s + quoted(table) + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + outside.join(u" OR "_s);
    return sql;
}

QStringList numberColumns(const QVector<DdlColumn>& columns)
{
    QStringList r;
    // The whole name must match apart from case and outer blanks: EvrakNo counts, EVRAKNO2 does
    // not. The name is returned as written.
    for (const DdlColumn& c : columns)
        if (db::asciiUpper(c.name.trimmed()) == u"EVRAKNO"_s)
            r << c.name;
    return r;
}

QStringList sqliteNumberTriggerStatements(const QString& table, const QStringList& numberColumns,
                                          const QHash<QString, QString>& present, bool existingRows)
{
    if (numberColumns.isEmpty())
        return {};
    QStringList sets, untrimmed, newUntrimmed, names;
    for (const QString& col : numberColumns) {
        const QString c = quoted(col);
        // SQLite's one-argument trim removes spaces only, so the wider set is passed to strip
        // tabs, line breaks and no-break spaces too.
        sets << c + u" = trim("_s + c + u", "_s + kBlanks + u')';
        // Lengths, not texts: the column's collation could take blanks for equal.
        untrimmed << u"length("_s + c + u") <> length(trim("_s + c + u", "_s + kBlanks + u"))"_s;
        // ' 000099 ' has length 8 against 6 trimmed and fires; '000099' and NULL do not, so the
        // trigger's own update ends there.
        newUntrimmed << u"length(NEW."_s + c + u") <> length(trim(NEW."_s + c + u", "_s + kBlanks + u"))"_s;
        names << c;
    }
    const QString body = u" WHEN "_s + newUntrimmed.join(u" OR "_s) + u" BEGIN UPDATE "_s + quoted(table) + u" SET "_s
                         + sets.join(u", "_s) + u" WHERE rowid = NEW.rowid; END"_s;
    bool made = false;
    QStringList sql = bringTriggers(
        {
            {table + u"_NO_I"_s, u"CREATE TRIGGER "_s + quoted(table + u"_NO_I"_s) + u" AFTER INSERT ON "_s + quoted(table) + body},
            {table + u"_NO_U"_s, u"CREATE TRIGGER "_s + quoted(table + u"_NO_U"_s) + u" AFTER UPDATE OF "_s
                                     + names.join(u", "_s) + u" ON "_s + quoted(table) + body},
        },
        present, made);
    if (made && existingRows)
        sql << u"UPDATE "_s + quoted(table) + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + untrimmed.join(u" OR "_s);
    return sql;
}

QStringList mssqlNumberTriggerStatements(const QString& table, const QString& key, const QStringList& numberColumns,
                                         const QHash<QString, QString>& present, bool existingRows)
{
    // Without a key the trigger could not match the table to the rows in inserted, so nothing is
    // made.
    if (numberColumns.isEmpty() || key.isEmpty())
        return {};
    // The server's own trim (LTRIM/RTRIM) takes spaces; DATALENGTH counts the trailing ones that
    // its comparisons ignore.
    auto trimmed = [](const QString& c) { return u"LTRIM(RTRIM("_s + c + u"))"_s; };
    QStringList sets, oldSets, untrimmed, newUntrimmed, updated;
    for (const QString& col : numberColumns) {
        const QString c = quoted(col);
        sets << c + u" = "_s + trimmed(u"t."_s + c);
        oldSets << c + u" = "_s + trimmed(c);
        untrimmed << u"DATALENGTH("_s + c + u") <> DATALENGTH("_s + trimmed(c) + u')';
        newUntrimmed << u"DATALENGTH(i."_s + c + u") <> DATALENGTH("_s + trimmed(u"i."_s + c) + u')';
        updated << u"UPDATE("_s + c + u')';
    }
    const QString name = table + u"_NO"_s;
    // SQL Server fires once per statement, not per row, so the join on the key covers all rows of
    // inserted. UPDATE(column) is true on insert and when an update assigns the column; the WHERE
    // then picks rows whose length changes, such as nvarchar ' 000099 ' with 16 bytes against 12.
    const QString create = u"CREATE TRIGGER "_s + quoted(name) + u" ON "_s + table
                           + u" AFTER INSERT, UPDATE AS BEGIN SET NOCOUNT ON; IF "_s + updated.join(u" OR "_s)
                           + u" UPDATE t SET "_s + sets.join(u", "_s) + u" FROM "_s + table + u" t INNER JOIN inserted i ON t."_s
                           + quoted(key) + u" = i."_s + quoted(key) + u" WHERE "_s + newUntrimmed.join(u" OR "_s)
                           + u"; END"_s;
    bool made = false;
    QStringList sql = bringTriggers({{name, create}}, present, made);
    if (made && existingRows)
        sql << u"UPDATE "_s + table + u" SET "_s + oldSets.join(u", "_s) + u" WHERE "_s + untrimmed.join(u" OR "_s);
    return sql;
}

QHash<QString, QString> sqliteTriggers(db::Connection& c)
{
    QHash<QString, QString> r;
    auto st = c.query(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"_s);
    // Keys are upper-cased as bringTriggers looks them up, so the result can serve directly as
    // `present`.
    while (st->next())
        r.insert(db::asciiUpper(st->value(0).toString()), st->value(1).toString());
    return r;
}
