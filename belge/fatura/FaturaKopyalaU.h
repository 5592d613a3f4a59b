#pragma once
// The invoice copy window ("Fatura Kopyala"): a borderless window centred on the screen, not
// modal, in three pages shown without tabs: the source invoice (read only), the target header
// (kind, return tick, date, number, account) and the lines with their "AKTAR" ticks. "TAMAMLA"
// stores the new invoice and opens it in the invoice form. It wires its controls to the rules of
// belge/fatura/FaturaKopyalaKurallari.h; the opening and every command are public, so tests drive
// the window without showing it.
//
// Invariants: the constructor opens no query; until "TAMAMLA" only memory changes; a closed
// window leaves nothing behind and finds "TAMAMLA" and the grid enabled on its next opening.
#include "belge/fatura/FaturaKopyalaKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmFaturaKopyala;
}
namespace ui {
class FieldBinder;
}

class TfrmFaturaKopyala : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFaturaKopyala(QWidget* parent = nullptr);
    ~TfrmFaturaKopyala() override;

    TFaturaKopyasi kopya;

    // Loads invoice vFaturaID and shows the window on its first page; nothing is shown when the
    // invoice is not found. Always 0.
    int fnkFaturaKopyala(int vFaturaID);

    // How the window is shown; the default centres it on the screen and shows it. Tests put
    // their own steps here.
    using Gosterici = std::function<void(TfrmFaturaKopyala&)>;
    static Gosterici& gosterici();

    enum class Sayfa { Kaynak, Hedef, Kalemler };
    Sayfa aktifSayfa() const;

    // Commands.
    void btnDevam1Click(); // page 1 "DEVAM"
    void btnDevam2Click(); // page 2 "DEVAM": page 3 only with a number
    void fnk_IslemTuruSec(int islemKodu); // "İşlem Türü :"
    void fnk_IadeSec(bool iade); // "İADE FATURASI"
    void btnEvrakNoClick(); // "Oto.Kod Ver"
    void btnCariSecClick(); // "CARİ SEÇİN"
    void fnk_CariSecildi(int cariId); // after the picker's choice
    void btnTamamlaClick(); // "TAMAMLA"

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void sayfaGoster(Sayfa s);
    void kaynagiGoster();
    void turuGoster();
    void etkinlestir(bool etkin);

    std::unique_ptr<Ui::TfrmFaturaKopyala> ui;
    ui::FieldBinder* m_binder = nullptr;
    bool m_yukleniyor = false; // the kind controls are being set by code
};

// The single instance, made on first use and kept.
TfrmFaturaKopyala& frmFaturaKopyala();

// Points the invoice list's copy entry (FaturaKopyalaGirisleri) at this window.
void fnk_FaturaKopyalaKaydet();
