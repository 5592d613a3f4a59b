#pragma once
// The invoice accounting report: a main-window tab listing the live invoices and retail sales with
// their stored totals, searched by operation, record dates and the typed text over the ticked
// fields, and printed for the accountant with each document's lines and line totals.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown. The dates
// get the current month on the first show of the run only; the grid's settings are applied on the
// first show after each opening. A retail sale is never opened in the invoice form.
#include "belge/fatura/FaturaMuhasebeRaporKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <memory>

namespace Ui {
class TfrmFaturaMuhasebeRapor;
}

class TfrmFaturaMuhasebeRapor : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmFaturaMuhasebeRapor(QWidget* parent = nullptr);
    ~TfrmFaturaMuhasebeRapor() override;

    db::Dataset adoFaturaList; // the list ("ftMuh_ftBaslik")
    db::MemDataset adoKalemler; // the printed headers' lines ("ftMuh_ftHareket")
    db::MemDataset adoBakiye; // the printed headers' totals ("ftMuh_ftBakiye")

    TFaturaMuhasebeArama aramaSecenekleri() const;
    void fnk_AramaYap();

    void btnDuzeltClick();
    void btnKayitSilClick();
    void fnk_Yazdir(int sira); // an entry of fnk_FaturaMuhasebeSablonlari()

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void kolonlariKur();
    int aktifFaturaId() const;

    std::unique_ptr<Ui::TfrmFaturaMuhasebeRapor> ui;
    bool m_ayarlarYapildi = false; // the settings of this opening were applied
};

// The single instance, made on first use and kept for the run.
TfrmFaturaMuhasebeRapor& frmFaturaMuhasebeRapor();

struct TEkranKaydi;
// Registers the report with the screen registry (menu 406).
void fnk_FaturaMuhasebeRaporKaydet(TEkranKaydi& k);
