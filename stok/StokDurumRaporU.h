#pragma once
// The stock status report ("Stok Durum Raporu"): a main-window tab listing, per card and currency,
// the quantities in, out and remaining, average prices, totals, cost of sales, profit, discounts
// and VAT of the journal's stock rows, searched 500 ms after a change by text over the ticked
// fields, record date, a list of picked cards, the card group, the currency and the module; the
// tab "Genel Toplam" sums every stock row per currency when "HESAPLA" is pressed. The rows export
// and four reports print. The rules are in StokDurumRaporKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. The dates
// get the last 30 days on the first show after each opening. The grand totals change only on
// "HESAPLA". Nothing is written.
#include "stok/StokDurumRaporKurallari.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
namespace Ui {
class TfrmStokDurumRaporu;
}

class TfrmStokDurumRaporu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokDurumRaporu(QWidget* parent = nullptr);
    ~TfrmStokDurumRaporu() override;

    db::Dataset adoStokRapor; // the report rows ("stkrap_stokdurum")
    db::Dataset AdoTopStokDurum; // the grand totals per currency

    // The search the controls hold.
    TStokDurumArama aramaSecenekleri() const;

    // Handlers, public so that tests run them at once.
    void FormShow(); // every show: boxes, settings, the search; the first also the dates
    void FormClose(); // keeps the layout; the next show is a first one again
    void tmrAramaTimer(); // the search now
    void btnStokSecClick(); // adds cards from the picker
    void btnStokTemizleClick();
    void btnHesaplaClick(); // "HESAPLA"
    void btnDisaAktarClick();
    void btnKapatClick();
    void fnk_Yazdir(const QString& sablon);

    QTimer* tmrArama;
    QMenu* popYazdir;
    QMenu* popGrid;

    std::unique_ptr<Ui::TfrmStokDurumRaporu> ui;

    // An explicit show runs FormShow; a main-window page coming back to front does not.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void toplamKutulariniYaz();
    TTarihAraligi kayitTarihAraligi() const; // ticked only with both dates set
    void aramaBaslat();
    bool m_ilkGosterim = true;
};

// The single instance, made on first use and kept for the run.
TfrmStokDurumRaporu& frmStokDurumRaporu();

// Registers the report with the screen registry (menu 311).
void fnk_StokDurumRaporKaydet(TEkranKaydi& k);
