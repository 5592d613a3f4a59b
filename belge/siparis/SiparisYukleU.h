#pragma once
// "Sipariş Yükle": the orders an open invoice may take (its account, side and currency), each
// with a tick; "FATURAYA EKLE" adds every line of the ticked orders with what remains of it. A
// borderless modal window centred on the screen, moved by its title; the list is read by a 50 ms
// timer once the window shows. It wires its controls to the rules of
// belge/siparis/SiparisFaturalandirKurallari.h; the opening and the commands are public, so tests
// drive the window without showing it.
//
// Invariants: the constructor opens no query; nothing is written before "FATURAYA EKLE"; each
// opening reloads the invoice and clears the ticks.
#include "belge/siparis/SiparisFaturalandirKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

class QTimer;
class TIsaretKolonu;
namespace Ui {
class TfrmSiparisYukle;
}
namespace ui {
class ComboColumnEditor;
}

class TfrmSiparisYukle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisYukle(QWidget* parent = nullptr);
    ~TfrmSiparisYukle() override;

    TSiparisYukleme yukleme;
    TIsaretKolonu* isaretler() const { return m_isaret; }
    QTimer* yuklemeZamanlayici() const { return m_zamanlayici; }

    // Loads invoice vFaturaID and shows the window modally; "Fatura Bulunamadı!" when there is
    // no such invoice. Always 0.
    int fnk_showForm(int vFaturaID);
    // Whether the last "FATURAYA EKLE" added lines.
    bool eklendi() const { return m_eklendi; }

    // How the window is shown: by default centred and modal. Tests put their own steps here.
    using Gosterici = std::function<void(TfrmSiparisYukle&)>;
    static Gosterici& gosterici();

    void fnk_SiparisleriListele(); // the timer's step
    void btnFaturayaEkleClick(); // "FATURAYA EKLE"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmSiparisYukle> ui;
    std::unique_ptr<ui::ComboColumnEditor> m_durumYazisi;
    TIsaretKolonu* m_isaret = nullptr;
    QTimer* m_zamanlayici = nullptr;
    bool m_eklendi = false;
};

// The single instance, made on first use and kept.
TfrmSiparisYukle& frmSiparisYukle();
