// The transfer windows offscreen: the menu's entry gives the one slip list; " FİŞ EKLE " opens the
// entry window on a new slip (the same warehouse on both sides, the force box as it was left), whose
// lines are added, removed and posted, and the list then stands on the new slip; closing the list
// saves its layout.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Field.h"
#include "stok/DepoTransferU.h"
#include "stok/StokEkranlari.h"
#include "stok/TransferFisListU.h"
#include "tests/stok/ReceteTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

class DepoTransferPencereTest : public ReceteTest {
protected:
    void TearDown() override
    {
        frmDepoTransfer().pencereGoster = nullptr;
        frmDepoTransfer().memTransfer.emptyDataSet();
        ReceteTest::TearDown();
    }
};

TEST_F(DepoTransferPencereTest, TheMenuOpensTheOneList)
{
    TEkranKaydi kayit;
    fnk_StokEkranlariniKaydet(kayit);
    ASSERT_TRUE(kayit.frmDepoTransFisList.hazir());
    EXPECT_EQ(kayit.frmDepoTransFisList.kod(), 354);
    QWidget* w = kayit.frmDepoTransFisList.form();
    EXPECT_EQ(w, kayit.frmDepoTransFisList.form());
    EXPECT_EQ(w->windowTitle(), u"Depo Transfer Fişleri"_s);
}

TEST_F(DepoTransferPencereTest, FisEkleOpensANewSlipAndTheListStandsOnThePostedOne)
{
    const int merkez = depoEkle(u"MERKEZ DEPO"_s);
    const int sube = depoEkle(u"ŞUBE DEPO"_s);
    const int un = kart(u"UN 50 KG"_s, { { u"BARKOD"_s, u"8690000000011"_s }, { u"SATISFIYAT1"_s, 640.0 } });
    satir(un, 1, 1, 10, 600, { { u"DEPOID"_s, merkez } });

    TfrmDepoTransFisList liste;
    liste.show();
    ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.adoFisler.active(); }, 3000));

    TfrmDepoTransfer& t = frmDepoTransfer();
    t.findChild<QCheckBox*>(u"cbYinedeAktar"_s)->setChecked(true);
    Dialogs::ScriptedAnswers cevaplar;
    int acilis = 0;
    t.pencereGoster = [&](TfrmDepoTransfer& p) {
        ++acilis;
        EXPECT_EQ(p.fis.kaynakDepoId, merkez);
        EXPECT_EQ(p.fis.hedefDepoId, merkez);
        EXPECT_TRUE(p.findChild<QCheckBox*>(u"cbYinedeAktar"_s)->isChecked());
        EXPECT_EQ(p.memTransfer.recordCount(), 0);
        p.fnk_HedefDepoSec(sube);
        p.fnk_BarkodGirildi(u"8690000000011"_s);
        p.fnk_BarkodGirildi(u"8690000000011"_s);
        EXPECT_EQ(p.findChild<QLabel*>(u"lblTopKalan"_s)->text(), u"10"_s);
        p.fnk_KalemSil(1);
        ASSERT_EQ(p.memTransfer.recordCount(), 1);
        p.memTransfer.edit();
        p.memTransfer.fieldByName(u"Miktar"_s)->setValue(12.0); // above the 10 in stock: forced
        p.memTransfer.post();
        p.btnTransferBaslatClick();
    };
    liste.btnFisEkleClick();
    EXPECT_EQ(acilis, 1);
    EXPECT_GT(t.yazilanFisId(), 0);
    ASSERT_EQ(liste.adoFisler.recordCount(), 1);
    EXPECT_EQ(liste.adoFisler.fieldByName(u"TRANSFERID"_s)->asInteger(), t.yazilanFisId());
    EXPECT_EQ(liste.adoKalemler.recordCount(), 1);
    EXPECT_EQ(liste.adoHareketler.recordCount(), 2);

    // A second slip starts empty again; " LİSTEYİ SİL " empties what was added.
    t.pencereGoster = [](TfrmDepoTransfer& p) {
        EXPECT_EQ(p.memTransfer.recordCount(), 0);
        p.fnk_BarkodGirildi(u"8690000000011"_s);
        p.btnListeyiSilClick();
        EXPECT_EQ(p.memTransfer.recordCount(), 0);
    };
    liste.btnFisEkleClick();
    EXPECT_EQ(t.yazilanFisId(), 0);
    EXPECT_EQ(liste.adoFisler.recordCount(), 1);

    liste.close();
    QFile ini(QDir(AktifDizin.dir_iniFile).filePath(u"depo-transfer-fislist.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains(u"DEPOADI_KAYNAK"_s, Qt::CaseInsensitive));
}

} // namespace
