#pragma once
// What every list of journal rows and cash accounts shares, so that the cash lists and the
// account-side lists behave alike: the default date ranges, the currency box's value, the
// day-difference setting, the one-shot timers, opening another screen as a tab (or saying it is
// not built yet), the toolbar icons, and the print policy (the grids' filters pushed into their
// datasets for the report, the date and currency variables, the filters taken off again).
//
// Invariants: a print never leaves a grid's filter in its dataset, whatever the template does;
// without a ticked range the currency variable is the company's currency, never a fixed code.
#include "core/ui/Dialogs.h"
#include "core/ui/PlaceholderEkran.h"

#include <QDate>
#include <QIcon>
#include <QString>
#include <QStyle>

#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;
class QObject;
class QTimer;
class QWidget;

namespace ui {
class DataGrid;
}
namespace report {
class Report;
}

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

// A one-shot timer of `ms` owned by `sahip` that switches itself off and runs `is`.
QTimer* fnk_TekAtimlikZamanlayici(QObject* sahip, int ms, std::function<void()> is);

// Shows another screen: as the main window's tab when there is one, else as a window.
void fnk_SekmeGoster(QWidget* form);
// A screen of the registry that is not registered yet says so instead of opening.
template <typename Ekran> bool fnk_EkranHazir(const Ekran& e)
{
    if (e.hazir())
        return true;
    Dialogs::message(fnk_HazirDegilMesaji());
    return false;
}

// A toolbar icon of the desktop theme, else the style's own.
QIcon fnk_Ikon(const QWidget* w, const QString& ad, QStyle::StandardPixmap yedek);
// A date box wide enough for a whole date beside its calendar button, whatever the font.
void fnk_TarihKutusuGenisligi(QLineEdit* e);

// The report variables of a list's range: ticked: TarihFiltreOK 'OK', TarihBasla and TarihBitis
// the dates (dd.MM.yyyy) between single quotes, ParaBirimID the given currency; unticked: the
// three texts empty ('') and ParaBirimID the company's currency.
void fnk_TarihDegiskenleriniKur(report::Report& rapor, const TTarihAraligi& aralik, const QString& paraBirimi);

// Prints a list: pushes each grid's filter into its dataset, loads the template (the caller's
// name, "kasabanka\kasa-defteri1.fr3"), lets `degiskenler` set the variables, shows the preview
// of the form's own data sources, then takes every filter off again. A template that cannot be
// loaded has said why; nothing is shown then.
void fnk_ListeYazdir(QObject* form, std::initializer_list<ui::DataGrid*> gridler, const QString& sablon,
    const std::function<void(report::Report&)>& degiskenler);
