#pragma once
// The limit watch: a single instance made at start-up and never opened from the menu. It holds the
// balance cache's queue (StokBakiyeOnbellek.h) that every posted line feeds, and is the warning
// it shows modally: the card's name, unit and remainder, the explanation, the mute box and KAPAT.
#include "stok/StokBakiyeOnbellek.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStokLimit;
}
class QCheckBox;

class TfrmStokLimit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokLimit(QWidget* parent = nullptr);
    ~TfrmStokLimit() override;

    TStokBakiyeOnbellek onbellek;

    // The posting core's step: queues the card for the cache.
    void fnkAddStok_UpdateList(int myStokID, bool UpdateStart) { onbellek.fnkAddStok_UpdateList(myStokID, UpdateStart); }

    // Fills the controls from the card (the remainder in the quantity format of the settings) and
    // shows the dialog modally, unless it is already showing.
    void fnk_UyariGoster(const TStokLimitUyarisi& uyari);

    // "Programı yeniden başlatana kadar bu uyarıyı verme": stops the warnings, not the cache.
    QCheckBox* cbUyariVermeIptal = nullptr;

    // How the dialog is shown modally; the default runs exec(). Tests put their own steps here
    // and put the default back.
    using Gosterici = std::function<void(TfrmStokLimit& form)>;
    static Gosterici& gosterici();

private:
    std::unique_ptr<Ui::TfrmStokLimit> ui;
};

// The single instance, made on first use and kept for the whole run.
TfrmStokLimit& frmStokLimit();
bool frmStokLimitOlusturuldu();

// Points the posting core's queuing step at the single instance. The step never throws into the
// post that called it: a failure goes to the error window.
void fnk_StokLimitKaydet();
