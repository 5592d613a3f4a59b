// The e-despatch send dialog's wiring: see EIrsaliyeIslemU.h.
#include "edonusum/EIrsaliyeIslemU.h"

#include "core/RegionalSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ExplorerUnit.h"
#include "core/ui/FonkU.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/RadioGroup.h"
#include "ui_EIrsaliyeIslemU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

TfrmEIrsaliyeIslem& frmEIrsaliyeIslem()
{
    // The pointer is never deleted, so no widget is destroyed during static destruction, when the
    // application object may already be gone.
    static TfrmEIrsaliyeIslem* const f = new TfrmEIrsaliyeIslem;
    return *f;
}

TfrmEIrsaliyeIslem::TfrmEIrsaliyeIslem(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmEIrsaliyeIslem>())
{
    ui->setupUi(this);
    setObjectName(u"frmEIrsaliyeIslem"_s);
    // There is a single kind of sending, so it is preselected and the group is locked.
    ui->rdGonderimTuru->setItems({ u"E-İRSALİYE"_s });
    ui->rdGonderimTuru->setItemIndex(0);
    ui->rdGonderimTuru->setEnabled(false);
    tmrShow = new QTimer(this);
    tmrShow->setObjectName(u"tmrShow"_s);
    tmrShow->setSingleShot(true);
    tmrShow->setInterval(1000);
    fnk_ZamanlayiciyaBagla(tmrShow, this, [this] { tmrShowTimer(); });
    connect(ui->btnOnizleme, &QPushButton::clicked, this, &TfrmEIrsaliyeIslem::btnOnizlemeClick);
    connect(ui->btnGonder, &QPushButton::clicked, this, &TfrmEIrsaliyeIslem::btnGonderClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

TfrmEIrsaliyeIslem::~TfrmEIrsaliyeIslem() = default;

// Loads the header, clears what the previous note left behind and shows the dialog. The result is
// 0 on both paths, so it does not tell whether the note was sent.
int TfrmEIrsaliyeIslem::fnk_ShowForm(int vIrsaliyeID)
{
    QString hata;
    const auto b = fnk_EIrsaliyeIslemBaslikOku(vIrsaliyeID, &hata);
    if (!b) {
        Dialogs::error(hata);
        return 0;
    }
    m_irsaliyeId = vIrsaliyeID;
    m_baslik = *b;
    // The dialog object is reused for each note. Without this reset the previous receiver's
    // look-up would still count as answered and could be sent to.
    m_sicil = {};
    ui->pcMain->setCurrentWidget(ui->tsFaturaBilgi);
    ui->edt_faturaNo->setText(u"OTOMATİK"_s);
    ui->edt_ETTNNo->setText(b->EFATURA_ETTN);
    ui->edt_faturaTarih->setText(b->TARIH.toString(ProgramFormat.shortDateFormat));
    ui->edt_FaturaUnvan->setText(b->UNVAN);
    ui->edt_faturaVergiNo->setText(b->VERGINO);
    // The confirmation belongs to one note, so it has to be ticked again at each opening.
    ui->cbFaturayiServereGonder->setChecked(false);
    ui->edtgib_unvan->clear();
    ui->edtgib_pk->clear();
    ui->lbl_MukellefBilgi->clear();
    ui->cbProfileID->clear();
    ui->cbDespatchAdviceTypeCode->clear();
    ui->pnlGibBilgi->setTitle(u"GİB Kayıt Bilgileri"_s);
    // The buttons that store the choices wait for the look-up that offers them.
    ui->btnOnizleme->setEnabled(false);
    ui->btnGonder->setEnabled(false);
    // The timer starts before the modal show because that call blocks until the dialog closes. It
    // fires inside the dialog's own event loop, 1000 ms later, when the window is already on
    // screen.
    tmrShow->start();
    ::fnk_ModalGoster(*this, pencereGoster);
    // A dialog closed within the first second leaves the timer pending; stopping it keeps the
    // login and the look-ups from running for a closed window.
    tmrShow->stop();
    fnk_YanOnizlemeKapat(*this);
    return 0;
}

void TfrmEIrsaliyeIslem::tmrShowTimer()
{
    tmrShow->stop();
    // The loading notice is taken down at the end of this method, so a return added in between
    // would leave it standing.
    TFonk::fnk_Loading(this, true, u"GİB Mükellef Kaydı Sorgulanıyor..."_s);
    m_sicil = fnk_EIrsaliyeSicilSorgula(m_baslik.VERGINO);
    ui->edtgib_unvan->clear();
    ui->edtgib_pk->clear();
    // A failed look-up gives false here as well, so the panel is disabled in both cases and only
    // the texts below tell them apart.
    const bool kayitli = m_sicil.alici.efatura_Mukellefi_Mi;
    ui->pnlGibBilgi->setEnabled(kayitli);
    // A look-up that failed tells nothing about the registration.
    if (m_sicil.hata) {
        ui->pnlGibBilgi->setTitle(u"GİB Kaydı Sorgulanamadı"_s);
        ui->lbl_MukellefBilgi->setText(u"Mükellef kaydı sorgulanamadı"_s);
    } else {
        ui->pnlGibBilgi->setTitle(kayitli ? u"GİB Kayıt Bilgileri"_s : u"GİB Kayıtlı DEĞİL"_s);
        ui->lbl_MukellefBilgi->setText(kayitli ? u"E-Fatura Mükellefi"_s : u"E-Fatura Mükellefi DEĞİL"_s);
    }
    // For an unregistered receiver both boxes stay empty. secimler() then returns an empty
    // gibUnvan, and the header keeps its own UNVAN.
    if (kayitli) {
        ui->edtgib_unvan->setText(m_sicil.alici.Unvan);
        ui->edtgib_pk->setText(m_sicil.alici.Alias);
    }
    // The lists are filled and the buttons enabled after a failed look-up too, so that the note
    // can still be previewed. The send is stopped later by m_sicil.hata.
    ui->cbProfileID->clear();
    ui->cbProfileID->addItems(fnk_EIrsaliyeProfilleri());
    ui->cbProfileID->setCurrentIndex(0);
    ui->cbDespatchAdviceTypeCode->clear();
    ui->cbDespatchAdviceTypeCode->addItems(fnk_EIrsaliyeTipleri());
    ui->cbDespatchAdviceTypeCode->setCurrentIndex(0);
    ui->btnOnizleme->setEnabled(true);
    ui->btnGonder->setEnabled(true);
    TFonk::fnk_Loading(this, false, QString());
}

// Reads the controls at the moment of the click, so changes made after the look-up count for both
// the preview and the send.
TEIrsaliyeSecimleri TfrmEIrsaliyeIslem::secimler() const
{
    TEIrsaliyeSecimleri s;
    s.profil = ui->cbProfileID->currentText();
    s.tip = ui->cbDespatchAdviceTypeCode->currentText();
    s.gibUnvan = ui->edtgib_unvan->text();
    s.tutarlariGoster = ui->cbeIrsaliyeTutarGoster->isChecked();
    return s;
}

void TfrmEIrsaliyeIslem::btnOnizlemeClick()
{
    // An empty path means the user has already seen the reason, so nothing more is shown here.
    const QString dosya = fnk_EIrsaliyeOnizle(m_irsaliyeId, secimler());
    if (!dosya.isEmpty())
        fnk_YanOnizleme(*this).fnk_GoToURL(u"file://"_s + dosya);
}

void TfrmEIrsaliyeIslem::btnGonderClick()
{
    // After a refusal or a failure the dialog stays open with its values, and the user can correct
    // them and press again.
    if (fnk_EIrsaliyeGonder(m_irsaliyeId, secimler(), ui->cbFaturayiServereGonder->isChecked(), m_sicil))
        close();
}

void TfrmEIrsaliyeIslem::fnk_eIrsDurumUpdate(const QString& faturaETTN)
{
    ::fnk_eIrsDurumUpdate(faturaETTN);
}
