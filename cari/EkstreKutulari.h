#pragma once
// The search boxes the statement windows share (accounts, portfolios, personnel): the record and
// due date ranges, the currency, the description and the payment code. Each window's form names
// them alike, so one reading serves them all.
#include "cari/CariEkstreKurallari.h"
#include "core/ui/ListeTemeli.h"

// The record date range the boxes hold.
template <class Form>
TTarihAraligi fnk_EkstreTarihAraligi(const Form& ui)
{
    return { ui.grpTarih->isChecked(), ui.EDTBaslaTarih->date(), ui.EdtBitisTarih->date() };
}

// The statement search of `cariId` the boxes hold.
template <class Form>
TEkstreArama fnk_EkstreAramasi(const Form& ui, int cariId)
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
template <class Form>
void fnk_EkstreTarihleriniKur(Form& ui)
{
    ui.grpTarih->setChecked(false);
    ui.grpVadeTarih->setChecked(false);
    const TTarihAraligi r = fnk_GunOncesinden(30);
    for (auto* e : { ui.EDTBaslaTarih, ui.EDTVadeBaslaTarih })
        e->setDate(r.basla);
    for (auto* e : { ui.EdtBitisTarih, ui.EdtVadeBitisTarih })
        e->setDate(r.bitis);
}
