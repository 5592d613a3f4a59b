// The retail payment dialog and line editor on the display, opened from a stored sale that the
// sales list (602) brings back into the point-of-sale window: F7 opens the card payment, typed
// over and saved by "KAYDET"; "ÜRÜN EKLE" opens the line editor, a line added by its barcode and
// Enter, its quantity typed, "DEVAM " and the result page.
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/PerkHareketEkleDuzeltU.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "belge/perakende/PerkSatisU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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
        m_kayit = EkranKaydi();
        ASSERT_TRUE(KasiyerOturumu().fnk_GirisYap(u"wjqz"_s, u"wjqz"_s));
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        frmPerkSatisListe().tmrArama->stop();
        frmPerkSatisListe().adoPerkSatisList.close();
        if (TfrmPerkSatis* f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s)) {
            f->tmrToplam->stop();
            f->tmrButon->stop();
        }
        ana.reset();
        KasiyerOturumu().fnk_Kapat();
        EkranKaydi() = m_kayit;
        for (db::Dataset* d : { &frmPerkOdemeYap().adoFatura, &frmPerkOdemeYap().adoOdeme,
                 &frmPerkOdemeYap().adoOdenen, &frmPerkOdemeYap().adoOncekiOdemeler, &frmPerkOdemeYap().adoKasaBanka,
                 &frmPerkHareketEkleDuzelt().adoBaslik, &frmPerkHareketEkleDuzelt().adoHareket })
            d->close();
        PerakendeEkranTest::TearDown();
    }

    // The sale reopened from the sales list (602) with " DÜZELT ": the sale window in front.
    TfrmPerkSatis* satisiAc()
    {
        fnkMenuSEC(602);
        TfrmPerkSatisListe& liste = frmPerkSatisListe();
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste.adoPerkSatisList.active(); }, 3000));
        EXPECT_TRUE(gui::etkinlestir(&ana->ana));
        if (!liste.adoPerkSatisList.locate(u"FATURAID"_s, satisId))
            return nullptr;
        gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
        TfrmPerkSatis* f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s);
        if (!f || !QTest::qWaitFor([f] { return f->isVisible(); }, 2000))
            return nullptr;
        EXPECT_EQ(f->parentWidget(), ana->sayfalar()->currentWidget());
        EXPECT_EQ(c<QLineEdit>(*f, "edtEvrakNo")->text(), u"000001"_s);
        return f;
    }

    std::unique_ptr<gui::AnaPencere> ana;
    int kasiyer = 0, satisId = 0, cay = 0;

private:
    TEkranKaydi m_kayit;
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
    TfrmPerkSatis* f = satisiAc();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QPushButton>(*f, "btnNakitTahsilat")->isEnabled(); }, 2000));
    // Keys go to the active window: the user's click into the barcode box.
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    gui::tikla(c<QLineEdit>(*f, "edtBarkod"));
    ASSERT_TRUE(gui::odakta(c<QLineEdit>(*f, "edtBarkod")));
    gui::tus(Qt::Key_F7);
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ODEMEKODU, KASABANKAID, TUTAR, ALACAK, ACIKLAMA FROM "_s + tablo()
                      + u" WHERE BAGLI_ODENENFATURAID=? AND SILINDI=False"_s,
                  { satisId }),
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
    TfrmPerkSatis* f = satisiAc();
    ASSERT_NE(f, nullptr);
    gui::tikla(c<QPushButton>(*f, "btnUrunEkle"));
    EXPECT_TRUE(sonuc);
    EXPECT_EQ(cevap.texts(), QStringList { u"İşlemi Kaydetmek İstiyor musunuz?\r"_s });
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKID, MIKTAR, BFIYAT, HAREKETTURKODU FROM "_s + tablo() + u" WHERE FATURAID=?"_s,
                  { satisId }),
        QStringList { u"%1|3|150|7"_s.arg(cay) });
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble(), 450);
}

} // namespace
