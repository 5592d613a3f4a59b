#pragma once
// The monthly VAT report's rules in plain C++, so that tests drive them without the window: the
// statement of the three ways of reporting, the report's columns and the figures computed for each
// row (payable or carried-forward VAT, the status and the description).
//
// Invariants: only live journal rows count, and of them only stock purchases and sales (kind 1)
// and document lines (kinds 3 and 7): never invoice posting rows (2), production rows (9) or any
// other kind. Month and year come from the SQL layer's DATEPART on the stored dates; amounts are
// never converted between currencies. A month's status is decided on the difference rounded to
// the kuruş; each row stands alone (nothing is carried into the next month).
#include "core/data/VeriSeti.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Dataset;
class RowSet;
} // namespace db

struct TKdvRaporSecenek {
    int sekil = 0; // "Raporlama Şekli": 0 "Tümünü Göster", 1 "Fatura Hareketleri", 2 "Stok Hareketleri"
    bool oranaGore = false; // "KDV Oranlarına göre ayır"
};

// One row per month, year and currency (and rate with the split), ordered by year, month,
// currency and rate.
TSorgu fnk_KdvRaporSorgusu(const TKdvRaporSecenek& s);
// Declares the report's columns and its calculated ones (HSB_...), computed with the amount format
// of the settings. Call while closed.
void fnk_KdvRaporAlanlariKur(db::RowSet& r);
// Opens the report; false when it failed (the error window said why).
bool fnk_KdvRaporAc(db::Dataset& d, const TKdvRaporSecenek& s);

// The computed figures of one row.
struct TKdvDurumu {
    double odenecek = 0; // HSB_ODENECEKKDV
    double devreden = 0; // HSB_DEVREDENKDV, a positive amount
    QString durum = QStringLiteral("-"); // HSB_DURUM
    QString aciklama; // HSB_ACIKLAMA: "MART AYI 2024 YILI KDV TUTARLARI"
};
TKdvDurumu fnk_KdvDurumu(double satisKdv, double alisKdv, int ay, int yil, const QString& tutarFormati);

// What "KDV ORAN" shows: "-" for 0, the rate otherwise, nothing for an empty value.
QString fnk_KdvOranMetni(const QVariant& oran);

struct TKdvRaporSablonu {
    QString baslik;
    QString sablon;
};
const QList<TKdvRaporSablonu>& fnk_KdvRaporSablonlari();
