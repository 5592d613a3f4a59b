#pragma once
// The rules of a cash account's movement list in plain C++, so that tests drive them without a
// window: the account statement of the left-hand list, the movement statement of the right-hand
// grid, the negative-remainder warning, which rows this list may edit or delete, and the print
// menu and layout file of each kind.
//
// Invariants: typed texts (the searches) and the chosen currency are bound, never part of a
// statement's text; LIKE patterns match the typed text literally. The account list joins only the
// movements in the company currency, so it yields one row per account. Every live row that carries
// the account's id is a movement here, whatever its payment code.
#include "cari/kasa/KasaTuruListe.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

using TKasaHareketSorgu = TSorgu;

// ---- the account list (left)

struct TKasaHareketKasaArama {
    int tur = 1; // 1 cash box, 2 bank account, 3 card terminal
    QString aramaMetni;
    bool kartAdiAra = true; // "Kart Adı Ada"
    bool aciklamaAra = false; // "Açıklama Ara"
    QString sirketParaBirimi; // the joined movements' currency
};

// The account list's columns: fnk_KasaTuruListeAlanlariKur (cari/kasa/KasaTuruListe.h).
// The live accounts of the kind with their remainder in the company currency (TT_KalanTutar,
// money in minus money out of their live rows in it), ordered by id. kolonListesi is the
// generated select list (alias "tblMAIN").
TKasaHareketSorgu fnk_KasaHareketKasaSorgusu(const QString& kolonListesi, const TKasaHareketKasaArama& a);

// ---- the movement list (right)

struct TKasaHareketArama {
    int kasaBankaId = 0;
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    QString aciklama; // matched anywhere in ACIKLAMA, literally
    TTarihAraligi odemeTarihi; // on ODEMETARIHI, whole days
};

// Declares the movement list's journal columns. Call while closed.
void fnk_KasaHareketAlanlariKur(db::RowSet& r);
// The live journal rows of the account in record-date then id order. kolonListesi as above.
TKasaHareketSorgu fnk_KasaHareketSorgusu(const QString& kolonListesi, const TKasaHareketArama& a);
// Builds either statement on the dataset's own columns and opens it through the SQL layer. False
// when it failed (the error window said why).
bool fnk_KasaHareketKasaAc(db::Dataset& d, const TKasaHareketKasaArama& a);
bool fnk_KasaHareketAc(db::Dataset& d, const TKasaHareketArama& a);

// ---- rules

// The remainder warns when it is below -0.1 once rounded to the kuruş: -0.11 warns, -0.1 and
// -0.104 do not.
bool fnk_EksiKalanUyarir(double kalanTutar);
QString fnk_EksiKalanMesaji(); // its two lines
// Only rows of this screen's own editor open in it (kinds 0 and 50); only kind 0 is deleted here.
bool fnk_KasaHareketDuzeltilir(int hareketTurKodu);
bool fnk_KasaHareketSilinir(int hareketTurKodu);
QString fnk_KasaHareketBaskaModulMesaji(); // what the refused rows say

// ---- by kind

QString fnk_KasaHareketBasligi(int tur); // "Kasa Hareketleri", "Banka Hareketleri", "Pos Hareketleri"
QString fnk_KasaHareketLayoutDosyasi(int tur); // "kasa-hareketler.ini" ...
struct TKasaHareketRaporu {
    QString baslik;
    QString sablon; // empty: no template (the command says the report is not available)
};
// The print menu of the kind after its receipt item: the cash menu for 1, the bank menu for 2
// and 3.
QList<TKasaHareketRaporu> fnk_KasaHareketRaporlari(int tur);
QString fnk_RaporYokMesaji();
