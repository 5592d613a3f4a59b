#pragma once
// The cashier list (menu 603): a main-window tab listing the cashiers with the totals of their
// retail sales per currency ("TOPLAM SATIŞ", "TOPLAM ÖDEME"), searched like the account list, with
// the commands that add, edit, retire or delete a cashier, export and print the list.
//
// Invariants: one row per cashier and currency of its live retail sales (one row with an empty
// currency and zero totals for a cashier without any), at most 500, in title order; deleted
// cashiers never show, retired ones only with their option. A search runs 500 ms after the last
// key. Every command comes back to a reload at its cashier. The grid layout is kept in
// "kasiyer-listele1.ini". The constructor builds widgets only; data is read when the list shows.
#include "cari/CariBakiye.h"
#include "core/SharedTypes.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

struct TEkranKaydi;
namespace Ui {
class TfrmKasiyerListe;
}

class TfrmKasiyerListe : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmKasiyerListe(QWidget* parent = nullptr);
    ~TfrmKasiyerListe() override;

    db::Dataset adoCariList; // one row per cashier and currency
    db::Dataset HSB_ChTopBKY; // the total of all accounts per currency (the prints' "TumCariToplam")

    // The options the controls hold, as the search reads them.
    TCariAramaSecenek aramaSecenekleri() const;
    // The search now: opens the list and the total, applies or clears the grid's find text.
    // Returns the statement's text.
    QString fnk_AramaYap();

    // Each add and edit makes a cashier window of its own; tests replace the call.
    std::function<tfCariInfo(int CariID, tfFormAcIT mod)> kasiyerPenceresi;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // first-time setup until the list was first closed, then formats and the timer
    void FormClose() override; // keeps the layout, closes the result, marks the first-time setup done
    void tmrAramaTimer();
    void btnKasiyerEkleClick(); // F4
    void btnKasiyerDuzeltClick(); // F6
    void btnKasiyerSilClick(); // F9
    void btnAraClick(); // F3
    // One of the five account-list templates ("cari\chlist-carilistesi1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    // The print menu: caption and template.
    static const QList<std::pair<QString, QString>>& yazdirSablonlari();

    std::unique_ptr<Ui::TfrmKasiyerListe> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aramaBaslat();
    int aktifCariId() const;
    void yenidenAc(int cariId);
    void kolonlariKur();

    bool m_ilkKapanisYapildi = false;
};

// The single instance, made on first use and kept for the run.
TfrmKasiyerListe& frmKasiyerListe();

// Registers the list with the screen registry (menu 603).
void fnk_KasiyerListeKaydet(TEkranKaydi& k);
