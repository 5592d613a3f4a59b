// The program: runs the start-up steps (the database wizard among them), then shows which
// database it works on, or the connection-error window when the connection failed.
#include "core/Baslangic.h"
#include "core/DBCreateU.h"
#include "core/ErrorU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/GuardedApplication.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    const BaslangicSonucu sonuc = fnk_BaslangicAdimlari(fnk_ProgramKlasoru(), fnk_KurulumKlasoru(), [] {
        frmDbCreate().edtTableOnEki->setText(SistemTabloOnEki);
        frmDbCreate().fnk_Hazirla();
        return frmDbCreate().exec() == QDialog::Accepted;
    });
    if (!sonuc.baglandi) {
        TfrmError::fnk_HataGoster({u"HATA : "_s, sonuc.hata, TfrmData::fnk_VeriDosyasi()});
        return 1;
    }
    QWidget window;
    window.setObjectName(u"frmAnaForm"_s);
    window.setWindowTitle(ProgramInfo.ProgramAdi + u" - ver: "_s + ProgramInfo.surumText);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(u"Veri tabanı türü: "_s + DBConnInfo.Db_Type + u"\nVeri dosyası: "_s + TfrmData::fnk_VeriDosyasi(),
                             &window);
    label->setObjectName(u"lblBaglanti"_s);
    layout->addWidget(label);
    window.resize(640, 200);
    window.show();
    return app.exec();
}
