#pragma once
// The warranty list ("Garanti Takip Listesi", menu 1011, a main-window tab): the live records
// searched by the typed text over the ticked fields, two date ranges and the two state choices;
// " YENİ SERVİS " and " DÜZELT " open the editor (GarantiEkleDuzeltU.h), " FORMU SİL " marks a
// record deleted, each reloading the list at the record.
//
// Invariants: the rules are in GarantiListeKurallari.h; the constructor builds widgets only, the
// first search runs 100 ms after the window shows and every key typed in the search text starts
// that wait again.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"
#include "servis/GarantiListeKurallari.h"

#include <memory>

class QCheckBox;
struct TEkranKaydi;
namespace Ui {
class TFrmTSGarantiTListe;
}

class TFrmTSGarantiTListe : public TListePenceresi {
    Q_OBJECT
public:
    explicit TFrmTSGarantiTListe(QWidget* parent = nullptr);
    ~TFrmTSGarantiTListe() override;

    db::Dataset adoGarantiList;

    // The search the controls hold.
    TGarantiArama aramaSecenekleri() const;
    // "LİSTELE": the search now, staying at the record it was on. False when it failed.
    bool fnk_Listele();

    void btnYeniClick(); // " YENİ SERVİS "
    void btnDuzeltClick(); // " DÜZELT "
    void btnSilClick(); // " FORMU SİL "

    std::unique_ptr<Ui::TFrmTSGarantiTListe> ui;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    int seciliKayit() const;
    void kayittaYenidenAc(int id);
    QList<QCheckBox*> aramaKutulari() const; // in the order of fnk_GarantiAramaAlanlari
};

// The single instance, made on first use and kept for the run.
TFrmTSGarantiTListe& FrmTSGarantiTListe();
// Registers the list with the screen registry (menu 1011).
void fnk_GarantiEkranlariKaydet(TEkranKaydi& k);
