#pragma once
// The plan picker ("Periyodik Bakım Formu Seç") the service form chooses its plan with: a modal
// borderless dialog listing the live plans with their state texts. After fnkShow the caller reads
//   - CBSecimOK: ticked only by " SEÇİMİ UYGULA " on a non-empty list;
//   - the current row's TSPERIYODID (seciliPeriyodId()).
//
// Invariants: every call unticks CBSecimOK and searches again; the typed text is bound and matched
// literally; a search runs 200 ms after the last key.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QTimer;
namespace Ui {
class TfrmTServPeriyodSecList;
}

class TfrmTServPeriyodSecList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTServPeriyodSecList(QWidget* parent = nullptr);
    ~TfrmTServPeriyodSecList() override;

    QCheckBox* CBSecimOK = nullptr; // invisible
    db::Dataset AdoTSPeriyodBakim;
    QTimer* tmrArama = nullptr;

    // Unticks CBSecimOK, searches and shows the picker modally (unless showing).
    void fnkShow();
    // The current row's plan id; 0 on an empty or closed list.
    int seciliPeriyodId() const;

    // How the dialog is shown modally; the default runs exec(). Tests put the user's steps here.
    using Gosterici = std::function<void(TfrmTServPeriyodSecList& form)>;
    static Gosterici& gosterici();

    bool fnk_AramaYap();
    void setAramaMetni(const QString& metin);
    // " SEÇİMİ UYGULA " (and a double click, Enter on the grid): ticks CBSecimOK and closes when
    // the list has rows; on an empty list nothing happens.
    void btnSecimUygulaClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmTServPeriyodSecList> ui;
    bool m_duzenYuklendi = false;
};

// The single instance, made on first use and kept for the run.
TfrmTServPeriyodSecList& frmTServPeriyodSecList();

// The service form's plan choice: the chosen plan's id when " SEÇİMİ UYGULA " was pressed on a
// non-empty list, nothing otherwise.
std::optional<int> fnk_TServPeriyodSec();
