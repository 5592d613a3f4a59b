#pragma once
// The direct serial entry ("Seri No Ekleme"): serials of a stock item recorded without a
// document, for items sold or bought before their serials were captured. The kind choice lists
// that kind's direct entries in an editable grid; "SERİ NO EKLE" checks and writes the typed
// serial with the chosen stock, account, date and warranty days; "SİL" of a row deletes it after
// a question. The rules are in SeriNoDirektKurallari.h.
//
// Invariants: the constructor opens no query; the chosen stock and account stay chosen between
// entries until another is chosen; every show starts with today's date and 365 days.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TFrmSeriNoEkleSeri;
}

class TFrmSeriNoEkleSeri : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSeriNoEkleSeri(QWidget* parent = nullptr);
    ~TFrmSeriNoEkleSeri() override;

    db::Dataset adoSeriNo; // the direct entries of the chosen kind
    db::Dataset adoStok; // the chosen stock card
    db::Dataset adoCari; // the chosen account card

    // Sets the kind choice to IslemKodu, lists its direct entries and shows the window modally
    // unless it is showing. CariID and StokID are not used.
    void fnkSeriNoEkleForm(int CariID, int StokID, int IslemKodu);

    // The modal show; tests replace it (the default runs the window).
    using PencereGoster = std::function<void(TFrmSeriNoEkleSeri&)>;
    PencereGoster pencereGoster;

    int islemKodu() const; // the kind choice: 0 "Satılan Ürün", 1 "Alınan Ürün"
    void fnk_Listele();
    void btnStokSecClick(); // "Stok Adı :"
    void btnCariSecClick(); // "Cari Adı :"
    void btnSeriNoEkleClick(); // "SERİ NO EKLE"
    void btnSilClick(int row); // "SİL" of a row

    std::unique_ptr<Ui::TFrmSeriNoEkleSeri> ui;
};

// The single instance, made on first use and kept.
TFrmSeriNoEkleSeri& frmSeriNoEkleSeri();
