// The entry forms on the display: the movement entry walked with Enter and saved with it, the
// cash book's new row through the collection form, and Esc dropping what was typed on "Hayır".
#include "cari/CariHarEkleDuzeltU.h"
#include "cari/KasaBankaOdemeU.h"
#include "cari/KasaDefteriU.h"
#include "core/ui/Dialogs.h"
#include "platform/ui/DataGrid.h"
#include "tests/cari/KasaTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using gui::c;

class HareketYolculuk : public KasaDbTest {
protected:
    void TearDown() override
    {
        defter.reset();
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

    std::unique_ptr<TfrmKasaDefteri> defter;
};

TEST_F(HareketYolculuk, TheMovementEntryIsWalkedWithEnterAndSaved)
{
    const int cari = kartEkle(u"Demir Ticaret"_s);
    TfrmCariHar_EkleDuzelt& giris = frmCariHar_EkleDuzelt();

    // Esc over a typed description, "Hayır": nothing is written.
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        gui::modalda([&](QDialog& d) {
            gui::kutuyaYaz(c<QLineEdit>(d, "edtAciklama"), u"Kira farkı"_s);
            gui::tus(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        giris.fnk_CHHAR_EKLE(cari);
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
    const tfCariHarInfo r = giris.fnk_CHHAR_EKLE(cari);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_GT(r.ch_CariHareketID, 0);
    EXPECT_EQ(satirlar(), QStringList { u"%1|0|0|750|0|750|Kira farkı"_s.arg(cari) });
}

TEST_F(HareketYolculuk, TheCashBooksNewRowGoesThroughTheCollectionFormAndShows)
{
    const int kasa = kasaBankaEkle(u"Merkez Kasa"_s);
    defter = std::make_unique<TfrmKasaDefteri>();
    defter->resize(1280, 800);
    defter->fnk_FormShow1(kasa, kbtKasa, faitDefault);
    ASSERT_TRUE(gui::etkinlestir(defter.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return defter->adoGirenKasa.active(); }, 3000));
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
