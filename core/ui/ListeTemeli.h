#pragma once
// What every list window shares, so that the lists of every area behave alike: the default date
// ranges, the currency box's value, the day-difference setting, the one-shot timers, opening
// another screen as a tab (or saying it is not built yet), the tab's caption, the toolbar icons,
// the current row's id and the reload at a row, the operation column, the picture list of cards,
// the search controls, and the print policy (the grids' filters pushed into their datasets for the
// report, the date and currency variables, the filters taken off again).
//
// Invariants: a print never leaves a grid's filter in its dataset, whatever the template does;
// without a ticked range the currency variable is the company's currency, never a fixed code.
#include "core/ui/Dialogs.h"
#include "core/ui/PlaceholderEkran.h"

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QString>
#include <QStyle>
#include <QVariantList>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;
class QStyledItemDelegate;
class QTimer;
class QWidget;

namespace db {
class Dataset;
class DatasetModel;
} // namespace db
namespace ui {
class DataGrid;
class DateEdit;
class GridDelegate;
} // namespace ui
namespace report {
class Report;
}

// The wait cursor of a list's search, ended however the search ends.
struct BekleImleci {
    BekleImleci();
    ~BekleImleci();
    BekleImleci(const BekleImleci&) = delete;
    BekleImleci& operator=(const BekleImleci&) = delete;
};

// A date range of a list: ticked or not, and its two days.
struct TTarihAraligi {
    bool filtre = false;
    QDate basla;
    QDate bitis;
};

// The current month: its first and last day (unticked).
TTarihAraligi fnk_BuAy(const QDate& bugun = QDate::currentDate());
// From `gun` days before today to today (unticked).
TTarihAraligi fnk_GunOncesinden(int gun, const QDate& bugun = QDate::currentDate());
// The day-difference setting read as a whole number of days: a text that is not a whole number
// of 0 or more gives 30.
int fnk_GunFarkiAyari(const QString& ayar);

// The currency filter of a currency box filled for searching ("TÜMÜ" = "-" first): "-" when the
// box holds fewer than two items, else the chosen item's value.
QString fnk_SeciliParaBirimi(const QComboBox* kutu);
// True when the currency value filters (neither "-" nor empty).
bool fnk_ParaBirimiSuzer(const QString& paraBirimi);
// Fills a currency box for searching ("TÜMÜ" first) without signalling the change, so that
// loading it starts no search.
void fnk_AramaParaBirimleriniYukle(QComboBox* kutu);

// The movement filters of a journal list, each starting with "and " and ending with a blank: the
// currency (unless it is "-" or empty), the description as a literal LIKE term (when typed) and
// the record date as whole days (when ticked), on the alias tblMAIN; their values go to `params`.
QString fnk_HareketSuzgeci(
    const QString& paraBirimi, const QString& aciklama, const TTarihAraligi& tarih, QVariantList& params);

// A one-shot timer of `ms` owned by `sahip` that switches itself off and runs `is`.
QTimer* fnk_TekAtimlikZamanlayici(QObject* sahip, int ms, std::function<void()> is);

// The tab that holds the form (a page of the main window's tab control) takes the form's current
// window title; a form outside a tab control changes nothing.
void fnk_SekmeBasliginiYaz(QWidget* form);

// An integer field of the dataset's current row; 0 when the dataset is closed or empty.
int fnk_SatirDegeri(const db::Dataset& d, const QString& alan);
// A closed dataset runs `kapaliysa` (its first search) when given; an open one reloads with the
// cursor on the row whose `idAlani` is `id`. A reload error is shown in the error window, never
// thrown.
void fnk_SatirdaYenidenAc(db::Dataset& d, const QString& idAlani, int id, const std::function<void()>& kapaliysa = {});

// The operation text of a journal grid's row: fnk_IslemKoduText of its ISLEMKODU, ODEMEKODU and
// HAREKETTURKODU, with the invoice's return flag where the list selects it (kIadeFaturasiAlani);
// empty without an operation code.
QVariant fnk_IslemTuruDegeri(const db::DatasetModel& m, int row);
// Adds the computed column `baslik` to a journal grid: fnk_IslemTuruDegeri, drawn left-aligned.
// Returns its delegate.
ui::GridDelegate* fnk_IslemTuruKolonuEkle(ui::DataGrid* g, const QString& baslik);
// Adds the computed column `baslik` whose text `metin` gives for a row, drawn left-aligned (computed
// columns are otherwise drawn as numbers); `zemin`, when given, colours a row's cell (an invalid
// colour keeps the grid's). Returns its delegate.
ui::GridDelegate* fnk_MetinKolonuEkle(ui::DataGrid* g, const QString& baslik,
    std::function<QVariant(const db::DatasetModel& m, int row)> metin,
    std::function<QColor(const db::DatasetModel& m, int row)> zemin = {});

// A list of cards drawn as picture rows: every column hidden but the computed picture column
// `resimKolonu` (first, `resimGenisligi` wide) and `adAlani` (second, stretched), no headers,
// no grid lines, rows `satirYuksekligi` high, read-only. `cizici` makes the delegate that draws
// both, given the picture column's index and its parent. Returns the picture column's index.
int fnk_ResimliListeKur(ui::DataGrid* g, const QString& resimKolonu, const QString& adAlani, int resimGenisligi,
    int satirYuksekligi, const std::function<QStyledItemDelegate*(int resimKolonu, QObject* sahip)>& cizici);

// A toolbar icon of the desktop theme, else the style's own.
QIcon fnk_Ikon(const QWidget* w, const QString& ad, QStyle::StandardPixmap yedek);
// A date box wide enough for a whole date beside its calendar button, whatever the font.
void fnk_TarihKutusuGenisligi(QLineEdit* e);

// The report variables of a list's range: ticked: TarihFiltreOK 'OK', TarihBasla and TarihBitis
// the dates (dd.MM.yyyy) between single quotes, ParaBirimID the given currency; unticked: the
// three texts empty ('') and ParaBirimID the company's currency.
void fnk_TarihDegiskenleriniKur(report::Report& rapor, const TTarihAraligi& aralik, const QString& paraBirimi);

// ---- the search controls of a list screen (the invoice, order, despatch and retail lists)

// Fills the "Sorgu Koşulu" box: "VE" (AND, chosen) and "VEYA" (OR).
void fnk_VeVeyaKutusuKur(QComboBox* kutu);
// The record-date range of a check box and its two date boxes: ticked only with both dates set,
// so an emptied box never compares with NULL.
TTarihAraligi fnk_TarihAraligiOku(const QCheckBox* filtre, const ui::DateEdit* basla, const ui::DateEdit* bitis);
// After a search: a typed text that made no condition (no field ticked) goes to the grid's find
// panel and filters the loaded rows; a search that made one clears the panel's text.
void fnk_BulPaneliniDevret(ui::DataGrid* g, bool metinKosuluVar, const QString& metin);
// The date variables of a list's print: ticked, TarihFiltreOK 'OK' and TarihBasla, TarihBitis the
// dates (dd.MM.yyyy) each followed by a blank inside the quotes; unticked, no variable at all.
void fnk_TarihFiltresiDegiskenleri(report::Report& rapor, const TTarihAraligi& aralik);
// The same dates whether the range applies or not, for templates that print them either way:
// TarihBasla and TarihBitis always, TarihFiltreOK 'OK' only when ticked.
void fnk_TarihAraligiDegiskenleri(report::Report& rapor, const TTarihAraligi& aralik);

// Prints a list: pushes each grid's filter into its dataset, loads the template (the caller's
// name, "kasabanka\kasa-defteri1.fr3"), lets `degiskenler` set the variables, shows the preview
// of the form's own data sources, then takes every filter off again. A template that cannot be
// loaded has said why; nothing is shown then.
void fnk_ListeYazdir(QObject* form, std::initializer_list<ui::DataGrid*> gridler, const QString& sablon,
    const std::function<void(report::Report&)>& degiskenler);

// ---- the toolbar icons of a list

// The commands of a list's toolbar; each has one icon everywhere (a desktop theme icon, else the
// style's own), so the same command looks the same in every list.
enum class TDugmeIkonu { Yeni, Duzelt, Sil, DisaAktar, Yazdir, Kapat, Ara, Yenile, Kaydet };
// Gives each button the icon of its command.
void fnk_DugmeIkonlari(const QWidget* w, std::initializer_list<std::pair<QAbstractButton*, TDugmeIkonu>> dugmeler);
