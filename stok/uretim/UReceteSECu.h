#pragma once
// The recipe picker ("Reçete Seçin"): a modal borderless dialog listing the live recipes. Its
// published members are the contract the production run and planning read after the call:
//   - cbSecimOK ticked: the user applied a choice while the list had rows; unticked otherwise;
//   - AdoBaslikRecete: the list; its current row (RECETEID, RECETEADI, STOKID, STOKADI,
//     STOKBIRIM, STOKBIRIMKODU, MIKTAR) is the choice.
//
// Invariants: every call unticks cbSecimOK and searches again 200 ms after the dialog shows; the
// typed text is bound and matched literally.
#include "platform/db/Dataset.h"
#include "stok/uretim/ReceteSecimGiris.h"

#include <QDialog>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

class QCheckBox;
namespace Ui {
class TfrmUrunReceteSEC;
}

class TfrmUrunReceteSEC : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUrunReceteSEC(QWidget* parent = nullptr);
    ~TfrmUrunReceteSEC() override;

    QCheckBox* cbSecimOK = nullptr; // invisible
    db::Dataset AdoBaslikRecete;

    // Unticks cbSecimOK, shows the picker modally (unless showing) and returns the choice.
    TReceteSecim fnk_ReceteSEC();

    // How the dialog is shown modally; the default runs exec(). Tests put the user's steps here.
    using Gosterici = std::function<void(TfrmUrunReceteSEC& form)>;
    static Gosterici& gosterici();

    QTimer tmrArama; // one shot, 200 ms after the dialog shows
    // The search box and "LİSTEYİ YENİLE": the live recipes matching the typed text.
    bool fnk_AramaYap();
    void setAramaMetni(const QString& metin);
    // "  SEÇİMİ UYGULA  " (and a double click, Enter): ticks cbSecimOK when the list has rows, closes.
    void fnk_SecimUygula();

    TReceteSecim secim() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmUrunReceteSEC> ui;
};

// The single instance, made on first use and kept for the run.
TfrmUrunReceteSEC& frmUrunReceteSEC();
