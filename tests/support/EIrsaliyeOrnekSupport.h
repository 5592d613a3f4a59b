#pragma once
// Despatch notes ready for the UBL-TR despatch writer, made through the despatch form's own rules
// (header store, lines by the posting core, the shipment panel and the carrier picker's copy) on
// the shared connection of an open company file (AktifTabloOnEki set). Dates lie in the past and
// the UUIDs are fixed, so two runs write the same document but for the time of writing.
//
// The posting core's hooks must be empty while a note is made (the stock limit warning is modal).
#include <QString>

inline const QString kTamIrsaliyeEttn = QStringLiteral("5f0c6b1e-3a2d-4c8e-9b7a-1d2e3f405162");
inline const QString kSadeIrsaliyeEttn = QStringLiteral("a1b2c3d4-e5f6-4789-8abc-def012345678");

// The logged-in company: a card in SIRKETKARTI ("Örnek Gıda Ticaret Ltd. Şti.", the given tax
// number and contact name) opened as the data module's AktifSirket.
void fnk_OrnekSirketAc(const QString& vergiNo = QStringLiteral("1234567890"), const QString& adiSoyadi = QString());

// The full note: an outgoing note of 10 March 2026 to a company (10-digit tax number) in the
// given currency, its lines (two items with fractions in quantity and price, repeated up to
// `satirSayisi`), a separate delivery address and a carrier picked from the list: driver with an
// 11-digit id, vehicle and trailer plates, carrier with a 10-digit tax number. Its IRSALIYEID.
int fnk_TamIrsaliyeOrnegi(int satirSayisi = 2, const QString& paraBirimi = QStringLiteral("TRY"));

// The minimal note: to a person (11-digit national id, a three-word name), one line, a shipment
// row with only its despatch moment (11 March 2026 09:05) besides the delivery address that
// follows the header: no carrier, driver or plates. Its IRSALIYEID.
int fnk_SadeIrsaliyeOrnegi();
