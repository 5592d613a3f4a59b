// "Sipariş Faturalandır": see SipFaturalandirU.h. The rules are in SiparisFaturalandirKurallari.h.
#include "belge/siparis/SipFaturalandirU.h"

#include "belge/fatura/FaturaYukleOrtak.h"
#include "belge/siparis/SiparisGiris.h"
#include "belge/siparis/SiparisYukleU.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_SipFaturalandirU.h"

#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Filled on first use by frmSipFaturaLandir() and cleared by the destructor, so a later call
// builds a new window instead of returning a deleted one.
TfrmSipFaturaLandir* g_frmSipFaturaLandir = nullptr;

// Must match the column name the rules add to fatura.kalemler, since the grid finds the column by
// it.
const QString kSimdi2 = u"MIKTAR2_SIMDI_FATURALANDIR"_s;

} // namespace

TfrmSipFaturaLandir& frmSipFaturaLandir()
{
    if (!g_frmSipFaturaLandir)
        g_frmSipFaturaLandir = new TfrmSipFaturaLandir;
    return *g_frmSipFaturaLandir;
}

// Only stores the two entry points; each window is made when its entry point first gets past the
// permission check, so registering opens nothing.
void fnk_SipFaturaLandirKaydet(TEkranKaydi&)
{
    // Invoicing an order writes an invoice, loading orders into an invoice marks them invoiced:
    // each needs the area it writes.
    SiparisGirisleri().fnk_SipFaturaLandir = [](int siparisId) {
        if (!fnk_EkranYetkisi(403))
            return false;
        TfrmSipFaturaLandir& f = frmSipFaturaLandir();
        // fnk_showForm returns 0 whatever happens, so success is read from yeniFaturaId() once the
        // modal window has closed.
        f.fnk_showForm(u"SIPARIS"_s, siparisId);
        return f.yeniFaturaId() > 0;
    };
    SiparisGirisleri().fnk_showForm = [](int faturaId) {
        if (!fnk_EkranYetkisi(701))
            return false;
        TfrmSiparisYukle& f = frmSiparisYukle();
        f.fnk_showForm(faturaId);
        return f.eklendi();
    };
    fnk_SiparisSilmeKancasiniKur();
}

// Returns a reference to one shared function, so an assignment to it changes how each later
// opening is shown, until it is assigned again.
TfrmSipFaturaLandir::Gosterici& TfrmSipFaturaLandir::gosterici()
{
    static Gosterici g = [](TfrmSipFaturaLandir& f) {
        // Both centres are subtracted to get the top-left corner: an 800x600 window in a 1920x1040
        // area at 0,0 goes to (959,519) - (399,299) = (560,220).
        if (const QScreen* ekran = f.screen())
            f.move(ekran->availableGeometry().center() - f.rect().center());
        f.exec();
    };
    return g;
}

TfrmSipFaturaLandir::TfrmSipFaturaLandir(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSipFaturaLandir>())
{
    ui->setupUi(this);
    setObjectName(u"frmSipFaturaLandir"_s);
    setModal(true);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    ui->edtModul->setVisible(false);
    ui->grdKalemler->setDataSet(&fatura.kalemler);
    ui->grdKalemler->setFindPanelVisible(false);
    connect(ui->btnFaturalandir, &QPushButton::clicked, this, &TfrmSipFaturaLandir::btnFaturalandirClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

TfrmSipFaturaLandir::~TfrmSipFaturaLandir()
{
    // Only the shared instance clears the pointer; a window built separately can go without
    // touching it.
    if (g_frmSipFaturaLandir == this)
        g_frmSipFaturaLandir = nullptr;
}

int TfrmSipFaturaLandir::fnk_showForm(const QString& vModul, int vFaturaID)
{
    // Reset before loading, so an order that fails to load can't report the invoice of the
    // previous opening.
    m_yeniFaturaId = 0;
    ui->edtModul->setText(vModul);
    if (!fnk_SipFaturalandirmaYukle(fatura, vFaturaID))
        return 0;
    fnk_BelgeAlanlariniGoster(fatura.siparis,
        { { ui->edtEvrakNo, u"EVRAKNO"_s }, { ui->edtTarih, u"TARIH"_s }, { ui->edtUnvan, u"UNVAN"_s },
            { ui->edtAdres, u"ADRES1"_s }, { ui->edtSehir, u"SEHIR1"_s }, { ui->edtIlce, u"ILCE1"_s } });
    // Needed at each opening, after the load: loading clears the line fields and builds them
    // again.
    kolonlariKur();
    gosterici()(*this);
    return 0;
}

void TfrmSipFaturaLandir::kolonlariKur()
{
    ui::DataGrid* g = ui->grdKalemler;
    // Walks the loaded fields rather than a fixed list, so a column added to the journal table
    // starts read-only too.
    for (const auto& f : fatura.kalemler.fields())
        g->setColumnReadOnly(f->fieldName(), true);
    fnk_GridKolonlariniKur(g,
        { { u"mycheck"_s, u" "_s, 34 }, { u"STOKADI"_s, u"STOK ADI"_s, 400 },
            { kSimdi2, u"ŞİMDİ FATURALANACAK"_s, 150 }, { u"STOKBIRIM2"_s, u"BRM"_s, 80 } });
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, QString());
    // Edit-only with every other column read-only: the tick and the quantity take input.
    g->setColumnReadOnly(u"mycheck"_s, false);
    g->setColumnReadOnly(kSimdi2, false);
    const QString miktar = Ayarlar().EdtSayiFormatMiktar;
    for (const QString& alan : { u"SUM_MIKTAR_FTRLANAN"_s, u"SUM_MIKTAR2_FTRLANAN"_s, u"MIKTAR"_s, u"MIKTAR2"_s,
             u"MIKTAR_SIMDI_FATURALANDIR"_s, kSimdi2 })
        g->setColumnDisplayFormat(alan, miktar);
}

void TfrmSipFaturaLandir::btnFaturalandirClick()
{
    // Off while the command runs, so a second click can't start another invoice from the same
    // lines.
    ui->btnFaturalandir->setEnabled(false);
    m_yeniFaturaId = fnk_FaturalandirVeAc(fatura.siparis, [this] { return fnk_SiparisiFaturalandir(fatura); });
    ui->btnFaturalandir->setEnabled(true);
    // With no new invoice, for example when the question is answered "Hayır", the window stays
    // open with its ticks and quantities.
    if (m_yeniFaturaId > 0)
        close();
}
