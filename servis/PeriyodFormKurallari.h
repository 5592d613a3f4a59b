#pragma once
// The plan editor's and the plan list's writing rules in plain C++: opening a plan or a new one,
// the earlier service forms, the account, personnel, stock and serial choices, the save with its
// code and dates, and the delete.
//
// Invariants: a saved plan has an account, a start date, an interval of 0 days or more, a code and
// SONRAKIBAKIMTARIHI = SONBAKIMTARIH + PERIYODGUN days; the code is taken from the counter in the
// transaction that posts the row (a failed save takes no number). A deleted plan leaves no service
// form linked to it, whatever the form's account.
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TPersonelSecimi;

// The counter the plan codes come from.
inline const QString kPeriyodKodSayaci = QStringLiteral("TServisPeriyodKodu");

// Opens the live plan `periyodId` (all its columns) in `plan`; empty for 0 or an unknown id.
bool fnk_PeriyodAc(db::Dataset& plan, int periyodId);
// Appends a new plan to the open `plan`: no account and no person (0), start date and record date
// today, 365 days.
void fnk_PeriyodYeni(db::Dataset& plan);

// Declares the columns of the earlier service forms below. Call while closed.
void fnk_PeriyodServisAlanlariKur(db::RowSet& formlar);
// The plan's earlier service forms: the live forms of its account linked to it, newest first
// (TSERVISFORMID, EVRAKNO, TARIH, TANIMARIZA, TANIMCOZUM, TEL1).
bool fnk_PeriyodServisleriAc(db::Dataset& formlar, int cariId, int periyodId);

// The account chosen: CARIID and CARIUNVAN.
void fnk_PeriyodCariKoy(db::RowSet& plan, int cariId, const QString& unvan);
// The personnel picker's answer: PERSONELID and PERSADI from its current row when a choice was
// applied with nothing ticked; a multiple choice (or none) takes nothing. True when taken.
bool fnk_PeriyodPersonelKoy(db::RowSet& plan, const TPersonelSecimi& secim);
// The stock chosen: STOKID, STOKKODUTXT, STOKADI, and SERINO emptied.
void fnk_PeriyodStokKoy(db::RowSet& plan, int stokId, const QString& stokKodu, const QString& stokAdi);

// The serial candidates: at most 10 live sold serials containing `metin` (literally), of the
// account and stock when above 0, of kind `islemKodu` unless -1, oldest first (SERINOID,
// SERINOTXT, UNVAN, TARIH, STOKADI, CARIID, STOKID).
bool fnk_PeriyodSeriNoAdaylariAc(db::Dataset& aday, const QString& metin, int cariId, int stokId, int islemKodu);
// A candidate accepted: SERINO, CARIID, CARIUNVAN (its UNVAN), STOKID and STOKADI from its row.
void fnk_PeriyodSeriNoKoy(db::RowSet& plan, const db::RowSet& aday);

// The refusal of a save, empty when the row may be saved: "Cari Kart Seçilmemiş.", "Bakım
// başlangıç tarihi seçilmemiş." or the refusal of a negative interval.
QString fnk_PeriyodKayitKontrolu(const db::RowSet& plan);
// "KAYDET": a checked row is posted in one transaction with the code it takes (when empty) and its
// dates (an empty SONBAKIMTARIH takes ILKBAKIMTARIHI; SONRAKIBAKIMTARIHI is SONBAKIMTARIH +
// PERIYODGUN days). `mesaj` gets a refusal; a failed write has shown the error window and says
// that nothing was saved, and the row
// keeps what was typed. The saved plan's id, 0 when nothing was saved.
int fnk_PeriyodKaydet(db::Dataset& plan, QString& mesaj);

// The delete question and the text of a delete on an empty list.
QString fnk_PeriyodSilSorusu();
QString fnk_PeriyodSilinecekYokMesaji();
// Marks the plan deleted (time and user) and releases every service form linked to it, in one
// transaction. False when it failed (nothing changed; the error window said why).
bool fnk_PeriyodSil(int periyodId);
