#pragma once
// The query component: SQL text (set, cleared, appended by lines) and bound parameters, opened on
// a shared connection or on a connection string of its own. post() writes the edit buffer to the
// base table (the first table after FROM unless set): INSERT of the assigned fields, or UPDATE of
// the assigned fields by key; only columns the table has are written, never joined aliases,
// tag-1 fields or calculated ones. An UPDATE or DELETE that hits no row is an error.
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"

namespace db {

class Dataset : public RowSet {
    Q_OBJECT
public:
    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection* c);                     // shared; not owned
    void setConnectionString(const QString& cs);           // a connection of its own
    Connection* connection();                              // opens the own connection on demand
    bool hasConnection() const { return m_shared || !m_connectionString.isEmpty(); }

    // SQL text
    const QStringList& sql() const { return m_sql; }
    QString sqlText() const { return m_sql.join(u'\n'); }
    void setSql(const QString& text);
    void clearSql();
    void addSql(const QString& line);
    // Bound values; they stay when the text is replaced (the SQL layer translates texts in place).
    void setParams(const QVariantList& params) { m_params = params; }
    const QVariantList& params() const { return m_params; }

    // A condition (in the open database's dialect) that the grid pushes into the query: the
    // statement then runs as SELECT * FROM (text) WHERE condition. Takes effect at the next open.
    void setFilterText(const QString& condition) { m_filterText = condition; }
    QString filterText() const { return m_filterText; }

    void setBaseTable(const QString& table)
    {
        m_baseTable = table;
        m_plan = {};
    }
    QString baseTable() const; // as set, or read from the text

protected:
    void doOpen(std::vector<QVariantList>& rows) override;
    void doPost(QVariantList& buffer, const std::vector<bool>& assigned, bool inserting,
                const QVariantList* original) override;
    void doDelete(const QVariantList& row) override;

private:
    // What post() and delete need of the base table, worked out at the first write after an open
    // and kept while the connection's schema stays the same: a long run of posts then pays
    // neither for reading the text nor for building the statement again.
    struct WritePlan {
        Connection* connection = nullptr;
        quint64 schemaGeneration = 0;
        const TableInfo* table = nullptr;
        std::vector<int> columnOf;    // per field: its column of the base table, -1 for none
        std::vector<bool> isKey;      // per column: it is the key column
        Field* keyField = nullptr;    // the field of the key column, if the result has it
        std::vector<int> columns[2];  // columns of the last INSERT [0] and UPDATE [1] text
        QString sql[2];
    };
    WritePlan& writePlan();
    const TableInfo& baseTableInfo();
    Field* keyField(const TableInfo& t) const;
    Connection* m_shared = nullptr;
    QString m_connectionString;
    std::unique_ptr<Connection> m_own;
    QStringList m_sql;
    QVariantList m_params;
    QString m_filterText;
    QString m_baseTable;
    WritePlan m_plan;
    std::vector<int> m_postColumns; // scratch of doPost
    std::vector<const QVariant*> m_postValues; // scratch of doPost
};

} // namespace db
