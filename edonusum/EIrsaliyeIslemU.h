#pragma once
// "e-İrsaliye Gönder": sends one saved despatch note as an e-despatch note, or previews it.
// Opening loads the note; a second later (tmrShow) the dialog logs in to the e-despatch service
// and looks the receiver and the company up. The rules are EIrsaliyeIslemKurallari.h; this window
// only wires its controls to them.
//
// Invariants: the combo boxes take only their items; a send needs the confirmation box ticked;
// " KAPAT" closes; a deleted note is not opened; " ÖNİZLEME " and " GÖNDER " wait for the
// look-up; the preview is the dialog's own child window beside it, so it takes input while the
// dialog is open, and it closes with the dialog.
#include "edonusum/EIrsaliyeIslemKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmEIrsaliyeIslem;
}
class QTimer;

class TfrmEIrsaliyeIslem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEIrsaliyeIslem(QWidget* parent = nullptr);
    ~TfrmEIrsaliyeIslem() override;

    // Opens the dialog modally for the note; 0 when it closes (at once for a deleted one).
    int fnk_ShowForm(int vIrsaliyeID);
    void fnk_eIrsDurumUpdate(const QString& faturaETTN);

    void tmrShowTimer(); // the login and the two look-ups
    void btnOnizlemeClick();
    void btnGonderClick();

    TEIrsaliyeSecimleri secimler() const;
    const TEIrsaliyeSicili& sicil() const { return m_sicil; }

    std::unique_ptr<Ui::TfrmEIrsaliyeIslem> ui;
    QTimer* tmrShow;
    // How the modal show is done; tests set it so that nothing blocks on exec().
    std::function<void(TfrmEIrsaliyeIslem&)> pencereGoster;

private:
    int m_irsaliyeId = 0;
    TEIrsaliyeIslemBasligi m_baslik;
    TEIrsaliyeSicili m_sicil;
};

// The one dialog of the run, made on first use.
TfrmEIrsaliyeIslem& frmEIrsaliyeIslem();
