/*
 * Runs a dataset's SQL on a shared or privately opened connection, loads the result into row
 * storage, and turns edits into INSERT, UPDATE and DELETE statements on one base table. Opening
 * wraps the text in the filter condition if there is one, takes a matching prefetched result or
 * queries the connection, then builds fields and rows. Writing goes through a cached plan that
 * maps fields to table columns and keeps the last statement texts. The plan points into the
 * connection's cached layouts and at the dataset's fields, so changes of connection, text or base
 * table, and every open, discard it.
 */
#include "platform/db/Dataset.h"

#include "platform/db/BackgroundRead.h"
#include "platform/db/SqlTokenizer.h"

using namespace Qt::Literals::StringLiterals;

namespace db {

Dataset::Dataset(QObject* parent) : RowSet(parent) {}
Dataset::~Dataset() = default;

void Dataset::setConnection(Connection* c)
{
    close();
    m_shared = c;
    // Taken while the connection is alive; its expiry is the only sign that the raw pointer may no
    // longer be used.
    m_sharedLifetime = c ? c->lifetime() : std::weak_ptr<const void>();
    m_connectionString.clear();
    m_own.reset();
    m_plan = {};
}

void Dataset::setConnectionString(const QString& cs)
{
    close();
    m_shared = nullptr;
    m_sharedLifetime.reset();
    // Setting the same string again keeps the private connection open, so only a different string
    // costs a reopen.
    if (cs != m_connectionString)
        m_own.reset();
    m_connectionString = cs;
    m_plan = {};
}

Connection* Dataset::connection()
{
    if (sharedAlive())
        return m_shared;
    // setConnection() cleared the connection string, so a dataset whose shared connection was
    // closed reaches the throw below instead of silently opening another database.
    if (m_shared) {
        // Closed under the dataset: its rows and write plan belong to that connection.
        m_shared = nullptr;
        m_plan = {};
    }
    if (!m_own) {
        if (m_connectionString.isEmpty())
            throw DbError(u"Sorgunun bağlantısı yok."_s, sqlText());
        m_own = Connection::open(m_connectionString);
    }
    return m_own.get();
}

void Dataset::setSql(const QString& text)
{
    // The order matters to callers: parameters must be set after the text, because they are
    // dropped here.
    replaceSqlKeepingParams(text);
    m_params.clear();
}

void Dataset::replaceSqlKeepingParams(const QString& text)
{
    close();
    m_sql = QStringList{text};
    m_plan = {};
}

void Dataset::clearSql()
{
    close();
    m_sql.clear();
    m_params.clear();
    m_plan = {};
}

void Dataset::addSql(const QString& line)
{
    close();
    m_sql << line;
    // Each added line drops the bound values, so setParams() belongs after the last addSql() call.
    m_params.clear();
    m_plan = {};
}

namespace {

Dataset::SqlTranslator& sqlTranslator()
{
    // One translator serves all datasets of the process; being a local static, it exists from the
    // first use on, whichever function asks first.
    static Dataset::SqlTranslator translator;
    return translator;
}

bool isBlankOrSemicolon(QStringView sql, const SqlToken& t) { return sqlTokenIsBlank(t) || sqlTokenIsSymbol(sql, t, u';'); }

// The first token after i that is no blank or comment; toks.size() when there is none.
size_t nextSolid(const std::vector<SqlToken>& toks, size_t i)
{
    // The increment comes first, so the token at i itself is never returned, and a call on the
    // last token yields toks.size(). Callers must check that before indexing.
    while (++i < toks.size() && sqlTokenIsBlank(toks[i])) {
    }
    return i;
}

} // namespace

void Dataset::setSqlTranslator(SqlTranslator translator) { sqlTranslator() = std::move(translator); }

QString Dataset::filteredSql(const QString& text, const QString& condition, SqlLexMode mode)
{
    const auto toks = tokenizeSql(text, mode);
    // The ORDER BY at depth 0, the last one, and whether the first SELECT takes TOP rows.
    int depth = 0;
    // Only depth 0 counts: an ORDER BY inside a subquery or an OVER (...) clause belongs to that
    // part and stays where it is.
    qsizetype orderPos = -1;
    bool top = false, seenSelect = false;
    for (size_t i = 0; i < toks.size(); ++i) {
        const SqlToken& t = toks[i];
        if (sqlTokenIsSymbol(text, t, u'('))
            ++depth;
        else if (sqlTokenIsSymbol(text, t, u')'))
            --depth;
        else if (depth != 0 || t.kind != SqlTokenKind::Word)
            continue;
        else if (!seenSelect && sqlTokenIsWord(text, t, u"SELECT", Qt::CaseInsensitive)) {
            seenSelect = true;
            // DISTINCT may stand before TOP, so "SELECT DISTINCT TOP 5" is recognized as well as
            // "SELECT TOP 5".
            size_t j = nextSolid(toks, i);
            if (j < toks.size() && sqlTokenIsWord(text, toks[j], u"DISTINCT", Qt::CaseInsensitive))
                j = nextSolid(toks, j);
            top = j < toks.size() && sqlTokenIsWord(text, toks[j], u"TOP", Qt::CaseInsensitive);
        } else if (sqlTokenIsWord(text, t, u"ORDER", Qt::CaseInsensitive)) {
            const size_t j = nextSolid(toks, i);
            if (j < toks.size() && sqlTokenIsWord(text, toks[j], u"BY", Qt::CaseInsensitive))
                orderPos = t.pos;
        }
    }
    // The statement's own end: trailing blanks, comments and semicolons stay out of the wrapper.
    qsizetype end = text.size();
    // Walks back from the end over tokens that carry no statement. For "SELECT * FROM T;" the end
    // becomes 15, the position of the semicolon, which would be a syntax error inside the
    // parentheses.
    for (auto it = toks.rbegin(); it != toks.rend() && isBlankOrSemicolon(text, *it); ++it)
        end = it->pos;
    QString inner = text.left(end), order;
    if (orderPos >= 0 && !top) {
        // Outside the derived table, "T.FIELD" names the result column FIELD.
        const QString clause = text.sliced(orderPos, end - orderPos);
        const auto ctoks = tokenizeSql(clause, mode);
        // Drops each qualifier with its dot: "ORDER BY T.NAME, A.ID DESC" becomes "ORDER BY NAME,
        // ID DESC". In "dbo.T.NAME" the loop lands on T next and drops it too, leaving NAME.
        for (size_t i = 0; i < ctoks.size(); ++i) {
            const bool qualifier = (ctoks[i].kind == SqlTokenKind::Word || ctoks[i].kind == SqlTokenKind::Bracketed)
                                   && i + 2 < ctoks.size() && sqlTokenIsSymbol(clause, ctoks[i + 1], u'.')
                                   && (ctoks[i + 2].kind == SqlTokenKind::Word
                                       || ctoks[i + 2].kind == SqlTokenKind::Bracketed);
            if (qualifier)
                ++i; // skips the name and its dot
            else
                order += ctoks[i].text(clause);
        }
        inner = text.left(orderPos);
    }
    // The line break before the last parenthesis keeps a line comment ending the condition from
    // swallowing it. "SELECT ID FROM T ORDER BY T.ID" with "ID>5" gives SELECT * FROM (SELECT ID
    // FROM T) flt WHERE (ID>5) ORDER BY ID, line breaks aside.
    return u"SELECT * FROM ("_s + inner + u"\n) flt WHERE ("_s + condition + u"\n)"_s + (order.isEmpty() ? QString() : u' ' + order);
}

namespace {

// The table a plain SELECT reads first: the name after the first FROM outside parentheses.
// A UNION or a derived table has none.
QString firstFromTable(const QString& sql)
{
    const auto toks = tokenizeSql(sql);
    int depth = 0;
    QString table;
    // The scan goes on after the table is found, since a later UNION at depth 0 still makes the
    // answer empty. For "SELECT (SELECT MAX(X) FROM B) FROM A" the inner FROM is at depth 1, so
    // the result is A.
    for (size_t i = 0; i < toks.size(); ++i) {
        const SqlToken& t = toks[i];
        if (sqlTokenIsSymbol(sql, t, u'('))
            ++depth;
        else if (sqlTokenIsSymbol(sql, t, u')'))
            --depth;
        else if (depth == 0 && sqlTokenIsWord(sql, t, u"UNION", Qt::CaseInsensitive))
            return {};
        else if (depth == 0 && table.isEmpty() && sqlTokenIsWord(sql, t, u"FROM", Qt::CaseInsensitive)) {
            const size_t j = nextSolid(toks, i);
            if (j >= toks.size())
                return {};
            // An opening parenthesis has no name, which is how a derived table ends up with an
            // empty result.
            table = sqlTokenName(sql, toks[j]);
            if (table.isEmpty())
                return {};
            i = j;
        }
    }
    return table;
}

} // namespace

QString Dataset::baseTable() const
{
    if (!m_baseTable.isEmpty())
        return m_baseTable;
    return firstFromTable(sqlText());
}

void Dataset::doOpen(RowStore& rows)
{
    QString text = sqlText();
    if (text.trimmed().isEmpty())
        throw DbError(u"Sorgunun SQL metni boş."_s);
    if (!m_filterText.trimmed().isEmpty()) {
        const SqlTranslator& translate = sqlTranslator();
        const QString kind = connection()->kind();
        text = filteredSql(text, translate ? translate(m_filterText, kind) : m_filterText,
                           kind == QString::fromUtf16(kKindMsSql) ? SqlLexMode::Sqlite : SqlLexMode::Jet);
    }
    // Moved out before the comparison, so a result that does not match is dropped too and cannot
    // serve a later open. The local pointer keeps it alive while its cursor is read.
    const std::shared_ptr<const ReadResult> prefetched = std::move(m_prefetched);
    m_prefetched.reset();
    // The comparison uses the text after filtering, so a result read for the unfiltered statement
    // is not taken once a filter is set.
    auto st = prefetched && prefetched->sql() == text && prefetched->params() == m_params ? prefetched->cursor()
                                                                             : connection()->query(text, m_params);
    const int n = st->columnCount();
    QStringList names, decl;
    for (int i = 0; i < n; ++i) {
        names << st->columnName(i);
        decl << st->columnDeclType(i);
    }
    // Fields without a declared type take theirs from the first row's values.
    bool more = st->next();
    std::vector<FieldType> sample(size_t(n), FieldType::String);
    // A null in the first row, or a result without rows, leaves the sample at String.
    for (int i = 0; more && i < n; ++i) {
        const int t = st->value(i).typeId();
        sample[size_t(i)] = t == QMetaType::LongLong ? FieldType::Integer
                            : t == QMetaType::Double ? FieldType::Float
                                                     : FieldType::String;
    }
    // Gives for each field its result column, or a negative number for a field without one, whose
    // cells start as null.
    const std::vector<int> cols = bindResultColumns(names, decl, sample);
    m_plan = {}; // the fields may have been made anew
    const int nf = fieldCount();
    rows.reset(nf);
    std::vector<const Field*> fields(static_cast<size_t>(nf));
    for (int i = 0; i < nf; ++i)
        fields[size_t(i)] = field(i);
    const Statement& result = *st;
    // The first row was already fetched for sampling and the statement only moves forward, so the
    // loop handles that row before it calls next().
    for (; more; more = st->next()) {
        const MutableRow row = rows.appendMade([&](int i) {
            const int c = cols[size_t(i)];
            return c >= 0 ? result.value(c) : QVariant();
        });
        for (int i = 0; i < nf; ++i)
            fields[size_t(i)]->toCell(row[size_t(i)]);
    }
}

const TableInfo& Dataset::baseTableInfo()
{
    const QString table = baseTable();
    if (table.isEmpty())
        throw DbError(u"Bu sorgunun yazılacağı tablo belli değil."_s, sqlText());
    const TableInfo* t = connection()->tableInfo(table);
    if (!t)
        throw DbError(u"Tablo bulunamadı: "_s + table, sqlText());
    return *t;
}

Dataset::WritePlan& Dataset::writePlan()
{
    Connection* c = connection();
    // The table pointer is valid only while the schema generation holds, so a changed generation
    // forces a new plan.
    if (m_plan.table && m_plan.connection == c && m_plan.schemaGeneration == c->schemaGeneration())
        return m_plan;
    const TableInfo& t = baseTableInfo();
    WritePlan plan;
    plan.connection = c;
    // Read after baseTableInfo(), because looking up the table may itself drop stale layouts and
    // change the generation.
    plan.schemaGeneration = c->schemaGeneration();
    plan.table = &t;
    for (int i = 0; i < fieldCount(); ++i)
        plan.columnOf.push_back(t.indexOf(field(i)->fieldName()));
    for (int c = 0; c < int(t.columns.size()) && plan.keyColumn < 0; ++c)
        if (t.columns[size_t(c)].name.compare(t.keyColumn, Qt::CaseInsensitive) == 0)
            plan.keyColumn = c;
    // A missing key field is not an error yet: inserts work without one, and only updates and
    // deletes call keyField(), which throws.
    if (!t.keyColumn.isEmpty())
        plan.keyField = findField(t.keyColumn);
    m_plan = std::move(plan);
    return m_plan;
}

Field* Dataset::keyField(const WritePlan& plan) const
{
    const TableInfo& t = *plan.table;
    if (t.keyColumn.isEmpty())
        throw DbError(u"Tablonun anahtar alanı yok: "_s + t.name);
    if (!plan.keyField)
        throw DbError(u"Anahtar alanı sorguda yok: "_s + t.keyColumn, sqlText());
    return plan.keyField;
}

namespace {
// Brackets let names with spaces or reserved words stand as identifiers.
QString bracket(const QString& name) { return u'[' + name + u']'; }

} // namespace

void Dataset::doPost(MutableRow buffer, const std::vector<bool>& assigned, bool inserting, Row original)
{
    WritePlan& plan = writePlan();
    const TableInfo& t = *plan.table;
    std::vector<int>& cols = m_postColumns;
    cols.clear();
    std::vector<const QVariant*>& vals = m_postValues; // bound where they are: the buffer outlives the run
    vals.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = field(i);
        if (!assigned[size_t(i)] || f->kind() != FieldKind::Data || f->tag() == 1)
            continue;
        const int c = plan.columnOf[size_t(i)];
        if (c < 0)
            continue;
        const QVariant& value = buffer[size_t(i)];
        // Skipped for updates too, so an UPDATE never sets the key to null.
        if (c == plan.keyColumn && value.isNull())
            continue; // the engine numbers it
        cols.push_back(c);
        vals.push_back(&value);
    }
    // An update without writable changes succeeds without touching the database, while an insert
    // without any still creates a row through DEFAULT VALUES.
    if (!inserting && cols.empty())
        return;
    // A run of posts sets the same fields each time; its statement text is built once.
    const int kind = inserting ? 0 : 1;
    // Comparing the column list is enough, because the table is fixed for the life of a plan. The
    // unchanged text also lets the connection reuse its prepared statement.
    if (plan.sql[kind].isEmpty() || plan.columns[kind] != cols) {
        QString sql;
        if (inserting && cols.empty()) {
            sql = u"INSERT INTO "_s + bracket(t.name) + u" DEFAULT VALUES"_s;
        } else if (inserting) {
            QStringList names;
            for (int c : cols)
                names << bracket(t.columns[c].name);
            QString marks = u"?"_s;
            for (size_t i = 1; i < cols.size(); ++i)
                marks += u",?"_s;
            sql = u"INSERT INTO "_s + bracket(t.name) + u" ("_s + names.join(u',') + u") VALUES ("_s + marks + u')';
        } else {
            sql = u"UPDATE "_s + bracket(t.name) + u" SET "_s;
            // Columns 2 and 4 named A and B give "[A]=?,[B]=?"; the marks follow the order of
            // vals, with the key's mark last.
            for (size_t i = 0; i < cols.size(); ++i)
                sql += (i ? u","_s : QString()) + bracket(t.columns[cols[i]].name) + u"=?"_s;
            sql += u" WHERE "_s + bracket(t.keyColumn) + u"=?"_s;
        }
        plan.sql[kind] = sql;
        plan.columns[kind] = cols;
    }
    const QString& sql = plan.sql[kind];
    Connection* c = plan.connection;
    if (inserting) {
        c->execInPlace(sql, vals);
        // Puts the number the engine assigned into the edit buffer, so the new row can later be
        // updated or deleted by its key.
        if (Field* k = plan.keyField; k && buffer[size_t(k->index())].isNull())
            buffer[size_t(k->index())] = k->convert(c->lastInsertId());
        return;
    }
    const Field* k = keyField(plan);
    // The key comes from the row before editing: if it was changed from 5 to 7, the statement sets
    // 7 where the key is 5. The local copy must live until execInPlace() returns, since only its
    // address is bound.
    const QVariant key = original[size_t(k->index())];
    if (key.isNull())
        throw DbError(u"Kaydın anahtar değeri boş; güncellenemez."_s);
    vals.push_back(&key);
    if (c->execInPlace(sql, vals) == 0)
        throw DbError(u"Güncellenecek kayıt bulunamadı ("_s + t.name + u", "_s + t.keyColumn + u"="_s
                      + key.toString() + u"). Kayıt başka bir kullanıcı tarafından silinmiş olabilir."_s);
}

void Dataset::doDelete(Row row)
{
    const WritePlan& plan = writePlan();
    const TableInfo& t = *plan.table;
    const Field* k = keyField(plan);
    // A null key equals no row in SQL, so such a delete changes nothing and ends in the error
    // below.
    const QVariant key = row[size_t(k->index())];
    if (connection()->exec(u"DELETE FROM "_s + bracket(t.name) + u" WHERE "_s + bracket(t.keyColumn) + u"=?"_s, {key})
        == 0)
        throw DbError(u"Silinecek kayıt bulunamadı ("_s + t.name + u", "_s + t.keyColumn + u"="_s + key.toString()
                      + u")."_s);
}

} // namespace db
