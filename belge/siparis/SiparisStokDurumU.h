#pragma once
// "Sipariş Stok Durumu": every live order line with the stock on hand of its item and the
// ordered, invoiced and remaining quantities, searched by the typed text over the ticked boxes
// (all must match), the operation and the order's date. Read-only; a row opens its order.
//
// Invariants: the constructor builds widgets only. The current month is set on the first show of
// the form only. A key typed while a search is pending does not put it off; the radio group, the
// range and the boxes search only at the next trigger.
#include "belge/siparis/SiparisRaporKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

namespace Ui {
class TfrmSiparisStokDurum;
}

class TfrmSiparisStokDurum : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmSiparisStokDurum(QWidget* parent = nullptr);
    ~TfrmSiparisStokDurum() override;

    db::Dataset ADOStokSipDurum;

    TSiparisStokDurumArama aramaSecenekleri() const;
    void fnk_AramaYap();

    void btnSipariseGitClick();
    void btnYazdirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmSiparisStokDurum> ui;
    bool m_ilkGosterim = true;
};

// The single instance, made on first use and kept for the run.
TfrmSiparisStokDurum& frmSiparisStokDurum();
