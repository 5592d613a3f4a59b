#pragma once
// The despatch note list: a main-window tab listing the live notes of one direction (outgoing or
// incoming) with their invoiced mark, stored totals and account columns, searched by the typed
// text over the ticked fields, the account group and the record-date range. From it the user adds,
// edits and deletes notes, goes to the invoice a note was billed into, opens the account card and
// prints five list reports.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown. The date
// range gets its defaults (unticked, this month) on the first show of the run only. A key typed
// while a search is pending does not put it off. "FATURAYA GİT" is visible exactly while the
// current row is invoiced. Deletion and the account card read the list again at that row; adding
// and editing do not. The grid's layout is not kept between runs.
#include "belge/BelgeListesi.h"
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <memory>

namespace Ui {
class TfrmIrsaliyeListe;
}

class TfrmIrsaliyeListe : public TBelgeListePenceresi {
    Q_OBJECT
public:
    explicit TfrmIrsaliyeListe(QWidget* parent = nullptr);
    ~TfrmIrsaliyeListe() override;

    db::Dataset adoIrsaliyeList; // the list ("irslist_irsaliye")
    db::Dataset adoIrsaliyeKalem; // the lines of the detailed print ("irslist_irsaliyeKalem")

    // Commands (toolbar, right-click menu).
    void btnYeniIrsaliyeClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnFaturayaGitClick();

private:
    void FormShow() override;
    void kolonlariKur();
    void satirGuncellendi() override; // "FATURAYA GİT" follows the row
    tfFaturaBaslik satirBasligi(int id) const;

    std::unique_ptr<Ui::TfrmIrsaliyeListe> ui;
};

// The single instance, made on first use and kept for the run.
TfrmIrsaliyeListe& frmIrsaliyeListe();

struct TEkranKaydi;
// Registers the despatch note list with the screen registry (menu 410).
void fnk_IrsaliyeListeKaydet(TEkranKaydi& k);
