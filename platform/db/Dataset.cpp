#include "platform/db/Dataset.h"

#include "platform/db/SqlTokenizer.h"

using namespace Qt::Literals::StringLiterals;

namespace db {

Dataset::Dataset(QObject* parent) : RowSet(parent) {}
Dataset::~Dataset() = default;

void Dataset::setConnection(Connection* c)
{
    close();
    m_shared = c;
    m_connectionString.clear();
    m_own.reset();
    m_plan = {};
}

void Dataset::setConnectionString(const QString& cs)
{
    close();
    m_shared = nullptr;
    if (cs != m_connectionString)
        m_own.reset();
    m_connectionString = cs;
    m_plan = {};
}

Connection* Dataset::connection()
{
    if (m_shared)
        return m_shared;
    if (!m_own) {
        if (m_connectionString.isEmpty())
            throw DbError(u"Sorgunun bağlantısı yok."_s, sqlText());
        m_own = Connection::open(m_connectionString);
    }
    return m_own.get();
}

void Dataset::setSql(const QString& text)
{
    close();
    m_sql = QStringList{text};
    m_plan = {};
}

void Dataset::clearSql()
{
    close();
    m_sql.clear();
    m_plan = {};
}

void Dataset::addSql(const QString& line)
{
    close();
    m_sql << line;
    m_plan = {};
}

namespace {

// The table a plain SELECT reads first: the name after the first FROM outside parentheses.
// A UNION or a derived table has none.
QString firstFromTable(const QString& sql)
{
    const auto toks = tokenizeSql(sql);
    int depth = 0;
    QString table;
    for (size_t i = 0; i < toks.size(); ++i) {
        const SqlToken& t = toks[i];
        if (sqlTokenIsSymbol(sql, t, u'('))
            ++depth;
        else if (sqlTokenIsSymbol(sql, t, u')'))
            --depth;
        else if (depth == 0 && sqlTokenIsWord(sql, t, u"UNION", Qt::CaseInsensitive))
            return {};
        else if (depth == 0 && table.isEmpty() && sqlTokenIsWord(sql, t, u"FROM", Qt::CaseInsensitive)) {
            size_t j = i + 1;
            while (j < toks.size() && sqlTokenIsBlank(toks[j]))
                ++j;
            if (j >= toks.size())
                return {};
            if (toks[j].kind == SqlTokenKind::Word)
                table = toks[j].text(sql).toString();
            else if (toks[j].kind == SqlTokenKind::Bracketed)
                table = toks[j].text(sql).sliced(1, toks[j].len - 2).toString();
            else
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

void Dataset::doOpen(std::vector<QVariantList>& rows)
{
    QString text = sqlText();
    if (text.trimmed().isEmpty())
        throw DbError(u"Sorgunun SQL metni boş."_s);
    if (!m_filterText.trimmed().isEmpty())
        text = u"SELECT * FROM ("_s + text + u") flt WHERE "_s + m_filterText;
    auto st = connection()->query(text, m_params);
    const int n = st->columnCount();
    QStringList names, decl;
    for (int i = 0; i < n; ++i) {
        names << st->columnName(i);
        decl << st->columnDeclType(i);
    }
    std::vector<QVariantList> raw;
    std::vector<FieldType> sample(size_t(n), FieldType::String);
    bool first = true;
    while (st->next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r.append(st->value(i));
        if (first) {
            for (int i = 0; i < n; ++i) {
                const int t = r[i].typeId();
                sample[size_t(i)] = t == QMetaType::LongLong ? FieldType::Integer
                                    : t == QMetaType::Double ? FieldType::Float
                                                             : FieldType::String;
            }
            first = false;
        }
        raw.push_back(std::move(r));
    }
    const std::vector<int> cols = bindResultColumns(names, decl, sample);
    m_plan = {}; // the fields may have been made anew
    const int nf = fieldCount();
    bool sameColumns = nf == n;
    for (int i = 0; sameColumns && i < nf; ++i)
        sameColumns = cols[size_t(i)] == i;
    bool sameShape = sameColumns;
    for (int i = 0; sameShape && i < nf; ++i)
        sameShape = field(i)->dataType() != FieldType::DateTime && field(i)->dataType() != FieldType::Boolean;
    if (sameShape) { // values already in the fields' form
        rows = std::move(raw);
        return;
    }
    rows.reserve(raw.size());
    for (auto& r : raw) {
        if (sameColumns) { // each value stays in its place
            for (int i = 0; i < nf; ++i)
                r[i] = field(i)->convert(r[i]);
            rows.push_back(std::move(r));
            continue;
        }
        QVariantList out(nf);
        for (int i = 0; i < nf; ++i)
            if (cols[size_t(i)] >= 0)
                out[i] = field(i)->convert(r[cols[size_t(i)]]);
        rows.push_back(std::move(out));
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
    if (m_plan.table && m_plan.connection == c && m_plan.schemaGeneration == c->schemaGeneration())
        return m_plan;
    const TableInfo& t = baseTableInfo();
    WritePlan plan;
    plan.connection = c;
    plan.schemaGeneration = c->schemaGeneration();
    plan.table = &t;
    for (int i = 0; i < fieldCount(); ++i)
        plan.columnOf.push_back(t.indexOf(field(i)->fieldName()));
    for (const ColumnInfo& col : t.columns)
        plan.isKey.push_back(col.name.compare(t.keyColumn, Qt::CaseInsensitive) == 0);
    if (!t.keyColumn.isEmpty())
        plan.keyField = findField(t.keyColumn);
    m_plan = std::move(plan);
    return m_plan;
}

Field* Dataset::keyField(const TableInfo& t) const
{
    if (t.keyColumn.isEmpty())
        throw DbError(u"Tablonun anahtar alanı yok: "_s + t.name);
    Field* f = findField(t.keyColumn);
    if (!f)
        throw DbError(u"Anahtar alanı sorguda yok: "_s + t.keyColumn, sqlText());
    return f;
}

namespace {
QString bracket(const QString& name) { return u'[' + name + u']'; }

} // namespace

void Dataset::doPost(QVariantList& buffer, const std::vector<bool>& assigned, bool inserting,
                     const QVariantList* original)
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
        const QVariant& value = std::as_const(buffer)[i];
        if (plan.isKey[size_t(c)] && value.isNull())
            continue; // the engine numbers it
        cols.push_back(c);
        vals.push_back(&value);
    }
    if (!inserting && cols.empty())
        return;
    // A run of posts sets the same fields each time; its statement text is built once.
    const int kind = inserting ? 0 : 1;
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
            for (size_t i = 0; i < cols.size(); ++i)
                sql += (i ? u","_s : QString()) + bracket(t.columns[cols[i]].name) + u"=?"_s;
            sql += u" WHERE "_s + bracket(t.keyColumn) + u"=?"_s;
        }
        plan.sql[kind] = sql;
        plan.columns[kind] = cols;
    }
    const QString sql = plan.sql[kind];
    Connection* c = plan.connection;
    if (inserting) {
        c->execInPlace(sql, vals);
        if (Field* k = plan.keyField; k && buffer[k->index()].isNull())
            buffer[k->index()] = k->convert(c->lastInsertId());
        return;
    }
    const Field* k = keyField(t);
    const QVariant key = (*original)[k->index()];
    if (key.isNull())
        throw DbError(u"Kaydın anahtar değeri boş; güncellenemez."_s);
    vals.push_back(&key);
    if (c->execInPlace(sql, vals) == 0)
        throw DbError(u"Güncellenecek kayıt bulunamadı ("_s + t.name + u", "_s + t.keyColumn + u"="_s
                      + key.toString() + u"). Kayıt başka bir kullanıcı tarafından silinmiş olabilir."_s);
}

void Dataset::doDelete(const QVariantList& row)
{
    const TableInfo& t = *writePlan().table;
    const Field* k = keyField(t);
    const QVariant key = row[k->index()];
    if (connection()->exec(u"DELETE FROM "_s + bracket(t.name) + u" WHERE "_s + bracket(t.keyColumn) + u"=?"_s, {key})
        == 0)
        throw DbError(u"Silinecek kayıt bulunamadı ("_s + t.name + u", "_s + t.keyColumn + u"="_s + key.toString()
                      + u")."_s);
}

} // namespace db
