#pragma once
// The rules of an account's stock movements screen in plain C++, so that tests drive them without
// the window: the account list of the left side, the movement list of the chosen account, its
// balance summary per currency, which rows the grid types over, a typed line's defaults, lookups,
// units and store, the barcode box, and the print menu with its grouped totals.
//
// Invariants: every typed value (search text, description, currency, lookup text) is bound and
// LIKE terms match it literally. Only live purchase and sale rows (kind 1) that are not one side of
// a warehouse transfer are typed over; invoice lines and transfers open in their own forms. A line
// is stored only with a stock card and a quantity above 0, through the posting core's checked post
// (stock check, store and recompute in one transaction with its key and number); a failed write
// keeps nothing and the list is read again with the line typed in again.
#include "cari/CariEkstreKurallari.h"
#include "core/ui/ListeTemeli.h"
#include "stok/StokBirim.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the account list (left)

struct TStokHarCariArama {
    QString aramaMetni; // the box "arama yapın"
    QStringList alanlar; // ticked search fields ("CariUnvan" ...), see fnk_CariAramaAlanlari
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    bool eskiCari = false; // "Eski olarak işeretlenmiş carileri göster"
    bool devirCari = false; // "Devir cari hesapları göster"
    bool sikKullanilan = false; // "Sık Kullanılan Cari Hesapları Listele"
    int bakiyeDurum = 0; // index of fnk_BakiyeDurumlari(), over the company-currency balance
};
// The first 500 live accounts (kind 0) in title order, each with its balance over its rows in the
// company currency (`sirketParaBirimi`); the statement's account list with this screen's options.
bool fnk_StokHarCariAc(db::Dataset& d, const TStokHarCariArama& a, const QString& sirketParaBirimi);

// ---- the movement list

struct TStokHarArama {
    int cariId = 0;
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    QString aciklama; // matched anywhere in ACIKLAMA, literally
    TTarihAraligi tarih; // on TARIH, whole days
    bool faturaHareketleri = false; // "Fatura Hareketlerini Göster": invoice and despatch lines too
};
// The conditions after the joined select of stok/StokHareketSorgusu.h: the account's live rows of
// kind 1 (and 3), the filters, by date and id. Values go to `params`.
QString fnk_StokHarKosulu(const TStokHarArama& a, QVariantList& params);
// Opens the list (no warehouse join). False when it failed (shown).
bool fnk_StokHarAc(db::Dataset& d, const TStokHarArama& a);

// ---- the balance summary

// Opens the account's summary per currency (cari/CariBakiye.h) with its classified computed
// fields; the date window when ticked. False when it failed (shown).
bool fnk_StokHarBakiyeAc(db::Dataset& ozet, int cariId, const TTarihAraligi& tarih, const QString& sirketParaBirimi);

// ---- typing in the grid

// The grid types over a row being inserted, or a live stored row of kind 1 that is not one side
// of a warehouse transfer.
bool fnk_StokHarSatiriDuzenlenir(const db::RowSet& har);

struct TStokHarVarsayilan {
    int cariId = 0;
    QString unvan;
    QString paraBirimi; // the company's currency
    int depoId = 0; // the first listed warehouse
    QString depoAdi;
};
// A new line: a key, the account, kind 1, a sale dated today (time now), quantity 1 of "ADET"
// ("C62", "X" 1) at 0, VAT 20 included, no withholding, the company's currency and the warehouse.
void fnk_StokHarYeniSatir(db::RowSet& har, const TStokHarVarsayilan& v);

// The "STOK ADI" list: the first 10 live, not retired stock cards (kind 0) whose name holds the
// typed text, frequently used ones first, with "Kalan Stok Mik." (HSB_KALANSTOKMIK: in - out over
// the card's live rows of kinds 1, 3, 7, 9, transfer rows too; null without such rows).
struct TStokHarStokSecenegi {
    int stokId = 0;
    QString stokAdi, stokKodu, barkod;
    double alisFiyati = 0, satisFiyati = 0;
    QVariant kalan;
};
QList<TStokHarStokSecenegi> fnk_StokHarStokListesi(const QString& yazilan);
// The hidden "CARİ UNVAN" list: the first 10 live, not retired accounts (kind 0) whose title
// holds the typed text, by title.
struct TStokHarCariSecenegi {
    int cariId = 0;
    QString unvan;
};
QList<TStokHarCariSecenegi> fnk_StokHarCariListesi(const QString& yazilan);

// Leaving "STOK ADI": an empty cell clears the card; a chosen list row (id above 0) fills the line
// from that card, else the card of that name; the line is then in the card's base unit. False with
// "Stok Kartı Bulunamadı" shown when there is none: the line keeps its card, and its name cell goes
// back to that card's name (empty without a card).
bool fnk_StokHarStokDoldur(db::RowSet& har, int secilenStokId, const QString& yazilan);
// A chosen unit and the values typed after it convert by the line editors' shared rules
// (fnk_SatirBirimSec, fnk_SatirTemeleCevir, fnk_SatirGirileneCevir in StokBirim.h).

// Why a line cannot be stored ("" when it can): "Miktar Sıfırdan büyük olması gerekir." for a
// quantity of 0 or less, "Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin" without a card,
// then the line check every line kind shares (a price below 0, rates out of bounds).
QString fnk_StokHarKontrol(const db::RowSet& har);

enum class TStokHarKayit {
    Yok, // nothing being typed
    Kaydedildi,
    Reddedildi, // said why; the line stays as typed
    Hata, // a write failed (said so): nothing kept, the list read again with the line typed in again
};
// Stores the line being typed: the checks above, then the posting core's checked post, which in
// one transaction checks the stock, takes an empty key and an empty number ("CariHareketEvrakNo"),
// stores the row and recomputes its columns; then the after-post step "STOKHAR-KALEM".
TStokHarKayit fnk_StokHarKaydet(db::Dataset& har);
// Routes every post of the list (a grid leaving its row too) through fnk_StokHarKaydet.
void fnk_StokHarKaydiniBagla(db::Dataset& har);

// The barcode box: appends a line (defaults through the list's new-row handler) on side
// `islemKodu` ("SATIŞ İŞLEMİ" 0, "ALIŞ İŞLEMİ" 1), looks the card up by barcode and, when found,
// stores it. True when a line was stored.
bool fnk_StokHarBarkodEkle(db::Dataset& har, int islemKodu, const QString& barkod);

// The "İŞLEM TÜRÜ" text: "SATIŞ" for 0, "ALIŞ" otherwise; empty without a side.
QString fnk_StokHarIslemTuru(const QVariant& islemKodu);

QString fnk_StokHarSilinecekKayitYok(); // "Silmeye Uygun Kayıt Bulunamadı"
QString fnk_StokHarKaydedildiMesaji(); // "Hareket Başarıyla Kaydedildi"

// ---- printing

struct TStokHarRaporu {
    QString baslik; // menu entry
    QString sablon; // template below the report folder
    bool gruplu = false; // grouped totals and date variables before the preview
};
QList<TStokHarRaporu> fnk_StokHarRaporlari();
// The grouped purchase and sale totals of the account: one row per stock, unit, unit price and
// currency of its live kind-1 lines, within `tarih` when it is ticked (every date otherwise), with
// HSB_MIKTAR, HSB_GIRENSTOKMIK, HSB_CIKANSTOKMIK, HSB_GIRENSTOKTUTAR, HSB_CIKANSTOKTUTAR, HSB_BFIYAT,
// HSB_TOPFIYAT_KDVDAHIL, HSB_TOPFIYAT_KDVHARIC. False when it failed (shown).
bool fnk_StokHarGrupAc(db::Dataset& d, int cariId, const TTarihAraligi& tarih = {});
