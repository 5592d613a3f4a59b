// The templates' expression language over a scope with fixed answers.
#include "platform/report/Expression.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Answers every lookup an expression can make with a constant, so a result depends only on parsing
// and evaluation. Apart from ds.TUTAR, a field answers with its own name, which shows that source
// and field arrive split correctly.
struct FixedScope : Scope {
    QVariant field(const FieldRef& ref) const override
    {
        if (ref.source == u"ds"_qs && ref.field == u"TUTAR"_qs)
            return 1250.5;
        return QVariant(ref.source + u'.' + ref.field);
    }
    QVariant variable(const QString& name) const override
    {
        return name == u"Durum"_qs ? QVariant(u"OK"_qs) : QVariant(QString()); // others unset
    }
    QVariant special(Special s) const override { return s == Special::Page ? 2 : QVariant(); }
    // Sum and count differ so that a mix-up shows: SUM(ds.TUTAR) - COUNT() must give 10 - 3 = 7.
    QVariant aggregate(const AggregateRef& ref) const override { return ref.count ? 3.0 : 10.0; }
};

TEST(ReportExpression, Evaluates)
{
    struct Case {
        QString text;
        QVariant expected;
    };
    // The expected numbers are whole or end in .5, which doubles hold exactly, so plain equality
    // will do. Keywords appear in both cases, and a doubled quote inside a text stands for one.
    const Case cases[] = {
        { u"'OK'"_qs, u"OK"_qs },
        { u"'it''s'"_qs, u"it's"_qs },
        { u"1 + 2.5"_qs, 3.5 },
        { u"ds.TUTAR - 250.5"_qs, 1000.0 },
        { u"'a' + 'b'"_qs, u"ab"_qs },
        { u"[Durum] = 'OK'"_qs, true },
        { u"[Yok] = 'OK'"_qs, false }, // an unset variable is empty
        { u"Yok = ''"_qs, true },
        { u"not (1 > 2) and 'a' < 'b'"_qs, true },
        { u"1 > 2 or Page = 2"_qs, true },
        { u"NOT 1 <> 1"_qs, true },
        { u"ds.TUTAR >= 1250.5 AND ds.TUTAR <= 1250.5"_qs, true },
        { u"'10' = 10"_qs, true },
        { u"0.1 + 0.2 - 0.3 > 0"_qs,
            false }, // a sum's binary noise is no balance          // a number compares as a number
        { u"'9' < '10'"_qs, false }, // two texts compare as texts
        { u"SUM(ds.TUTAR) - COUNT()"_qs, 7.0 },
        { u"-ds.TUTAR"_qs, -1250.5 },
        { u"firma.UNVAN"_qs, u"firma.UNVAN"_qs },
    };
    FixedScope scope;
    for (const Case& c : cases) {
        QString error;
        ExprPtr e = parseExpression(c.text, &error);
        // Fatal because the next line dereferences e; the cases after a failing one are not run.
        ASSERT_TRUE(e) << c.text.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(e->eval(scope), c.expected) << c.text.toStdString();
    }
}

TEST(ReportExpression, MalformedTextsAreErrors)
{
    for (const QString& text :
        { u"(1"_qs, u"'abc"_qs, u"1 +"_qs, u"SUM(ds)"_qs, u"COUNT(ds"_qs, u"a b"_qs, u"[x"_qs, u""_qs, u"1 # 2"_qs }) {
        // Declared inside the loop, so a message left by an earlier text cannot hide a missing
        // one.
        QString error;
        EXPECT_FALSE(parseExpression(text, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty()) << text.toStdString();
    }
}

TEST(ReportExpression, TextWithEmbeddedExpressions)
{
    TextTemplate t;
    QString error;
    // Two rules in one text: [[ stands for a literal bracket, so [[x] prints as [x], and a ]
    // inside quotes does not end the expression, so ['a]b'] prints a]b.
    ASSERT_TRUE(parseText(u"Sayfa [Page] / [[x] ['a]b']"_qs, &t, &error)) << error.toStdString();
    FixedScope scope;
    QString out;
    for (const TextPart& p : t.parts)
        out += p.expr ? p.expr->eval(scope).toString() : p.literal;
    EXPECT_EQ(out, u"Sayfa 2 / [x] a]b"_qs);
    EXPECT_FALSE(t.single());

    // t is used again on purpose: single() can hold only if parsing replaced the parts of the
    // longer text.
    ASSERT_TRUE(parseText(u"[ds.TUTAR]"_qs, &t, &error));
    EXPECT_TRUE(t.single());
    EXPECT_FALSE(parseText(u"Toplam [SUM(ds.TUTAR)"_qs, &t, &error));
    EXPECT_FALSE(parseText(u"[1 +]"_qs, &t, &error));
}

} // namespace
