#pragma once
// The language window: chooses the language file and shows every caption of it in a grid, where
// the values can be edited. It also carries the caption lookups that forms call
// (frmLisan()->fnk_Dil_Ini_Ayar ...); they work on the shared language file (LisanFile) and need
// no window. Nothing touches a file before the window is shown or a lookup is made.
#include "platform/db/MemDataset.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmLisan;
}
namespace ui {
class DataGrid;
}
class QComboBox;
class QPushButton;

class TfrmLisan : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLisan(QWidget* parent = nullptr);
    ~TfrmLisan() override;

    // The caption under section formName, key DilKodu; a missing one is written as xdefault.
    static QString fnk_Dil_Ini_Ayar(const QString& formName, const QString& DilKodu, const QString& xdefault);
    // The language file applied to a form's captions (section vSectionName, or the form's name).
    static QString fnk_Dil_Form_Save(QWidget* myForm, const QString& vSectionName);
    static QString fnk_Dil_Save(QWidget* myForm, const QString& vSectionName);
    // The language file applied to the column captions of the form's grids (section
    // "grid_field" whatever vSectionName says).
    static QString fnk_Dil_Grid_Save(QWidget* myForm, const QString& vSectionName);

    QComboBox* cbProgramLanguage() const;
    QPushButton* btnIniYukle() const;
    ui::DataGrid* grdLisan() const;
    db::MemDataset& memLisanData() { return m_mem; }

    // Switches the shared file to the chosen language and lists its captions.
    void btnIniYukleClick();
    // 100 ms after showing: the language stored in the settings file is chosen and loaded.
    void tmrDilSecTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void memLisanDataAfterPost();

    std::unique_ptr<Ui::TfrmLisan> ui;
    db::MemDataset m_mem;
    bool m_filling = false;
};

// The single instance, made on first use.
TfrmLisan* frmLisan();
