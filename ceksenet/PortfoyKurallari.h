#pragma once
// The note and cheque portfolios' rules in plain C++, so that tests drive them without the
// window: the two screens' differences as one table, the rows of one account with the endorsee's
// title, the "ODEME YERİ" text, a saved row's side and number and the refusal of the instalment
// list. The account list, the card and the balance summary are the account
// statement's (cari/CariEkstreKurallari.h); the running balance is core/ui/YuruyenBakiye.h counting
// open papers only.
//
// Invariants: typed texts and currencies are bound, LIKE patterns match literally, date ranges
// cover their whole end day. A row never becomes both sides: a saved row has ISLEMKODU, BORC,
// ALACAK and TUTAR agreeing.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TEkstreArama;
struct TEkstreKarti;

struct TPortfoyRaporu {
    QString baslik; // the print menu's item
    QString sablon; // the template as the caller names it ("ceksenet\\senethareket-1.fr3")
};

// What differs between the note and the cheque portfolio.
struct TPortfoyTuru {
    int hareketTuru; // the rows' kind: 4 notes, 5 cheques
    QString formAdi; // "frmSenetIslem" / "frmCekIslem"
    QString baslik; // the tab's caption
    QString bakiyeSekmesi; // the first balance tab
    QString borcBasligi; // its debit caption and summary column
    QString borcAlani;
    QString alacakBasligi;
    QString alacakAlani;
    QString yeniDugmesi; // the add button
    QString ekleMenusu; // its first item
    bool taksitli; // "TAKSİTLİ SENET EKLE" and "Taksitli Senet Listesi"
    QList<TPortfoyRaporu> raporlar;
    QString bakiyeVerisi; // the report data sets: balance summary, card, rows
    QString kartVerisi;
    QString hareketVerisi;
};
const TPortfoyTuru& fnk_SenetPortfoyu();
const TPortfoyTuru& fnk_CekPortfoyu();

// ---- the rows

// The "ÖDEME ŞEKLİ" choice: caption and state (-1 "Tümü").
QList<std::pair<QString, int>> fnk_PortfoyOdemeSekilleri();
// The rows' columns: the journal columns of a paper and the read-only sum_CIRO_UNVAN (tag 1).
// Call while closed.
void fnk_PortfoyHareketAlanlariKur(db::RowSet& r);
// The account's live rows of the kind `a.hareketTuru` under the filters of `a`, by date and id;
// sum_CIRO_UNVAN is "CİRO: " and the title of the live counter row an endorsement wrote, NULL
// when there is none.
TSorgu fnk_PortfoySorgusu(const QString& kolonListesi, const TEkstreArama& a);
bool fnk_PortfoyAc(db::Dataset& d, const TEkstreArama& a);

// "ODEME YERİ": the endorsee for an endorsed row (state 10), else the box the row was settled through.
QString fnk_PortfoyOdemeYeri(int odemeKodu, const QString& ciroUnvan, const QString& kasaBankaAdi);

// Before a row posts: UNVAN from the card; a row with BORC 0 or less becomes side 1 (BORC 0,
// TUTAR = ALACAK), any other side 0 (ALACAK 0, TUTAR = BORC); an empty EVRAKNO takes the next
// "CariHareketEvrakNo" (a note's by the notes' numbering rule, ceksenet/SenetNumarasi.h) and an
// empty REF_NO a new key. False without a card (nothing changed) and for a note's typed number
// that a live note of its side holds (said so).
bool fnk_PortfoyKayitOncesi(db::RowSet& har, const TEkstreKarti& kart);
// "  KAYDET  ": posts the row being edited and, for an endorsed paper, gives its live counter rows
// the paper's number, in one transaction (the pair never carries two numbers). 1 saved, 0 nothing
// to post, -1 refused or failed.
int fnk_PortfoySatiriKaydet(db::RowSet& har);

// ---- the toolbar

// "Taksitli Senet Listesi": empty when the row belongs to an instalment group, else the refusal.
QString fnk_TaksitListesiReddi(int taksitTakipId);
