#pragma once
// The cash picker: a borderless modal list of the live cash boxes, bank accounts or card
// terminals with their in, out and remainder per movement currency. Its result contract: the
// KASABANKAID of the row that is current when it closes, whichever button closed it (0 when the
// list is empty).
//
// Invariants: only accounts of the chosen kind that are not deleted and not of kind 0 are
// listed; retired ones only, and then only, while "Eski Kasa Banka Kartlarını Göster" is ticked.
// The typed text is bound and matched literally. The picker never saves its layout.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

struct TKasaAramaSecenek;
namespace Ui {
class TfrmKasaSEC;
}

class TfrmKasaSEC : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKasaSEC(QWidget* parent = nullptr);
    ~TfrmKasaSEC() override;

    db::Dataset adoKasaSEC; // one row per account and movement currency

    // formAdi "Kasa", "Banka" or "Pos". Searches, shows modally (unless showing) and returns the
    // current row's KASABANKAID.
    int fnk_ShowForm(const QString& formAdi);

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmKasaSEC&)>;
    PencereGoster pencereGoster;

    TKasaAramaSecenek fnk_AramaSecenek() const; // what the controls hold
    bool fnk_AramaYap(); // the search now; false when it failed (shown)
    int fnk_SeciliId() const; // the current row's KASABANKAID, 0 when none
    QString baslik() const; // the title bar's text

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void modalGoster();

    std::unique_ptr<Ui::TfrmKasaSEC> ui;
};

// The single instance, made on first use and kept.
TfrmKasaSEC& frmKasaSEC();
