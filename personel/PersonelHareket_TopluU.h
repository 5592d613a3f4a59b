#pragma once
// All salary movements: a main-window tab listing the live salary rows (accruals and payments) of
// every person together, newest first and limited to a chosen count, searched by text, side,
// payment kind, record date and currency, with a running balance per currency (accrued minus
// paid: owed salary in the credit half), edit and delete through the movement router, the
// person's card, grid export and two printed reports. The statement and its rules are those of
// the account side's lists of all movements (cari/TopluHareketKurallari.h).
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. Amounts,
// side and currency never take edits in the grid. Every call into another screen is followed by a
// reload at the row it came back with.
#include "cari/TopluHareketPenceresi.h"

#include <QList>

#include <memory>
#include <utility>

struct TEkranKaydi;
struct TTarihAraligi;
struct TTopluHareketArama;
namespace Ui {
class TfrmPersonelHareket_Toplu;
}

class TfrmPersonelHareket_Toplu : public TTopluHareketPenceresi {
    Q_OBJECT
public:
    explicit TfrmPersonelHareket_Toplu(QWidget* parent = nullptr);
    ~TfrmPersonelHareket_Toplu() override;

    // The search the controls hold.
    TTopluHareketArama aramaSecenekleri() const;
    TTarihAraligi kayitTarihAraligi() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // every show: the defaults of the show, the layout and the search timer
    void tmrAramaTimer() override; // the search now
    void mnCariKartClick(); // "Cari Kart Güncelle": the person's card
    // One of the two templates ("personel/perstoplu-personelhareket-dikey1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    static const QList<std::pair<QString, QString>>& yazdirSablonlari();

    std::unique_ptr<Ui::TfrmPersonelHareket_Toplu> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur();
};

// The single instance, made on first use and kept for the run.
TfrmPersonelHareket_Toplu& frmPersonelHareket_Toplu();

// Registers the list with the screen registry (menu 805).
void fnk_PersonelHareketTopluKaydet(TEkranKaydi& k);
