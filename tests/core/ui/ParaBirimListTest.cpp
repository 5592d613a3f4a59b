// The currency pickers over a real company database opened as the main connection.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ParaBirimListU.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/LookupComboBox.h"
#include "support/CompanyDbSupport.h"
#include "support/WidgetSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ParaBirimListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The default currency is not the first key, so only Jet's order puts it first.
        const struct {
            const char16_t* code;
            int aktif, varsayilan, silindi;
        } rows[] = {
            { u"USD", 1, 0, 0 },
            { u"TRY", 1, 1, 0 },
            { u"GBP", 0, 0, 0 },
            { u"EUR", 1, 0, 0 },
            { u"CHF", 1, 0, 1 },
        };
        for (const auto& r : rows)
            DBConnInfo.AdoConn->exec(u"INSERT INTO "_s + AktifTabloOnEki
                    + u"DVZ_PARABIRIMLIST (PARABIRIMID, ADI, AKTIF, VARSAYILAN, SILINDI) "
                      "VALUES (?, ?, ?, ?, ?)"_s,
                { QString::fromUtf16(r.code), QString::fromUtf16(r.code), r.aktif != 0, r.varsayilan != 0,
                    r.silindi != 0 });
    }
    void TearDown() override { ProgramInfo.paraBirimInfo = {}; }


    ProgramFolder folder { false };
};

} // namespace

TEST_F(ParaBirimListTest, FilterComboListsAllThenCompanyCurrencyThenActiveRowsDefaultFirst)
{
    QComboBox cb;
    EXPECT_TRUE(frmDovizBirimList().fnk_ComboBoxLoad(&cb, true));
    EXPECT_EQ(comboItems(cb), (QStringList { u"TÜMÜ=-"_s, u"TRY=TRY"_s, u"TRY=TRY"_s, u"USD=USD"_s, u"EUR=EUR"_s }));
    EXPECT_EQ(cb.currentIndex(), 0);

    // The shared list every lookup shows: the same rows, in the same order.
    db::Dataset& list = frmDovizBirimList().adoParaBirimList;
    QStringList codes;
    for (int i = 0; i < list.recordCount(); ++i)
        codes << list.valueAt(i, list.fieldIndex(u"PARABIRIMID"_s)).toString();
    EXPECT_EQ(codes, (QStringList { u"TRY"_s, u"USD"_s, u"EUR"_s }));
    EXPECT_EQ(list.connection(), DBConnInfo.AdoConn);

    QComboBox plain;
    frmDovizBirimList().fnk_ComboBoxLoad(&plain, false);
    EXPECT_EQ(plain.itemText(0), u"TRY"_s);
    EXPECT_EQ(plain.currentIndex(), 0);
    EXPECT_EQ(plain.count(), 4);
}

// A reload that shows the same first item tells no one; a combo that was empty says once that
// its selection changed.
TEST_F(ParaBirimListTest, RefillSignalsOnlyARealChange)
{
    QComboBox cb;
    QSignalSpy spy(&cb, &QComboBox::currentIndexChanged);
    frmDovizBirimList().fnk_ComboBoxLoad(&cb, true);
    EXPECT_EQ(spy.count(), 1);
    frmDovizBirimList().fnk_ComboBoxLoad(&cb, true);
    EXPECT_EQ(spy.count(), 1);
    cb.setCurrentIndex(3);
    spy.clear();
    frmDovizBirimList().fnk_ComboBoxLoad(&cb, true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(cb.currentIndex(), 0);
}

TEST_F(ParaBirimListTest, ListFollowsANewMainConnectionAndReportsAFailedLoad)
{
    QComboBox cb;
    frmDovizBirimList().fnk_ComboBoxLoad(&cb, true);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo); // a company change reconnects
    EXPECT_TRUE(frmDovizBirimList().fnk_ComboBoxLoad(&cb, true));
    EXPECT_EQ(frmDovizBirimList().adoParaBirimList.connection(), DBConnInfo.AdoConn);
    EXPECT_EQ(cb.count(), 5);

    Dialogs::ScriptedAnswers script;
    AktifTabloOnEki = u"vq_9_9_"_s; // a period whose tables are missing
    EXPECT_FALSE(frmDovizBirimList().fnk_ComboBoxLoad(&cb, true));
    EXPECT_EQ(comboItems(cb), (QStringList { u"TÜMÜ=-"_s, u"TRY=TRY"_s }));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.texts().first().contains(u"vq_9_9_DVZ_PARABIRIMLIST"_s));
}

// A card's currency lookup: lists the shared rows (default first), stores the code in the bound
// field, keeps its two columns when prepared again.
TEST_F(ParaBirimListTest, LookupListsTheSharedRowsAndStoresTheCode)
{
    db::MemDataset card;
    card.addField(u"PARABIRIMID"_s, db::FieldType::String, 20);
    card.createDataSet();
    card.append();
    card.post();
    ui::FieldBinder binder(&card);
    ui::LookupComboBox lookup;
    EXPECT_TRUE(frmDovizBirimList().fnk_dbLookupLoad(&lookup));
    EXPECT_TRUE(frmDovizBirimList().fnk_dbLookupLoad(&lookup));
    binder.bind(&lookup, u"PARABIRIMID"_s);
    ASSERT_EQ(lookup.listColumnCount(), 2);
    EXPECT_EQ(lookup.listColumnCaption(0), u"Kodu"_s);
    EXPECT_EQ(lookup.listColumnCaption(1), u"Açıklama"_s);
    ASSERT_EQ(lookup.count(), 3);
    EXPECT_EQ(lookup.itemText(0), u"TRY"_s);

    lookup.setCurrentIndex(1);
    emit lookup.activated(1); // the user's choice
    EXPECT_EQ(card.fieldByName(u"PARABIRIMID"_s)->asString(), u"USD"_s);
}
