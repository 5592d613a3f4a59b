#pragma once
// "Sipariş Faturalandır": one order's lines with what remains to invoice; the user ticks lines and
// types the quantity to invoice now ("ŞİMDİ FATURALANACAK", the only editable cell), and
// "FATURALANDIR" makes the invoice and opens it in the invoice form. A borderless modal window
// centred on the screen, moved by its title. It wires its controls to the rules of
// belge/siparis/SiparisFaturalandirKurallari.h; the opening and the commands are public, so tests
// drive the window without showing it.
//
// Invariants: the constructor opens no query; nothing is written before "FATURALANDIR"; each
// opening reloads the order.
#include "belge/siparis/SiparisFaturalandirKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmSipFaturaLandir;
}

class TfrmSipFaturaLandir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSipFaturaLandir(QWidget* parent = nullptr);
    ~TfrmSipFaturaLandir() override;

    TSiparisFaturalandirma fatura;

    // Loads order vFaturaID (an order id) and shows the window modally; nothing is shown when
    // there is no such order. vModul ("SIPARIS" from the order form) is only kept. Always 0.
    int fnk_showForm(const QString& vModul, int vFaturaID);
    // The invoice the last "FATURALANDIR" made (0 when none).
    int yeniFaturaId() const { return m_yeniFaturaId; }

    // How the window is shown: by default centred and modal. Tests put their own steps here.
    using Gosterici = std::function<void(TfrmSipFaturaLandir&)>;
    static Gosterici& gosterici();

    void btnFaturalandirClick(); // "FATURALANDIR"

private:
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmSipFaturaLandir> ui;
    int m_yeniFaturaId = 0;
};

// The single instance, made on first use and kept.
TfrmSipFaturaLandir& frmSipFaturaLandir();

// Puts both order windows into SiparisGirisleri() and sets the invoice deletions' order hook.
void fnk_SipFaturaLandirKaydet(TEkranKaydi& k);
