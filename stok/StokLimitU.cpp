/*
 * Holds the one stock-limit warning dialog of the run and ties it to the posting core.
 * fnk_StokLimitKaydet installs the hook, the hook passes card ids to the form's onbellek, and
 * onbellek comes back through the two callbacks set in the constructor: one asks whether warnings
 * are muted, the other fills and shows the form.
 */
#include "stok/StokLimitU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_StokLimitU.h"

#include <QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace {
TfrmStokLimit* g_frmStokLimit = nullptr;
}

TfrmStokLimit& frmStokLimit()
{
    if (!g_frmStokLimit)
        g_frmStokLimit = new TfrmStokLimit;
    return *g_frmStokLimit;
}

bool frmStokLimitOlusturuldu() { return g_frmStokLimit != nullptr; }

void fnk_StokLimitKaydet()
{
    // The form is looked up when the hook runs, so installing the hook creates no widget; the
    // first queued card may.
    TfonkKontrol::kancalar().fnkAddStok_UpdateList = [](int stokId, bool guncellemeyiBaslat) {
        try {
            frmStokLimit().fnkAddStok_UpdateList(stokId, guncellemeyiBaslat);
        } catch (...) {
            ui::reportCurrentException();
        }
    };
}

TfrmStokLimit::Gosterici& TfrmStokLimit::gosterici()
{
    static Gosterici g = [](TfrmStokLimit& f) { f.exec(); };
    return g;
}

TfrmStokLimit::TfrmStokLimit(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStokLimit>())
{
    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    cbUyariVermeIptal = ui->cbUyariVermeIptal;
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
    onbellek.uyariSusturuldu = [this] { return cbUyariVermeIptal->isChecked(); };
    onbellek.uyariGoster = [this](const TStokLimitUyarisi& u) { fnk_UyariGoster(u); };
}

TfrmStokLimit::~TfrmStokLimit() = default;

void TfrmStokLimit::fnk_UyariGoster(const TStokLimitUyarisi& uyari)
{
    // exec() runs its own event loop, so another warning can arrive meanwhile; it is dropped and
    // the card on screen keeps its texts.
    if (isVisible())
        return;
    ui->lblStokAdi->setText(uyari.stokAdi);
    ui->lblStokBirim->setText(uyari.stokBirim);
    ui->lblKalanStokMik->setText(formatFloat(Ayarlar().EdtSayiFormatMiktar, uyari.kalanStokMik));
    ui->lblAciklama->setText(QString(uyari.aciklama).replace(u'\r', u'\n').trimmed());
    gosterici()(*this);
}
