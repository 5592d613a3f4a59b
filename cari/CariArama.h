#pragma once
// What the account picker, the account list, the statement and the account profile share around
// the account search: the card columns of a search row, the search-field menu, the search
// controls read into options, and the search statement opened on a result dataset. One place,
// so they never drift apart.
//
// Invariants: a result dataset declares the card columns in one order (the picker's), cut after
// a given column; a date window with an empty date is no date window.
#include "cari/CariBakiye.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QObject;
class QLineEdit;
class QMenu;
class QToolButton;
namespace db {
class Dataset;
class RowSet;
} // namespace db
namespace ui {
class DateEdit;
}

// Declares the card columns of an account search row in their order, up to and including
// sonAlan (all when empty), then the balance columns (tag 1, out of the generated column list)
// and the computed balance fields. Call while the dataset is closed.
void fnk_CariAramaKartAlanlariKur(db::RowSet& r, const QString& sonAlan);

// The search-field menu of a tool button: one checkable item per field of `alanlar` (the first
// ticked), the button naming the ticked ones; each tick renames and runs `degisti`.
QMenu* fnk_AramaAlanMenusuKur(QToolButton* dugme, std::function<void()> degisti,
    const QList<TCariAramaAlani>& alanlar = fnk_CariAramaAlanlari());
// For the form's event filter (the menu has it installed): a click on a field of the open menu
// ticks or unticks it and keeps the menu open for the next one. True when the event was taken.
bool fnk_AramaAlanMenusuTiklandi(QToolButton* dugme, QObject* watched, QEvent* event);
// The button's text: the ticked fields' captions joined by ", ", or "Arama Alanı seçin".
void fnk_AramaAlanlariniYaz(QToolButton* dugme);
// The values of the menu's ticked fields ("CariUnvan" ...).
QStringList fnk_SeciliAramaAlanlari(const QToolButton* dugme);

// The search controls of a form (the ticked fields are read by the form: its box differs).
struct TCariAramaKontrolleri {
    const QLineEdit* aramaMetni;
    const QComboBox* baglac;
    const QComboBox* paraBirimi;
    const QCheckBox* eskiCari;
    const QCheckBox* devirCari;
    const QCheckBox* sikKullanilan;
    const QComboBox* grup;
    const QCheckBox* tarihFiltre;
    const ui::DateEdit* basla;
    const ui::DateEdit* bitis;
    const QComboBox* bakiyeDurum;
};
TCariAramaSecenek fnk_CariAramaSecenekOku(const TCariAramaKontrolleri& k, const QStringList& alanlar, int sonucSayisi);

// Shows the date warning while the date window is on, hides it otherwise.
void fnk_TarihUyarisiGoster(QLabel* etiket, const TCariAramaSecenek& s);

// Builds the search statement on the dataset's own card columns and opens it through the SQL
// layer on the main connection of the moment. False when it failed (the error window told why).
bool fnk_CariAramaAc(db::Dataset& d, const TCariAramaSecenek& s, TCariAramaSorgu* sorgu = nullptr);
