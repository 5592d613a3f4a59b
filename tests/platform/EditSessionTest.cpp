// Edit sessions of the row set: a refused post keeps the record where it is, failing handlers
// leave a consistent state, and the signals a grid model follows.
#include "RowSetSupport.h"
#include "platform/db/MemDataset.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using db::DbError;
using db::FieldType;
using db::MemDataset;
using db::RowSet;
using State = db::RowSet::State;

namespace {

// The fixture holds three rows in memory with the cursor on the first. Positions count from zero
// while IDs count from one, so moveTo(1) is the record with ID 2.
class EditSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.addField(u"ID"_s, FieldType::Integer);
        m.addField(u"AD"_s, FieldType::String, 50);
        m.createDataSet();
        dbtest::appendRows(m, {{1, u"Ad 1"_s}, {2, u"Ad 2"_s}, {3, u"Ad 3"_s}});
        // Puts the cursor at position 0, which the tests that never move it rely on when they
        // expect "Ad 1" or recNo 0.
        m.first();
    }
    // Flattens the view to "ID:AD" strings, so one comparison covers the number of rows, their
    // order and both fields.
    QStringList rows() const
    {
        QStringList r;
        for (int i = 0; i < m.recordCount(); ++i)
            r << m.valueAt(i, 0).toString() + u':' + m.valueAt(i, 1).toString();
        return r;
    }

    MemDataset m;
};

const QStringList kRows = {u"1:Ad 1"_s, u"2:Ad 2"_s, u"3:Ad 3"_s};

// One call that has to leave the current record. A refusal arrives either as a false result or as
// a DbError, and run passes both on.
struct Navigation {
    const char* name;
    std::function<bool(RowSet&)> run; // false: the caller was told by the return value
};

// Where a lambda ends in ", true" the call can only refuse by throwing. The targets of moveTo and
// locate exist, so false from them cannot mean "not found".
const Navigation kNavigations[] = {
    {"next", [](RowSet& r) { return r.next(), true; }},
    {"prior", [](RowSet& r) { return r.prior(), true; }},
    {"first", [](RowSet& r) { return r.first(), true; }},
    {"last", [](RowSet& r) { return r.last(), true; }},
    {"moveTo", [](RowSet& r) { return r.moveTo(2); }},
    {"locate", [](RowSet& r) { return r.locate(u"ID"_s, 3); }},
    {"append", [](RowSet& r) { return r.append(), true; }},
    {"insert", [](RowSet& r) { return r.insert(), true; }},
    {"setFilter", [](RowSet& r) { return r.setFilter([](const db::RowRef&) { return true; }), true; }},
    {"setGridFilter", [](RowSet& r) { return r.setGridFilter(u"ID > 0"_s), true; }},
    {"setSort", [](RowSet& r) { return r.setSort(u"AD DESC"_s), true; }},
};

} // namespace

// Runs the eleven calls once over an edit and once over an append. Each has to post the pending
// record first, and beforePost refuses.
TEST_F(EditSessionTest, RefusedPostKeepsTheRecordWhereItIs)
{
    for (const bool inserting : {false, true}) {
        for (const Navigation& nav : kNavigations) {
            SCOPED_TRACE(std::string(nav.name) + (inserting ? " after append" : " after edit"));
            // The middle record leaves room in both directions, so neither next nor prior stays
            // put merely because it reached an end.
            ASSERT_TRUE(m.moveTo(1));
            m.beforePost = [](RowSet&) { return false; };
            if (inserting) {
                m.append();
                m.fieldByName(u"ID"_s)->setValue(1); // a key another row has
            } else {
                m.edit();
            }
            m.fieldByName(u"AD"_s)->setValue(u"Yazılan"_s);
            const State state = m.state();

            // Stays true when run throws, because the assignment is then skipped. A call that
            // returns true turns it false and fails the check: next() coming back quietly would be
            // a refusal nobody heard of.
            bool told = true;
            try {
                told = !nav.run(m);
            } catch (const DbError&) {
            }
            EXPECT_TRUE(told);
            EXPECT_EQ(m.state(), state);
            EXPECT_EQ(m.recNo(), 1);
            EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Yazılan"_s);
            // Only the setSort round can break this: the refused text must not be remembered for
            // later.
            EXPECT_TRUE(m.sort().isEmpty());
            m.beforePost = nullptr;
            m.cancel();
            EXPECT_EQ(rows(), kRows); // no row took the typed values, no key twice
        }
    }
    // Once the record posts, navigation goes on.
    m.edit();
    m.fieldByName(u"AD"_s)->setValue(u"Yeni"_s);
    // moveTo posts the edit by itself. The new text lands on ID 2, so the cancelled append of the
    // last round had returned to the record it started from.
    EXPECT_TRUE(m.moveTo(2));
    EXPECT_EQ(rows(), (QStringList{u"1:Ad 1"_s, u"2:Yeni"_s, u"3:Ad 3"_s}));
}

// The stages share one dataset and build on each other: the edit refused in the second is the one
// stored in the third.
TEST_F(EditSessionTest, FailingHandlersLeaveAConsistentState)
{
    // A failing new-record handler: no half-made record stays behind.
    m.onNewRecord = [](RowSet& r) {
        // Writes before it throws, so there is a half-filled record to discard.
        r.fieldByName(u"AD"_s)->setValue(u"varsayılan"_s);
        throw DbError(u"olmadı"_s);
    };
    QSignalSpy states(&m, &RowSet::stateChanged);
    EXPECT_THROW(m.append(), DbError);
    EXPECT_EQ(m.state(), State::Browse);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Ad 1"_s);
    // The first index picks the emission, the second its argument. A listener told of the new
    // state must also be told of the return to Browse.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1][0].value<State>(), State::Browse);
    EXPECT_THROW(m.insert(), DbError);
    EXPECT_EQ(m.state(), State::Browse);
    m.onNewRecord = nullptr;

    // A throwing before-post handler keeps the edit for the user to correct.
    m.beforePost = [](RowSet&) -> bool { throw DbError(u"kontrol"_s); };
    m.edit();
    m.fieldByName(u"AD"_s)->setValue(u"Düzeltilecek"_s);
    EXPECT_THROW(m.post(), DbError);
    EXPECT_EQ(m.state(), State::Edit);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Düzeltilecek"_s);
    // next() posts first, so the handler's exception passes through it and the cursor does not
    // move.
    EXPECT_THROW(m.next(), DbError);
    EXPECT_EQ(m.recNo(), 0);
    m.beforePost = nullptr;

    // An after-post failure comes after the record is stored.
    m.afterPost = [](RowSet&) { throw DbError(u"sonra"_s); };
    // This posts the edit still open from above. An exception from post() therefore does not prove
    // that nothing was stored: here the row is written and the state is Browse.
    EXPECT_THROW(m.post(), DbError);
    EXPECT_EQ(m.state(), State::Browse);
    EXPECT_EQ(rows()[0], u"1:Düzeltilecek"_s);
}

TEST_F(EditSessionTest, SignalsForAGridModel)
{
    QSignalSpy states(&m, &RowSet::stateChanged);
    QSignalSpy fields(&m, &RowSet::fieldChanged);
    QSignalSpy inserted(&m, &RowSet::rowInserted);
    // Returns the states announced since the previous call and empties the spy, so each check sees
    // only its own steps.
    const auto seen = [&] {
        QList<State> r;
        for (const auto& args : states)
            r << args[0].value<State>();
        states.clear();
        return r;
    };

    EXPECT_EQ(m.insertPos(), -1);
    ASSERT_TRUE(m.moveTo(1));
    m.insert();
    // insert() places the record before the current one, at position 1, and append() after the
    // last.
    EXPECT_EQ(m.insertPos(), 1);
    EXPECT_EQ(m.recordCount(), 3); // the pending record is no row of the view yet
    m.fieldByName(u"ID"_s)->setValue(9);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0][0].toInt(), 0);
    EXPECT_EQ(m.bufferValue(0).toInt(), 9);
    // Position 1 still reads as the stored row with ID 2. The typed 9 is visible only through
    // bufferValue until the post.
    EXPECT_EQ(m.valueAt(1, 0).toInt(), 2);
    ASSERT_TRUE(m.post());
    EXPECT_EQ(seen(), (QList<State>{State::Insert, State::Browse}));
    ASSERT_EQ(inserted.size(), 1);
    // The same position insertPos gave while the record was pending, now as a row of the view.
    EXPECT_EQ(inserted[0][0].toInt(), 1);
    EXPECT_EQ(m.insertPos(), -1);
    EXPECT_EQ(m.bufferValue(0), QVariant());

    m.append();
    // The posted insert made four rows, so a record after the last one gets position 4.
    EXPECT_EQ(m.insertPos(), 4);
    m.cancel();
    m.edit();
    m.cancel();
    EXPECT_EQ(seen(), (QList<State>{State::Insert, State::Browse, State::Edit, State::Browse}));
    EXPECT_EQ(inserted.size(), 1);

    m.close();
    m.open();
    EXPECT_EQ(seen(), (QList<State>{State::Inactive, State::Browse}));

    // Calculated-field writes are no field changes.
    fields.clear();
    MemDataset c;
    c.addField(u"A"_s, FieldType::Integer);
    c.addField(u"B"_s, FieldType::Integer, 0, db::FieldKind::Calculated);
    c.onCalcFields = [](RowSet& r) { r.fieldByName(u"B"_s)->setValue(r.fieldByName(u"A"_s)->asInteger() * 2); };
    c.createDataSet();
    QSignalSpy cFields(&c, &RowSet::fieldChanged);
    c.append();
    c.fieldByName(u"A"_s)->setValue(4);
    ASSERT_TRUE(c.post());
    EXPECT_EQ(c.fieldByName(u"B"_s)->asInteger(), 8);
    // The single signal is for A, index 0. B became 4 * 2 = 8 through the same setValue call but
    // stayed silent.
    ASSERT_EQ(cFields.size(), 1);
    EXPECT_EQ(cFields[0][0].toInt(), 0);
}
