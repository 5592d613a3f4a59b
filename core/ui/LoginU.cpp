/*
 * Takes a user from name and password to an open company and period. Showing the window fills in
 * the remembered login, a passed user check turns to the company page, and the final login uses
 * the rows at the cursors of adoSirket and adoDonemList. Those cursors are the real selection:
 * choosing in a box moves a cursor, and kutulariGuncelle copies the cursors back into the boxes.
 * The period list depends on the company cursor, so it is read again after each company change.
 * The one-shot timer walks the same path without input when the automatic login applies.
 */
#include "core/ui/LoginU.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/GirisKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LisanU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_LoginU.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

TfrmLogin& frmLogin()
{
    // Made on the first call and not deleted, so no widget destructor runs during static
    // destruction, when the QApplication may already be gone.
    static auto* instance = new TfrmLogin;
    return *instance;
}

TfrmLogin::TfrmLogin(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmLogin>())
    , m_tmrOtoGiris(new QTimer(this))
{
    // The object name is also the section under which btnLoginAyarYukleClick looks up the
    // captions; renaming it loses the translations.
    setObjectName(u"frmLogin"_s);
    ui->setupUi(this);

    m_tmrOtoGiris->setObjectName(u"tmrOtoGiris"_s);
    // The timer can fire only once an event loop runs, normally the one exec() enters. FormShow
    // has then already loaded the remembered name, so the automatic login writes its own name
    // last.
    m_tmrOtoGiris->setSingleShot(true);
    m_tmrOtoGiris->setInterval(10);
    fnk_ZamanlayiciyaBagla(m_tmrOtoGiris, this, [this] { tmrOtoGirisTimer(); });

    ui->cb_SirketSec->setListSource(&adoSirket);
    // The key columns set here must stay the ones the change handlers locate by and
    // kutulariGuncelle reads.
    ui->cb_SirketSec->setKeyField(u"SIRKETID"_s);
    ui->cb_SirketSec->addListColumn(u"SIRKETADI"_s, u"Şirket Adı"_s, 300);
    ui->cb_DonemSec->setListSource(&adoDonemList);
    ui->cb_DonemSec->setKeyField(u"DONEMID"_s);
    ui->cb_DonemSec->addListColumn(u"DONEMKODU"_s, u"Dönem"_s, 300);
    connect(ui->cb_SirketSec, &ui::LookupComboBox::keyChosen, this, &TfrmLogin::cb_SirketSecChange);
    connect(ui->cb_DonemSec, &ui::LookupComboBox::keyChosen, this, &TfrmLogin::cb_DonemSecChange);

    connect(ui->btnDevam, &QPushButton::clicked, this, &TfrmLogin::btnDevamClick);
    connect(ui->btnSirketGiris, &QPushButton::clicked, this, &TfrmLogin::btnSirketGirisClick);
    connect(ui->btnkapat1, &QPushButton::clicked, this, &TfrmLogin::btnKapatClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TfrmLogin::btnKapatClick);
    // The title's close button leaves like " KAPAT" (connected first, so the flag is set
    // before the window closes).
    connect(ui->imgKapat, &QToolButton::clicked, this, [this] { ui->cbClose->setChecked(true); });
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    // Only the input controls are filtered: Enter on a button keeps the button's own behaviour.
    for (QWidget* w : { static_cast<QWidget*>(ui->edtUserName), static_cast<QWidget*>(ui->edtUserSifre),
             static_cast<QWidget*>(ui->cbSifreHatirla), static_cast<QWidget*>(ui->cb_SirketSec),
             static_cast<QWidget*>(ui->cb_DonemSec) })
        w->installEventFilter(this);
}

TfrmLogin::~TfrmLogin() = default;

QCheckBox* TfrmLogin::cbClose() const
{
    return ui->cbClose;
}
QLabel* TfrmLogin::lblProgInfo() const
{
    return ui->lblProgInfo;
}

QString TfrmLogin::fnkLoginFormAc(const QString& xPanelName)
{
    // The page is chosen before exec(), which returns only when the dialog ends. For a window
    // already showing, the page change is all that happens, as a second exec() would nest another
    // modal loop.
    fnk_PanelGoster(xPanelName);
    if (!isVisible())
        exec();
    return {};
}

void TfrmLogin::fnk_PanelGoster(const QString& xPanelName)
{
    if (xPanelName == u"KullaniciPanel"_s) {
        ui->pcLogin->setCurrentWidget(ui->tblogin);
        m_tmrOtoGiris->start();
    } else if (xPanelName == u"SirketSec"_s) {
        sirketSayfasiniGoster();
    }
}

void TfrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; running FormShow for them would load the stored login over what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TfrmLogin::FormShow()
{
    btnLoginAyarYukleClick();
    ui->edtUserName->setFocus();
    if (const QScreen* s = screen()) {
        // The window's middle lies 50 pixels above 7/16 of the screen height. A 400x300 window on
        // a 1920x1080 screen at 0,0 goes to x = 960 - 200 = 760 and y = 472 - 150 - 50 = 272.
        // Adding g.x() and g.y() keeps it on its own screen when there are several.
        const QRect g = s->geometry();
        move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() * 7 / 16 - height() / 2 - 50);
    }
    if (!ProgramInfo.ProgramAdi.isEmpty())
        ui->lblBaslik->setText(ProgramInfo.ProgramAdi);
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves to the next control. Returning true consumes the key; otherwise it would
        // reach QDialog, which clicks the default button on Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::btnDevamClick()
{
    const KullaniciDenetimi d = fnk_KullaniciDenetle(ui->edtUserName->text(), ui->edtUserSifre->text());
    // Id 0 is a refusal. After a failed query the wrong-password message is left out, because
    // nothing was learnt about the password.
    if (d.kullaniciId == 0) {
        UserInfo.isLogin = false;
        if (!d.sorguHatasi)
            Dialogs::message(u"Yanlış Kullanıcı Adı veya Şifre "_s);
        return;
    }
    if (!fnk_AktifKullaniciYukle(d.kullaniciId))
        return;
    // Saved only after the user was accepted and loaded, so a mistyped name does not replace the
    // remembered one here.
    btnLoginAyarKaydetClick();
    sirketSayfasiniGoster();
}

void TfrmLogin::sirketSayfasiniGoster()
{
    // The lists are filled before this returns; tmrOtoGirisTimer depends on that, as it uses both
    // datasets straight afterwards.
    ui->pcLogin->setCurrentWidget(ui->tbSirketSec);
    tbSirketSecShow();
    ui->cb_SirketSec->setFocus();
}

void TfrmLogin::tbSirketSecShow()
{
    // Opened afresh for the user of the moment, whatever an earlier user's page listed (a user
    // limited to one company sees that one alone), on the company chosen before when it is listed.
    const int onceki
        = adoSirket.active() && !adoSirket.isEmpty() ? adoSirket.fieldByName(u"SIRKETID"_s)->asInteger() : 0;
    btnAcSirketClick();
    // If company 7 was current before, the cursor goes back to 7 and its periods are read again.
    // If 7 is no longer listed, locate fails and the selection btnAcSirketClick made stands.
    if (onceki > 0 && adoSirket.active() && adoSirket.locate(u"SIRKETID"_s, onceki)) {
        donemleriYukle();
        kutulariGuncelle();
    }
}

void TfrmLogin::btnAcSirketClick()
{
    fnk_SirketParaBirimiTamamla();
    if (fnk_SirketListesiAc(adoSirket))
        donemleriYukle();
    kutulariGuncelle();
}

void TfrmLogin::donemleriYukle()
{
    // Without a company row the period list is closed, so periods of an earlier company cannot be
    // chosen.
    if (adoSirket.active() && !adoSirket.isEmpty())
        fnk_DonemListesiAc(adoDonemList, adoSirket.fieldByName(u"SIRKETID"_s)->asInteger());
    else
        adoDonemList.close();
}

void TfrmLogin::kutulariGuncelle()
{
    auto anahtar = [](db::Dataset& ado, const QString& alan) {
        // A closed or empty dataset gives an invalid QVariant, that is, no key for the box.
        return ado.active() && !ado.isEmpty() ? ado.fieldByName(alan)->value() : QVariant();
    };
    ui->cb_SirketSec->setKeyValue(anahtar(adoSirket, u"SIRKETID"_s));
    ui->cb_DonemSec->setKeyValue(anahtar(adoDonemList, u"DONEMID"_s));
}

void TfrmLogin::cb_SirketSecChange(const QVariant& sirketId)
{
    // locate also moves the cursor, which donemleriYukle reads next, so it has to come first. An
    // id that is not listed changes nothing.
    if (!adoSirket.active() || !adoSirket.locate(u"SIRKETID"_s, sirketId))
        return;
    donemleriYukle();
    kutulariGuncelle();
}

void TfrmLogin::cb_DonemSecChange(const QVariant& donemId)
{
    if (adoDonemList.active())
        adoDonemList.locate(u"DONEMID"_s, donemId);
}

void TfrmLogin::btnSirketGirisClick()
{
    const SirketGirisSonucu r = fnk_SirketGirisi(adoSirket, adoDonemList, ui->edtUserName->text());
    if (!r.ok) {
        Dialogs::message(r.hata);
        return;
    }
    ui->cbClose->setChecked(true);
    accept();
}

void TfrmLogin::btnKapatClick()
{
    ui->cbClose->setChecked(true);
    close();
}

void TfrmLogin::tmrOtoGirisTimer()
{
    m_tmrOtoGiris->stop();
    if (!fnk_OtoGirisKullanici())
        return;
    // The manager logs in, whatever name a remembered login put into the box.
    ui->edtUserName->setText(kYoneticiAdi);
    sirketSayfasiniGoster();
    const bool tek = fnk_OtoGirisSirketDonem(adoSirket, adoDonemList);
    // Refreshed after the call above, so the boxes show the rows the login would use. With more
    // than one choice left, the user goes on by hand from this page.
    kutulariGuncelle();
    if (tek)
        btnSirketGirisClick();
}

void TfrmLogin::btnLoginAyarKaydetClick()
{
    fnk_LoginAyarKaydet({ ui->edtUserName->text(), ui->edtUserSifre->text(), ui->cbSifreHatirla->isChecked() });
}

void TfrmLogin::btnLoginAyarYukleClick()
{
    // Starts from what the controls hold, so a field the load leaves alone keeps its present
    // content.
    tfLoginAyar a { ui->edtUserName->text(), ui->edtUserSifre->text(), ui->cbSifreHatirla->isChecked() };
    fnk_LoginAyarYukle(a);
    ui->cbSifreHatirla->setChecked(a.cbSifreHatirla);
    ui->edtUserName->setText(a.edtUserName);
    ui->edtUserSifre->setText(a.edtUserSifre);

    try {
        const QString bolum = objectName();
        auto dil = [&bolum](const QString& anahtar, const QString& varsayilan) {
            return TfrmLisan::fnk_Dil_Ini_Ayar(bolum, anahtar, varsayilan);
        };
        ui->lblsirket->setText(dil(u"lblsirket"_s, u"Şirket :"_s));
        ui->lbluser->setText(dil(u"lbluser"_s, u"Kullanıcı :"_s));
        ui->lblpass->setText(dil(u"lblpass"_s, u"Şifre :"_s));
        ui->lbldonem->setText(dil(u"lbldonem"_s, u"Dönem :"_s));
        ui->btnSirketGiris->setText(dil(u"btnSirketGiris"_s, u"GİRİŞ YAP"_s));
        // One language entry captions the close buttons of both pages.
        const QString kapat = dil(u"btnKapat"_s, u"KAPAT"_s);
        ui->btnKapat->setText(kapat);
        ui->btnkapat1->setText(kapat);
        ui->btnDevam->setText(dil(u"btnDevam"_s, u"DEVAM"_s));
        ui->cbSifreHatirla->setText(dil(u"cbSifreHatirla"_s, ui->cbSifreHatirla->text()));
    } catch (...) {
        // A language file that cannot be written leaves the design captions.
        ui::reportCurrentException();
    }
}
