/*
 * Rewrites a Jet SQL text for SQLite by collecting edits against the original positions and
 * splicing them in at the end, so text outside the edits is copied unchanged. One pass over the
 * tokens replaces dates, operators and function names where it meets them. TOP has to become a
 * LIMIT at the far end of its SELECT, so the pass also keeps a stack of parenthesis levels with
 * the SELECT branches found in each. A level's TOPs are settled when that level closes, at a
 * semicolon or at the end of the text.
 */
#include "platform/db/JetAdapter.h"

#include "platform/db/JetDate.h"
#include "platform/db/SqlTokenizer.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Replaces len characters at pos of the original text; a len of 0 inserts, an empty text deletes.
struct Edit {
    qsizetype pos;
    qsizetype len;
    QString text;
};

// A day number as SQL text; a negative one in parentheses (see the header).
QString dayNumberText(QDate date, QTime time)
{
    return negativeInParentheses(jetDateNumberText(toJetDate(date, time)));
}

// One SELECT at one parenthesis level; a UNION has several at the same level.
struct Branch {
    // Where the wrapper of a limited UNION branch is inserted.
    qsizetype selectPos = 0;
    qsizetype bodyEnd = 0;      // end of its last meaningful token so far
    qsizetype beforeOrder = -1; // bodyEnd when its last ORDER BY started
    qsizetype topPos = -1;      // "TOP n" and the blanks after it
    qsizetype topEnd = -1;
    QStringView count;
    // Cleared at UNION, EXCEPT or INTERSECT, so that the next SELECT on the level starts a new
    // branch.
    bool open = true;
};

// Holds a view of the SQL and a reference to the Boolean test, so neither may go away before run()
// returns.
class Adapter
{
public:
    Adapter(QStringView sql, const BooleanColumnTest& isBooleanColumn)
        : m_sql(sql), m_t(tokenizeSql(sql, SqlLexMode::Jet)), m_isBoolean(isBooleanColumn)
    {
    }

    QString run(const QString& original);

private:
    // Moves at least one token on, and the result may lie past the end; check it with isWord() or
    // isSymbol(), which test the range, before indexing.
    std::size_t nextSig(std::size_t i) const
    {
        ++i;
        while (i < m_t.size() && sqlTokenIsBlank(m_t[i]))
            ++i;
        return i;
    }
    bool isWord(std::size_t i, QStringView w) const
    {
        return i < m_t.size() && sqlTokenIsWord(m_sql, m_t[i], w, Qt::CaseInsensitive);
    }
    bool isSymbol(std::size_t i, char16_t c) const
    {
        return i < m_t.size() && sqlTokenIsSymbol(m_sql, m_t[i], c);
    }
    bool branchOpen() const
    {
        // The size test ensures that the last branch belongs to this level and not to an enclosing
        // SELECT; it also keeps back() off an empty vector.
        return m_branches.size() > m_groups.back() && m_branches.back().open;
    }
    void markSig(const SqlToken& tok)
    {
        if (branchOpen())
            m_branches.back().bodyEnd = tok.end();
    }

    std::size_t prevSig(std::size_t i) const
    {
        while (i > 0) {
            --i;
            if (!sqlTokenIsBlank(m_t[i]))
                return i;
        }
        // The token count means there is none before, which endsOperand() takes as no operand.
        return m_t.size();
    }
    bool endsOperand(std::size_t i) const;
    bool joinsText(std::size_t plus) const;

    void openBranch(std::size_t i);
    bool tryCDate(std::size_t& i);
    void finishGroup();
    bool isName(std::size_t i) const
    {
        return i < m_t.size() && m_t[i].terminated()
               && (m_t[i].kind == SqlTokenKind::Word || m_t[i].kind == SqlTokenKind::Bracketed);
    }
    bool endsOrderTerm(std::size_t i) const;
    void orderBooleansAsJet(std::size_t by);

    QStringView m_sql;
    std::vector<SqlToken> m_t;
    const BooleanColumnTest& m_isBoolean;
    std::vector<Edit> m_edits;
    std::vector<Branch> m_branches;
    // The 0 is the outermost level. It is never popped, so back() is valid throughout.
    std::vector<std::size_t> m_groups{0}; // first branch index of each open parenthesis level
};

// True when token i can end the left operand of a binary operator.
bool Adapter::endsOperand(std::size_t i) const
{
    if (i >= m_t.size())
        return false;
    switch (m_t[i].kind) {
    case SqlTokenKind::Number:
    case SqlTokenKind::SingleQuoted:
    case SqlTokenKind::DoubleQuoted:
    case SqlTokenKind::Bracketed:
        return true;
    case SqlTokenKind::Symbol:
        return isSymbol(i, u')');
    case SqlTokenKind::Word:
        // After one of these words a + is a sign, not an operator; other words are taken as names
        // that yield a value.
        for (QStringView kw : {u"SELECT", u"WHERE", u"AND", u"OR", u"NOT", u"ON", u"HAVING", u"BY", u"IN", u"IS",
                               u"LIKE", u"BETWEEN", u"CASE", u"WHEN", u"THEN", u"ELSE", u"SET", u"AS"}) {
            if (isWord(i, kw))
                return false;
        }
        return true;
    default:
        return false;
    }
}

// A binary + with a text literal on either side joins texts in Jet (and in SQL Server);
// SQLite would add the two as numbers ('CİRO: ' + UNVAN gives 0).
bool Adapter::joinsText(std::size_t plus) const
{
    // Only the tokens right beside the + count. In A + 'x' + B both signs touch the literal, so
    // both become ||.
    const std::size_t before = prevSig(plus);
    if (!endsOperand(before))
        return false;
    const std::size_t after = nextSig(plus);
    return m_t[before].kind == SqlTokenKind::SingleQuoted
           || (after < m_t.size() && m_t[after].kind == SqlTokenKind::SingleQuoted);
}

// Starts a branch and notes its TOP when that is a plain digit count, bare or in parentheses, as
// in TOP 5 or TOP (5). TOP with PERCENT or with an expression is left in the text.
void Adapter::openBranch(std::size_t i)
{
    Branch b;
    b.selectPos = m_t[i].pos;
    b.bodyEnd = m_t[i].end();

    std::size_t j = nextSig(i);
    if (isWord(j, u"ALL") || isWord(j, u"DISTINCT") || isWord(j, u"DISTINCTROW"))
        j = nextSig(j);
    if (isWord(j, u"TOP")) {
        std::size_t c = nextSig(j);
        // The last token of the clause: the number itself, or the closing parenthesis when there
        // is one.
        std::size_t last = c;
        const bool paren = isSymbol(c, u'(');
        if (paren) {
            c = nextSig(c);
            last = nextSig(c);
        }
        const QStringView n = c < m_t.size() ? m_t[c].text(m_sql) : QStringView();
        const bool digits = c < m_t.size() && m_t[c].kind == SqlTokenKind::Number
            && std::all_of(n.begin(), n.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        if (digits && (!paren || isSymbol(last, u')')) && !isWord(nextSig(last), u"PERCENT")) {
            b.topPos = m_t[j].pos;
            b.topEnd = m_t[last].end();
            // Takes the blanks after the clause along, so "SELECT TOP 5 A" becomes "SELECT A" with
            // one space.
            if (last + 1 < m_t.size() && m_t[last + 1].kind == SqlTokenKind::Whitespace)
                b.topEnd = m_t[last + 1].end();
            b.count = m_t[c].text(m_sql);
        }
    }
    m_branches.push_back(b);
}

// Replaces CDate('...') with its day number when the argument is a single text that parses as a
// date. Otherwise it returns false with i unmoved, and the call stays as written.
bool Adapter::tryCDate(std::size_t& i)
{
    const std::size_t open = nextSig(i);
    const std::size_t lit = nextSig(open);
    const std::size_t close = nextSig(lit);
    // Finding the closing parenthesis first proves that lit, which lies before it, is in range.
    if (!isSymbol(open, u'(') || !isSymbol(close, u')') || m_t[lit].kind != SqlTokenKind::SingleQuoted
        || !m_t[lit].terminated())
        return false;
    const QStringView raw = m_t[lit].text(m_sql);
    const QStringView inner = raw.sliced(1, raw.size() - 2);
    const auto dt = parseJetDateParts(inner.contains(u'\'') ? QStringView() : inner);
    if (!dt)
        return false;
    m_edits.push_back({m_t[i].pos, qsizetype(m_t[close].end() - m_t[i].pos),
                       dayNumberText(dt->first, dt->second)});
    // Leaves i on the closing parenthesis, so run() skips the whole call and opens no level for
    // it.
    i = close;
    return true;
}

// Settles the innermost level and drops its branches; the caller pops m_groups afterwards, since
// the level's first branch is read from there.
void Adapter::finishGroup()
{
    const std::size_t first = m_groups.back();
    const std::size_t count = m_branches.size() - first;
    for (std::size_t k = first; k < m_branches.size(); ++k) {
        const Branch& b = m_branches[k];
        if (b.topPos < 0)
            continue;
        m_edits.push_back({b.topPos, b.topEnd - b.topPos, QString()});
        const QString limit = u" LIMIT "_s + b.count.toString();
        if (count == 1) {
            // "SELECT TOP 5 A FROM T ORDER BY A" becomes "SELECT A FROM T ORDER BY A LIMIT 5". The
            // max keeps the LIMIT out of the removed clause.
            m_edits.push_back({std::max(b.bodyEnd, b.topEnd), 0, limit});
        } else {
            // SQLite takes no LIMIT on a single branch of a compound select;
            // the ORDER BY after the last branch sorts the whole UNION.
            const bool last = k + 1 == m_branches.size();
            // With TOP 3 in the last branch, "... UNION SELECT TOP 3 A FROM U ORDER BY A" ends as
            // "... UNION SELECT * FROM (SELECT A FROM U LIMIT 3) ORDER BY A". An earlier branch
            // keeps its own ORDER BY inside the parentheses.
            const qsizetype end = (last && b.beforeOrder >= 0) ? b.beforeOrder : b.bodyEnd;
            m_edits.push_back({b.selectPos, 0, u"SELECT * FROM ("_s});
            m_edits.push_back({std::max(end, b.topEnd), 0, limit + u')'});
        }
    }
    m_branches.resize(first);
}

// True where an ordering term ends: a comma, the end of its ORDER BY or of the text.
bool Adapter::endsOrderTerm(std::size_t i) const
{
    return i >= m_t.size() || isSymbol(i, u',') || isSymbol(i, u')') || isSymbol(i, u';') || isWord(i, u"LIMIT")
           || isWord(i, u"UNION") || isWord(i, u"EXCEPT") || isWord(i, u"INTERSECT");
}

// Jet stores True as -1, so an ascending order puts True first; the engine's Booleans are 0/1.
// Turning the direction round on a term that is just a Boolean column gives Jet's order; NULLS
// keeps a missing value (an outer join) where Jet puts it, first when ascending. The term stays
// a bare column, which is what a UNION's ORDER BY requires.
void Adapter::orderBooleansAsJet(std::size_t by)
{
    // Each round handles one term of the form name or table.name with an optional direction. Other
    // terms, such as expressions, fail the test below and stay as they are.
    std::size_t i = nextSig(by);
    while (i < m_t.size()) {
        std::size_t name = i;
        std::size_t j = nextSig(i);
        if (isSymbol(j, u'.')) {
            name = nextSig(j);
            j = nextSig(name);
        }
        // The token count stands for no direction written.
        std::size_t direction = m_t.size();
        if (isWord(j, u"ASC") || isWord(j, u"DESC")) {
            direction = j;
            j = nextSig(j);
        }
        // The range checks in isName() must precede reading the token's name. For "T.B DESC, C"
        // with B Boolean, the direction is replaced and gives "T.B ASC NULLS LAST, C".
        if (isName(i) && isName(name) && endsOrderTerm(j) && m_isBoolean(sqlTokenName(m_sql, m_t[name]))) {
            if (direction == m_t.size())
                m_edits.push_back({qsizetype(m_t[name].end()), 0, u" DESC NULLS FIRST"_s});
            else if (isWord(direction, u"ASC"))
                m_edits.push_back({qsizetype(m_t[direction].pos), m_t[direction].len, u"DESC NULLS FIRST"_s});
            else
                m_edits.push_back({qsizetype(m_t[direction].pos), m_t[direction].len, u"ASC NULLS LAST"_s});
        }
        // On to the next term at this parenthesis level.
        int depth = 0;
        // Scans from the start of the term and counts parentheses, so the commas in f(A, B) do not
        // split it. At depth 0 anything but a comma that ends a term ends the whole list.
        for (; i < m_t.size(); ++i) {
            if (isSymbol(i, u'(')) {
                ++depth;
            } else if (depth > 0) {
                if (isSymbol(i, u')'))
                    --depth;
            } else if (isSymbol(i, u',')) {
                break;
            } else if (endsOrderTerm(i)) {
                return;
            }
        }
        if (i >= m_t.size())
            return;
        i = nextSig(i);
    }
}

QString Adapter::run(const QString& original)
{
    // In this switch, break goes on to markSig() at the bottom and extends the current branch,
    // while continue leaves the branch end as it is or has already set it.
    for (std::size_t i = 0; i < m_t.size(); ++i) {
        const SqlToken& tok = m_t[i];
        switch (tok.kind) {
        case SqlTokenKind::Whitespace:
        case SqlTokenKind::Comment:
            // Not marking comments puts a LIMIT before a trailing one; after a "--" comment it
            // would become part of it.
            continue;
        case SqlTokenKind::DateLiteral:
            if (const auto dt = parseJetDateParts(tok.text(m_sql).sliced(1, tok.len - 2)))
                m_edits.push_back({tok.pos, tok.len, dayNumberText(dt->first, dt->second)});
            break;
        case SqlTokenKind::Symbol:
            if (isSymbol(i, u'(')) {
                // Marked before the new level is pushed, so the parenthesis counts for the
                // enclosing SELECT.
                markSig(tok);
                m_groups.push_back(m_branches.size());
                continue;
            }
            if (isSymbol(i, u')')) {
                // A closing parenthesis without a partner leaves the outermost level alone. After
                // the pop, the mark below extends the enclosing branch over the whole group.
                if (m_groups.size() > 1) {
                    finishGroup();
                    m_groups.pop_back();
                }
                break;
            }
            if (isSymbol(i, u';')) {
                // A statement's end also closes parentheses left open. The semicolon is not
                // marked, so a LIMIT goes before it, and the next statement starts with no
                // branches.
                while (m_groups.size() > 1) {
                    finishGroup();
                    m_groups.pop_back();
                }
                finishGroup();
                continue;
            }
            if (isSymbol(i, u'@') && isSymbol(i + 1, u'@') && isWord(i + 2, u"IDENTITY")) {
                m_edits.push_back({tok.pos, qsizetype(m_t[i + 2].end() - tok.pos), u"last_insert_rowid()"_s});
                i += 2;
                markSig(m_t[i]);
                continue;
            }
            // Besides joining texts, two cases need help. A--1 becomes A- -1, because "--" starts
            // a comment in SQLite. A/B becomes A*1.0/B, because SQLite divides integers as
            // integers: 7/2 would give 3, and 7*1.0/2 gives 3.5.
            if (isSymbol(i, u'+') && joinsText(i))
                m_edits.push_back({tok.pos, tok.len, u"||"_s});
            else if (isSymbol(i, u'-') && isSymbol(i + 1, u'-'))
                m_edits.push_back({tok.end(), 0, u" "_s});
            else if (isSymbol(i, u'/'))
                m_edits.push_back({tok.pos, 0, u"*1.0"_s});
            break;
        case SqlTokenKind::Number:
            // Jet reads "GRUP_ID1=1and ..." as "1 and"; SQLite rejects a number glued to a word.
            if (i + 1 < m_t.size() && m_t[i + 1].kind == SqlTokenKind::Word)
                m_edits.push_back({tok.end(), 0, u" "_s});
            break;
        case SqlTokenKind::Word:
            // openBranch() has already set the branch's end, so a new SELECT needs no mark.
            if (isWord(i, u"SELECT")) {
                if (!branchOpen()) {
                    openBranch(i);
                    continue;
                }
            } else if (isWord(i, u"UNION") || isWord(i, u"EXCEPT") || isWord(i, u"INTERSECT")) {
                // From here to the next SELECT no branch is open, so neither UNION nor a following
                // ALL moves the end of the branch before it.
                if (branchOpen())
                    m_branches.back().open = false;
                continue;
            } else if (isWord(i, u"ORDER") && isWord(nextSig(i), u"BY")) {
                // ORDER is not marked yet, so bodyEnd is still the end of the token before it,
                // where a wrapped last branch must close.
                if (branchOpen())
                    m_branches.back().beforeOrder = m_branches.back().bodyEnd;
                // The call moves a copy of the index; the terms still pass through this loop and
                // get their other edits.
                if (m_isBoolean)
                    orderBooleansAsJet(nextSig(i));
            } else if (isWord(i, u"CDate") && tryCDate(i)) {
                markSig(m_t[i]);
                continue;
            } else if ((isWord(i, u"LEFT") || isWord(i, u"RIGHT") || isWord(i, u"ISNULL"))
                       && isSymbol(nextSig(i), u'(')) {
                // Keywords in SQLite: called as functions only under a quoted name.
                m_edits.push_back({tok.pos, tok.len, u'"' + tok.text(m_sql).toString() + u'"'});
            }
            break;
        default:
            break;
        }
        markSig(tok);
    }
    while (m_groups.size() > 1) {
        finishGroup();
        m_groups.pop_back();
    }
    finishGroup();

    if (m_edits.empty())
        return original;
    // Edits are not collected in text order, since a LIMIT is added only when its level closes.
    // Stability matters at equal positions: for a Boolean B ending a query with TOP 5, " DESC
    // NULLS FIRST" and " LIMIT 5" both go right after B and must keep that order.
    std::stable_sort(m_edits.begin(), m_edits.end(),
                     [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
    QString out;
    out.reserve(m_sql.size() + 64);
    qsizetype cur = 0;
    for (const Edit& e : m_edits) {
        // An edit starting inside text already replaced is written after it, so no part of the
        // original is copied twice.
        const qsizetype pos = std::max(e.pos, cur);
        out += m_sql.sliced(cur, pos - cur);
        out += e.text;
        cur = std::max(cur, e.pos + e.len);
    }
    out += m_sql.sliced(cur);
    return out;
}

} // namespace

QString adaptJetToSqlite(const QString& sql, const BooleanColumnTest& isBooleanColumn)
{
    // The Adapter lives only for this expression, so its view of sql and its reference to the test
    // stay valid.
    return Adapter(sql, isBooleanColumn).run(sql);
}
