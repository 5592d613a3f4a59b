#pragma once
// The card movements screen ("Stok Hareketleri - STOK"): a main-window tab listing the stock cards
// with their balance on the left (searched like the picker, narrowed to a currency), and on the
// right the chosen card's picture, remaining quantity and every live journal row of the card in a
// read-only grid. Rows are added through the purchase and sale dialog and opened or deleted
// through the movement router. The rules are in stok/StokKartHareketleri.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. A row is
// opened once, in its own editor. The ready row of an empty list is never stored. A print never
// leaves the grid's filter in the movement dataset.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TStokAramaSecenek;
struct TStokKartHareketArama;
namespace Ui {
class TfrmStokHareketSTOK;
}

class TfrmStokHareketSTOK : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokHareketSTOK(QWidget* parent = nullptr);
    ~TfrmStokHareketSTOK() override;

    db::Dataset adoStokList; // the stock list with balances
    db::Dataset ADOStokHareket; // the card's movements
    db::Dataset hsbStokBakiye; // the card's balance per currency, for the reports

    // Loads the currency box, brings the balance page to front, applies the settings and shows the
    // form; the arguments change nothing. Returns 0.
    int fnk_ShowForm(int vCariId, int vCariHareketID, tfFormAcIT vFormAcIT);

    int stokId() const; // the list's current card (0: none)
    TStokAramaSecenek stokAramasi() const;
    TStokKartHareketArama hareketAramasi() const;

    // Handlers, public so that tests run them at once.
    void FormShow(); // first show: the defaults and the search; later: the movements again
    void FormClose(); // keeps the layout
    void fnk_StokAra(); // the stock list search, then the first card
    void fnk_StokYukle(); // the list's current card: picture, balance, movements
    void fnk_HareketListele(); // "LİSTELE"
    void tmrBakiyeTimer(); // the per-currency balance
    void btnStokAlSatClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnDisaAktarClick();
    void btnKapatClick();
    void fnk_Yazdir(const QString& sablon);
    void imgStokEkleClick();
    void imgStokDuzeltClick();
    void imgStokSilClick();

    QTimer* tmrArama;
    QTimer* tmrBakiye;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmStokHareketSTOK> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void stokGridiniKur();
    void hareketGridiniKur();
    void aramaSecenekleriniKur();
    void kolonlariKur();
    void kartiGoster();
    void hareketYenidenAc(int hareketId);
    void stokYenidenAc(int stokId);

    bool formShow_Mu = false;
    bool m_stokAraniyor = false; // the list is being reopened: its moves load nothing
    bool m_kolonlarKurulu = false;
};

// The single instance, made on first use and kept for the run.
TfrmStokHareketSTOK& frmStokHareketSTOK();

// Registers the screen with the screen registry (menu 304).
void fnk_StokHareketSTOKKaydet(TEkranKaydi& k);
