#pragma once
// The rules of income and expense cards (StokKart rows of kind 5, the side in DEFAULT_ISLEMKODU:
// 0 income, 1 expense) in plain C++, so that tests drive them without a window: the card's load,
// new row and save with its tracking number, its groups and linked account; the card list's
// search with its three sums and the delete; the picker's search.
//
// Invariants: typed values are bound, never part of a statement's text (LIKE terms escaped); a
// card is saved with the tracking number it takes in one transaction, so a failed save gives the
// number back; cards are never removed (a delete marks SILINDI) and their journal rows stay; every
// sum is 0, never NULL, for a card without rows.
#include "core/data/VeriSeti.h"

#include <QList>
#include <QString>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

inline constexpr int kGGKartTuru = 5; // STOKTURKODU of an income or expense card

// ---- the card

// "Gider Kartı Ekle/Düzelt" and "GİDER KARTI " for an expense card (any side but 0), "Gelir Kartı
// Ekle/Düzelt" and "GELİR KARTI" for an income card.
struct TGGKartBaslik {
    QString pencere;
    QString baslik;
};
TGGKartBaslik fnk_GGKartBaslik(int islemKodu);
// The group kind of a side: "GiderGrup_1" (any side but 0) or "GelirGrup_1".
QString fnk_GGGrupTuru(int islemKodu);
// The warning of the page "Cari İlişkilendir".
QString fnk_GGBagliCariUyarisi();

// Declares the StokKart columns the card form reads and writes. Call while closed.
void fnk_GGKartAlanlariKur(db::RowSet& kart);
// Loads card stokId (deleted ones too) into the card query; empty when there is none. False when
// the statement failed (the error window told why).
bool fnk_GGKartBul(db::Dataset& kart, int stokId);
// Appends a new card of the side: "YENİ KART", "ADET", "C62", kind 5, VAT 0 and no VAT-included
// flags, prices and the fixed amount 0, not retired, not monthly, days 1, the company's currency.
void fnk_GGKartYeni(db::Dataset& kart, int islemKodu);
// The button of "Abone No/ Seri No vb..": an empty BARKOD takes the next "GelirGiderTakipNo"
// (taken); a typed one stays. False when nothing changed.
bool fnk_GGTakipNoVer(db::RowSet& kart);
// " KAYDET": the row goes into edit, an empty BARKOD takes the next "GelirGiderTakipNo" and the row
// is posted, in one transaction. No field is required. False when nothing was saved (the row then
// keeps what was typed, BARKOD as it was).
bool fnk_GGKartKaydet(db::Dataset& kart);
// The group chosen: GRUP_ID1 and GRUPADI1 (the card goes into edit).
void fnk_GGKartGrupKoy(db::RowSet& kart, int grupId, const QString& grupAdi);
// The linked account chosen (id and title) or cleared (0 and empty); the card goes into edit.
void fnk_GGBagliCariKoy(db::RowSet& kart, int cariId, const QString& unvan);

// The live groups of the side's kind for the group box (GRUP_ID, GRUPADI, in name order).
bool fnk_GGGrupAc(db::Dataset& grup, int islemKodu);

// ---- the card list

struct TGGKartAramaSecenek {
    int islemKodu = 1; // the side listed
    QString aramaMetni; // matched anywhere in STOKADI, literally
};
// Live cards of kind 5 of the side with HSB_TopBorc, HSB_TopAlacak, HSB_TopMiktar (sums over every
// live journal row of the card, whatever its kind) and HSB_GrupAdi (the card's group of the
// side's kind), in name order. kolonListesi is the generated select list (alias "tblMAIN").
TSorgu fnk_GGKartListeSorgusu(const QString& kolonListesi, const TGGKartAramaSecenek& s);
// Declares the card columns, the four HSB_ columns (tag 1) and the computed HSB_KalanTutar:
// HSB_TopAlacak − HSB_TopBorc for an expense card, HSB_TopBorc − HSB_TopAlacak for an income card.
void fnk_GGKartListeAlanlariKur(db::RowSet& liste);
bool fnk_GGKartListeAc(db::Dataset& liste, const TGGKartAramaSecenek& s);

// The delete question for a card of that name.
QString fnk_GGKartSilSorusu(const QString& ad);
// "KAYIT SİL": id 0 says "Silinecek Kart Bulunamadı"; otherwise asks, and only "Evet" marks the
// card deleted (with time and user). Its journal rows are not touched. True when marked.
bool fnk_GGKartSil(int stokId, const QString& ad);

// The six prints of the list: caption and template, by side.
const QList<std::pair<QString, QString>>& fnk_GGKartYazdirSablonlari(int islemKodu);

// ---- the picker

// At most 50 live cards of kind 5 of the side with HSB_Miktar, HSB_Borc and HSB_Alacak summed over
// the card's live kind-8 rows only (0 without rows), the typed text matched anywhere in STOKADI
// literally, in name order.
TSorgu fnk_GGKartSecSorgusu(const QString& kolonListesi, int islemKodu, const QString& aramaMetni);
// Declares the card columns and the three HSB_ sums (tag 1). Call while closed.
void fnk_GGKartSecAlanlariKur(db::RowSet& liste);
bool fnk_GGKartSecAc(db::Dataset& liste, int islemKodu, const QString& aramaMetni);
