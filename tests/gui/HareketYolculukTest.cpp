// The entry forms on the display, reached as the user does: the movement entry opened from the
// account movements' (menu 102) " BORÇ ALACAK EKLE", walked with Enter and saved with it; the cash
// book's (menu 203) new row through the collection form; and Esc dropping what was typed on "Hayır".
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/CariHarGiris.h"
#include "cari/CariHareketU.h"
#include "cari/HareketEditorleri.h"
#include "cari/KasaBankaOdemeU.h"
#include "cari/KasaDefteriU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/cari/KasaTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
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
    fnkMenuSEC(203);
    TfrmKasaDefteri* defter = &frmKasaDefteri();
    ASSERT_TRUE(QTest::qWaitFor([defter] { return defter->isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([defter] { return defter->adoGirenKasa.active(); }, 3000));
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

} // namespace
