// The transfer windows offscreen: the menu's entry gives the one slip list; " FİŞ EKLE " opens the
// entry window on a new slip (the same warehouse on both sides, the force box as it was left), whose
// lines are added, removed and posted, and the list then stands on the new slip; closing the list
// saves its layout. The three prints carry the slip, its lines and its journal rows.
//
// ZELVO_RAPOR_PDF=<folder> keeps the prints and pictures of both windows at 1280x800 for a look.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Field.h"
#include "stok/StokEkranlari.h"
#include "stok/depo/DepoTransferU.h"
#include "stok/depo/TransferFisListU.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <tuple>

namespace {

// Drives the slip list and the entry window as a user would, on company data from ReceteTest. A
// test puts its steps into pencereGoster; the list's btnFisEkleClick calls that handler with the
// window on a fresh slip, and once it returns the list is read again. frmDepoTransfer() hands out
// one shared window, so lines and handler would carry over from test to test unless cleared.
// Prints are caught rather than shown, and their text is searched.
class DepoTransferPencereTest : public ReceteTest, public OnizlemeYakalayan {
protected:
    // With the variable unset the folder is empty and QDir would mean the working directory, so
    // the emptiness test has to come before open(), which creates the file.
    static void sakla(const QString& ad, const QByteArray& pdf)
    {
        const QString klasor = qEnvironmentVariable("ZELVO_RAPOR_PDF");
        QFile f(QDir(klasor).filePath(ad + u".pdf"_s));
        if (!klasor.isEmpty() && f.open(QIODevice::WriteOnly))
            f.write(pdf);
    }
    // Returns before touching the window when no folder is given, so an ordinary run neither
    // resizes nor waits.
    static void resimSakla(QWidget& w, const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("ZELVO_RAPOR_PDF");
        if (klasor.isEmpty())
            return;
        w.resize(1280, 800);
        // Lets the event loop handle the resize before the window is grabbed.
        QTest::qWait(50);
        w.grab().save(QDir(klasor).filePath(ad + u".png"_s));
    }

    void TearDown() override
    {
        // The handlers capture locals of the test by reference, so one left behind would point at
        // dead variables.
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
    // A second call has to return the same window, not build another list.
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
    // The slips need not be open yet when show() returns, so wait up to three seconds for them.
    ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.adoFisler.active(); }, 3000));

    TfrmDepoTransfer& t = frmDepoTransfer();
    // Ticked before the slip is opened: the handler checks that a new slip keeps it, and the 12
    // posted against 10 in stock depends on it.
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
        // The source balance, not what would remain: two unposted lines of 1 still leave it at 10.
        EXPECT_EQ(p.findChild<QLabel*>(u"lblTopKalan"_s)->text(), u"10"_s);
        p.fnk_KalemSil(1);
        // Inside a lambda ASSERT leaves just the lambda. The slip would then go unposted, and the
        // id check after the click would fail as well.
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
    // One line makes two journal rows, one out of the source and one into the target.
    EXPECT_EQ(liste.adoHareketler.recordCount(), 2);

    // A second slip starts empty again; " LİSTEYİ SİL " empties what was added.
    t.pencereGoster = [](TfrmDepoTransfer& p) {
        // The window is the one used before, so the posted line must have been cleared from it.
        EXPECT_EQ(p.memTransfer.recordCount(), 0);
        p.fnk_BarkodGirildi(u"8690000000011"_s);
        p.btnListeyiSilClick();
        EXPECT_EQ(p.memTransfer.recordCount(), 0);
    };
    liste.btnFisEkleClick();
    // Nothing was posted this time, so the id of the first slip must not linger here.
    EXPECT_EQ(t.yazilanFisId(), 0);
    EXPECT_EQ(liste.adoFisler.recordCount(), 1);

    // Closing writes the layout file, so it has to come before the read; a column name in the file
    // shows that the grid was stored.
    liste.close();
    QFile ini(QDir(AktifDizin.dir_iniFile).filePath(u"depo-transfer-fislist.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains(u"DEPOADI_KAYNAK"_s, Qt::CaseInsensitive));
}

TEST_F(DepoTransferPencereTest, PrintsTheSlipWithItsMovementsAndTheList)
{
    ornekSirketAc();
    onizlemeYakala();
    const int merkez = depoEkle(u"MERKEZ DEPO"_s);
    const int sube = depoEkle(u"İZMİR ŞUBE DEPOSU"_s);
    const int un = kart(u"Un Tip 550 50 kg"_s, { { u"STOKBIRIM"_s, u"ÇUVAL"_s }, { u"SATISFIYAT1"_s, 640.0 } });
    const int seker = kart(u"Toz Şeker 25 kg"_s, { { u"STOKBIRIM"_s, u"ÇUVAL"_s }, { u"SATISFIYAT1"_s, 910.0 } });
    satir(un, 1, 1, 40, 600, { { u"DEPOID"_s, merkez } });
    satir(seker, 1, 1, 12, 850, { { u"DEPOID"_s, merkez } });

    TfrmDepoTransfer& t = frmDepoTransfer();
    t.pencereGoster = [&](TfrmDepoTransfer& p) {
        p.fnk_HedefDepoSec(sube);
        // These cards have no barcode, so the lines are added directly.
        for (const auto& [id, ad, fiyat] :
            { std::tuple { un, u"Un Tip 550 50 kg"_s, 640.0 }, std::tuple { seker, u"Toz Şeker 25 kg"_s, 910.0 } }) {
            tfStokInfo k;
            k.st_StokID = id;
            k.st_StokAdi = ad;
            k.st_StokBirim = u"ÇUVAL"_s;
            k.st_SatisFiyat1 = fiyat;
            fnk_TransferKalemEkle(p.memTransfer, p.fis, k);
        }
        p.memTransfer.first();
        p.fnk_StokDurumuGoster();
        p.findChild<QLineEdit*>(u"edtAciklama"_s)->setText(u"Ege bölgesi haftalık sevkiyat"_s);
        p.show();
        resimSakla(p, u"depo-transfer"_s);
        p.hide();
        Dialogs::ScriptedAnswers cevaplar;
        p.btnTransferBaslatClick();
    };
    TfrmDepoTransFisList liste;
    liste.show();
    ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.adoFisler.active(); }, 3000));
    liste.btnFisEkleClick();
    ASSERT_EQ(liste.adoKalemler.recordCount(), 2);
    resimSakla(liste, u"depo-transfer-fisleri"_s);
    const QString fisNo = liste.adoFisler.fieldByName(u"FISNO"_s)->asString();
    // Needed for the print checks below, since contains() is true for an empty string.
    ASSERT_FALSE(fisNo.isEmpty());

    // The order matches the index given to fnk_Yazdir. For the sugar, print 0 names it once on its
    // line, print 1 three times (the line plus its out and in rows), and print 2, the list, not at
    // all.
    const QStringList adlar { u"depo-transfer-fisi1"_s, u"depo-transfer-fisi2"_s, u"depo-transfer-fislistesi1"_s };
    for (int i = 0; i < adlar.size(); ++i) {
        Dialogs::ScriptedAnswers cevap;
        liste.fnk_Yazdir(i);
        EXPECT_EQ(onizlemeSayisi, i + 1) << cevap.texts().join(u"\n"_s).toStdString();
        sakla(adlar[i], pdf);
        EXPECT_TRUE(metin.contains(fisNo)) << adlar[i].toStdString();
        EXPECT_TRUE(metin.contains(u"İZMİR ŞUBE DEPOSU"_s)) << adlar[i].toStdString();
        // The slips show their lines; the second also the pair of journal rows per line.
        EXPECT_EQ(metin.count(u"Toz Şeker 25 kg"_s), i == 0 ? 1 : i == 1 ? 3 : 0) << metin.toStdString();
    }
}

} // namespace
