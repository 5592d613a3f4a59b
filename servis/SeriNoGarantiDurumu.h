#pragma once
// The warranty state of a serial as the serial list shows it: worked out from the serial's date
// and warranty days each time a row is read (never from the stored end date), against the moment
// the caller gives.
//
// Invariants: the whole days between the moment and the end are counted with the fraction
// dropped and never negative; a covered serial shows one day more than that count, an expired
// one the count negated.
#include <QDateTime>
#include <QString>
#include <QVariant>

struct TGarantiDurumu {
    QDateTime bitis; // HSBGarantiSonTarih: TARIH + GARANTIGUN days
    bool var = false; // HSBGarantiVarYok: the moment is before the end
    int kalanGun = 0; // CALC_KalanGun
    QString cumle; // TTDurumX: "n-gün GARANTİLİ ." or "n-gün önce BİTTİ."
};

// The state of a serial dated `tarih` with `garantiGun` days, at `simdi`. A serial without a date
// has no end: not covered, 0 days, no sentence.
TGarantiDurumu fnk_GarantiDurumu(const QDateTime& tarih, int garantiGun, const QDateTime& simdi);

// The kind column: "SATIŞ" for 0, "ALIŞ" for any other value, nothing for a null; a row of a
// return invoice reads "ALIŞ İADE" (0, a purchase return) or "SATIŞ İADE".
QString fnk_SeriNoIslemTuruMetni(const QVariant& islemKodu, bool iade = false);
