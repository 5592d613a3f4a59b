/*
 * Turns a filter text into a flat vector of nodes and tests rows by walking those nodes as a tree.
 * The parser descends from OR through AND and NOT to single comparisons, appends each node after
 * its children, and at the end copies the top one into slot 0, where evaluation starts. Nodes
 * refer to each other by index, so the links survive when the vector grows. Parsing leaves fields
 * as names; bind() must turn them into indexes before matches() is called on a filter that has
 * nodes, because the index starts at -1.
 */
#include "platform/db/GridFilter.h"

#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/RowSet.h"
#include "platform/db/SqlTokenizer.h"

using namespace Qt::Literals::StringLiterals;

namespace db {

// left and right are indexes into the same vector; Not uses left alone. join() and comparison()
// fill a Node by position, so reordering the members would change what they set.
struct GridFilter::Node {
    enum Kind { And, Or, Not, Compare, IsNull, Like } kind;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge } op = Eq;
    bool negated = false; // IS NOT NULL, NOT LIKE
    int left = -1, right = -1;
    QString fieldName;
    int field = -1;
    // The right-hand value of a Compare or the pattern of a Like; evaluating an IsNull does not
    // read it.
    QVariant literal;
};

namespace {

DbError malformed(const QString& text, const QString& why)
{
    return DbError(u"Süzgeç metni hatalı ("_s + why + u"): "_s + text);
}

// Keeps references to the text and the node vector, so both must outlive it.
class Parser {
public:
    Parser(const QString& text, std::vector<GridFilter::Node>& nodes) : m_text(text), m_nodes(nodes)
    {
        // Rejecting unterminated tokens here is what lets literal() cut one character off both
        // ends of a quoted text or a date. Blanks are dropped, so peek(1) is the next meaningful
        // token.
        for (const SqlToken& t : tokenizeSql(text, SqlLexMode::Jet)) {
            if (t.kind == SqlTokenKind::Comment || !t.terminated())
                throw malformed(text, u"kapanmamış ya da yorum içeren ifade"_s);
            if (t.kind != SqlTokenKind::Whitespace)
                m_toks.push_back(t);
        }
    }

    void parse()
    {
        // For "A=1 OR B=2" slot 0 is held free, the comparisons become nodes 1 and 2, and the Or
        // becomes node 3 with left 1 and right 2. Copying node 3 into slot 0 keeps those links
        // right, as no node changes its index.
        m_nodes.emplace_back(); // the root's place
        const int root = orExpr();
        // Tokens left over mean two expressions without an operator between them: "A=1 B=2" stops
        // at B.
        if (m_at < m_toks.size())
            fail(u"beklenmeyen '"_s + text(m_toks[m_at]) + u"'"_s);
        m_nodes[0] = m_nodes[size_t(root)];
    }

private:
    using Node = GridFilter::Node;

    [[noreturn]] void fail(const QString& why) const { throw malformed(m_text, why); }
    QString text(const SqlToken& t) const { return t.text(m_text).toString(); }
    // Null past the last token; word() and symbol() then answer false, so the grammar can look
    // ahead without testing for the end.
    const SqlToken* peek(size_t ahead = 0) const { return m_at + ahead < m_toks.size() ? &m_toks[m_at + ahead] : nullptr; }
    bool word(const char16_t* w, size_t ahead = 0) const
    {
        const SqlToken* t = peek(ahead);
        return t && sqlTokenIsWord(m_text, *t, w, Qt::CaseInsensitive);
    }
    bool symbol(char16_t ch, size_t ahead = 0) const
    {
        const SqlToken* t = peek(ahead);
        return t && sqlTokenIsSymbol(m_text, *t, ch);
    }
    int add(Node n)
    {
        m_nodes.push_back(std::move(n));
        return int(m_nodes.size()) - 1;
    }
    int join(Node::Kind kind, int left, int right) { return add(Node{kind, Node::Eq, false, left, right, {}, -1, {}}); }

    // A run of operands joined by one operator, left to right.
    int chain(const char16_t* op, Node::Kind kind, int (Parser::*operand)())
    {
        // Precedence comes from which operand method is passed in: "A=1 OR B=2 AND C=3" groups as
        // A=1 OR (B=2 AND C=3). Three operands of one operator nest to the left, as ((a op b) op
        // c).
        int left = (this->*operand)();
        while (word(op)) {
            ++m_at;
            left = join(kind, left, (this->*operand)());
        }
        return left;
    }
    int orExpr() { return chain(u"OR", Node::Or, &Parser::andExpr); }
    int andExpr() { return chain(u"AND", Node::And, &Parser::notExpr); }
    int notExpr()
    {
        // Binds tighter than AND: "NOT A=1 AND B=2" negates A=1 alone. The recursion accepts a
        // repeated NOT.
        if (word(u"NOT")) {
            ++m_at;
            return join(Node::Not, notExpr(), -1);
        }
        if (symbol(u'(')) {
            ++m_at;
            const int inner = orExpr();
            if (!symbol(u')'))
                fail(u"')' eksik"_s);
            ++m_at;
            return inner;
        }
        return comparison();
    }

    int comparison()
    {
        const SqlToken* t = peek();
        if (!t)
            fail(u"ifade eksik"_s);
        Node n{Node::Compare, Node::Eq, false, -1, -1, {}, -1, {}};
        n.fieldName = sqlTokenName(m_text, *t);
        if (n.fieldName.isEmpty())
            fail(u"alan adı bekleniyordu: '"_s + text(*t) + u"'"_s);
        ++m_at;
        if (word(u"IS")) {
            ++m_at;
            n.kind = Node::IsNull;
            if (word(u"NOT")) {
                n.negated = true;
                ++m_at;
            }
            if (!word(u"NULL"))
                fail(u"IS sonrası NULL bekleniyordu"_s);
            ++m_at;
            return add(std::move(n));
        }
        // NOT is consumed only when LIKE follows it; before anything else it stays in place and
        // op() reports it.
        if (word(u"NOT") && word(u"LIKE", 1)) {
            n.negated = true;
            ++m_at;
        }
        if (word(u"LIKE")) {
            ++m_at;
            n.kind = Node::Like;
            n.literal = literal();
            if (n.literal.typeId() != QMetaType::QString)
                fail(u"LIKE sonrası metin bekleniyordu"_s);
            return add(std::move(n));
        }
        n.op = op();
        n.literal = literal();
        // A null literal turns the node into a null test, with <> as the negated form. An ordering
        // against NULL has no such reading and is refused.
        if (n.literal.isNull()) { // "=NULL" and "<>NULL"
            if (n.op != Node::Eq && n.op != Node::Ne)
                fail(u"NULL yalnız = ve <> ile karşılaştırılır"_s);
            n.kind = Node::IsNull;
            n.negated = n.op == Node::Ne;
        }
        return add(std::move(n));
    }

    Node::Op op()
    {
        auto take = [this](char16_t ch) {
            if (!symbol(ch))
                return false;
            ++m_at;
            return true;
        };
        if (take(u'='))
            return Node::Eq;
        // "<>", "<=", ">=" are two symbols, written together
        const SqlToken* first = peek();
        // With blanks gone from the token list, only positions tell "<>" from "< >". The spaced
        // form is read as Lt, and literal() then fails on the ">".
        auto adjacent = [&](char16_t ch) { return symbol(ch) && peek()->pos == first->end(); };
        if (take(u'<')) {
            if (adjacent(u'>'))
                return ++m_at, Node::Ne;
            if (adjacent(u'='))
                return ++m_at, Node::Le;
            return Node::Lt;
        }
        if (take(u'>')) {
            if (adjacent(u'='))
                return ++m_at, Node::Ge;
            return Node::Gt;
        }
        fail(first ? u"karşılaştırma işleci bekleniyordu: '"_s + text(*first) + u"'"_s : u"işleç eksik"_s);
    }

    QVariant literal()
    {
        const SqlToken* t = peek();
        if (!t)
            fail(u"değer eksik"_s);
        // Moving on first makes peek() in the Symbol case look at the token after a minus sign.
        ++m_at;
        const QStringView s = t->text(m_text);
        switch (t->kind) {
        case SqlTokenKind::SingleQuoted:
            // A doubled quote stands for one: 'a''b' gives a'b.
            return s.sliced(1, s.size() - 2).toString().replace(u"''"_s, u"'"_s);
        case SqlTokenKind::DoubleQuoted:
            return s.sliced(1, s.size() - 2).toString().replace(u"\"\""_s, u"\""_s);
        case SqlTokenKind::DateLiteral:
            if (const auto d = parseJetDateText(s.sliced(1, s.size() - 2).trimmed()))
                return *d;
            fail(u"geçersiz tarih "_s + s.toString());
        case SqlTokenKind::Number:
            return number(s, false);
        case SqlTokenKind::Symbol:
            if (s == u"-"_s && peek() && peek()->kind == SqlTokenKind::Number)
                return number(m_toks[m_at++].text(m_text), true);
            break;
        case SqlTokenKind::Word:
            if (s.compare(u"NULL"_s, Qt::CaseInsensitive) == 0)
                return QVariant();
            if (s.compare(u"True"_s, Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(u"False"_s, Qt::CaseInsensitive) == 0)
                return false;
            break;
        default:
            break;
        }
        fail(u"değer bekleniyordu: '"_s + s.toString() + u"'"_s);
    }

    QVariant number(QStringView s, bool negative) const
    {
        bool ok = false;
        // Whole numbers stay integers. What does not fit, such as 1.5 or 9223372036854775808, is
        // read again as a double, with a point as the decimal sign.
        const qlonglong i = s.toLongLong(&ok);
        if (ok)
            return negative ? -i : i;
        const double d = s.toDouble(&ok);
        if (!ok)
            fail(u"geçersiz sayı "_s + s.toString());
        return negative ? -d : d;
    }

    const QString& m_text;
    std::vector<GridFilter::Node>& m_nodes;
    std::vector<SqlToken> m_toks;
    size_t m_at = 0;
};

} // namespace

// Defined here because the vector member needs the complete Node, which the header only declares.
GridFilter::GridFilter() = default;
GridFilter::~GridFilter() = default;
GridFilter::GridFilter(GridFilter&&) noexcept = default;
GridFilter& GridFilter::operator=(GridFilter&&) noexcept = default;

GridFilter GridFilter::parse(const QString& text)
{
    GridFilter f;
    // A blank text leaves no nodes, and matches() then accepts every row.
    if (!text.trimmed().isEmpty())
        Parser(text, f.m_nodes).parse();
    return f;
}

void GridFilter::bind(const RowSet& rows)
{
    // Slot 0 and the node it was copied from are both visited, so the root gets its index too.
    // And, Or and Not carry no name and are skipped.
    for (Node& n : m_nodes) {
        if (n.kind != Node::Compare && n.kind != Node::IsNull && n.kind != Node::Like)
            continue;
        n.field = rows.fieldIndex(n.fieldName);
        if (n.field < 0)
            throw DbError(u"Süzgeç metnindeki alan bulunamadı: "_s + n.fieldName);
    }
}

bool GridFilter::matches(const RowRef& row) const { return m_nodes.empty() || eval(0, row); }

bool GridFilter::eval(int i, const RowRef& row) const
{
    const Node& n = m_nodes[size_t(i)];
    switch (n.kind) {
    case Node::And:
        return eval(n.left, row) && eval(n.right, row);
    case Node::Or:
        return eval(n.left, row) || eval(n.right, row);
    case Node::Not:
        // Logic is two-valued: with A null, "A=1" is false, so "NOT A=1" is true.
        return !eval(n.left, row);
    case Node::IsNull:
        // Comparing the two flags covers both forms: a null cell passes IS NULL (true != false)
        // and fails IS NOT NULL (true != true).
        return row.cell(n.field).isNull() != n.negated;
    case Node::Like: {
        const QVariant& v = row.cell(n.field);
        // The null test comes first, so a null cell fails NOT LIKE as well as LIKE.
        return !v.isNull() && turkishLike(n.literal.toString(), row.value(n.field).toString()) != n.negated;
    }
    case Node::Compare: {
        // The cell as the row keeps it: a date stays a day number, compared as its date-time.
        const QVariant& v = row.cell(n.field);
        // Has to come before the operators: otherwise <> could hold for a null value.
        if (v.isNull())
            return false;
        const int c = compareFieldValues(row.field(n.field), v, n.literal);
        switch (n.op) {
        case Node::Eq: return c == 0;
        case Node::Ne: return c != 0;
        case Node::Lt: return c < 0;
        case Node::Gt: return c > 0;
        case Node::Le: return c <= 0;
        case Node::Ge: return c >= 0;
        }
    }
    }
    return false;
}

} // namespace db
