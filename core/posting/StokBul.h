#pragma once
// The stock-card search that the line routines and the line lookup share, and the price a new
// line takes from the found card.
//
// Invariants: only live cards match (not deleted, not retired). A typed value is always bound,
// and the searched column must be a column of the stock card. An exact match wins over a
// weighing-scale prefix match, and the prefix rule applies only to the barcode column; among
// several matches the order is fixed (exact: oldest card; prefix: longest prefix, then oldest).
#include "core/posting/FonkKontrol.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The card columns a line takes.
struct TStokKartBilgi {
    int STOKID = 0;
    QString STOKKODUTXT, BARKOD, STOKADI, STOKBIRIM, STOKBIRIMKODU, PARABIRIMID;
    int BARKODTURID = 0;
    int STOKTURKODU = 0;
    int BARKODUZUNLUK = 0;
    double ALISFIYAT1 = 0, SATISFIYAT1 = 0, PERK_SATISFIYAT = 0, KDVORAN = 0, BARKODMIKTARBOLEN = 0;
    bool KDVDAHILALISFIYAT = false, KDVDAHILSATISFIYAT = false, KDVDAHILPERKSATISFIYAT = false;

    bool teraziKarti() const { return BARKODTURID == 1; }
};

struct TStokArama {
    enum class Sonuc {
        AramaYok, // neither a column nor a text: nothing was searched
        Bulundu,
        Bulunamadi, // no live card matches (the caller shows its own message)
        Hata, // unknown column or a database error; the message has been shown
    };
    Sonuc sonuc = Sonuc::AramaYok;
    TStokKartBilgi kart;
    // The quantity a scale label carries, when the card is a scale card found through a text
    // search of the barcode column and the label has digits after the item's prefix.
    std::optional<double> teraziMiktar;
};

// Searches the stock card of the company table prefix `onEk` by `alan` (a column of StokKart).
TStokArama fnk_StokKartAra(
    db::Connection& c, const QString& onEk, TAramaTuru tur, const QString& alan, const QString& aranan);

// The name of card `stokId` (deleted or retired ones too), empty for no card; nullopt after a
// database error, which has been shown. A name cell that picked no card goes back to it, so a line
// is never stored under a name no card has.
std::optional<QString> fnk_StokKartAdi(db::Connection& c, const QString& onEk, int stokId);

// The unit price a new line takes and whether it includes VAT: the sale price for a sale
// (ISLEMKODU 0), else the purchase price; the retail price on a retail sale.
struct TKalemFiyat {
    double fiyat = 0;
    bool kdvDahil = false;
};
TKalemFiyat fnk_KalemFiyat(const TStokKartBilgi& kart, int islemKodu, bool perakende);
