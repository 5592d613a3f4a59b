#pragma once
// The stock list's print menu: lists, price lists, cards, barcode labels and the detailed status
// reports, each an XML template under the report folder's "stok/", over the data sets
// "stokliste_stokKart" (the listed cards), "stokliste_StokBakiye" (the current report card's
// balance per currency, a detail of the cards when the entry asks for balances) and
// "stokliste_Barkod" (one card repeated for single labels).
//
// Invariants: a list entry prints exactly the cards the grid shows, in the grid's order; labels
// carry EAN-13 when the barcode is a valid EAN-13 and Code 128 otherwise.
#include <QList>
#include <QString>
#include <memory>

class QObject;
namespace db {
class RowSet;
}
namespace report {
class Report;
}

// What an entry prints.
enum class TStokListeSatirlari {
    Liste, // the listed cards as the grid shows them
    TekliBarkod, // the current card repeated "Tekli Barkod Kaç Tane Basılacak :" times
    TekKart, // the list reloaded with the current card only ("Barkod Etiket")
};

struct TStokListeRaporu {
    QString baslik; // the menu entry ("1. Stok Listesi" ...)
    QString sablon; // "stok/stoklist-stoklistesi1.fr3" ...
    bool bakiyeli = false; // per-card balance per currency as a detail
    TStokListeSatirlari satirlar = TStokListeSatirlari::Liste;
};
// The eleven entries in menu order.
const QList<TStokListeRaporu>& fnk_StokListeRaporlari();

// What the list hands to a print.
struct TStokListeYazdirGirdisi {
    const db::RowSet* liste = nullptr; // the list's dataset (list columns)
    QList<int> gorunenSatirlar; // row numbers of `liste` in the grid's filtered, sorted order
    int gecerliStokId = 0; // the card at the grid's cursor
    int tekliAdet = 0; // "Tekli Barkod Kaç Tane Basılacak :"
};

// The data sets of one entry, built once from the list (and, for TekKart, read again for the one
// card); the balance detail of every printed card is read once, just before the print (the engine
// indexes detail rows before it lays out the pages).
class TStokListeRaporVerileri {
public:
    TStokListeRaporVerileri(const TStokListeRaporu& rapor, const TStokListeYazdirGirdisi& girdi);
    ~TStokListeRaporVerileri();
    void fnk_RaporaEkle(report::Report& rapor) const;
    // Offers the data sets to the print holder while this object lives; returns the owner to name.
    QObject* fnk_YaziciyaEkle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Prints entry `sira` of fnk_StokListeRaporlari() through the print holder (preview).
void fnk_StokListeYazdir(int sira, const TStokListeYazdirGirdisi& girdi);
