#pragma once
// The search of the stock and service picker and of the plain service list: the statement built
// from the dialog's options, with every typed value bound.
//
// Invariants: only live cards; the typed text is matched anywhere and literally (quotes, "%" and
// "_" included) in each ticked field, the fields joined by AND ("VE") or OR ("VEYA"); the picker's
// rows are ordered by name.
#include "stok/StokBakiye.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The "Arama Kriteri" fields: caption and column.
struct TStokAramaAlani {
    QString baslik; // "Stok Adı", "Stok Kodu", "Barkod"
    QString kolon; // "tblMAIN.STOKADI", "tblMAIN.STOKKODUTXT", "tblMAIN.BARKOD"
};
const QList<TStokAramaAlani>& fnk_StokAramaAlanlari();

// Declares the fields of the picker's rows: the card columns in the list's order, HSB_GRUPADI and
// the balance fields of fnk_StokKalanAlanlariKur. The service list's rows are the card columns.
// Call while the dataset is closed.
void fnk_StokSecAlanlariKur(db::RowSet& r);

struct TStokAramaSecenek {
    int stokTuru = 0; // "Stok Türü": 0 "Stok Kartları", 1 "Hizmet Kartları"
    QString metin; // the search box
    QStringList kolonlar; // columns of the ticked fields
    bool ve = true; // "Sorgu Koşulu": VE (AND) or VEYA (OR)
    bool eskiStok = false; // "Eski olarak işeretlenmiş stokları göster": only retired cards
    bool sikKullanilan = false; // "Sık Kullanılan Stok Kartlarını Listele"
    int grupId = 0; // "Stok Grup Seçin": 0 "Tümü"
    TKalanMiktarDurumu durum = TKalanMiktarDurumu::Tumu;
    TStokBakiyeAraligi aralik; // "Bakiye Tarih Aralığı"
    // The card movements screen's currency: only cards with counted rows in it, summed over those
    // rows alone; empty for every currency.
    QString paraBirimi;
};

// The text condition of the ticked fields, " AND (...) ", empty without text or fields; the
// patterns go to `params`.
QString fnk_StokAramaMetinKosulu(const QString& metin, const QStringList& kolonlar, bool ve, QVariantList& params);
// The picker's statement (card columns, HSB_GRUPADI, HSB_GIRSTOKMIK, HSB_CIKSTOKMIK with the card
// preset) in the program's dialect, for the SQL layer's open routine with `params`.
QString fnk_StokSecSorgusu(const TStokAramaSecenek& s, QVariantList& params);
// The stock list's rows: the picker's, the limit columns (STOKLIMITBELIRLE, LIMIT_MINSTOKMIKTAR,
// LIMIT_MAXSTOKMIKTAR) and the amount sums HSB_GIRENSTOKTUTAR, HSB_CIKANSTOKTUTAR (tag 1). Call
// while the dataset is closed.
void fnk_StokListeAlanlariKur(db::RowSet& r);
// The stock list's statement: the picker's options over the list's counted rows (kinds 1, 3, 7, 9,
// no transfers, IPTAL not True) with the amount sums beside the quantities.
QString fnk_StokListeSorgusu(const TStokAramaSecenek& s, QVariantList& params);
// One card with the rows of the list or the picker and the preset's sums (the profile, the list's
// one-card reload); the card's id is bound twice.
QString fnk_StokTekKartSorgusu(TStokBakiyeOnAyar onAyar);
// The plain service list's statement: live service cards (kind 1) with the text condition, no
// balances, no order.
QString fnk_HizmetListSorgusu(const QString& metin, const QStringList& kolonlar, bool ve, QVariantList& params);
