#pragma once
// "Taksit Senedi Oluştur": a borderless modal dialog that splits an amount into a run of
// promissory notes on one account (the rules are in ceksenet/SenetTaksitKurallari.h). Opened from
// the note portfolio through CekSenetGirisleri().fnk_TaksitSenetEkle; the openings and commands
// are public, so tests drive the window without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the account and proposes the
// side's next number (looked at, not taken); the other boxes keep their last values.
#include "ceksenet/SenetTaksitKurallari.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmSenetTaksitliEkle;
}
class QLabel;
struct TEkranKaydi;

// The account panel of both instalment windows: title, first address, city / district and the
// two telephones of the card (empty when the card query holds none).
void fnk_TaksitCariPaneli(const db::RowSet& kart, QLabel* unvan, QLabel* adres, QLabel* sehir, QLabel* telefon);

class TfrmSenetTaksitliEkle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSenetTaksitliEkle(QWidget* parent = nullptr);
    ~TfrmSenetTaksitliEkle() override;

    db::Dataset adoCari; // the account's card

    // The account CariID's run (CariHareketID, the portfolio's current row, plays no part); shows
    // nothing when the card is missing. 0.
    int fnk_TaksitSenetEkle(int CariHareketID, int CariID);
    // The opening without the modal show; false when there is nothing to show.
    bool fnk_Hazirla(int CariID);
    using PencereGoster = std::function<void(TfrmSenetTaksitliEkle&)>;
    PencereGoster pencereGoster;

    // What the boxes hold.
    TTaksitGirdisi girdi() const;

    // Commands.
    void btnHesaplaClick(); // "Hesapla"
    void btnOlusturClick(); // "TAKSİT SENEDİ OLUŞTUR": the run; closes after it was written
    // The last run's result.
    const TTaksitSonucu& sonSonuc() const { return m_sonuc; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kartGoster();
    // The number and description follow the side chosen (fnk_TaksitTarafSecildi).
    void tarafGoster();

    std::unique_ptr<Ui::TfrmSenetTaksitliEkle> ui;
    TTaksitSonucu m_sonuc;
};

// The single instance, made on first use and kept.
TfrmSenetTaksitliEkle& frmSenetTaksitliEkle();

// The instalment windows' entries of CekSenetGirisleri(): the generator and the group list.
void fnk_SenetTaksitKaydet(TEkranKaydi& k);
