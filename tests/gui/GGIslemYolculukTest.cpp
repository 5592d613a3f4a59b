// The income and expense entry and payment forms on the display, opened from the expense list
// (menu 452) with its buttons: an expense entered with the card picked and the amount typed, paid
// in part through the cash box, and Esc over a typed payment dropping it on "Hayır".
#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGIslemTestSupport.h"
#include "gelirgider/GelirGiderEkranlari.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

class GGIslemYolculuk : public GGIslemDb {
protected:
    void SetUp() override
    {
        GGIslemDb::SetUp();
        // The real windows, shown as the program shows them; the card picker answered by the test.
        m_kayit = EkranKaydi();
        fnk_GelirGiderEkranlariniKaydet(EkranKaydi());
        GelirGiderGirisleri().fnkGGKartSec = [this](int) {
            TGGKartSecim s;
            s.cbSecimOK = true;
            s.satir = fnk_GGKart(secilecekKart);
            return s;
        };
        giris().pencereGoster = nullptr;
        odeme().pencereGoster = nullptr;
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmGG_Giderler().AdoGGHareket.close();
        EkranKaydi() = m_kayit;
        GGIslemDb::TearDown();
    }
    // The list's button `ad` on the row `id`.
    static void satirda(int id, const char* ad)
    {
        TfrmGG_Giderler& l = frmGG_Giderler();
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.AdoGGHareket.locate(u"CARIHAREKETID"_s, id); }, 3000));
        gui::tikla(c<QToolButton>(l, ad));
    }
    static QStringList satirlar()
    {
        return queryRows(conn(),
            u"SELECT ODEMEYAPILANHAREKETID, ISLEMKODU, CARIID, KASABANKAID, BORC, ALACAK, ACIKLAMA FROM "_s + tablo()
                + u" ORDER BY CARIHAREKETID"_s);
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(GGIslemYolculuk, AnExpenseIsEnteredAndPaidInPart)
{
    const int cari = cariEkle(u"Enerji Dağıtım A.Ş."_s);
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    secilecekKart = kart(u"ELEKTRİK"_s, 1, cari);

    Dialogs::ScriptedAnswers cevap;
    fnkMenuSEC(452);
    TfrmGG_Giderler& liste = frmGG_Giderler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    gui::modalda([&](QDialog& d) {
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTarih")));
        gui::tikla(c<QPushButton>(d, "btnKartSec"));
        EXPECT_EQ(c<QLineEdit>(d, "edtStokAdi")->text(), u"ELEKTRİK"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtAciklama")->text(), u"ELEKTRİK"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtAciklama"), u"Mart faturası"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"1000"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_FALSE(d.isVisible());
    });
    gui::tikla(c<QToolButton>(liste, "btnYeniEkle"));
    const int girisId = sonHareket();
    EXPECT_EQ(satirlar(), QStringList { u"0|1|%1|0|0|1000|Mart faturası"_s.arg(cari) });

    // Esc over a typed amount, "Hayır": nothing is written.
    {
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        gui::modalda([&](QDialog& d) {
            gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"90"_s);
            gui::tus(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        satirda(girisId, "btnOdemeYap");
        EXPECT_EQ(hayir.texts(), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
        EXPECT_EQ(satirlar().size(), 1);
    }

    gui::modalda([&](QDialog& d) {
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTutar")));
        // The open amount, in the box that has the focus as a plain amount.
        EXPECT_EQ(c<QLineEdit>(d, "edtTutar")->text(), u"1000,00"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtBagliAciklama")->text(), u"Mart faturası"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"400"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_FALSE(d.isVisible());
    });
    satirda(girisId, "btnOdemeYap");
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(satirlar(),
        (QStringList { u"0|1|%1|0|0|1000|Mart faturası"_s.arg(cari),
            u"%1|0|%2|%3|400|0|ELEKTRİK ÖDEME"_s.arg(girisId).arg(cari).arg(kasa) }));
    EXPECT_EQ(kasaBakiye(kasa), -400);

    // The entry now shows what was paid and what is open.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLineEdit>(d, "edtToplamOdeme")->text(), u"400,00"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtKalanOdeme")->text(), u"600,00"_s);
        gui::tikla(c<QPushButton>(d, "btnKapat"));
    });
    satirda(girisId, "btnDuzelt");
}

} // namespace
