// The cashier login dialog: see PerkKasiyerGirisU.h.
#include "belge/perakende/PerkKasiyerGirisU.h"

#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/KasiyerListeU.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_PerkKasiyerGirisU.h"

#include <QKeyEvent>

TfrmPerkKasiyerGiris& frmPerkKasiyerGiris()
{
    // Built by the first call, which must come after the application object exists because it
    // creates a widget.
    static TfrmPerkKasiyerGiris* f = new TfrmPerkKasiyerGiris;
    return *f;
}

void fnk_KasiyerEkranlariKaydet(TEkranKaydi& k)
{
    // Asking who is logged in goes through a static method and builds no window; only the login
    // entry does. The logout entry replaces the "not ready" default of PerakendeGirisleri().
    k.frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [] { return TfrmPerkKasiyerGiris::fnk_KasiyerLoginKontrol(); };
    k.frmPerkKasiyerGiris.fnk_KasiyerLogin = [] { return frmPerkKasiyerGiris().fnk_KasiyerLogin(); };
    PerakendeGirisleri().fnk_KasiyerCikis = [] { KasiyerOturumu().fnk_Kapat(); };
    fnk_KasiyerListeKaydet(k);
}

TfrmPerkKasiyerGiris::TfrmPerkKasiyerGiris(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPerkKasiyerGiris>())
{
    setObjectName(QStringLiteral("frmPerkKasiyerGiris"));
    ui->setupUi(this);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    connect(ui->btnGirisYap, &QPushButton::clicked, this, &TfrmPerkKasiyerGiris::btnGirisYapClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TfrmPerkKasiyerGiris::btnKapatClick);
    // Fills the boxes for the first opening; later ones find them as the last login or the last
    // typing left them.
    varsayilanGiris();
}

TfrmPerkKasiyerGiris::~TfrmPerkKasiyerGiris() = default;

void TfrmPerkKasiyerGiris::varsayilanGiris()
{
    const QString giris = QString::fromUtf16(kKasiyerVarsayilanGiris);
    ui->edtKullaniciAdi->setText(giris);
    ui->edtSifre->setText(giris);
}

int TfrmPerkKasiyerGiris::fnk_KasiyerLogin()
{
    // The logout comes before the dialog, so closing it without a login leaves nobody logged in.
    // The return value is 0 either way; the outcome is read through fnk_KasiyerLoginKontrol.
    KasiyerOturumu().fnk_Kapat();
    ui->edtKullaniciAdi->setFocus();
    ui->edtKullaniciAdi->selectAll();
    fnk_ModalGoster(*this, pencereGoster);
    return 0;
}

int TfrmPerkKasiyerGiris::fnk_KasiyerLoginKontrol()
{
    return KasiyerOturumu().fnk_KasiyerID();
}

void TfrmPerkKasiyerGiris::btnGirisYapClick()
{
    // A failed login leaves the dialog open with both texts as typed, for another try.
    if (!KasiyerOturumu().fnk_GirisYap(ui->edtKullaniciAdi->text(), ui->edtSifre->text()))
        return;
    // The window is kept and reused. Without this reset the next opening would show the name and
    // password of the cashier who logged in last.
    varsayilanGiris();
    accept();
}

void TfrmPerkKasiyerGiris::keyPressEvent(QKeyEvent* event)
{
    // Enter in the name goes on to the password; in the password it logs in (the default button).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The event ends here. Passed on to QDialog, Enter would press the default button and try to
    // log in before the password was entered.
    if (enter && focusWidget() == ui->edtKullaniciAdi) {
        ui->edtSifre->setFocus();
        ui->edtSifre->selectAll();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPerkKasiyerGiris::btnKapatClick()
{
    // Only closes the dialog; the session stays as fnk_KasiyerLogin left it, with nobody logged
    // in.
    reject();
}
