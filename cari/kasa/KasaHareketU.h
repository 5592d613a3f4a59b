#pragma once
// A cash account's movements: a main-window tab listing the cash accounts of one kind on the left
// (with their remainder in the company currency) and, on the right, every live journal row of the
// chosen account with its running balance, the account's balance per currency, a movement
// search, new / edit / delete through the collection and payment form, its receipt, the print
// menu of the kind and grid export. The rules are in cari/kasa/KasaHareketKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. With no
// account of the kind the movements and the balance are closed, never left from another account.
// The running balance runs in the first shown row's currency only, as model columns (no event
// loop in between). Rows of other modules never open in, nor are deleted through, the collection
// form from here.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TTarihAraligi;
struct TYuruyenBakiyeAyari;
namespace Ui {
class TfrmKasaHareket;
}

class TfrmKasaHareket : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKasaHareket(QWidget* parent = nullptr);
    ~TfrmKasaHareket() override;

    db::Dataset fdqKasaBankList; // the accounts of the kind, one row each
    db::Dataset adoHareketCH; // the chosen account's live journal rows
    db::Dataset fdHSBKasaBakiye; // the chosen account's balance, one row per currency

    // Shows the window for kind vKasaBankaTuru (1 cash, 2 bank, 3 card terminal); the account and
    // the mode are not consulted: every account of the kind is listed. Returns 0.
    int fnk_FormShow1(int vKasaID, int vKasaBankaTuru, tfFormAcIT vFormAcIT);

    int tur() const; // the kind shown
    int kasaBankaId() const; // the chosen account (0: none)
    TTarihAraligi odemeTarihAraligi() const;

    // Handlers, public so that tests run them at once.
    void FormShow(); // first show: the defaults; later: the movements again on their current row
    void FormClose(); // keeps the layout; the next show starts from the defaults
    void tmrAramaTimer(); // the account search, then the movements
    void tmrBakiyeTimer(); // the balance and its warning
    void fnk_HareketListele(); // "LİSTELE"
    void btnYeniHareketClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void btnAramaClick();
    void btnDisaAktarClick();
    void btnKapatClick();
    void mnMakbuzClick(); // "Tahsilat / Tediye Makbuzu"
    void fnk_Yazdir(const QString& sablon); // one of the kind's templates ("kasabanka\...")
    void imgKasaEkleClick();
    void imgKasaDuzeltClick();
    void imgKasaSilClick();

    const TYuruyenBakiyeAyari& bakiyeAyari() const;
    QTimer* tmrArama;
    QTimer* tmrBakiye;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmKasaHareket> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void kasaGridiniKur();
    void yazdirMenusuKur();
    void basligiGoster();
    int satirId(const QString& alan) const; // a field of the movement list's current row, 0 when none
    void hareketYenidenAc(int hareketId);
    void kasaYenidenAc(int kasaId);

    bool formShow_Mu = false;
    bool m_kasaAraniyor = false; // the account list is being reopened: its moves list nothing
    std::unique_ptr<TYuruyenBakiyeAyari> m_bakiye;
};

// The single instance, made on first use and kept for the run.
TfrmKasaHareket& frmKasaHareket();

// Registers the window with the screen registry (menu 204, 254, 264).
void fnk_KasaHareketKaydet(TEkranKaydi& k);
