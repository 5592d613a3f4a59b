/*
 * Brings a database up to a stored table definition. start() finds the root row and caches the
 * column and index rows by table row id; CreateTable() then walks one level of tables over a
 * connection of its own, creating or completing each, and finishes with the document lock
 * triggers. A schema statement that fails is passed to report() and the run goes on, while
 * failures to connect or to read the definition reach the caller as exceptions. The three datasets
 * share a second connection, fMain, which connection() opens on demand.
 */
#include "core/data/zrk_dbase.h"

#include "core/data/BelgeKilidi.h"
#include "core/data/ConnStrings.h"
#include "core/data/SqlDialect.h"
#include "core/data/SqliteDdl.h"

#include <QCoreApplication>
#include <QSet>
#include <optional>

using namespace Qt::Literals::StringLiterals;

TfrmDBaseCreate::TfrmDBaseCreate(QObject* AOwner) : QObject(AOwner)
{
    // applicationDirPath() needs an application object. Without one the path stays empty and the
    // caller has to set it before start().
    if (QCoreApplication::instance())
        Ayar_FileDirName = QCoreApplication::applicationDirPath() + u"/db-zelvo-opt.fdata"_s;
    Ayar_TableName = u"info_zelvo_db_v3"_s;
    TableOnEk = u"VQ"_s;
    // isMsSql() compares only with "msSQL", so this default, like any other type word, takes the
    // embedded engine's branches.
    fConnInfo.vDb_Type = u"Access"_s;
}

TfrmDBaseCreate::~TfrmDBaseCreate()
{
    // Members are destroyed in reverse order of declaration, so fMain goes before the three
    // datasets. Detaching them here keeps them from pointing at a connection that is already gone.
    for (db::Dataset* d : {&adoSirket, &adoDonem, &adoUser})
        d->setConnection(nullptr);
}

QString TfrmDBaseCreate::getConnString() const
{
    const tDBaseConnInfo& c = fConnInfo;
    // The values are matched by position, so their order must follow the fields of the parameter
    // type. The stored vConnString is not read here; start() and CreateTable() overwrite it with
    // this result.
    return fnk_AnaBaglantiMetni({c.vDb_Type, c.vdbFileDir, c.vdbFileName, c.vdbFilePassword, c.vsql_serverName,
                                 c.vsql_dbName, c.vsql_userName, c.vsql_passWord, c.vsql_rbLoginInfo,
                                 c.vsql_CBInternetSQLAcik});
}

void TfrmDBaseCreate::report(const QString& kodu, const QString& aciklama)
{
    // The last report stays in fResultEvent even when no callback is set.
    fResultEvent = {kodu, aciklama};
    if (OnThreadEvent)
        OnThreadEvent(fResultEvent);
}

db::Connection& TfrmDBaseCreate::connection()
{
    // Opened at first use with the vConnString of that moment. Later changes to the connection
    // info have no effect here until fMain is reset by start() or closeConnection().
    if (!fMain)
        fMain = db::Connection::open(fConnInfo.vConnString);
    return *fMain;
}

void TfrmDBaseCreate::closeConnection()
{
    // The datasets let go of the connection before it is destroyed. They stay unbound afterwards,
    // and runQuery() binds each again when it is next used.
    for (db::Dataset* d : {&adoSirket, &adoDonem, &adoUser}) {
        d->close();
        d->setConnection(nullptr);
    }
    fMain.reset();
}

void TfrmDBaseCreate::start()
{
    fAyar_ConnString = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + Ayar_FileDirName + u";"_s
                       + u"Persist Security Info=False"_s;
    fConnInfo.vConnString = getConnString();
    fSchema = db::Connection::open(fAyar_ConnString);
    auto st = fSchema->query(u"Select * from "_s + Ayar_TableName + u" Where ana_createid=0 "_s);
    if (!st->next())
        throw db::DbError(u"Tablo tanımlarının kök satırı yok: "_s + Ayar_FileDirName);
    // "Select *" promises no column order, so the first column is only a fallback; a column named
    // createid, in any case, replaces it.
    fDataBaseId = st->value(0).toInt();
    for (int i = 0; i < st->columnCount(); ++i)
        if (st->columnName(i).compare(u"createid"_s, Qt::CaseInsensitive) == 0)
            fDataBaseId = st->value(i).toInt();
    report(u"START"_s, u"CONNECT STRING #"_s + fConnInfo.vConnString + u"\r"_s + u"Db TYpe : "_s + fConnInfo.vDb_Type);
    // Needs fDataBaseId from above, because the rows directly under the root are tables and must
    // be kept out of the column list.
    loadDefinitions();
    // Resetting makes connection() open with the string built above instead of handing back a
    // connection from an earlier start.
    fMain.reset();
    for (db::Dataset* d : {&adoSirket, &adoDonem, &adoUser})
        d->setConnection(&connection());
}

QString TfrmDBaseCreate::fnk_TipDonustur(const QString& fieldTuru)
{
    // Long text becomes NText, and the plain VarChar forms become NVARCHAR: "VarChar(50)" gives
    // "NVARCHAR(50)", while "VarChar(500)" first shrinks to 225 and gives "NVARCHAR(225)". Other
    // words come back in upper case, which the later exact comparisons with "ID" rely on.
    const QString t = fieldTuru.toUpper();
    for (const char16_t* w : {u"NVarChar(Max)", u"NVarChar(1000)", u"NVarChar(500)", u"VarChar(Max)"})
        if (t == QString::fromUtf16(w).toUpper())
            return u"NText"_s;
    QString r = t;
    for (const char16_t* w : {u"VarChar(1000)", u"VarChar(500)"})
        if (t == QString::fromUtf16(w).toUpper())
            r = u"VarChar(225)"_s;
    // "NVARCHAR(50)" starts with "NVARCHA", so it fails this test and does not get a second N.
    if (r.left(7).toUpper() == u"VARCHAR"_s)
        r.replace(u"VarCHar"_s, u"NVARCHAR"_s, Qt::CaseInsensitive);
    return r;
}

QString TfrmDBaseCreate::mssqlCreateTable(const QString& table)
{
    // SQL Server does not accept a table without columns, hence the placeholder; completeTable()
    // adds the defined ones afterwards.
    return u"CREATE TABLE "_s + table + u" (ZRKID  integer) "_s;
}

QString TfrmDBaseCreate::mssqlAddColumn(const QString& table, const QString& column, const QString& type,
                                        const QString& defaultValue)
{
    // The key is handled before the default, so a default given on an ID row is ignored. IDENTITY
    // lets the server number any rows already in the table.
    if (type == u"ID"_s)
        return u"ALTER TABLE "_s + table + u" ADD "_s + column + u" int IDENTITY (1, 1) NOT NULL  PRIMARY KEY "_s;
    if (!defaultValue.trimmed().isEmpty()) // existing rows take the default too, never NULL
        return u"ALTER TABLE "_s + table + u" ADD "_s + column + u" "_s + type + u" DEFAULT "_s + defaultValue
               + u" WITH VALUES "_s;
    return u"ALTER TABLE "_s + table + u" ADD "_s + column + u" "_s + type + u"  "_s;
}

QString TfrmDBaseCreate::indexName(const QString& table, const QStringList& columns)
{
    // Table VQ_X with columns a and b gives "IX_VQ_X_A_B". The column order is part of the name,
    // so reordering the columns in the definition makes a different index and the former one
    // counts as replaced.
    return u"IX_"_s + table + u'_' + db::asciiUpper(columns.join(u'_'));
}

int TfrmDBaseCreate::textWidth(const QString& type)
{
    const QString t = db::asciiUpper(type.trimmed());
    if (t == u"NTEXT"_s || t == u"TEXT"_s || t.endsWith(u"(MAX)"_s))
        return -1;
    if (!t.startsWith(u"NVARCHAR("_s) && !t.startsWith(u"VARCHAR("_s))
        return 0;
    const qsizetype open = t.indexOf(u'(');
    bool ok = false;
    // For "NVARCHAR(50)" the bracket is at 8 and the size is 12, so 2 characters are read from
    // position 9: 50. A width that is no number gives 0, and the column is then left alone.
    const int n = t.mid(open + 1, t.size() - open - 2).toInt(&ok);
    return ok && t.endsWith(u')') ? n : 0;
}

QStringList TfrmDBaseCreate::mssqlWideningStatements(const QString& table,
                                                     const QVector<std::pair<QString, QString>>& defined,
                                                     const QHash<QString, int>& current)
{
    QStringList sql;
    for (const auto& [column, type] : defined) {
        const int wanted = textWidth(type);
        const auto has = current.constFind(db::asciiUpper(column));
        if (wanted == 0 || has == current.constEnd() || *has == -1)
            continue;
        // Unbounded needs its own test because -1 is not greater than any real width. With 50 in
        // the table, a defined 100 or NTEXT yields a statement and a defined 30 yields none.
        if (wanted == -1 || wanted > *has)
            sql << u"ALTER TABLE "_s + table + u" ALTER COLUMN "_s + column + u" "_s + type + u" NULL"_s;
    }
    return sql;
}

QStringList TfrmDBaseCreate::replacedIndexes(const QString& table, const QStringList& existing,
                                             const QStringList& defined)
{
    // The closing underscore keeps VQ_A from claiming the indexes of VQ_AB, but "IX_VQ_A_B_C" of a
    // table VQ_A_B would still match. The caller must therefore pass only indexes that belong to
    // this table.
    const QString ours = db::asciiUpper(u"IX_"_s + table + u'_');
    QSet<QString> keep;
    for (const QString& d : defined)
        keep.insert(db::asciiUpper(d));
    QStringList replaced;
    for (const QString& e : existing) {
        const QString u = db::asciiUpper(e);
        if (u.startsWith(ours) && !keep.contains(u))
            replaced << e;
    }
    return replaced;
}

QString TfrmDBaseCreate::dropIndexStatement(bool msSql, const QString& table, const QString& index)
{
    // SQL Server index names belong to a table, so it has to be named; in SQLite they belong to
    // the whole database.
    return msSql ? u"DROP INDEX ["_s + index + u"] ON "_s + table : u"DROP INDEX IF EXISTS ["_s + index + u']';
}

void TfrmDBaseCreate::loadDefinitions()
{
    // Every column row and index row at once: the definition is small and read once per start.
    fColumns.clear();
    fIndexes.clear();
    auto st = fSchema->query(u"Select ana_createid, FieldAdi, FieldTuru, DefaultDeger from "_s + Ayar_TableName
                             + u" "_s + u"Where ana_createid<>0 and ana_createid<>? "_s + u"and Silindi=False "_s
                             + u"ORDER BY ana_createid, SN ASC ,createid ASC"_s,
                             {fDataBaseId});
    // Only the definition table "info_zelvo_db" keeps names as spelled. CreateTable() applies the
    // same test to table names, so the two must change together.
    const bool upper = Ayar_TableName != u"info_zelvo_db"_s;
    while (st->next()) {
        const QString name = st->value(1).toString();
        QString def = st->value(3).toString();
        // Quotes around a default are kept for SQL Server, where mssqlAddColumn() writes the value
        // into the statement as it stands.
        if (!isMsSql())
            def.remove(u'\'');
        fColumns[st->value(0).toInt()].push_back(
            {upper ? db::asciiUpper(name) : name, fnk_TipDonustur(st->value(2).toString()), def});
    }
    // The index table is optional. Without it fIndexes stays empty and ensureIndexes() has nothing
    // to make.
    if (!fSchema->tableInfo(Ayar_TableName + u"_index"_s))
        return;
    auto ix = fSchema->query(u"Select tablo_createid, Alanlar, Tekil from "_s + Ayar_TableName
                             + u"_index Where Silindi=False ORDER BY tablo_createid, SN"_s);
    while (ix->next())
        fIndexes[ix->value(0).toInt()].push_back({ix->value(1).toString().split(u','), ix->value(2).toInt() != 0});
}

void TfrmDBaseCreate::createMissingTable(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns)
{
    // The server gets the placeholder table and then one ALTER per column; the embedded engine
    // gets the whole table at once (it cannot add a key later).
    QString sql;
    if (isMsSql()) {
        sql = mssqlCreateTable(table);
    } else {
        QVector<DdlColumn> ddl;
        for (const ColumnRow& r : columns)
            ddl.push_back({r.name, r.type, r.defaultValue});
        sql = sqliteCreateTable(table, u"ZRKID"_s, ddl);
    }
    report(u"QUERY-TABLE"_s, sql);
    try {
        c.exec(sql);
    } catch (const db::DbError& e) {
        report(u"ERROR"_s, u"CREATE-TABLE# "_s + e.message());
    }
    report(u"CREATE-TABLE"_s, table);
    if (isMsSql()) {
        // completeTable() runs first, as an argument, and returns the columns that really exist,
        // so the triggers do not name one whose ALTER failed. The table is new, hence false for
        // existing rows.
        ensureNumberTriggers(c, table, columns, completeTable(c, table, columns), false);
        return;
    }
    // Here one statement carried all the columns, so all defined names count as present.
    QSet<QString> all;
    for (const ColumnRow& r : columns)
        all.insert(db::asciiUpper(r.name));
    ensureBooleanTriggers(c, table, columns, all, false);
    ensureNumberTriggers(c, table, columns, all, false);
}

void TfrmDBaseCreate::ensureBooleanTriggers(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns,
                                            const QSet<QString>& present, bool existingRows)
{
    QVector<DdlColumn> ddl;
    // A trigger naming a column that could not be added would fail and take the whole group with
    // it.
    for (const ColumnRow& r : columns)
        if (present.contains(db::asciiUpper(r.name)))
            ddl.push_back({r.name, r.type, r.defaultValue});
    runTriggerGroup(c, sqliteBooleanTriggerStatements(table, sqliteBooleanColumns(ddl), fTriggers, existingRows));
}

void TfrmDBaseCreate::ensureNumberTriggers(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns,
                                           const QSet<QString>& present, bool existingRows)
{
    QVector<DdlColumn> ddl;
    QString key;
    for (const ColumnRow& r : columns) {
        if (!present.contains(db::asciiUpper(r.name)))
            continue;
        ddl.push_back({r.name, r.type, r.defaultValue});
        if (r.type == u"ID"_s)
            key = r.name;
    }
    // Tables without a number column leave here, before the server is asked for their triggers.
    const QStringList numbers = numberColumns(ddl);
    if (numbers.isEmpty())
        return;
    if (!isMsSql()) {
        runTriggerGroup(c, sqliteNumberTriggerStatements(table, numbers, fTriggers, existingRows));
        return;
    }
    QHash<QString, QString> triggers;
    // The server's triggers are read for each table, while the embedded engine uses fTriggers,
    // filled once per run. If the read fails nothing is made, since an empty list would look like
    // a table without triggers.
    try {
        auto st = c.query(u"SELECT name, OBJECT_DEFINITION(object_id) FROM sys.triggers WHERE parent_id=OBJECT_ID(?)"_s,
                          {table});
        while (st->next())
            triggers.insert(db::asciiUpper(st->value(0).toString()), st->value(1).toString());
    } catch (const db::DbError& e) {
        report(u"ERROR"_s, u"CREATE-TRIGGER# "_s + e.message());
        return;
    }
    runTriggerGroup(c, mssqlNumberTriggerStatements(table, key, numbers, triggers, existingRows));
}

void TfrmDBaseCreate::runTriggerGroup(db::Connection& c, const QStringList& group)
{
    if (group.isEmpty())
        return;
    // A table's triggers and the fix-up of its old rows go in together or not at all: a half
    // set would leave the rows unfixed and the next run would not see anything missing.
    try {
        // On the embedded engine this sits inside the transaction held by CreateTable(), so a
        // failing group is undone without losing the work on other tables.
        db::Transaction savepoint(c);
        for (const QString& sql : group)
            c.exec(sql);
        savepoint.commit();
    } catch (const db::DbError& e) {
        report(u"ERROR"_s, u"CREATE-TRIGGER# "_s + e.message());
    }
}

QSet<QString> TfrmDBaseCreate::completeTable(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns)
{
    // When the table has no layout, for instance because its creation failed, the set starts empty
    // and an ALTER is tried for each column that can be added.
    QSet<QString> existing;
    if (const db::TableInfo* info = c.tableInfo(table))
        for (const auto& col : info->columns)
            existing.insert(db::asciiUpper(col.name));
    for (const ColumnRow& r : columns) {
        if (existing.contains(db::asciiUpper(r.name))) {
            report(u"CHECK-FIELD"_s, r.name + u" ZATEN VAR"_s);
            continue;
        }
        QString sql;
        if (isMsSql())
            sql = mssqlAddColumn(table, r.name, r.type, r.defaultValue);
        else if (r.type == u"ID"_s) {
            report(u"ERROR"_s, u"CREATE-FIELD# "_s + r.name + u": anahtar sütunu var olan tabloya eklenemez"_s);
            continue;
        } else
            sql = sqliteAddColumn(table, {r.name, r.type, r.defaultValue});
        try {
            c.exec(sql);
            // Recorded only after the statement succeeded, so callers get the real columns. A name
            // defined twice is found here the second time and skipped.
            existing.insert(db::asciiUpper(r.name));
        } catch (const db::DbError& e) {
            report(u"ERROR"_s, u"CREATE-FIELD# "_s + e.message());
        }
    }
    return existing;
}

void TfrmDBaseCreate::ensureIndexes(db::Connection& c, const QString& table, int tableRowId)
{
    // value() returns an empty list for a table without index rows, so the loop does not run.
    for (const auto& [cols, unique] : fIndexes.value(tableRowId)) {
        const QString name = indexName(table, cols);
        QStringList quoted;
        // "A, B" split at the comma leaves a blank before B, which would become part of the name
        // inside the brackets.
        for (const QString& col : cols)
            quoted << u'[' + db::asciiUpper(col.trimmed()) + u']';
        const QString create = (unique ? u"CREATE UNIQUE INDEX "_s : u"CREATE INDEX "_s);
        // The server check looks for the name in the whole database and works only because
        // indexName() includes the table. In the other branch the trailing blank is cut, so
        // "CREATE INDEX " and " IF NOT EXISTS" join with a single one.
        const QString sql = isMsSql()
                                ? u"IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = '"_s + name + u"') "_s
                                      + create + u'[' + name + u"] ON "_s + table + u" ("_s + quoted.join(u',')
                                      + u')'
                                : create.left(create.size() - 1) + u" IF NOT EXISTS ["_s + name + u"] ON ["_s + table
                                      + u"] ("_s + quoted.join(u',') + u')';
        try {
            c.exec(sql);
        } catch (const db::DbError& e) {
            report(u"ERROR"_s, u"CREATE-INDEX# "_s + e.message());
        }
    }
}

void TfrmDBaseCreate::widenColumns(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns)
{
    QHash<QString, int> current;
    auto st = c.query(u"SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS "
                      "WHERE TABLE_NAME=?"_s,
                      {table});
    while (st->next()) {
        // Only text columns are recorded; others stay missing and are therefore not altered. For
        // NVARCHAR(MAX) the server itself reports a length of -1, the same mark used here for
        // NTEXT.
        const QString kind = st->value(1).toString().toLower();
        if (kind == u"ntext"_s || kind == u"text"_s)
            current.insert(db::asciiUpper(st->value(0).toString()), -1);
        else if (kind == u"nvarchar"_s || kind == u"varchar"_s)
            current.insert(db::asciiUpper(st->value(0).toString()), st->value(2).toInt());
    }
    QVector<std::pair<QString, QString>> defined;
    for (const ColumnRow& r : columns)
        defined.push_back({r.name, r.type});
    const QStringList sql = mssqlWideningStatements(table, defined, current);
    if (sql.isEmpty())
        return;
    // A table's columns grow together or not at all.
    try {
        db::Transaction tx(c);
        for (const QString& q : sql) {
            report(u"QUERY-FIELD"_s, q);
            c.exec(q);
        }
        tx.commit();
        // The cached layout still holds the old widths, so it is dropped once the new ones are
        // committed.
        c.forgetSchema();
    } catch (const db::DbError& e) {
        report(u"ERROR"_s, u"ALTER-FIELD# "_s + e.message());
    }
}

QStringList TfrmDBaseCreate::definedIndexNames(const QString& table, int tableRowId) const
{
    // These names must come from the same indexName() that ensureIndexes() uses, or a live index
    // would be dropped and rebuilt on each run. An empty list makes every index with the table's
    // prefix count as replaced.
    QStringList names;
    for (const auto& ix : fIndexes.value(tableRowId))
        names << indexName(table, ix.first);
    return names;
}

void TfrmDBaseCreate::dropReplacedIndexes(db::Connection& c, const QString& table, int tableRowId)
{
    QStringList existing;
    // A table without a clustered index has a nameless row in sys.indexes, which the NULL test
    // leaves out. SQLite keeps the table name as it was first spelled, hence NOCASE.
    auto st = isMsSql() ? c.query(u"SELECT name FROM sys.indexes WHERE object_id=OBJECT_ID(?) AND name IS NOT NULL"_s,
                                  {table})
                        : c.query(u"SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE"_s,
                                  {table});
    while (st->next())
        existing << st->value(0).toString();
    for (const QString& ix : replacedIndexes(table, existing, definedIndexNames(table, tableRowId))) {
        const QString sql = dropIndexStatement(isMsSql(), table, ix);
        report(u"QUERY-INDEX"_s, sql);
        try {
            c.exec(sql);
        } catch (const db::DbError& e) {
            report(u"ERROR"_s, u"DROP-INDEX# "_s + e.message());
        }
    }
}

void TfrmDBaseCreate::CreateTable(bool vKokDizin, QString myTBLOnEki)
{
    if (myTBLOnEki.isEmpty())
        throw db::DbError(u"Tablo ön eki boş olamaz."_s);
    // "VQ" and "VQ_" lead to the same tables: a definition X becomes VQ_X either way.
    if (!myTBLOnEki.endsWith(u'_'))
        myTBLOnEki += u'_';
    if (!fSchema)
        throw db::DbError(u"Tablo tanımlarına bağlanılmadı (start)."_s);
    fConnInfo.vConnString = getConnString();
    auto c = db::Connection::open(fConnInfo.vConnString);
    // The wizard's queries share fMain: its cached table layouts must not hide what is made here.
    struct ForgetLayouts {
        db::Connection* shared;
        ~ForgetLayouts()
        {
            if (shared)
                shared->forgetSchema();
        }
    } forget{fMain.get()};
    QSet<QString> tableList;
    for (const QString& t : c->tableNames())
        tableList.insert(db::asciiUpper(t));

    struct TableRow {
        int id;
        QString baslik;
    };
    QVector<TableRow> tables;
    {
        auto st = fSchema->query(u"Select createid, baslik From "_s + Ayar_TableName + u" "_s
                                     + u"Where ana_createid=? "_s + u"and Silindi=False "_s + u"AND KokDizin=? "_s
                                     + u"ORDER BY SN ASC ,createid ASC "_s,
                                 {fDataBaseId, vKokDizin});
        // The rows are copied out and the query ends with this block, before any table is changed.
        while (st->next())
            tables.push_back({st->value(0).toInt(), st->value(1).toString()});
    }
    const bool upper = Ayar_TableName != u"info_zelvo_db"_s;
    QSet<QString> kilitTablolari;
    for (const QString& t : fnk_BelgeKilidiTablolari())
        kilitTablolari.insert(db::asciiUpper(myTBLOnEki + t));
    QHash<QString, QHash<QString, QString>> kilitSutunlari;
    // One transaction on the embedded engine: a statement that fails is reported and the run goes
    // on, and the file is written once instead of once per statement.
    std::optional<db::Transaction> tx;
    if (!isMsSql()) {
        tx.emplace(*c);
        // A snapshot of the file's triggers taken before the first change; the trigger steps below
        // work from it.
        fTriggers = sqliteTriggers(*c);
    }
    for (const TableRow& t : tables) {
        const QString name = myTBLOnEki + (upper ? db::asciiUpper(t.baslik) : t.baslik);
        const QVector<ColumnRow> columns = fColumns.value(t.id);
        if (tableList.contains(db::asciiUpper(name))) {
            report(u"CHECK-TABLE"_s, name + u" ZATEN VAR"_s);
            // Columns come first because the widening, the triggers and the indexes all refer to
            // them. Replaced indexes are dropped before ensureIndexes() makes the current ones.
            const QSet<QString> present = completeTable(*c, name, columns);
            if (isMsSql())
                widenColumns(*c, name, columns);
            else
                ensureBooleanTriggers(*c, name, columns, present, true);
            ensureNumberTriggers(*c, name, columns, present, true);
            dropReplacedIndexes(*c, name, t.id);
        } else {
            createMissingTable(*c, name, columns);
            // A second definition row with the same name then completes the table instead of
            // trying to create it again.
            tableList.insert(db::asciiUpper(name));
        }
        ensureIndexes(*c, name, t.id);
        if (kilitTablolari.contains(db::asciiUpper(name))) {
            // Collects the defined types, not the ones found in the database, for the lock
            // triggers made after the loop.
            QHash<QString, QString>& sutunlar = kilitSutunlari[db::asciiUpper(name)];
            for (const ColumnRow& r : columns)
                sutunlar.insert(db::asciiUpper(r.name), r.type);
        }
    }
    // Runs after the loop so that the tables of this level have been handled before the triggers
    // are attached.
    ensureDocumentLock(*c, myTBLOnEki, kilitSutunlari);
    if (tx)
        tx->commit();
}

void TfrmDBaseCreate::ensureDocumentLock(db::Connection& c, const QString& prefix,
                                         const QHash<QString, QHash<QString, QString>>& columns)
{
    // Made again only where the text differs, so an upgrade run brings old files up to date.
    for (const TBelgeKilidiTetikleyicisi& t : fnk_BelgeKilidiTetikleyicileri(prefix, isMsSql(), columns)) {
        try {
            if (isMsSql()) {
                // A missing trigger gives NULL, which reads as an empty string and differs from
                // the wanted text, so it is made.
                auto st = c.query(u"SELECT OBJECT_DEFINITION(OBJECT_ID(?))"_s, {t.ad});
                if (st->next() && st->value(0).toString() == t.metin)
                    continue;
                report(u"QUERY-TRIGGER"_s, t.ad);
                c.exec(u"IF OBJECT_ID(N'"_s + t.ad + u"', N'TR') IS NOT NULL DROP TRIGGER ["_s + t.ad + u']');
                // Sent on its own because SQL Server requires CREATE TRIGGER to be the first
                // statement of its batch.
                c.exec(t.metin);
                continue;
            }
            const auto it = fTriggers.constFind(db::asciiUpper(t.ad));
            if (it != fTriggers.cend() && it.value() == t.metin)
                continue;
            report(u"QUERY-TRIGGER"_s, t.ad);
            // Drop and create belong together: if the new text is rejected, the old trigger stays
            // in place.
            db::Transaction savepoint(c);
            if (it != fTriggers.cend())
                c.exec(u"DROP TRIGGER ["_s + t.ad + u']');
            c.exec(t.metin);
            savepoint.commit();
            // Updated only after the commit, so the snapshot does not list a trigger that was
            // rolled back.
            fTriggers.insert(db::asciiUpper(t.ad), t.metin);
        } catch (const db::DbError& e) {
            report(u"ERROR"_s, u"CREATE-TRIGGER# "_s + e.message());
        }
    }
}

bool TfrmDBaseCreate::runQuery(db::Dataset& adoOBJ)
{
    // The dataset keeps the translated text afterwards, and that is also the text carried by the
    // exception below.
    adoOBJ.replaceSqlKeepingParams(fnk_SQL_Suz(adoOBJ.sqlText(), fConnInfo.vDb_Type));
    try {
        // A dataset bound elsewhere keeps its connection. Opening the main one inside the try
        // gives a failed connect the same message form as a failed query.
        if (!adoOBJ.hasConnection())
            adoOBJ.setConnection(&connection());
        adoOBJ.open();
    } catch (const db::DbError& e) {
        throw db::DbError(u"Error Message :"_s + e.message(), adoOBJ.sqlText());
    }
    // Failure is told only by the exception; false is never returned.
    return true;
}
