#pragma once
// "Satış Hareketi": the modal editor of one line of a retail sale, a borderless window in two pages
// without tabs — the entry (the card by "Stok Seç" or "BARKOD", the quantity and price in the
// chosen unit, the line's amount, the quantity in the base unit) and the result ("İşlem Başarıyla
// Kaydedildi"). Large type and buttons: it is worked by finger at the counter. It wires its
// controls to belge/perakende/PerkHareketKurallari.h; the openings and commands are public, so
// tests drive it without showing it.
//
// Invariants: the constructor opens no query; a line that was not saved goes with the window.
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmPerkHareketEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;

class TfrmPerkHareketEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPerkHareketEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmPerkHareketEkleDuzelt() override;

    db::Dataset adoBaslik; // the sale
    db::Dataset adoHareket; // the line, with its card and the core's line figures
    db::MemDataset memBirim; // the units of the line's card, the base unit first

    // A new line of sale vPerkBaslikID (nothing shown for a sale that is not there); 0.
    int fnk_HarEKLE(int vPerkBaslikID);
    // The line vHareketID (nothing shown for a line that is not a live retail line); 0.
    int fnk_HarDuzelt(int vHareketID);

    // The openings without the modal show; false when there is nothing to show.
    bool fnk_EkleHazirla(int vPerkBaslikID);
    bool fnk_DuzeltHazirla(int vHareketID);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmPerkHareketEkleDuzelt&)>;
    PencereGoster pencereGoster;

    bool sonucSayfasinda() const; // the result page is shown

    // Commands.
    void fnk_StokSecildi(int stokId); // after "Stok Seç"
    void fnk_BarkodGirildi(const QString& barkod); // Enter in "BARKOD"
    void fnk_BirimSec(int sira); // the unit list's row
    void btnStokSecClick();
    void btnDevamClick(); // "DEVAM "

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void satiriGoster();
    void tutarlariGoster();

    std::unique_ptr<Ui::TfrmPerkHareketEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    bool m_yukleniyor = false; // the line is being filled by code: no conversion follows
};

// The single instance, made on first use and kept.
TfrmPerkHareketEkleDuzelt& frmPerkHareketEkleDuzelt();

// Puts the line editor into PerakendeGirisleri(), behind the point of sale's rights.
void fnk_PerkHareketEkleDuzeltKaydet(TEkranKaydi& k);
