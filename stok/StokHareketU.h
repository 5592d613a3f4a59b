#pragma once
// An account's stock movements: a main-window tab listing the accounts with their balance in the
// company currency on the left, and on the right the chosen account's card with its picture, its
// balances per currency and its stock purchases and sales in an editable grid. Lines are typed
// into the grid (stock, unit, warehouse and account lookups, both-way unit conversion) or read
// from the barcode box; other rows open through the movement router. The rules are in
// stok/StokHareketKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. With no
// account the movements, the card and the summary are closed. The grid types over only the rows
// fnk_StokHarSatiriDuzenlenir allows, and every post of the list goes through fnk_StokHarKaydet.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"
#include "stok/StokBirim.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TStokHarArama;
struct TStokHarRaporu;
struct TTarihAraligi;
namespace ui {
class ColumnEditor;
class ComboColumnEditor;
} // namespace ui
namespace Ui {
class TfrmStokHareket;
}

class TfrmStokHareket : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokHareket(QWidget* parent = nullptr);
    ~TfrmStokHareket() override;

    db::Dataset fdAnaCariKart; // the account list
    db::Dataset fdCariKart; // the chosen account's card
    db::Dataset ADOStokHareket; // the movements
    db::Dataset hsbCariBakiye; // the balance summary, one row per currency
    db::Dataset adoDepolar; // the live warehouses
    db::Dataset adoHarGrup; // the grouped totals of the two grouped reports

    // Loads the warehouses and the currency box, brings the balance page to front, applies the
    // settings and shows the form. The three arguments are not used: the screen always starts from
    // the account list. Returns 0.
    int fnk_ShowForm(int vCariId, int vCariHareketID, tfFormAcIT vFormAcIT);

    int cariId() const; // the loaded card (0: none)
    TTarihAraligi tarihAraligi() const;
    TStokHarArama hareketAramasi() const;

    // Handlers, public so that tests run them at once.
    void FormShow(); // first show: the defaults and the search timer; later: the list again
    void FormClose(); // keeps the layout; the next show starts afresh
    void tmrAramaTimer(); // the account search, then the account at the cursor
    void tmrBakiyeTimer(); // the balance summary
    void fnk_CariYukle(); // the list's current account: card, picture, movements
    void fnk_HareketListele(); // "LİSTELE"
    void btnStokAlSatClick();
    void btnDuzeltClick();
    void btnAramaClick();
    void btnKaydetClick();
    void btnKayitSilClick();
    void btnDisaAktarClick();
    void btnKapatClick();
    void fnk_BarkodOkut(); // Enter in the barcode box
    void fnk_Yazdir(const TStokHarRaporu& r);
    void imgCariEkleClick();
    void imgCariDuzeltClick();
    void imgCariSilClick();

    QTimer* tmrArama;
    QTimer* tmrBakiye;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmStokHareket> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cariGridiniKur();
    void hareketGridiniKur();
    void hareketKolonlariniKur();
    void bakiyeGridiniKur();
    void hareketOlaylariniKur();
    void aramaSecenekleriniKur();
    void yazdirMenusuKur();
    void kartiGoster();
    void bakiyeleriGoster();
    void duzenlenirlikGuncelle();
    void hareketAlanDegisti(int fieldIndex);
    void hareketYenidenAc(int hareketId);
    void cariYenidenAc(int cariId);
    int satirId(const QString& alan) const;

    bool formShow_Mu = false;
    bool m_kolonlarKuruldu = false;
    bool m_cariAraniyor = false; // the account list is being reopened: its moves load nothing
    bool m_yukleniyor = false; // a lookup or a conversion is writing the row
    int m_secilenStokId = 0; // the "STOK ADI" list row chosen, until the cell is left
    int m_secilenCariId = 0; // the "CARİ UNVAN" list row chosen
    QList<TStokBirimi> m_birimler; // the units the "BİRİM" list offers
    std::unique_ptr<ui::ComboColumnEditor> m_islemTuru;
    std::unique_ptr<ui::ColumnEditor> m_stokEditoru;
    std::unique_ptr<ui::ColumnEditor> m_cariEditoru;
    std::unique_ptr<ui::ColumnEditor> m_birimEditoru;
    std::unique_ptr<ui::ColumnEditor> m_depoEditoru;
};

// The single instance, made on first use and kept for the run.
TfrmStokHareket& frmStokHareket();

// Registers the screen with the screen registry (menu 302).
void fnk_StokHareketKaydet(TEkranKaydi& k);
