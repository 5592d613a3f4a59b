#pragma once
// The salary form "HAREKET EKLE/DÜZELT": a borderless modal dialog that adds one salary accrual or
// one salary payment of a person, or edits a salary row, then shows its result page with the
// receipt. It wires its controls to the rules of personel/MaasOdemeKurallari.h; the openings and
// commands are public, so tests drive the form without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the card and the row, so
// nothing typed survives a closing that did not save it; the side comes from the opening and is
// never edited here; a payment's account is one the list of its kind offers.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmPers_MaasOdeme;
}
namespace ui {
class FieldBinder;
}
class QMenu;
class TFormKorumasi;
struct TEkranKaydi;

class TfrmPers_MaasOdeme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPers_MaasOdeme(QWidget* parent = nullptr);
    ~TfrmPers_MaasOdeme() override;

    db::Dataset adoMaasHar; // the salary row
    db::Dataset adoCari; // the person's card
    db::Dataset adoKasaBanka; // the accounts of the payment's kind, one line per account and currency

    // A new accrual or payment of the person for the amount in the currency (empty: the
    // company's); an empty record back.
    tfCariHarInfo fnk_MaasEKLE(int vCariID, double vMaasTutar, const QString& paraBirimi = {});
    tfCariHarInfo fnk_MaasODEME_EKLE(int vCariID, double vMaasTutar, const QString& paraBirimi = {});
    // The live row vHareketID of the card (faitYeniEkle: a new row of the card instead); the row's
    // id, card and side after the form closes (the values passed when nothing was loaded).
    tfCariHarInfo fnk_ShowForm(int vHareketID, int vCariID, tfFormAcIT vFormAcIT);
    // The receipt of the live row, without the form.
    void fnk_CharDekontYazdir(int vHareketID, int vCariID);

    // The openings without the modal show: islemKodu 1 accrual, 0 payment; hareketId 0 a new row.
    // False when there is nothing to show.
    bool fnk_Hazirla(int hareketId, int cariId, int islemKodu, double tutar, const QString& paraBirimi = {});
    using PencereGoster = std::function<void(TfrmPers_MaasOdeme&)>;
    PencereGoster pencereGoster;

    // Commands.
    void btnKaydetClick(); // " KAYDET"
    void btnEvrakNoClick(); // the document number's button
    void btnCariSecClick(); // "CARİ SEÇ"
    void fnk_OdemeSekliSec(int odemeKodu); // " ÖDEME ŞEKLİ": 1, 2 or 3
    void fnk_DekontYazdir(bool pdf); // "ÖNİZLEME" or "PDF Olarak Kaydet"

    // What the form shows.
    QString baslik() const;
    bool sonucSayfasinda() const;
    bool odemeSekliGorunur() const; // " ÖDEME ŞEKLİ" and its panel
    bool girisGorunur() const; // the entry pages (hidden without a card)
    QMenu* popYazdir() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modalGoster();
    void kartGoster();
    void odemeGoster();
    void kontrolHatasi(int alan, const QString& mesaj);
    tfCariHarInfo sonuc(int hareketId, int cariId) const;

    std::unique_ptr<Ui::TfrmPers_MaasOdeme> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    QMenu* m_popYazdir = nullptr;
    bool m_yukleniyor = false;
    QWidget* m_odak = nullptr;
};

// The single instance, made on first use and kept.
TfrmPers_MaasOdeme& frmPers_MaasOdeme();

// The salary screens' registrations: the form's three entries of PersonelGirisleri(), the
// movement router's editor for salary rows, the status (803) and the accrual run (804).
void fnk_PersMaasKaydet(TEkranKaydi& k);
