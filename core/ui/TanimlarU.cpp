#include "core/ui/TanimlarU.h"

#include "core/data/IlkKayitlar.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/LookupComboBox.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TfrmTanimlar& frmTanimlar()
{
    static TfrmTanimlar instance;
    return instance;
}

bool TfrmTanimlar::btnIlkKayitlarClick()
{
    return fnk_TanimlarIlkKayit();
}

ui::LookupComboBox* TfrmTanimlar::fnkLoad_lookUp_TServisDurumKodu(
    ui::LookupComboBox* myLookUp, ui::FieldBinder* myDSource)
{
    myLookUp->setListSource(&adoTanimSec);
    myLookUp->setKeyField(u"TANIM_KODU"_s);
    // The box lists a field once: adding the same columns again only sets them again.
    myLookUp->addListColumn(u"TANIM_ADI"_s, u"Durum Adı"_s, 100);
    myLookUp->addListColumn(u"TANIM_KODU"_s, u"KODU"_s, 100);

    // A box bound twice to one record would write every choice twice.
    std::erase_if(m_bagli, [](const auto& b) { return !b.first || !b.second; });
    const bool bagli = std::any_of(
        m_bagli.begin(), m_bagli.end(), [&](const auto& b) { return b.first == myLookUp && b.second == myDSource; });
    if (!bagli) {
        myDSource->bind(myLookUp, u"SERVISDURUMKODU"_s);
        m_bagli.emplace_back(myLookUp, myDSource);
    }
    return myLookUp;
}
