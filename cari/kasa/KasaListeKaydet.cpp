// The cash account list's entry in the screen registry: the menu opens the one list as a tab and
// tells it the kind ("Kasa", "Banka", "Pos").
#include "cari/kasa/KasaListe1U.h"
#include "core/ui/EkranKaydi.h"

void fnk_KasaListeKaydet(TEkranKaydi& k)
{
    k.frmKasaListe.form = [] { return static_cast<QWidget*>(&frmKasaListe()); };
    k.frmKasaListe.cagri = [](const QString& formAdi) { frmKasaListe().fnk_ShowForm(formAdi); };
}
