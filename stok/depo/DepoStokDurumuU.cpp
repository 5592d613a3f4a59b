// The warehouse stock status's wiring: see DepoStokDurumuU.h.
#include "stok/depo/DepoStokDurumuU.h"

#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/UploadResimU.h"
#include "platform/ui/DataGrid.h"
#include "stok/depo/DepoListePaneli.h"
#include "stok/depo/DepoStokKurallari.h"
#include "ui_DepoStokDurumuU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps the name, the picture and two stock lists in step with the warehouse picked in the left
// panel. The panel's depoDegisti signal leads to fnk_DepoDurumYukle, which reads both datasets
// again; the grids and the print templates share those datasets, so a reload reaches screen and
// reports alike. Showing the tab restores the layout and only starts the panel's search timer, and
// closing stops that timer before the layout is saved.
const QString kDepoStokDurumuLayoutDosyasi = u"depo-durumu1.ini"_s;

// Both grids start from this list; the constructor appends the amount columns for grdTutar. Each
// field name has to match one declared by fnk_DepoStokAlanlariKur.
QList<TGridKolonu> miktarKolonlari()
{
    return { { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s, 150 }, { u"JNSTK_STOKADI"_s, u"STOK ADI"_s, 260 },
        { u"TopGirenMik"_s, u"GİREN MİKTAR"_s, 110 }, { u"TopCikanMik"_s, u"ÇIKAN MİKTAR"_s, 110 },
        { u"TopKalanMik"_s, u"KALAN MİKTAR"_s, 110 }, { u"STOKBIRIM"_s, u"STOK BİRİM"_s, 90 } };
}

} // namespace

TfrmDepoStokDurumu& frmDepoStokDurumu()
{
    // Held by a pointer that is never deleted, so the window's destructor does not run during
    // static destruction, when the QApplication may already be gone.
    static TfrmDepoStokDurumu* instance = new TfrmDepoStokDurumu;
    return *instance;
}

void fnk_DepoStokDurumuKaydet(TEkranKaydi& k)
{
    // Only a function is stored: registering does not build the window, the first call of the
    // function does.
    k.frmDepoStokDurumu.form = [] { return static_cast<QWidget*>(&frmDepoStokDurumu()); };
}

TfrmDepoStokDurumu::TfrmDepoStokDurumu(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmDepoStokDurumu>())
{
    // The fields are declared while the datasets are still closed and before the grids are bound
    // to them. The flag true adds the currency and the three amount fields.
    fnk_DepoStokAlanlariKur(AdoDepoTutar, true);
    fnk_DepoStokAlanlariKur(AdoDepoMiktar, false);
    ui->setupUi(this);
    setObjectName(u"frmDepoStokDurumu"_s);
    setWindowTitle(u"Depo Stok Durumu"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnStokAlSat, TDugmeIkonu::Yeni }, { ui->btnDisaAktar, TDugmeIkonu::DisaAktar },
            { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnKapat, TDugmeIkonu::Kapat } });

    popYazdir->setObjectName(u"popYazdir"_s);
    // The template name is copied into the lambda because the menu action outlives this loop and
    // its list.
    for (const auto& [baslik, sablon] : fnk_DepoDurumSablonlari())
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, s = sablon] { fnk_Yazdir(s); });
    ui->btnYazdir->setMenu(popYazdir);

    connect(ui->btnStokAlSat, &QToolButton::clicked, this, &TfrmDepoStokDurumu::btnStokAlSatClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmDepoStokDurumu::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmDepoStokDurumu::btnKapatClick);
    connect(ui->pnlDepolar, &TDepoListePaneli::depoDegisti, this, [this] { fnk_DepoDurumYukle(); });

    ui::DataGrid* m = ui->grdMiktar;
    m->setDataSet(&AdoDepoMiktar);
    fnk_GridKolonlariniKur(m, miktarKolonlari());
    ui::DataGrid* t = ui->grdTutar;
    t->setDataSet(&AdoDepoTutar);
    QList<TGridKolonu> tutarKolonlari = miktarKolonlari();
    tutarKolonlari << TGridKolonu { u"TopGirenTutar"_s, u"GİREN TUTAR"_s, 110 }
                   << TGridKolonu { u"TopCikanTutar"_s, u"ÇIKAN TUTAR"_s, 110 }
                   << TGridKolonu { u"PARABIRIMID"_s, u"PB"_s, 50 }
                   << TGridKolonu { u"TopKalanTutar"_s, u"KALAN TUTAR"_s, 110 };
    fnk_GridKolonlariniKur(t, tutarKolonlari);
    for (ui::DataGrid* g : { m, t }) {
        g->setEditMode(ui::GridEditMode::ReadOnly);
        g->view()->horizontalHeader()->setStretchLastSection(true);
    }

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"dpstokrap_depolist"_s, &ui->pnlDepolar->AdoDepoList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"dpstokrap_tutar"_s, &AdoDepoTutar);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"DSDepoHarMiktar"_s, &AdoDepoMiktar);
}

// Defined here, where the generated Ui class is complete; unique_ptr cannot delete the
// forward-declared type of the header.
TfrmDepoStokDurumu::~TfrmDepoStokDurumu() = default;

TDepoListePaneli* TfrmDepoStokDurumu::depolar() const
{
    return ui->pnlDepolar;
}

bool TfrmDepoStokDurumu::fnk_DepoDurumYukle()
{
    TDepoListePaneli* p = ui->pnlDepolar;
    const int depoId = p->seciliDepo();
    ui->lblDepoAdi->setText(p->seciliDepoAdi());
    // With no current warehouse (id 0) the picture field is not read at all and an empty name is
    // passed instead.
    fnk_ResimGoster(
        depoId == 0 ? QString() : p->AdoDepoList.fieldByName(u"URLRESIM1"_s)->asString(), u"depo"_s, ui->imgDepoResim);
    // Warehouses have no default picture: without one the name stands alone.
    ui->imgDepoResim->setVisible(!ui->imgDepoResim->pixmap().isNull());
    const BekleImleci bekle;
    // Id 0 is still queried: the statement asks for DepoID<>0 and DepoID=0 together, which matches
    // nothing, so the previous warehouse's lines disappear.
    return fnk_DepoStokDurumuAc(AdoDepoTutar, AdoDepoMiktar, depoId);
}

void TfrmDepoStokDurumu::setVisible(bool visible)
{
    // Only an explicit show counts; the tab coming back to front does not.
    const bool gosterilecek = visible && isHidden();
    // The hidden state has to be read before this call, which clears it on a show; read
    // afterwards, FormShow would never run.
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmDepoStokDurumu::FormShow()
{
    TFonk::CxIniKaydetYukle(ui->grdMiktar, kDepoStokDurumuLayoutDosyasi, u"YUKLE"_s);
    // The formats are read on every show, so a changed setting reaches the grids the next time the
    // tab is shown.
    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    for (ui::DataGrid* g : { ui->grdMiktar, ui->grdTutar }) {
        TFonk::CxDuzenleme(g, itSaltOkunur);
        for (const QString& f : { u"TopGirenMik"_s, u"TopCikanMik"_s, u"TopKalanMik"_s })
            g->setColumnDisplayFormat(f, miktar);
    }
    for (const QString& f : { u"TopGirenTutar"_s, u"TopCikanTutar"_s, u"TopKalanTutar"_s })
        ui->grdTutar->setColumnDisplayFormat(f, tutar);
    ui->pnlDepolar->tmrArama->start();
}

void TfrmDepoStokDurumu::FormClose()
{
    // A search still waiting on the timer would otherwise run after the tab has closed.
    ui->pnlDepolar->tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdMiktar, kDepoStokDurumuLayoutDosyasi, u"KAYDET"_s);
}

void TfrmDepoStokDurumu::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfrmDepoStokDurumu::btnStokAlSatClick()
{
    tfStokHarInfo h;
    h.sth_DepoID = ui->pnlDepolar->seciliDepo();
    if (ekran::ac(EkranKaydi().frmStokAlSat, h, faitYeniEkle))
        fnk_DepoDurumYukle();
}

void TfrmDepoStokDurumu::btnDisaAktarClick()
{
    // Only the amounts grid is exported; its columns include those of the quantities grid.
    FAktarGridForm().fnkAktarFormAc(*ui->grdTutar);
}

void TfrmDepoStokDurumu::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmDepoStokDurumu::fnk_Yazdir(const QString& sablon)
{
    // Each grid's filter narrows its own list while the preview is made.
    fnk_ListeYazdir(this, { ui->grdTutar, ui->grdMiktar }, sablon, [](report::Report&) {});
}
