#pragma once
// The stock profile ("Stok Profil"): one card at a glance (name, quantities in, out and on hand
// with the status, barcode, code, description, the three prices and the picture), with the card
// dialog and the delete or retire of the card on the way.
//
// Invariants: the quantities count the profile's rows (kinds 1, 3, 7, 9, no transfer rows); a
// deleted card is never shown, a retired one only after its warning.
#include "platform/db/Dataset.h"
#include "stok/StokProfil.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStokProfil;
}

class TfrmStokProfil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokProfil(QWidget* parent = nullptr);
    ~TfrmStokProfil() override;

    db::Dataset adoStokProfil; // the card's row with its sums

    // Loads the card; a retired card says "DİKKAT. Stok kartı ESKİ STOK olarak işaretlenmiş. ",
    // a deleted one "Stok Silinmiş. Görüntülenmeye Uygun Değil. " and is not shown; otherwise the
    // window shows modally unless it is showing already. Returns 0.
    int fnk_FormShow(int StokID);

    // How the window is shown modally; the default runs exec(). Tests put their own steps here.
    using Gosterici = std::function<void(TfrmStokProfil& form)>;
    static Gosterici& gosterici();

    int stokId() const { return m_stokId; }
    void btnDuzeltClick(); // the card dialog on the card, then reloaded
    void btnSilClick(); // fnk_StokSIL on the card, then reloaded

private:
    bool yukle(int stokId);
    void goster();

    std::unique_ptr<Ui::TfrmStokProfil> ui;
    int m_stokId = 0;
};

// The single instance, made on first use and kept.
TfrmStokProfil& frmStokProfil();
