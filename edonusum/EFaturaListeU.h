#pragma once
// The e-invoice list: a main-window tab listing the outgoing (menu 422) or incoming (423)
// e-invoices held at the integrator, each matched to this period's invoices by number or ETTN
// ("KAYITLI MI?"), its status stored in the matched header; a row's content is downloaded through
// the download window and its invoice opened in the invoice form.
//
// Invariants: while a listing runs the toolbar and the grid take no input; they come back after
// it whatever happened, with the rows listed so far. The rules are in EFaturaListeKurallari.h.
#include "core/ui/ListePenceresi.h"
#include "edonusum/EFaturaListeKurallari.h"
#include "platform/db/MemDataset.h"

#include <memory>

struct TEkranKaydi;
namespace Ui {
class TfrmEFaturaList;
}

class TfrmEFaturaList : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmEFaturaList(QWidget* parent = nullptr);
    ~TfrmEFaturaList() override;

    db::MemDataset memEFatura; // one row per invoice of the reply

    // 0 outgoing, 1 incoming: the title, today's range ticked, the layout; only "   LİSTELE   "
    // and "  KAPAT  " enabled until the first listing. Returns an empty text.
    QString fnkEFaturaLISTE(int xIslemKodu);

    TEFaturaListeArama aramaSecenekleri() const;

    void btnListeleClick(); // "   LİSTELE   " and the search button
    void btnYukleClick();
    void btnFaturayaGitClick();
    void btnIndirClick(); // the current row in the download window, modally

    std::unique_ptr<Ui::TfrmEFaturaList> ui;

protected:
    void FormClose() override;

private:
    void kolonlariKur();
    void satirEkle(const TEFaturaListeSatiri& s);
    void komutlariAc(bool acik);
};

TfrmEFaturaList& frmEFaturaList();

// Registers the list with the screen registry (menus 422 and 423).
void fnk_EFaturaListeKaydet(TEkranKaydi& k);
