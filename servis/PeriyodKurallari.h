#pragma once
// Periodic-maintenance plans (PERIYODIKBAKIMFORM) in plain C++, so that tests drive them without a
// window: the state text and the live-form count every plan screen shows, the service form's plan
// box, the plan-date update after a service form's save, the list and picker search, the editor's
// new row, choices and save, and the delete.
//
// Invariants:
// - SONRAKIBAKIMTARIHI is SONBAKIMTARIH + PERIYODGUN days after every save of a plan and after
//   every plan-date update; PERIYODGUN is never below 0.
// - The plan-date update has one rule on every engine: the latest LIVE service form's date (date
//   only) becomes SONBAKIMTARIH; a plan without live forms keeps its dates.
// - Typed values are bound (LIKE terms escaped); today's date enters the state text through the
//   SQL layer's literal helper.
// - A plan is saved with the code it takes from "TServisPeriyodKodu" in one transaction; a plan is
//   deleted (marked) together with the release of every service form linked to it.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- state text and count

// The state text as an expression of the program dialect over tblMAIN.SONRAKIBAKIMTARIHI: "-"
// without a next date; "n-gün GECİKMİŞ" when it lies before `bugun`; else "n-gün KALDI" (0 on the
// day itself). n counts date boundaries, so the time of day does not matter.
QString fnk_PeriyodDurumSQL(const QDate& bugun = QDate::currentDate());
// The same rule in C++ (an invalid date gives "-").
QString fnk_PeriyodDurumMetni(const QDateTime& sonraki, const QDate& bugun = QDate::currentDate());
// The number of live service forms of the plan tblMAIN, as a sub-select.
QString fnk_PeriyodServisSayisiSQL();

// ---- the plan's columns

// Declares the PERIYODIKBAKIMFORM columns in table order. Call while closed.
void fnk_PeriyodAlanlariKur(db::RowSet& r);
// Declares the plan columns with the joined names (JN_UNVAN, JN_PERSADI, JN_STOKADI), the count
// CALC_TSERVIS_COUNT and the state text CALC_DurumTXT, the last five read-only (tag 1).
void fnk_PeriyodListeAlanlariKur(db::RowSet& r);

// ---- the service form's side

// Opens the service form's plan box on plan `periyodId` (live or not): the plan columns, the
// state text, the count and the joined account, personnel and stock names; empty for id 0 or an
// unknown id. False when the statement failed (the error window said why).
bool fnk_PeriyodKutusuAc(db::Dataset& kutu, int periyodId);

// The plan link service form `servisId` has in storage: 0 without one (deleting a plan unlinks its
// forms), -1 when the statement failed. An open form brings its plan page in line with it.
int fnk_TServisBagliPeriyod(int servisId);

// The plan-date update after a service form's header was stored with BAGLIPERIYODID `periyodId`:
// the latest live form's date (its day, without time) becomes SONBAKIMTARIH and that day +
// PERIYODGUN days SONRAKIBAKIMTARIHI. Id 0 and a plan without live forms change nothing (true).
// It runs as a savepoint of the caller's transaction (fnk_TekIslemde nests): called from the
// header's store it is kept or rolled back with the header; called alone it is a transaction of
// its own. False when a statement failed; the caller's transaction then rolls back too.
bool fnkPeriyodTarihGuncelle(int periyodId);

// ---- list and picker

struct TPeriyodAramaSecenek {
    QString aramaMetni; // in the account, personnel, stock name or title (OR), literally
    TTarihAraligi sonrakiBakim; // "Sonraki Bakım Tarih Aralığı", whole days
    TTarihAraligi sonBakim; // "Son Bakım Tarih Aralığı", whole days
    QDate bugun = QDate::currentDate(); // the state text's today
};
// The live plans with the joined names, the count and the state text; kolonListesi is the
// generated select list of the plan columns (alias "tblMAIN"). No order, as the list is shown in
// the order the engine gives (the grid sorts).
TSorgu fnk_PeriyodListeSorgusu(const QString& kolonListesi, const TPeriyodAramaSecenek& s);
// Opens a dataset declared by fnk_PeriyodListeAlanlariKur on that statement.
bool fnk_PeriyodListeAc(db::Dataset& liste, const TPeriyodAramaSecenek& s);
