// The cheque form on the display: a received cheque, picked in the cheque portfolio (menu 551) and
// opened with " DÜZELT" through the movement router, is collected through the cash box. Enter walks
// the entry boxes to " KAYDET"; the save is refused until a box is picked from the "ÖDEME YERİ
// SEÇİN" list, then the result page shows and the box holds the money. "CİRO ET" leads to the
// endorsement page, and leaving it keeps the stored cheque as it was.
#include "cari/HareketEditorleri.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/KagitEkleDuzeltU.h"
#include "ceksenet/PortfoyU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/ceksenet/CekSenetDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using gui::c;

class SenetFormYolculuk : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_KagitFormlariKaydet(EkranKaydi());
        fnk_PortfoyKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmCekSenetIslem& f = frmCekIslem();
        f.close();
        for (db::Dataset* d : { &f.fdAnaCariKart, &f.fdCariKart, &f.adoSenetIslem, &f.hsbCariBakiye })
            d->close();
        EkranKaydi() = m_kayit;
        HareketEditorleri() = m_editorler;
        CekSenetGirisleri() = m_girisler;
        CekSenetDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler = HareketEditorleri();
    TCekSenetGirisleri m_girisler = CekSenetGirisleri();
};

TEST_F(SenetFormYolculuk, CekKasadanTahsilEdilirCirodanVazgecilir)
{
    const int a = cariEkle(u"ALICI A.Ş."_s);
    const int kasa = kasaBankaEkle(u"MERKEZ KASA"_s, kbtKasa);
    const int r = kagitEkle(a, kCek, 1, 500, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"C-1"_s } });
    fnkMenuSEC(551);
    TfrmCekSenetIslem& f = frmCekIslem();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&f, r] {
        return f.adoSenetIslem.active() && f.adoSenetIslem.fieldByName(u"CARIHAREKETID"_s)->asInteger() == r;
    }, 3000));

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLabel>(d, "lblBaslik")->text(), u"ÇEK EKLE DÜZELT"_s);
        EXPECT_EQ(c<QLabel>(d, "lblUnvan")->text(), u"ALICI A.Ş."_s);
        // Enter walks date, time, number, description and amount, then lands on " KAYDET".
        ASSERT_TRUE(gui::odakta(c<QWidget>(d, "edtTarih")));
        for (int i = 0; i < 5; ++i)
            gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QPushButton>(d, "btnKaydet")));
        gui::tikla(c<QRadioButton>(d, "rbOdeme1"));
        EXPECT_TRUE(c<QWidget>(d, "pnlOdemeYeri")->isVisible());
        EXPECT_EQ(c<QRadioButton>(d, "rbTaraf1")->text(), u"NAKİT TAHSİLAT"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtOdemeTarihi"), u"14.02.2026"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        auto* kutu = c<QWidget>(d, "cbKasaBanka");
        gui::tikla(kutu);
        gui::tus(Qt::Key_Down);
        gui::tus(Qt::Key_Return);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_TRUE(c<QLabel>(d, "lblSonuc")->isVisible());
        gui::tikla(c<QPushButton>(d, "btnSonucKapat"));
    });
    gui::tikla(c<QToolButton>(f, "btnDuzelt"));
    EXPECT_EQ(cevap.texts(), QStringList { u"HATA: KASA seçilmemiş."_s });
    EXPECT_EQ(deger(r, u"ODEMEKODU"_s).toInt(), 1);
    EXPECT_EQ(deger(r, u"KASABANKAID"_s).toInt(), kasa);
    EXPECT_EQ(deger(r, u"KASABANKAADI"_s).toString(), u"MERKEZ KASA"_s);

    // Back into the portfolio, then "CİRO ET": the endorsement page, left with " KAPAT".
    conn().exec(u"UPDATE "_s + tablo() + u" SET ODEMEKODU=0, KASABANKAID=0 WHERE CARIHAREKETID=?"_s, { r });
    const QStringList once = tabloResmi(tablo());
    bool acildi = false;
    gui::modalda([&](QDialog& d) {
        acildi = true;
        gui::tikla(c<QRadioButton>(d, "rbOdeme10"));
        EXPECT_EQ(c<QRadioButton>(d, "rbTaraf0")->text(), u"VERİLEN ÇEK (BORC)"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_EQ(c<QStackedWidget>(d, "pcMain")->currentWidget()->objectName(), u"tsCiro"_s);
        EXPECT_TRUE(c<QWidget>(d, "edtKarsiUnvan")->isVisible());
        gui::tikla(c<QPushButton>(d, "btnCiroKapat"));
    });
    gui::tikla(c<QToolButton>(f, "btnDuzelt"));
    EXPECT_TRUE(acildi);
    EXPECT_EQ(cevap.texts().size(), 1) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tabloResmi(tablo()), once);
}

} // namespace
