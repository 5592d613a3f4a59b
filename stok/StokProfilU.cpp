// The stock profile's wiring: one card statement with the profile's sums (StokArama.h), shown on
// labels.
#include "stok/StokProfilU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/UploadResimU.h"
#include "platform/db/Field.h"
#include "stok/StokArama.h"
#include "stok/StokKartGiris.h"
#include "stok/StokSecU.h"
#include "stok/StokSil.h"
#include "ui_StokProfilU.h"

#include <QStyle>

using namespace Qt::Literals::StringLiterals;

TfrmStokProfil& frmStokProfil()
{
    // The window has no parent and is not deleted here, so no widget destructor runs after
    // QApplication has gone at the end of the run.
    static TfrmStokProfil* instance = new TfrmStokProfil;
    return *instance;
}

int fnk_StokProfilGoster(int stokId)
{
    return frmStokProfil().fnk_FormShow(stokId);
}

TfrmStokProfil::Gosterici& TfrmStokProfil::gosterici()
{
    static Gosterici g = [](TfrmStokProfil& f) { f.exec(); };
    return g;
}

TfrmStokProfil::TfrmStokProfil(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStokProfil>())
{
    fnk_StokSecAlanlariKur(adoStokProfil);
    ui->setupUi(this);
    setObjectName(u"frmStokProfil"_s);
    ui->btnDuzelt->setIcon(
        QIcon::fromTheme(u"document-edit"_s, style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    ui->btnSil->setIcon(QIcon::fromTheme(u"edit-delete"_s, style()->standardIcon(QStyle::SP_TrashIcon)));
    ui->btnKapat->setIcon(QIcon::fromTheme(u"window-close"_s, style()->standardIcon(QStyle::SP_DialogCloseButton)));
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmStokProfil::btnDuzeltClick);
    connect(ui->btnSil, &QToolButton::clicked, this, &TfrmStokProfil::btnSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
}

TfrmStokProfil::~TfrmStokProfil() = default;

// Leaves one of two states: the dataset open on the card with m_stokId set, or m_stokId 0 and
// false returned. An id of 0 or less, a failed statement and an empty result all end in the
// second, and goster() then shows blanks. isEmpty() is asked only once the open has succeeded. The
// id is passed twice, so the list must stay in step with the statement's parameters.
bool TfrmStokProfil::yukle(int id)
{
    m_stokId = id;
    adoStokProfil.close();
    if (id <= 0 || !fnk_StokAramaAc(adoStokProfil, fnk_StokTekKartSorgusu(TStokBakiyeOnAyar::Profil), { id, id })
        || adoStokProfil.isEmpty()) {
        m_stokId = 0;
        return false;
    }
    return true;
}

int TfrmStokProfil::fnk_FormShow(int StokID)
{
    if (!yukle(StokID))
        return 0;
    if (adoStokProfil.fieldByName(u"SILINDI"_s)->asBoolean()) {
        Dialogs::message(u"Stok Silinmiş. Görüntülenmeye Uygun Değil. "_s);
        return 0;
    }
    if (adoStokProfil.fieldByName(u"ESKISTOK"_s)->asBoolean())
        Dialogs::message(u"DİKKAT. Stok kartı ESKİ STOK olarak işaretlenmiş. "_s);
    goster();
    // While the window is already up, a call only refills the labels; a second exec() would nest
    // another modal loop on the same dialog.
    if (!isVisible())
        gosterici()(*this);
    return 0;
}

void TfrmStokProfil::goster()
{
    // With no card loaded, both lambdas return an empty text without touching the dataset, so
    // every label goes blank instead of reading a field without a row.
    const bool var = m_stokId != 0;
    const auto metin = [&](const char16_t* alan) {
        return var ? adoStokProfil.fieldByName(QString::fromUtf16(alan))->asString() : QString();
    };
    const auto sayi = [&](const char16_t* alan, const QString& bicim) {
        return var ? formatFloat(bicim, adoStokProfil.fieldByName(QString::fromUtf16(alan))->asFloat()) : QString();
    };
    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    ui->lblStokAdi->setText(metin(u"STOKADI"));
    ui->lblGirenMik->setText(sayi(u"HSB_GIRSTOKMIK", miktar));
    ui->lblCikanMik->setText(sayi(u"HSB_CIKSTOKMIK", miktar));
    ui->lblKalanMik->setText(sayi(u"CALC_KalanStokMik", miktar));
    ui->lblStokDurumu->setText(metin(u"CALC_StokDurumu"));
    ui->lblBarkod->setText(metin(u"BARKOD"));
    ui->lblStokKodu->setText(metin(u"STOKKODUTXT"));
    ui->lblAciklama->setText(metin(u"ACIKLAMA"));
    ui->lblAlisFiyat->setText(sayi(u"ALISFIYAT1", tutar));
    ui->lblSatisFiyat->setText(sayi(u"SATISFIYAT1", tutar));
    ui->lblPerkFiyat->setText(sayi(u"PERK_SATISFIYAT", tutar));
    // Cleared first, so the previous card's picture does not stay behind when no card is loaded.
    ui->imgResim->clear();
    if (var)
        fnk_ResimGoster(metin(u"URLRESIM1"), u"stok"_s, ui->imgResim);
}

void TfrmStokProfil::btnDuzeltClick()
{
    // Copied before the card dialog opens, so the reload below asks for the same card even if
    // m_stokId changes meanwhile.
    const int id = m_stokId;
    if (id == 0 || !EkranKaydi().frmStokEkleDuzelt.izinli(id, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    yukle(id);
    goster();
}

void TfrmStokProfil::btnSilClick()
{
    const int id = m_stokId;
    if (id == 0) {
        Dialogs::message(u"Silinecek Kayıt Bulunamadı"_s);
        return;
    }
    // The card is read again whatever the outcome, since it may have been kept, retired or
    // deleted. If the reload finds no row, m_stokId becomes 0, the labels go blank and the next
    // press ends at the message above.
    fnk_StokSIL(id);
    yukle(id);
    goster();
}
