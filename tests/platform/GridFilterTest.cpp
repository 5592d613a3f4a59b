// A grid's filter text and sort text applied to the rows in memory.
#include "RowSetSupport.h"
#include "platform/db/MemDataset.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::DbError;
using db::FieldType;
using db::MemDataset;

namespace {

// Five rows picked so that each condition splits them: row 3 has no date, row 2 no group, amounts
// are negative, zero and positive, and the names mix dotted and dotless i with a quote, a percent
// sign and an underscore.
class GridFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.addField(u"ID"_s, FieldType::Integer);
        m.addField(u"UNVAN"_s, FieldType::String, 50);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.addField(u"TARIH"_s, FieldType::DateTime);
        m.addField(u"AKTIF"_s, FieldType::Boolean);
        m.addField(u"GRUP"_s, FieldType::String, 10);
        m.createDataSet();
        dbtest::appendRows(m, {
            {1, u"Işık Ltd"_s, 150.0, u"2024-01-01 10:00:00"_s, true, u"A"_s},
            {2, u"ıtır çiçek"_s, -20.5, u"2024-01-02"_s, false, QVariant()},
            {3, u"İNCİ A.Ş."_s, 0.0, QVariant(), true, u"B"_s},
            {4, u"it's 100%"_s, 300.0, u"2023-12-31"_s, true, u"A"_s},
            {5, u"Çelik_Yapı"_s, 42.0, u"2024-02-01"_s, false, u"B"_s},
        });
    }
    // Lists the IDs in view order, so it checks sorting as well as filtering.
    QList<int> ids() const
    {
        QList<int> r;
        for (int i = 0; i < m.recordCount(); ++i)
            r << m.valueAt(i, 0).toInt();
        return r;
    }

    MemDataset m;
};

} // namespace

TEST_F(GridFilterTest, FilterTextSelectsTheRows)
{
    // LIKE does not tell dotted from dotless i: 'ı%' finds İNCİ and it's too. A date without a
    // time means midnight, so the range from #2024-01-01# to below #2024-01-02# takes row 1 at
    // 10:00 and leaves out row 2, which lies exactly on the upper bound. In #1/2/2024# the month
    // comes first: read as 1 February it would exclude row 5.
    const struct {
        QString text;
        QList<int> ids;
    } cases[] = {
        {u"ID = 3"_s, {3}},
        {u"([TUTAR] > 0) AND ([TUTAR] <= 150)"_s, {1, 5}},
        {u"TUTAR >= -20.5 AND TUTAR<0"_s, {2}},
        {u"ID <> 2 AND ID<>4"_s, {1, 3, 5}},
        {u"UNVAN = 'ışık ltd'"_s, {1}}, // Turkish case folding, as sorting compares
        {u"UNVAN = 'inci a.ş.'"_s, {3}},
        {u"UNVAN LIKE 'ı%'"_s, {1, 2, 3, 4}},
        {u"UNVAN LIKE '%100\\%'"_s, {}},            // no escapes: the backslash is a character
        {u"UNVAN LIKE '%100%'"_s, {4}},
        {u"UNVAN LIKE 'it''s%'"_s, {4}},
        {u"UNVAN LIKE '_elik%'"_s, {5}},
        {u"UNVAN NOT LIKE '%ş%'"_s, {2, 4, 5}},
        {u"TARIH = NULL"_s, {3}},
        {u"[TARIH] =NULL"_s, {3}},
        {u"GRUP IS NULL OR TARIH IS NULL"_s, {2, 3}},
        {u"TARIH <>NULL AND GRUP IS NOT NULL"_s, {1, 4, 5}},
        {u"TARIH >= #2024-01-01# AND TARIH < #2024-01-02#"_s, {1}},
        {u"TARIH = #2024-01-01 10:00:00#"_s, {1}},
        {u"TARIH < #2024-01-01#"_s, {4}},             // a null date matches no comparison
        {u"TARIH <= #12/31/2023#"_s, {4}},            // the engine's m/d/yyyy form
        {u"TARIH > #1/2/2024 00:00:00# AND TARIH < #2024-02-01 00:00:01#"_s, {5}},
        {u"AKTIF = True"_s, {1, 3, 4}},
        {u"NOT (AKTIF = True)"_s, {2, 5}},
        {u"((GRUP = \"A\") OR (GRUP = 'B')) AND NOT TUTAR > 200"_s, {1, 3, 5}},
        {u"GRUP <> 'A'"_s, {3, 5}},                  // null is neither equal nor unequal
        {u"ID = 1 OR ID = 2 AND TUTAR > 0"_s, {1}},  // AND binds first
        {u"  "_s, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Replaces the text of the previous case, so no clearing is needed in between. Blank text
        // is kept as given but filters nothing.
        m.setGridFilter(c.text);
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(m.gridFilter(), c.text);
    }
}

// The predicate alone passes 1, 3 and 4, and the group condition narrows that to 1 and 4. Clearing
// the predicate changes nothing visible, but the final count of 5 shows it was gone: otherwise row
// 3 would be the only addition.
TEST_F(GridFilterTest, GridFilterAndPredicateBothApply)
{
    m.setFilter([](const db::RowRef& r) { return r.value(u"AKTIF"_s).toBool(); });
    m.setGridFilter(u"GRUP = 'A'"_s);
    EXPECT_EQ(ids(), (QList<int>{1, 4}));
    m.clearFilter();
    EXPECT_EQ(ids(), (QList<int>{1, 4}));
    m.setGridFilter({});
    EXPECT_EQ(m.recordCount(), 5);
}

TEST_F(GridFilterTest, MalformedTextsAreRefusedAndChangeNothing)
{
    // A working filter comes first, so a refused text that cleared or half replaced it would show
    // in the rows or in gridFilter().
    m.setGridFilter(u"ID > 3"_s);
    for (const QString& text : {u"ID ="_s, u"ID = 1 AND"_s, u"(ID = 1"_s, u"ID = 1)"_s, u"ID 1"_s, u"= 1"_s,
                                u"UNVAN = 'açık"_s, u"TARIH = #2024-13-45#"_s, u"UNVAN LIKE 5"_s, u"ID < NULL"_s,
                                u"ID = 1 -- yorum"_s, u"YOKALAN = 1"_s, u"ID = abc"_s}) {
        SCOPED_TRACE(text.toStdString());
        try {
            m.setGridFilter(text);
            // Reached only when setGridFilter did not throw. It records the failure and lets the
            // remaining texts run.
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            // The prefix ties the error to the filter text, so a DbError from elsewhere does not
            // pass.
            EXPECT_TRUE(e.message().startsWith(u"Süzgeç metni"_s)) << e.message().toStdString();
        }
        EXPECT_EQ(ids(), (QList<int>{4, 5}));
        EXPECT_EQ(m.gridFilter(), u"ID > 3"_s);
    }
}

TEST_F(GridFilterTest, SortTextInTheGridsForm)
{
    // In the first case the null group leads (2), then A by falling amount (4 with 300, 1 with
    // 150), then B (5 with 42, 3 with 0). By UNVAN, the names in dotted or dotless i follow their
    // second letters, n, ş and t. Empty text restores the order of insertion.
    const struct {
        QString text;
        QList<int> ids;
    } cases[] = {
        {u"[GRUP] ASC,[TUTAR] DESC"_s, {2, 4, 1, 5, 3}},
        {u" [AKTIF]  desc , ID"_s, {1, 3, 4, 2, 5}},
        {u"UNVAN"_s, {5, 3, 1, 4, 2}},
        {u"TUTAR DESC"_s, {4, 1, 5, 3, 2}},
        {{}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        m.setSort(c.text);
        EXPECT_EQ(ids(), c.ids);
    }
    // Each bad text must throw and leave this sort in force.
    m.setSort(u"TUTAR"_s);
    for (const QString& bad : {u"[TUTAR] DOWN"_s, u"TUTAR,"_s, u"[TUTAR"_s, u"YOK ASC"_s, u"'TUTAR'"_s}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(m.setSort(bad), DbError);
        EXPECT_EQ(m.sort(), u"TUTAR"_s);
    }
}

// Counting UTF-16 units would turn the first two results around: 'a_b' would miss row 6 and 'a__b'
// would find it.
TEST_F(GridFilterTest, LikeUnderscoreTakesAWholeCharacter)
{
    dbtest::appendRows(m, {{6, u"a\U0001F600b"_s}}); // a character outside the BMP: two UTF-16 units
    const struct {
        QString text;
        QList<int> ids;
    } cases[] = {
        {u"UNVAN LIKE 'a_b'"_s, {6}},
        {u"UNVAN LIKE 'a__b'"_s, {}},
        {u"UNVAN LIKE '_\U0001F600_'"_s, {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        m.setGridFilter(c.text);
        EXPECT_EQ(ids(), c.ids);
    }
}
