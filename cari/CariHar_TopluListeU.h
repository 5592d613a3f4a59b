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
#include "cari/TopluHareketPenceresi.h"
#include "core/SharedTypes.h"

#include <memory>

struct TEkranKaydi;
struct TTarihAraligi;
struct TTopluHareketArama;
namespace db {
class DatasetModel;
}
namespace Ui {
class TfrmCariHareket_Toplu;
}

class TfrmCariHareket_Toplu : public TTopluHareketPenceresi {
    Q_OBJECT
public:
    explicit TfrmCariHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmCariHareket_Toplu() override;

    // The search the controls hold.
    TTopluHareketArama aramaSecenekleri() const;
    TTarihAraligi kayitTarihAraligi() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // every show: the defaults of the show, the layout and the search timer
    void tmrAramaTimer() override; // the search now
    void mnCariKartClick(); // "Cari Kart Güncelle"
    void fnk_CariProfil(); // the button of "CARİ UNVAN"
    void btnCariSecClick(); // picks accounts to list
    void btnCariTemizleClick();
    // One of the four templates ("cari/topluchar-carihareket-dikey1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    // The print menu: caption and template.
    static const QList<std::pair<QString, QString>>& yazdirSablonlari();

    std::unique_ptr<Ui::TfrmCariHareket_Toplu> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
    void aramaBaslat();
};

// The text the "  AÇIKLAMA" column shows for a row: the stored description, else the one its kind
// gives (a stock row: its stock name, quantity and unit).
QString fnk_TopluAciklama(const db::DatasetModel& m, int satir);

// The single instance, made on first use and kept for the run.
TfrmCariHareket_Toplu& frmCariHareket_Toplu();

// Registers the list with the screen registry (menu 103).
void fnk_CariHarTopluKaydet(TEkranKaydi& k);
