#pragma once
// The account profile: a small borderless pop-up that shows one account at a glance (identity,
// contact data, group, picture) with its balance in every currency it has rows in, and opens
// the card for editing.
//
// Invariants: only a live account card (CARIHESAPTURID 0, not deleted) is shown; id 0, a
// missing or a deleted card shows no window. One row of adoCariProfil per currency of the
// account's balance rows (one row with an empty currency and zero sums when it has none).
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmCariProfil;
}

class TfrmCariProfil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCariProfil(QWidget* parent = nullptr);
    ~TfrmCariProfil() override;

    // The account's search rows: its card columns up to OZELKOD3 and the balance columns.
    db::Dataset adoCariProfil;

    // Loads the account and shows the window modally unless it is already showing; nothing is
    // shown for id 0 or an account that is not listed. The result is 0; callers ignore it.
    int fnkFormShow(int CariID);

    // How the window is shown modally; the default runs exec(). Tests put their own steps here.
    using Gosterici = std::function<void(TfrmCariProfil& form)>;
    static Gosterici& gosterici();

    // The shown account's id, 0 when none is shown.
    int cariId() const;

    // Edit: the card window on the shown account, then the profile reloaded.
    void btnDuzeltClick();
    // The hidden delete: the account card's deletion rule, then the profile reloaded.
    void btnSilClick();

private:
    void yukle(int cariId); // loads the rows and puts them on the labels
    void goster();

    std::unique_ptr<Ui::TfrmCariProfil> ui;
    int m_cariId = 0;
};

// The single instance, made on first use and kept.
TfrmCariProfil& frmCariProfil();
