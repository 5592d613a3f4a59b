// The invoice loaders' shared parts: see FaturaYukleOrtak.h.
#include "belge/fatura/FaturaYukleOrtak.h"

#include "cari/HareketEditorleri.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/IsaretKolonu.h"
#include "platform/db/RowSet.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

// Holds the steps shared by the windows that bill documents into invoices. A caller builds the
// tick column first, since fnk_YukleListesiniKur takes it to make it visible, and later passes it
// to fnk_YukleIsaretliIdler with the same list to collect the choice. Ticks are asked for by row
// number, while the column itself knows a row by the text of its id field. fnk_FaturalandirVeAc is
// independent of the grid: it checks the right, runs the billing callback and opens the result.
TIsaretKolonu* fnk_YukleIsaretKolonu(ui::DataGrid* g, db::RowSet* liste, const QString& idAlani)
{
    return new TIsaretKolonu(
        g, liste,
        [liste, idAlani](int row) {
            const int i = liste->fieldIndex(idAlani);
            return i < 0 ? QString() : liste->valueAt(row, i).toString();
        },
        [] {});
}

void fnk_BelgeAlanlariniGoster(const db::RowSet& belge, const QList<std::pair<QLineEdit*, QString>>& kutular)
{
    for (const auto& [kutu, alan] : kutular) {
        kutu->setText(alan == u"TARIH"_s
                ? belge.fieldByName(alan)->asDateTime().toString(fnk_TarihBicimiQt(Ayarlar().edtTarihFormat))
                : veriseti::metin(belge, alan));
        // setText leaves the cursor at the end, which would scroll a long text to its tail.
        kutu->setCursorPosition(0);
    }
}

void fnk_YukleListesiniKur(ui::DataGrid* g, const db::RowSet& liste, TIsaretKolonu* isaret,
    const QList<TGridKolonu>& kolonlar)
{
    for (const auto& f : liste.fields())
        g->setColumnReadOnly(f->fieldName(), true);
    fnk_GridKolonlariniKur(g, kolonlar, 1);
    isaret->setGorunur(true);
    g->setColumnDisplayFormat(u"CALC_NETTUTAR"_s, Ayarlar().EdtSayiFormatTutar);
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    g->setFooterVisible(true);
    g->setFooterSummary(u"CALC_NETTUTAR"_s, ui::FooterSummary::Sum, u"###,###,##0.00"_s);
    // Edit-only, with every column but the check column read-only: only the ticks take input.
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, QString());
}

QList<int> fnk_YukleIsaretliIdler(const db::RowSet& liste, const TIsaretKolonu* isaret, const QString& idAlani)
{
    QList<int> idler;
    const int id = liste.fieldIndex(idAlani);
    // A closed list or an unknown id field stops the loop before the first row, so the result is
    // empty.
    for (int row = 0; liste.active() && id >= 0 && row < liste.recordCount(); ++row)
        if (isaret->isaretli(row))
            idler << liste.valueAt(row, id).toInt();
    return idler;
}

int fnk_FaturalandirVeAc(const db::RowSet& kaynak, const std::function<int()>& faturalandir)
{
    if (!kaynak.active() || kaynak.isEmpty())
        return 0;
    tfFaturaBaslik b;
    b.ft_IslemKodu = kaynak.fieldByName(u"ISLEMKODU"_s)->asInteger();
    // The new invoice opens in the invoice form, so its kind must be open to the user.
    if (!EkranKaydi().frmFaturaGiris.izinli(b, faitDuzelt))
        return 0;
    const int id = faturalandir();
    if (id <= 0)
        return 0;
    // The struct that passed the permission check is completed and opened, so both steps use the
    // same ISLEMKODU. CARIID and TARIH are read after the callback, so `faturalandir` must leave
    // `kaynak` open on its row.
    b.ft_FaturaID = id;
    b.ft_CariID = kaynak.fieldByName(u"CARIID"_s)->asInteger();
    b.ft_tarih = kaynak.fieldByName(u"TARIH"_s)->asDateTime();
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(b, faitDuzelt);
    return id;
}
