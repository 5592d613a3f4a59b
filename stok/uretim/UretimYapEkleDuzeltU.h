#pragma once
// The production run window ("Üretim Yap / Düzelt"): a borderless modal dialog over one run
// (URETIMBASLIK row) and its kind-9 journal rows. The run list and the movement router open it;
// its rules are in stok/uretim/UretimKurallari.h. Every command is public, so tests drive it without
// showing it.
//
// Invariants: the constructor opens no query; the movement grid is read-only and shows the run's
// live rows after every load and every carrying out.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TFrmUretEkleDuzelt;
}
namespace ui {
class FieldBinder;
}

class TFrmUretEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUretEkleDuzelt(QWidget* parent = nullptr);
    ~TFrmUretEkleDuzelt() override;

    db::Dataset AdoUretim; // the run row
    db::Dataset AdoHareketler; // its live movements

    // A new run (vReceteID is not consulted: the recipe is chosen in the window), and run
    // vUretimBaslikID, deleted ones too ("DÜZELTMEEYE UYGUN KAYIT BULUNAMADI" when there is none);
    // both show the window modally. The results are 0.
    int fnk_UretimEKLE(int vReceteID);
    int fnk_UretimDUZELT(int vUretimBaslikID);

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TFrmUretEkleDuzelt&)>;
    PencereGoster pencereGoster;

    void btnOtoKodClick();
    void btnReceteSecClick();
    void btnReceteDuzeltClick();
    void btnStokProfilClick();
    void btnKaydetClick();
    void btnUretimYapClick();
    void btnYenileClick();

    void depoSec(int index); // the warehouse combo's choice

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int goster();
    void depolariDoldur();
    void hareketleriYukle();
    int uretimId() const;

    std::unique_ptr<Ui::TFrmUretEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
};

// The single instance, made on first use and kept.
TFrmUretEkleDuzelt& FrmUretEkleDuzelt();
