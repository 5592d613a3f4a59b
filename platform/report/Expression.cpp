// Recursive-descent parser and evaluator of the template expressions.
#include "platform/report/Expression.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace report {

// Looks at the stored type only: a bool or a text such as "5" is not a number here. numberOf() is
// the one that converts texts.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The type decides before the content does: the number 0 is false, but the text "0" is a non-empty
// text and so true.
bool isTrue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    const QString s = v.toString();
    return !s.isEmpty() && s.compare(u"false"_s, Qt::CaseInsensitive) != 0;
}

namespace {

bool numberOf(const QVariant& v, double* out)
{
    if (isNumber(v)) {
        *out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Tries numbers, then dates, then plain text, and returns a negative, zero or positive result. At
// least one side must be a real number for the numeric path: 10 against "9" is greater, but the
// texts "10" and "9" compare by character, which puts "10" first.
int compare(const QVariant& a, const QVariant& b)
{
    double x = 0, y = 0;
    // The tolerance is absolute up to 1 and relative above it: near 1,000,000 it is 0.001, so
    // 1000000.0005 equals 1000000.
    if ((isNumber(a) || isNumber(b)) && numberOf(a, &x) && numberOf(b, &y)) {
        // Sums of amounts carry binary noise: 0.1 + 0.2 must equal 0.3, and a zero balance stay zero.
        if (std::abs(x - y) <= 1e-9 * std::max({ 1.0, std::abs(x), std::abs(y) }))
            return 0;
        return x < y ? -1 : 1;
    }
    // Date order applies when the left value is a date and the right one converts to a valid date;
    // otherwise both are compared as texts.
    if (a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate) {
        const QDateTime da = a.toDateTime(), db = b.toDateTime();
        if (db.isValid())
            return da < db ? -1 : (da > db ? 1 : 0);
    }
    return QString::compare(textOf(a), textOf(b));
}

namespace {

// The leaves without a field or aggregate return true from visit(), since false would end the walk
// over the whole tree.
struct Literal : Expr {
    QVariant value;
    explicit Literal(QVariant v)
        : value(std::move(v))
    {
    }
    QVariant eval(const Scope&) const override { return value; }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>&) override { return true; }
};

// visit() hands out the address of the node's own ref, so the indexes a binder writes there are
// the ones eval() later passes to the Scope.
struct FieldNode : Expr {
    FieldRef ref;
    QVariant eval(const Scope& s) const override { return s.field(ref); }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>& f) override { return f(&ref, nullptr); }
};

struct VariableNode : Expr {
    QString name;
    QVariant eval(const Scope& s) const override { return s.variable(name); }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>&) override { return true; }
};

struct SpecialNode : Expr {
    Special which;
    explicit SpecialNode(Special w)
        : which(w)
    {
    }
    QVariant eval(const Scope& s) const override { return s.special(which); }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>&) override { return true; }
};

struct AggregateNode : Expr {
    AggregateRef ref;
    QVariant eval(const Scope& s) const override { return s.aggregate(ref); }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>& f) override { return f(nullptr, &ref); }
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Add, Sub, And, Or };

struct Binary : Expr {
    Op op;
    ExprPtr a, b;
    Binary(Op o, ExprPtr x, ExprPtr y)
        : op(o)
        , a(std::move(x))
        , b(std::move(y))
    {
    }
    QVariant eval(const Scope& s) const override
    {
        // And and Or return a bool and skip the right side when the left one already decides. They
        // come before the common evaluation below, which always computes both sides.
        if (op == Op::And)
            return isTrue(a->eval(s)) && isTrue(b->eval(s));
        if (op == Op::Or)
            return isTrue(a->eval(s)) || isTrue(b->eval(s));
        const QVariant x = a->eval(s), y = b->eval(s);
        switch (op) {
        case Op::Eq:
            return compare(x, y) == 0;
        case Op::Ne:
            return compare(x, y) != 0;
        case Op::Lt:
            return compare(x, y) < 0;
        case Op::Gt:
            return compare(x, y) > 0;
        case Op::Le:
            return compare(x, y) <= 0;
        case Op::Ge:
            return compare(x, y) >= 0;
        case Op::Add:
        case Op::Sub: {
            // Null counts as 0, so null + 5 is 5 and null + null is 0. Two numeric texts are added
            // as well: '1' + '2' gives 3, not "12". When either side is no number, + joins the
            // texts, with null read as empty: 'No ' + 5 gives "No 5".
            double p = 0, q = 0;
            const bool numeric
                = numberOf(x.isNull() ? QVariant(0) : x, &p) && numberOf(y.isNull() ? QVariant(0) : y, &q);
            if (numeric)
                return op == Op::Add ? p + q : p - q;
            if (op == Op::Add)
                return textOf(x) + textOf(y);
            // A difference with a non-numeric side has no text meaning, so it gives an invalid
            // value, which isTrue() reads as false and textOf() as empty.
            return QVariant();
        }
        default:
            return QVariant();
        }
    }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>& f) override { return a->visit(f) && b->visit(f); }
};

struct Unary : Expr {
    bool negate; // else logical not
    ExprPtr a;
    Unary(bool n, ExprPtr x)
        : negate(n)
        , a(std::move(x))
    {
    }
    QVariant eval(const Scope& s) const override
    {
        const QVariant v = a->eval(s);
        if (!negate)
            return !isTrue(v);
        double d = 0;
        // Unlike the operands of + and -, null is not taken as 0 here: negating null or a
        // non-numeric text gives an invalid value.
        return numberOf(v, &d) ? QVariant(-d) : QVariant();
    }
    bool visit(const std::function<bool(FieldRef*, AggregateRef*)>& f) override { return a->visit(f); }
};

// Thrown by Parser::error() to leave the nested calls at once; parseExpression() catches it and
// turns it into the error text.
struct ParseError {
    QString message;
};

// One method per precedence level, loosest first: or, and, not, comparison, sum, unary minus,
// primary. Thus "a + 1 = 3 and not b" reads as ((a + 1) = 3) and (not b). keyword() and symbol()
// step over blanks but consume the token only on a match, so a failed try leaves it for the next
// one.
class Parser {
public:
    explicit Parser(const QString& t)
        : m_t(t)
    {
    }

    ExprPtr whole()
    {
        ExprPtr e = orExpr();
        skip();
        // The whole text must be used up: "1 2" parses the 1, then fails at position 3.
        if (m_i < m_t.size())
            error(u"beklenmeyen \"%1\""_s.arg(m_t.mid(m_i, 10)));
        return e;
    }

    // m_i counts from 0, the position shown to the user from 1.
    [[noreturn]] void error(const QString& m) { throw ParseError { u"%1 (konum %2)"_s.arg(m).arg(m_i + 1) }; }

private:
    void skip()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
    }
    bool isIdentChar(QChar c) const { return c.isLetterOrNumber() || c == u'_'; }
    bool keyword(const QString& k)
    {
        skip();
        if (m_t.mid(m_i, k.size()).compare(k, Qt::CaseInsensitive) != 0)
            return false;
        // The keyword must end here, else the name "order" would be read as "or" followed by
        // "der".
        if (m_i + k.size() < m_t.size() && isIdentChar(m_t[m_i + k.size()]))
            return false;
        m_i += k.size();
        return true;
    }
    bool symbol(const QString& s)
    {
        skip();
        if (!m_t.mid(m_i).startsWith(s))
            return false;
        m_i += s.size();
        return true;
    }

    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
        // The loop makes the operator left-associative. std::move(e) only passes a reference; e is
        // emptied inside make_unique, after andExpr() has returned, so the order in which the
        // arguments are evaluated does not matter.
        while (keyword(u"or"_s))
            e = std::make_unique<Binary>(Op::Or, std::move(e), andExpr());
        return e;
    }
    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (keyword(u"and"_s))
            e = std::make_unique<Binary>(Op::And, std::move(e), notExpr());
        return e;
    }
    ExprPtr notExpr()
    {
        // Binds looser than a comparison: "not a = b" means not (a = b). The recursion allows "not
        // not a".
        if (keyword(u"not"_s))
            return std::make_unique<Unary>(false, notExpr());
        return comparison();
    }
    ExprPtr comparison()
    {
        ExprPtr e = sum();
        // The two-character operators must come first, or "<=" would match "<" and leave "="
        // behind. At most one comparison is taken per level, so "1 < 2 < 3" is an error unless a
        // part is bracketed.
        static const std::pair<QString, Op> ops[] = { { u"<="_s, Op::Le }, { u">="_s, Op::Ge }, { u"<>"_s, Op::Ne },
            { u"="_s, Op::Eq }, { u"<"_s, Op::Lt }, { u">"_s, Op::Gt } };
        for (const auto& [s, op] : ops)
            if (symbol(s))
                return std::make_unique<Binary>(op, std::move(e), sum());
        return e;
    }
    ExprPtr sum()
    {
        ExprPtr e = unary();
        // Folds to the left: 10 - 3 - 2 is (10 - 3) - 2 = 5.
        for (;;) {
            if (symbol(u"+"_s))
                e = std::make_unique<Binary>(Op::Add, std::move(e), unary());
            else if (symbol(u"-"_s))
                e = std::make_unique<Binary>(Op::Sub, std::move(e), unary());
            else
                return e;
        }
    }
    ExprPtr unary()
    {
        if (symbol(u"-"_s))
            return std::make_unique<Unary>(true, unary());
        return primary();
    }
    ExprPtr primary()
    {
        skip();
        if (m_i >= m_t.size())
            error(u"ifade eksik"_s);
        const QChar c = m_t[m_i];
        if (c == u'(' || c == u'[') {
            ++m_i;
            ExprPtr e = orExpr();
            // A bracket must be closed by its own kind; "(a]" is refused.
            if (!symbol(c == u'(' ? u")"_s : u"]"_s))
                error(c == u'(' ? u"\")\" bekleniyor"_s : u"\"]\" bekleniyor"_s);
            return e;
        }
        if (c == u'\'')
            return std::make_unique<Literal>(quoted());
        // Digits must be tested before isIdentChar(), which accepts them too. A name therefore
        // cannot start with a digit.
        if (c.isDigit())
            return std::make_unique<Literal>(number());
        if (isIdentChar(c))
            return name();
        error(u"beklenmeyen \"%1\""_s.arg(c));
    }
    QString quoted()
    {
        QString out;
        ++m_i;
        for (;;) {
            if (m_i >= m_t.size())
                error(u"kapanmamış tırnak"_s);
            if (m_t[m_i] == u'\'') {
                if (m_i + 1 < m_t.size() && m_t[m_i + 1] == u'\'') { // '' is a quote inside the text
                    out += u'\'';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return out;
            }
            out += m_t[m_i++];
        }
    }
    QVariant number()
    {
        const qsizetype start = m_i;
        while (m_i < m_t.size() && (m_t[m_i].isDigit() || m_t[m_i] == u'.'))
            ++m_i;
        bool ok = false;
        const double d = m_t.mid(start, m_i - start).toDouble(&ok);
        if (!ok)
            error(u"geçersiz sayı"_s);
        return d;
    }
    QString ident()
    {
        skip();
        const qsizetype start = m_i;
        while (m_i < m_t.size() && isIdentChar(m_t[m_i]))
            ++m_i;
        if (start == m_i)
            error(u"ad bekleniyor"_s);
        return m_t.mid(start, m_i - start);
    }
    ExprPtr name()
    {
        const QString id = ident();
        // SUM and COUNT are reserved in any letter case: a "(" must follow, so neither can serve
        // as a variable or dataset name.
        if (id.compare(u"SUM"_s, Qt::CaseInsensitive) == 0 || id.compare(u"COUNT"_s, Qt::CaseInsensitive) == 0) {
            if (!symbol(u"("_s))
                error(u"\"(\" bekleniyor"_s);
            auto node = std::make_unique<AggregateNode>();
            node->ref.count = id.compare(u"COUNT"_s, Qt::CaseInsensitive) == 0;
            if (node->ref.count) {
                if (!symbol(u")"_s)) {
                    node->ref.target.source = ident();
                    if (!symbol(u")"_s))
                        error(u"\")\" bekleniyor"_s);
                }
            } else {
                node->ref.target.source = ident();
                if (!symbol(u"."_s))
                    error(u"SUM bir alan ister: SUM(veri.ALAN)"_s);
                node->ref.target.field = ident();
                if (!symbol(u")"_s))
                    error(u"\")\" bekleniyor"_s);
            }
            return node;
        }
        // The dot must follow the name directly, with no blank before it. Since this test precedes
        // the special names, "Page.X" is a field of a dataset called Page.
        if (m_i < m_t.size() && m_t[m_i] == u'.') {
            ++m_i;
            auto node = std::make_unique<FieldNode>();
            node->ref.source = id;
            node->ref.field = ident();
            return node;
        }
        static const std::pair<QString, Special> specials[]
            = { { u"Page"_s, Special::Page }, { u"TotalPages"_s, Special::TotalPages }, { u"Date"_s, Special::Date },
                  { u"Time"_s, Special::Time }, { u"Line"_s, Special::Line } };
        for (const auto& [s, w] : specials)
            if (id.compare(s, Qt::CaseInsensitive) == 0)
                return std::make_unique<SpecialNode>(w);
        // Any other bare name parses as a variable; whether it exists is left to the Scope at
        // evaluation.
        auto node = std::make_unique<VariableNode>();
        node->name = id;
        return node;
    }

    // Only a reference, so the text must outlive the parser; in parseExpression() the parser is a
    // local and the text its argument.
    const QString& m_t;
    qsizetype m_i = 0;
};

} // namespace

ExprPtr parseExpression(const QString& text, QString* error)
{
    Parser p(text);
    try {
        return p.whole();
    } catch (const ParseError& e) {
        if (error)
            *error = u"\"%1\": %2"_s.arg(text, e.message);
        return nullptr;
    }
}

// Collects literal text until an expression starts, then stores both in order: "No [x] TL" becomes
// "No ", x and " TL". On failure, out keeps the parts parsed so far, so it must not be used.
bool parseText(const QString& text, TextTemplate* out, QString* error)
{
    out->parts.clear();
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // "[[" wins over a nested bracket: "[[x]" gives the text "[x]". An expression that starts
        // with a bracket needs a blank in between, as in "[ [a] + 1]".
        if (c == u'[' && i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // The matching "]", skipping nested brackets and quoted texts.
        qsizetype j = i + 1;
        // In "[a + [b]]" the depth goes 1, 2, 1, 0 and the last "]" ends the expression. Brackets
        // inside quotes do not count; a doubled quote flips the flag twice and so changes nothing.
        int depth = 1;
        bool quote = false;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (d == u'\'')
                quote = !quote;
            else if (!quote && d == u'[')
                ++depth;
            else if (!quote && d == u']' && --depth == 0)
                break;
        }
        if (j >= text.size()) {
            if (error)
                *error = u"\"%1\": kapanmamış \"[\""_s.arg(text);
            return false;
        }
        ExprPtr e = parseExpression(text.mid(i + 1, j - i - 1), error);
        if (!e)
            return false;
        // Empty literals are not stored, so "[x]" gives exactly one part, which
        // TextTemplate::single() relies on. The exchange also clears the literal for the next run.
        if (!literal.isEmpty())
            out->parts.push_back({ std::exchange(literal, QString()), nullptr });
        out->parts.push_back({ QString(), std::move(e) });
        i = j + 1;
    }
    if (!literal.isEmpty())
        out->parts.push_back({ literal, nullptr });
    return true;
}

} // namespace report
