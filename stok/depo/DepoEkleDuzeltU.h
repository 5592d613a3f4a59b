#pragma once
// The warehouse card: a borderless modal dialog that adds or edits one DEPOTANIM row (name,
// description, address, city, district, the default mark and the picture). The list and the
// warehouse stock screens open it; its rules are in stok/depo/DepoKurallari.h. Every command is public,
// so tests drive the dialog without showing it.
//
// Invariants: the constructor opens no query; an edit of a missing warehouse shows nothing; a
// picture is always named after a saved DEPOID (an unsaved card is saved first).
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmDepoEkleDuzelt;
}
namespace ui {
class FieldBinder;
}
class QLabel;

class TfrmDepoEkleDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDepoEkleDuzelt(QWidget* parent = nullptr);
    ~TfrmDepoEkleDuzelt() override;

    db::Dataset AdoDepoList; // the card's row, kept open between calls

    // Loads warehouse vDepoID; faitYeniEkle with id 0 starts a new "YENİ DEPO". faitDuzelt of a
    // missing warehouse returns false without showing anything; otherwise the dialog is shown
    // modally and the result is true.
    bool fnk_ShowForm(int vDepoID, tfFormAcIT vFormAcIT);

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmDepoEkleDuzelt&)>;
    PencereGoster pencereGoster;

    void btnKaydetClick(); // "KAYDET": posts and closes
    void btnResimYukleClick();
    void btnResimTemizleClick();

    QLabel* resim() const; // the shown picture

private:
    void resimGoster();

    std::unique_ptr<Ui::TfrmDepoEkleDuzelt> ui;
    ui::FieldBinder* m_binder = nullptr;
};

// The single instance, made on first use and kept.
TfrmDepoEkleDuzelt& frmDepoEkleDuzelt();
