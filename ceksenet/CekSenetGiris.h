#pragma once
// The cheque and note windows other screens open: the two entry forms, the payment form, the
// instalment generator and the instalment group list. The windows put their own entries in place
// at start-up; callers go through here, and tests replace them. Until a window is registered its
// entry says so.
#include "core/SharedTypes.h"

#include <functional>

struct TCekSenetGirisleri {
    TCekSenetGirisleri(); // every entry at its "not ready" default

    // The note / cheque entry form, modal: the row vHareketID of account vCariID, or a new one
    // (faitYeniEkle). The form's current row after it closed (ch_CariHareketID, ch_CariID,
    // ch_IslemKodu).
    std::function<tfCariHarInfo(int vHareketID, int vCariID, tfFormAcIT vFormAcIT)> frmSenetEkleDuzelt;
    std::function<tfCariHarInfo(int vHareketID, int vCariID, tfFormAcIT vFormAcIT)> frmCekEkleDuzelt;
    // "SENET ÖDEME / TAHSİLAT" / "ÇEK ÖDEME / TAHSİLAT" on a stored paper, modal.
    std::function<tfCariHarInfo(int vHareketID, int vCariID, tfFormAcIT vFormAcIT)> frmSenetODE;

    // "Taksit Senedi Oluştur" for account CariID (the portfolio's current row CariHareketID). 0.
    std::function<int(int CariHareketID, int CariID)> fnk_TaksitSenetEkle;
    // The instalment group TaksitTakipID of account CariID; read-only when SenetTaksitListeIslem is 0. 0.
    std::function<int(int TaksitTakipID, int CariID, int SenetTaksitListeIslem)> fnkSenetTaksitListeForm;
};

// The one set of the run.
TCekSenetGirisleri& CekSenetGirisleri();
