#pragma once
// The statement windows (accounts, portfolios, personnel): a card list on the left, and on the
// right the chosen card, its balance summary and its rows with the running balance. What they
// share: the card datasets, the two one-shot timers, the first-show flag and the show handler
// that runs on an explicit show only, and the search boxes their forms name alike.
#include "cari/CariEkstreKurallari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QTimer;
struct TYuruyenBakiyeAyari;

class TEkstrePenceresi : public QWidget {
    Q_OBJECT
public:
    ~TEkstrePenceresi() override;

    db::Dataset fdAnaCariKart; // the card list
    db::Dataset fdCariKart; // the chosen card
    db::Dataset hsbCariBakiye; // the balance summary, one row per currency

    int cariId() const; // the loaded card (0: none)
    const TYuruyenBakiyeAyari& bakiyeAyari() const;

    virtual void FormShow() = 0;
    // Closes the statement's tab in the main window.
    void btnKapatClick();

    QTimer* tmrArama = nullptr;
    QTimer* tmrBakiye = nullptr;

protected:
    explicit TEkstrePenceresi(QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // The statement's rows: the form's movement dataset, named once from its constructor.
    void hareketleriBagla(db::Dataset& hareketler) { m_hareketler = &hareketler; }
    // A field of the current row; 0 without one.
    int satirId(const QString& alan) const;
    // The rows reopened at the movement `hareketId` (a closed list is searched instead).
    virtual void hareketYenidenAc(int hareketId) = 0;
    // The movement `id` opened in its editor through the movement router, then the rows reloaded
    // at it; a row without one says there is nothing to edit.
    void hareketiDuzelt(int id);
    // A row being typed is dropped, the current movement deleted through the router (which asks),
    // then the rows reloaded at its place. Nothing without a stored row.
    void hareketiSil();
    // The balance summary of the loaded card over `aralik`, in the company's currency, read again;
    // false without a card (the summary is left as it was).
    bool bakiyeOzetiniAc(const TTarihAraligi& aralik);
    // Shows the search panel when hidden and hides it when shown; the button follows it.
    static void aramaPaneliniDegistir(QWidget* panel, QAbstractButton* dugme);

    bool formShow_Mu = false;
    bool m_cariAraniyor = false; // the card list is being reopened: its moves load nothing
    std::unique_ptr<TYuruyenBakiyeAyari> m_bakiye;
    db::Dataset* m_hareketler = nullptr;
};

// The record date range the boxes hold.
template <class Form> TTarihAraligi fnk_EkstreTarihAraligi(const Form& ui)
{
    return { ui.grpTarih->isChecked(), ui.EDTBaslaTarih->date(), ui.EdtBitisTarih->date() };
}

// The statement search of `cariId` the boxes hold.
template <class Form> TEkstreArama fnk_EkstreAramasi(const Form& ui, int cariId)
{
    TEkstreArama a;
    a.cariId = cariId;
    a.paraBirimi = fnk_SeciliParaBirimi(ui.lbox_parabirimlist);
    a.aciklama = ui.EdtAciklamaAra->text();
    a.tarih = fnk_EkstreTarihAraligi(ui);
    a.vade = { ui.grpVadeTarih->isChecked(), ui.EDTVadeBaslaTarih->date(), ui.EdtVadeBitisTarih->date() };
    a.odemeKodu = ui.rdOdemeSekli->currentData().isValid() ? ui.rdOdemeSekli->currentData().toInt() : -1;
    return a;
}

// The first show's dates: both ranges off, each from 30 days ago to today.
template <class Form> void fnk_EkstreTarihleriniKur(Form& ui)
{
    ui.grpTarih->setChecked(false);
    ui.grpVadeTarih->setChecked(false);
    const TTarihAraligi r = fnk_GunOncesinden(30);
    for (auto* e : { ui.EDTBaslaTarih, ui.EDTVadeBaslaTarih })
        e->setDate(r.basla);
    for (auto* e : { ui.EdtBitisTarih, ui.EdtVadeBitisTarih })
        e->setDate(r.bitis);
}
