// The stock card on the display, opened as the user opens it: a new card from the menu (303), typed
// with the keyboard, its duplicate code question, saved and found in the table; and a card of the
// stock list (menu 301) opened with " DÜZELT", an opening balance typed on its page and saved; the
// extra fields named in the settings window (5001) and shown so on the card.
#include "cari/kasa/KasaTestSupport.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokEkleDuzeltU.h"
#include "stok/StokListesiU.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using gui::c;

// Runs the card dialog from the program's own entry points and checks the outcome both on its
// widgets and in the StokKart table, read with plain SQL. The steps for a dialog are handed to
// gui::modalda before the call that opens it, and have run by the time that call returns, so
// database checks come after it. Questions are answered from Dialogs::ScriptedAnswers, whose
// texts() lists what was shown, in order. The fixture registers the card and list screens on top
// of a saved copy of the screen registry and undoes this afterwards.
class StokKartYolculuk : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        // Copied before the two registrations below, so that TearDown can put back a registry
        // without them.
        m_kayit = EkranKaydi();
        fnk_StokKartPenceresiKaydet(EkranKaydi());
        fnk_StokListesiKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmStokEkleDuzelt& k = frmStokEkleDuzelt();
        // The forms are still reachable after the main window is gone, so their datasets have to
        // be closed by hand; otherwise open result sets would carry over into the next test.
        for (db::Dataset* d : { &k.adoStok, &k.adoHareket, &k.adoGrup, &k.adoDepo })
            d->close();
        TfrmStokListesi& l = frmStokListesi();
        l.close();
        for (db::Dataset* d : { &l.adoStokList, &l.adoDepoDurum, &l.adoStokBakiye })
            d->close();
        EkranKaydi() = m_kayit;
        KasaDbTest::TearDown();
    }
    // Writes the row straight into the table, past the dialog and its checks. No barcode or price
    // is set here; a test that needs one adds it itself. The returned value serves as the card's
    // STOKID.
    static int kartEkle(const QString& ad, const QString& kod)
    {
        return satirEkle(AktifTabloOnEki + u"StokKart"_s,
            { { u"STOKADI"_s, ad }, { u"STOKKODUTXT"_s, kod }, { u"STOKBIRIM"_s, u"ADET"_s },
                { u"STOKBIRIMKODU"_s, u"C62"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    }
    // A placeholder cannot stand for a column name, so kolon is joined into the SQL text and must
    // be a column name written in the test; the id is bound. "<yok>" tells a missing row apart
    // from a stored empty value.
    static QString kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { id });
        return st->next() ? st->value(0).toString() : u"<yok>"_s;
    }
    // The dialog's steps are pages of pcMain, so the page's object name tells how far it got:
    // tsDevir is the opening balance page, tsSonuc the one reached after a successful save.
    static QString sayfa(QDialog& kart) { return c<QStackedWidget>(kart, "pcMain")->currentWidget()->objectName(); }
    // Gives 0 when no card has the code, which the tests read as "not saved".
    static int koduyla(const QString& kod)
    {
        auto st = conn().query(
            u"SELECT STOKID FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKKODUTXT=?"_s, { kod });
        return st->next() ? st->value(0).toInt() : 0;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(StokKartYolculuk, ANewCardIsTypedPastADuplicateCodeAndSaved)
{
    kartEkle(u"Beyaz Un"_s, u"UN-01"_s);
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& kart) {
        auto* kod = c<QLineEdit>(kart, "edtStokKodu");
        auto* ad = c<QLineEdit>(kart, "edtStokAdi");
        // The code box holds the keyboard from the start.
        EXPECT_TRUE(gui::odakta(kod));
        gui::yaz(u"UN-01"_s);
        // The answer has to be queued before Tab, because leaving the box is what raises the
        // question.
        cevap.push(Dialogs::mrNo);
        gui::tus(Qt::Key_Tab);
        EXPECT_EQ(cevap.texts(),
            QStringList { u"Kodu :UN-01 \rBeyaz Un İsimli STOK Kart ZATEN Kaydedilmiş!\r"
                          "BU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s });
        // "Hayır" keeps the typed code and gives the box the focus back to change it.
        EXPECT_TRUE(gui::odakta(kod));
        EXPECT_EQ(kod->text(), u"UN-01"_s);
        // Selects the old code so that the typed UN-02 replaces it instead of being added to
        // UN-01.
        QTest::keyClick(kod, Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"UN-02"_s);
        // Enter goes on box by box: barcode, then name.
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QLineEdit>(kart, "edtBarkod")));
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(ad));
        QTest::keyClick(ad, Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"Tam Buğday Unu"_s);
        gui::tikla(c<QPushButton>(kart, "btnKaydet"));
        EXPECT_EQ(sayfa(kart), u"tsSonuc"_s);
        // A save leaves the dialog open on its result page, so it still has to be closed; with
        // nothing left unsaved, Escape raises no question.
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(kart.isVisible());
    });
    fnkMenuSEC(303);
    const int id = koduyla(u"UN-02"_s);
    // Still the single duplicate question: the changed code, the save and the closing asked
    // nothing more.
    EXPECT_EQ(cevap.texts().size(), 1);
    ASSERT_NE(id, 0);
    EXPECT_EQ(kartDegeri(id, u"STOKKODUTXT"_s), u"UN-02"_s);
    EXPECT_EQ(kartDegeri(id, u"STOKADI"_s), u"Tam Buğday Unu"_s);
    // The unit and STOKTURKODU were not typed in the steps above, so these two lines check the
    // values a new card gets by itself.
    EXPECT_EQ(kartDegeri(id, u"STOKBIRIM"_s), u"ADET"_s);
    EXPECT_EQ(kartDegeri(id, u"STOKTURKODU"_s), u"0"_s);
}

TEST_F(StokKartYolculuk, KapatOverATypedCardAsksAndKeepsWhatTheAnswerSays)
{
    const QString soru = u"Değişiklikler kaydedilsin mi?"_s;
    const struct {
        int cevap;
        bool saklanir;
    } durumlar[] = { { Dialogs::mrNo, false }, { Dialogs::mrYes, true } };
    for (const auto& d : durumlar) {
        // The passes use different codes, so a card saved in one cannot be found by the lookup of
        // the other: PR-01 must be absent, PR-02 present.
        const QString kod = d.saklanir ? u"PR-02"_s : u"PR-01"_s;
        // Answers are taken in order: Cancel meets the first click on btnKapat and leaves the
        // dialog open, d.cevap meets the second and closes it.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrCancel, d.cevap };
        gui::modalda([&](QDialog& kart) {
            // Goes to whichever box has the focus, so it relies on the code box having it when the
            // card opens.
            gui::yaz(kod);
            gui::kutuyaYaz(c<QLineEdit>(kart, "edtStokAdi"), u"Pirinç"_s);
            gui::tikla(c<QPushButton>(kart, "btnKapat"));
            EXPECT_TRUE(kart.isVisible()) << "İptal stays";
            EXPECT_EQ(c<QLineEdit>(kart, "edtStokAdi")->text(), u"Pirinç"_s);
            gui::tikla(c<QPushButton>(kart, "btnKapat"));
            EXPECT_FALSE(kart.isVisible());
        });
        fnkMenuSEC(303);
        EXPECT_EQ(cevap.texts(), (QStringList { soru, soru }));
        EXPECT_EQ(koduyla(kod) != 0, d.saklanir) << kod.toStdString();
    }
    // An untouched card closes at once.
    Dialogs::ScriptedAnswers cevap;
    // No answer is queued here; a question would be recorded in texts() and fail the check after
    // the call.
    gui::modalda([](QDialog& kart) {
        gui::tikla(c<QPushButton>(kart, "btnKapat"));
        EXPECT_FALSE(kart.isVisible());
    });
    fnkMenuSEC(303);
    EXPECT_TRUE(cevap.texts().isEmpty());
}

// The barcode is checked twice: on leaving the box, where "No" lets the typed value stand, and
// again on saving, where it is refused outright. So texts() holds the question at index 0 and the
// refusal at index 1.
TEST_F(StokKartYolculuk, ABarcodeAnotherCardHasIsRefusedOnSave)
{
    const int un = kartEkle(u"Beyaz Un"_s, u"UN-01"_s);
    // arg() acts on the last literal alone, before the pieces are joined, so the table prefix is
    // not searched for %1.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET BARKOD='8690001' WHERE STOKID=%1"_s.arg(un));
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& kart) {
        gui::yaz(u"UN-02"_s);
        gui::tus(Qt::Key_Return);
        auto* barkod = c<QLineEdit>(kart, "edtBarkod");
        // A failed ASSERT leaves just this lambda; the checks after fnkMenuSEC still run.
        ASSERT_TRUE(gui::odakta(barkod));
        gui::yaz(u"8690001"_s);
        cevap.push(Dialogs::mrNo); // the box's own question: keep the typed barcode
        gui::tus(Qt::Key_Return);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtStokAdi"), u"Tam Buğday Unu"_s);
        gui::tikla(c<QPushButton>(kart, "btnKaydet"));
        // value(1) gives an empty string if no second message came, so the comparison fails
        // instead of reading past the end of the list.
        EXPECT_EQ(cevap.texts().value(1),
            u"Bu barkod başka bir stok kartında kayıtlı: Beyaz Un (Kodu: UN-01).\rAynı barkod iki karta verilemez."_s);
        EXPECT_NE(sayfa(kart), u"tsSonuc"_s);
        EXPECT_TRUE(gui::odakta(barkod));
        // The refused card is still unsaved, so an answer is queued for the closing question; "No"
        // drops the card, and the lookup below must find no UN-02.
        cevap.push(Dialogs::mrNo);
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(kart.isVisible());
    });
    fnkMenuSEC(303);
    EXPECT_EQ(koduyla(u"UN-02"_s), 0);
}

TEST_F(StokKartYolculuk, AnOpeningBalanceIsTypedOnItsPageAndSaved)
{
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    const int id = kartEkle(u"Ayçiçek Yağı 1 lt"_s, u"YG-01"_s);
    fnkMenuSEC(301);
    TfrmStokListesi& liste = frmStokListesi();
    ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.isVisible(); }, 2000));
    // The window can be visible before its rows are loaded; the edit button needs the row, so the
    // count is awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&liste] { return liste.adoStokList.recordCount() == 1; }, 3000));
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& kart) {
        EXPECT_EQ(c<QLineEdit>(kart, "edtStokAdi")->text(), u"Ayçiçek Yağı 1 lt"_s);
        gui::tikla(c<QPushButton>(kart, "btnDevirEkle"));
        ASSERT_EQ(sayfa(kart), u"tsDevir"_s);
        auto* evrakNo = c<QLineEdit>(kart, "edtEvrakNo");
        EXPECT_TRUE(gui::odakta(evrakNo));
        // Ctrl+F6 fills the document number. Its value is not fixed by the test, which asks just
        // that it is not empty, here and in the stored EVRAKNO.
        QTest::keyClick(evrakNo, Qt::Key_F6, Qt::ControlModifier);
        EXPECT_FALSE(evrakNo->text().isEmpty());
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtMiktar"), u"24"_s);
        gui::tus(Qt::Key_Return);
        auto* fiyat = c<QLineEdit>(kart, "edtBFiyat");
        EXPECT_TRUE(gui::odakta(fiyat));
        QTest::keyClick(fiyat, Qt::Key_A, Qt::ControlModifier);
        // Typed with a decimal comma and stored as 2.5. Enter leaves the box and the total
        // follows: 24 x 2,5 = 60,00.
        gui::yaz(u"2,5"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_EQ(c<QLineEdit>(kart, "edtDevirTutar")->text(), u"60,00"_s);
        gui::tikla(c<QPushButton>(kart, "btnDevirKaydet"));
        EXPECT_EQ(sayfa(kart), u"tsSonuc"_s);
        gui::tikla(c<QPushButton>(kart, "btnSonucKapat"));
        EXPECT_FALSE(kart.isVisible());
    });
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    // There is no WHERE clause: the table is expected to hold this one movement, and the last
    // next() below confirms that no second row was written.
    auto st = conn().query(u"SELECT MIKTAR, BFIYAT, CALC_GIRENSTOKMIK, STOKID, EVRAKNO FROM "_s + tablo());
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toDouble(), 24);
    EXPECT_EQ(st->value(1).toDouble(), 2.5);
    EXPECT_EQ(st->value(2).toDouble(), 24);
    EXPECT_EQ(st->value(3).toInt(), id);
    EXPECT_FALSE(st->value(4).toString().isEmpty());
    EXPECT_FALSE(st->next());
}

// The extra fields of "Diğer" named on the settings window's stock page: the card shows the names,
// and what is typed beside them is stored in the card's extra columns.
TEST_F(StokKartYolculuk, TheExtraFieldsNamedInTheSettingsShowOnTheCard)
{
    // The settings window changes the program-wide settings object, so a full copy is kept and put
    // back at the end of the test.
    const TProgramAyarlari onceki = Ayarlar();
    const int id = kartEkle(u"Zeytinyağı 1 lt"_s, u"ZY-01"_s);
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& ayarlar) {
        auto* gezgin = c<QTreeWidget>(ayarlar, "nbAyarlar");
        // The entry may sit below another one, hence the recursive search; the exact match must
        // give a single item before stok[0] is used.
        const QList<QTreeWidgetItem*> stok
            = gezgin->findItems(u"Stok İşlemleri"_s, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(stok.size(), 1);
        // visualItemRect is in viewport coordinates, so the click is sent to the viewport and not
        // to the tree itself.
        QTest::mouseClick(gezgin->viewport(), Qt::LeftButton, {}, gezgin->visualItemRect(stok[0]).center());
        auto* birinci = c<QLineEdit>(ayarlar, "edtstok_EkAlan1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return birinci->isVisible(); }, 2000));
        // The name before any change. The second field is left alone, so the card must later show
        // "2. Ek Alan" between the two new names.
        EXPECT_EQ(birinci->text(), u"1. Ek Alan"_s);
        gui::kutuyaYaz(birinci, u"Raf Yeri"_s);
        gui::kutuyaYaz(c<QLineEdit>(ayarlar, "edtstok_EkAlan3"), u"Menşei Ülke"_s);
        gui::tikla(c<QPushButton>(ayarlar, "btnUygula"));
        EXPECT_FALSE(ayarlar.isVisible());
    });
    fnkMenuSEC(5001);
    // The new name is in the settings object at once, so the card opened below can show it without
    // a restart.
    EXPECT_EQ(Ayarlar().edtstok_EkAlan1, u"Raf Yeri"_s);

    gui::modalda([&](QDialog& kart) {
        auto* sekmeler = c<QTabWidget>(kart, "pcGiris");
        QTabBar* cubuk = sekmeler->tabBar();
        QTest::mouseClick(
            cubuk, Qt::LeftButton, {}, cubuk->tabRect(sekmeler->indexOf(c<QWidget>(kart, "tsDiger"))).center());
        auto* etiket = c<QLabel>(kart, "lblEkAlan1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return etiket->isVisible(); }, 2000));
        EXPECT_EQ(etiket->text(), u"Raf Yeri"_s);
        EXPECT_EQ(c<QLabel>(kart, "lblEkAlan2")->text(), u"2. Ek Alan"_s);
        EXPECT_EQ(c<QLabel>(kart, "lblEkAlan3")->text(), u"Menşei Ülke"_s);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtEkAlan1"), u"B-12"_s);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtEkAlan3"), u"Türkiye"_s);
        gui::tikla(c<QPushButton>(kart, "btnKaydet"));
        EXPECT_EQ(sayfa(kart), u"tsSonuc"_s);
        gui::tus(Qt::Key_Escape);
        EXPECT_FALSE(kart.isVisible());
    });
    // Opens the card directly by its id in edit mode, without going through the list.
    frmStokEkleDuzelt().fnk_ShowForm(id, faitDuzelt);
    EXPECT_EQ(kartDegeri(id, u"EKALAN1"_s), u"B-12"_s);
    EXPECT_EQ(kartDegeri(id, u"EKALAN3"_s), u"Türkiye"_s);
    // The settings notice is the one message of the whole test; saving the card added none.
    EXPECT_EQ(cevap.texts(),
        QStringList { u"Ayarlar Kaydedildi.\nBazı ayarların etkin olması için programı yeniden başlatmanız "
                      u"gerekebilir."_s });
    Ayarlar() = onceki;
}

} // namespace
