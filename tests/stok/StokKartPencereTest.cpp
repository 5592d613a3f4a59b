// The stock card window driven through its preparation and commands: the pages and tabs it
// offers, the service card's layout and kind, the opening-balance page writing its journal row,
// the duplicate answer that loads the found card, and Esc over typed changes.
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "stok/StokEkleDuzeltU.h"
#include "stok/StokKartGiris.h"
#include "stok/StokKartKurallari.h"
#include "tests/stok/StokKartTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the one card window that frmStokEkleDuzelt() returns and compares what it shows with what
// lands in the database. A test either prepares the window with fnk_Hazirla and calls its button
// methods itself, or runs fnk_ShowForm or one of the StokKartGirisleri() entries with a
// pencereGoster callback that acts as the user at the moment of showing. Values are typed through
// the fields of adoStok and adoHareket, then read back from the widgets and by SQL. Message boxes
// are answered and recorded by a Dialogs::ScriptedAnswers in scope. The window outlives each test,
// so TearDown has to take away the callback and close the datasets.
class StokKartPencere : public StokKartDbTest {
protected:
    void SetUp() override
    {
        StokKartDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override
    {
        // The callbacks capture the test object or its locals by reference. One left behind would
        // be called by a later test with references to objects that are gone.
        f().pencereGoster = nullptr;
        // Closed before the base class tears its database down, so that no open row is carried
        // into the next test.
        for (db::Dataset* d : { &f().adoStok, &f().adoHareket, &f().adoGrup, &f().adoDepo })
            d->close();
        StokKartDbTest::TearDown();
    }
    static TfrmStokEkleDuzelt& f() { return frmStokEkleDuzelt(); }
    // Looks a widget up by its object name. A missing one fails the test with that name, but the
    // null pointer is still returned, so a caller that dereferences it at once crashes after the
    // message.
    template <typename T> static T* c(const char* ad)
    {
        T* w = f().findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    // Gives -1 when the count returns no row, which cannot be mistaken for an empty table.
    static int kartSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + kartTablosu());
        return st->next() ? st->value(0).toInt() : -1;
    }
    // Types the name through the dataset's field and not through the edit box, so the window must
    // have been prepared with a card first.
    static void adYaz(const QString& ad) { f().adoStok.fieldByName(u"STOKADI"_s)->setValue(ad); }
};

// Takes the same window through four openings in a fixed order. The repeated new card at the end
// comes after an edit, so tabs left visible by an earlier opening would be caught. The faitDefault
// case has a real id and still hides the tabs: the mode decides, not the id.
TEST_F(StokKartPencere, TheBalanceTabsAreOfferedOnlyForACardBeingEdited)
{
    const int id = kartEkle({ { u"STOKADI"_s, u"Çay 1 kg"_s } });
    QWidget* bakiye = f().sekme("tsStokBakiye");
    QWidget* gecmis = f().sekme("tsStokGecmisi");
    const struct {
        int id;
        tfFormAcIT mod;
        bool gorunur;
    } durumlar[] = { { 0, faitYeniEkle, false }, { id, faitDuzelt, true }, { id, faitDefault, false },
        { 0, faitYeniEkle, false } };
    for (const auto& d : durumlar) {
        ASSERT_TRUE(f().fnk_Hazirla(d.id, d.mod)) << d.mod;
        EXPECT_EQ(f().aktifSayfa(), TfrmStokEkleDuzelt::Sayfa::Giris);
        EXPECT_EQ(f().sekmeGorunur(bakiye), d.gorunur) << d.mod;
        EXPECT_EQ(f().sekmeGorunur(gecmis), d.gorunur) << d.mod;
        for (const char* ad : { "tsGenel", "tsAyrintilar", "tsDiger", "tsStokBirimleri" })
            EXPECT_TRUE(f().sekmeGorunur(f().sekme(ad))) << ad;
    }
    // The last opening in the table was a new card, so the boxes must hold the new card's defaults
    // and nothing of the card edited before.
    EXPECT_EQ(c<QLineEdit>("edtStokAdi")->text(), u"YENİ STOK"_s);
    EXPECT_EQ(c<QComboBox>("cbStokBirim")->currentText(), u"ADET"_s);
}

TEST_F(StokKartPencere, SavingShowsTheResultPageAndTheCallerGetsTheNewCard)
{
    // Closed unsaved, a new card gives 0 and leaves nothing behind.
    f().pencereGoster = [](TfrmStokEkleDuzelt&) {};
    EXPECT_EQ(StokKartGirisleri().fnk_ShowForm(0, faitYeniEkle).st_StokID, 0);
    EXPECT_EQ(kartSayisi(), 0);

    f().pencereGoster = [this](TfrmStokEkleDuzelt& p) {
        // Empties the name a new card starts with. The save must then refuse with one message and
        // stay on the entry page, and the same window is used for the good save below.
        adYaz(u""_s);
        Dialogs::ScriptedAnswers s;
        p.btnKaydetClick();
        EXPECT_EQ(s.texts(), QStringList { u"Stok Adı Girmelisiniz!"_s });
        EXPECT_EQ(p.aktifSayfa(), TfrmStokEkleDuzelt::Sayfa::Giris);
        adYaz(u"Zeytinyağı 5 lt"_s);
        p.adoStok.fieldByName(u"ACIKLAMA"_s)->setValue(u"Soğuk sıkım"_s);
        // The unit chosen brings its name along with its code.
        auto* birim = c<QComboBox>("cbStokBirim");
        birim->setCurrentIndex(birim->findText(u"LİTRE"_s));
        // Qt raises activated only for a choice made by the user, not for setCurrentIndex, so the
        // test raises it itself.
        emit birim->activated(birim->currentIndex());
        p.btnKaydetClick();
        EXPECT_EQ(p.aktifSayfa(), TfrmStokEkleDuzelt::Sayfa::Sonuc);
        EXPECT_EQ(c<QLabel>("lblSonucStokAdi")->text(), u"Zeytinyağı 5 lt"_s);
        EXPECT_EQ(c<QLabel>("lblSonucAciklama")->text(), u"Soğuk sıkım"_s);
    };
    // The callback runs inside this call, so the id is known only after it returns. The checks
    // below read the table, not the window.
    const int id = StokKartGirisleri().fnk_ShowForm(0, faitYeniEkle).st_StokID;
    ASSERT_NE(id, 0);
    EXPECT_EQ(kartDegeri(id, u"STOKADI"_s).toString(), u"Zeytinyağı 5 lt"_s);
    EXPECT_EQ(kartDegeri(id, u"STOKTURKODU"_s).toInt(), 0);
    EXPECT_EQ(kartDegeri(id, u"STOKBIRIM"_s).toString(), u"LİTRE"_s);
    EXPECT_EQ(kartDegeri(id, u"STOKBIRIMKODU"_s).toString(), u"LTR"_s);
}

// No card is added here, so 4711 matches nothing. The message must come before the point of
// showing, which is why the callback only counts its calls.
TEST_F(StokKartPencere, AMissingCardToEditSaysSoAndShowsNothing)
{
    int gosterildi = 0;
    f().pencereGoster = [&gosterildi](TfrmStokEkleDuzelt&) { ++gosterildi; };
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(f().fnk_ShowForm(4711, faitDuzelt).st_StokID, 0);
    EXPECT_EQ(s.texts(), QStringList { u"Düzeltmeye Uygun Stok Kartı Bulunamadı!"_s });
    EXPECT_EQ(gosterildi, 0);
}

// Opens a stock card, a service card and a stock card again in the same window, since whatever the
// service layout hides or renames must be undone for the next card.
TEST_F(StokKartPencere, TheServiceCardHasItsOwnNameSideAndNoOpeningBalance)
{
    const int stok = kartEkle({ { u"STOKADI"_s, u"Un 50 kg"_s } });
    ASSERT_TRUE(f().fnk_Hazirla(stok, faitDuzelt));
    EXPECT_EQ(c<QLabel>("lblStokAdi")->text(), u"Stok Adı"_s);
    // isVisibleTo asks whether the button would be seen if the window were shown. The window is
    // only prepared here, so isVisible would be false for either layout.
    EXPECT_TRUE(c<QPushButton>("btnDevirEkle")->isVisibleTo(&f()));
    EXPECT_FALSE(c<QComboBox>("cbIslemTuru")->isVisibleTo(&f()));

    f().pencereGoster = [this](TfrmStokEkleDuzelt& p) {
        EXPECT_EQ(c<QLabel>("lblStokAdi")->text(), u"Hizmet Adı"_s);
        EXPECT_FALSE(c<QPushButton>("btnDevirEkle")->isVisibleTo(&p));
        auto* islem = c<QComboBox>("cbIslemTuru");
        // An ASSERT inside the callback leaves only the callback. The card is then not saved, and
        // the check of the returned id stops the test.
        ASSERT_TRUE(islem->isVisibleTo(&p));
        ASSERT_EQ(islem->count(), 2);
        EXPECT_EQ(islem->itemText(0), u"Verilen Hizmet (Gelir)"_s);
        EXPECT_EQ(islem->itemText(1), u"Alınan Hizmet (Gider)"_s);
        EXPECT_EQ(islem->currentIndex(), 0);
        islem->setCurrentIndex(1);
        emit islem->activated(1);
        adYaz(u"Nakliye Hizmeti"_s);
        p.btnKaydetClick();
    };
    const int id = StokKartGirisleri().fnk_HizmetKartiEkle();
    ASSERT_NE(id, 0);
    // The kind is 1 for a service, where the saved stock card above has 0. ISLEMKODU holds the
    // index chosen in the box, here 1 for the expense side.
    EXPECT_EQ(kartDegeri(id, u"STOKTURKODU"_s).toInt(), 1);
    EXPECT_EQ(kartDegeri(id, u"ISLEMKODU"_s).toInt(), 1);
    // A stock card opened after it has its own layout again.
    ASSERT_TRUE(f().fnk_Hazirla(0, faitYeniEkle));
    EXPECT_EQ(c<QLabel>("lblStokAdi")->text(), u"Stok Adı"_s);
    EXPECT_TRUE(c<QPushButton>("btnDevirEkle")->isVisibleTo(&f()));
}

TEST_F(StokKartPencere, TheOpeningPageWritesItsRowInTheBaseUnitWithItsAmounts)
{
    const int depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    const int ikinci = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"Şube Depo"_s } });
    const int id = kartEkle({ { u"STOKADI"_s, u"Pirinç 1 kg"_s }, { u"STOKKODUTXT"_s, u"PR-1"_s } });
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    Dialogs::ScriptedAnswers s;
    f().btnDevirEkleClick();
    ASSERT_EQ(f().aktifSayfa(), TfrmStokEkleDuzelt::Sayfa::Devir);
    db::Dataset& h = f().adoHareket;
    // The page proposes the first warehouse by itself. The test then picks the second, so a row
    // that kept the proposal would fail on both DEPOID and DEPOADI.
    EXPECT_EQ(h.fieldByName(u"DEPOID"_s)->asInteger(), depo);
    // The warehouse chosen in its box brings its name.
    auto* depoKutusu = c<QComboBox>("cbDepo");
    depoKutusu->setCurrentIndex(depoKutusu->findText(u"Şube Depo"_s));
    emit depoKutusu->activated(depoKutusu->currentIndex());
    h.fieldByName(u"MIKTAR"_s)->setValue(12.0);
    h.fieldByName(u"BFIYAT"_s)->setValue(7.5);
    // The amount follows the two fields without a save: 12 x 7.5 = 90, shown with a decimal comma.
    EXPECT_EQ(c<QLineEdit>("edtDevirTutar")->text(), u"90,00"_s);
    f().btnDevirKaydetClick();
    EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f().aktifSayfa(), TfrmStokEkleDuzelt::Sayfa::Sonuc);

    // Reads the journal without a WHERE, so together with the last check, that no second row
    // follows, it proves that the save wrote exactly one row.
    auto st = conn().query(u"SELECT STOKID, ISLEMKODU, HAREKETTURKODU, MIKTAR, BFIYAT, MIKTAR2, BFIYAT2, "
                           "CALC_GIRENSTOKMIK, DEPOID, DEPOADI, ACIKLAMA, EVRAKNO, CARIID FROM "_s
        + tablo());
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), id);
    EXPECT_EQ(st->value(1).toInt(), 1);
    EXPECT_EQ(st->value(2).toInt(), 1);
    EXPECT_EQ(st->value(3).toDouble(), 12);
    EXPECT_EQ(st->value(4).toDouble(), 7.5);
    // The second quantity and price repeat the first pair, 12 and 7.5, and the whole quantity
    // counts as incoming stock.
    EXPECT_EQ(st->value(5).toDouble(), 12);
    EXPECT_EQ(st->value(6).toDouble(), 7.5);
    EXPECT_EQ(st->value(7).toDouble(), 12);
    EXPECT_EQ(st->value(8).toInt(), ikinci);
    EXPECT_EQ(st->value(9).toString(), u"Şube Depo"_s);
    EXPECT_EQ(st->value(10).toString(), u"DEVİR :Pirinç 1 kg"_s);
    // The document number is given by the program, so only its presence is checked.
    EXPECT_FALSE(st->value(11).toString().isEmpty());
    EXPECT_EQ(st->value(12).toInt(), fnk_DevirCariHesabi(false));
    // Without this check, a missing opening account would pass the comparison above as 0 equal to
    // 0.
    EXPECT_NE(st->value(12).toInt(), 0);
    EXPECT_FALSE(st->next());
}

// The extra fields are captioned by the settings, read at each opening; a blank setting keeps
// the field's numbered caption.
TEST_F(StokKartPencere, TheExtraFieldsTakeTheirCaptionsFromTheSettings)
{
    // A copy of the whole settings, put back at the end. If an ASSERT leaves the test early,
    // StokKartDbTest::TearDown restores them as well.
    const TProgramAyarlari onceki = Ayarlar();
    const int id = kartEkle({ { u"STOKADI"_s, u"Zeytin"_s } });
    const auto basliklar = [] {
        QStringList out;
        for (const char* ad : { "lblEkAlan1", "lblEkAlan2", "lblEkAlan3", "lblEkAlan4", "lblEkAlan5" })
            out << c<QLabel>(ad)->text();
        return out;
    };
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    EXPECT_EQ(basliklar(),
        (QStringList { u"1. Ek Alan"_s, u"2. Ek Alan"_s, u"3. Ek Alan"_s, u"4. Ek Alan"_s, u"5. Ek Alan"_s }));

    Ayarlar().edtstok_EkAlan1 = u"Raf Yeri"_s;
    // Blanks alone count as no caption, so the third field keeps "3. Ek Alan" just as the
    // untouched second and fourth do.
    Ayarlar().edtstok_EkAlan3 = u"   "_s;
    Ayarlar().edtstok_EkAlan5 = u"Menşei Ülke"_s;
    // The settings changed after the window was first prepared, so both modes must read them
    // again. A new card is opened with id 0.
    for (const tfFormAcIT mod : { faitDuzelt, faitYeniEkle }) {
        ASSERT_TRUE(f().fnk_Hazirla(mod == faitDuzelt ? id : 0, mod));
        EXPECT_EQ(basliklar(),
            (QStringList { u"Raf Yeri"_s, u"2. Ek Alan"_s, u"3. Ek Alan"_s, u"4. Ek Alan"_s, u"Menşei Ülke"_s }))
            << mod;
    }
    Ayarlar() = onceki;
}

// With the setting on, an empty box gets a number and "EV-7" stays. With it off, "EV-7" is
// replaced.
TEST_F(StokKartPencere, TheDocumentNumberButtonKeepsATypedNumberOnlyWhenTheSettingSaysSo)
{
    const int id = kartEkle({ { u"STOKADI"_s, u"Şeker"_s } });
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    f().btnDevirEkleClick();
    ASSERT_EQ(f().aktifSayfa(), TfrmStokEkleDuzelt::Sayfa::Devir);
    db::Field* no = f().adoHareket.fieldByName(u"EVRAKNO"_s);
    const struct {
        bool bossaVer;
        const char16_t* onceki;
        bool degisir;
    } durumlar[] = { { true, u"", true }, { true, u"EV-7", false }, { false, u"EV-7", true } };
    for (const auto& d : durumlar) {
        // Changed while the page is already open, so the setting has to be read at each key press
        // and not when the page opens.
        Ayarlar().CBKodBolumuBossaKodVer = d.bossaVer;
        no->setValue(QString::fromUtf16(d.onceki));
        // Ctrl+F6 on the page does what the button does.
        QTest::keyClick(&f(), Qt::Key_F6, Qt::ControlModifier);
        const QString sonra = no->asString();
        EXPECT_EQ(sonra != QString::fromUtf16(d.onceki), d.degisir) << sonra.toStdString();
        // The comparison above would also accept a typed number that was merely wiped, so the box
        // must hold something in every case.
        EXPECT_FALSE(sonra.isEmpty());
    }
}

TEST_F(StokKartPencere, EvetToADuplicateCodeLoadsTheFoundCardHayirKeepsTheTypedOne)
{
    const int var = kartEkle({ { u"STOKADI"_s, u"Mercimek"_s }, { u"STOKKODUTXT"_s, u"MR-01"_s } });
    const struct {
        int cevap;
        int kart; // the card on screen after the answer; 0: the new one
    } durumlar[] = { { Dialogs::mrNo, 0 }, { Dialogs::mrYes, var } };
    for (const auto& d : durumlar) {
        ASSERT_TRUE(f().fnk_Hazirla(0, faitYeniEkle));
        // The blanks around the code must not hide the duplicate: " MR-01 " still finds the card
        // stored as "MR-01".
        f().adoStok.fieldByName(u"STOKKODUTXT"_s)->setValue(u" MR-01 "_s);
        Dialogs::ScriptedAnswers s { d.cevap };
        // The question was asked: the focus goes back to the box either way.
        EXPECT_TRUE(f().alanKontrol(TStokKontrolAlani::Kod));
        EXPECT_EQ(s.texts().size(), 1);
        // The id box tells which card is on screen. It is empty for a new card and holds the found
        // card's id after Evet.
        EXPECT_EQ(c<QLineEdit>("edtStokID")->text(), d.kart ? QString::number(d.kart) : QString());
        EXPECT_EQ(c<QLineEdit>("edtStokAdi")->text(), d.kart ? u"Mercimek"_s : u"YENİ STOK"_s);
        // After Evet the window is editing an existing card, so the balance tab appears although
        // the window was opened for a new one.
        EXPECT_EQ(f().sekmeGorunur(f().sekme("tsStokBakiye")), d.kart != 0);
    }
    // A code no other card has asks nothing.
    ASSERT_TRUE(f().fnk_Hazirla(0, faitYeniEkle));
    f().adoStok.fieldByName(u"STOKKODUTXT"_s)->setValue(u"MR-02"_s);
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(f().alanKontrol(TStokKontrolAlani::Kod));
    EXPECT_TRUE(s.texts().isEmpty());
}

// The Hayır case has to come first: it leaves "Bulgur" in the table, so the Evet case starts from
// the same stored name and its change can be seen.
TEST_F(StokKartPencere, EscOverTypedChangesAsksAndKeepsWhatTheAnswerSays)
{
    const int id = kartEkle({ { u"STOKADI"_s, u"Bulgur"_s } });
    const QString soru = u"Değişiklikler kaydedilsin mi?"_s;
    const struct {
        int cevap;
        const char16_t* saklanan;
    } durumlar[] = { { Dialogs::mrNo, u"Bulgur" }, { Dialogs::mrYes, u"Pilavlık Bulgur" } };
    for (const auto& d : durumlar) {
        // Each case presses Esc twice. The first question is cancelled and must leave the window
        // open; the second gets the answer under test.
        Dialogs::ScriptedAnswers s { Dialogs::mrCancel, d.cevap };
        f().pencereGoster = [](TfrmStokEkleDuzelt& p) {
            // This test needs the window really shown, because it sends keys to it and checks
            // isVisible.
            p.show();
            p.adoStok.edit();
            adYaz(u"Pilavlık Bulgur"_s);
            QTest::keyClick(&p, Qt::Key_Escape);
            EXPECT_TRUE(p.isVisible()) << "İptal stays";
            QTest::keyClick(&p, Qt::Key_Escape);
            EXPECT_FALSE(p.isVisible());
            // Hides the window even if the check above failed, so that the next case does not
            // start with it open.
            p.hide();
        };
        f().fnk_ShowForm(id, faitDuzelt);
        EXPECT_EQ(s.texts(), (QStringList { soru, soru }));
        EXPECT_EQ(kartDegeri(id, u"STOKADI"_s).toString(), QString::fromUtf16(d.saklanan));
    }
}

} // namespace
