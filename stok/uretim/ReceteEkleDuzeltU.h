#pragma once
// The recipe editor ("Reçete Oluştur"): a borderless modal dialog over one recipe header and its
// component rows, with the recipe's cost. The list and the production run open it; its rules are
// in stok/uretim/ReceteKurallari.h. Every command is public, so tests drive it without showing it.
//
// Invariants: the constructor opens no query; the cost follows every post of the header or a
// component; closing drops what was not posted.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TFrmUrunReceteOlustur;
}
namespace ui {
class ColumnEditor;
class FieldBinder;
} // namespace ui

class TFrmUrunReceteOlustur : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUrunReceteOlustur(QWidget* parent = nullptr);
    ~TFrmUrunReceteOlustur() override;

    db::Dataset AdoBaslik; // the header row
    db::Dataset AdoKalemler; // its live components

    // A new "YENİ REÇETE", and recipe vReceteID (empty when it is missing or deleted); both show
    // the editor modally. The results are 0.
    int fnk_ReceteEKLE();
    int fnk_ReceteDUZELT(int vReceteID);

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TFrmUrunReceteOlustur&)>;
    PencereGoster pencereGoster;

    void btnStokSecClick(); // "Stok Seçin  " and F6: the product
    void btnStokKartGuncelleClick();
    void btnStokEkleClick(); // "İŞLEM İÇİN STOK EKLE"
    void btnStokDegistirClick(); // " STOK DEĞİŞTİR "
    void btnHareketKaydetClick(); // " HAREKET KAYDET"
    void btnSilClick(); // "     SİL (F8)     "
    void btnKapatClick();

    int receteId() const;
    // What "Toplam Maliyet :" and "1 Birim Maliyet :" show.
    QString toplamMaliyetMetni() const;
    QString birimMaliyetMetni() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int goster();
    void maliyetGoster();
    void islemKoduGoster();
    bool baslikKaydet();
    bool urunVar();

    std::unique_ptr<Ui::TFrmUrunReceteOlustur> ui;
    ui::FieldBinder* m_binder = nullptr;
    std::unique_ptr<ui::ColumnEditor> m_islemTuru;
};

// The single instance, made on first use and kept.
TFrmUrunReceteOlustur& FrmUrunReceteOlustur();
