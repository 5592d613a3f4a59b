#pragma once
// The rules of the income and expense entries list in plain C++, so that tests drive them without
// a window: the statement of the side's entries with their payments, each row's paid amount
// (payments in the entry's currency), state, side text and colour, and the commands that add,
// pay, edit and delete rows through the replaceable entries of the forms (GelirGiderGiris.h).
//
// Invariants: the list holds the newest n rows (by date, then id), shown oldest first; states
// and "not paid in full" are decided in kuruş; the date range covers its whole end day; an entry
// with live payments is never deleted (its payments would point at a deleted entry).
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class Dataset;
class RowSet;
} // namespace db

struct TGGHareketArama {
    int islemKodu = 1; // 0 incomes, 1 expenses
    int sonucSayisi = 20; // "Toplam .. arama sonucu göster"
    TTarihAraligi tarih; // "Kayıt Tarih Aralığı", on TARIH
    bool odemelerDahil = true; // "Ödemeleri de göster"
    bool odenmemisler = false; // "Tamamı Ödenmemiş Kayıtları Göster"
};

// The range every show starts with: the first day of the month 30 months back to the last day of
// the current month, unticked.
TTarihAraligi fnk_GGHareketTarihAraligi(const QDate& bugun = QDate::currentDate());

// Declares the row's journal columns, the paid amount HSB_GGOdenenTutar (from the statement) and
// the computed HSB_Durum and HSB_IslemTuru. Call while closed.
void fnk_GGHareketAlanlariKur(db::RowSet& r);
// The side's entries (ISLEMKODU = side, no payment code) and the payments of that side's entries
// (the other ISLEMKODU with a payment code). kolonListesi is the generated select list (alias
// "tblMAIN").
TSorgu fnk_GGHareketSorgusu(const QString& kolonListesi, const TGGHareketArama& a);
// Opens the list; false when the statement failed (the error window said why; the caller then
// shows fnk_GGHareketListeHatasi()).
bool fnk_GGHareketAc(db::Dataset& d, const TGGHareketArama& a);
QString fnk_GGHareketListeHatasi();

// "GİDER" / "GELİR " for an entry, "TAHSİLAT GELİR" / "ÖDEME GİDER" for a payment row.
QString fnk_GGIslemTuruMetni(int islemKodu, int odemeKodu);
// "-" on a payment row, else the entry's state by its paid amount.
QString fnk_GGSatirDurumu(int odemeKodu, double tutar, double odenen);
// Payment rows: money in (ISLEMKODU not 0) green, money out red; entries keep the grid's colour.
enum class TGGSatirRengi { Yok, Yesil, Kirmizi };
TGGSatirRengi fnk_GGSatirRengi(int islemKodu, int odemeKodu);

// ---- commands on the list's current row (its fields by upper-case name; an empty map when the
// list has no row). Each returns true when the list should be read again.

// " ÖDEME YAP ": refused on a payment row; a paid entry asks first; then the payment form.
bool fnk_GGOdemeYap(const QVariantMap& satir, int islemKodu);
// "  DÜZELT  ": a payment row in the payment form, an entry in the entry form.
bool fnk_GGDuzelt(const QVariantMap& satir);
// " KAYIT SİL ": refused for an entry with live payments; otherwise asks and marks the row
// deleted (in one transaction), then says so.
bool fnk_GGKayitSil(const QVariantMap& satir);
// The refusal above.
QString fnk_GGOdemeleriOnceSilMesaji();

// The current row of a dataset as the commands take it (empty when closed or empty).
QVariantMap fnk_GGSatir(const db::RowSet& r);
