#pragma once
// The bulk stock movement report's rules in plain C++, so that tests drive them without the
// window: the search-field menu, the condition built from the search controls, the kinds the two
// module boxes let in, and the print menu. The rows come through the stock screens' one movement
// query (stok/StokHareketSorgusu.h) with the warehouse name joined.
//
// The invoice line list (belge/fatura/FaturaStokHareketKurallari.h) builds on the same condition
// over invoice lines alone.
//
// Invariants: deleted rows never appear; stock purchases and sales (kind 1) always do, invoice and
// despatch lines (3) and retail lines (7) only with their box; typed text, the currency, account
// ids and dates are bound and LIKE patterns match the typed text literally; the result count is a
// whole number of at least 1, never text put into the statement.
#include "cari/CariBakiye.h"
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"
#include "stok/StokHareketSorgusu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace db {
class Dataset;
}

// The search-field menu's items in order: caption, key ("StokAdi" ...), column.
const QList<TCariAramaAlani>& fnk_StokTopluAramaAlanlari();

// The "İŞLEM TÜRÜ" choices, index 0 to 2: every row, sales (ISLEMKODU 0), purchases (ISLEMKODU 1).
QStringList fnk_StokTopluIslemTurleri();

// The search controls the bulk movement lists share.
struct TTopluStokArama {
    int sonucSayisi = 100; // "Listede gösterilecek sonuç sayısı"; below 1 counts as 1
    QString metin; // the search box
    QStringList alanlar; // keys of the ticked fields
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    int islemTuru = 0; // index of fnk_StokTopluIslemTurleri
    TTarihAraligi kayitTarihi; // on TARIH, whole days
    QList<int> cariler; // the listed accounts, an account added twice twice; none: every account
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
};

struct TStokTopluArama : TTopluStokArama {
    bool faturaHareketleri = false; // "Fatura Hareketlerini Göster": kind 3 too
    bool perakendeHareketleri = false; // "Perakende Satış Hareketlerini Göster": kind 7 too
};

// The kinds listed: 1, then 3 and 7 as the boxes say.
QList<int> fnk_StokTopluTurleri(const TStokTopluArama& a);
// The WHERE clause of a bulk list over the journal kinds `turler`, without ordering; its values
// in params.
TSorgu fnk_TopluStokHareketKosulu(const TTopluStokArama& a, const QList<int>& turler);
// The stock report's clause (no ordering: the first rows the database gives).
TSorgu fnk_StokTopluKosulu(const TStokTopluArama& a);
// Opens a bulk list's condition `k` on the dataset through the movement query (warehouse name and
// the `baslik` header joined), at most a.sonucSayisi rows (at least 1); false when it failed (the
// error window said why).
bool fnk_TopluStokHareketAc(
    db::Dataset& d, const TTopluStokArama& a, const TSorgu& k, THareketBasligi baslik = THareketBasligi::Yok);
// The stock report's search.
bool fnk_StokTopluAc(db::Dataset& d, const TStokTopluArama& a);

// A bulk list's print menu: the four captions with the templates onEk + "1.fr3", "2.fr3",
// "-yatay1.fr3", "-yatay2.fr3".
QList<std::pair<QString, QString>> fnk_TopluStokSablonlari(const QString& onEk);
// The stock report's ("stok/stokhartoplu-stokhareket1.fr3" ...).
QList<std::pair<QString, QString>> fnk_StokTopluSablonlari();
