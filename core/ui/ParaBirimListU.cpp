/*
 * Reloads one shared dataset of currencies and feeds two kinds of control from it. A combo gets
 * its own items built from the codes, while a lookup keeps the dataset itself as its list source.
 */
#include "core/ui/ParaBirimListU.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/ComboFill.h"
#include "platform/ui/LookupComboBox.h"

#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

TfrmDovizBirimList& frmDovizBirimList()
{
    static TfrmDovizBirimList instance;
    return instance;
}

bool TfrmDovizBirimList::fnk_ParaBirimListYukle()
{
    // Unbound, the query is bound again to the main connection of the moment: a company change
    // opens a new one.
    adoParaBirimList.setConnection(nullptr);
    adoParaBirimList.clearSql();
    adoParaBirimList.addSql(u"Select * from "_s + AktifTabloOnEki + u"DVZ_PARABIRIMLIST"_s);
    adoParaBirimList.addSql(u"Where AKTIF=True and SILINDI=False "_s);
    // Ascending order brings the default currency to the top only where the database sorts True
    // below False, as one storing True as -1 does.
    adoParaBirimList.addSql(u"Order BY VARSAYILAN ASC,PBID ASC  "_s);
    return TFonkDB::fnk_tblOPEN(adoParaBirimList);
}

bool TfrmDovizBirimList::fnk_ComboBoxLoad(QComboBox* myCombobox, bool AramaIcin)
{
    QList<ComboItem> items;
    if (AramaIcin)
        items << ComboItem { u"TÜMÜ"_s, u"-"_s };
    const bool loaded = fnk_ParaBirimListYukle();
    const QString own = ProgramInfo.paraBirimInfo.ParaBirimID;
    // Added whether or not the list loaded, so index 0 exists for the selection below. With own
    // code TRY, rows TRY and USD and AramaIcin set, the combo holds TÜMÜ, TRY, TRY, USD.
    items << ComboItem { own, own };
    if (loaded) {
        // Read by position: the cursor stays where the lookups bound to the list expect it.
        const int code = adoParaBirimList.fieldByName(u"PARABIRIMID"_s)->index();
        for (int i = 0; i < adoParaBirimList.recordCount(); ++i) {
            const QString c = adoParaBirimList.valueAt(i, code).toString();
            items << ComboItem { c, c };
        }
    }
    fnk_ComboDoldur(myCombobox, items, 0);
    return loaded;
}

bool TfrmDovizBirimList::fnk_dbLookupLoad(ui::LookupComboBox* myLookUp)
{
    myLookUp->setKeyField(u"PARABIRIMID"_s);
    myLookUp->setListSource(&adoParaBirimList);
    // The picker may be set up more than once; the check keeps a repeated call from adding both
    // columns again.
    if (myLookUp->listColumnCount() == 0) {
        myLookUp->addListColumn(u"PARABIRIMID"_s, u"Kodu"_s, 50);
        myLookUp->addListColumn(u"Adi"_s, u"Açıklama"_s, 300);
    }
    myLookUp->setListField(u"PARABIRIMID"_s);
    return fnk_ParaBirimListYukle();
}
