#pragma once
// The payment form "gg Ödeme İşlemi": a borderless modal dialog that pays an expense entry or
// collects an income entry, in one or several parts, through a cash box or bank account (a kind-8
// row with a payment code pointing to its entry), and edits such a row. The entry is shown
// read-only under "Bağlı Gelir Gider Kaydı". The rules are those of GGSatirKurallari.h; the
// openings and commands are public, so tests drive the form without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the entry and the row; the
// row keeps its entry's card and currency (not editable) and stands on the opposite side of it.
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Ui {
class TfrmGG_OdemeEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
class TFormKorumasi;
class TGGOdemeYeriPaneli;

class TfrmGG_OdemeEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGG_OdemeEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmGG_OdemeEkleDuzelt() override;

    db::Dataset adoGGOdeme; // the payment row
    db::Dataset adoBagliGG; // the entry it pays, with its paid amount

    // A new payment of the entry `odenecek` (the caller's current row; its CARIHAREKETID is read
    // again, live, with what is paid of it): mIslemKodu the caller's side (0 income, 1 expense),
    // mOdemeKodu the payment kind (the callers pass 1); xCariID and xStokID are not consulted.
    // An empty row does nothing. Returns 0.
    int fnk_GelGidOdemeEKLE(
        const QVariantMap& odenecek, int mIslemKodu, int mOdemeKodu, int xCariID, int xStokID);
    // A live payment row; "Düzeltmeye uygun kayıt bulunamadı." when there is none. Returns 0.
    int fnk_GelGidOdemeDUZELT(int xCariHareketID);

    // The openings without the modal show; false when the form is not to be shown.
    bool fnk_EkleHazirla(const QVariantMap& odenecek, int mIslemKodu, int mOdemeKodu);
    bool fnk_DuzeltHazirla(int xCariHareketID);
    using PencereGoster = std::function<void(TfrmGG_OdemeEkleDuzelt&)>;
    PencereGoster pencereGoster;

    // Commands.
    void btnKaydetClick(); // " KAYDET": saves and closes
    void btnEvrakNoClick(); // the document number's button

    // What the form shows.
    QString baslik() const;
    QStringList islemTuruYazilari() const; // the two captions of "İşlem Türü"
    bool paraBirimiDegisebilir() const;
    TGGOdemeYeriPaneli* odemePaneli() const;
    int kaydedilen() const { return m_kaydedilen; } // the id the last " KAYDET" saved, 0 when none

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hazirla(int girisId);
    void modalGoster();
    void yazilariGoster();
    void kontrolHatasi(int alan, const QString& mesaj);
    void odakla(QWidget* kutu); // also when the form is hidden: the show puts it back

    std::unique_ptr<Ui::TfrmGG_OdemeEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    bool m_yukleniyor = false;
    int m_kaydedilen = 0;
    QWidget* m_odak = nullptr;
};

// The single instance, made on first use and kept.
TfrmGG_OdemeEkleDuzelt& frmGG_OdemeEkleDuzelt();
