#pragma once
// "E-Fatura Arşiv İndir": saves one e-invoice's content (XML, PDF, HTML or a ZIP file) where the
// user chooses, after marking it unread at the integrator; a second button saves the recent
// documents as ZIP files into the program folder's "download" folder.
//
// Invariants: success is said only for a file this download wrote; cancelling the save dialog
// closes the window without marking or downloading.
#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmEFTR_Indir;
}

class TfrmEFTR_Indir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEFTR_Indir(QWidget* parent = nullptr);
    ~TfrmEFTR_Indir() override;

    // Fills the number and ETTN boxes and shows the window, not modally.
    int fnk_ShowForm(const QString& eFaturaNo, const QString& myUUID);
    // Fills the boxes and shows the window modally (the e-invoice list's " İNDİR").
    void fnk_ModalGoster(const QString& eFaturaNo, const QString& myUUID);

    // The chosen type's value: "XML", "PDF", "HTML" or "ZIP".
    QString dosyaTuru() const;
    // The name the save dialog proposes: the number, ".", the type.
    QString onerilenDosyaAdi() const;

    void btnKaydetClick(); // " İNDİR"
    void btnInvoiceReceiveClick(); // the recent documents

    std::unique_ptr<Ui::TfrmEFTR_Indir> ui;
    // How the modal show is done; tests set it so that nothing blocks on exec().
    std::function<void(TfrmEFTR_Indir&)> pencereGoster;

private:
    void kutulariDoldur(const QString& eFaturaNo, const QString& myUUID);
};

// The one window of the run, made on first use.
TfrmEFTR_Indir& frmEFTR_Indir();
