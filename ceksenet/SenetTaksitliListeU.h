#pragma once
// The list of one instalment group: a borderless modal dialog with the account panel and the
// group's live notes ("EVRAK NO", "TARİH", "VADE T.", "AÇIKLAMA", "TUTAR" with its footer sum,
// "AY"), printed through the title bar's menu ("Taksitli Senet Listesi 1" / "2"). Opened through
// CekSenetGirisleri().fnkSenetTaksitListeForm.
//
// Invariants: the constructor opens no query; every opening reloads the card and the rows; a
// group below 1 (a note made on its own) is refused with its message before anything is read.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

class QMenu;
namespace Ui {
class TfrmSenetTaksitliListe;
}
namespace ui {
class DataGrid;
}

class TfrmSenetTaksitliListe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSenetTaksitliListe(QWidget* parent = nullptr);
    ~TfrmSenetTaksitliListe() override;

    db::Dataset adoTaksitList; // "SenetTaksitList"
    db::Dataset adoCari; // "SenetTaksitList_CariBilgi"

    // The group TaksitTakipID of account CariID, read-only (notes change only in their entry form,
    // so SenetTaksitListeIslem makes no difference). 0.
    int fnkSenetTaksitListeForm(int TaksitTakipID, int CariID, int SenetTaksitListeIslem);
    // The opening without the modal show; false when there is nothing to show.
    bool fnk_Hazirla(int TaksitTakipID, int CariID, int SenetTaksitListeIslem);
    using PencereGoster = std::function<void(TfrmSenetTaksitliListe&)>;
    PencereGoster pencereGoster;

    // The print menu's item 0 or 1.
    void fnk_Yazdir(int sira);
    QMenu* popYazdir() const { return m_popYazdir; }
    ui::DataGrid* grid() const;

private:
    std::unique_ptr<Ui::TfrmSenetTaksitliListe> ui;
    QMenu* m_popYazdir = nullptr;
};

// The single instance, made on first use and kept.
TfrmSenetTaksitliListe& frmSenetTaksitliListe();
