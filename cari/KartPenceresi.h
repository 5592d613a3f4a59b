#pragma once
// What the account card and the personnel card windows share around a ChKart row: the summary
// grid's columns, the address line of the result page, the picture shown from URLRESIM1, and a
// masked telephone box that stores only the typed digits.
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <tuple>

class QLabel;
class QLineEdit;
class QWidget;
enum class TCariKontrolAlani;
namespace db {
class Dataset;
class RowSet;
} // namespace db
namespace ui {
class DataGrid;
class FieldBinder;
} // namespace ui

// Shows only the given summary columns (field, caption, width), in this order, read-only; the
// amount columns in the settings' amount format.
void fnk_OzetSutunlari(
    ui::DataGrid* g, std::initializer_list<std::tuple<const char16_t*, const char16_t*, int>> liste);

// The "Bakiyeler" tab's grid: totals, balances, state, cheques and notes per currency.
void fnk_BakiyeSekmesiSutunlari(ui::DataGrid* g);
// The three read-only boxes under it: the current currency row's balances and state.
void fnk_OzetKutulariniGoster(db::RowSet& ozet, QLineEdit* borc, QLineEdit* alacak, QLineEdit* durum);

// Binds the card's text boxes found in `form` by their names (edtUnvan to UNVAN ...); the id box
// is read-only.
void fnk_KartKutulariniBagla(ui::FieldBinder* binder, QWidget* form);
// Runs `kontrol` when the user leaves the code, name, identity or tax number box of `form` while
// the form shows (fnk_AyrilisKontrolu: true takes the focus back).
void fnk_AlanKontrolleriniKur(QWidget* form, const std::function<bool(TCariKontrolAlani)>& kontrol);
// Leaving the code, name, identity or tax number box: the duplicate question over the card's
// field; the found card's id on "Evet", else 0.
int fnk_KartAlanKontrolu(db::RowSet& kart, TCariKontrolAlani alan, bool metinTemizle);
// "YAZDIR": the card sheet "cari\carikart-info-1" over the card and its balance summary.
void fnk_KartYazdir(QWidget* sahip, db::Dataset& kart, db::Dataset& ozet);

// ADRES1, ILCE1 and SEHIR1 of the card, the empty ones left out.
QString fnk_KartAdresi(const db::RowSet& kart);

// The card's picture (URLRESIM1) when the file exists, else an empty picture.
void fnk_KartResmiGoster(const db::RowSet& kart, QLabel* resim);

// A group chosen in the card's group box (GRUP_ID1 over `grup`'s GRUP_ID) brings its GRUPADI
// into GRUPADI1.
void fnk_GrupAdiBagla(QObject* sahip, db::RowSet& kart, db::RowSet& grup);
// The group window's button: opens the group window of kind `tur`; when its list has rows the
// card takes its current group and is saved with `kaydet`.
void fnk_GrupPenceresindenSec(db::Dataset& kart, const QString& tur, const std::function<bool()>& kaydet);
// The picture's upload button: a new or changed card is saved first (asked; "Hayır" stops), then
// the picture named onEk + CARIID is chosen and stored and URLRESIM1 takes its local copy (left
// in edit state for the next save). kaydedildi runs after that first save.
void fnk_KartResmiYukle(db::Dataset& kart, QLabel* resim, const QString& onEk, const std::function<bool()>& kaydet,
    const std::function<void()>& kaydedildi);
// The picture's clear button: URLRESIM1 emptied (edit state), the picture cleared.
void fnk_KartResmiTemizle(db::Dataset& kart, QLabel* resim);

// A telephone typed through an input mask and stored as its digits only (the mask's literals are
// not saved): what is stored is what an SMS service dials. Typing puts the card in edit state.
class TMaskeliTelefon : public QObject {
public:
    TMaskeliTelefon(QLineEdit* kutu, db::RowSet* kart, QString alan, const QString& maske, const bool* yukleniyor);

private:
    void goster();

    QLineEdit* m_kutu;
    db::RowSet* m_kart;
    QString m_alan;
    const bool* m_yukleniyor; // the window is loading a card: its box changes are no typing
    bool m_yaziliyor = false; // the box is writing its field
};
