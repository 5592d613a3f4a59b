// The account list on a small company: the result count and title order, the currency box, the
// screen filter of a search without a field, retired cards, the all-accounts total, the balance
// filter on a residue, the default date window, the calls into other screens and deleting.
#include "cari/CariKartGiris.h"
#include "cari/CariListeleU.h"
#include "cari/CariTestSupport.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/PlaceholderEkran.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/YetkiSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <QAction>
#include <QMenu>

namespace {

// Drives the list form against the test database without a user: a test inserts cards and
// movements, sets the form's controls by object name, runs fnk_AramaYap and reads the rows back
// from adoCariList. The second fixture below builds on this one and replaces the entries of the
// shared screen registry, so that calls into other screens are recorded instead of opening them.
// The form is created again for each test, so no tick, text or cursor position carries over. The
// search has to run before the rows or the totals are read, because both are filled by it.
class CariListeTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        liste = std::make_unique<TfrmCariListele>();
    }
    void TearDown() override
    {
        // The form goes before the base tears down, so it is never alive while the things it was
        // built on are taken apart.
        liste.reset();
        CariDbTest::TearDown();
    }

    // Returns the new card's id, which the tests use as CARIID. The title is written after the
    // copy and wins over a UNVAN in diger. CARIHESAPTURID falls back to 0 because a card with 1
    // does not appear in this list.
    static int kartEkle(const QString& unvan, const QVariantMap& diger = {})
    {
        QVariantMap k = diger;
        k[u"UNVAN"_s] = unvan;
        if (!k.contains(u"CARIHESAPTURID"_s))
            k[u"CARIHESAPTURID"_s] = 0;
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }

    template <typename T> T* c(const char* ad) const
    {
        T* w = liste->findChild<T*>(QString::fromLatin1(ad));
        // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in
        // a function that returns one. The message names the control that was not found.
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    QToolButton* alanKutusu() const { return c<QToolButton>("cbara_alanlist"); }
    QLineEdit* araBul() const { return c<QLineEdit>("EdtAraBul"); }
    QComboBox* paraBirimi() const { return c<QComboBox>("lbox_parabirimlist"); }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("grdCariList"); }

    // Sets every tick from the given keys, so an empty list clears all of them. The keys are
    // compared with the data of the menu actions, not with their visible text.
    void alanlariSec(const QStringList& degerler)
    {
        for (QAction* a : alanKutusu()->menu()->actions())
            a->setChecked(degerler.contains(a->data().toString()));
        // Drops a delayed search that a changed tick may have scheduled; the tests call
        // fnk_AramaYap themselves.
        liste->tmrArama->stop();
    }

    // Fills the box by hand for tests that do not run FormShow. The order matters to the callers:
    // index 0 is all currencies with "-" as its data, 1 is TRY and 2 is EUR.
    void paraBirimleri()
    {
        paraBirimi()->clear();
        for (const QString& pb : { u"-"_s, u"TRY"_s, u"EUR"_s })
            paraBirimi()->addItem(pb == u"-"_s ? u"TÜMÜ"_s : pb, pb);
    }

    // Titles and currencies of the rows the grid shows, in order.
    QStringList satirlar()
    {
        QStringList out;
        db::Dataset& d = liste->adoCariList;
        // The count follows the grid's find text: the short-text test gets 2 rows while "ist" is
        // set and 3 once it is cleared. A card without movements has no currency and gives
        // "Title/".
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"UNVAN"_s)).toString() + u"/"_s
                    + d.valueAt(i, d.fieldIndex(u"JNCBky_PARABIRIMID"_s)).toString();
        return out;
    }

    std::unique_ptr<TfrmCariListele> liste;
};

TEST_F(CariListeTest, ResultCountFetchesThatManyRowsInTitleOrderWithRowNumbers)
{
    // The cards go in out of order, so insertion order cannot pass for title order. Two digits
    // with a leading zero make text order equal number order; without it "Kart 10" would sort
    // before "Kart 2".
    for (int i : { 7, 12, 3, 15, 1, 9, 14, 4, 11, 2, 13, 6, 10, 8, 5 })
        kartEkle(u"Kart %1"_s.arg(i, 2, 10, QChar(u'0')));
    // The only movement, so one row alone carries a currency. It belongs to the first card
    // inserted, number 7, which is the seventh title and therefore index 6 of the expected list.
    hareketEkle({ { u"CARIID"_s, 1 }, { u"PARABIRIMID"_s, u"USD"_s }, { u"BORC"_s, 3 } });
    // Fewer than the 15 cards, so the limit has to cut: Kart 11 to Kart 15 stay out.
    c<QSpinBox>("edt_SonucSayisi")->setValue(10);
    const QString sql = liste->fnk_AramaYap();

    EXPECT_TRUE(sql.contains(u"TOP 10 "_s)) << sql.toStdString();
    QStringList beklenen;
    for (int i = 1; i <= 10; ++i)
        beklenen << u"Kart %1/"_s.arg(i, 2, 10, QChar(u'0'));
    beklenen[6] = u"Kart 07/USD"_s; // card id 1 is "Kart 07"
    EXPECT_EQ(satirlar(), beklenen);
    // The row number is the position in the list, padded to four digits: row 0 reads 0001 and row
    // 9 reads 0010.
    EXPECT_EQ(grid()->displayText(0, u"SN"_s), u"0001"_s);
    EXPECT_EQ(grid()->displayText(9, u"SN"_s), u"0010"_s);
    // Only the first seven columns are fixed here; the order of those after them is not checked.
    EXPECT_EQ(grid()->columnFields().mid(0, 7),
        (QStringList { u"SN"_s, u"HSB_GRUPADI"_s, u"UNVAN"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s,
            u"JNCBky_PARABIRIMID"_s, u"CALC_BAKIYEDURUM"_s }));
    EXPECT_FALSE(grid()->columnVisible(u"HSB_Borc"_s));
    EXPECT_TRUE(grid()->columnVisible(u"TEL4"_s));
    EXPECT_FALSE(grid()->columnVisible(u"EPOSTA"_s));
}

// The list has a row for each account and currency, ordered by title and then by currency, so Berk
// with EUR and TRY takes two rows.
TEST_F(CariListeTest, CurrencyBoxAllOrOne)
{
    const int a = kartEkle(u"Ahmet Tekstil"_s);
    const int b = kartEkle(u"Berk Otomotiv"_s);
    // Has no movements: it is listed with an empty currency under all currencies and drops out as
    // soon as one is chosen.
    kartEkle(u"Cem Hırdavat"_s);
    hareketEkle({ { u"CARIID"_s, a }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"BORC"_s, 100 } });
    hareketEkle({ { u"CARIID"_s, b }, { u"PARABIRIMID"_s, u"EUR"_s }, { u"ALACAK"_s, 40 } });
    hareketEkle({ { u"CARIID"_s, b }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"BORC"_s, 5 } });
    paraBirimleri();

    paraBirimi()->setCurrentIndex(0);
    liste->fnk_AramaYap();
    EXPECT_EQ(satirlar(),
        (QStringList { u"Ahmet Tekstil/TRY"_s, u"Berk Otomotiv/EUR"_s, u"Berk Otomotiv/TRY"_s, u"Cem Hırdavat/"_s }));

    // EUR. Berk's TRY row goes as well, not just the other accounts, and the balance read below is
    // that of the EUR row alone: 40 credit against no debit.
    paraBirimi()->setCurrentIndex(2);
    liste->fnk_AramaYap();
    EXPECT_EQ(satirlar(), QStringList { u"Berk Otomotiv/EUR"_s });
    EXPECT_EQ(liste->adoCariList.fieldByName(u"CALC_ALACAKBAKIYESI"_s)->asFloat(), 40.0);
    EXPECT_EQ(liste->adoCariList.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString(), u"ALACAKLI"_s);
}

// A search takes one of two ways. With no field ticked the query carries no text condition and the
// grid filters the fetched rows; with a field ticked the condition goes into the SQL as LIKE and
// the grid's find text stays empty.
TEST_F(CariListeTest, ShortTextConditionFiltersOnTheScreen)
{
    kartEkle(u"İstanbul Gıda"_s);
    kartEkle(u"Kristal Cam"_s);
    kartEkle(u"Ankara Demir"_s, { { u"SEHIR1"_s, u"Ankara"_s } });
    araBul()->setText(u"ist"_s);

    alanlariSec({});
    const QString tum = liste->fnk_AramaYap();
    EXPECT_FALSE(tum.contains(u"LIKE"_s, Qt::CaseInsensitive)) << tum.toStdString();
    EXPECT_EQ(grid()->findText(), u"ist"_s);
    // The screen filter ignores case, takes the dotted capital İ as i and matches inside a word:
    // "ist" is found in İstanbul and in Kristal.
    EXPECT_EQ(satirlar(), (QStringList { u"İstanbul Gıda/"_s, u"Kristal Cam/"_s }));
    grid()->setFindText({});
    EXPECT_EQ(liste->adoCariList.recordCount(), 3); // the whole list was fetched

    // A ticked field searches in the database and clears the screen filter.
    alanlariSec({ u"CariUnvan"_s });
    araBul()->setText(u"Kri"_s);
    const QString alan = liste->fnk_AramaYap();
    EXPECT_TRUE(alan.contains(u"LIKE"_s, Qt::CaseInsensitive));
    EXPECT_EQ(grid()->findText(), QString());
    EXPECT_EQ(satirlar(), QStringList { u"Kristal Cam/"_s });

    // Typed wildcards are plain characters.
    araBul()->setText(u"%"_s);
    // CariUnvan is still ticked, so this runs in the database. An unescaped % would match all
    // three titles; as a plain character it occurs in none.
    liste->fnk_AramaYap();
    EXPECT_EQ(satirlar(), QStringList());
}

// One card for each state. The last two, deleted and with CARIHESAPTURID 1, must appear in neither
// of the searches.
TEST_F(CariListeTest, RetiredCardsOnlyOnTheirOwnDeletedNever)
{
    kartEkle(u"Canlı Kart"_s);
    kartEkle(u"Eski Kart"_s, { { u"ESKICARI"_s, true } });
    kartEkle(u"Silinmiş Kart"_s, { { u"SILINDI"_s, true } });
    kartEkle(u"Personel"_s, { { u"CARIHESAPTURID"_s, 1 } });

    liste->fnk_AramaYap();
    EXPECT_EQ(satirlar(), QStringList { u"Canlı Kart/"_s });
    // The box swaps the list instead of extending it: the live card disappears when the retired
    // one shows.
    c<QCheckBox>("CBEskiCariGoster")->setChecked(true);
    liste->fnk_AramaYap();
    EXPECT_EQ(satirlar(), QStringList { u"Eski Kart/"_s });
}

// The total does not use the list's choice of cards: movements of the deleted, the retired and the
// CARIHESAPTURID 1 card count here, though the default list shows none of them. What drops out
// depends on the movement: its type code, its deleted mark or a missing card.
TEST_F(CariListeTest, AllAccountsTotalFollowsItsOwnRule)
{
    const int a = kartEkle(u"Ahmet"_s);
    const int silinmis = kartEkle(u"Silinmiş"_s, { { u"SILINDI"_s, true } });
    const int eski = kartEkle(u"Eski"_s, { { u"ESKICARI"_s, true } });
    const int personel = kartEkle(u"Personel"_s, { { u"CARIHESAPTURID"_s, 1 } });
    auto satir = [](int cari, int tur, double borc, double alacak, const QString& pb, bool sil = false) {
        hareketEkle({ { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, tur }, { u"BORC"_s, borc }, { u"ALACAK"_s, alacak },
            { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, sil } });
    };
    // Amounts of 999 mark the rows that must not count, so a single one slipping in spoils the
    // sums checked below.
    satir(a, 0, 100, 0, u"TRY"_s);
    satir(a, 2, 200, 0, u"TRY"_s);
    satir(a, 3, 999, 0, u"TRY"_s); // invoice line
    satir(a, 7, 999, 0, u"TRY"_s); // retail line
    satir(a, 201, 999, 0, u"TRY"_s); // order line
    satir(a, 0, 999, 0, u"TRY"_s, true); // deleted row
    satir(personel, 50, 0, 999, u"TRY"_s); // salary: left out of the total only
    satir(personel, 0, 0, 40, u"TRY"_s);
    satir(silinmis, 0, 10, 0, u"TRY"_s);
    satir(eski, 1, 0, 500, u"TRY"_s);
    satir(a, 0, 5.5, 0, u"USD"_s);
    satir(0, 0, 999, 0, u"TRY"_s); // no card

    liste->fnk_AramaYap();
    db::Dataset& t = liste->HSB_ChTopBKY;
    ASSERT_TRUE(t.active());
    // Moves to the TRY record, because the fieldByName calls after it read the current one.
    ASSERT_TRUE(t.locate(u"PARABIRIMID"_s, u"TRY"_s));
    // 100 + 200 + 10 debit, 40 + 500 credit: a credit balance of 230.
    EXPECT_DOUBLE_EQ(t.fieldByName(u"topBORC"_s)->asFloat(), 310);
    EXPECT_DOUBLE_EQ(t.fieldByName(u"topALACAK"_s)->asFloat(), 540);
    // The net stands on one side only: 310 - 540 is -230, so the debit column is 0 and the credit
    // column 230.
    EXPECT_DOUBLE_EQ(t.fieldByName(u"CALC_TOPBORCBKY"_s)->asFloat(), 0);
    EXPECT_DOUBLE_EQ(t.fieldByName(u"CALC_TOPALACAKBKY"_s)->asFloat(), 230);
    ASSERT_TRUE(t.locate(u"PARABIRIMID"_s, u"USD"_s));
    EXPECT_DOUBLE_EQ(t.fieldByName(u"CALC_TOPBORCBKY"_s)->asFloat(), 5.5);
    EXPECT_EQ(t.recordCount(), 2);
}

// The two movements leave 100.05 - 100 = 0.05, a balance small enough to fall between the choices
// of the balance box.
TEST_F(CariListeTest, ResidueOfFiveCentsIsOnlyNotZero)
{
    const int id = kartEkle(u"Kuruş Farkı"_s);
    hareketEkle({ { u"CARIID"_s, id }, { u"BORC"_s, 100.05 } });
    hareketEkle({ { u"CARIID"_s, id }, { u"ALACAK"_s, 100 } });
    // Expected result by index of the balance box: the account is listed at 0 and 4 and left out
    // at 1, 2 and 3.
    const bool listelenir[] = { true, false, false, false, true };
    for (int i = 0; i < 5; ++i) {
        c<QComboBox>("cbAra_BakiyeDurum")->setCurrentIndex(i);
        liste->fnk_AramaYap();
        EXPECT_EQ(liste->adoCariList.recordCount(), listelenir[i] ? 1 : 0) << "index " << i;
    }
}

// Needs no fixture, since the function works from the date passed in and touches neither form nor
// database.
TEST(CariListeTarih, DefaultWindowIsTheCurrentMonth)
{
    const struct {
        // The cases are the edges of the calendar: a leap February that ends on the 29th, the last
        // day of a year, and a first of the month that is its own start. Both ends belong to the
        // window.
        QDate bugun, basla, bitis;
    } durumlar[] = {
        { { 2024, 2, 15 }, { 2024, 2, 1 }, { 2024, 2, 29 } },
        { { 2023, 12, 31 }, { 2023, 12, 1 }, { 2023, 12, 31 } },
        { { 2025, 1, 1 }, { 2025, 1, 1 }, { 2025, 1, 31 } },
    };
    for (const auto& d : durumlar) {
        const auto [basla, bitis] = fnk_CariListeVarsayilanTarih(d.bugun);
        EXPECT_EQ(basla, d.basla);
        EXPECT_EQ(bitis, d.bitis);
    }
}

TEST_F(CariListeTest, FirstShowSetsDefaultsAndSearches)
{
    kartEkle(u"Ahmet"_s);
    // Ticked beforehand, so that the unticked box below proves the first show resets it.
    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(true);
    liste->FormShow();
    EXPECT_FALSE(c<QCheckBox>("CBFiltreKayitTarih")->isChecked());
    const auto [basla, bitis] = fnk_CariListeVarsayilanTarih(QDate::currentDate());
    EXPECT_EQ(c<ui::DateEdit>("edtBaslaTarih")->date(), basla);
    EXPECT_EQ(c<ui::DateEdit>("edtBitisTarih")->date(), bitis);
    // Stops the test before item 1 is read from a box that is too short. More currencies may
    // follow TRY.
    ASSERT_GE(paraBirimi()->count(), 2);
    EXPECT_EQ(paraBirimi()->itemText(0), u"TÜMÜ"_s);
    EXPECT_EQ(paraBirimi()->itemData(0).toString(), u"-"_s);
    EXPECT_EQ(paraBirimi()->itemText(1), u"TRY"_s);
    // This local list hides the grid() helper for the rest of the test.
    QStringList grid;
    for (QAction* a : liste->popGrid->actions())
        grid << a->text();
    EXPECT_TRUE(grid.contains(u"Diğer İşlemler"_s));
    // FormShow leaves the search to the timer, which is due after 500 ms. The test calls the
    // timer's handler itself instead of waiting for it.
    EXPECT_TRUE(liste->tmrArama->isActive());
    EXPECT_EQ(liste->tmrArama->interval(), 500);
    liste->tmrAramaTimer();
    // The handler's work finishes in the background, so the rows may be read only after this wait.
    arkaPlaniBekle();
    EXPECT_EQ(satirlar(), QStringList { u"Ahmet/"_s });
    EXPECT_TRUE(liste->HSB_ChTopBKY.active());

    // After the list was closed once, a show keeps what the user chose.
    liste->FormClose();
    EXPECT_FALSE(liste->adoCariList.active());
    // The same tick that the first show cleared; this time it has to survive.
    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(true);
    liste->FormShow();
    EXPECT_TRUE(c<QCheckBox>("CBFiltreKayitTarih")->isChecked());
}

// The calls into the screens of the next issue, and their message while not built.
class CariListeCagriTest : public CariListeTest {
protected:
    void SetUp() override
    {
        CariListeTest::SetUp();
        // A copy of the whole registry, taken before a test changes it, because EkranKaydi() hands
        // out the shared object itself.
        m_kayit = std::make_unique<TEkranKaydi>(EkranKaydi());
        a = kartEkle(u"Ahmet Tekstil"_s);
        b = kartEkle(u"Berk Otomotiv"_s);
        liste->fnk_AramaYap();
        // Puts the cursor on the second row. On the first, a list that simply jumped back to the
        // top would pass for one that found its account again.
        ASSERT_TRUE(liste->adoCariList.locate(u"CARIID"_s, b));
    }
    void TearDown() override
    {
        // The handlers set by the tests capture local variables by reference, so they must not
        // stay in the registry once the test has ended.
        EkranKaydi() = *m_kayit;
        CariListeTest::TearDown();
    }
    int cari() const { return liste->adoCariList.fieldByName(u"CARIID"_s)->asInteger(); }
    // Moves the cursor away, as another screen's work reloading the list would.
    void imleciTasi() { liste->adoCariList.first(); }

    int a = 0, b = 0;
    std::unique_ptr<TEkranKaydi> m_kayit;
};

TEST_F(CariListeCagriTest, UnbuiltScreensSaySo)
{
    TEkranKaydi& k = EkranKaydi();
    // The statement screen has two entries, one that supplies its window and one that makes the
    // call; both are emptied. The other two screens are reached by the call alone.
    k.frmCariHareket.form = nullptr;
    k.frmCariHareket.cagri = nullptr;
    k.frmCariHar_EkleDuzelt.cagri = nullptr;
    k.frmKasaBankaOdeme.cagri = nullptr;
    // Has to exist before the clicks, as it collects the message texts that are compared below.
    Dialogs::ScriptedAnswers cevap;
    liste->btnBorcAlacakClick();
    liste->mnBorcAlacakEkleClick();
    liste->mnKasaTahsilatTediyeClick();
    EXPECT_EQ(cevap.texts(), QStringList(3, fnk_HazirDegilMesaji()));
}

// Each handler moves the cursor to the first row, Ahmet, before it returns. That cari() still
// gives Berk afterwards shows that the list goes back to the account it was called for.
TEST_F(CariListeCagriTest, ScreensGetTheCurrentAccountAndTheListComesBackToIt)
{
    TEkranKaydi& k = EkranKaydi();
    // Stands in for the statement window; the last check proves that the list showed it.
    QWidget ekstre;
    QStringList cagrilar;
    k.frmCariHareket.form = [&] { return &ekstre; };
    k.frmCariHareket.cagri = [&](int c, int h, tfFormAcIT m) {
        cagrilar << u"ekstre %1 %2 %3"_s.arg(c).arg(h).arg(int(m));
        imleciTasi();
    };
    k.frmCariHar_EkleDuzelt.cagri = [&](int c) {
        cagrilar << u"hareket %1"_s.arg(c);
        imleciTasi();
    };
    k.frmKasaBankaOdeme.cagri = [&](int kasa, int h, int c, int odeme, tfFormAcIT m) {
        cagrilar << u"kasa %1 %2 %3 %4 %5"_s.arg(kasa).arg(h).arg(c).arg(odeme).arg(int(m));
        imleciTasi();
    };

    liste->btnBorcAlacakClick();
    EXPECT_EQ(cari(), b);
    liste->mnBorcAlacakEkleClick();
    EXPECT_EQ(cari(), b);
    liste->mnKasaTahsilatTediyeClick();
    EXPECT_EQ(cari(), b);
    // The order is that of the clicks. The statement gets the account, a 0 and the default mode;
    // the cash screen gets 0 and 0, the account, 1 and the mode for a new entry.
    EXPECT_EQ(cagrilar,
        (QStringList { u"ekstre %1 0 %2"_s.arg(b).arg(int(faitDefault)), u"hareket %1"_s.arg(b),
            u"kasa 0 0 %1 1 %2"_s.arg(b).arg(int(faitYeniEkle)) }));
    EXPECT_FALSE(ekstre.isHidden());
}

// Permission is applied twice: fnk_KomutYetkileri hides the command, and the click handler checks
// again by itself, so a call that does not come from the visible menu is stopped too.
TEST_F(CariListeCagriTest, CommandsOfClosedScreensAreHiddenAndACallThatArrivesIsRefused)
{
    TEkranKaydi& k = EkranKaydi();
    QStringList cagrilar;
    k.frmKasaBankaOdeme.cagri
        = [&](int, int, int c, int odeme, tfFormAcIT) { cagrilar << u"kasa %1 %2"_s.arg(c).arg(odeme); };
    k.frmCariHar_EkleDuzelt.cagri = [&](int c) { cagrilar << u"hareket %1"_s.arg(c); };
    auto* tahsilat = liste->findChild<QAction*>(u"mnKasaTahsilatTediye"_s);
    auto* borcAlacak = liste->findChild<QAction*>(u"mnBorcAlacakEkle"_s);
    ASSERT_TRUE(tahsilat && borcAlacak);

    // Closes ScrMDLKasa alone for this user. The actions change only when fnk_KomutYetkileri runs,
    // so it follows each change of the restriction.
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s });
    liste->fnk_KomutYetkileri();
    EXPECT_FALSE(tahsilat->isVisible());
    EXPECT_TRUE(borcAlacak->isVisible());
    {
        Dialogs::ScriptedAnswers cevap;
        // Calls the handler directly, past the hidden action. It must answer with the message for
        // 202 and never reach the recorded call.
        liste->mnKasaTahsilatTediyeClick();
        EXPECT_TRUE(cagrilar.isEmpty());
        EXPECT_EQ(cevap.texts(), QStringList { fnk_EkranYetkisizMesaji(202) });
        liste->mnBorcAlacakEkleClick();
        EXPECT_EQ(cagrilar, QStringList { u"hareket %1"_s.arg(b) });
    }

    cagrilar.clear();
    // An empty list lifts the restriction, and the same click now gets through with Berk's id and
    // 1.
    menuKisitlaGiris(kKullaniciId, {});
    liste->fnk_KomutYetkileri();
    EXPECT_TRUE(tahsilat->isVisible());
    liste->mnKasaTahsilatTediyeClick();
    EXPECT_EQ(cagrilar, QStringList { u"kasa %1 1"_s.arg(b) });
}

TEST_F(CariListeCagriTest, CardWindowAddsAndEdits)
{
    // The card entries are not part of the registry that the fixture saves, so this test keeps its
    // own copy and puts it back at the end.
    const TCariKartGirisleri eski = CariKartGirisleri();
    QStringList cagrilar;
    int yeni = 0;
    // Plays the card window. In the mode for a new card it inserts one and reports its id;
    // otherwise it reports the id it was given. The list uses the returned id to place its cursor.
    CariKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        cagrilar << u"%1 %2"_s.arg(id).arg(int(mod));
        tfCariInfo r;
        if (mod == faitYeniEkle)
            yeni = kartEkle(u"Yeni Kart"_s);
        r.ck_CariID = mod == faitYeniEkle ? yeni : id;
        return r;
    };
    liste->btnCariEkleClick();
    EXPECT_EQ(cari(), yeni);
    // The two cards of SetUp and the new one, so the list was fetched again after the window
    // closed.
    EXPECT_EQ(liste->adoCariList.recordCount(), 3);
    // Moves away from the card just added, so that editing has to pick up the account under the
    // cursor.
    ASSERT_TRUE(liste->adoCariList.locate(u"CARIID"_s, a));
    liste->btnCariDuzeltClick();
    EXPECT_EQ(cari(), a);
    EXPECT_EQ(cagrilar, (QStringList { u"0 %1"_s.arg(int(faitYeniEkle)), u"%1 %2"_s.arg(a).arg(int(faitDuzelt)) }));
    CariKartGirisleri() = eski;
}

TEST_F(CariListeCagriTest, EmptyResultSaysThereIsNothing)
{
    araBul()->setText(u"yok böyle"_s);
    liste->fnk_AramaYap();
    // Without this the clicks below could act on a real card instead of meeting the empty list.
    ASSERT_TRUE(liste->adoCariList.isEmpty());
    Dialogs::ScriptedAnswers cevap;
    liste->btnCariDuzeltClick();
    liste->btnCariSilClick();
    // These two texts are all that appears: on an empty list the delete command asks for no
    // confirmation.
    EXPECT_EQ(cevap.texts(), (QStringList { u"Düzeltilecek Kayıt Bulunamadı"_s, u"Silinecek Kayıt Bulunamadı"_s }));
}

// The card has a movement when it is deleted. It leaves the list, while the movement of 50 is not
// marked as deleted.
TEST_F(CariListeCagriTest, DeletingARetiredCardDropsItFromTheList)
{
    const int satir = hareketEkle({ { u"CARIID"_s, b }, { u"BORC"_s, 50 } });
    // Answers the delete question with yes.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    liste->btnCariSilClick();
    EXPECT_EQ(satirlar(), QStringList { u"Ahmet Tekstil/"_s });
    EXPECT_FALSE(silindi(satir));
}

} // namespace
