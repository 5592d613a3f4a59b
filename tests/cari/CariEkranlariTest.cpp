// The start-up registration puts every built account screen into the menu's registry, and the
// account picker and card into the splash window's forms.
#include "cari/CariEkranlari.h"
#include "cari/CariALExcelU.h"
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariHarGiris.h"
#include "cari/CariListeleU.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"

#include <QPlainTextEdit>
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

TEST(CariEkranlari, TheSplashMakesThePickerThenTheCardOnce)
{
    fnk_CariAcilisFormlariniKaydet();
    fnk_CariAcilisFormlariniKaydet();
    QStringList satirlar;
    for (const AcilisFormu& f : TfrmAcilisForm::kayitliFormlar())
        satirlar << f.logSatiri;
    EXPECT_EQ(satirlar, (QStringList { QStringLiteral("frmCariSEC1 Yükleniyor"),
                            QStringLiteral("frmCariEkleDuzelt Yükleniyor") }));

    TfrmAcilisForm splash;
    splash.btnCreateFormClick();
    EXPECT_TRUE(frmCariSEC1Olusturuldu());
    EXPECT_TRUE(frmCariEkleDuzeltOlusturuldu());
    const TfrmCariSEC1* secici = &frmCariSEC1();
    const TfrmCariEkleDuzelt* kart = &frmCariEkleDuzelt();
    // A second splash finds them made: it writes the lines and makes nothing new.
    TfrmAcilisForm ikinci;
    ikinci.btnCreateFormClick();
    EXPECT_EQ(&frmCariSEC1(), secici);
    EXPECT_EQ(&frmCariEkleDuzelt(), kart);
    EXPECT_EQ(ikinci.findChild<QPlainTextEdit*>(QStringLiteral("mmLoading"))->toPlainText(),
        QStringLiteral("frmCariSEC1 Yükleniyor\nfrmCariEkleDuzelt Yükleniyor\nTamamlandı"));
}

} // namespace
