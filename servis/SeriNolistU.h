#pragma once
// The serial list ("Seri No Listesi", menu 1031, a main-window tab): every live serial with its
// account, stock and warranty state, searched by serial, account title and stock name, within a
// record-date range, by kind or as purchases never sold. " FATURAYA GİT " opens the invoice a
// serial came from (shown while the invoices are open to the user), " SERİ NO GİRİŞİ " the direct entry, " DIŞA AKTAR " the export window. The
// search rules are in SeriNoListeKurallari.h.
//
// Invariants: the constructor opens no query; every explicit show searches after 500 ms, the
// first one with the current month's range unticked; the kind selector "İŞLEM TÜRÜ" is shown,
// follows "Sadece Satışı yapılmamış Alışlar" to "Alışlar" and goes back to "Tüm Kayıtlar" when
// the box is unticked.
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoListeKurallari.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TFrmSeriNoList;
}

class TFrmSeriNoList : public TListePenceresi {
    Q_OBJECT
public:
    explicit TFrmSeriNoList(QWidget* parent = nullptr);
    ~TFrmSeriNoList() override;

    db::Dataset adoSeriNoList;

    TSeriNoListeArama aramaSecenekleri() const;
    // "  LİSTELE  " and the delayed search. False when it failed (the error window said why).
    bool fnk_AramaYap();
    void btnFaturayaGitClick();
    void btnSeriNoGirisiClick();

    std::unique_ptr<Ui::TFrmSeriNoList> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShow() override;
    void FormClose() override;

private:
    bool m_ilkGosterim = true;
};

// The single instance, made on first use and kept.
TFrmSeriNoList& FrmSeriNoList();

// The serial screens in the screen registry (menu 1031) and the serial entry of invoice lines.
void fnk_SeriNoEkranlariKaydet(TEkranKaydi& k);
