#pragma once
// The carrier list ("Nakliyeci Listesi", menu 415, a main-window tab) and its picker twin, which the
// despatch form shows modally to choose the carrier of a shipment: one window in two modes. Both
// add, edit and delete carrier cards on the card panel "Taşıyıcı (Nakliyeci) Bilgileri" (the
// picker only for a user with the list's right 415; without it the picker only picks) and search
// with the options of "ARAMA SEÇENEKLERİ". Only the picker offers "  SEÇİMİ UYGULA  " and ticks
// its hidden CB_SecimOK; only the list warns about a tax number that is neither 10 nor 11 long.
//
// Invariants: the rules are in TasiyiciKurallari.h; the constructor builds widgets only, data is
// read when the window shows. Showing loads the grid layout "tasiyici-liste1.ini" and searches,
// closing hides the card panel (dropping what was typed on it) and saves the layout. The picker
// ticks CB_SecimOK only while its list has rows, so a closed or empty picker changes nothing.
#include "belge/EDonusumGiris.h"
#include "core/ui/ListePenceresi.h"
#include "edonusum/TasiyiciKurallari.h"
#include "platform/db/Dataset.h"

#include <functional>
#include <memory>

class QCheckBox;
class QDialog;
class QFrame;
struct TEkranKaydi;
namespace Ui {
class TfrmTasiyiciList;
class TpnlTasiyiciKart;
} // namespace Ui
namespace ui {
class DataGrid;
class FieldBinder;
} // namespace ui

class TfrmTasiyiciList : public TListePenceresi {
    Q_OBJECT
public:
    enum class Kip { Liste, Secici };
    explicit TfrmTasiyiciList(Kip kip, QWidget* parent = nullptr);
    ~TfrmTasiyiciList() override;

    Kip kip() const { return m_kip; }

    db::Dataset adoTasiyiciList; // the list; the picker's choice is its current row
    db::Dataset adoTasiyiciKart; // the card panel's row
    QCheckBox* CB_SecimOK = nullptr; // hidden; ticked by "  SEÇİMİ UYGULA  " on a list with rows

    // Picker: unticks CB_SecimOK through the show, shows the picker modally and gives the current
    // row when CB_SecimOK was ticked, nothing otherwise.
    TTasiyiciSecimi fnk_TasiyiciSEC();
    // How the picker's window is shown modally; the default runs exec(). Tests put the user's steps
    // here.
    using Gosterici = std::function<void(QDialog& pencere)>;
    static Gosterici& gosterici();

    TTasiyiciArama aramaSecenekleri() const;
    // "ARAMAYI YENİLE": the search now. False when it failed (the error window said why).
    bool fnk_AramaYap();

    void btnTasiyiciEkleClick();
    void btnTasiyiciDuzeltClick();
    void btnTasiyiciSilClick();
    void btnSecimUygulaClick();
    void btnKartKaydetClick();
    void btnKartKapatClick(); // " KAPAT" and the panel's close glyph
    void kapat(); // "  KAPAT  ": the tab, or the picker's window

    QFrame* pnlTasiyiciKart = nullptr; // "Taşıyıcı (Nakliyeci) Bilgileri"
    std::unique_ptr<Ui::TfrmTasiyiciList> ui;
    std::unique_ptr<Ui::TpnlTasiyiciKart> uiKart;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QDialog* secimPenceresi() const;
    int seciliTasiyici() const;
    bool kartDuzenlenebilir() const; // the list, or the picker with the list's right
    bool kartIzni() const; // the same, with the refusal shown
    void kartPaneliniAc(bool acildi);
    void kartPaneliniKapat();

    Kip m_kip;
    ui::FieldBinder* m_kart = nullptr;
};

// The list (menu 415) and the picker, each made on first use and kept for the run; the picker sits
// in its own modal window "frmTasiyiciSEC".
TfrmTasiyiciList& frmTasiyiciList();
TfrmTasiyiciList& frmTasiyiciSEC();

// Registers the list with the screen registry (menu 415) and the picker as the despatch form's
// "Listeden Bir Taşıyıcı Seçin".
void fnk_TasiyiciEkranlariKaydet(TEkranKaydi& k);
