// The production run list's wiring: see UretimListesiU.h.
#include "stok/uretim/UretimListesiU.h"

#include "cari/HareketEditorleri.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "stok/uretim/UretimKurallari.h"
#include "stok/uretim/UretimYapEkleDuzeltU.h"
#include "ui_UretimListesiU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Loading and saving use the same name; a layout saved under another name would not come back at
// the next show.
const QString kUretimListesiLayoutDosyasi = u"uretim-listesi1.ini"_s;

} // namespace

// Held by a pointer that is not deleted, so the widget's destructor does not run during static
// destruction, when the application object may already be gone.
TfrmUretimListele& frmUretimListele()
{
    static TfrmUretimListele* instance = new TfrmUretimListele;
    return *instance;
}

TfrmUretimListele::TfrmUretimListele(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmUretimListele>())
{
    // The fields come before the grid is bound and the query opened, since the columns below and
    // the select list both refer to them.
    fnk_UretimAlanlariKur(AdoUretim);
    ui->setupUi(this);
    setObjectName(u"frmUretimListele"_s);
    setWindowTitle(u"Üretim Listesi"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnListele, TDugmeIkonu::Yenile }, { ui->btnYeniUretim, TDugmeIkonu::Yeni },
            { ui->btnDuzelt, TDugmeIkonu::Duzelt }, { ui->btnKayitSil, TDugmeIkonu::Sil },
            { ui->btnKapat, TDugmeIkonu::Kapat } });

    tmrListele = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_Listele(); });

    ui::DataGrid* g = ui->grdUretimler;
    g->setDataSet(&AdoUretim);
    fnk_GridKolonlariniKur(g,
        { { u"TARIH"_s, u"TARİH"_s, 90 }, { u"RECETEADI"_s, u"REÇETE ADI"_s, 220 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 260 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 100 },
            { u"STOKADI"_s, u"STOK ADI"_s, 220 }, { u"MIKTAR"_s, u"MİKTAR"_s, 90 },
            { u"DEPOADI"_s, u"DEPO ADI"_s, 160 } });
    g->setColumnDisplayFormat(u"MIKTAR"_s, Ayarlar().EdtSayiFormatMiktar);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);
    // The row number is ignored; the edit works on the query's current row, the same as the
    // button.
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { btnDuzeltClick(); });

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmUretimListele::fnk_Listele);
    connect(ui->btnYeniUretim, &QToolButton::clicked, this, &TfrmUretimListele::btnYeniUretimClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmUretimListele::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmUretimListele::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmUretimListele::btnKapatClick);
}

TfrmUretimListele::~TfrmUretimListele() = default;

// The timer is stopped first so that a read asked for by hand is not followed by the delayed one.
// The current run's id is taken before the query is reopened, because reopening loses the
// position; if the run is no longer listed, the grid stays where the read left it.
bool TfrmUretimListele::fnk_Listele()
{
    tmrListele->stop();
    const int id = seciliUretim();
    const bool tamam = fnk_UretimListeAc(AdoUretim);
    if (tamam && id > 0)
        AdoUretim.locate(u"URETIMBASLIKID"_s, id);
    return tamam;
}

void TfrmUretimListele::setVisible(bool visible)
{
    // Must be worked out before the base call, which clears the hidden flag. Calling it again on a
    // tab already shown therefore neither reloads the layout nor starts another read.
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmUretimListele::FormShow()
{
    TFonk::CxIniKaydetYukle(ui->grdUretimler, kUretimListesiLayoutDosyasi, u"YUKLE"_s);
    // Starting a running timer begins its wait again, so shows in quick succession end in one
    // read.
    tmrListele->start();
}

// Stopping the timer keeps a read still waiting from running after the tab has closed.
void TfrmUretimListele::FormClose()
{
    tmrListele->stop();
    TFonk::CxIniKaydetYukle(ui->grdUretimler, kUretimListesiLayoutDosyasi, u"KAYDET"_s);
}

void TfrmUretimListele::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// Callers take 0 as no current run.
int TfrmUretimListele::seciliUretim() const
{
    return fnk_SatirDegeri(AdoUretim, u"URETIMBASLIKID"_s);
}

void TfrmUretimListele::yenidenAc(int uretimId)
{
    fnk_SatirdaYenidenAc(AdoUretim, u"URETIMBASLIKID"_s, uretimId, [this] { fnk_Listele(); });
}

// The id is taken before the run window opens, so afterwards the list returns to the run that was
// current, not to the new one. The loading sign stays on until the list has been read again.
void TfrmUretimListele::btnYeniUretimClick()
{
    const int id = seciliUretim();
    TFonk::fnk_Loading(this, true, QString());
    FrmUretEkleDuzelt().fnk_UretimEKLE(0);
    yenidenAc(id);
    TFonk::fnk_Loading(this, false, QString());
}

void TfrmUretimListele::btnDuzeltClick()
{
    const int id = seciliUretim();
    // Without a current run nothing opens, and the loading sign is not switched on.
    if (id == 0)
        return;
    TFonk::fnk_Loading(this, true, QString());
    FrmUretEkleDuzelt().fnk_UretimDUZELT(id);
    yenidenAc(id);
    TFonk::fnk_Loading(this, false, QString());
}

void TfrmUretimListele::btnKayitSilClick()
{
    // Id 0 is not tested here because fnk_UretimSil answers it with its own message. The list is
    // read again only when something was deleted.
    if (fnk_UretimSil(seciliUretim()))
        fnk_Listele();
}

void TfrmUretimListele::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

// Only functions are stored, so the list and the run window are created when first opened and not
// at registration.
void fnk_UretimListeKaydet(TEkranKaydi& k)
{
    k.frmUretimListele.form = [] { return static_cast<QWidget*>(&frmUretimListele()); };
    HareketEditorleri().FrmUretEkleDuzelt
        = [](int uretimBaslikId) { FrmUretEkleDuzelt().fnk_UretimDUZELT(uretimBaslikId); };
}
