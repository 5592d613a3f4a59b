// The account profile's wiring: one account search statement (CariBakiye.h) for the card, its
// balance rows in a small grid, the rest on labels read from the first row.
#include "cari/CariProfilU.h"

#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "cari/CariSil.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/UploadResimU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_CariProfilU.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// A currency list far above any company's: every balance row of the one account.
constexpr int kParaBirimiSiniri = 1000;

} // namespace

TfrmCariProfil& frmCariProfil()
{
    // Only the pointer is static. The window has no parent and nothing here deletes it, so no
    // widget destructor runs during static teardown, when the application object may already be
    // gone.
    static TfrmCariProfil* instance = new TfrmCariProfil;
    return *instance;
}

TfrmCariProfil::Gosterici& TfrmCariProfil::gosterici()
{
    // One stored function serves the whole class. It is handed out by reference, so assigning to
    // it replaces the modal step of every later fnkFormShow call.
    static Gosterici g = [](TfrmCariProfil& f) { f.exec(); };
    return g;
}

TfrmCariProfil::TfrmCariProfil(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmCariProfil>())
{
    // The fields have to exist before the grid is set up, because the code below walks
    // adoCariProfil.fields() and addresses columns by field name.
    fnk_CariAramaKartAlanlariKur(adoCariProfil, u"OZELKOD3"_s);

    ui->setupUi(this);
    setObjectName(u"frmCariProfil"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    ui->btnSil->setVisible(false);
    ui->btnDuzelt->setIcon(
        QIcon::fromTheme(u"document-edit"_s, style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    ui->btnSil->setIcon(QIcon::fromTheme(u"edit-delete"_s, style()->standardIcon(QStyle::SP_TrashIcon)));
    ui->btnKapat->setIcon(QIcon::fromTheme(u"window-close"_s, style()->standardIcon(QStyle::SP_DialogCloseButton)));

    ui::DataGrid* grid = ui->grdBakiye;
    grid->setDataSet(&adoCariProfil);
    // Everything is hidden first and the four balance columns are shown again below, so a field
    // added to the search later stays out of the grid until it is listed here.
    for (const auto& f : adoCariProfil.fields())
        grid->setColumnVisible(f->fieldName(), false);
    const struct {
        QString alan, baslik;
        int genislik;
    } kolonlar[] = {
        { u"JNCBky_PARABIRIMID"_s, u"PARA BİRİMİ"_s, 90 },
        { u"CALC_BORCBAKIYESI"_s, u"BORÇ B."_s, 120 },
        { u"CALC_ALACAKBAKIYESI"_s, u"ALACAK B."_s, 120 },
        { u"CALC_BAKIYEDURUM"_s, u"DURUM"_s, 100 },
    };
    // The position counts up with the table: the currency goes to 0, the debit balance to 1, the
    // credit balance to 2 and the state to 3.
    int yer = 0;
    for (const auto& k : kolonlar) {
        grid->setColumnVisible(k.alan, true);
        grid->setColumnCaption(k.alan, k.baslik);
        grid->setColumnWidth(k.alan, k.genislik);
        grid->moveColumn(k.alan, yer++);
    }
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    TFonk::CxDuzenleme(grid, itSaltOkunur);
    TFonk::fnk_CxGridSkin(grid, QString());

    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmCariProfil::btnDuzeltClick);
    connect(ui->btnSil, &QToolButton::clicked, this, &TfrmCariProfil::btnSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
}

TfrmCariProfil::~TfrmCariProfil() = default;

int TfrmCariProfil::cariId() const
{
    // m_cariId holds the id last asked for, even when the search found nothing, so the rows
    // decide. After yukle(42) without a result m_cariId is 42 and this still returns 0.
    return adoCariProfil.active() && !adoCariProfil.isEmpty() ? m_cariId : 0;
}

int TfrmCariProfil::fnkFormShow(int CariID)
{
    // Cleared ahead of both early returns, so the picture of the account shown before never stays
    // beside another one.
    ui->imgResim->clear();
    if (CariID == 0)
        return 0;
    yukle(CariID);
    if (cariId() == 0)
        return 0; // a missing or deleted card: nothing to show
    fnk_ResimGoster(adoCariProfil.fieldByName(u"URLRESIM1"_s)->asString(), u"cari"_s, ui->imgResim);
    // A window that is already showing only gets its new contents; its size and place are kept and
    // no second modal loop is started inside the first.
    if (!isVisible()) {
        for (const QString& alan : { u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s })
            ui->grdBakiye->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
        if (const QScreen* ekran = screen()) {
            const QRect alan = ekran->availableGeometry();
            // The height follows the screen but never drops below the form's minimum: 1040 usable
            // pixels give 940. The resize comes before the move because rect().center() must be
            // that of the final size for the window to land in the middle.
            resize(width(), qMax(minimumHeight(), alan.height() - 100));
            move(alan.center() - rect().center());
        }
        gosterici()(*this);
    }
    return 0;
}

void TfrmCariProfil::yukle(int id)
{
    // Set before goster() runs, since goster() asks cariId(), which returns this value once rows
    // are there.
    m_cariId = id;
    TCariAramaSecenek s;
    s.cariId = id;
    s.sonucSayisi = kParaBirimiSiniri;
    fnk_CariAramaAc(adoCariProfil, s);
    goster();
}

void TfrmCariProfil::goster()
{
    const bool var = cariId() != 0;
    // Without a shown account each text is empty and no field is read, so the same assignments
    // below also serve to blank the labels.
    auto metin = [&](const QString& alan) { return var ? adoCariProfil.fieldByName(alan)->asString() : QString(); };
    // Parts that are empty leave no stray separators.
    auto birlestir = [](const QStringList& parcalar, const QString& ayrac) {
        // Parts are trimmed before joining: a tax office "Merkez" with a blank number gives
        // "Merkez", and with the number "123" it gives "Merkez / 123".
        QStringList dolu;
        for (const QString& p : parcalar)
            if (!p.trimmed().isEmpty())
                dolu << p.trimmed();
        return dolu.join(ayrac);
    };
    const QString unvan = metin(u"UNVAN"_s);
    ui->lblBaslik->setText(var ? unvan : u"CARİ PROFİL"_s);
    ui->lblUnvan->setText(unvan);
    ui->lblAdresUst->setText(metin(u"ADRES1"_s));
    ui->lblGrup->setText(metin(u"HSB_GRUPADI"_s));
    ui->lblVergi->setText(birlestir({ metin(u"VERGIDAIRESI"_s), metin(u"VERGINO"_s) }, u" / "_s));
    ui->lblTelefon->setText(
        birlestir({ metin(u"TEL1"_s), metin(u"TEL2"_s), metin(u"TEL3"_s), metin(u"TEL4"_s) }, u"  -  "_s));
    ui->lblSehirIlce->setText(birlestir({ metin(u"SEHIR1"_s), metin(u"ILCE1"_s) }, u" / "_s));
    ui->lblAdres->setText(metin(u"ADRES1"_s));
}

void TfrmCariProfil::btnDuzeltClick()
{
    // Taken before the card window opens, so the reload below looks for the account that was being
    // edited; the record the card window returns is not used.
    const int id = cariId();
    CariKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    try {
        // The reload may throw, and an exception must not leave a slot into Qt's event loop. It is
        // reported here, and the labels are then refilled from whatever the dataset holds.
        TFonkDB::fnk_ReLoad_id(adoCariProfil, u"CariID"_s, id);
    } catch (...) {
        ui::reportCurrentException();
    }
    goster();
}

void TfrmCariProfil::btnSilClick()
{
    const int id = cariId();
    if (id == 0) {
        Dialogs::message(u"Silinecek Kayıt Bulunamadı"_s);
        return;
    }
    // The result is 0 whether the card was deleted, retired or left alone, so it cannot steer the
    // next step. Loading the same id again shows the outcome: a deleted card is no longer found
    // and the labels go blank.
    fnk_CariSIL(id);
    yukle(id);
}
