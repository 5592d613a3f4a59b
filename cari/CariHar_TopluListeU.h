#pragma once
// All account movements: a main-window tab listing the live journal rows of every account
// together, newest first and limited to a chosen count, searched by text, side, payment code,
// record and due dates, picked accounts, currency and the modules that wrote them, with a running
// balance per currency, edit and delete through the movement router, the account's card and
// profile, grid export and four printed reports. The statement and its
// rules are in cari/TopluHareketKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. Amounts,
// side and currency never take edits in the grid: they change through the entry rules only.
// Every call into another screen is followed by a reload at the row it came back with.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TTarihAraligi;
struct TTopluHareketArama;
namespace db {
class DatasetModel;
}
namespace Ui {
class TfrmCariHareket_Toplu;
}

class TfrmCariHareket_Toplu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCariHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmCariHareket_Toplu() override;

    db::Dataset ADOHareketCH; // the listed rows with the joined account, stock and cash columns

    // The search the controls hold.
    TTopluHareketArama aramaSecenekleri() const;
    TTarihAraligi kayitTarihAraligi() const;

    // Handlers, public so that tests run them at once.
    void FormShow(); // every show: the defaults of the show, the layout and the search timer
    void FormClose(); // keeps the layout
    void tmrAramaTimer(); // the search now
    void btnDuzeltClick(); // "DÜZELT": the router opens the row in its editor
    void btnKayitSilClick(); // " KAYIT SİL ": the router's delete
    void mnCariKartClick(); // "Cari Kart Güncelle"
    void fnk_CariProfil(); // the button of "CARİ UNVAN"
    void btnCariSecClick(); // picks accounts to list
    void btnCariTemizleClick();
    void btnDisaAktarClick();
    void btnKapatClick();
    // One of the four templates ("cari/topluchar-carihareket-dikey1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    // The print menu: caption and template.
    static const QList<std::pair<QString, QString>>& yazdirSablonlari();

    QTimer* tmrArama;
    QMenu* popYazdir;
    QMenu* popGrid;
    std::unique_ptr<Ui::TfrmCariHareket_Toplu> ui;

    // An explicit show runs FormShow; a main-window page coming back to front does not.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void aramaBaslat();
    void bakiyeFooteriniKur(); // the "BAKİYE" footer: the last balance when one currency is shown
    int satirId(const QString& alan) const; // a field of the current row, 0 when none
    void yenidenAc(int hareketId);
};

// The text the "  AÇIKLAMA" column shows for a row: the stored description, else the one its kind
// gives (a stock row: its stock name, quantity and unit).
QString fnk_TopluAciklama(const db::DatasetModel& m, int satir);

// The single instance, made on first use and kept for the run.
TfrmCariHareket_Toplu& frmCariHareket_Toplu();

// Registers the list with the screen registry (menu 103).
void fnk_CariHarTopluKaydet(TEkranKaydi& k);
