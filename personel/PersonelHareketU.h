#pragma once
// The personnel statement: a main-window tab listing the personnel cards with the account rule's
// balance state on the left (round pictures), and on the right the chosen person's card, the
// salary-only balance per currency and the salary rows by date with the running balance (credit
// minus debit in the first row's currency: owed salary in the credit half). Rows are added and
// edited in the salary form, deleted through the movement router; the card through the personnel
// card and the delete-or-retire rule. The rules are in personel/PersonelHareketKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. Without a
// person the statement, the card and the summary are closed. The statement itself is read-only.
// Given a person (fnk_ShowForm) the list holds that person only and its panel is hidden, until the
// form closes.
#include "cari/EkstrePenceresi.h"
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
struct TEkranKaydi;
struct TEkstreArama;
struct TPersHareketRaporu;
struct TTarihAraligi;
struct TYuruyenBakiyeAyari;
namespace Ui {
class TfrmPersonelHareket;
}

class TfrmPersonelHareket : public TEkstrePenceresi {
    Q_OBJECT
public:
    explicit TfrmPersonelHareket(QWidget* parent = nullptr);
    ~TfrmPersonelHareket() override;

    db::Dataset ADOHareketCH; // the salary rows

    // Keeps vCariID as the form's person (0: all persons), loads the currency box, brings the
    // balance page to front, applies the settings and shows the form. The other two arguments
    // change nothing. Returns 0.
    int fnk_ShowForm(int vCariID, int vCariHareketID, tfFormAcIT vFormAcIT);

    TTarihAraligi tarihAraligi() const;
    TEkstreArama ekstreAramasi() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // first show: the defaults; later: the rows again on the current one
    void FormClose(); // keeps the layout; forgets the person
    void tmrAramaTimer(); // the person search, then the first person
    void tmrBakiyeTimer(); // the running balance's footer and the balance summary
    void fnk_CariYukle(); // the list's current person: card, picture, rows
    void fnk_HareketListele(); // "LİSTELE"
    void mnMaasEkleClick(); // "MAAŞ VEYA PRİM EKLE"
    void mnMaasOdemeClick(); // "MAAŞ ÖDEMESİ YAP"
    void btnDuzeltClick();
    void btnAramaClick();
    void btnKayitSilClick();
    void btnDisaAktarClick();
    void fnk_Yazdir(const TPersHareketRaporu& r);
    void imgCariEkleClick();
    void imgCariDuzeltClick();
    void imgCariSilClick();

    QMenu* popYeni;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmPersonelHareket> ui;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cariGridiniKur();
    void hareketGridiniKur();
    void bakiyeGridiniKur();
    void kartiGoster();
    void bakiyeleriGoster();
    void aramaAc();
    void hareketYenidenAc(int hareketId) override;
    void cariYenidenAc(int cariId);
    bool hareketVar() const;

    int m_cariId = 0; // the form's person (0: all persons)
};

// The single instance, made on first use and kept for the run.
TfrmPersonelHareket& frmPersonelHareket();

// Registers the statement with the screen registry (menu 802).
void fnk_PersonelHareketKaydet(TEkranKaydi& k);
