#pragma once
// The cash account list: a main-window tab listing the cash boxes, bank accounts or card
// terminals with their money in, out and remainder per movement currency, from which accounts
// are added, edited, deleted or retired, collected or paid through, their cash book opened and
// money transferred. One form serves the three kinds and switches on each fnk_ShowForm.
//
// Invariants: the grid is read-only and lists only accounts of the current kind; a search runs
// 200 ms after the last key typed, or at once from the search button. After every command the list
// is read again and put back on the account the command came back with. The constructor builds
// widgets only; data is read when the list is shown. Closing saves the grid layout of the kind.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TKasaAramaSecenek;
struct TKasaListeSatiri;
struct TKasaListeTuru;
namespace Ui {
class TfrmKasaListe;
}

class TfrmKasaListe : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmKasaListe(QWidget* parent = nullptr);
    ~TfrmKasaListe() override;

    db::Dataset fdKasaBankaList; // one row per account and movement currency

    // "Kasa", "Banka" or "Pos": switches the kind, its layout, title and print menu, searches and
    // shows the form. The result carries no value.
    int fnk_ShowForm(const QString& formAdi);

    // The search now; false when it failed (the error window said why).
    bool fnk_AramaYap();
    TKasaAramaSecenek fnk_AramaSecenek() const; // what the controls hold
    int fnk_Tur() const; // the kind the hidden selector holds (0 before the first show)
    QString baslik() const; // the title above the list

    // The show handler: the search and the caption saver. Closing: the layout of the kind.
    void FormShow() override;
    void FormClose() override;

    // Commands.
    void btnKasaEkleClick();
    void btnTahsilatOdemeClick();
    void btnDuzeltClick();
    void btnSilClick();
    void mnKasaDefteriClick();
    void mnKasayaTransferClick();
    void mnBankayaTransferClick();
    // A print menu item: its template (empty: the kind has no report, which it says).
    void fnk_Yazdir(const QString& sablon);

private:
    TKasaListeSatiri satir() const;
    void yenidenAc(int id);
    void yazdirMenusunuKur(int tur);
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmKasaListe> ui;
    const TKasaListeTuru* m_turu = nullptr; // the kind shown; none before the first show
    int m_menuTuru = 0; // whose print menu is set; none before the first show
    quint64 m_okunanSurum = 0; // the change count the open result has read
};

// The single instance, made on first use and kept for the run.
TfrmKasaListe& frmKasaListe();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 201 "Kasa", 251 "Banka", 261 "Pos").
void fnk_KasaListeKaydet(TEkranKaydi& k);
