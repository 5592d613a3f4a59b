#pragma once
// The invoice, order and despatch forms are one instance each for the whole run: a journey that
// used one leaves it as it found it, its timers stopped, its barcode panel closed, hidden, its
// data sets closed.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/siparis/SiparisGirisU.h"

#include <QToolButton>

namespace gui {

// The barcode panel stays open for the next document once its button opened it.
inline void barkodPaneliniKapat(QWidget& form)
{
    form.findChild<QWidget*>(QStringLiteral("pnlBarkod"))->hide();
    form.findChild<QToolButton*>(QStringLiteral("btnBarkod"))->setChecked(false);
}

inline void faturaFormunuBirak()
{
    TfrmFaturaGiris& f = frmFaturaGiris();
    f.tmrBakiyeHesapla->stop();
    f.tmrFormDurum->stop();
    barkodPaneliniKapat(f);
    f.hide();
    for (db::Dataset* d : { &f.adoFaturaBaslik, &f.adoKalemler, &f.adoKDVListe, &f.adoIskontoListe,
             &f.adoTevkifatListe, &f.adoOdemeler, &f.adoDepo, &f.adoOncekiFaturalar, &f.adoStokAra })
        d->close();
}

inline void siparisFormunuBirak()
{
    TfrmSiparisGiris& f = frmSiparisGiris();
    f.tmrBakiyeHesapla->stop();
    f.tmrFormDurum->stop();
    barkodPaneliniKapat(f);
    f.hide();
    for (db::Dataset* d : { &f.adoSiparisBaslik, &f.adoKalemler, &f.adoKDVListe, &f.adoIskontoListe,
             &f.adoTevkifatListe, &f.adoBagliFaturalar, &f.adoDepo, &f.adoStokAra })
        d->close();
}

inline void irsaliyeFormunuBirak()
{
    TfrmIrsaliyeGiris& f = frmIrsaliyeGiris();
    f.tmrBakiyeHesapla->stop();
    f.tmrFormDurum->stop();
    barkodPaneliniKapat(f);
    f.pnlGonderi->hide();
    f.hide();
    for (db::Dataset* d : { &f.adoIrsaliyeBaslik, &f.adoKalemler, &f.adoKDVListe, &f.adoIskontoListe,
             &f.adoTevkifatListe, &f.adoBagliFatura, &f.adoGonderi, &f.adoDepo, &f.adoStokAra })
        d->close();
}

} // namespace gui
