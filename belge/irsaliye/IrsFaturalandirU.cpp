// "İrsaliye Faturalandır": see IrsFaturalandirU.h. The rules are in IrsaliyeFaturalandirKurallari.h.
#include "belge/irsaliye/IrsFaturalandirU.h"

#include "belge/fatura/FaturaYukleOrtak.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/irsaliye/IrsaliyeYukleU.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_IrsFaturalandirU.h"

#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows one despatch note in a modal window and turns it into an invoice, and registers this
// window and the note loader as the entries other screens call. A registered entry checks the
// user's right, opens the shared window and reads the outcome from it after the modal show has
// ended. fnk_showForm clears the old outcome, loads the note and shows the window;
// btnFaturalandirClick makes the invoice, stores its id and closes. This pointer holds the shared
// window and is cleared when that window is destroyed.
TfrmIrsFaturaLandir* g_frmIrsFaturaLandir = nullptr;

} // namespace

TfrmIrsFaturaLandir& frmIrsFaturaLandir()
{
    // The destructor resets the pointer, so a shared window that was deleted is made anew here
    // instead of being used after its end.
    if (!g_frmIrsFaturaLandir)
        g_frmIrsFaturaLandir = new TfrmIrsFaturaLandir;
    return *g_frmIrsFaturaLandir;
}

void fnk_IrsFaturaLandirKaydet(TEkranKaydi&)
{
    // Invoicing a despatch note writes an invoice, loading notes into an invoice links them: each
    // needs the area it writes.
    IrsaliyeGirisleri().fnk_IrsFaturaLandir = [](int irsaliyeId) {
        // The right is checked before the window is touched; a refusal returns false, the same
        // answer as when no invoice was made.
        if (!fnk_EkranYetkisi(403))
            return false;
        TfrmIrsFaturaLandir& f = frmIrsFaturaLandir();
        f.fnk_showForm(u"IRSALIYE"_s, irsaliyeId);
        // fnk_showForm returns 0 on every path, so success is read from the stored invoice id
        // instead.
        return f.yeniFaturaId() > 0;
    };
    IrsaliyeGirisleri().fnk_showForm = [](int faturaId) {
        if (!fnk_EkranYetkisi(411))
            return false;
        TfrmIrsaliyeYukle& f = frmIrsaliyeYukle();
        f.fnk_showForm(faturaId);
        return f.eklendi();
    };
}

TfrmIrsFaturaLandir::Gosterici& TfrmIrsFaturaLandir::gosterici()
{
    // Initialised once; an assignment through the returned reference replaces the show step for
    // later openings too.
    static Gosterici g = [](TfrmIrsFaturaLandir& f) {
        // The window's half size is taken off the centre of the free screen area: with 1920x1040
        // free and a window of 800x600, (959,519) minus (399,299) puts the corner at (560,220).
        if (const QScreen* ekran = f.screen())
            f.move(ekran->availableGeometry().center() - f.rect().center());
        f.exec();
    };
    return g;
}

TfrmIrsFaturaLandir::TfrmIrsFaturaLandir(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmIrsFaturaLandir>())
{
    ui->setupUi(this);
    setObjectName(u"frmIrsFaturaLandir"_s);
    setModal(true);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    // The grid is bound to the member dataset once; a later load reopens that same dataset, so no
    // new binding is needed.
    ui->grdKalemler->setDataSet(&fatura.kalemler);
    ui->grdKalemler->setFindPanelVisible(false);
    connect(ui->btnFaturalandir, &QPushButton::clicked, this, &TfrmIrsFaturaLandir::btnFaturalandirClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

TfrmIrsFaturaLandir::~TfrmIrsFaturaLandir()
{
    // A window made apart from the shared one must leave the shared pointer alone.
    if (g_frmIrsFaturaLandir == this)
        g_frmIrsFaturaLandir = nullptr;
}

int TfrmIrsFaturaLandir::fnk_showForm(const QString& vModul, int vFaturaID)
{
    // Cleared before the load, because an early return would otherwise leave the previous
    // invoice's id and the registered entry would report success.
    m_yeniFaturaId = 0;
    if (vModul == u"IRSALIYE"_s) {
        if (!fnk_IrsFaturalandirmaYukle(fatura, vFaturaID))
            return 0;
        fnk_BelgeAlanlariniGoster(fatura.irsaliye,
            { { ui->edtEvrakNo, u"EVRAKNO"_s }, { ui->edtTarih, u"TARIH"_s }, { ui->edtUnvan, u"UNVAN"_s },
                { ui->edtAdres, u"ADRES1"_s }, { ui->edtSehir, u"SEHIR1"_s }, { ui->edtIlce, u"ILCE1"_s } });
        kolonlariKur();
    }
    gosterici()(*this);
    return 0;
}

void TfrmIrsFaturaLandir::kolonlariKur()
{
    ui::DataGrid* g = ui->grdKalemler;
    fnk_GridKolonlariniKur(g,
        { { u"STOKADI"_s, u"STOK ADI"_s, 460 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 120 },
            { u"STOKBIRIM2"_s, u"BR"_s, 80 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    // The quantity format is read from the settings at this point, so a changed setting takes
    // effect at the next loaded opening.
    g->setColumnDisplayFormat(u"MIKTAR2"_s, Ayarlar().EdtSayiFormatMiktar);
}

void TfrmIrsFaturaLandir::btnFaturalandirClick()
{
    // The command asks a question before it writes; the button stays disabled meanwhile so that a
    // second click cannot start it again.
    ui->btnFaturalandir->setEnabled(false);
    m_yeniFaturaId = fnk_FaturalandirVeAc(fatura.irsaliye, [this] { return fnk_IrsaliyeyiFaturalandir(fatura); });
    ui->btnFaturalandir->setEnabled(true);
    // With 0 the window stays open, so the user can try again or close it.
    if (m_yeniFaturaId > 0)
        close();
}
