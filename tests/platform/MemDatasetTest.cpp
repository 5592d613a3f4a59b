/*
 * Exercises a dataset whose rows are entered, changed, sorted and filtered through its fields,
 * without SQL. Fields are declared first, then createDataSet() opens the set; after that a row is
 * begun with append, insert or edit, filled field by field and ended with post or cancel. Reads
 * and changes act on the current row, so the tests check where the cursor stands after each step.
 */
#include "DbTestSupport.h"

#include "platform/db/MemDataset.h"

using namespace Qt::Literals::StringLiterals;
using db::DbError;
using db::FieldType;
using db::MemDataset;
using db::RowSet;

namespace {

class MemDatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fields must exist before createDataSet(). Their order fixes the column numbers, so
        // valueAt(row, 1) reads AD.
        m.addField(u"ID"_s, FieldType::AutoInc);
        m.addField(u"AD"_s, FieldType::String, 50);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.addField(u"SECILI"_s, FieldType::Boolean);
        m.createDataSet();
    }
    // Leaves ID unset because the dataset numbers the row itself. The new row is current
    // afterwards, and id() and ad() rely on that. A failed ASSERT only leaves this helper, not the
    // calling test.
    void add(const QString& ad, double tutar, bool secili = false)
    {
        m.append();
        m.fieldByName(u"AD"_s)->setValue(ad);
        m.fieldByName(u"TUTAR"_s)->setValue(tutar);
        m.fieldByName(u"SECILI"_s)->setValue(secili);
        ASSERT_TRUE(m.post());
    }
    int id() const { return m.fieldByName(u"ID"_s)->asInteger(); }
    QString ad() const { return m.fieldByName(u"AD"_s)->asString(); }

    MemDataset m;
};

} // namespace

TEST(MemDatasetOpen, NeedsDeclaredFields)
{
    MemDataset m;
    // Without fields open() throws and the set stays inactive, so append() is refused as well.
    EXPECT_THROW(m.open(), DbError);
    EXPECT_FALSE(m.active());
    EXPECT_THROW(m.append(), DbError);
}

TEST_F(MemDatasetTest, AppendEditDeleteWithAutoIncNumbers)
{
    EXPECT_TRUE(m.active());
    EXPECT_TRUE(m.isEmpty());
    add(u"Ali"_s, 10);
    add(u"Veli"_s, 20, true);
    add(u"Ayşe"_s, 30);
    ASSERT_EQ(m.recordCount(), 3);
    EXPECT_EQ(id(), 3);
    // recNo() counts from 0: the third row is 2.
    EXPECT_EQ(m.recNo(), 2);

    // With these options the capitals VELİ find "Veli", dotted İ included.
    ASSERT_TRUE(m.locate(u"AD"_s, u"VELİ"_s, {true, false}));
    EXPECT_EQ(id(), 2);
    EXPECT_TRUE(m.fieldByName(u"SECILI"_s)->asBoolean());
    m.edit();
    m.fieldByName(u"TUTAR"_s)->setValue(25);
    ASSERT_TRUE(m.post());
    EXPECT_DOUBLE_EQ(m.fieldByName(u"TUTAR"_s)->asFloat(), 25.0);
    EXPECT_EQ(id(), 2); // editing keeps the number

    // After a removal the row that followed becomes current, here Ayşe.
    ASSERT_TRUE(m.remove());
    EXPECT_EQ(m.recordCount(), 2);
    EXPECT_EQ(ad(), u"Ayşe"_s);
    EXPECT_FALSE(m.locate(u"ID"_s, 2));

    add(u"Can"_s, 5);
    EXPECT_EQ(id(), 4); // numbers are not reused

    // The new row takes position 0 and Ali moves to 1, yet its number is 5: numbers follow the
    // order of entry, not the position.
    m.first();
    m.insert(); // before the current row
    m.fieldByName(u"AD"_s)->setValue(u"Baş"_s);
    ASSERT_TRUE(m.post());
    EXPECT_EQ(m.recNo(), 0);
    EXPECT_EQ(m.valueAt(0, 1).toString(), u"Baş"_s);
    EXPECT_EQ(m.valueAt(1, 1).toString(), u"Ali"_s);
    EXPECT_EQ(id(), 5);
}

TEST_F(MemDatasetTest, CancelAndBrowseStateGuards)
{
    add(u"Ali"_s, 10);
    // Cancelling an append drops the pending row and goes back to the row that was current before;
    // cancelling an edit, below, restores the old values.
    m.append();
    m.fieldByName(u"AD"_s)->setValue(u"vazgeçildi"_s);
    m.cancel();
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_EQ(ad(), u"Ali"_s);

    m.edit();
    m.fieldByName(u"AD"_s)->setValue(u"değişti"_s);
    m.cancel();
    EXPECT_EQ(ad(), u"Ali"_s);

    EXPECT_THROW(m.fieldByName(u"AD"_s)->setValue(u"x"_s), DbError); // browse state
    // Read-only holds even in edit state. It stays set for the rest of the test, which is why the
    // last part writes TUTAR instead of AD.
    m.fieldByName(u"AD"_s)->setReadOnly(true);
    m.edit();
    EXPECT_THROW(m.fieldByName(u"AD"_s)->setValue(u"x"_s), DbError);
    m.cancel();

    // A handler that returns false stops the post without an exception: post() returns false, the
    // row stays open in Insert state and isn't counted yet.
    m.beforePost = [](RowSet&) { return false; };
    m.append();
    m.fieldByName(u"TUTAR"_s)->setValue(1);
    EXPECT_FALSE(m.post());
    EXPECT_EQ(m.state(), RowSet::State::Insert);
    EXPECT_EQ(m.recordCount(), 1);
}

TEST_F(MemDatasetTest, EmptyDataSetKeepsTheFields)
{
    add(u"Ali"_s, 10);
    add(u"Veli"_s, 20);
    // Only the rows go; the set stays open with its four fields and takes new rows at once.
    m.emptyDataSet();
    EXPECT_TRUE(m.active());
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.fieldCount(), 4);
    add(u"Yeni"_s, 1);
    EXPECT_EQ(m.recordCount(), 1);
    EXPECT_EQ(ad(), u"Yeni"_s);
}

TEST_F(MemDatasetTest, SortsTurkishAndFilters)
{
    // SECILI becomes true for names beginning with S or Ş, so the filter below keeps Sema and
    // Şule.
    for (const QString& n : {u"Şule"_s, u"Sema"_s, u"zeki"_s, u"Çınar"_s, u"Can"_s, u"ömer"_s, u"Oya"_s})
        add(n, n.size(), n.startsWith(u'S') || n.startsWith(u"Ş"_s));
    m.setSort(u"AD"_s);
    QStringList order;
    for (m.first(); !m.eof(); m.next())
        order << ad();
    EXPECT_EQ(order, (QStringList{u"Can"_s, u"Çınar"_s, u"Oya"_s, u"ömer"_s, u"Sema"_s, u"Şule"_s, u"zeki"_s}));

    // Filtering keeps the sort and moves to the first row that passes, so Sema is current.
    m.setFilter([](const db::RowRef& r) { return r.value(u"SECILI"_s).toBool(); });
    EXPECT_EQ(m.recordCount(), 2);
    EXPECT_EQ(ad(), u"Sema"_s);
}

TEST(MemDatasetLookup, LookupFieldReadsTheOtherDataset)
{
    MemDataset birimler;
    birimler.addField(u"KOD"_s, FieldType::String, 10);
    birimler.addField(u"AD"_s, FieldType::String, 30);
    birimler.createDataSet();
    for (const auto& [kod, ad] : {std::pair{u"KG"_s, u"Kilogram"_s}, std::pair{u"AD"_s, u"Adet"_s}}) {
        birimler.append();
        birimler.fieldByName(u"KOD"_s)->setValue(kod);
        birimler.fieldByName(u"AD"_s)->setValue(ad);
        birimler.post();
    }

    MemDataset stok;
    stok.addField(u"BIRIM_KOD"_s, FieldType::String, 10);
    // The arguments are the other dataset, the key field here, the key field there and the field
    // to show. The address of birimler is handed over, so birimler is declared first and outlives
    // stok.
    stok.addField(u"BIRIM_AD"_s, FieldType::String, 30, db::FieldKind::Lookup)
        ->setLookup(&birimler, u"BIRIM_KOD"_s, u"KOD"_s, u"AD"_s);
    stok.createDataSet();
    stok.append();
    stok.fieldByName(u"BIRIM_KOD"_s)->setValue(u"AD"_s);
    // The lookup follows the key while the row is still unposted.
    EXPECT_EQ(stok.fieldByName(u"BIRIM_AD"_s)->asString(), u"Adet"_s); // while typing
    stok.fieldByName(u"BIRIM_KOD"_s)->setValue(u"KG"_s);
    ASSERT_TRUE(stok.post());
    EXPECT_EQ(stok.fieldByName(u"BIRIM_AD"_s)->asString(), u"Kilogram"_s);
    stok.edit();
    stok.fieldByName(u"BIRIM_KOD"_s)->setValue(u"LT"_s);
    // No unit has the code LT, so the field turns null and doesn't keep the previous name.
    EXPECT_TRUE(stok.fieldByName(u"BIRIM_AD"_s)->isNull());
}
