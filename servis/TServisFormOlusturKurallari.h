#pragma once
// The creation of a service form without a window: the new row with its defaults, the account the
// picker chose, the device a serial number names, the number and the save. The creation dialog
// (TServisFormOlusturU.h) only wires its controls to these.
//
// Invariants: the row reaches the database only through the save, which refuses a form without an
// account; a form saved without a number, or with the number "Oto.Kod Ver" showed, takes the
// counter's next number in the row's own transaction, so a failed save takes no number and a
// typed number leaves the counter as it was.
#include <QDate>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TSeriNoBilgisi;

// The counter of service form numbers.
inline constexpr char16_t kTServisSayacAdi[] = u"TeknikServisFormu";

// Opens the header query on no row and appends the new form: ISLEMKODU 0, TARIH `bugun`, CARIID 0,
// TESLIMTARIHI three days later, not delivered, the default fault and solution texts. False when
// the query failed (the error window said why).
bool fnk_TServisFormYeni(db::Dataset& baslik, const QDate& bugun = QDate::currentDate());

// The account of the picker's current row becomes the customer: its card's customer columns
// (fnk_TServisCariKoy).
void fnk_TServisCariAta(db::RowSet& baslik, const db::RowSet& cari);
// A serial accepted: the serial goes into SERVISPARCASERINO, the stock card `b` found names the
// device (SERVISPARCAADI, SERVISPARCAURUNNO), the buyer it found becomes the customer as a picked
// account does; what was not found stays as it was.
void fnk_TServisSeriNoAta(db::RowSet& baslik, const QString& seriNo, const TSeriNoBilgisi& b);

// "Oto.Kod Ver": an empty number shows the counter's next number (taken only by the save); the
// number shown, or empty when the box already had one.
QString fnk_TServisNoGoster(db::RowSet& baslik);

// "KAYDET": without an account says "Cari Hesap Kartı Seçilmemiş"; else, in one transaction,
// an empty number or the one `gosterilenNo` showed takes the counter's next number and the row is
// posted. The new form's id; 0 when refused or failed (the row stays as typed and a failure says
// that nothing was saved).
int fnk_TServisFormKaydet(db::Dataset& baslik, const QString& gosterilenNo = {});
