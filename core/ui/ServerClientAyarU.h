#pragma once
// The server and client settings window: whether this machine works on a main machine's shared
// data file and where that file is, and whether this machine's own data file is shared. The
// rows are read when the window shows and written by "KAYDET"; the start-up reads them.
//
// Invariants: the constructor only builds widgets; a missing row is read as the control's
// current value (the design values on a new machine).
#include <QDialog>

#include <memory>

namespace Ui {
class TFrmServerClientAyar;
}

class TFrmServerClientAyar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmServerClientAyar(QWidget* parent = nullptr);
    ~TFrmServerClientAyar() override;

    void FormShow();
    void btnAyarGeriYukleServerCClick(); // loads the rows into the controls
    void btnBaglantiYoluSecClick(); // "Bağlantı Yolu Seçin"
    void btnKaydetClick(); // "KAYDET": saves and closes
    void btnKapatClick(); // "KAPAT": closes without saving

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TFrmServerClientAyar> ui;
};

// The single instance, created on first use.
TFrmServerClientAyar& FrmServerClientAyar();
