#pragma once
// The list of service forms ("Teknik Servis Formları", menu 1002, a main-window tab): searches the
// forms by number and account title, starts the creation dialog, opens a form in the entry form
// and deletes one.
//
// Invariants: the rules are in TServisListeKurallari.h; the constructor builds widgets only. A show
// restores the layout "tservis-listesi1.ini" and searches a second later; typing or a changed option
// searches half a second after the last change. Every command comes back to a reload at its form,
// and a change stored elsewhere (a form's customer, its totals, a plan's deletion) reloads it too.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"
#include "servis/TServisListeKurallari.h"

#include <memory>

struct TEkranKaydi;
class QTimer;
namespace Ui {
class TfrmTServisList;
}

class TfrmTServisList : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmTServisList(QWidget* parent = nullptr);
    ~TfrmTServisList() override;

    db::Dataset adoTServisList;
    QTimer* tmrIlkArama = nullptr; // the first search, a second after the show

    // The options the controls hold.
    TTServisListeArama aramaSecenekleri() const;
    // "   LİSTELE   " and the search icon: the search now. False when it failed.
    bool fnk_AramaYap();

    void btnYeniServisClick();
    void btnDuzeltClick();
    void btnKayitSilClick();

    std::unique_ptr<Ui::TfrmTServisList> ui;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int aktifServisId() const;
    void yenidenAc(int servisId);
    quint64 m_okunanSurum = 0; // the change count the list was read at
};

// The single instance, made on first use and kept for the run.
TfrmTServisList& frmTServisList();

// Registers the list with the screen registry (menu 1002).
void fnk_TServisListKaydet(TEkranKaydi& k);
