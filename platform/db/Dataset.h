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
    void setParams(const QVariantList& params) { m_params = params; }
    const QVariantList& params() const { return m_params; }

    // A condition (in the open database's dialect) that the grid pushes into the query: the
    // statement then runs as SELECT * FROM (text) WHERE condition. Takes effect at the next open.
    void setFilterText(const QString& condition) { m_filterText = condition; }
    QString filterText() const { return m_filterText; }

    void setBaseTable(const QString& table) { m_baseTable = table; }
    QString baseTable() const; // as set, or read from the text

protected:
    void doOpen(std::vector<QVariantList>& rows) override;
    void doPost(QVariantList& buffer, const std::vector<bool>& assigned, bool inserting,
                const QVariantList* original) override;
    void doDelete(const QVariantList& row) override;

private:
    const TableInfo& baseTableInfo();
    Field* keyField(const TableInfo& t) const;
    Connection* m_shared = nullptr;
    QString m_connectionString;
    std::unique_ptr<Connection> m_own;
    QStringList m_sql;
    QVariantList m_params;
    QString m_filterText;
    QString m_baseTable;
};

} // namespace db
