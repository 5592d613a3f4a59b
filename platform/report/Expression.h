#pragma once
// The templates' small expression language (no scripting): literals ('text', 12.5), fields
// (dataset.FIELD), variables (a bare name), Page, TotalPages, Date, Time, Line, SUM(dataset.FIELD),
// COUNT() / COUNT(dataset), comparisons (= <> < > <= >=), + and -, and / or / not, parentheses,
// and [ ] around any part. A text object holds literal text with embedded [expressions].
//
// Parsing gives a tree that holds names only; a Scope answers them while evaluating. Fields and
// aggregates are numbered (bind) once against the data sources, so evaluation does no lookups.
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class Special { Page, TotalPages, Date, Time, Line };

struct FieldRef {
    QString source, field;
    int sourceIndex = -1, fieldIndex = -1; // set by bind
};

struct AggregateRef {
    bool count = false; // COUNT, else SUM
    FieldRef target; // COUNT(): source empty, counts the master rows
    int slot = -1; // set by bind
};

class Scope {
public:
    virtual ~Scope() = default;
    virtual QVariant field(const FieldRef& ref) const = 0;
    virtual QVariant variable(const QString& name) const = 0;
    virtual QVariant special(Special s) const = 0;
    virtual QVariant aggregate(const AggregateRef& ref) const = 0;
};

class Expr {
public:
    virtual ~Expr() = default;
    virtual QVariant eval(const Scope& scope) const = 0;
    // Visits the fields and aggregates, e.g. to bind them; stops at the first false.
    virtual bool visit(const std::function<bool(FieldRef*, AggregateRef*)>& f) = 0;
};

using ExprPtr = std::unique_ptr<Expr>;

// A whole expression; nullptr and an error ("... at position N") when malformed.
ExprPtr parseExpression(const QString& text, QString* error);

// Literal text with embedded [expressions]; "[[" stands for a literal "[".
struct TextPart {
    QString literal;
    ExprPtr expr; // null for a literal part
};
struct TextTemplate {
    std::vector<TextPart> parts;
    // The only part is one expression: the object shows one value (exports keep its type).
    const Expr* single() const { return parts.size() == 1 && parts[0].expr ? parts[0].expr.get() : nullptr; }
};
bool parseText(const QString& text, TextTemplate* out, QString* error);

// Value rules shared by the evaluator and the report: null reads as empty text; a condition is
// true for true, a non-zero number or a non-empty text other than "false".
bool isTrue(const QVariant& v);
bool isNumber(const QVariant& v);
int compare(const QVariant& a, const QVariant& b);

} // namespace report
