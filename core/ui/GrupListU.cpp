#include "core/ui/GrupListU.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/ComboFill.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

GrupBaslik fnk_GrupBaslik(const QString& grupTurKodu)
{
    static const struct {
        const char16_t* kind;
        const char16_t* caption;
        const char16_t* title;
    } known[] = {
        { u"CariGrup_1", u"Cari Hesap Grupları", u"Cari Hesap Grupları" },
        { u"StokGrup_1", u"Stok Grupları", u"Stok Grupları" },
        { u"GelirGrup_1", u"Gelir Grupları", u"Gelir Gurupları" },
        { u"GiderGrup_1", u"Gider Grupları", u"Gider Grupları" },
        { u"PersonelGrup_1", u"Personel Grupları", u"Personel Grupları" },
        { u"KasiyerGrup_1", u"Kasiyer Grupları", u"Kasiyer Grupları" },
    };
    for (const auto& k : known) {
        if (grupTurKodu == QStringView(k.kind))
            return { QString::fromUtf16(k.caption), QString::fromUtf16(k.title) };
    }
    const QString both = grupTurKodu + u" Grupları"_s;
    return { both, both };
}

TfrmGrupList& frmGrupList()
{
    static TfrmGrupList instance;
    return instance;
}

TfrmGrupList::TfrmGrupList()
{
    adoGrupList.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrupList.addField(u"GRUP_TURKODU"_s, db::FieldType::String, 50);
    adoGrupList.addField(u"GRUPADI"_s, db::FieldType::String, 100);
    adoGrupList.addField(u"SILINDI"_s, db::FieldType::Boolean);
    // Rows appended in the grid and by the add button alike.
    adoGrupList.onNewRecord = [this](db::RowSet& r) {
        r.fieldByName(u"GRUPADI"_s)->setValue(u"GRUP ADI GİRİN"_s);
        r.fieldByName(u"GRUP_TURKODU"_s)->setValue(m_grupTurKodu);
    };
}

bool TfrmGrupList::fnk_Hazirla(const QString& GrupTurKodu)
{
    m_grupTurKodu = GrupTurKodu;
    m_baslik = fnk_GrupBaslik(GrupTurKodu);
    return fnk_ListeYukle();
}

bool TfrmGrupList::fnk_ListeYukle()
{
    // Bound again to the main connection of the moment (a company change opens a new one).
    adoGrupList.setConnection(nullptr);
    adoGrupList.clearSql();
    adoGrupList.addSql(u"Select "_s);
    adoGrupList.addSql(fnk_SQLAlanListesi(adoGrupList, QString()));
    adoGrupList.addSql(u" From "_s + AktifTabloOnEki + u"Gruplar "_s);
    adoGrupList.addSql(u"WHERE  SILINDI=False and Grup_TurKodu=?  "_s);
    adoGrupList.setParams({ m_grupTurKodu });
    return TFonkDB::fnk_tblOPEN(adoGrupList);
}

void TfrmGrupList::yeniEkle(const QString& ad)
{
    if (ad.trimmed().isEmpty() || !adoGrupList.active())
        return;
    adoGrupList.append();
    adoGrupList.fieldByName(u"GRUPADI"_s)->setValue(ad);
    adoGrupList.post();
}

void TfrmGrupList::kaydet()
{
    if (!adoGrupList.active())
        return;
    if (adoGrupList.state() == db::RowSet::State::Browse) {
        if (adoGrupList.isEmpty())
            return;
        adoGrupList.edit();
    }
    adoGrupList.post();
}

void TfrmGrupList::kayitSil()
{
    if (!adoGrupList.active() || adoGrupList.isEmpty()) {
        Dialogs::message(u"Silinecek Kayda Rastlanmadı."_s);
        return;
    }
    if (Dialogs::fnk_MesajKutusu(u"Grup Kartını SİLmek istiyor musunuz?"_s, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return;
    adoGrupList.edit();
    adoGrupList.fieldByName(u"SILINDI"_s)->setValue(true);
    adoGrupList.post();
    fnk_ListeYukle();
}

bool TfrmGrupList::fnkCB_GrupSec(QComboBox* iComboBox, const QString& grupTurKodu)
{
    const auto q = TFonkDB::fnk_AdoCreate(
        u"Select GRUP_ID,GRUPADI From "_s + AktifTabloOnEki + u"Gruplar Where  SILINDI=False and Grup_TurKodu=?  "_s,
        { grupTurKodu });
    QList<ComboItem> items { { u"Tümü"_s, 0 } };
    const bool loaded = q->active();
    if (loaded) {
        const int id = q->fieldByName(u"GRUP_ID"_s)->index();
        const int ad = q->fieldByName(u"GRUPADI"_s)->index();
        for (int i = 0; i < q->recordCount(); ++i)
            items << ComboItem { q->valueAt(i, ad).toString(), q->valueAt(i, id).toInt() };
    }
    int select = 0;
    const QVariant before = iComboBox->currentData();
    for (int i = 1; i < items.size() && before.isValid(); ++i) {
        if (items[i].value == before) {
            select = i;
            break;
        }
    }
    fnk_ComboDoldur(iComboBox, items, select);
    return loaded;
}
