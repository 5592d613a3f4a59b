#pragma once
// A grid's filter text evaluated in memory against the rows of a RowSet, in the forms the
// grids write: field comparisons (=, <>, <, >, <=, >=), LIKE with % and _, "=NULL" / "<>NULL"
// and IS [NOT] NULL, #yyyy-mm-dd[ hh:nn:ss]# and #m/d/yyyy# dates, numbers, quoted texts, True/False, joined by
// AND / OR / NOT and parentheses. Fields are plain or bracketed names.
//
// Texts compare as compareValues does (Turkish, case-insensitive); a comparison with a null
// value is false except "=NULL" and IS NULL. A malformed text is a DbError at parse time, an
// unknown field one at bind time.
#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class RowSet;
class RowRef;

class GridFilter {
public:
    GridFilter();
    ~GridFilter();
    GridFilter(GridFilter&&) noexcept;
    GridFilter& operator=(GridFilter&&) noexcept;

    static GridFilter parse(const QString& text);
    // Resolves the field names against the row set's fields.
    void bind(const RowSet& rows);
    bool matches(const RowRef& row) const;
    bool isEmpty() const { return m_nodes.empty(); }

    struct Node;

private:
    bool eval(int node, const RowRef& row) const;
    std::vector<Node> m_nodes; // m_nodes[0] is the root
};

} // namespace db
