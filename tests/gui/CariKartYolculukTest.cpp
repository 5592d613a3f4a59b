// The account list and card on the display: the list opened from the menu (101) into the main
// window's page, a new card typed box by box with clicks, Tab and Enter, its duplicate questions,
// saved and found in the list; the found card taking the place of the typed one; and Esc over
// typed changes.
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariListeleU.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using gui::c;

class CariKartYolculuk : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_CariListeKaydet(EkranKaydi());
        fnk_CariKartKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmCariListele().close();
        frmCariListele().adoCariList.close();
        EkranKaydi() = m_kayit;
        TfrmCariEkleDuzelt& k = frmCariEkleDuzelt();
        for (db::Dataset* d : { &k.adoCari, &k.adoHareket, &k.adoBakiye, &k.adoGrup })
            d->close();
        KasaDbTest::TearDown();
    }

    static QString kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0).toString() : u"<yok>"_s;
    }
    static int kartSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"ChKart"_s);
        return st->next() ? st->value(0).toInt() : -1;
    }

    // The list opened from the menu, on screen with its first search done.
    void listeyiAc()
    {
        fnkMenuSEC(101);
        liste = &frmCariListele();
        ASSERT_TRUE(QTest::qWaitFor([this] { return liste->isVisible(); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoCariList.active(); }, 3000));
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TfrmCariListele* liste = nullptr;

private:
    TEkranKaydi m_kayit;
};

TEST_F(CariKartYolculuk, ANewCardTypedBoxByBoxIsSavedAndShownInTheList)
{
    const int var = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"CHKODUTXT"_s, u"K-001"_s }, { u"VERGINO"_s, u"1234567890"_s } });
    listeyiAc();
    Dialogs::ScriptedAnswers cevap;

    gui::modalda([&](QDialog& kart) {
        auto* kod = c<QLineEdit>(kart, "edtCariKodu");
        auto* unvan = c<QLineEdit>(kart, "edtUnvan");
        auto* adres = c<QLineEdit>(kart, "edtAdres");
        auto* ilce = c<QLineEdit>(kart, "edtIlce");
        auto* vergiNo = c<QLineEdit>(kart, "edtVergiNo");
        // Leaving a checked box for another checked box: each check runs once and the focus
        // stays where the user clicked.
        gui::kutuyaYaz(kod, u"K-100"_s);
        gui::kutuyaYaz(unvan, u"Demir Çelik A.Ş."_s);
        gui::kutuyaYaz(adres, u"Ostim OSB 1234. Cad. No:7"_s);
        EXPECT_EQ(unvan->text(), u"Demir Çelik A.Ş."_s);
        EXPECT_EQ(adres->text(), u"Ostim OSB 1234. Cad. No:7"_s);
        // Tab goes on in the tab order and typing lands there.
        gui::tus(Qt::Key_Tab);
        EXPECT_TRUE(gui::odakta(ilce));
        gui::yaz(u"Yenimahalle"_s);
        // A duplicate tax number kept with "Hayır": Enter goes on, the typed number stays.
        gui::kutuyaYaz(vergiNo, u"1234567890"_s);
        cevap.push(Dialogs::mrNo);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([vergiNo] { return !vergiNo->hasFocus(); }, 2000));
        EXPECT_EQ(vergiNo->text(), u"1234567890"_s);
        EXPECT_EQ(cevap.texts(),
            QStringList { u"Vergi No :1234567890\rDemir Ticaret İsimli Cari Kart ZATEN Kaydedilmiş!\r"
                          "BU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s });

        gui::tikla(c<QPushButton>(kart, "btnKaydet"));
        EXPECT_EQ(c<QStackedWidget>(kart, "pcMain")->currentWidget()->objectName(), u"tsSonuc"_s);
        // Nothing left unsaved: Esc closes at once.
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(kart.isVisible());
    });
    gui::tus(Qt::Key_F4);

    EXPECT_EQ(cevap.texts().size(), 1) << cevap.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(kartSayisi(), 2);
    const int id = liste->adoCariList.fieldByName(u"CARIID"_s)->asInteger();
    EXPECT_NE(id, var);
    EXPECT_EQ(kartDegeri(id, u"CHKODUTXT"_s), u"K-100"_s);
    EXPECT_EQ(kartDegeri(id, u"UNVAN"_s), u"Demir Çelik A.Ş."_s);
    EXPECT_EQ(kartDegeri(id, u"ADRES1"_s), u"Ostim OSB 1234. Cad. No:7"_s);
    EXPECT_EQ(kartDegeri(id, u"ILCE1"_s), u"Yenimahalle"_s);
    EXPECT_EQ(kartDegeri(id, u"VERGINO"_s), u"1234567890"_s);
    // The list stands on the saved card and shows it.
    auto* grid = c<ui::DataGrid>(*liste, "grdCariList");
    EXPECT_EQ(grid->displayText(liste->adoCariList.recNo(), u"UNVAN"_s), u"Demir Çelik A.Ş."_s);
}

TEST_F(CariKartYolculuk, EvetToADuplicateCodeBringsTheFoundCardAndTheFocusBack)
{
    const int var = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"CHKODUTXT"_s, u"K-001"_s } });
    listeyiAc();
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::modalda([&](QDialog& kart) {
        auto* kod = c<QLineEdit>(kart, "edtCariKodu");
        gui::kutuyaYaz(kod, u"K-001"_s);
        gui::tikla(c<QLineEdit>(kart, "edtUnvan"));
        EXPECT_EQ(cevap.texts().size(), 1);
        EXPECT_TRUE(gui::odakta(kod));
        EXPECT_EQ(c<QLineEdit>(kart, "edtUnvan")->text(), u"Demir Ticaret"_s);
        EXPECT_EQ(c<QLineEdit>(kart, "edtCariID")->text(), QString::number(var));
        // The found card is as stored: Esc closes without a question.
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(kart.isVisible());
    });
    gui::tus(Qt::Key_F4);
    EXPECT_EQ(cevap.texts().size(), 1);
    EXPECT_EQ(kartSayisi(), 1);
}

TEST_F(CariKartYolculuk, EscOrKapatOverTypedChangesAsksToSave)
{
    const int id = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"EPOSTA"_s, u"eski@demir.com.tr"_s } });
    listeyiAc();
    const QString soru = u"Değişiklikler kaydedilsin mi?"_s;
    const struct {
        bool kapatDugmesi;
        int cevap;
        const char16_t* yazilan;
        const char16_t* saklanan;
    } durumlar[] = {
        { false, Dialogs::mrNo, u"satis@demir.com.tr", u"eski@demir.com.tr" },
        { false, Dialogs::mrYes, u"satis@demir.com.tr", u"satis@demir.com.tr" },
        { true, Dialogs::mrYes, u"muhasebe@demir.com.tr", u"muhasebe@demir.com.tr" },
    };
    for (const auto& d : durumlar) {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrCancel, d.cevap };
        gui::modalda([&](QDialog& kart) {
            const auto kapat = [&] {
                if (d.kapatDugmesi)
                    gui::tikla(c<QPushButton>(kart, "btnKapat"));
                else
                    gui::tus(Qt::Key_Escape);
            };
            gui::kutuyaYaz(c<QLineEdit>(kart, "edtEPosta"), QString::fromUtf16(d.yazilan));
            kapat();
            EXPECT_TRUE(kart.isVisible()) << "İptal stays";
            kapat();
            EXPECT_FALSE(kart.isVisible());
        });
        gui::tus(Qt::Key_F6);
        EXPECT_EQ(cevap.texts(), (QStringList { soru, soru }));
        EXPECT_EQ(kartDegeri(id, u"EPOSTA"_s), QString::fromUtf16(d.saklanan));
    }
}

} // namespace
