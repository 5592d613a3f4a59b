#pragma once
// The open-order reports' rules in plain C++: "Siparişi Olan Cariler" (the accounts with open
// order lines, and the open lines of one of them) and "Sipariş Stok Durumu" (every live order
// line with the stock on hand of its item and its ordered, invoiced and remaining quantities).
//
// Invariants: an order line is open while its MIKTAR exceeds by more than 1e-6 the MIKTAR summed
// over the live invoice lines made from it (none counting as 0); deleted rows never count on
// either side. Every typed value is bound and LIKE terms match the typed text literally; date
// ranges are whole days. Nothing here writes.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- "Siparişi Olan Cariler"

// The radio items of the account screen: "TÜMÜ", "ALINAN SİPARİŞLER", "VERİLEN SİPARİŞLER".
QStringList fnk_SiparisBekleyenIslemleri();

struct TSiparisBekleyenArama {
    int islem = 0; // 0 both kinds, 1 received, 2 given
    QString unvan; // part of the account title
    TTarihAraligi tarih; // on the line's TARIH
};

// Declares CARIID and the joined account columns.
void fnk_SiparisOlanCarilerAlanlariKur(db::RowSet& r);
// One row per account with open lines under the filters.
TSorgu fnk_SiparisOlanCarilerSorgusu(const TSiparisBekleyenArama& a);
bool fnk_SiparisOlanCarilerAc(db::Dataset& d, const TSiparisBekleyenArama& a);

// Declares the line columns (no link columns) and CALC_MIKTAR_SIMDI_FATURALANDIR,
// CALC_MIKTAR2_SIMDI_FATURALANDIR: what is still to invoice, in the base and the line's unit.
void fnk_SiparisBekleyenKalemAlanlariKur(db::RowSet& r);
// The open lines of account `cariId` under the same filters.
TSorgu fnk_SiparisBekleyenKalemSorgusu(const QString& kolonListesi, int cariId, const TSiparisBekleyenArama& a);
bool fnk_SiparisBekleyenKalemAc(db::Dataset& d, int cariId, const TSiparisBekleyenArama& a);

// " SİPARİŞ KARTINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"
QString fnk_SipariseGitSorusu();
// The two print buttons of the reports have no template.
QString fnk_SiparisRaporuYazdirilamaz();

// ---- "Sipariş Stok Durumu"

// The radio items: "TÜM KAYITLAR", "ALINAN SİPARİŞLER", "VERİLEN SİPARİŞLER".
QStringList fnk_SiparisStokDurumIslemleri();

struct TSiparisStokDurumArama {
    QString metin;
    bool unvanAra = true; // "Cari Ünvan Ara"
    bool evrakNoAra = false; // "Evrak No Ara"
    bool stokAdiAra = false; // "Stok Adı"; every ticked box must match
    int islem = 0; // 0 all, 1 received, 2 given
    TTarihAraligi tarih; // on the order header's TARIH
};

// Declares the header, account and stock columns and the quantities.
void fnk_SiparisStokDurumAlanlariKur(db::RowSet& r);
TSorgu fnk_SiparisStokDurumSorgusu(const TSiparisStokDurumArama& a);
bool fnk_SiparisStokDurumAc(db::Dataset& d, const TSiparisStokDurumArama& a);
