#pragma once
// "İrsaliye Faturalandır": one despatch note with its lines (read only); "FATURALANDIR" makes the
// invoice from it and opens that invoice in the invoice form. A borderless modal window centred
// on the screen, moved by its title. It wires its controls to the rules of
// IrsaliyeFaturalandirKurallari.h; the opening and the command are public, so tests drive the
// window without showing it.
//
// Invariants: the constructor opens no query; nothing is written before "FATURALANDIR"; each
// opening reloads the note.
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmIrsFaturaLandir;
}

class TfrmIrsFaturaLandir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIrsFaturaLandir(QWidget* parent = nullptr);
    ~TfrmIrsFaturaLandir() override;

    TIrsFaturalandirma fatura;

    // With vModul "IRSALIYE" loads note vFaturaID (a despatch id) and shows the window modally;
    // nothing is shown when there is no such note. Another vModul shows it without loading.
    // Always 0.
    int fnk_showForm(const QString& vModul, int vFaturaID);
    // The invoice the last "FATURALANDIR" made (0 when none).
    int yeniFaturaId() const { return m_yeniFaturaId; }

    // How the window is shown: by default centred and modal. Tests put their own steps here.
    using Gosterici = std::function<void(TfrmIrsFaturaLandir&)>;
    static Gosterici& gosterici();

    void btnFaturalandirClick(); // "FATURALANDIR"

private:
    void kolonlariKur();

    std::unique_ptr<Ui::TfrmIrsFaturaLandir> ui;
    int m_yeniFaturaId = 0;
};

// The single instance, made on first use and kept.
TfrmIrsFaturaLandir& frmIrsFaturaLandir();

// Puts both despatch billing windows into IrsaliyeGirisleri().
void fnk_IrsFaturaLandirKaydet(TEkranKaydi& k);
