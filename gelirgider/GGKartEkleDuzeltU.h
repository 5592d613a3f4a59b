#pragma once
// The income and expense card form: a borderless modal window with the entry page (tabs "Kart
// Bilgileri" and "Cari İlişkilendir") and the result page. It wires its controls to the rules of
// gelirgider/GGKartKurallari.h; the opening and every command are public, so tests drive the
// window without showing it.
//
// Invariants: the constructor opens no query; each opening reloads the card by id, so nothing
// typed survives a closing that did not save it (an unsaved new card is dropped); the group box
// offers only groups of the card's side.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmGG_KartEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
class TFormKorumasi;

class TfrmGG_KartEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGG_KartEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmGG_KartEkleDuzelt() override;

    db::Dataset adoKart; // the card (one StokKart row)
    db::Dataset adoGrup; // the groups of the card's side

    // A new card of the side (StokID: the callers pass 0); its STOKID, 0 when nothing was saved.
    int fnkGGKartEKLE(int StokID, int xIslemKodu);
    // The card StokID; its STOKID, 0 when no card was loaded.
    int fnkGGKartDUZELT(int StokID, int xIslemKodu);

    // The opening without the modal show: the card loaded (or a new one started), the captions by
    // side and the group list. False when the card query failed.
    bool fnk_Hazirla(int StokID, int xIslemKodu, bool yeni);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmGG_KartEkleDuzelt&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Sonuc };
    Sayfa aktifSayfa() const;

    // Commands.
    void btnKaydetClick(); // " KAYDET"
    void btnTakipNoClick(); // the button of "Abone No/ Seri No vb.."
    void btnGGGruplariClick(); // "G/G Grupları"
    void btnCariSecClick(); // the account box's first button
    void btnCariTemizleClick(); // its second
    bool fnk_GrupYukle();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int sonuc() const; // STOKID when the card's data set holds a row, else 0
    int kartTarafi() const;
    void sayfaGoster(Sayfa s);

    std::unique_ptr<Ui::TfrmGG_KartEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
    TFormKorumasi* m_koruma = nullptr;
    int m_islemKodu = 1;
};

// The single instance, made on first use (it lives as long as the program).
TfrmGG_KartEkleDuzelt& frmGG_KartEkleDuzelt();
