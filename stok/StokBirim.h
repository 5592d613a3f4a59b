#pragma once
// A card's units and the conversion of a line between its base unit and the chosen unit. A
// journal row keeps MIKTAR and BFIYAT in the base unit and MIKTAR2 and BFIYAT2 in the chosen one.
//
// Invariants: the base unit is always the first choice, with id 0, "X" and factor 1; a factor is
// above 0 (the extra-unit grid refuses any other), so a conversion never divides by 0.
#include "core/posting/BirimCevrim.h"

#include <QList>
#include <QString>

namespace db {
class MemDataset;
class RowSet;
} // namespace db

struct TStokBirimi {
    int ekBirimId = 0; // STOK_EKBIRIMID; 0 for the base unit
    QString birim; // STOKBIRIM
    QString birimKodu; // STOKBIRIMKODU
    QString islem = QStringLiteral("X"); // KATSAYI_ISLEMKODU: "X" or "/"
    double katsayi = 1; // KATSAYI
};

// The card's base unit followed by its live extra units in id order. Empty for a missing card.
QList<TStokBirimi> fnk_StokBirimleri(int stokId);

// The unit chooser of a line dialog: a memory table (STOK_EKBIRIMID, STOKBIRIM, STOKBIRIMKODU,
// KATSAYI_ISLEMKODU, KATSAYI) declared once, refilled with the units of a card, and its row `sira`.
void fnk_BirimListesiAlanlariKur(db::MemDataset& liste);
void fnk_BirimListesiDoldur(db::MemDataset& liste, int stokId);
TStokBirimi fnk_BirimListesiSatiri(const db::RowSet& liste, int sira);

// "1 KOLI = X 12 ADET": the extra-unit grid's "Bilgi" text.
QString fnk_BirimBilgi(const QString& birim, const QString& islem, double katsayi, const QString& temelBirim);
// Why a factor cannot be stored ("" when it can): only a factor above 0 converts.
QString fnk_KatsayiKontrol(double katsayi);

// ---- a journal row's chosen unit (STOKBIRIM2, STOKBIRIMKODU2, STOKBIRIM2_KATSAYIISLEMKODU,
// STOKBIRIM2_KATSAYI, STOKBIRIM2_STOK_EKBIRIMID) and its two pairs of values. Each puts a browsing
// row into edit first.

// Copies the unit into the row's chosen-unit columns; the quantity counts in the chosen unit
// (MIKTAR from MIKTAR2) and the base price stays, the chosen unit's following it (BFIYAT2 from
// BFIYAT). Empty when done; else the message refusing a factor that is not above 0 (nothing
// changed).
QString fnk_SatirBirimSec(db::RowSet& satir, const TStokBirimi& birim);
// After MIKTAR2 or BFIYAT2 was typed: MIKTAR and BFIYAT from them.
void fnk_SatirTemeleCevir(db::RowSet& satir);
// After MIKTAR or BFIYAT was typed: MIKTAR2 and BFIYAT2 from them.
void fnk_SatirGirileneCevir(db::RowSet& satir);
