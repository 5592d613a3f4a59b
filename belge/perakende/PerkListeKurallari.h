#pragma once
// The retail lists' rules in plain C++, so that tests drive them without the windows.
//
// The sale list: the live retail headers (kind 6) with their stored totals and what is still to
// pay, its statement (the invoice list's, narrowed to kind 6), the red rows, and its delete: the
// cashier asked for, only the sale's own cashier deletes, and the deletion marks the sale's
// payments, lines and header in one transaction.
//
// The line list: the live retail lines (kind 7) with their receipt's columns, the twin of the
// invoice line list (FaturaStokHareketKurallari.h) with the same search, newest first, limited to
// the chosen number of rows; the listed cards are cashiers, picked through the personnel picker.
//
// Invariants: typed text, dates and ids are bound; money is compared in kuruş; a deletion keeps
// all of a sale or nothing of it.
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaStokHareketKurallari.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QListWidget;
namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the sale list

// Declares the invoice list's columns, the computed HSB_KALANODEME (net total less the paid
// amount; an empty value counts as 0) and HSB_FAZLAODEME (what the paid amount exceeds the net
// total by after a correction, as the invoice form decides it; empty when it does not). Call while
// closed.
void fnk_PerkSatisListeAlanlariKur(db::RowSet& r);
// The "İŞLEM TÜRÜ" of a retail row: "SATIŞ" for 0, "İADE" for any other code, empty for none.
QString fnk_PerkIslemTuru(const QVariant& islemKodu);
// Whether a row is drawn red: something is still to pay, in kuruş (0,004 is nothing).
bool fnk_PerkKalanOdemeVar(const QVariant& kalanOdeme);

// The list's statement over the generated select list: live kind-6 headers of operation 0 (the
// operation group stays on its first item), the range and the typed text of `a` (no group),
// newest first.
TBelgeListeSorgu fnk_PerkSatisListeSorgusu(const QString& kolonListesi, const TBelgeListeArama& a);
// Builds it on the dataset's own columns and opens it; false when it failed (the error window
// said why).
bool fnk_PerkSatisListeAc(db::Dataset& d, const TBelgeListeArama& a, TBelgeListeSorgu* sorgu = nullptr);
// "   YAZDIR   ": its one template; the list reaches it as "PerkSatisList".
QString fnk_PerkSatisListeSablonu();

// Soft-deletes the retail sale vFaturaID (a live kind-6 header): after the e-invoice question of
// a sent e-document, its payments, any row tied by BAGLI_FATURAID, its lines and its header are
// marked with one time and one user in one transaction. False when not found, answered "Hayır"
// or a write failed (said so).
bool fnk_PerkSatisSIL(int vFaturaID);

// "  KAYIT SİL  " on the row of sale vFaturaID owned by the card satirCariId: the cashier is
// asked for; another cashier's sale is refused with "Bu kaydı silme yetkiniz bulunmuyor"; then
// the question, then fnk_PerkSatisSIL. True when the sale was deleted.
bool fnk_PerkSatisListedenSil(int vFaturaID, int satirCariId);

// ---- the line list

// The "İŞLEM TÜRÜ" choices, index 0 to 2: every line, sales (ISLEMKODU 0), returns (ISLEMKODU 1).
QStringList fnk_PerkSatisHareketIslemTurleri();
// The WHERE clause of the search with its order; its values in params.
TSorgu fnk_PerkSatisHareketKosulu(const TTopluStokArama& a);
// Opens the search with the receipt's columns (TBLFATBASLIK_...) joined; false when it failed.
bool fnk_PerkSatisHareketAc(db::Dataset& d, const TTopluStokArama& a);
// Runs the personnel picker (cashiers, several at once) and adds the ticked cards (else the one
// under its cursor, then made current) to the list's two boxes: ids to `kodlar`, titles to
// `adlar`. False when the picker was left without a choice.
bool fnk_SecilenPersonelleriEkle(QComboBox* kodlar, QListWidget* adlar);
