#pragma once
// The despatch note list's rules in plain C++, so that tests drive them without the window: the
// list's columns, the search statement built from the search controls, the lines of the detailed
// print, the captions and questions of the row commands, and the deletion of a note.
//
// Invariants: only live despatch headers of the chosen direction are listed, newest first; every
// typed value (search text, group, dates) is bound and LIKE patterns match the typed text
// literally; date ranges are whole days. A deletion writes all of its rows or none, and never
// touches a note that is (or meanwhile became) invoiced.
#include "belge/fatura/FaturaListeKurallari.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- columns

// Declares the header columns of the list (the note's own but for the staff, the additional-tax
// total and the e-despatch note), then the joined account columns JNCR_... (tag 1).
void fnk_IrsaliyeListeAlanlariKur(db::RowSet& r);
// Declares the journal columns of a note's line for the detailed print, then JNCR_... and
// JNSTK_... (tag 1).
void fnk_IrsaliyeListeKalemAlanlariKur(db::RowSet& r);

// ---- search

using TIrsaliyeListeArama = TBelgeListeArama; // islemKodu: 0 outgoing, 1 incoming; the fields of fnk_FaturaAramaAlanlari
using TIrsaliyeListeSorgu = TBelgeListeSorgu;

// The list statement over the generated select list (alias "tblMAIN") and the account columns.
TIrsaliyeListeSorgu fnk_IrsaliyeListeSorgusu(const QString& kolonListesi, const TIrsaliyeListeArama& a);
// Builds it on the dataset's own columns and opens it through the SQL layer; false when it
// failed (the error window said why).
bool fnk_IrsaliyeListeAc(db::Dataset& d, const TIrsaliyeListeArama& a, TIrsaliyeListeSorgu* sorgu = nullptr);

// The live lines (kind 3) of every note the search `liste` lists, read in one statement, by
// IRSALIYEID and line id: the detailed print pairs them with the list on IRSALIYEID.
TSorgu fnk_IrsaliyeListeKalemSorgusu(const QString& kolonListesi, const TIrsaliyeListeSorgu& liste);
bool fnk_IrsaliyeListeKalemAc(db::Dataset& d, const TIrsaliyeListeSorgu& liste);

// ---- captions and questions

// The radio items 0 and 1: "GİDEN İRSALİYE", "GELEN İRSALİYE".
QStringList fnk_IrsaliyeIslemleri();
// The "İŞLEM TÜRÜ" text of a row: outgoing for 0, incoming for any other code, empty for null.
QString fnk_IrsaliyeIslemTuru(const QVariant& islemKodu);
// " " + item + " DÜZELTMEK İSTİYOR MUSUNUZ?.\r"
QString fnk_IrsaliyeListeDuzeltSorusu(const QString& islem);
// The question before "FATURAYA GİT" opens the linked invoice.
QString fnk_IrsaliyeFaturayaGitSorusu();
// "Bu İrsaliye Henüz Faturalandırılmamış"
QString fnk_IrsaliyeFaturalanmamis();

using TIrsaliyeListeSablonu = TBelgeListeSablonu;
// The print menu: caption and template.
const QList<TIrsaliyeListeSablonu>& fnk_IrsaliyeListeSablonlari();

// ---- deletion

// The refusal for an invoiced note.
QString fnk_IrsaliyeSilFaturaliMesaji();
// The second question for a note sent as an e-despatch.
QString fnk_IrsaliyeSilEIrsaliyeSorusu();
// Marks the note vIrsaliyeID, its live lines (kind 3) and their serials deleted with one time and
// the logged-in user, in one transaction; lines deleted earlier keep their own marks and the shipment row
// stays. An invoiced note is refused with a message; an e-despatch only after "Evet" to the
// second question. A note invoiced between the question and the write is not touched (the user
// is told). Nothing happens for a note that does not exist. Returns 0.
int fnk_IrsaliyeSIL(int vIrsaliyeID);
