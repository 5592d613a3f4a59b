#pragma once
// The warranty list's search and delete without a window (GarantiTakipListeU.h wires them).
//
// Invariants: only live records are listed; the typed text is a bound literal pattern (quotes,
// % and _ match themselves); a ticked date range takes whole days, so a time of day on its last
// day is still inside. A delete only marks the record.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

// A search field of the list: its caption and its column.
struct TGarantiAramaAlani {
    QString baslik;
    QString kolon;
};
// The seven fields in the list's order; the first two are ticked at start.
const QList<TGarantiAramaAlani>& fnk_GarantiAramaAlanlari();

// "Teslim Edilme Durumu" and "Başka Firmaya Gitme Durumu": all, those not, those that have.
enum class TGarantiSecimi { Tumu, Olmayanlar, Olanlar };

struct TGarantiArama {
    QString metin;
    QStringList kolonlar { QStringLiteral("GARANTIEVRAKNO"),
        QStringLiteral("MUSTERIADI") }; // the ticked fields' columns
    bool veya = true; // "VEYA" (OR) between the fields, else "VE" (AND)
    TTarihAraligi kayitTarihi; // "Kayıt Tarih Aralığı"
    TTarihAraligi teslimTarihi; // "Teslim Tarihi"
    TGarantiSecimi teslim = TGarantiSecimi::Olmayanlar;
    TGarantiSecimi baskaServis = TGarantiSecimi::Tumu;
};

// The list's statement over the select list `kolonListesi` (alias tblMAIN), in record order.
TSorgu fnk_GarantiAramaSorgusu(const QString& kolonListesi, const TGarantiArama& a);
// Opens the search on the dataset's own columns. False when it failed (the error window said why).
bool fnk_GarantiAramaAc(db::Dataset& liste, const TGarantiArama& a);

// " FORMU SİL ": the question and its caption.
QString fnk_GarantiSilSorusu();
QString fnk_GarantiSilBasligi();
// Marks the record deleted with today's date. False when nothing was marked.
bool fnk_GarantiSil(int garantiKayitId);
