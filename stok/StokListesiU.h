#pragma once
// The stock list (menu 301): a main-window tab listing the stock or service cards with their
// balances, searched like the picker, with the commands that add, edit, buy and sell, delete or
// retire a card, show its warehouse distribution and per-currency balance, open its history,
// export, update the listed cards in bulk and print.
//
// Invariants: a search runs 500 ms after its last trigger; every call into another screen is
// followed by a reload at the card it came back with; the bulk update changes exactly the cards
// the grid shows. The constructor builds widgets only; data is read when the list is shown.
#include "platform/db/Dataset.h"
#include "stok/StokArama.h"
#include "stok/StokListeKurallari.h"

#include <QList>
#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
namespace Ui {
class TfrmStokListesi;
}

class TfrmStokListesi : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokListesi(QWidget* parent = nullptr);
    ~TfrmStokListesi() override;

    db::Dataset adoStokList; // the listed cards with their balances
    db::Dataset adoDepoDurum; // the current card per warehouse
    db::Dataset adoStokBakiye; // the current card per currency

    // The menu's entry: layout, formats, the search options panel hidden, the date range off
    // (30 days back to today), the right-click menu completed, the search timer started.
    void fnk_ShowForm();

    // The search over the options the controls hold (the statement also goes to the hidden text
    // box). False when the statement failed (the error window told why).
    bool fnk_AramaYap();
    QTimer* tmrArama; // 500 ms, one-shot

    // Commands.
    void fnk_StokKartiEkle(); // " STOK EKLE " ▸ "Stok Kartı EKle"
    void fnk_HizmetKartiEkle(); // " STOK EKLE " ▸ "Hizmet Kartı Ekle"
    void btnDuzeltClick(); // "  DÜZELT  "
    void btnAlSatClick(); // " STOK ALIŞ/SATIŞ "
    void btnStokSilClick(); // "  STOK SİL  "
    void btnDepoDurumuClick(); // " DEPO DURUMU ": shows or hides the warehouse and balance panel
    void mnStokGecmisiClick(); // "Stok Geçmişi"
    void mnDisaAktarClick(); // "Dışa Veri Aktar"
    void mnTopluGuncellemeClick(); // "Stok Toplu Güncelleme": shows or hides the bulk panel
    void btnTopluGuncelleClick(); // "LİSTEDEKİ STOKLARI GÜNCELLE"
    void btnKapatClick(); // "  KAPAT  "

    // The warehouse tab and the balance tab for the current card.
    void fnk_DepoDurumuYenile();
    void fnk_BakiyeYenile();

    // The bulk panel's settings.
    TStokTopluGuncelleme topluAyarlari() const;
    // The ids of the cards the grid shows (its filter applied), in the grid's order.
    QList<int> fnk_GorunenStokIdleri() const;
    // The card at the grid's cursor; 0 when the list is empty.
    int aktifStokId() const;

    std::unique_ptr<Ui::TfrmStokListesi> ui;
    QMenu* popStokEkle;
    QMenu* popIslemler;
    QMenu* popYazdir;
    QMenu* popGrid;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aramaBaslat();
    void yenidenAc(int stokId);
    void satirDegisti();
    void kolonlariKur();
    void fnk_KomutYetkileri();

    bool m_menuBirlesti = false;
};

// The single instance, made on first use and kept for the run.
TfrmStokListesi& frmStokListesi();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 301).
void fnk_StokListesiKaydet(TEkranKaydi& k);
