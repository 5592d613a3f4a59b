#pragma once
// The plan editor ("Periyodik Bakım Formu"): a borderless modal window with the plan's page and
// the page of its earlier service forms. It wires its controls to servis/PeriyodFormKurallari.h;
// the openings and every command are public, so tests drive the window without showing it.
//
// Invariants: the constructor opens no query; each opening reloads the plan by id, so nothing
// typed survives a closing without "KAYDET" (an unsaved new plan is dropped).
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

class QStandardItemModel;
namespace Ui {
class TfrmTSPeriyodikBakimForm;
}
namespace ui {
class FieldBinder;
}

class TfrmTSPeriyodikBakimForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTSPeriyodikBakimForm(QWidget* parent = nullptr);
    ~TfrmTSPeriyodikBakimForm() override;

    db::Dataset AdoPeriyod; // the plan (one PERIYODIKBAKIMFORM row)
    db::Dataset AdoServisler; // its earlier service forms
    db::Dataset AdoSeriNoAday; // the serial candidates of the serial box

    // A new plan (the list passes 0); the id it was saved with, 0 when nothing was saved.
    int fnkPeriyodEKLE(int vTSPeriyodID);
    // The plan vTSPeriyodID; its id, 0 when no plan was loaded.
    int fnkPeriyodDUZELT(int vTSPeriyodID);

    // The opening without the modal show. False when the plan query failed.
    bool fnk_Hazirla(int vTSPeriyodID, bool yeni);
    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmTSPeriyodikBakimForm&)>;
    PencereGoster pencereGoster;

    // Commands.
    void btnKaydetClick(); // "KAYDET"
    void btnCariSecClick(); // " Cari Seçin" (F6 in the account box)
    void btnPersonelSecClick(); // " Personel Seç" (F6 in the person box)
    void btnStokSecClick(); // "Stok Seçin" (F6 in the stock box)
    // The serial box: a typed text searches the candidates of the plan's account; accepting the
    // candidate at `satir` copies its serial, account and stock into the plan.
    void fnk_SeriNoAra(const QString& metin);
    void fnk_SeriNoKabul(int satir);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    int sonuc() const;
    void seriNoAdaylariniGoster();

    std::unique_ptr<Ui::TfrmTSPeriyodikBakimForm> ui;
    ui::FieldBinder* m_binder = nullptr;
    QStandardItemModel* m_adaylar = nullptr;
};

// The single instance, made on first use (it lives as long as the program).
TfrmTSPeriyodikBakimForm& frmTSPeriyodikBakimForm();
