// The retail payment dialog and line editor on the display, opened from a stored sale that the
// sales list (602) brings back into the point-of-sale window: F7 opens the card payment, typed
// over and saved by "KAYDET"; "ÜRÜN EKLE" opens the line editor, a line added by its barcode and
// Enter, its quantity typed, "DEVAM " and the result page; a pack chosen in the line editor sells
// at the price of its pieces; a sale turned into an invoice ("Cari Karta Aktar") after a sale
// invoice took the counter's next number by hand.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/PerkHareketEkleDuzeltU.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "belge/perakende/PerkSatisU.h"
#include "cari/CariSEC1U.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/LookupComboBox.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

// Each test starts from one stored sale, a logged-in cashier and a live main window, and ends with
// the shared forms' timers stopped and datasets closed. The forms are reached through global
// accessors, so whatever a test leaves running in them would carry over into the next one.
class PerkOdemeYolculuk : public PerakendeEkranTest {
protected:
    void SetUp() override
    {
        PerakendeEkranTest::SetUp();
        kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        satisId = satisEkle(kasiyer);
        cay = perakendeKarti(u"Çay 1 kg"_s, u"8690000000017"_s, 150);
        // Copied before the main window is built, so that TearDown can put the screen registry
        // back as it was before this test.
        m_kayit = EkranKaydi();
        // A failed login leaves SetUp here with ana still null; the test body is then skipped, but
        // TearDown runs all the same and its reset of a null pointer does nothing.
        ASSERT_TRUE(KasiyerOturumu().fnk_GirisYap(u"wjqz"_s, u"wjqz"_s));
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // Timers stop and the list closes while the window and the database are still there; a
        // late tick would otherwise work on a screen being taken down.
        frmPerkSatisListe().tmrArama->stop();
        frmPerkSatisListe().adoPerkSatisList.close();
        // Looked up by name instead of through the accessor, as a test that failed early may have
        // no sale window to stop.
        if (TfrmPerkSatis* f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s)) {
            f->tmrToplam->stop();
            f->tmrButon->stop();
        }
        // The window goes first, then the login and the registry it was used with.
        ana.reset();
        KasiyerOturumu().fnk_Kapat();
        EkranKaydi() = m_kayit;
        // The payment and line editor datasets belong to forms that outlive the test, so they are
        // closed before the base class takes its fixture down.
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
        // Visibility and data are awaited separately: the page can be in front before its dataset
        // has been opened.
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste.adoPerkSatisList.active(); }, 3000));
        EXPECT_TRUE(gui::etkinlestir(&ana->ana));
        // " DÜZELT " acts on the list's current row, so the cursor is moved to the stored sale
        // first. A null return lets the caller stop with its own ASSERT.
        if (!liste.adoPerkSatisList.locate(u"FATURAID"_s, satisId))
            return nullptr;
        gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
        TfrmPerkSatis* f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s);
        if (!f || !QTest::qWaitFor([f] { return f->isVisible(); }, 2000))
            return nullptr;
        // The sale window must sit in the page in front, not float by itself, and must carry the
        // stored sale's number.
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
    // The handler is set up before the key press that opens the dialog, because a modal dialog
    // holds the caller until it closes. The checks on the dialog therefore stand above the steps
    // that lead to it.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmPerkOdemeYap"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbOdemeSekli")->currentText(), u"Kredi Kartı (POS)"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbKasaBanka")->currentText(), u"POS Ziraat"_s);
        // The sale is 1 x 100, so 40 is a part payment and differs from the full amount due; the
        // stored row can only show 40 if the typed value was used.
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"40"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        // Stays false both when the dialog never opened and when saving left it open, so the check
        // after F7 covers both.
        kapandi = !d.isVisible();
    });
    // No answers are scripted: this payment is expected to raise no message at all, which the
    // empty text list confirms.
    Dialogs::ScriptedAnswers cevap;
    TfrmPerkSatis* f = satisiAc();
    ASSERT_NE(f, nullptr);
    // The payment buttons are not enabled at once after the sale is reopened; F7 is pressed only
    // when they are.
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
    // The payment must also reach the sale's header, not just its own row.
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_ODENENTUTAR"_s).toDouble(), 40);
}

TEST_F(PerkOdemeYolculuk, ALineIsAddedByItsBarcode)
{
    bool sonuc = false;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmPerkHareketEkleDuzelt"_s);
        QWidget* barkod = c<QWidget>(d, "edtBarkod");
        // The barcode box has the focus on opening, so the digits are typed without a click.
        EXPECT_TRUE(gui::odakta(barkod));
        gui::yaz(u"8690000000017"_s);
        gui::tus(Qt::Key_Return);
        QWidget* miktar = c<QWidget>(d, "edtMiktar");
        // Enter on the barcode finds the item and moves on to the quantity; 3 at 150 then gives
        // 450,00.
        EXPECT_TRUE(gui::odakta(miktar));
        gui::kutuyaYaz(miktar, u"3"_s);
        EXPECT_EQ(c<QLabel>(d, "lblTutar")->text(), u"450,00"_s);
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        // Read before the result page is closed, since the label can't be visible once the dialog
        // has gone.
        sonuc = c<QLabel>(d, "lblSonuc")->isVisible();
        EXPECT_EQ(c<QLabel>(d, "lblSonucStok")->text(), u"Çay 1 kg"_s);
        gui::tikla(c<QPushButton>(d, "btnSonucKapat"));
    });
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    TfrmPerkSatis* f = satisiAc();
    ASSERT_NE(f, nullptr);
    gui::tikla(c<QPushButton>(*f, "btnUrunEkle"));
    EXPECT_TRUE(sonuc);
    // Exactly one question, the one before saving, which the scripted "yes" answers.
    EXPECT_EQ(cevap.texts(), QStringList { u"İşlemi Kaydetmek İstiyor musunuz?\r"_s });
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKID, MIKTAR, BFIYAT, HAREKETTURKODU FROM "_s + tablo() + u" WHERE FATURAID=?"_s,
                  { satisId }),
        QStringList { u"%1|3|150|7"_s.arg(cay) });
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble(), 450);
}

// "SU 0,5 LT" at 7,25 a bottle, its pack of 12 chosen in the line editor: the pack costs 87,00,
// and 2 packs are 24 bottles at 7,25, 174,00.
TEST_F(PerkOdemeYolculuk, APackChosenInTheLineEditorSellsAtItsPiecesPrice)
{
    const int su = perakendeKarti(u"SU 0,5 LT"_s, u"8690000000024"_s, 7.25);
    // The pack is a further unit of the item with factor 12 and operation "X": one pack is 12 x 1
    // bottles.
    satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
        { { u"BAGLI_STOKID"_s, su }, { u"STOKBIRIM"_s, u"PAKET"_s }, { u"STOKBIRIMKODU"_s, u"PA"_s },
            { u"KATSAYI_ISLEMKODU"_s, u"X"_s }, { u"KATSAYI"_s, 12 }, { u"SILINDI"_s, false } });
    bool devam = false;
    gui::modalda([&](QDialog& d) {
        gui::yaz(u"8690000000024"_s);
        gui::tus(Qt::Key_Return);
        auto* fiyat = c<QLineEdit>(d, "edtBFiyat");
        EXPECT_EQ(fiyat->text(), u"7,25"_s);
        auto* birim = c<ui::LookupComboBox>(d, "cbBirim");
        gui::tikla(birim);
        // The arrow and Enter keys must reach the open list, so the popup is awaited before they
        // are sent.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        gui::tus(Qt::Key_Down);
        gui::tus(Qt::Key_Return);
        EXPECT_EQ(birim->currentText(), u"PAKET"_s);
        // Choosing the pack reprices the line: 12 x 7,25 = 87,00.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fiyat->text() == u"87,00"_s; }, 2000)) << fiyat->text().toStdString();
        gui::kutuyaYaz(c<QWidget>(d, "edtMiktar"), u"2"_s);
        EXPECT_EQ(c<QLabel>(d, "lblTutar")->text(), u"174,00"_s);
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        devam = c<QLabel>(d, "lblSonuc")->isVisible();
        gui::tikla(c<QPushButton>(d, "btnSonucKapat"));
    });
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    TfrmPerkSatis* f = satisiAc();
    ASSERT_NE(f, nullptr);
    gui::tikla(c<QPushButton>(*f, "btnUrunEkle"));
    EXPECT_TRUE(devam);
    // The line is stored in both units: 2 packs at 87 as chosen, and 2 x 12 = 24 bottles at 7.25.
    // Both pairs give 174, the header's net.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKBIRIM2, MIKTAR, BFIYAT, MIKTAR2, BFIYAT2 FROM "_s + tablo() + u" WHERE FATURAID=?"_s,
                  { satisId }),
        QStringList { u"PAKET|24|7.25|2|87"_s });
    EXPECT_DOUBLE_EQ(baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble(), 174);
}

// A sale invoice saved with 000002 typed over the form's 000001, then "Cari Karta Aktar" on a sale:
// the sale takes 000003, not the counter's 000002 a second time; its window closes without asking
// and its page goes, the invoice form showing it.
TEST_F(PerkOdemeYolculuk, ASaleTurnedIntoAnInvoicePassesOverATypedNumberAndClosesWithoutAsking)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Ege Gıda"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    satisKalemi(satisId, cay, 1, 100);
    // The selector's hook is shared by all its uses, so the earlier one is kept and put back at
    // the end.
    const TfrmCariSEC1::Gosterici secici = TfrmCariSEC1::gosterici();
    // Takes the place of a user in the customer selector: search, go to the customer's row, apply
    // the choice.
    TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };

    fnkMenuSEC(403);
    TfrmFaturaGiris& fatura = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fatura.isVisible(); }, 3000));
    auto* cariSec = c<QToolButton>(fatura, "btnCariSec");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cariSec->isEnabled(); }, 2000));
    gui::menudenSec(cariSec, u"Cari Kart Seç"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fatura.cariId() == cari; }, 3000));
    auto* evrakNo = c<QLineEdit>(fatura, "edtEvrakNo");
    // Typed by hand, so the number is used up without the counter having handed it out.
    gui::kutuyaYaz(evrakNo, u"000002"_s);
    gui::tikla(c<QToolButton>(fatura, "btnKaydetBaslik"));
    const int elle = fatura.faturaId();
    ASSERT_GT(elle, 0);
    EXPECT_EQ(baslikDegeri(elle, u"EVRAKNO"_s).toString(), u"000002"_s);

    TfrmPerkSatis* f = satisiAc();
    ASSERT_NE(f, nullptr);
    // The transfer may destroy the sale window; the guarded pointer then turns null, where the raw
    // one would dangle.
    const QPointer<TfrmPerkSatis> satisPenceresi(f);
    const int sayfalar = ana->sayfalar()->count();
    // The sale window has its own hook for choosing the customer, separate from the selector used
    // by the invoice form.
    f->cariSec = [cari] { return std::optional<TCariSecimi> { TCariSecimi { cari, u"Ege Gıda"_s, u"TRY"_s } }; };
    // Marks how many dialogs have been shown so far, so that only those raised by the transfer are
    // searched for the closing question.
    const int sorulanlar = int(cevap.shown().size());
    gui::menudenSec(c<QToolButton>(*f, "btnMenu"), u"Cari Karta Aktar"_s);

    // The sale's own record becomes the invoice: same id, new movement type and new number.
    EXPECT_EQ(baslikDegeri(satisId, u"HAREKETTURKODU"_s).toInt(), 2);
    EXPECT_EQ(baslikDegeri(satisId, u"EVRAKNO"_s).toString(), u"000003"_s);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT EVRAKNO FROM "_s + baslikTablosu()
                      + u" WHERE HAREKETTURKODU=2 AND ISLEMKODU=0 AND SILINDI=0 ORDER BY EVRAKNO"_s),
        (QStringList { u"000002"_s, u"000003"_s }));
    for (const QString& t : cevap.texts().mid(sorulanlar))
        EXPECT_FALSE(t.contains(u"Kapatmak istiyor musunuz?"_s)) << t.toStdString();
    EXPECT_EQ(ana->sayfalar()->count(), sayfalar - 1);
    // Either outcome counts as closed: the window is destroyed, or it lives on without a page. The
    // null test comes first.
    EXPECT_TRUE(!satisPenceresi || ana->ana.fnk_TabFind(satisPenceresi) == nullptr);
    // The invoice form, still open from the first invoice, is reused and moves from that record to
    // the converted sale.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fatura.faturaId() == satisId; }, 3000));
    EXPECT_EQ(evrakNo->text(), u"000003"_s);
    EXPECT_EQ(ana->sayfalar()->currentWidget(), ana->ana.fnk_TabFind(&fatura));
    gui::faturaFormunuBirak();
    TfrmCariSEC1::gosterici() = secici;
}

} // namespace
