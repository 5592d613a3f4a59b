#pragma once
// Warehouse stock movements: a main-window tab ("Depo Stok Hareketleri", menu 353) with the
// warehouse list on the left and the current warehouse's journal rows, filtered by transfer kind,
// side, date range and currency; transfer rows are deleted here one side at a time. The rules are
// in stok/depo/DepoStokKurallari.h.
//
// Invariants: the grid is read-only and shows the current warehouse only; every show unticks the
// date range (720 hours before today to today), puts both choices on "Tüm Kayıtlar" and searches
// after 200 ms; after a command the list is read again on the same row.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <memory>

class TDepoListePaneli;
struct TDepoHareketArama;
struct TEkranKaydi;
namespace Ui {
class TfrmDepoStokHareket;
}

class TfrmDepoStokHareket : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmDepoStokHareket(QWidget* parent = nullptr);
    ~TfrmDepoStokHareket() override;

    db::Dataset AdoDepoHareket; // "depoHar_Hareket"

    TDepoListePaneli* depolar() const;
    TDepoHareketArama aramaSecenekleri() const; // what the controls hold
    // "LİSTELE": the current warehouse's rows, the cursor on the last; false when it failed.
    bool btnListeleClick();

    void FormShow() override;
    void FormClose() override;

    void btnStokAlSatClick();
    void btnTransferSilClick();
    void fnk_Yazdir(const QString& sablon);

private:
    bool kolonlariKur(); // once the journal's columns are known; false without a connection

    std::unique_ptr<Ui::TfrmDepoStokHareket> ui;
};

// The single instance, made on first use and kept for the run.
TfrmDepoStokHareket& frmDepoStokHareket();

// Registers the screen with the screen registry (menu 353).
void fnk_DepoStokHareketKaydet(TEkranKaydi& k);
