// The entry forms on the display, reached as the user does: the movement entry opened from the
// account movements' (menu 102) " BORÇ ALACAK EKLE", walked with Enter and saved with it; the cash
// book's (menu 203) new row through the collection form; Esc dropping what was typed on "Hayır";
// and a save refused while a box holds an impossible date or an amount too long.
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/CariHarGiris.h"
#include "cari/CariSEC1U.h"
#include "cari/CariHareketU.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaDefteriU.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using gui::c;

class HareketYolculuk : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        m_kayit = EkranKaydi();
        m_girisler = CariHarGirisleri();
        m_editorler = HareketEditorleri();
        TEkranKaydi& k = EkranKaydi();
        fnk_CariHareketKaydet(k);
        fnk_CariHarEkleKaydet(k);
        fnk_KasaDefteriKaydet(k);
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmCariHareket& ch = frmCariHareket();
        ch.close();
        for (db::Dataset* d : { &ch.fdAnaCariKart, &ch.ADOHareketCH })
            d->close();
        TfrmKasaDefteri& kd = frmKasaDefteri();
        kd.close();
        for (db::Dataset* d : { &kd.adoGirenKasa, &kd.adoCikanKasa, &kd.fdHSBKasaBakiye, &kd.AdoKasaBankaList })
            d->close();
        EkranKaydi() = m_kayit;
        CariHarGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        TfrmCariHar_EkleDuzelt& h = frmCariHar_EkleDuzelt();
        for (db::Dataset* d : { &h.FDCariBul, &h.ADOHareketCH, &h.fdqBagliCariHar, &h.fdqAnaCariHarBul,
                 &h.FDKasaBankaList })
            d->close();
        TfrmKasaBankaOdeme& o = frmKasaBankaOdeme();
        for (db::Dataset* d : { &o.adoCariHar, &o.adoCari, &o.adoKasaBanka })
            d->close();
        KasaDbTest::TearDown();
    }

    static int kartEkle(const QString& unvan)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, unvan }, { u"PARABIRIMID"_s, u"TRY"_s } });
    }
    // The journal rows as "CARIID|KASABANKAID|ISLEMKODU|BORC|ALACAK|TUTAR|ACIKLAMA".
    static QStringList satirlar()
    {
        return queryRows(conn(),
            u"SELECT CARIID, KASABANKAID, ISLEMKODU, BORC, ALACAK, TUTAR, ACIKLAMA FROM "_s + tablo()
                + u" ORDER BY CARIHAREKETID"_s);
    }
    static QString sayfa(const QDialog& d)
    {
        return c<QStackedWidget>(d, "pcMain")->currentWidget()->objectName();
    }

    // The cash book (menu 203) on screen with its rows read; nullptr when it did not come up.
    static TfrmKasaDefteri* kasaDefteriAc()
    {
        fnkMenuSEC(203);
        TfrmKasaDefteri* defter = &frmKasaDefteri();
        const bool acik = QTest::qWaitFor([defter] { return defter->isVisible(); }, 2000)
            && QTest::qWaitFor([defter] { return defter->adoGirenKasa.active(); }, 3000);
        return acik ? defter : nullptr;
    }

    // The account movements' " BORÇ ALACAK EKLE".
    static void borcAlacakEkle(TfrmCariHareket& f)
    {
        QMenu* menu = c<QToolButton>(f, "btnYeniBA")->menu();
        ASSERT_NE(menu, nullptr);
        menu->findChild<QAction*>(u"mnBorcAlacakEkle"_s)->trigger();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TCariHarGirisleri m_girisler;
    THareketEditorleri m_editorler;
};

TEST_F(HareketYolculuk, TheMovementEntryIsWalkedWithEnterAndSaved)
{
    const int cari = kartEkle(u"Demir Ticaret"_s);
    fnkMenuSEC(102);
    TfrmCariHareket& f = frmCariHareket();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&f, cari] { return f.ADOHareketCH.active() && f.cariId() == cari; }, 3000));

    // Esc over a typed description, "Hayır": nothing is written.
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        gui::modalda([&](QDialog& d) {
            gui::kutuyaYaz(c<QLineEdit>(d, "edtAciklama"), u"Kira farkı"_s);
            gui::tus(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        borcAlacakEkle(f);
        EXPECT_EQ(cevap.texts(), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
        EXPECT_TRUE(satirlar().isEmpty());
    }

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTarih")));
        // Enter walks date, time and document number to the description.
        for (int i = 0; i < 3; ++i)
            gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QLineEdit>(d, "edtAciklama")));
        gui::yaz(u"Kira farkı"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTutar")));
        gui::yaz(u"750"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QPushButton>(d, "btnKaydet")));
        gui::tus(Qt::Key_Return);
        EXPECT_EQ(sayfa(d), u"tsSonuc"_s);
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    borcAlacakEkle(f);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(satirlar(), QStringList { u"%1|0|0|750|0|750|Kira farkı"_s.arg(cari) });
    // The statement stands on the saved row.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.ADOHareketCH.recordCount() == 1; }, 2000));
    EXPECT_GT(f.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), 0);
}

TEST_F(HareketYolculuk, TheCashBooksNewRowGoesThroughTheCollectionFormAndShows)
{
    const int kasa = kasaBankaEkle(u"Merkez Kasa"_s);
    TfrmKasaDefteri* defter = kasaDefteriAc();
    ASSERT_NE(defter, nullptr);
    auto* yeni = c<QToolButton>(*defter, "btnYeniEkle");

    // Typed and left with Esc, "Hayır": nothing is written.
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        gui::modalda([&](QDialog& d) {
            gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"90"_s);
            gui::tus(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        gui::tikla(yeni);
        EXPECT_EQ(cevap.texts(), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
        EXPECT_TRUE(satirlar().isEmpty());
    }

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTarih")));
        gui::kutuyaYaz(c<QLineEdit>(d, "edtAciklama"), u"Peşin satış"_s);
        gui::tikla(c<QRadioButton>(d, "rbTaraf1"));
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"1250"_s);
        // The amount's Enter goes to " DEVAM >", Enter on it turns the page.
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QPushButton>(d, "btnDevam")));
        gui::tus(Qt::Key_Return);
        EXPECT_EQ(sayfa(d), u"tsCari"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_EQ(sayfa(d), u"tsSonuc"_s);
        // The result page closes with Esc.
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    gui::tikla(yeni);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(satirlar(), QStringList { u"0|%1|1|0|1250|1250|Peşin satış"_s.arg(kasa) });

    // The book stands on the new row in its money-in side.
    db::Dataset& giren = defter->adoGirenKasa;
    ASSERT_TRUE(QTest::qWaitFor([&] { return giren.state() == db::RowSet::State::Browse && !giren.isEmpty(); }, 2000));
    EXPECT_EQ(c<ui::DataGrid>(*defter, "grdGiren")->displayText(giren.recNo(), u"ACIKLAMA"_s), u"Peşin satış"_s);
}

// A date the calendar lacks and a 13-digit amount stay in their boxes as typed; " KAYDET" names
// the box, brings its page back and gives it the focus, and writes nothing until both are right.
TEST_F(HareketYolculuk, TheCollectionFormRefusesToSaveWhileABoxHoldsARefusedText)
{
    const int kasa = kasaBankaEkle(u"Merkez Kasa"_s);
    TfrmKasaDefteri* defter = kasaDefteriAc();
    ASSERT_NE(defter, nullptr);

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        auto* tarih = c<QLineEdit>(d, "edtTarih");
        auto* tutar = c<QLineEdit>(d, "edtTutar");
        gui::kutuyaYaz(tarih, u"31.02.2026"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtAciklama"), u"Peşin satış"_s);
        EXPECT_EQ(tarih->text(), u"31.02.2026"_s); // kept for correcting
        gui::tikla(c<QRadioButton>(d, "rbTaraf1"));
        gui::kutuyaYaz(tutar, u"1234567890123"_s);
        EXPECT_EQ(tutar->text(), u"1234567890123"_s); // not cut to 12 digits
        // With ZELVO_EKRAN_GORUNTUSU set to a folder, the screen with the balloon is saved there.
        if (const QString klasor = qEnvironmentVariable("ZELVO_EKRAN_GORUNTUSU"); !klasor.isEmpty()) {
            QTest::qWait(200); // painted
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(klasor).filePath(u"tahsilat-reddedilen.png"_s));
        }
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        ASSERT_EQ(sayfa(d), u"tsCari"_s);

        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_TRUE(cevap.texts().back().startsWith(u"\"Kayıt Tarihi\" kutusunu düzeltin; kayıt yapılmadı."_s))
            << cevap.texts().back().toStdString();
        EXPECT_TRUE(cevap.texts().back().contains(u"31.02.2026"_s));
        EXPECT_EQ(sayfa(d), u"tsHareket"_s);
        EXPECT_TRUE(gui::odakta(tarih));
        EXPECT_TRUE(satirlar().isEmpty());

        gui::kutuyaYaz(tarih, u"28.02.2026"_s);
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        ASSERT_EQ(cevap.texts().size(), 2);
        EXPECT_TRUE(cevap.texts().back().startsWith(u"\"Tutar\" kutusunu düzeltin"_s))
            << cevap.texts().back().toStdString();
        EXPECT_TRUE(cevap.texts().back().contains(u"999.999.999.999,99"_s));
        EXPECT_TRUE(gui::odakta(tutar));
        EXPECT_EQ(tutar->text(), u"1234567890123"_s);
        EXPECT_TRUE(satirlar().isEmpty());

        gui::kutuyaYaz(tutar, u"1250"_s);
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_EQ(sayfa(d), u"tsSonuc"_s);
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    gui::tikla(c<QToolButton>(*defter, "btnYeniEkle"));
    EXPECT_EQ(cevap.texts().size(), 2) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(satirlar(), QStringList { u"0|%1|1|0|1250|1250|Peşin satış"_s.arg(kasa) });
    EXPECT_DOUBLE_EQ(queryRows(conn(), u"SELECT TARIH FROM "_s + tablo()).value(0).toDouble(),
        toJetDate(QDate(2026, 2, 28), QTime(0, 0)));
}

// "Borç/Alacak Ekle" from the menu (105) opens without an account: its panel alone, with the
// card's default picture and "CARİ SEÇ" in the focus, in a dialog no taller than they need; the
// account chosen there brings the movement pages, the full height and the date box's focus.
TEST_F(HareketYolculuk, TheMenusEntryStartsAtTheAccountChoiceAndGrowsWithTheAccount)
{
    const int cari = kartEkle(u"Demir Ticaret"_s);
    const TfrmCariSEC1::Gosterici secici = TfrmCariSEC1::gosterici();
    TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        gui::ekranResmi(d, u"cari-hareket-ekle-menu.png"_s);
        auto* sec = c<QPushButton>(d, "btnCariSec");
        EXPECT_TRUE(gui::odakta(sec));
        EXPECT_FALSE(c<QWidget>(d, "pnlHareket")->isVisible());
        EXPECT_FALSE(c<QLabel>(d, "imgResim")->pixmap().isNull());
        const int panelAlti = c<QWidget>(d, "pnlCari")->mapTo(&d, QPoint(0, c<QWidget>(d, "pnlCari")->height())).y();
        EXPECT_LT(d.height() - panelAlti, 120) << "an empty page under the account panel";
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&d] { return c<QWidget>(d, "pnlHareket")->isVisible(); }, 2000));
        EXPECT_EQ(c<QLabel>(d, "lblUnvan")->text(), u"Demir Ticaret"_s);
        EXPECT_EQ(d.height(), 640);
        EXPECT_TRUE(gui::odakta(c<QWidget>(d, "edtTarih")));
        gui::ekranResmi(d, u"cari-hareket-ekle-secildi.png"_s);
        d.reject();
    });
    fnkMenuSEC(105);
    TfrmCariSEC1::gosterici() = secici;
    EXPECT_TRUE(satirlar().isEmpty());
}

} // namespace
