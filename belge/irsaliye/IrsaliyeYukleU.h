#pragma once
// "İrsaliye Yükle": the free despatch notes an open invoice may take (its account, side and
// currency), each with a tick; "FATURAYA EKLE" links the ticked ones to the invoice. A borderless
// modal window centred on the screen, moved by its title; the list is read by a 50 ms timer once
// the window shows. It wires its controls to the rules of IrsaliyeFaturalandirKurallari.h; the
// opening and the commands are public, so tests drive the window without showing it.
//
// Invariants: the constructor opens no query; nothing is written before "FATURAYA EKLE"; each
// opening reloads the invoice and clears the ticks.
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

class QTimer;
class TIsaretKolonu;
namespace Ui {
class TfrmIrsaliyeYukle;
}

class TfrmIrsaliyeYukle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIrsaliyeYukle(QWidget* parent = nullptr);
    ~TfrmIrsaliyeYukle() override;

    TIrsaliyeYukleme yukleme;
    TIsaretKolonu* isaretler() const { return m_isaret; }
    QTimer* yuklemeZamanlayici() const { return m_zamanlayici; }

    // Loads invoice vFaturaID and shows the window modally; "Fatura Bulunamadı!" when there is
    // no such invoice. Always 0.
    int fnk_showForm(int vFaturaID);
    // Whether the last "FATURAYA EKLE" linked notes.
    bool eklendi() const { return m_eklendi; }

    // How the window is shown: by default centred and modal. Tests put their own steps here.
    using Gosterici = std::function<void(TfrmIrsaliyeYukle&)>;
    static Gosterici& gosterici();

    void fnk_IrsaliyeleriListele(); // the timer's step
    void btnFaturayaEkleClick(); // "FATURAYA EKLE"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmIrsaliyeYukle> ui;
    TIsaretKolonu* m_isaret = nullptr;
    QTimer* m_zamanlayici = nullptr;
    bool m_eklendi = false;
};

// The single instance, made on first use and kept.
TfrmIrsaliyeYukle& frmIrsaliyeYukle();
