#pragma once
// The note and cheque portfolios: a main-window tab listing the accounts with their balance in the
// company currency on the left, and on the right the chosen account's card, its paper and account
// balances and its notes (or cheques) by date with the running balance of the papers still in
// portfolio. Papers are added, opened and deleted through their own forms and the movement
// router; the grid itself only takes a document number. One class serves both screens: the
// differences are the table of ceksenet/PortfoyKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. With no
// account the rows and the summary are closed. The two one-shot timers are never restarted by a
// trigger while they run. "  KAYDET  " says it saved only after a post that happened. A print
// never leaves the grid's filter in the rows' dataset.
#include "cari/EkstrePenceresi.h"
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TEkstreArama;
struct TPortfoyRaporu;
struct TPortfoyTuru;
struct TTarihAraligi;
struct TYuruyenBakiyeAyari;
namespace Ui {
class TfrmCekSenetIslem;
}

class TfrmCekSenetIslem : public TEkstrePenceresi {
    Q_OBJECT
public:
    explicit TfrmCekSenetIslem(const TPortfoyTuru& tur, QWidget* parent = nullptr);
    ~TfrmCekSenetIslem() override;

    db::Dataset adoSenetIslem; // the chosen account's notes or cheques

    // Puts the currency choice back to "TÜMÜ", brings the first balance tab to front, applies the
    // settings and shows the form. The screen always starts from its account list: vCariID is
    // not used. Returns 0.
    int fnk_ShowForm(int vCariID);

    const TPortfoyTuru& tur() const { return m_tur; }
    TTarihAraligi tarihAraligi() const;
    TEkstreArama hareketAramasi() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // first show: the defaults and the search; later: the rows again on their row
    void FormClose();
    void tmrAramaTimer(); // the account search, then the first account
    void tmrBakiyeTimer(); // the running balance's footer and the balance summary
    void fnkPortfoyCariAc(); // the list's current account: card, picture, rows
    void fnk_HareketListele(); // "LİSTELE"
    void mnKagitEkleClick(); // "SENET EKLE" / "ÇEK  EKLE"
    void mnTaksitliEkleClick(); // "TAKSİTLİ SENET EKLE"
    void mnTaksitListesiClick(); // "Taksitli Senet Listesi"
    void btnDuzeltClick();
    void btnAramaClick();
    void btnKaydetClick();
    void btnKayitSilClick();
    void btnDisaAktarClick();
    void btnEvrakNoClick(); // the "EVRAK NO" button of the current row
    void fnk_Yazdir(const TPortfoyRaporu& r);
    void imgCariEkleClick();
    void imgCariDuzeltClick();
    void imgCariSilClick();

    QMenu* popYeni;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmCekSenetIslem> ui;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cariGridiniKur();
    void hareketGridiniKur();
    void bakiyeGridiniKur();
    void menuleriKur();
    void bakiyeleriGoster();
    void hareketYenidenAc(int hareketId) override;
    void cariYenidenAc(int cariId);

    const TPortfoyTuru& m_tur;
};

// The two single instances, made on first use and kept for the run.
TfrmCekSenetIslem& frmSenetIslem();
TfrmCekSenetIslem& frmCekIslem();

// Registers both portfolios with the screen registry (menus 501 and 551).
void fnk_PortfoyKaydet(TEkranKaydi& k);
