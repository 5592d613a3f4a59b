/*
 * Loads three server and client settings into the controls at each show and writes them back on
 * request. The controls are the only copy the window keeps: loading hands their present values to
 * fnk_ServerClientAyarYukle and then overwrites them, and saving collects them again. A picked
 * path therefore stays in its box until btnKaydetClick stores it.
 */
#include "core/ui/ServerClientAyarU.h"
#include "ui_ServerClientAyarU.h"

#include "core/ProgramState.h"
#include "core/ServerClientAyar.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DbError.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

TFrmServerClientAyar::TFrmServerClientAyar(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmServerClientAyar>())
{
    ui->setupUi(this);
    connect(
        ui->btnAyarGeriYukleServerC, &QPushButton::clicked, this, &TFrmServerClientAyar::btnAyarGeriYukleServerCClick);
    connect(ui->btnBaglantiYoluSec, &QPushButton::clicked, this, &TFrmServerClientAyar::btnBaglantiYoluSecClick);
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TFrmServerClientAyar::btnKaydetClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TFrmServerClientAyar::btnKapatClick);
}

// Defined here, where ui_ServerClientAyarU.h is included, because unique_ptr needs the complete Ui
// class to delete it.
TFrmServerClientAyar::~TFrmServerClientAyar() = default;

void TFrmServerClientAyar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmServerClientAyar::FormShow()
{
    btnAyarGeriYukleServerCClick();
}

void TFrmServerClientAyar::btnAyarGeriYukleServerCClick()
{
    try {
        // The braces fill the settings by position, here and in btnKaydetClick; the first and
        // third are both bool, so swapping them would still compile.
        const ServerClientAyarlari a = fnk_ServerClientAyarYukle({ ui->CBAnaMakineyeBaglan->isChecked(),
            ui->edtDBYoluServer->text(), ui->CBVeriDosyasiPaylasimda->isChecked() });
        // Reached only after the whole read succeeded: a DbError leaves the three controls as they
        // were.
        ui->edtDBYoluServer->setText(a.accessServerYolu);
        ui->CBAnaMakineyeBaglan->setChecked(a.anaMakineyeBaglan);
        ui->CBVeriDosyasiPaylasimda->setChecked(a.veriDosyasiPaylasimda);
    } catch (const db::DbError& e) {
        Dialogs::error(u"Server Client ayarları okunamadı:\n"_s + e.message());
    }
}

void TFrmServerClientAyar::btnBaglantiYoluSecClick()
{
    const QString dosya = DBConnInfo.dbFileName.isEmpty() ? u"*.fdb"_s : DBConnInfo.dbFileName;
    // The dialog starts in the folder of the typed path: "D:/veri/ana.fdb" gives "D:/veri", a bare
    // "ana.fdb" gives ".".
    const QString secilen
        = Dialogs::openFileName(u"Bağlantı Yolu Seçin"_s, QFileInfo(ui->edtDBYoluServer->text()).path(),
            u"Zelvo Veri Tabanı ("_s + dosya + u");;DataBase Dosyası (*.fdb)"_s);
    if (!secilen.isEmpty())
        ui->edtDBYoluServer->setText(secilen);
}

void TFrmServerClientAyar::btnKaydetClick()
{
    try {
        fnk_ServerClientAyarKaydet({ ui->CBAnaMakineyeBaglan->isChecked(), ui->edtDBYoluServer->text(),
            ui->CBVeriDosyasiPaylasimda->isChecked() });
    } catch (const db::DbError& e) {
        Dialogs::error(u"Server Client ayarları kaydedilemedi:\n"_s + e.message());
        // The window stays open with the typed values, so the user can try again.
        return;
    }
    accept();
}

void TFrmServerClientAyar::btnKapatClick()
{
    reject();
}

TFrmServerClientAyar& FrmServerClientAyar()
{
    static TFrmServerClientAyar* f = new TFrmServerClientAyar;
    return *f;
}
