#pragma once
// The warehouse transfer entry ("Depo Stok Transferi"): a modal window in which a slip's header
// (number, date, source and target warehouse, description) and its lines are prepared and then
// posted with " TRANSFER BAŞLAT ". The lines live in an in-memory table until posting; the rules
// are in stok/depo/DepoTransferKurallari.h. The openings and every command are public, so tests drive
// the window without showing it.
//
// Invariants: the constructor opens no query; a new slip starts empty with the first warehouse on
// both sides; closing without posting writes nothing; the force box keeps its state between
// slips. Closing saves the line grid's layout ("depo-transfer1.ini").
#include "core/SharedTypes.h"
#include "platform/db/MemDataset.h"
#include "stok/depo/DepoTransferKurallari.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmDepoTransfer;
}

class TfrmDepoTransfer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDepoTransfer(QWidget* parent = nullptr);
    ~TfrmDepoTransfer() override;

    db::MemDataset memDepolar; // the warehouses of both combos (DEPOID, DEPOADI)
    db::MemDataset memTransfer; // the lines being prepared
    TTransferFisi fis; // the header being prepared
    TDepoStokDurumu stokDurumu; // the "STOK DURUMU" panel's figures

    // Prepares an empty slip and shows the window modally; always an empty text.
    QString fnk_FormShow();
    // The preparation without the show.
    void fnk_Hazirla();

    // The modal show; tests replace it (the default runs the window).
    using PencereGoster = std::function<void(TfrmDepoTransfer&)>;
    PencereGoster pencereGoster;

    // The id of the slip the last " TRANSFER BAŞLAT " wrote; 0 when none.
    int yazilanFisId() const { return m_yazilanFisId; }

    // Commands.
    void fnk_KaynakDepoSec(int depoId);
    void fnk_HedefDepoSec(int depoId);
    void fnk_StokDurumuGoster(); // the source stock of the current line
    void btnFisNoClick();
    void btnStokEkleClick();
    void fnk_BarkodGirildi(const QString& barkod); // Enter in "Barkod"
    void fnk_KalemSil(int row); // the "Sil" button of a line
    void btnListeyiSilClick();
    void btnTransferBaslatClick();

protected:
    void done(int r) override; // every way of closing: the layout saved

private:
    void basligiGoster();
    void basligiOku();
    void layoutKaydet();

    std::unique_ptr<Ui::TfrmDepoTransfer> ui;
    int m_yazilanFisId = 0;
    bool m_layoutYuklendi = false;
};

// The single instance, made on first use and kept.
TfrmDepoTransfer& frmDepoTransfer();
