#pragma once
// The rules the two lists of all movements share, in plain C++ so that tests drive them without a
// window (but for the amount columns of their grids): all account movements (every live row of an
// account, by module), all salary movements (every live salary row of a person) and all cash
// movements (every live row of one payment kind). Both list the
// newest rows first, limited to a chosen number, with the journal columns plus the joined columns
// of the account, the stock card and the cash account (tag 1: out of the generated select list),
// and run one balance per currency.
//
// Invariants: typed texts and the chosen currency are bound, never part of the statement's text,
// and LIKE patterns match the typed text literally; each condition is its own part with its own
// blanks; kinds of 100 and above and deleted rows never appear.
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db
namespace ui {
class DataGrid;
}

struct TYuruyenBakiyeAyari;

enum class TTopluListe {
    CariHareket, // all account movements: rows with an account (CARIID above 0)
    KasaHareket, // all cash movements: rows of one payment code
    PersonelHareket, // all salary movements: salary rows (kind 50) of every person
};

struct TTopluHareketArama {
    int sonucSayisi = 100; // "Listede gösterilecek sonuç sayısı"
    QString aramaMetni;
    bool unvanAra = true; // "Cari Ünvan Ara"
    bool evrakNoAra = false; // "Evrak No Ara"
    bool aciklamaAra = false; // "Açıklama Ara"
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    int islemTuru = 0; // 0 all, 1 debit (ISLEMKODU 0), 2 credit (ISLEMKODU 1)
    // All account and salary movements: -1 every payment code, else that code. All cash movements:
    // the kind of the list (1 cash, 2 bank, 3 card terminal), always applied.
    int odemeKodu = -1;
    TTarihAraligi kayitTarihi; // on TARIH
    TTarihAraligi ikinciTarih; // on VADETARIHI (account list) or ODEMETARIHI (cash list)
    QList<int> cariler; // the picked accounts; none: every account
    // All account movements only: with modulSec the kinds in moduller (none ticked: no module
    // condition), else every kind but invoice and retail lines (3, 7).
    bool modulSec = false;
    QList<int> moduller;
    // Every matching row (no TOP), for lists that show the whole filtered set.
    bool sinirsiz = false;
    // Leaves out the counter rows of endorsed papers (the due lists of the business's own papers).
    bool ciroKarsiHaric = false;
    // The order, on the alias tblMAIN; empty: newest first.
    QString siralama;
};

// The module boxes of the account list: caption, kind, ticked at start.
struct TTopluModul {
    QString baslik;
    int kod;
    bool baslangicta;
};
const QList<TTopluModul>& fnk_TopluModuller();

// Declares the joined card columns a list takes by the card's alias, as fnk_SQLJoinAlanlari
// (core/data/SqlDialect.h) selects them: "tblCARI" JNCR_UNVAN, JNCR_GRUP_ID1 ..., "tblSTOK"
// JNSTK_..., "tblKasaBanka" JNKB_... (tag 1: out of the generated select list; kept when declared).
// Call while closed.
void fnk_JoinAlanlariKur(db::RowSet& r, const QString& takma);

// Declares the journal columns and the joined ones. Call while closed.
void fnk_TopluHareketAlanlariKur(db::RowSet& r);
// The list statement. kolonListesi is the generated select list (alias "tblMAIN").
TSorgu fnk_TopluHareketSorgusu(const QString& kolonListesi, TTopluListe liste, const TTopluHareketArama& a);
// Builds the statement on the dataset's own columns and opens it through the SQL layer. False when
// it failed (the error window said why).
bool fnk_TopluHareketAc(db::Dataset& d, TTopluListe liste, const TTopluHareketArama& a);

// The running balance of the list: one total per currency, debit minus credit (salary: credit
// minus debit, owed salary in the credit half), with the list's captions of the halves.
TYuruyenBakiyeAyari fnk_TopluBakiyeAyari(TTopluListe liste, const QString& format);
// Columns that take no edits in place: amounts, side and currency go through the entry rules only.
QStringList fnk_TopluSaltOkunurAlanlar();
// The grid's amounts and the three balance columns in the amount pattern `format`, and their
// footers as fnk_BakiyeFooteriniKur sets them.
void fnk_TopluTutarKolonlariniKur(ui::DataGrid& g, TTopluListe liste, const QString& format);

// All cash movements by kind: caption ("Toplu Kasa Hareketleri" ...).
QString fnk_TopluKasaBasligi(int tur);
