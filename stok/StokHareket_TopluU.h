#pragma once
// The bulk stock movement report: a main-window tab listing stock movements of every account and
// card at once, searched by text on the ticked fields, operation, record date, a list of picked
// accounts and the kinds to include, at most a chosen number of rows; rows are opened and deleted
// through the movement router, the row's card opens in the card dialog, the grid exports and four
// reports print. The statement and its rules are in stok/StokTopluHareketKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. No cell
// takes an edit: the screen writes nothing itself. Every call into another screen is followed by
// a reload at the row it came back with.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TStokTopluArama;
struct TTarihAraligi;
namespace Ui {
class TfrmStokHareket_Toplu;
}

class TfrmStokHareket_Toplu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmStokHareket_Toplu() override;

    db::Dataset ADOStokHareket; // the listed rows with the account, stock and warehouse columns

    // The search the controls hold.
    TStokTopluArama aramaSecenekleri() const;
    TTarihAraligi kayitTarihAraligi() const;

    // Handlers, public so that tests run them at once.
    void FormShow(); // every show: the layout and styles; the first also the defaults and the search
    void FormClose(); // keeps the layout; the next show is a first one again
    void tmrAramaTimer(); // the search now
    void btnDuzeltClick(); // "  DÜZELT  ": the row in its editor, through the router
    void btnKayitSilClick(); // " KAYIT SİL ": the router's delete
    void mnStokKartClick(); // "Stok Kart Güncelle"
    void btnCariSecClick(); // adds accounts from the picker
    void btnCariTemizleClick();
    void btnDisaAktarClick();
    void btnKapatClick();
    // One of the four templates (fnk_StokTopluSablonlari).
    void fnk_Yazdir(const QString& sablon);

    QTimer* tmrArama;
    QMenu* popYazdir;
    QMenu* popGrid;
    std::unique_ptr<Ui::TfrmStokHareket_Toplu> ui;

    // An explicit show runs FormShow; a main-window page coming back to front does not.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur(); // once the fields are declared
    void aramaBaslat();
    void yenidenAc(const QString& alan, int deger);
    bool m_ilkGosterim = true;
};

// The single instance, made on first use and kept for the run.
TfrmStokHareket_Toplu& frmStokHareket_Toplu();

// Registers the report with the screen registry (menu 306).
void fnk_StokHareketTopluKaydet(TEkranKaydi& k);
