#pragma once
// "Satış Ödemesi": the payment dialog of a retail sale, the twin of the invoice payment dialog
// (belge/fatura/FaturaOdemeU.h) with the same rules; it differs in its words, in falling back to
// cash when a way has no account, in the "..." number button and in giving back the saved row.
//
// Invariants: the sale's totals are recomputed before the amount is proposed, so a payment taken
// right after a scan proposes the new total; nothing is stored without "KAYDET".
#include "belge/fatura/FaturaOdemeU.h"

class TfrmPerkOdemeYap : public TfrmFaturaODE {
    Q_OBJECT
public:
    explicit TfrmPerkOdemeYap(QWidget* parent = nullptr);

    // A new payment (faitYeniEkle; vOdemeHareketID unused) of sale vPerkSatisID by way vOdemeKodu
    // (1 cash, 3 card terminal), or the stored payment vOdemeHareketID. The saved row's id, or 0.
    int fnk_SatisOdeme(int vPerkSatisID, int vOdemeKodu, int vOdemeHareketID, tfFormAcIT vFormAcIT);
    // The dialog on the stored payment vOdemeHareketID; its id when saved, else 0.
    int fnk_SatisDUZELT(int vOdemeHareketID);
};

// The one dialog of the run, created on first use.
TfrmPerkOdemeYap& frmPerkOdemeYap();

// Puts the payment dialog and the quick payment buttons into PerakendeGirisleri(), behind the
// point of sale's rights.
void fnk_PerkOdemeYapKaydet(TEkranKaydi& k);
