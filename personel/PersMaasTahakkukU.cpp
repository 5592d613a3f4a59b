// The accrual run's command: see PersMaasTahakkukU.h.
#include "personel/PersMaasTahakkukU.h"

#include "core/TurkishText.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "ui_PersMaasListeU.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Built on the first call and kept on the heap, so no static destructor takes the widget down
// after the application object has gone.
TfrmPersMaasTahakkuk& frmPersMaasTahakkuk()
{
    static TfrmPersMaasTahakkuk* instance = new TfrmPersMaasTahakkuk;
    return *instance;
}

TfrmPersMaasTahakkuk::TfrmPersMaasTahakkuk(QWidget* parent)
    : TPersMaasListe(true, u"Personel Aylık Maaş Tahakkuku"_s, u"pers-maastahakkuk1.ini"_s, parent)
{
    setObjectName(u"frmPersMaasTahakkuk"_s);
    setWindowTitle(u"Aylık Maaş Tahakkuku"_s);
    // The shared form carries the buttons of both screens; those of the status screen are hidden
    // here.
    for (QWidget* w : { static_cast<QWidget*>(ui->btnMaasEkle), static_cast<QWidget*>(ui->btnMaasOde),
             static_cast<QWidget*>(ui->btnDisaAktar), static_cast<QWidget*>(ui->btnYazdir) })
        w->hide();
    ui->btnTahakkuk->setIcon(fnk_Ikon(this, u"system-run"_s, QStyle::SP_MediaPlay));
    connect(ui->btnTahakkuk, &QToolButton::clicked, this, [this] { btnTahakkukClick(); });
}

bool TfrmPersMaasTahakkuk::calistirilabilir() const
{
    return ui->btnTahakkuk->isEnabled() && ui->grdMaas->isEnabled();
}

int TfrmPersMaasTahakkuk::btnTahakkukClick()
{
    // Read once before the question, so the question, the run and the closing message all speak of
    // the same month and conditions.
    const TMaasDurumArama a = aramaSecenekleri();
    if (Dialogs::fnk_MesajKutusu(
            fnk_MaasTahakkukSorusu(a.ay, a.yil), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s }) != Dialogs::mrYes)
        return 0;
    // Disabled before calisirken is called, because calistirilabilir must already return false
    // there.
    ui->grdMaas->setEnabled(false);
    ui->btnTahakkuk->setEnabled(false);
    if (calisirken)
        calisirken();
    int yazilan;
    double toplam = 0;
    {
        const BekleImleci bekle;
        yazilan = fnk_MaasTahakkukEt(a, &toplam);
    }
    ui->btnTahakkuk->setEnabled(true);
    ui->grdMaas->setEnabled(true);
    // A failed run has said so; otherwise what was done, or that nothing was left.
    if (yazilan >= 0)
        Dialogs::message(fnk_MaasTahakkukSonucu(a.ay, a.yil, yazilan, toplam));
    // Searches again after a failed run too, so the grid shows what is in the database; only
    // "Hayır" leaves the list untouched.
    tmrArama->start();
    return yazilan;
}
