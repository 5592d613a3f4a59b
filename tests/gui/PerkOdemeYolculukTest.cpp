// The retail payment dialog and line editor on the display: a card payment typed over and saved by
// "KAYDET"; a line added by its barcode and Enter, its quantity typed, "DEVAM " and the result page.
#include "belge/perakende/PerkHareketEkleDuzeltU.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "core/ui/Dialogs.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using gui::c;

class PerkOdemeYolculuk : public PerakendeEkranTest {
protected:
    void SetUp() override
    {
        PerakendeEkranTest::SetUp();
        kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        satisId = satisEkle(kasiyer);
        cay = perakendeKarti(u"Çay 1 kg"_s, u"8690000000017"_s, 150);
    }
    void TearDown() override
    {
        for (db::Dataset* d : { &frmPerkOdemeYap().adoFatura, &frmPerkOdemeYap().adoOdeme,
                 &frmPerkOdemeYap().adoOdenen, &frmPerkOdemeYap().adoOncekiOdemeler, &frmPerkOdemeYap().adoKasaBanka,
                 &frmPerkHareketEkleDuzelt().adoBaslik, &frmPerkHareketEkleDuzelt().adoHareket })
            d->close();
        PerakendeEkranTest::TearDown();
    }

    int kasiyer = 0, satisId = 0, cay = 0;
};

TEST_F(PerkOdemeYolculuk, ACardPaymentIsTypedOverAndSaved)
{
    const int pos = kasaEkle(u"POS Ziraat"_s, 3);
    satisKalemi(satisId, cay, 1, 100);
    bool kapandi = false;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmPerkOdemeYap"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbOdemeSekli")->currentText(), u"Kredi Kartı (POS)"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbKasaBanka")->currentText(), u"POS Ziraat"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"40"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        kapandi = !d.isVisible();
    });
    Dialogs::ScriptedAnswers cevap;
    const int id = PerakendeGirisleri().fnk_SatisOdeme(satisId, 3, 0, faitYeniEkle);
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_GT(id, 0);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ODEMEKODU, KASABANKAID, TUTAR, ALACAK, ACIKLAMA FROM "_s + tablo()
                      + u" WHERE CARIHAREKETID=?"_s,
                  { id }),
        QStringList { u"3|%1|40|40|000001 NOLU PERAKENDE ÖDEMESİ"_s.arg(pos) });
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_ODENENTUTAR"_s).toDouble(), 40);
}

TEST_F(PerkOdemeYolculuk, ALineIsAddedByItsBarcode)
{
    bool sonuc = false;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmPerkHareketEkleDuzelt"_s);
        QWidget* barkod = c<QWidget>(d, "edtBarkod");
        EXPECT_TRUE(gui::odakta(barkod));
        gui::yaz(u"8690000000017"_s);
        gui::tus(Qt::Key_Return);
        QWidget* miktar = c<QWidget>(d, "edtMiktar");
        EXPECT_TRUE(gui::odakta(miktar));
        gui::kutuyaYaz(miktar, u"3"_s);
        EXPECT_EQ(c<QLabel>(d, "lblTutar")->text(), u"450,00"_s);
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        sonuc = c<QLabel>(d, "lblSonuc")->isVisible();
        EXPECT_EQ(c<QLabel>(d, "lblSonucStok")->text(), u"Çay 1 kg"_s);
        gui::tikla(c<QPushButton>(d, "btnSonucKapat"));
    });
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    PerakendeGirisleri().fnk_HarEKLE(satisId);
    EXPECT_TRUE(sonuc);
    EXPECT_EQ(cevap.texts(), QStringList { u"İşlemi Kaydetmek İstiyor musunuz?\r"_s });
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKID, MIKTAR, BFIYAT, HAREKETTURKODU FROM "_s + tablo() + u" WHERE FATURAID=?"_s,
                  { satisId }),
        QStringList { u"%1|3|150|7"_s.arg(cay) });
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble(), 450);
}

} // namespace
