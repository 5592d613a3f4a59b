#include "DbTestSupport.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using db::DatasetModel;
using db::FieldKind;
using db::FieldType;
using db::MemDataset;
using db::RowSet;

namespace {

// Collects the warnings of the model tester, which reports each broken model rule as one.
class WarningCatcher {
public:
    WarningCatcher() { m_previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList& messages()
    {
        static QStringList m;
        return m;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            messages() << msg;
    }
    QtMessageHandler m_previous;
};

class DatasetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WarningCatcher::messages().clear();
        m.addField(u"ID"_s, FieldType::AutoInc);
        m.addField(u"AD"_s, FieldType::String, 50)->setDisplayLabel(u"Adı"_s);
        m.addField(u"TUTAR"_s, FieldType::Float);
        m.addField(u"SECILI"_s, FieldType::Boolean);
        m.addField(u"GIZLI"_s, FieldType::String, 10)->setVisible(false);
        m.addField(u"KDVLI"_s, FieldType::Float, 0, FieldKind::Calculated);
        m.onCalcFields = [](RowSet& r) {
            r.fieldByName(u"KDVLI"_s)->setValue(r.fieldByName(u"TUTAR"_s)->asFloat() * 1.2);
        };
        m.createDataSet();
        for (const QString& n : {u"Ali"_s, u"Veli"_s, u"Ayşe"_s})
            add(n, 10.0 * n.size());
    }
    void TearDown() override { EXPECT_EQ(WarningCatcher::messages(), QStringList()); }

    void add(const QString& ad, double tutar)
    {
        m.append();
        m.fieldByName(u"AD"_s)->setValue(ad);
        m.fieldByName(u"TUTAR"_s)->setValue(tutar);
        ASSERT_TRUE(m.post());
    }

    WarningCatcher catcher;
    MemDataset m;
};

} // namespace

TEST_F(DatasetModelTest, ShowsTheVisibleFieldsOfTheRows)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5); // GIZLI is hidden
    EXPECT_EQ(model.fieldOfColumn(4)->fieldName(), u"KDVLI"_s);
    EXPECT_EQ(model.columnOfField(u"gizli"_s), -1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"Adı"_s);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), u"TUTAR"_s);

    EXPECT_EQ(model.index(2, 1).data().toString(), u"Ayşe"_s);
    EXPECT_DOUBLE_EQ(model.index(1, 2).data().toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(model.index(1, 4).data().toDouble(), 48.0);
    EXPECT_EQ(model.index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(model.index(0, 3).data(Qt::DisplayRole).isValid()); // a check box, no text

    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable); // calculated
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 1), u"x"_s, Qt::EditRole));
}

TEST_F(DatasetModelTest, RowsFollowAppendRemoveAndReopen)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    m.last();
    m.append(); // while the new row is being typed, the others show their own values
    m.fieldByName(u"AD"_s)->setValue(u"Yeni"_s);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 1).data().toString(), u"Ayşe"_s);
    ASSERT_TRUE(m.post());
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3, 1).data().toString(), u"Yeni"_s);

    m.moveTo(1);
    m.insert();
    m.fieldByName(u"AD"_s)->setValue(u"Araya"_s);
    ASSERT_TRUE(m.post());
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1);
    EXPECT_EQ(model.index(1, 1).data().toString(), u"Araya"_s);
    EXPECT_EQ(model.index(2, 1).data().toString(), u"Veli"_s);

    m.moveTo(2);
    ASSERT_TRUE(m.remove());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 2);
    EXPECT_EQ(model.rowCount(), 4);

    m.close();
    EXPECT_EQ(model.rowCount(), 0);
    m.open();
    EXPECT_GE(reset.count(), 2);
    m.setSort(u"AD DESC"_s);
    EXPECT_GE(reset.count(), 3);
}

TEST_F(DatasetModelTest, SetDataEditsThroughTheDataset)
{
    DatasetModel model(&m);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QString seen;
    bool allow = true;
    m.beforePost = [&](RowSet& r) {
        seen = r.fieldByName(u"AD"_s)->asString();
        return allow;
    };

    ASSERT_TRUE(model.setData(model.index(1, 1), u"Velihan"_s, Qt::EditRole));
    EXPECT_EQ(seen, u"Velihan"_s);
    EXPECT_EQ(m.recNo(), 1);
    EXPECT_EQ(m.state(), RowSet::State::Browse);
    EXPECT_EQ(m.fieldByName(u"AD"_s)->asString(), u"Velihan"_s);
    EXPECT_FALSE(changed.isEmpty());

    ASSERT_TRUE(model.setData(model.index(2, 3), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(m.fieldByName(u"SECILI"_s)->asBoolean());
    EXPECT_EQ(model.index(2, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    ASSERT_TRUE(model.setData(model.index(0, 2), 15, Qt::EditRole));
    EXPECT_DOUBLE_EQ(model.index(0, 4).data().toDouble(), 18.0); // the calculated column follows

    allow = false;
    EXPECT_FALSE(model.setData(model.index(0, 1), u"Reddedildi"_s, Qt::EditRole));
    m.cancel();
    EXPECT_EQ(model.index(0, 1).data().toString(), u"Ali"_s);
    EXPECT_FALSE(model.setData(model.index(0, 4), 1.0, Qt::EditRole));
}

TEST_F(DatasetModelTest, CurrentRowFollowsBothWays)
{
    DatasetModel model(&m);
    QSignalSpy current(&model, &DatasetModel::currentRowChanged);
    model.setCurrentRow(1);
    EXPECT_EQ(m.recNo(), 1);
    EXPECT_EQ(model.currentRow(), 1);
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current[0][0].toInt(), 1);

    model.setCurrentRow(1); // no move, no signal
    EXPECT_EQ(current.count(), 1);

    m.next();
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current[1][0].toInt(), 2);
    m.locate(u"AD"_s, u"Ali"_s);
    EXPECT_EQ(current.last()[0].toInt(), 0);
}

namespace {
class DatasetModelDbTest : public dbtest::DbTest {};
} // namespace

TEST_F(DatasetModelDbTest, GridEditIsWrittenToTheTable)
{
    conn->exec(u"CREATE TABLE STOK (ID INTEGER PRIMARY KEY, AD VARCHAR(50), FIYAT REAL DEFAULT 0)"_s);
    conn->exec(u"INSERT INTO STOK (AD, FIYAT) VALUES ('Vida', 1.5), ('Somun', 2)"_s);
    db::Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(u"SELECT * FROM STOK ORDER BY ID"_s);
    ds.open();
    DatasetModel model(&ds);
    bool allow = true;
    ds.beforePost = [&](RowSet&) { return allow; };

    ASSERT_TRUE(model.setData(model.index(1, 2), 2.75, Qt::EditRole));
    EXPECT_DOUBLE_EQ(scalar(u"SELECT FIYAT FROM STOK WHERE ID = 2"_s).toDouble(), 2.75);

    allow = false;
    EXPECT_FALSE(model.setData(model.index(0, 1), u"Cıvata"_s, Qt::EditRole));
    EXPECT_EQ(scalar(u"SELECT AD FROM STOK WHERE ID = 1"_s).toString(), u"Vida"_s);
}
