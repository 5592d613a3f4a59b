#pragma once
// The point-of-sale windows other retail screens open: the payment dialog, the line editor, the
// quick cash and card payments and a further sale window. The windows put their own entries in
// place at start-up; callers go through here, and tests replace them. Until a window is
// registered its entry says so.
#include "core/SharedTypes.h"

#include <QString>

#include <functional>

struct TPerkAyarlari;

// What a quick payment button ("NAKİT TAHSİLAT", "POS TAHSİLAT") did.
struct TPerkTahsilatSonucu {
    int hareketId = 0; // the payment row written (directly or by the dialog), 0 when none
    bool yeniSatis = false; // the window starts its next sale
    QString mesaj; // shown by the window when not empty ("Satışın Tamamı Ödenmiş")
};

struct TPerakendeGirisleri {
    TPerakendeGirisleri(); // every entry at its "not ready" default

    // "Satış Ödemesi", modal: a new payment of sale vPerkSatisID of way vOdemeKodu (1 cash, 3
    // card terminal) or the row vOdemeHareketID. The saved row's id, 0 when nothing was saved.
    std::function<int(int vPerkSatisID, int vOdemeKodu, int vOdemeHareketID, tfFormAcIT vFormAcIT)> fnk_SatisOdeme;
    // The same dialog on the stored payment row vOdemeHareketID; its id when saved, else 0.
    std::function<int(int vOdemeHareketID)> fnk_SatisDUZELT;

    // "Satış Hareketi", modal: a new line of sale vPerkBaslikID, or the line vHareketID. 0.
    std::function<int(int vPerkBaslikID)> fnk_HarEKLE;
    std::function<int(int vHareketID)> fnk_HarDuzelt;

    // A quick button of sale vPerkSatisID (odemeKodu 1 cash, 3 card terminal) with the cashier's
    // settings: the sale's totals are recomputed at once, then the direct row is written or the
    // dialog opened; what the window does next comes back.
    std::function<TPerkTahsilatSonucu(int vPerkSatisID, int odemeKodu, const TPerkAyarlari& ayarlar)> fnk_HizliTahsilat;

    // A further sale window (named by the window counter, captioned "Perakende Satış " + n when
    // listedenAcildi) shown as a page, starting a new sale; the retail sale list's " YENİ SATIŞ ".
    std::function<void(bool listedenAcildi)> fnk_YeniSatisPenceresi;

    // "OTURUMU KAPAT" of the sale window: the logged-in cashier is logged out (no dialog).
    std::function<void()> fnk_KasiyerCikis;
};

// The one set of the run.
TPerakendeGirisleri& PerakendeGirisleri();
