// Income and expense cards: the card form (defaults, captions and groups by side, the tracking
// number, the linked account, closing unsaved), the card list (sums, side, literal search, delete,
// prints) and the picker (50 cards of a side, kind-8 sums that are never empty, its contract).
#include "cari/CariSEC1U.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/GrupListU.h"
#include "gelirgider/GGKartEkleDuzeltU.h"
#include "gelirgider/GGKartKurallari.h"
#include "gelirgider/GGKartListU.h"
#include "gelirgider/GGKartSecU.h"
#include "gelirgider/GelirGiderDbTest.h"
#include "platform/ui/DataGrid.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

// The tests play a user's steps on the card form, the card list and the card picker, then read the
// stored cards back with SQL or compare the lists' datasets. The form and the pickers are global
// windows that outlive a test; their modal show is replaced by a function that runs the steps and
// returns, which counts as closing the window. The fixture therefore saves the global entries and
// show functions first, and afterwards restores them and closes the windows' datasets. Two derived
// fixtures add a list window and the capture of print previews.
class GGKartTest : public GelirGiderDbTest {
protected:
    void SetUp() override
    {
        // The entries and show functions are copied before the screens are registered, so that
        // TearDown returns to the state from before the registration.
        GelirGiderDbTest::SetUp();
        m_girisler = GelirGiderGirisleri();
        m_cariSecici = TfrmCariSEC1::gosterici();
        m_kartSecici = TfrmGGKartSec::gosterici();
        fnk_GGKartEkranlariKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        // The replaced functions capture locals of the finished test by reference, so they are
        // dropped first. The datasets of the global windows are closed before the base class takes
        // its own setup down.
        GelirGiderGirisleri() = m_girisler;
        TfrmCariSEC1::gosterici() = m_cariSecici;
        TfrmGGKartSec::gosterici() = m_kartSecici;
        TfrmGG_KartEkleDuzelt& f = frmGG_KartEkleDuzelt();
        f.pencereGoster = {};
        f.adoKart.close();
        f.adoGrup.close();
        frmGGKartSec().adoKartSec.close();
        frmCariSEC1().adoCariSEC.close();
        frmGrupList().adoGrupList.close();
        GelirGiderDbTest::TearDown();
    }

    // Reads the stored value past the form's dataset, so unsaved typing does not show. A missing
    // row and a NULL column both give an empty QVariant, which turns into 0 or empty text; callers
    // that need the card to exist check its id first. The column name goes into the SQL text as it
    // is.
    static QVariant kartDegeri(int stokId, const QString& kolon)
    {
        auto st = conn().query(
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { stokId });
        return st->next() ? st->value(0) : QVariant();
    }
    static int grup(const QString& ad, const QString& tur, bool silindi = false)
    {
        return satirEkle(AktifTabloOnEki + u"Gruplar"_s,
            { { u"GRUPADI"_s, ad }, { u"GRUP_TURKODU"_s, tur }, { u"SILINDI"_s, silindi } });
    }
    // Reads by row index and leaves the dataset's cursor where it was, so it can be called in the
    // middle of a user's steps.
    static QStringList adlar(const db::Dataset& d, const QString& alan = u"STOKADI"_s)
    {
        QStringList l;
        for (int r = 0; r < d.recordCount(); ++r)
            l << d.valueAt(r, d.fieldIndex(alan)).toString();
        return l;
    }
    // The form's modal show replaced by the user's steps.
    static TfrmGG_KartEkleDuzelt& kartFormu(std::function<void(TfrmGG_KartEkleDuzelt&)> adimlar)
    {
        // The form is one global object, so the steps stay in force for later openings until they
        // are replaced here or cleared in TearDown.
        TfrmGG_KartEkleDuzelt& f = frmGG_KartEkleDuzelt();
        f.pencereGoster = std::move(adimlar);
        return f;
    }
    static void yaz(TfrmGG_KartEkleDuzelt& f, const QString& alan, const QVariant& deger)
    {
        // The row is put into edit state before the value is set, as when a user starts typing
        // into a box.
        veriseti::duzenle(f.adoKart);
        f.adoKart.fieldByName(alan)->setValue(deger);
    }

    TGelirGiderGirisleri m_girisler;
    TfrmCariSEC1::Gosterici m_cariSecici;
    TfrmGGKartSec::Gosterici m_kartSecici;
};

// ---- the card form

TEST_F(GGKartTest, ANewCardTakesItsDefaultsAndCaptionsBySide)
{
    // EUR is set so that the PARABIRIMID check below can only pass if the form reads the company's
    // setting.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s; // the company's currency, not a fixed code
    const struct {
        int taraf;
        const char16_t *pencere, *baslik;
    } kosullar[] = {
        { 0, u"Gelir Kartı Ekle/Düzelt", u"GELİR KARTI" },
        { 1, u"Gider Kartı Ekle/Düzelt", u"GİDER KARTI " },
    };
    for (const auto& k : kosullar) {
        QString pencere, baslik;
        // Captions are read during the show, while the form is open for this side; the same window
        // serves the other side in the next round.
        TfrmGG_KartEkleDuzelt& f = kartFormu([&](TfrmGG_KartEkleDuzelt& w) {
            pencere = w.windowTitle();
            baslik = w.findChild<QLabel*>(u"lblBaslik"_s)->text();
            w.btnKaydetClick();
            // A successful save turns to the result page, while a failed one stays on the input
            // page, so the page tells the two apart.
            EXPECT_EQ(w.aktifSayfa(), TfrmGG_KartEkleDuzelt::Sayfa::Sonuc);
        });
        const int id = GelirGiderGirisleri().fnkGGKartEKLE(0, k.taraf);
        ASSERT_GT(id, 0) << k.taraf;
        EXPECT_EQ(pencere, QString::fromUtf16(k.pencere));
        EXPECT_EQ(baslik, QString::fromUtf16(k.baslik));
        // Both sides are compared as text, so the column's number type does not matter. A NULL
        // would give empty text and not "0", which means the zero defaults must really be stored.
        const std::pair<const char16_t*, QVariant> beklenen[] = {
            { u"STOKADI", u"YENİ KART"_s }, { u"STOKBIRIM", u"ADET"_s }, { u"STOKBIRIMKODU", u"C62"_s },
            { u"STOKTURKODU", 5 }, { u"DEFAULT_ISLEMKODU", k.taraf }, { u"PARABIRIMID", u"EUR"_s },
            { u"KDVORAN", 0 }, { u"GG_TAHAKKUKGUNU", 1 }, { u"GG_ODEMEGUNU", 1 }, { u"GG_TUTAR", 0 },
            { u"GG_HERAYYAPILIR", 0 }, { u"BAGLICARIID", 0 },
        };
        for (const auto& [kolon, deger] : beklenen)
            EXPECT_EQ(kartDegeri(id, QString::fromUtf16(kolon)).toString(), deger.toString())
                << QString::fromUtf16(kolon).toStdString() << " side " << k.taraf;
        EXPECT_EQ(f.adoKart.fieldByName(u"STOKID"_s)->asInteger(), id);
    }
}

TEST_F(GGKartTest, TheTrackingNumberFillsOnlyAnEmptyBoxAtSaveAndOnTheButton)
{
    // The cases depend on their order, since they share one counter: the first save takes 1, the
    // typed number takes none, and the button takes 2 in the third. Reordering them changes the
    // expected numbers.
    const struct {
        QString yazilan;
        bool dugme;
        QString kayitli;
    } kosullar[] = {
        { QString(), false, u"000001"_s }, // empty at save: the next number
        { u"ABN-55"_s, false, u"ABN-55"_s }, // typed: stays, takes no number
        { QString(), true, u"000002"_s }, // the button fills it, the save keeps it
        { u"SAY-9"_s, true, u"SAY-9"_s }, // the button leaves a typed one
    };
    for (const auto& k : kosullar) {
        kartFormu([&](TfrmGG_KartEkleDuzelt& w) {
            yaz(w, u"BARKOD"_s, k.yazilan);
            if (k.dugme) {
                w.btnTakipNoClick();
                EXPECT_EQ(w.adoKart.fieldByName(u"BARKOD"_s)->asString(), k.kayitli);
            }
            w.btnKaydetClick();
        });
        const int id = GelirGiderGirisleri().fnkGGKartEKLE(0, 1);
        ASSERT_GT(id, 0);
        // In the third case a save that drew a number of its own would store 000003 over the
        // 000002 the button had filled in.
        EXPECT_EQ(kartDegeri(id, u"BARKOD"_s).toString(), k.kayitli) << k.yazilan.toStdString() << " " << k.dugme;
    }
    // Typed numbers took none from the counter.
    auto st = conn().query(u"SELECT SAYI FROM "_s + AktifTabloOnEki + u"Kodlar WHERE KODADI=?"_s,
        { u"GelirGiderTakipNo"_s });
    ASSERT_TRUE(st->next());
    // Four cards were saved, but only the two empty boxes moved the counter.
    EXPECT_EQ(st->value(0).toInt(), 2);
}

TEST_F(GGKartTest, AFailedSaveTakesNoNumberAndKeepsTheCardAsTyped)
{
    kartFormu([&](TfrmGG_KartEkleDuzelt& w) {
        yaz(w, u"STOKADI"_s, u"KİRA"_s);
        // Set after the typing, so that the write that fails is the one made by the save.
        yazmaHatasiKur(1, { AktifTabloOnEki + u"StokKart"_s });
        w.btnKaydetClick();
        yazmaHatasiKaldir();
        EXPECT_EQ(w.aktifSayfa(), TfrmGG_KartEkleDuzelt::Sayfa::Giris);
        EXPECT_EQ(w.adoKart.fieldByName(u"BARKOD"_s)->asString(), QString());
        EXPECT_EQ(w.adoKart.fieldByName(u"STOKADI"_s)->asString(), u"KİRA"_s);
        // The second click in the same opening works on the row the failed save left behind; it
        // must succeed without the name being typed again.
        w.btnKaydetClick();
    });
    // Has to exist before the form is opened, because the failed save happens inside that call and
    // a message shown there must find its script.
    Dialogs::ScriptedAnswers cevap;
    const int id = GelirGiderGirisleri().fnkGGKartEKLE(0, 1);
    ASSERT_GT(id, 0);
    // The first number is still free: had the failed save used one up, this card would get 000002.
    EXPECT_EQ(kartDegeri(id, u"BARKOD"_s).toString(), u"000001"_s);
}

TEST_F(GGKartTest, ClosingWithoutSavingReturnsZeroAndKeepsNothing)
{
    kartFormu([](TfrmGG_KartEkleDuzelt& w) { yaz(w, u"STOKADI"_s, u"YAZILDI AMA KAYDEDİLMEDİ"_s); });
    EXPECT_EQ(GelirGiderGirisleri().fnkGGKartEKLE(0, 0), 0);
    auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKADI=?"_s,
        { u"YAZILDI AMA KAYDEDİLMEDİ"_s });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 0);

    // An edit closed unsaved returns the card and leaves it as stored; a missing card shows nothing.
    const int kira = ggKart(u"KİRA"_s, 1);
    // The steps set at the top of the test are still in force, so this opening also types the
    // other name and closes without saving.
    EXPECT_EQ(GelirGiderGirisleri().fnkGGKartDUZELT(kira, 1), kira);
    EXPECT_EQ(kartDegeri(kira, u"STOKADI"_s).toString(), u"KİRA"_s);
    bool gosterildi = false;
    kartFormu([&](TfrmGG_KartEkleDuzelt&) { gosterildi = true; });
    // No card has this id. The entry returns 0 before the form is shown, which the flag confirms.
    EXPECT_EQ(GelirGiderGirisleri().fnkGGKartDUZELT(9999, 1), 0);
    EXPECT_FALSE(gosterildi);
}

TEST_F(GGKartTest, TheGroupBoxOffersTheSidesGroupsAndGGGruplariSavesTheCard)
{
    // The deleted group and the one with a CariGrup code must not be offered. Kira Giderleri is
    // created before Faturalar but expected after it, so the box sorts by name.
    grup(u"Kira Giderleri"_s, u"GiderGrup_1"_s);
    const int fatura = grup(u"Faturalar"_s, u"GiderGrup_1"_s);
    grup(u"Silinen Gider Grubu"_s, u"GiderGrup_1"_s, true);
    const int hizmet = grup(u"Hizmet Gelirleri"_s, u"GelirGrup_1"_s);
    grup(u"Toptancılar"_s, u"CariGrup_1"_s);
    const struct {
        int taraf;
        QStringList gruplar;
    } kosullar[] = {
        { 0, { u"Hizmet Gelirleri"_s } },
        { 1, { u"Faturalar"_s, u"Kira Giderleri"_s } },
    };
    for (const auto& k : kosullar) {
        QStringList gorulen;
        kartFormu([&](TfrmGG_KartEkleDuzelt& w) { gorulen = adlar(w.adoGrup, u"GRUPADI"_s); });
        GelirGiderGirisleri().fnkGGKartEKLE(0, k.taraf);
        EXPECT_EQ(gorulen, k.gruplar) << k.taraf;
    }

    // A group chosen in the box brings its name.
    const int gelirKarti = ggKart(u"DANIŞMANLIK"_s, 0);
    kartFormu([&](TfrmGG_KartEkleDuzelt& w) {
        EXPECT_EQ(adlar(w.adoGrup, u"GRUPADI"_s), QStringList { u"Hizmet Gelirleri"_s });
        // Only the id is written; the name read back from GRUPADI1 has to be filled in by the
        // form.
        yaz(w, u"GRUP_ID1"_s, hizmet);
        w.btnKaydetClick();
    });
    GelirGiderGirisleri().fnkGGKartDUZELT(gelirKarti, 0);
    EXPECT_EQ(kartDegeri(gelirKarti, u"GRUPADI1"_s).toString(), u"Hizmet Gelirleri"_s);

    // "G/G Grupları": the window's current group goes to the card, which is saved at once.
    int kayitli = 0;
    kartFormu([&](TfrmGG_KartEkleDuzelt& w) {
        yaz(w, u"STOKADI"_s, u"ELEKTRİK"_s);
        // The button's call does not return until the group window is closed, so the steps for
        // that window are queued beforehand. The zero timer fires once the window's event loop
        // runs, picks the group and closes the window, which lets the click go on.
        QTimer::singleShot(0, &frmGrupList(), [fatura] {
            TfrmGrupList& g = frmGrupList();
            EXPECT_EQ(g.grupTurKodu(), u"GiderGrup_1"_s);
            g.adoGrupList.locate(u"GRUP_ID"_s, fatura);
            g.close();
        });
        w.btnGGGruplariClick();
        // No save button was pressed, so an id above 0 here can only come from the group button's
        // own save.
        kayitli = w.adoKart.fieldByName(u"STOKID"_s)->asInteger();
    });
    EXPECT_EQ(GelirGiderGirisleri().fnkGGKartEKLE(0, 1), kayitli); // saved by the group button
    ASSERT_GT(kayitli, 0);
    EXPECT_EQ(kartDegeri(kayitli, u"STOKADI"_s).toString(), u"ELEKTRİK"_s);
    EXPECT_EQ(kartDegeri(kayitli, u"GRUP_ID1"_s).toInt(), fatura);
    EXPECT_EQ(kartDegeri(kayitli, u"GRUPADI1"_s).toString(), u"Faturalar"_s);
}

TEST_F(GGKartTest, TheLinkedAccountIsChosenAndCleared)
{
    const int ev = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ev Sahibi Ahmet Yılmaz"_s } });
    satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Başka Cari"_s } });
    const int kira = ggKart(u"KİRA"_s, 1);
    bool sec = true;
    // The wanted account is made the current row in both modes; only applying the choice differs.
    // This shows that closing the picker on a row does not count as choosing it.
    TfrmCariSEC1::gosterici() = [&](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, ev));
        if (sec)
            s.fnk_SecimUygula();
    };
    // Opens the same card, runs one step, saves, and returns the stored id and name. The save
    // matters in the unchosen case too, where it would write down a link the picker had wrongly
    // changed.
    const auto duzelt = [&](const std::function<void(TfrmGG_KartEkleDuzelt&)>& adim) {
        kartFormu([&](TfrmGG_KartEkleDuzelt& w) {
            adim(w);
            w.btnKaydetClick();
        });
        GelirGiderGirisleri().fnkGGKartDUZELT(kira, 1);
        return std::pair { kartDegeri(kira, u"BAGLICARIID"_s).toInt(), kartDegeri(kira, u"BAGLICARIUNVAN"_s).toString() };
    };
    // The three calls build on each other: this one links the account, the next must keep that
    // link, and the last clears it. On an unlinked card the later two would prove little.
    EXPECT_EQ(duzelt([](TfrmGG_KartEkleDuzelt& w) { w.btnCariSecClick(); }),
        std::pair(ev, u"Ev Sahibi Ahmet Yılmaz"_s));
    sec = false; // the picker closed without a choice changes nothing
    EXPECT_EQ(duzelt([](TfrmGG_KartEkleDuzelt& w) { w.btnCariSecClick(); }),
        std::pair(ev, u"Ev Sahibi Ahmet Yılmaz"_s));
    EXPECT_EQ(duzelt([](TfrmGG_KartEkleDuzelt& w) { w.btnCariTemizleClick(); }), std::pair(0, QString()));
}

// ---- the card list

class GGKartListTest : public GGKartTest {
protected:
    void TearDown() override
    {
        // The list window and its dataset go before the base fixture takes down what they were
        // opened on.
        liste.reset();
        GGKartTest::TearDown();
    }
    // The window is created once and then reused, so a second call also tests the switch from one
    // side to the other. The search runs directly and does not wait for the window's timer.
    TfrmGG_KartList& listeAc(int taraf, const QString& metin = {})
    {
        if (!liste)
            liste = std::make_unique<TfrmGG_KartList>();
        liste->setAramaMetni(metin);
        liste->fnk_ShowForm(taraf);
        EXPECT_TRUE(liste->fnk_AramaYap());
        return *liste;
    }
    std::unique_ptr<TfrmGG_KartList> liste;
};

TEST_F(GGKartListTest, SumsCountEveryLiveRowOfTheCardAndTheRemainderFollowsTheSide)
{
    const int kira = ggKart(u"KİRA"_s, 1);
    const int giris = ggGiris(kira, 1, 1000);
    ggOdeme(giris, 400);
    ggGiris(kira, 1, 999, { { u"SILINDI"_s, 1 } });
    // A row of another kind on the card counts in the list (not in the picker).
    hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"STOKID"_s, kira }, { u"MIKTAR"_s, 2 }, { u"BORC"_s, 50 } });
    const int danismanlik = ggKart(u"DANIŞMANLIK"_s, 0);
    const int gelir = ggGiris(danismanlik, 0, 700);
    ggOdeme(gelir, 200);
    const int bos = ggKart(u"BOŞ KART"_s, 1);
    ggGiris(bos, 1, 300, { { u"SILINDI"_s, 1 } });

    // For the first card, Borc is 400 + 50 = 450, Miktar is 1 + 2 = 3 and the remainder is 1000 −
    // 450 = 550; the deleted 999 is left out. Expenses give Alacak − Borc and income Borc −
    // Alacak, here 700 − 200 = 500. A payment adds no quantity.
    const struct {
        int taraf, kart;
        double borc, alacak, miktar, kalan;
    } kosullar[] = {
        { 1, kira, 450, 1000, 3, 550 },
        { 1, bos, 0, 0, 0, 0 },
        { 0, danismanlik, 700, 200, 1, 500 },
    };
    for (const auto& k : kosullar) {
        db::Dataset& d = listeAc(k.taraf).adoKartList;
        ASSERT_TRUE(d.locate(u"STOKID"_s, k.kart)) << k.kart;
        for (const auto& [alan, deger] : { std::pair { u"HSB_TopBorc"_s, k.borc }, std::pair { u"HSB_TopAlacak"_s, k.alacak },
                 std::pair { u"HSB_TopMiktar"_s, k.miktar }, std::pair { u"HSB_KalanTutar"_s, k.kalan } }) {
            // The null check stands apart from the number, so that an empty cell cannot pass as a
            // sum of 0.
            EXPECT_FALSE(d.fieldByName(alan)->value().isNull()) << alan.toStdString();
            EXPECT_DOUBLE_EQ(d.fieldByName(alan)->asFloat(), deger) << alan.toStdString() << " card " << k.kart;
        }
    }
}

TEST_F(GGKartListTest, TheSidesCardsAreListedAndTheTypedNameMatchesLiterally)
{
    for (const QString& ad : { u"%50 İNDİRİM"_s, u"SU_FATURASI"_s, u"SU FATURASI"_s, u"O'BRIEN KİRA"_s })
        ggKart(ad, 1);
    ggKart(u"SU SATIŞI"_s, 0);
    ggKart(u"SİLİNMİŞ SU"_s, 1, { { u"SILINDI"_s, 1 } });
    // This row has the right side and a matching name but is not written by the card helper, so it
    // lacks the helper's card fields. Neither the list nor the picker may show it.
    satirEkle(AktifTabloOnEki + u"StokKart"_s, { { u"STOKADI"_s, u"SU POMPASI"_s }, { u"DEFAULT_ISLEMKODU"_s, 1 } });
    // In an SQL LIKE pattern, % and _ are wildcards and a quote ends a literal. Unescaped, "%"
    // would match all four cards and "SU_" would find "SU FATURASI" as well. The lower-case "su"
    // shows that case is still ignored.
    const struct {
        int taraf;
        QString metin;
        QStringList liste;
    } kosullar[] = {
        { 1, {}, { u"%50 İNDİRİM"_s, u"O'BRIEN KİRA"_s, u"SU FATURASI"_s, u"SU_FATURASI"_s } },
        { 1, u"%50"_s, { u"%50 İNDİRİM"_s } },
        { 1, u"%"_s, { u"%50 İNDİRİM"_s } },
        { 1, u"SU_"_s, { u"SU_FATURASI"_s } },
        { 1, u"'"_s, { u"O'BRIEN KİRA"_s } },
        { 1, u"su"_s, { u"SU FATURASI"_s, u"SU_FATURASI"_s } },
        { 0, u"SU"_s, { u"SU SATIŞI"_s } },
    };
    for (const auto& k : kosullar) {
        EXPECT_EQ(adlar(listeAc(k.taraf, k.metin).adoKartList), k.liste) << k.metin.toStdString();
        TfrmGGKartSec& s = frmGGKartSec();
        s.setAramaMetni(k.metin);
        // The picker's show does nothing and returns at once, leaving the filled dataset to be
        // compared with the same expectation as the list.
        TfrmGGKartSec::gosterici() = [](TfrmGGKartSec&) {};
        EXPECT_EQ(adlar(s.fnkShowForm(k.taraf)), k.liste) << "picker " << k.metin.toStdString();
    }
}

TEST_F(GGKartListTest, TheSideDecidesTheCaptionsTheGridAndThePrints)
{
    const struct {
        int taraf;
        QString baslik;
        // The texts are compared exactly, including the space at the end of the first expense
        // print.
        QStringList yazdir;
    } kosullar[] = {
        { 1, u"Gider Kartları"_s, { u"1. Gider Kartları "_s, u"2. Gider Kartları"_s, u"3. Gider Kartları"_s } },
        { 0, u"Gelir Kartları"_s, { u"1. Gelir Kart Listesi"_s, u"2. Gelir Kart Listesi"_s, u"3. Gelir Kart Listesi"_s } },
    };
    for (const auto& k : kosullar) {
        TfrmGG_KartList& l = listeAc(k.taraf);
        EXPECT_EQ(l.windowTitle(), k.baslik);
        EXPECT_EQ(l.aktifGrid()->objectName(), k.taraf ? u"grdGider"_s : u"grdGelir"_s);
        // isHidden looks at the grid's own flag; isVisible would also depend on its parent windows
        // being on screen.
        EXPECT_FALSE(l.aktifGrid()->isHidden());
        QStringList menu;
        for (QAction* a : l.popYazdir->actions())
            menu << a->text();
        // The second round uses the same window, so the menu has to be replaced: added to, it
        // would hold six prints.
        EXPECT_EQ(menu, k.yazdir);
    }
}

TEST_F(GGKartListTest, DeleteAsksMarksTheCardAndLeavesItsEntries)
{
    // An empty list has nothing to delete.
    {
        Dialogs::ScriptedAnswers cevap;
        listeAc(1).btnKayitSilClick();
        EXPECT_EQ(cevap.texts(), QStringList { u"Silinecek Kart Bulunamadı"_s });
    }
    const int kira = ggKart(u"KİRA"_s, 1);
    ggKart(u"SU"_s, 1);
    const int giris = ggGiris(kira, 1, 1000);
    const int odeme = ggOdeme(giris, 400);
    // The no comes first, because the yes ends the card and there would be nothing left to ask
    // about.
    for (const int cevapNo : { Dialogs::mrNo, Dialogs::mrYes }) {
        TfrmGG_KartList& l = listeAc(1);
        ASSERT_TRUE(l.adoKartList.locate(u"STOKID"_s, kira));
        Dialogs::ScriptedAnswers cevap { cevapNo };
        l.btnKayitSilClick();
        // One dialog in either case: after a yes the card is marked with no further message.
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"KİRA\r Kartı Silmek İstediğinize Emin Misiniz?\r"_s);
        EXPECT_EQ(cevap.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
        EXPECT_EQ(kartDegeri(kira, u"SILINDI"_s).toInt(), cevapNo == Dialogs::mrYes ? 1 : 0);
    }
    EXPECT_EQ(adlar(listeAc(1).adoKartList), QStringList { u"SU"_s });
    TfrmGGKartSec::gosterici() = [](TfrmGGKartSec&) {};
    // The picker is shared by all tests and keeps its search text, so it is emptied before the
    // names are compared.
    frmGGKartSec().setAramaMetni({});
    EXPECT_EQ(adlar(frmGGKartSec().fnkShowForm(1)), QStringList { u"SU"_s });
    // The card's entry and payment stay live.
    EXPECT_FALSE(silindi(giris));
    EXPECT_FALSE(silindi(odeme));
    // The entry still points to the deleted card, so its history keeps the link.
    EXPECT_EQ(deger(giris, u"STOKID"_s).toInt(), kira);
}

TEST_F(GGKartListTest, NewAndEditGoThroughTheCardEntriesAndTheListComesBackOnTheCard)
{
    ggKart(u"AİDAT"_s, 1);
    const int su = ggKart(u"SU"_s, 1);
    QList<std::pair<int, int>> cagrilar;
    // Stands in for the form: it stores a card directly and returns the id, which is how the list
    // learns where to go back to.
    GelirGiderGirisleri().fnkGGKartEKLE = [&](int stokId, int taraf) {
        cagrilar.append({ stokId, taraf });
        return ggKart(u"YENİ GİDER"_s, taraf);
    };
    GelirGiderGirisleri().fnkGGKartDUZELT = [&](int stokId, int taraf) {
        cagrilar.append({ stokId, taraf });
        return stokId;
    };
    TfrmGG_KartList& l = listeAc(1);
    l.btnYeniEkleClick();
    // The click only starts the timer for a new search. The test runs the search itself on the
    // next line, so it needs no event loop.
    EXPECT_TRUE(l.tmrArama->isActive());
    l.fnk_AramaYap();
    // AİDAT sorts first, so finding the new card current shows that the cursor was moved to the
    // returned id and did not just stay on the top row.
    EXPECT_EQ(l.adoKartList.fieldByName(u"STOKADI"_s)->asString(), u"YENİ GİDER"_s);
    ASSERT_TRUE(l.adoKartList.locate(u"STOKID"_s, su));
    l.btnDuzeltClick();
    l.fnk_AramaYap();
    EXPECT_EQ(l.adoKartList.fieldByName(u"STOKID"_s)->asInteger(), su);
    // A new card is asked for with id 0 and the list's side, an edit with the current card's id.
    EXPECT_EQ(cagrilar, (QList<std::pair<int, int>> { { 0, 1 }, { su, 1 } }));
}

// Adds the preview capture to the list fixture: a print raises a counter and leaves its PDF bytes
// and its text in members that the test reads.
class GGKartYazdirTest : public GGKartListTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        GGKartListTest::SetUp();
        ornekSirketAc();
        onizlemeYakala();
    }
};

TEST_F(GGKartYazdirTest, EachSideHasThreePrintsOfTheListedCards)
{
    const int fatura = grup(u"Faturalar"_s, u"GiderGrup_1"_s);
    const int kira = ggKart(u"İŞYERİ KİRASI"_s, 1, { { u"STOKKODUTXT"_s, u"GG-001"_s }, { u"BARKOD"_s, u"ABN-7781"_s } });
    const int elektrik = ggKart(u"ELEKTRİK"_s, 1, { { u"GRUP_ID1"_s, fatura }, { u"GRUPADI1"_s, u"Faturalar"_s } });
    // This card leaves 12500 − 5000 = 7500. The total looked for below is the sum of both expense
    // entries, 12500 + 1840.35 = 14340.35, not of the remainders.
    ggOdeme(ggGiris(kira, 1, 12500), 5000);
    ggGiris(elektrik, 1, 1840.35);
    const int danismanlik = ggKart(u"DANIŞMANLIK GELİRİ"_s, 0);
    ggOdeme(ggGiris(danismanlik, 0, 7300), 3000);
    for (const int taraf : { 1, 0 }) {
        TfrmGG_KartList& l = listeAc(taraf);
        for (const auto& [baslik, sablon] : fnk_GGKartYazdirSablonlari(taraf)) {
            Dialogs::ScriptedAnswers cevap;
            // The counter is read before each print, so the check means exactly one new preview,
            // and a failure shows the messages the user would have got.
            const int once = onizlemeSayisi;
            l.fnk_Yazdir(sablon);
            ASSERT_EQ(onizlemeSayisi, once + 1) << sablon.toStdString() << cevap.texts().join(u"\n"_s).toStdString();
            // With this variable set to a folder, the PDFs are also written there to be looked at;
            // unset, nothing is written. A template name contains backslashes, which are replaced
            // to make one plain file name.
            const QString klasor = qEnvironmentVariable("ZELVO_RAPOR_PDF");
            if (!klasor.isEmpty()) {
                QFile f(QDir(klasor).filePath(QString(sablon).replace(u'\\', u'_') + u".pdf"_s));
                if (f.open(QIODevice::WriteOnly))
                    f.write(pdf);
            }
            // Runs of spaces and line breaks become single spaces, so a name that is wrapped in
            // the layout is still found.
            const QString duz = QString(metin).simplified();
            if (taraf == 1) {
                EXPECT_TRUE(duz.contains(u"İŞYERİ KİRASI"_s)) << sablon.toStdString();
                EXPECT_TRUE(duz.contains(u"7.500,00"_s)) << sablon.toStdString() << duz.toStdString(); // remainder
                EXPECT_TRUE(duz.contains(u"14.340,35"_s)) << sablon.toStdString() << duz.toStdString(); // total
                // Income cards must not slip into an expense print, and the other branch checks
                // the reverse.
                EXPECT_FALSE(duz.contains(u"DANIŞMANLIK"_s)) << sablon.toStdString();
            } else {
                EXPECT_TRUE(duz.contains(u"DANIŞMANLIK GELİRİ"_s)) << sablon.toStdString();
                EXPECT_TRUE(duz.contains(u"4.300,00"_s)) << sablon.toStdString() << duz.toStdString();
                EXPECT_FALSE(duz.contains(u"KİRASI"_s)) << sablon.toStdString();
            }
        }
    }
}

// ---- the picker

TEST_F(GGKartTest, ThePickerOffersFiftyCardsOfTheSideWithKindEightSumsOnly)
{
    // The numbers are padded to two digits so that the names sort in number order. With the card
    // added below there are 61 expense cards, more than the picker's limit of 50.
    for (int i = 1; i <= 60; ++i)
        ggKart(u"GİDER %1"_s.arg(i, 2, 10, QChar(u'0')), 1);
    for (int i = 1; i <= 3; ++i)
        ggKart(u"GELİR %1"_s.arg(i), 0);
    // The name sorts before every GİDER card, which keeps this one inside the first fifty and puts
    // a card without entries right after it.
    const int kira = ggKart(u"A KİRA"_s, 1,
        { { u"BAGLICARIID"_s, 44 }, { u"BAGLICARIUNVAN"_s, u"Ev Sahibi"_s }, { u"GG_TUTAR"_s, 1500 },
            { u"STOKKODUTXT"_s, u"K-1"_s }, { u"BARKOD"_s, u"T-9"_s } });
    ggOdeme(ggGiris(kira, 1, 1500), 600);
    // Were this row of kind 1 counted, the sums below would be 2499 and 6 where 1500 and 1 are
    // expected.
    hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"STOKID"_s, kira }, { u"MIKTAR"_s, 5 }, { u"ALACAK"_s, 999 } });

    TfrmGGKartSec& s = frmGGKartSec();
    s.setAramaMetni({});
    TfrmGGKartSec::gosterici() = [](TfrmGGKartSec&) {};
    db::Dataset& d = s.fnkShowForm(1);
    ASSERT_EQ(d.recordCount(), 50);
    for (int r = 0; r < d.recordCount(); ++r)
        EXPECT_EQ(d.valueAt(r, d.fieldIndex(u"DEFAULT_ISLEMKODU"_s)).toInt(), 1);
    EXPECT_EQ(s.fnkShowForm(0).recordCount(), 3);

    // Kind-8 rows only, and a card without entries shows 0, never an empty cell.
    s.fnkShowForm(1);
    ASSERT_TRUE(d.locate(u"STOKID"_s, kira));
    EXPECT_DOUBLE_EQ(d.fieldByName(u"HSB_Alacak"_s)->asFloat(), 1500);
    EXPECT_DOUBLE_EQ(d.fieldByName(u"HSB_Borc"_s)->asFloat(), 600);
    EXPECT_DOUBLE_EQ(d.fieldByName(u"HSB_Miktar"_s)->asFloat(), 1);
    // Moves from A KİRA to the next card by name, which has no entries. This relies on the locate
    // above and on the sort order.
    d.next();
    for (const QString& alan : { u"HSB_Alacak"_s, u"HSB_Borc"_s, u"HSB_Miktar"_s }) {
        EXPECT_FALSE(d.fieldByName(alan)->value().isNull()) << alan.toStdString();
        EXPECT_DOUBLE_EQ(d.fieldByName(alan)->asFloat(), 0);
    }
}

TEST_F(GGKartTest, ThePickersChoiceIsTheFlagAndTheCurrentRow)
{
    const int kira = ggKart(u"KİRA"_s, 1,
        { { u"BAGLICARIID"_s, 44 }, { u"BAGLICARIUNVAN"_s, u"Ev Sahibi"_s }, { u"GG_TUTAR"_s, 1500 },
            { u"STOKKODUTXT"_s, u"K-1"_s }, { u"BARKOD"_s, u"T-9"_s } });
    // A second card that sorts first, so that a picker returning the top row in place of the
    // current one would fail.
    ggKart(u"AİDAT"_s, 1);
    const struct {
        QString metin;
        bool uygula;
        bool secildi;
    } kosullar[] = {
        { QString(), true, true },
        { QString(), false, false }, // closed with "  KAPAT  "
        { u"YOK BÖYLE KART"_s, true, false }, // applied on an empty list
    };
    for (const auto& k : kosullar) {
        frmGGKartSec().setAramaMetni(k.metin);
        TfrmGGKartSec::gosterici() = [&](TfrmGGKartSec& s) {
            EXPECT_FALSE(s.cbSecimOK->isChecked()); // every call starts unticked
            // In the last case the list is empty and this finds nothing; applying the choice then
            // has to leave the result unchosen.
            s.adoKartSec.locate(u"STOKID"_s, kira);
            if (k.uygula)
                s.fnk_SecimUygula();
        };
        const TGGKartSecim secim = GelirGiderGirisleri().fnkGGKartSec(1);
        EXPECT_EQ(secim.cbSecimOK, k.secildi) << k.metin.toStdString() << k.uygula;
        if (!k.secildi)
            continue;
        const QVariantMap beklenen { { u"STOKID"_s, kira }, { u"STOKKODUTXT"_s, u"K-1"_s }, { u"STOKADI"_s, u"KİRA"_s },
            { u"BARKOD"_s, u"T-9"_s }, { u"DEFAULT_ISLEMKODU"_s, 1 }, { u"BAGLICARIID"_s, 44 },
            { u"BAGLICARIUNVAN"_s, u"Ev Sahibi"_s }, { u"GG_TUTAR"_s, 1500 } };
        // The row must carry exactly these eight fields. QVariantMap returns its keys sorted, so
        // the order they are written in does not matter, and a missing or an extra key stops the
        // test here.
        ASSERT_EQ(secim.satir.keys(), beklenen.keys());
        for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
            EXPECT_EQ(secim.satir.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
}

} // namespace
