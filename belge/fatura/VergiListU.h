#pragma once
// The pick list of additional tax kinds ("Vergi Listesi"): a read-only list of the live rows of
// EkVERGILIST, shown modally by the tax editor's "Listeden Seç". Its result: 1 when the user
// applied the current row, 0 when the list was closed.
//
// Invariants: the constructor builds widgets only; the list is read at each showing.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmVergiList;
}

class TfrmVergiList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVergiList(QWidget* parent = nullptr);
    ~TfrmVergiList() override;

    db::Dataset adoVergiList; // the live tax kinds; the chosen one is its current row

    // Reads the list and shows it modally; 1 applied, 0 closed (also when the list cannot be read).
    int fnkVergiSec();

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmVergiList&)>;
    PencereGoster pencereGoster;

    void btnSecimUygulaClick(); // " SEÇİMİ UYGULA "
    void btnKapatClick(); // "  KAPAT  "

private:
    std::unique_ptr<Ui::TfrmVergiList> ui;
    int m_sonuc = 0;
};

// The single instance, made on first use and kept.
TfrmVergiList& frmVergiList();
