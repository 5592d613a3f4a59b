#pragma once
// The serial list's search ("Seri No Listesi") without a window: every live serial with its
// account and stock card, the warranty state computed on each row read, and the filters of the
// list's controls. TFrmSeriNoList only wires its controls to these.
//
// Invariants: the typed text is a bound literal pattern (quotes, % and _ match themselves); the
// date range takes whole days, so a serial stamped late on the last day is listed. "Sadece Satışı
// yapılmamış Alışlar" lists a purchase until any row of kind 0 with its text exists, deleted
// rows included, as the list always did.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The kind selector "İŞLEM TÜRÜ".
enum class TSeriNoIslemTuru { TumKayitlar = 0, Satislar = 1, Alislar = 2 };

struct TSeriNoListeArama {
    QString metin; // "arama yapın"
    bool seriNo = true; // "Seri No": tblMAIN.SERINOTXT
    bool cariUnvan = true; // "Cari Ünvan": tblCARI.UNVAN
    bool stokAdi = false; // "Stok Adı": tblSTOK.STOKADI
    bool veya = true; // "VEYA" (OR); else "VE" (AND)
    TTarihAraligi tarih; // "Kayıt Tarih Aralığı"
    bool satilmamisAlislar = false; // "Sadece Satışı yapılmamış Alışlar"
    TSeriNoIslemTuru islemTuru = TSeriNoIslemTuru::TumKayitlar;
};

// Declares the list's columns (those it lacks): the serial's, the computed warranty columns
// HSBGarantiSonTarih, HSBGarantiVarYok, CALC_KalanGun and TTDurumX, and the kind text
// ISLEMTURU_TXT; the computed ones are worked out against `simdi` on every read.
void fnk_SeriNoListeAlanlariKur(db::RowSet& r, std::function<QDateTime()> simdi = &QDateTime::currentDateTime);
// The statement of the search; kolonListesi is the generated select list of the serial columns.
TSorgu fnk_SeriNoListeSorgusu(const QString& kolonListesi, const TSeriNoListeArama& a);
// Opens the search on the list. False when it failed (the error window said why).
bool fnk_SeriNoListeAc(db::Dataset& liste, const TSeriNoListeArama& a);
