// The favourites chooser: see StokFavoriSec1U.h.
#include "stok/StokFavoriSec1U.h"

#include "core/data/FonkDB.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ModalGoster.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokFavoriKurallari.h"
#include "stok/StokKartGiris.h"
#include "ui_StokFavoriSec1U.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {
// Holds the single window, created at the first call of the accessor and reused by later openings.
TfrmStokFavoriSec1* g_frmStokFavoriSec1 = nullptr;
const QString kSec = u"SEÇ"_s;
const QString kDuzelt = u"Düzelt"_s;
} // namespace

TfrmStokFavoriSec1& frmStokFavoriSec1()
{
    if (!g_frmStokFavoriSec1)
        g_frmStokFavoriSec1 = new TfrmStokFavoriSec1;
    return *g_frmStokFavoriSec1;
}

// Looks at the pointer without calling the accessor, which would create the very window being
// asked about.
bool frmStokFavoriSec1Olusturuldu() { return g_frmStokFavoriSec1 != nullptr; }

// The chooser is opened under the permission of the frmPerkSatis screen, and nothing happens when
// that is refused.
void fnk_FavoriStokSec()
{
    if (EkranKaydi().frmPerkSatis.izinli(0))
        frmStokFavoriSec1().fnk_ShowForm();
}

TfrmStokFavoriSec1::TfrmStokFavoriSec1(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStokFavoriSec1>())
{
    // The fields must exist before the grid is given the dataset and before the loop below makes
    // them read-only.
    fnk_FavoriAlanlariKur(adoStokFavori);
    ui->setupUi(this);
    setObjectName(u"frmStokFavoriSec1"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    ui::DataGrid* g = ui->grdFavori;
    g->setDataSet(&adoStokFavori);
    db::DatasetModel* m = g->model();
    // The tick is not a dataset field: the model asks fnk_Isaretli for its state and hands a click
    // to fnk_IsaretKoy. The column number is kept so that the latter can refresh it.
    m_secKolonu = m->addCheckColumn(
        kSec, [this](const db::DatasetModel&, int row) { return fnk_Isaretli(row); },
        [this](const db::DatasetModel&, int row, bool on) { fnk_IsaretKoy(row, on); });
    // Supplies an empty value because the cell only carries a button; the delegate set below draws
    // it and passes on the clicked row.
    const int duzeltKolonu
        = m->addComputedColumn(kDuzelt, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    // A view does not take ownership of a delegate set this way, so the view is passed along as
    // its parent.
    g->view()->setItemDelegateForColumn(
        duzeltKolonu, new TDugmeHucresi(kDuzelt, [this](int row) { btnDuzeltClick(row); }, g->view()));
    for (const auto& f : adoStokFavori.fields())
        g->setColumnReadOnly(f->fieldName(), true);
    fnk_GridKolonlariniKur(g,
        { { kSec, kSec, 44 }, { u"BARKOD"_s, u"Barkod"_s, 140 }, { u"STOKADI"_s, u"Stok Adı"_s, 330 },
            { kDuzelt, kDuzelt, 72 } });
    // The house look, edit-only: every column but "SEÇ" is read-only.
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, QString());
    g->setColumnCustomizable(kSec, false);
    g->setColumnCustomizable(kDuzelt, false);
    QHeaderView* satirlar = g->view()->verticalHeader();
    satirlar->setMinimumSectionSize(25);
    satirlar->setDefaultSectionSize(25);
    satirlar->hide();
    g->view()->horizontalHeader()->setSectionResizeMode(m->columnOfField(u"STOKADI"_s), QHeaderView::Stretch);

    // Searches at each change of the text. Enter and the button run the same search again even
    // when the text has not changed.
    connect(ui->EdtAraBul, &QLineEdit::textChanged, this, &TfrmStokFavoriSec1::fnk_Ara);
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, &TfrmStokFavoriSec1::fnk_Ara);
    connect(ui->btnAra, &QPushButton::clicked, this, &TfrmStokFavoriSec1::fnk_Ara);
    connect(ui->btnSifirla, &QPushButton::clicked, this, &TfrmStokFavoriSec1::btnSifirlaClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here, where the ui_ header makes the form type complete, as deleting it through
// unique_ptr requires.
TfrmStokFavoriSec1::~TfrmStokFavoriSec1() = default;

void TfrmStokFavoriSec1::fnk_ShowForm()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// Loads the list on showing rather than in the constructor, so creating the window ahead of use
// runs no query, and each opening lists the cards as they are then.
void TfrmStokFavoriSec1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->EdtAraBul->setFocus();
    fnk_Ara();
}

bool TfrmStokFavoriSec1::fnk_Ara()
{
    return fnk_FavoriAra(adoStokFavori, ui->EdtAraBul->text());
}

// Answers false for a closed list or a row outside it, so the model can ask at any time. The tests
// come before valueAt and protect it.
bool TfrmStokFavoriSec1::fnk_Isaretli(int row) const
{
    return adoStokFavori.active() && row >= 0 && row < adoStokFavori.recordCount()
        && adoStokFavori.valueAt(row, adoStokFavori.fieldIndex(u"HIZLISATIS_FAVORIYAP"_s)).toBool();
}

void TfrmStokFavoriSec1::fnk_IsaretKoy(int row, bool isaretli)
{
    fnk_FavoriIsaretKoy(adoStokFavori, row, isaretli);
    // Runs whether or not the mark was stored, so the tick is drawn again from the dataset.
    // Ticking a card without a barcode shows the message and the box returns to empty.
    ui->grdFavori->model()->notifyColumnChanged(m_secKolonu);
}

void TfrmStokFavoriSec1::btnSifirlaClick()
{
    // The cards are updated by a statement outside the list, so the search has to run again for
    // the ticks to disappear.
    if (fnk_FavorileriSifirla())
        fnk_Ara();
}

// Opens the card of the clicked row for editing, provided the user may edit that very card. The id
// is read before the card window opens, and the id it returns is used to refresh the list.
void TfrmStokFavoriSec1::btnDuzeltClick(int row)
{
    if (!adoStokFavori.active() || !adoStokFavori.moveTo(row))
        return;
    const int id = adoStokFavori.fieldByName(u"STOKID"_s)->asInteger();
    if (!EkranKaydi().frmStokEkleDuzelt.izinli(id, faitDuzelt))
        return;
    const int donen = StokKartGirisleri().fnk_ShowForm(id, faitDuzelt).st_StokID;
    try {
        // Reloads by STOKID instead of repeating the search. A failure here is only reported, as
        // the card window has already finished its work.
        TFonkDB::fnk_ReLoad_id(adoStokFavori, u"STOKID"_s, donen);
    } catch (...) {
        ui::reportCurrentException();
    }
}
