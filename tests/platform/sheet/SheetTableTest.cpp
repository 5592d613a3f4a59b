// Cells into a table: headings named as the old drivers named them, rows padded to the widest,
// empty rows around the records dropped, empty texts as empty cells.
#include "platform/sheet/SheetTable.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

sheet::SheetTable table()
{
    return sheet::SheetTable(sheet::Limits(), [] { return sheet::SheetError(u"büyük"_s); });
}

} // namespace

TEST(SheetTableTest, HeadingsFromTheFirstRowWithAValue)
{
    struct Case {
        QVariantList headings;
        QStringList expected;
    };
    const std::vector<Case> cases {
        // Empty, blank and missing headings take the column number, counted from the first column.
        { { u"Kod"_s, {}, u"  "_s, u" Ünvan "_s }, { u"Kod"_s, u"F2"_s, u"F3"_s, u"Ünvan"_s, u"F5"_s } },
        // A repeat, without regard to case, takes the next name that no column has.
        { { u"Ad"_s, u"ad"_s, u"Ad1"_s, u"AD"_s }, { u"Ad"_s, u"ad2"_s, u"Ad1"_s, u"AD3"_s, u"F5"_s } },
        { { {}, u"F1"_s }, { u"F1"_s, u"F11"_s, u"F3"_s, u"F4"_s, u"F5"_s } },
        // Values that are no texts are named by their text.
        { { 2024.0, 0.5, true, QDate(2024, 3, 15) }, { u"2024"_s, u"0.5"_s, u"true"_s, u"2024-03-15"_s, u"F5"_s } },
    };
    for (const Case& c : cases) {
        auto t = table();
        for (qsizetype i = 0; i < c.headings.size(); ++i)
            t.set(2, i, c.headings[i]);
        t.set(3, 4, 1.0); // the widest row is a record
        const sheet::Sheet s = t.take();
        EXPECT_EQ(s.columns, c.expected);
        ASSERT_EQ(s.rows.size(), 1u);
        EXPECT_EQ(s.rows[0], (QVariantList { {}, {}, {}, {}, 1.0 }));
    }
}

TEST(SheetTableTest, RecordsPaddedAndEmptyRowsAtTheEndDropped)
{
    auto t = table();
    t.set(0, 0, u"Kod"_s);
    t.set(0, 1, u"Ünvan"_s);
    t.set(1, 0, u"C-1"_s);
    t.set(3, 1, u"Çağlar"_s);
    t.set(3, 0, u""_s); // an empty text is an empty cell
    t.set(5, 1, u""_s);
    t.set(6, 0, QVariant());
    const sheet::Sheet s = t.take();
    EXPECT_EQ(s.columns, (QStringList { u"Kod"_s, u"Ünvan"_s }));
    EXPECT_EQ(s.rows, (std::vector<QVariantList> { { u"C-1"_s, {} }, { {}, {} }, { {}, u"Çağlar"_s } }));

    EXPECT_EQ(table().take(), sheet::Sheet());
    auto headingsOnly = table();
    headingsOnly.set(0, 0, u"Kod"_s);
    EXPECT_EQ(headingsOnly.take(), (sheet::Sheet { { u"Kod"_s }, {} }));
}

// Cells arrive in any order; a repeated position keeps the last value; a row above the first one
// with a value moves the start of the table.
TEST(SheetTableTest, CellsInAnyOrder)
{
    auto t = table();
    t.set(4, 2, 3.0);
    t.set(4, 0, 1.0);
    t.set(4, 1, u"eski"_s);
    t.set(4, 1, u"yeni"_s);
    t.set(2, 1, u"Ad"_s);
    const sheet::Sheet s = t.take();
    EXPECT_EQ(s.columns, (QStringList { u"F1"_s, u"Ad"_s, u"F3"_s }));
    EXPECT_EQ(s.rows, (std::vector<QVariantList> { { {}, {}, {} }, { 1.0, u"yeni"_s, 3.0 } }));
}
