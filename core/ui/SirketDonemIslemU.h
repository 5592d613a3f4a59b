#pragma once
// The company window: the manager edits the company cards, renames, deletes and adds periods,
// attaches a logo, sets the e-document settings and downloads them from the account service.
// Only the built-in manager opens it. The rules live in core/data/SirketDonemKurallari.h and
// core/data/EFaturaHesapIndir.h; this file wires the controls to them.
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSirketDonemIslem;
}
namespace ui {
class FieldBinder;
}

class TfrmSirketDonemIslem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSirketDonemIslem(QWidget* parent = nullptr);
    ~TfrmSirketDonemIslem() override;

    // Opens the window modally after fnk_Hazirla; the result carries no meaning.
    int fnkShowForm();
    // The opening without the modal show: the manager check, the companies, the current one's
    // periods and logo. False when the window is not to be shown.
    bool fnk_Hazirla();

    void btnKaydetClick();
    void btnDonemGuncelleClick();
    void btnDonemSilClick();
    void btnYeniDonemClick();
    void btnLogoYukleClick();
    void btnLogoTemizleClick();
    void btnTasarimSecClick();
    void btnTasarimTemizleClick();
    void btnEFaturaBaglanClick();
    void btnKontorDurumuClick();
    void btneFaturaAyarYukleClick();

    db::Dataset adoSirket;
    db::Dataset adoDonem;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void donemleriYukle();
    void logoGoster();
    bool sirketKaydet(); // posts pending changes of the company and period rows, together
    // Posts the period row alone: a rename or delete does not save the company's typed changes.
    bool donemKaydet();
    int sirketId() const;

    std::unique_ptr<Ui::TfrmSirketDonemIslem> ui;
    db::MemDataset tblMukellefTuru;
    db::MemDataset tblKonnektor;
    ui::FieldBinder* m_binder = nullptr;
    ui::FieldBinder* m_donemBinder = nullptr;
};

TfrmSirketDonemIslem& frmSirketDonemIslem();
