#pragma once
// "E-Fatura Arşiv Gönderme": sends one saved invoice as an e-invoice or an e-archive invoice.
// Opening logs in to the e-invoice service; a second later (tmrShow) the buyer's registry entry is
// asked and the route, scenarios and types are offered. The rules are EFaturaGonderKurallari.h;
// this window only wires its controls to them.
//
// Invariants: the combo boxes take only their items; the scenario group is locked unless the
// buyer registered after the invoice date; a deleted invoice is not opened; " ÖNİZLEME " and
// " GÖNDER " wait for the look-up; the preview is the dialog's own child window beside it, so it
// takes input while the dialog is open, and it closes with the dialog.
#include "edonusum/EFaturaGonderKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmEFatura_Gonder;
}
class QTimer;

class TfrmEFatura_Gonder : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEFatura_Gonder(QWidget* parent = nullptr);
    ~TfrmEFatura_Gonder() override;

    // Opens the dialog modally for the invoice; 0 when it closes (at once for a deleted one).
    int fnk_ShowForm(int vfaturaID);
    // The invoice form's draft approval and status refresh.
    bool fnk_TaslakGonder(const QString& faturaETTN);
    bool fnk_eDurumUpdate(const QString& faturaETTN);

    void tmrShowTimer(); // the login, the buyer's look-up and the offers
    bool btnFaturaUpdateClick(); // stores the choices
    void btnOnizlemeClick();
    void btnGonderClick();

    // The choices as the controls hold them.
    TEFaturaSecimleri secimler() const;
    const TEFaturaAlici& AliciMukellefList() const { return m_alici; }

    std::unique_ptr<Ui::TfrmEFatura_Gonder> ui;
    QTimer* tmrShow;
    // How the modal show is done; tests set it so that nothing blocks on exec().
    std::function<void(TfrmEFatura_Gonder&)> pencereGoster;

private:
    void senaryolariDoldur(const QString& rota);
    void aliciGoster();
    void rdFaturaProfilChange();

    int m_faturaId = 0;
    TEFaturaGonderBasligi m_baslik;
    TEFaturaAlici m_alici;
};

// The one dialog of the run, made on first use.
TfrmEFatura_Gonder& frmEFatura_Gonder();
