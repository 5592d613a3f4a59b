/*
 * Edits the card groups of one kind in a modal grid window and fills group filters in combo boxes.
 * Opening the window stores the kind first, since the query, the defaults of new rows and the
 * captions all depend on it, and then loads the rows. Adding, saving and deleting work on that
 * loaded dataset and do nothing to it while it is not open. The combo filler runs a query of its
 * own and leaves the window's rows alone.
 */
#include "core/ui/GrupListU.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/ComboFill.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_GrupListU.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

GrupBaslik fnk_GrupBaslik(const QString& grupTurKodu)
{
    // Kind words are compared exactly, case included; one that matches no entry gets the built
    // caption below.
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
    // Held by pointer so that no widget is destroyed during static destruction, when QApplication
    // may already be gone.
    static TfrmGrupList* instance = new TfrmGrupList;
    return *instance;
}

namespace {

QIcon themeIcon(const QWidget* w, const QString& name, QStyle::StandardPixmap fallback)
{
    // The style's standard icon stands in where the icon theme lacks the name.
    return QIcon::fromTheme(name, w->style()->standardIcon(fallback));
}

} // namespace

TfrmGrupList::TfrmGrupList(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmGrupList>())
{
    // These fields also make up the column list of the query in fnk_ListeYukle, so a field added
    // here is selected from the table too.
    adoGrupList.addField(u"GRUP_ID"_s, db::FieldType::AutoInc);
    adoGrupList.addField(u"GRUP_TURKODU"_s, db::FieldType::String, 50);
    adoGrupList.addField(u"GRUPADI"_s, db::FieldType::String, 100);
    adoGrupList.addField(u"SILINDI"_s, db::FieldType::Boolean);
    // Rows appended in the grid and by the add button alike.
    adoGrupList.onNewRecord = [this](db::RowSet& r) {
        r.fieldByName(u"GRUPADI"_s)->setValue(u"GRUP ADI GİRİN"_s);
        // Read when the row is created, not when the window is built, so it follows the kind set
        // last. A row without it would be missed by the list's query.
        r.fieldByName(u"GRUP_TURKODU"_s)->setValue(m_grupTurKodu);
    };

    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    ui->btnYeniEkle->setIcon(themeIcon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnKaydet->setIcon(themeIcon(this, u"document-save"_s, QStyle::SP_DialogSaveButton));
    ui->btnSil->setIcon(themeIcon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnKapat->setIcon(themeIcon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    ui::DataGrid* grid = ui->grdGrupList;
    grid->setDataSet(&adoGrupList);
    grid->setColumnVisible(u"GRUP_ID"_s, false);
    grid->setColumnVisible(u"SILINDI"_s, false);
    grid->setColumnCaption(u"GrupAdi"_s, u"Gruba Bir İsim Girin"_s);
    grid->setColumnCaption(u"grup_TurKodu"_s, u"GRUP TÜRÜ"_s);
    // The kind comes from the window, and a row whose kind was changed would leave this list at
    // the next load.
    grid->setColumnReadOnly(u"grup_TurKodu"_s, true);
    grid->moveColumn(u"GrupAdi"_s, 0);
    grid->setColumnWidth(u"GrupAdi"_s, 330);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    TFonk::CxDuzenleme(grid, itDuzeltEkle);
    TFonk::fnk_CxGridSkin(grid, QString());

    connect(ui->btnYeniEkle, &QToolButton::clicked, this, &TfrmGrupList::btnYeniEkleClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TfrmGrupList::kaydet);
    connect(ui->btnSil, &QToolButton::clicked, this, &TfrmGrupList::kayitSil);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
}

TfrmGrupList::~TfrmGrupList() = default;

int TfrmGrupList::fnk_ShowForm(const QString& GrupTurKodu)
{
    // The load stands first in the condition, so a window already open still changes to the new
    // kind; exec is then skipped and the call returns at once.
    if (fnk_Hazirla(GrupTurKodu) && !isVisible())
        exec();
    return 0;
}

bool TfrmGrupList::fnk_Hazirla(const QString& GrupTurKodu)
{
    // Must be set before the load, which binds it as the query's parameter.
    m_grupTurKodu = GrupTurKodu;
    m_baslik = fnk_GrupBaslik(GrupTurKodu);
    setWindowTitle(m_baslik.caption);
    ui->lblBaslik->setText(m_baslik.title);
    return fnk_ListeYukle();
}

void TfrmGrupList::btnYeniEkleClick()
{
    yeniEkle(Dialogs::inputBox(u"Grup Ekle"_s, u"Grup Adı Girin"_s, QString()));
}

bool TfrmGrupList::fnk_ListeYukle()
{
    // Bound again to the main connection of the moment (a company change opens a new one).
    adoGrupList.setConnection(nullptr);
    // The text is put together piece by piece on every load, so the previous one has to go first.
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
    // Only the test trims: a name of blanks is refused, while spaces around a real name are stored
    // as typed.
    if (ad.trimmed().isEmpty() || !adoGrupList.active())
        return;
    adoGrupList.append();
    // Replaces the placeholder name that onNewRecord gave the row; the kind it set stays.
    adoGrupList.fieldByName(u"GRUPADI"_s)->setValue(ad);
    adoGrupList.post();
}

void TfrmGrupList::kaydet()
{
    if (!adoGrupList.active())
        return;
    // A row already in edit or insert goes straight to post. In browse the current row is put into
    // edit first, and an empty list has no row to do that with.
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
    // Any answer but Evet, closing the question included, leaves the group as it is.
    if (Dialogs::fnk_MesajKutusu(u"Grup Kartını SİLmek istiyor musunuz?"_s, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return;
    adoGrupList.edit();
    adoGrupList.fieldByName(u"SILINDI"_s)->setValue(true);
    adoGrupList.post();
    // The row just marked is still in the loaded set; the query's SILINDI condition drops it on
    // this reload.
    fnk_ListeYukle();
}

bool TfrmGrupList::fnkCB_GrupSec(QComboBox* iComboBox, const QString& grupTurKodu)
{
    const auto q = TFonkDB::fnk_AdoCreate(
        u"Select GRUP_ID,GRUPADI From "_s + AktifTabloOnEki + u"Gruplar Where  SILINDI=False and Grup_TurKodu=?  "_s,
        { grupTurKodu });
    // Stands first whatever the query gives, so index 0 is a valid choice even after a failed
    // load.
    QList<ComboItem> items { { u"Tümü"_s, 0 } };
    const bool loaded = q->active();
    if (loaded) {
        const int id = q->fieldByName(u"GRUP_ID"_s)->index();
        const int ad = q->fieldByName(u"GRUPADI"_s)->index();
        for (int i = 0; i < q->recordCount(); ++i)
            items << ComboItem { q->valueAt(i, ad).toString(), q->valueAt(i, id).toInt() };
    }
    int select = 0;
    // Taken before the refill below replaces the entries. An empty combo has no current data, and
    // the search is then skipped.
    const QVariant before = iComboBox->currentData();
    // Starts at 1 because 0 is already the default: with 7 selected before and entries 0, 3 and 7,
    // the new index is 2. A group deleted since is not found, which leaves the filter on the first
    // entry.
    for (int i = 1; i < items.size() && before.isValid(); ++i) {
        if (items[i].value == before) {
            select = i;
            break;
        }
    }
    fnk_ComboDoldur(iComboBox, items, select);
    return loaded;
}
