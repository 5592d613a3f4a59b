#pragma once
// The plain list of service cards the menu opens: live service cards found by the typed text in
// the ticked fields. Nobody reads a choice from it; both of its commands just close it.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <memory>

class QCheckBox;
struct TEkranKaydi;
namespace Ui {
class TfrmHizmetList;
}

class TfrmHizmetList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHizmetList(QWidget* parent = nullptr);
    ~TfrmHizmetList() override;

    QCheckBox* cbSecimOK = nullptr; // invisible; cleared on every show
    db::Dataset adoHizmetList;

    // Runs the search now; false when the statement failed (the error window told why).
    bool fnk_AramaYap();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmHizmetList> ui;
};

TfrmHizmetList& frmHizmetList();

// The menu's entry of the list (code 1001, modal).
void fnk_HizmetListKaydet(TEkranKaydi& k);
