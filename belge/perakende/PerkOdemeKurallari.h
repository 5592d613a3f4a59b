#pragma once
// The payments of a retail sale in plain C++, so that tests drive them without a window: the
// amount still due, the direct row of the quick buttons ("NAKİT TAHSİLAT", "POS TAHSİLAT") and
// what a quick button does with the cashier's settings.
//
// Invariants: the amount due is always taken from totals recomputed at that moment (never from
// totals a timer has yet to write), and decided in kuruş; a direct payment is written with the
// sale's recomputed totals in one transaction, or nothing is; nothing is paid on a sale with
// nothing due. Every value is bound.
#include "belge/perakende/PerakendeGiris.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct TPerkAyarlari;

// The sale's totals recomputed and written (the public totals rule), then what is still due: the
// net less the paid amount in the sale's currency, in kuruş (below 0 when overpaid); none for a
// missing or deleted sale. Runs inside the caller's transaction; throws on failure.
std::optional<double> fnk_PerkKalanTutar(int satisId);

// The same in a transaction of its own, as the payment dialog opens and after it saved: false when
// it failed (said so; nothing kept). `kalan` takes the amount due.
bool fnk_PerkToplamlariHesapla(int satisId, std::optional<double>* kalan = nullptr);

// Inserts the direct payment of a quick button (ODEMEMODULID 6) for `tutar` on the sale through
// the live box kasaBankaId of the way (1 cash box, 3 card terminal); its id. Runs inside the
// caller's transaction; throws on failure.
int fnk_PerkHizliOdemeYaz(int satisId, int odemeKodu, int kasaBankaId, double tutar);

// The live accounts a quick button of way odemeKodu (1 cash, 3 card terminal) can pay through, as
// (KASABANKAID, KASABANKAADI) by name: the settings' choosers offer only these.
QList<std::pair<int, QString>> fnk_PerkHizliOdemeHesaplari(int odemeKodu);

// The quick button of way odemeKodu (1 cash, 3 card terminal) on sale satisId, as the screen
// presses it: nothing due -> "Satışın Tamamı Ödenmiş"; the way's quick payment on with a live box
// of its kind -> the direct row for the amount due, and a new sale when the way's new-sale box is
// on; otherwise the payment dialog (PerakendeGirisleri().fnk_SatisOdeme) with the way chosen,
// and a new sale once nothing is due any more. A failed write has been reported and keeps nothing.
TPerkTahsilatSonucu fnk_PerkHizliTahsilat(int satisId, int odemeKodu, const TPerkAyarlari& ayarlar);
