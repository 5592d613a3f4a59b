#pragma once
// The income and expense entry form "G/G Ekle Düzelt": a borderless modal dialog that adds and
// edits entries (kind-8 rows without a payment code) with the pages "HAREKET İŞLEMİ ", "Diğer"
// (the VAT rate) and, when the entry has payments, "ÖDEME LİSTESİ " with the paid and the open
// amount. It wires its controls to the rules of GGSatirKurallari.h; the openings and commands
// are public, so tests drive the form without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the row, so nothing typed
// survives a closing that did not save it (Esc over changes asks); the card is chosen through
// GelirGiderGirisleri().fnkGGKartSec and the entry's side follows it.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmGG_EkleDuzelt;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;
class TFormKorumasi;
class TGGOdemeYeriPaneli;

class TfrmGG_EkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGG_EkleDuzelt(QWidget* parent = nullptr);
    ~TfrmGG_EkleDuzelt() override;

    db::Dataset adoGGHareket; // the row with its paid amount
    db::Dataset adoOdemeler; // the live payments of the row

    // A new entry of the side (0 income, 1 expense); mOdemeKodu 1 or 2 starts a row paid at once
    // through a cash box or bank account; xStokID above 0 presets that card. xCariID is not
    // consulted: the card's linked account is the row's. Returns 0.
    int fnk_GelGidEKLE(int mIslemKodu, int mOdemeKodu, int xCariID, int xStokID);
    // The live row; "Düzeltmeye uygun kayıt bulunamadı." when there is none. Returns 0.
    int fnk_GelGidDUZELT(int xCariHareketID);

    // The openings without the modal show; false when the form is not to be shown.
    bool fnk_EkleHazirla(int mIslemKodu, int mOdemeKodu, int xStokID);
    bool fnk_DuzeltHazirla(int xCariHareketID);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmGG_EkleDuzelt&)>;
    PencereGoster pencereGoster;

    // Commands.
    void btnKaydetClick(); // " KAYDET": saves and closes
    void btnEvrakNoClick(); // the document number's button
    void btnKartSecClick(); // the card button of "Gelir/Gider Seçin"

    // What the form shows.
    QString baslik() const;
    bool odemeListesiGorunur() const; // the page "ÖDEME LİSTESİ "
    QString toplamOdemeYazisi() const; // "Toplam Ödeme :"
    QString kalanOdemeYazisi() const; // "Kalan Ödeme :"
    QString kdvTutarYazisi() const; // "KDVTutar" of "Diğer"
    // Why the currency and the card are locked (the entry has live payments); empty when they
    // can be changed.
    QString kilitNedeni() const;
    bool odemePaneliGorunur() const;
    TGGOdemeYeriPaneli* odemePaneli() const;
    int kaydedilen() const { return m_kaydedilen; } // the id the last " KAYDET" saved, 0 when none

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void hazirla();
    void modalGoster();
    void yazilariGoster();
    void odemeleriYukle();
    void kontrolHatasi(int alan, const QString& mesaj);
    void odakla(QWidget* kutu); // also when the form is hidden: the show puts it back

    std::unique_ptr<Ui::TfrmGG_EkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    bool m_yukleniyor = false;
    int m_kaydedilen = 0;
    QWidget* m_odak = nullptr;
};

// The single instance, made on first use and kept.
TfrmGG_EkleDuzelt& frmGG_EkleDuzelt();

// Puts the entry form and the payment form into GelirGiderGirisleri().
void fnk_GGIslemFormlariKaydet(TEkranKaydi& k);
