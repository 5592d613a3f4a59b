#pragma once
// The rules of warehouses (DEPOTANIM rows) in plain C++, so that tests drive them without a
// window: the card's load, new row and save, the list's search (shared with the warehouse stock
// screens), the delete with its question, and the one lookup of live warehouses every entry screen
// offers its warehouse from.
//
// Invariants: rows are never removed; a delete marks SILINDI with the time and journal rows keep
// their DEPOID. A warehouse is live while SILINDI is False. The typed search text is a bound
// literal pattern, never part of a statement's text. The card checks nothing: an empty name is
// stored as it is.
#include "core/data/VeriSeti.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the card

// Declares every DEPOTANIM column on a closed query (those it lacks).
void fnk_DepoAlanlariKur(db::RowSet& depo);
// Loads warehouse id (deleted ones too) into the card query; empty when there is none. False when
// the statement failed (the error window told why).
bool fnk_DepoBul(db::Dataset& depo, int id);
// Appends a new row named "YENİ DEPO", not deleted, not the default.
void fnk_DepoYeni(db::Dataset& depo);
// "KAYDET": a browsing row goes into edit mode, a query without a row gets a new one; then the row
// is posted (a new row takes its DEPOID). False when the write failed (shown) or there was no
// open query.
bool fnk_DepoKaydet(db::Dataset& depo);
// The card's row still has something to write: it is being inserted, or edited with changes.
bool fnk_DepoKaydedilmemis(const db::RowSet& depo);
// The question before a picture is taken for an unsaved card.
QString fnk_DepoResimKaydetSorusu();
// The picture's name in the picture folder: "depo_" + the id.
QString fnk_DepoResimAdi(int depoId);

// ---- the list's search

struct TDepoAramaSecenek {
    QString aramaMetni; // matched anywhere in the name, literally
    bool depoAdiAlani = true; // the one search field "Depo Adı" is ticked
};
// Live warehouses with an id above 0 (DepoID>0, SILINDI False), the typed text matched in
// DEPOADI when the field is ticked, in id order. kolonListesi is the generated select list
// (alias "tblMAIN").
TSorgu fnk_DepoAramaSorgusu(const QString& kolonListesi, const TDepoAramaSecenek& s);
// Declares the list's columns: DEPOID, DEPOADI, ACIKLAMA, ADRES1, SEHIR, ILCE, VARSAYILAN, SILINDI,
// SILINDI_TARIHSAAT, TEMPID. Call while closed.
void fnk_DepoListeAlanlariKur(db::RowSet& r);
// Builds the search on the dataset's own columns and opens it. False when it failed (shown).
bool fnk_DepoAramaAc(db::Dataset& d, const TDepoAramaSecenek& s);

// ---- delete

// The delete question for a warehouse of that name.
QString fnk_DepoSilSorusu(const QString& depoAdi);
// " KAYIT SİL": asks (buttons "Evet" and "Hayır"); only "Evet" marks the warehouse deleted with
// the time, any other answer (a closed question too) leaves it. Id 0 (an empty list) asks nothing.
// True when it was marked. Its movements are not looked at.
bool fnk_DepoSil(int depoId, const QString& depoAdi);

// ---- live warehouses for the entry screens

struct TDepoBilgisi {
    int depoId = 0;
    QString depoAdi;
};
// The live warehouses (SILINDI False) in id order: the lookup the card, document and import
// screens offer; its first is "the first live warehouse". kolonListesi as above.
QString fnk_CanliDepoSorgusu(const QString& kolonListesi);
// Opens the lookup on the dataset's own columns (DEPOID and DEPOADI declared when it has none).
// False when it failed (shown).
bool fnk_CanliDepolariAc(db::Dataset& d);
// The same rows as a plain list; empty when the statement failed (shown).
QList<TDepoBilgisi> fnk_CanliDepolar();
