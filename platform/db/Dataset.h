#pragma once
// The query component: SQL text (set, cleared, appended by lines) and bound parameters, opened on
// a shared connection or on a connection string of its own. post() writes the edit buffer to the
// base table (the first table after FROM unless set): INSERT of the assigned fields, or UPDATE of
// the assigned fields by key; only columns the table has are written, never joined aliases,
// tag-1 fields or calculated ones. An UPDATE or DELETE that hits no row is an error.
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/SqlTokenizer.h"

#include <memory>

namespace db {

class ReadResult;

class Dataset : public RowSet {
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // A shared connection is not owned; once it is closed the dataset has none (a program that
    // reconnects binds its lists again, never to the closed one).
    void setConnection(Connection* c);
    void setConnectionString(const QString& cs);           // a connection of its own
    Connection* connection();                              // opens the own connection on demand
    bool hasConnection() const { return sharedAlive() || !m_connectionString.isEmpty(); }

    // SQL text. A new text starts with no parameters: setSql, clearSql and addSql drop the
    // bound values, which belonged to the former text.
    const QStringList& sql() const { return m_sql; }
    QString sqlText() const { return m_sql.join(u'\n'); }
    void setSql(const QString& text);
    void clearSql();
    void addSql(const QString& line);
    // The same statement in another form (the SQL layer's dialect translation): the text is
    // replaced and the bound values stay.
    void replaceSqlKeepingParams(const QString& text);
    void setParams(const QVariantList& params) { m_params = params; }
    const QVariantList& params() const { return m_params; }

    // A condition in the program's SQL dialect that is pushed into the query: the statement
    // then runs as SELECT * FROM (text) flt WHERE condition, the condition translated by the
    // installed translator for the connection's kind. A trailing ORDER BY of the text moves
    // after the condition (a derived table may not be ordered on SQL Server), unless the text
    // starts with TOP, whose rows the order picks. Takes effect at the next open.
    void setFilterText(const QString& condition) { m_filterText = condition; }
    QString filterText() const { return m_filterText; }
    // The SQL layer's dialect translation (text, connection kind) for filter conditions; the
    // program's data module installs it. Without one, conditions run as written.
    using SqlTranslator = std::function<QString(const QString& text, const QString& kind)>;
    static void setSqlTranslator(SqlTranslator translator);
    // The statement doOpen runs for this text and filter condition (already translated), read
    // as the open database's dialect ("--" is a comment on SQL Server, two minus signs in Jet).
    static QString filteredSql(const QString& text, const QString& condition, SqlLexMode mode = SqlLexMode::Jet);

    // A result read elsewhere for this dataset's statement (platform/db/BackgroundRead.h): the
    // next open takes its rows instead of running the statement when it was read for the very
    // text and parameters that open would run; otherwise the open runs the statement as always.
    // Used by one open only.
    void setPrefetched(std::shared_ptr<const ReadResult> result) { m_prefetched = std::move(result); }

    void setBaseTable(const QString& table)
    {
        m_baseTable = table;
        m_plan = {};
    }
    QString baseTable() const; // as set, or read from the text

protected:
    void doOpen(RowStore& rows) override;
    void doPost(MutableRow buffer, const std::vector<bool>& assigned, bool inserting, Row original) override;
    void doDelete(Row row) override;

private:
    // What post() and delete need of the base table, worked out at the first write after an open
    // and kept while the connection's schema stays the same: a long run of posts then pays
    // neither for reading the text nor for building the statement again.
    struct WritePlan {
        Connection* connection = nullptr;
        quint64 schemaGeneration = 0;
        const TableInfo* table = nullptr;
        std::vector<int> columnOf;    // per field: its column of the base table, -1 for none
        int keyColumn = -1;           // the key column of the base table, -1 for none
        Field* keyField = nullptr;    // the field of the key column, if the result has it
        std::vector<int> columns[2];  // columns of the last INSERT [0] and UPDATE [1] text
        QString sql[2];
    };
    WritePlan& writePlan();
    const TableInfo& baseTableInfo();
    // The plan's key field; throws when the table has no key or the result lacks it.
    Field* keyField(const WritePlan& plan) const;
    bool sharedAlive() const { return m_shared && !m_sharedLifetime.expired(); }
    Connection* m_shared = nullptr;
    std::weak_ptr<const void> m_sharedLifetime;
    QString m_connectionString;
    std::unique_ptr<Connection> m_own;
    QStringList m_sql;
    QVariantList m_params;
    QString m_filterText;
    QString m_baseTable;
    std::shared_ptr<const ReadResult> m_prefetched;
    WritePlan m_plan;
    std::vector<int> m_postColumns; // scratch of doPost
    std::vector<const QVariant*> m_postValues; // scratch of doPost
};

} // namespace db
