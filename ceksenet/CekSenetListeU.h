#pragma once
// The cheque and note lists, one window for four screens, each made with its row of the
// difference table (ceksenet/CekSenetListeKurallari.h):
// - the due lists "Ödenecek Senetler" (503) and "Ödenecek Çekler" (553): every paper of the kind
//   still in portfolio, oldest due date first, a paper settled or endorsed through the payment
//   form (" ÖDE/TAHSİL ET ");
// - the movement reports "Senet Hareket Raporları" (504) and "Çek Hareket Raporları" (554): the
//   newest papers of every state, searched also by state, with a right-click menu (the row, its
//   account's card, the prints under "Diğer İşlemler").
// Both show the days to the due date and the state in colour and run a balance per currency; rows
// are edited and deleted through the movement router, the grid is exported and printed.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. Every call
// into another window is followed by a reload at the row it came back with. The grid takes no
// edits in place: papers change only through their forms.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TCekSenetArama;
struct TCekSenetListeTuru;
struct TEkranKaydi;
struct TTarihAraligi;
namespace Ui {
class TfrmCekSenetListe;
}

class TfrmCekSenetListe : public TListePenceresi {
    Q_OBJECT
public:
    // hareketTuru 4 notes, 5 cheques; hareketRaporu: the movement report, else the due list.
    TfrmCekSenetListe(int hareketTuru, bool hareketRaporu, QWidget* parent = nullptr);
    ~TfrmCekSenetListe() override;

    db::Dataset ADOHareketCH; // the listed papers with the joined card, stock and cash columns

    const TCekSenetListeTuru& tur() const;
    // The search the controls hold.
    TCekSenetArama aramaSecenekleri() const;
    TTarihAraligi kayitTarihAraligi() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // every show; the first one also sets the search options' defaults
    void FormClose() override; // keeps the layout
    void btnAramaBaslatClick(); // the search now
    void btnOdeClick(); // " ÖDE/TAHSİL ET " (due lists): the payment form on the current paper
    void btnDuzeltClick(); // the movement router opens the paper in its form
    void btnKayitSilClick(); // " KAYIT SİL ": the router's delete
    void mnCariKartClick(); // "Cari Kart Güncelle" (movement reports): the row's account card
    void btnCariSecClick(); // adds picked accounts to "LİSTELENECEK CARİLER"
    void btnCariTemizleClick();
    void fnk_Yazdir(const QString& sablon); // one of the screen's two templates

    std::unique_ptr<Ui::TfrmCekSenetListe> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void bakiyeFooteriniKur();
    void yenidenAc(int hareketId);

    const TCekSenetListeTuru& m_tur;
    bool m_ilkGosterim = true;
};

// The due list of notes or cheques.
class TfrmCekSenetTahsilOdemeList : public TfrmCekSenetListe {
    Q_OBJECT
public:
    explicit TfrmCekSenetTahsilOdemeList(int hareketTuru, QWidget* parent = nullptr);
};

// The movement report of notes or cheques.
class TfrmCekSenetHareketRapor1 : public TfrmCekSenetListe {
    Q_OBJECT
public:
    explicit TfrmCekSenetHareketRapor1(int hareketTuru, QWidget* parent = nullptr);
};

// The single instances, made on first use and kept for the run.
TfrmCekSenetTahsilOdemeList& frmSenetTahsilOdemeList();
TfrmCekSenetTahsilOdemeList& frmCekTahsilOdemeList();
TfrmCekSenetHareketRapor1& frmSenetHareketRapor1();
TfrmCekSenetHareketRapor1& frmCekHareketRapor1();

// Registers the four screens with the screen registry (menus 503, 553, 504, 554).
void fnk_CekSenetListeleriKaydet(TEkranKaydi& k);
