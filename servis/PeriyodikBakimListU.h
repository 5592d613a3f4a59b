#pragma once
// The plan list ("Periyodik Bakımlar", menu 1021): a main-window tab listing the live plans with
// their state texts and service counts, from which plans are added, edited and deleted.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown (once,
// 100 ms later) and at " LİSTELE "; after an add or an edit the list is reloaded at that plan; the
// typed text is bound and matched literally; the date ranges take whole days.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

struct TPeriyodAramaSecenek;
namespace Ui {
class TfrmTSPeriyodikBakimList;
}

class TfrmTSPeriyodikBakimList : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmTSPeriyodikBakimList(QWidget* parent = nullptr);
    ~TfrmTSPeriyodikBakimList() override;

    db::Dataset AdoPeriyodList;

    // The search the controls ask for, now; false when it failed (the error window said why).
    bool fnk_AramaYap();
    TPeriyodAramaSecenek fnk_AramaSecenek() const;
    void setAramaMetni(const QString& metin);

    // Commands.
    void btnYeniEkleClick(); // "YENİ SERVİS PERİYODU EKLE "
    void btnDuzeltClick(); // " DÜZELT "
    void btnFormuSilClick(); // " FORMU SİL "

protected:
    void FormShow() override;
    void FormClose() override;

private:
    int seciliPeriyod() const;
    void satirdaYenidenAc(int id);

    std::unique_ptr<Ui::TfrmTSPeriyodikBakimList> ui;
    bool m_acildi = false;
};

// The single instance, made on first use and kept for the run.
TfrmTSPeriyodikBakimList& frmTSPeriyodikBakimList();

struct TEkranKaydi;
// Registers the list (menu 1021).
void fnk_PeriyodEkranlariKaydet(TEkranKaydi& k);
