#pragma once
// The invoice form is one instance for the whole run: a journey that used it leaves it as it
// found it, its timers stopped, hidden, its data sets closed.
#include "belge/fatura/FaturaGirisU.h"

namespace gui {

inline void faturaFormunuBirak()
{
    TfrmFaturaGiris& f = frmFaturaGiris();
    f.tmrBakiyeHesapla->stop();
    f.tmrFormDurum->stop();
    f.hide();
    for (db::Dataset* d : { &f.adoFaturaBaslik, &f.adoKalemler, &f.adoKDVListe, &f.adoIskontoListe,
             &f.adoTevkifatListe, &f.adoOdemeler, &f.adoDepo, &f.adoOncekiFaturalar, &f.adoStokAra })
        d->close();
}

} // namespace gui
