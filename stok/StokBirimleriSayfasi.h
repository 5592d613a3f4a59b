#pragma once
// The "Stok Birimleri" page of the stock card: the card's extra units in an editable grid
// ("BİRİM", "İŞLEM TÜRÜ", the factor, "Bilgi") with "Ekle", "Sil" and "Kaydet". The rules are in
// stok/StokEkBirimKurallari.h; the page only wires them to its controls.
//
// Invariants: the constructor opens no query; the list is open only after yukle() for a saved
// card, so "Ekle" adds nothing before.
#include "platform/db/Dataset.h"
#include "platform/ui/GridColumnEditor.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TStokBirimleriSayfasi;
}

class TStokBirimleriSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TStokBirimleriSayfasi(QWidget* parent = nullptr);
    ~TStokBirimleriSayfasi() override;

    // Lists the live extra units of card stokId (none for 0); temelBirim is the card's base unit
    // name that "Bilgi" converts to.
    void yukle(int stokId, const QString& temelBirim);

    db::Dataset adoEkBirim; // the card's extra units

    void btnEkleClick();
    void btnSilClick();
    void btnKaydetClick();

private:
    std::unique_ptr<Ui::TStokBirimleriSayfasi> ui;
    ui::ComboColumnEditor m_birimler; // the settings' unit list: name shown, code stored
    ui::ComboColumnEditor m_islemler; // "Çarpan" X, "Bölen" /
    int m_stokId = 0;
    QString m_temelBirim;
};
