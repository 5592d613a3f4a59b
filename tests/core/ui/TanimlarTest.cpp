// The service-state lookup over the seeded definitions of a real company database.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/TanimlarU.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/LookupComboBox.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class TanimlarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        ASSERT_TRUE(frmTanimlar().btnIlkKayitlarClick());
        // The service form loads the list itself after binding.
        db::Dataset& list = frmTanimlar().adoTanimSec;
        list.setConnection(nullptr);
        list.setSql(u"Select * From "_s + AktifTabloOnEki + u"TANIMLAR Where TANIM_TURU=\"ServisDurumKodu\" "_s
            + u"and SILINDI=False Order By SIRANO, TANIMID"_s);
    }
    void TearDown() override { frmTanimlar().adoTanimSec.close(); }

    ProgramFolder folder { false };
};

} // namespace

// The box lists the states by name, stores the code in the bound field, and a second call on
// the same box neither adds columns nor binds it twice.
TEST_F(TanimlarTest, LookupListsStatesByNameAndStoresTheCodeOnce)
{
    db::MemDataset form;
    form.addField(u"SERVISDURUMKODU"_s, db::FieldType::String, 50);
    form.createDataSet();
    form.append();
    form.fieldByName(u"SERVISDURUMKODU"_s)->setValue(u"TAMAM"_s);
    form.post();
    ui::FieldBinder binder(&form);
    ui::LookupComboBox lookup;

    EXPECT_EQ(frmTanimlar().fnkLoad_lookUp_TServisDurumKodu(&lookup, &binder), &lookup);
    frmTanimlar().fnkLoad_lookUp_TServisDurumKodu(&lookup, &binder);
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(frmTanimlar().adoTanimSec));

    EXPECT_EQ(lookup.keyField(), u"TANIM_KODU"_s);
    ASSERT_EQ(lookup.listColumnCount(), 2);
    EXPECT_EQ(lookup.listColumnCaption(0), u"Durum Adı"_s);
    EXPECT_EQ(lookup.listColumnField(0), u"TANIM_ADI"_s);
    EXPECT_EQ(lookup.listColumnWidth(0), 100);
    EXPECT_EQ(lookup.listColumnCaption(1), u"KODU"_s);
    EXPECT_EQ(lookup.listColumnField(1), u"TANIM_KODU"_s);
    EXPECT_EQ(lookup.listColumnWidth(1), 100);
    ASSERT_EQ(lookup.count(), 2);
    EXPECT_EQ(lookup.currentText(), u"Tamamlandı"_s); // the stored code shows as its name

    QSignalSpy writes(&form, &db::RowSet::fieldChanged);
    lookup.setCurrentIndex(0);
    emit lookup.activated(0); // the user's choice
    EXPECT_EQ(form.fieldByName(u"SERVISDURUMKODU"_s)->asString(), u"BEKLE"_s);
    EXPECT_EQ(writes.count(), 1);
}
