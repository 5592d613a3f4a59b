#pragma once
// The rules of a plain account entry (a kind 0 journal row keyed by REF_NO) and of its transfer
// counter row, in plain C++ so that tests drive them without the window: the row queries, the
// captions by payment code, the new rows' defaults, the checks, and saving.
//
// Invariants: a saved entry holds its amount in TUTAR and on its side only; an entry with payment
// code 1, 2 or 3 names a cash account of the chosen kind's list, any other names none. A transfer
// (payment code 10) is written together with its counter row — opposite side, same amount, the
// entry's currency — in one transaction; saving an entry with another code removes its counter
// rows in the same transaction. A failed save writes nothing and leaves the rows as typed.
// Amounts of 0 and below are refused. Every typed value is bound.
#include "core/SharedTypes.h"

#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- queries

// Declares the journal columns of the entry and of its counter and main rows.
void fnk_CariHarAlanlariKur(db::RowSet& har);
// The live row hareketId (empty for 0 or a missing row). False when the statement failed.
bool fnk_CariHarAc(db::Dataset& har, int hareketId);
// The live counter rows of entry anaId (none for 0).
bool fnk_CariHarBagliAc(db::Dataset& bagli, int anaId);

// ---- captions by payment code

struct TCariHarOdemeSekli {
    QString taraf0; // the caption of side 0 ("İŞLEM TÜRÜ")
    QString taraf1;
    bool vadeAcik = true; // the due date box is enabled
    int kasaTuru = 0; // 1, 2, 3: the cash panel shows this kind's accounts; 0: panel hidden
};
TCariHarOdemeSekli fnk_CariHarOdemeSekli(int odemeKodu);

// ---- new rows

// Appends an entry: the card's account and title (0 and empty without a card), a record key, the
// company currency, today, now, side, payment code and kind 0, amounts 0.
void fnk_CariHarYeniSatir(db::Dataset& har, const db::RowSet& kart);
// Puts the entry's first counter row into edit, or appends one ("VİRMAN YAPILDI " + the entry's
// account title, today); then copies the entry's currency, due warning and amount, and stamps now.
void fnk_KarsiSatirHazirla(db::Dataset& bagli, const db::RowSet& har, const QString& unvan);

// ---- checks (empty: nothing stops the row)

// " KAYDET" of the entry page: an account, a payment date and a cash account of the list for
// payment codes 1 to 3, an amount above 0.
QString fnk_CariHarKontrol(const db::RowSet& har, const db::RowSet& kasaListesi);
// The transfer page's account: chosen, and not the entry's own.
QString fnk_VirmanKontrol(int cariId, int karsiCariId);

// ---- saving

struct TCariHarKayit {
    int id = 0; // the saved entry, 0 when nothing was saved
    bool karsiSilindi = false; // the entry's counter rows were removed
};
// Saves the entry (after fnk_CariHarKontrol): before-post rules, the card's LastUpdate_Hareket,
// and for payment code 10 the counter row `karsi` (prepared by fnk_KarsiSatirHazirla, its account
// checked by fnk_VirmanKontrol); for any other code the entry's counter rows are marked deleted
// and the first is removed. One transaction; the log line follows the commit. On failure the user
// is told and the rows keep what was typed.
TCariHarKayit fnk_CariHarKaydet(
    db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi, db::Dataset* karsi);

// The log line of a saved entry, written after its commit: "<id> Nolu Cari Hareket Kaydedildi ".
// The log lives in another database: the entry stands; a log that cannot take the line is reported.
void fnk_CariHarKayitLogu(int id);

// The result record of the entry on the cursor (zeros without a row).
tfCariHarInfo fnk_CariHarSonucu(const db::RowSet& har);
