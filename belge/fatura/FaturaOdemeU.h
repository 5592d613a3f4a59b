#pragma once
// The invoice payment dialog "Fatura Ödeme": a borderless modal window moved by its title bar,
// with the payment ("ÖDEME BİLGİSİ  "), the invoice and its paid sums ("Fatura Bilgisi") and the
// invoice's payments ("Önceki Ödemeler"). It wires its controls to FaturaOdemeKurallari.h; the
// opening and "KAYDET" are public, so tests drive the dialog without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the invoice, the row, the
// paid sums and the lists, so nothing typed survives a closing without "KAYDET".
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmFaturaODE;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;

class TfrmFaturaODE : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFaturaODE(QWidget* parent = nullptr);
    ~TfrmFaturaODE() override;

    db::Dataset adoFatura; // the invoice header
    db::Dataset adoOdeme; // the payment row (one CARIHAREKET row)
    db::Dataset adoOdenen; // the paid sum per currency
    db::Dataset adoOncekiOdemeler; // the invoice's payments
    db::Dataset adoKasaBanka; // the boxes of the payment kind, one row per box and currency

    // Opens the dialog for invoice vFaturaID: faitYeniEkle a new payment, faitDuzelt the payment
    // row vOdemeHareketID. Returns 0.
    double fnk_FatOdemeYap(int vFaturaID, int vOdemeHareketID, tfFormAcIT vFormAcIT);
    // Loads the paid sums of the invoice per currency; the first currency's sum (0 without one).
    double fnk_HSBFaturaOdenen(int vFaturaID);

    // The opening without the modal show. False when there is nothing to show: no invoice, or
    // the payment to edit is missing (said so).
    bool fnk_Hazirla(int vFaturaID, int vOdemeHareketID, tfFormAcIT vFormAcIT);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmFaturaODE&)>;
    PencereGoster pencereGoster;

    // Commands.
    void btnKaydetClick(); // "KAYDET": stores and closes, or says why not and stays
    void fnk_OdemeSekliSec(int odemeKodu); // "Ödeme Şekli"; 0 clears the choice
    int odemeSekli() const; // the kind "Ödeme Şekli" shows; 0 when cleared

protected:
    void showEvent(QShowEvent* event) override;

private:
    void faturaBilgisiniGoster();
    void yazilariGoster();

    std::unique_ptr<Ui::TfrmFaturaODE> ui;
    ui::FieldBinder* m_binder = nullptr;
    bool m_yukleniyor = false;
};

// The one dialog of the run, created on first use.
TfrmFaturaODE& frmFaturaODE();

// Makes the movement editors' "invoice payment" entry open this dialog (the router, the cash
// form, the invoice form and list all call it), behind the invoice form's rights.
void fnk_FaturaOdemeKaydet(TEkranKaydi& k);
