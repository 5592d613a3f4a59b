#pragma once
// The movement lists of the stock screens (an account's purchases and sales, a card's movements,
// the history, the bulk report): journal rows with the account and stock card columns joined, and
// the warehouse name where a screen shows it, plus the line amounts computed for each row.
//
// Invariants: every screen selects the same columns in the same way, so a grid layout, a report
// template and the computed HSB_ fields fit every list; values of a screen's conditions are bound
// (the `kosul` text carries "?" only), never pasted.
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class Dataset;
class RowSet;
} // namespace db

// The document header a movement list joins besides its cards: none, the production run
// (TBLURETIMBASLIK_TARIH, _ACIKLAMA, _EVRAKNO, _BAGLI_RECETEID) or the invoice or retail-sale
// header on FATURAID (TBLFATBASLIK_ISLEMKODU, _EVRAKNO, _TARIH, _UNVAN ... _SILINDI).
enum class THareketBasligi { Yok, Uretim, Fatura };

// Declares on the closed `r` every journal column, the joined account (JNCR_...), stock card
// (JNSTK_...), with `depoIle` warehouse (JNDP_DEPOADI) and the `baslik` header columns as
// fnk_SQLJoinAlanlari selects them, the invoice's return flag (kIadeFaturasiAlani), and the
// computed HSB_ line amounts
// (TfonkKontrol::fnkStokHar_CalcAlanlariKur).
void fnk_StokHareketAlanlariKur(
    db::RowSet& r, db::Connection& c, bool depoIle, THareketBasligi baslik = THareketBasligi::Yok);

// "SELECT [TOP n] tblMAIN.*, <account columns>, <stock columns>[, <warehouse column>][, <header
// columns>], <return flag> FROM ((... CARIHAREKET tblMAIN LEFT JOIN ChKart tblCARI ...) LEFT JOIN StokKart tblSTOK
// ...)[ LEFT JOIN DepoTANIM tblDEPO ...][ LEFT JOIN URETIMBASLIK tblURETIMBASLIK ... | LEFT JOIN
// FATURABASLIK tblFATBASLIK ...]" with the company-period prefix, in the program's own SQL (double
// quotes, #True), for the caller's WHERE and ORDER BY to follow. `top` 0: no limit.
QString fnk_StokHareketSecimi(int top, bool depoIle, THareketBasligi baslik = THareketBasligi::Yok);

// Opens secim + " " + kosul (translated once) with `params` on the shared connection, declaring the
// fields first when the dataset has none; writes go to the journal by its key. False when the
// statement failed (the error window said why); the dataset is then closed.
bool fnk_StokHareketAc(db::Dataset& d, const QString& kosul, const QVariantList& params, int top, bool depoIle,
    THareketBasligi baslik = THareketBasligi::Yok);
