#pragma once
// The warranty record editor ("Garanti Takip Formu"): a borderless modal window with three pages
// whose tabs are hidden (product, customer, warranty), moved by "DEVAM" and " GERİ", and the
// result page. It wires its controls to servis/GarantiKurallari.h; the opening and every command
// are public, so tests drive the window without showing it.
//
// Invariants: the constructor opens no query; every opening reloads the record and starts on the
// product page, so nothing typed survives a closing that did not save (an unsaved new record is
// dropped). A number shown by "Oto.Kod Ver" is taken from the counter only by the save.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TFrmTSGarantiEkleDuzelt;
}
namespace ui {
class FieldBinder;
}

class TFrmTSGarantiEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTSGarantiEkleDuzelt(QWidget* parent = nullptr);
    ~TFrmTSGarantiEkleDuzelt() override;

    db::Dataset adoGaranti; // the record (one GARANTIFORM row)

    // A new record (the list passes 0); the saved record's id, 0 when nothing was saved.
    int fnk_GarantiFormEkle(int vGarantiKayitID);
    // The record vGarantiKayitID; its id when it was saved, 0 otherwise.
    int fnk_GarantiFormDUZELT(int vGarantiKayitID);

    // The opening without the modal show. False when the record query failed.
    bool fnk_Hazirla(int vGarantiKayitID, bool yeni);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TFrmTSGarantiEkleDuzelt&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Urun, Musteri, Garanti, Sonuc };
    Sayfa aktifSayfa() const;

    // Commands.
    void btnStokSecClick(); // "Stok Seç.." (F6 on the product page)
    void seriNoKabul(const QString& seriNo); // a serial accepted in "Seri No"
    void btnUrunDevamClick();
    void btnCariSecClick(); // the customer's "Seç.."
    void btnMusteriDevamClick();
    void btnOtoKodClick(); // "Oto.Kod Ver" (F6 on the warranty page)
    void btnKaydetClick();
    void btnGeriClick(); // " GERİ" of the customer and warranty pages

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sayfaGoster(Sayfa s);
    void seriNoKutusunuYaz();

    std::unique_ptr<Ui::TFrmTSGarantiEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    QString m_gosterilenNo; // the number "Oto.Kod Ver" showed, not taken yet
    int m_kaydedilen = 0; // the id the last save gave
};

// The single instance, made on first use (it lives as long as the program).
TFrmTSGarantiEkleDuzelt& FrmTSGarantiEkleDuzelt();
