#pragma once
// The running balance of a list of journal rows ("BAKİYE", with its debit and credit halves
// "BORÇ B." and "ALACAK B."), kept as computed columns of the grid's model: summed in one pass in
// the grid's display order (its sort and filter), lazily up to the deepest row asked for, never
// stored and never interrupted by the event loop, so a sort, a filter or a reload recomputes it
// from the first changed row.
//
// Two ways of running it:
// - IlkParaBirimi: one total in the currency of the first row shown; rows in another currency
//   get no balance (their three cells stay empty). The account statement and a cash account's
//   movements.
// - ParaBirimiBasina: one total per currency, each row continuing its own currency's total. The
//   lists of all movements.
// The halves: "BORÇ B." is the balance when it is above 0, else 0; "ALACAK B." is the negated
// balance when it is 0 or below, else 0 (swapped, by alacakYarisiArtida, for the personnel lists).
// A grid may carry several running columns, each added with its own settings (distinct titles):
// the stock history runs the quantity and the amount side by side. Without a currency field every
// row adds to one total; without half titles the halves are not added.
#include <QString>
#include <QVariant>

namespace db {
class DatasetModel;
}
namespace ui {
class DataGrid;
}

enum class TYuruyenBakiyeTuru { IlkParaBirimi, ParaBirimiBasina };
// The sign of a row's movement: the journal's debit minus credit, or a cash account's money in
// (credit) minus money out (debit).
enum class TBakiyeYonu { BorcEksiAlacak, AlacakEksiBorc };

struct TYuruyenBakiyeAyari {
    TYuruyenBakiyeTuru tur = TYuruyenBakiyeTuru::IlkParaBirimi;
    TBakiyeYonu yon = TBakiyeYonu::BorcEksiAlacak;
    QString format; // the amount pattern of the settings
    QString bakiyeBasligi = QStringLiteral("BAKİYE");
    QString borcBasligi = QStringLiteral("BORÇ B.");
    QString alacakBasligi = QStringLiteral("ALACAK B.");
    // Field names of the dataset.
    QString borcAlani = QStringLiteral("BORC");
    QString alacakAlani = QStringLiteral("ALACAK");
    QString paraBirimiAlani = QStringLiteral("PARABIRIMID"); // empty: one total over every row
    // The halves by the journal's own sides: a balance above 0 counted credit minus debit is a
    // credit balance (a person owed salary) and goes to "ALACAK B.", one below 0 to "BORÇ B.".
    bool alacakYarisiArtida = false;
    // Not empty: only rows whose this field is 0 move the total (a portfolio counts its papers
    // still in portfolio by ODEMEKODU); the other rows show the total as it stands.
    QString acikKoduAlani;
    // Rows of several currencies shown: the footers give each currency's figure
    // (fnk_ParaBirimiToplamlari) in place of none.
    bool paraBirimiToplamlari = false;
};

// Adds the three columns (titles as given; the halves, when titled, hidden but customisable) and sets the
// "BAKİYE" footer to the last balance shown. Call after the grid got its dataset and whenever
// the grid remade its columns.
void fnk_YuruyenBakiyeEkle(ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar);

// The footers of the amounts: "BAKİYE" the last balance shown, but for a per-currency balance only
// when every row shown is in one currency; the sums of the debit and credit fields only when every
// row shown is in one currency (amounts of several currencies add up to nothing), or, with
// paraBirimiToplamlari, each currency's figure. Call after each load and filter change.
void fnk_BakiyeFooteriniKur(ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar);

// Each currency's figure over the rows `m` shows, in the order the currencies first show, in the
// amount pattern: "2.500,00 TRY / 100,00 USD". `alan` a field: its sum; empty: the balance as the
// running column ends it (open rows only where acikKoduAlani says so). Empty without rows.
QString fnk_ParaBirimiToplamlari(const db::DatasetModel& m, const TYuruyenBakiyeAyari& ayar, const QString& alan);

// The balance cell of a row (null when the row has none) and the final balance of the reference
// currency (IlkParaBirimi) or of the last row's currency (ParaBirimiBasina); null without rows.
QVariant fnk_YuruyenBakiye(const ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar, int satir);
QVariant fnk_SonBakiye(const ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar);

// The cells of a statement grid with a running balance: a balance below 0 drawn red, the
// operation text of column `islemKolonu` left-aligned.
void fnk_EkstreHucreleriKur(ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar, int islemKolonu);
