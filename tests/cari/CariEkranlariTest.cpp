// The start-up registration puts every built account screen into the menu's registry.
#include "cari/CariEkranlari.h"
#include "cari/CariALExcelU.h"
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariHarGiris.h"
#include "cari/CariListeleU.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/EkranKaydi.h"

#include <gtest/gtest.h>

namespace {

TEST(CariEkranlari, StartUpRegistersTheBuiltAccountScreens)
{
    // The registration also sets the router's editors and the entry form's calls: they are put
    // back for the other tests.
    const THareketEditorleri editorler = HareketEditorleri();
    const TCariHarGirisleri girisler = CariHarGirisleri();
    TEkranKaydi k;
    fnk_CariEkranlariniKaydet(k);
    HareketEditorleri() = editorler;
    CariHarGirisleri() = girisler;
    EXPECT_TRUE(k.frmCariListele.hazir());
    EXPECT_EQ(k.frmCariListele.form(), &frmCariListele());
    EXPECT_TRUE(k.frmCariEkleDuzelt.hazir());
    EXPECT_TRUE(k.frmCariALExcel.hazir());
    EXPECT_EQ(k.frmCariALExcel.form(), &frmCariALExcel());
    for (bool hazir : { k.frmKasaListe.hazir(), k.frmKasaDefteri.hazir(), k.frmKasaHareket.hazir(),
             k.frmKasaParaTransfer.hazir(), k.frmKasaBankaOdeme.hazir(), k.frmCariHar_EkleDuzelt.hazir() })
        EXPECT_TRUE(hazir);
    EXPECT_TRUE(k.frmCariHareket.hazir());
    EXPECT_EQ(k.frmCariHareket_Toplu.form(), &frmCariHareket_Toplu());
}

} // namespace
