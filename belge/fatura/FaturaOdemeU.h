#pragma once
// The invoice payment dialog "Fatura Ödeme": a borderless modal window moved by its title bar,
// with the payment ("ÖDEME BİLGİSİ  "), the invoice and its paid sums ("Fatura Bilgisi") and the
// invoice's payments ("Önceki Ödemeler"). It wires its controls to FaturaOdemeKurallari.h; the
// opening and "KAYDET" are public, so tests drive the dialog without showing it. The retail sale's
// payment dialog is the same window with its own kind (belge/perakende/PerkOdemeYapU.h).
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

// What sets a payment dialog apart: the invoice's, or a retail sale's (its twin).
struct TOdemePenceresiTuru {
    QString ad; // the object name
    QString baslik; // the caption and the title line
    QString aciklamaEki; // follows the document's number in a new payment's description
    QString belgeYok; // said when the document to pay is missing
    // A retail sale: a way without accounts falls back to cash, "..." takes a number for
    // "Evrak No", and a payment to edit that is gone opens nothing without a word.
    bool perakende = false;
};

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

    // The opening without the modal show; a new payment takes the way odemeKodu (1 cash, 2 bank,
    // 3 card terminal), or the first the user's rights open when they close it. "Ödeme Şekli"
    // offers only the ways the rights open. False when there is nothing to show: no invoice, the
    // payment to edit is missing, no way is open to a new payment, or the one to edit goes
    // through a closed area (each said so).
    bool fnk_Hazirla(int vFaturaID, int vOdemeHareketID, tfFormAcIT vFormAcIT, int odemeKodu = 1);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmFaturaODE&)>;
    PencereGoster pencereGoster;

    // Commands.
    void btnKaydetClick(); // "KAYDET": stores and closes, or says why not and stays
    void btnEvrakNoClick(); // "...": the next "CariHareketEvrakNo" when "Evrak No" is empty
    void fnk_OdemeSekliSec(int odemeKodu); // "Ödeme Şekli"; 0 clears the choice
    int odemeSekli() const; // the kind "Ödeme Şekli" shows; 0 when cleared
    int kaydedilen() const { return m_kaydedilen; } // the row "KAYDET" stored since the opening, or 0

protected:
    TfrmFaturaODE(TOdemePenceresiTuru tur, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void odemeSekilleriniKur();
    void faturaBilgisiniGoster();
    void yazilariGoster();

    std::unique_ptr<Ui::TfrmFaturaODE> ui;
    TOdemePenceresiTuru m_tur;
    ui::FieldBinder* m_binder = nullptr;
    bool m_yukleniyor = false;
    int m_kaydedilen = 0;
};

// The one dialog of the run, created on first use.
TfrmFaturaODE& frmFaturaODE();

// Makes the movement editors' "invoice payment" entry open this dialog (the router, the cash
// form, the invoice form and list all call it), behind the invoice form's rights.
void fnk_FaturaOdemeKaydet(TEkranKaydi& k);
