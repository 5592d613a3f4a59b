// The cash account list on a small company: the kind switch (rows, layout file, print menu), rows
// per account and currency and what they sum, retiring on delete, the literal search, the empty
// list, each command's call and the reload at its account, the card-terminal transfer, the
// registry entry, and printing.
#include "cari/kasa/KasaEkleDuzeltU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaListe1U.h"
#include "cari/kasa/KasaListeKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/PlaceholderEkran.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Every test gets a fresh list, but the list works with program-wide objects: the screen registry,
// the payment entry points and the single account card. Tests put their own callbacks into these,
// so SetUp keeps copies of the two registries and TearDown puts them back and clears the card.
class KasaListeTest : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        // The copies are taken before a test can replace a callback. Those callbacks often capture
        // the test's local variables, so one left behind would refer to dead objects in the next
        // test.
        m_kayit = std::make_unique<TEkranKaydi>(EkranKaydi());
        m_odeme = std::make_unique<TKasaOdemeGirisleri>(KasaOdemeGirisleri());
        liste = std::make_unique<TfrmKasaListe>();
    }
    void TearDown() override
    {
        // The list goes first, while the registries and the database it was used with are still
        // there. The datasets of the shared card are closed by hand, because the card outlives the
        // test, and all of this happens before the base fixture's TearDown.
        liste.reset();
        EkranKaydi() = *m_kayit;
        KasaOdemeGirisleri() = *m_odeme;
        frmKasaEkleDuzelt().pencereGoster = nullptr;
        frmKasaEkleDuzelt().adoKasa.close();
        frmKasaEkleDuzelt().adoBakiye.close();
        KasaDbTest::TearDown();
    }

    static int kasaEkle(const QString& ad, int tur = kbtKasa, const QVariantMap& diger = {})
    {
        return kasaBankaEkle(ad, tur, diger);
    }
    // The amounts are given as in, then out, and stored as ALACAK and BORC. The remainder expected
    // from the list is ALACAK minus BORC.
    static int hareket(int kasa, double giren, double cikan, const QString& pb, int odemeKodu = 1, bool sil = false)
    {
        return hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, giren }, { u"BORC"_s, cikan },
            { u"ODEMEKODU"_s, odemeKodu }, { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, sil } });
    }

    // Finds a widget of the list by its object name. A wrong name or type is recorded as a failure
    // that shows the name, and null is returned.
    template <typename T> T* c(const char* ad) const
    {
        T* w = liste->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("grdKasaList"); }
    db::Dataset& d() const { return liste->fdKasaBankaList; }

    // "name/currency in/out/remainder" of each row, in the order read.
    QStringList satirlar() const
    {
        QStringList out;
        const auto v
            = [this](int i, const char16_t* f) { return d().valueAt(i, d().fieldIndex(QString::fromUtf16(f))); };
        // Rows are read by index, so the dataset's cursor does not move and seciliId still reports
        // the row the list left current.
        for (int i = 0; i < d().recordCount(); ++i)
            out << u"%1/%2 %3 %4 %5"_s.arg(v(i, u"KASABANKAADI").toString(), v(i, u"TT_PARABIRIMID").toString())
                       .arg(v(i, u"TT_ALACAKGIREN").toDouble())
                       .arg(v(i, u"TT_BORCCIKAN").toDouble())
                       .arg(v(i, u"TT_KALANTUTAR").toDouble());
        return out;
    }
    QStringList adlar() const
    {
        QStringList out;
        for (int i = 0; i < d().recordCount(); ++i)
            out << d().valueAt(i, d().fieldIndex(u"KASABANKAADI"_s)).toString();
        return out;
    }
    // Reads the cursor's row, so it tells where a command left the list, not which row was asked
    // for.
    int seciliId() const { return d().fieldByName(u"KASABANKAID"_s)->asInteger(); }
    QStringList yazdirMenusu() const
    {
        QStringList out;
        for (QAction* a : liste->popYazdir->actions())
            out << a->text();
        return out;
    }
    // The currency is looked up by item data, not by its caption, and added if the box does not
    // have it yet. The tests call fnk_AramaYap afterwards to run the search with the new choice.
    void paraBirimiSec(const QString& pb)
    {
        auto* kutu = c<QComboBox>("lbox_parabirimlist");
        if (kutu->findData(pb) < 0)
            kutu->addItem(pb, pb);
        kutu->setCurrentIndex(kutu->findData(pb));
    }

    std::unique_ptr<TfrmKasaListe> liste;

private:
    std::unique_ptr<TEkranKaydi> m_kayit;
    std::unique_ptr<TKasaOdemeGirisleri> m_odeme;
};

TEST_F(KasaListeTest, KindSwitchesRowsTitleLayoutAndPrintMenu)
{
    kasaEkle(u"Merkez Kasa"_s);
    kasaEkle(u"Ziraat Vadesiz"_s, kbtBanka);
    kasaEkle(u"Yazarkasa POS"_s, kbtPos);

    // The bank layout exists before the cash layout is changed.
    liste->fnk_ShowForm(u"Banka"_s);
    liste->FormClose();
    liste->fnk_ShowForm(u"Kasa"_s);
    EXPECT_EQ(liste->windowTitle(), u"Kasa/Banka Listesi"_s);
    EXPECT_EQ(liste->baslik(), u"Kasa Listesi"_s);
    EXPECT_EQ(liste->fnk_Tur(), kbtKasa);
    EXPECT_EQ(adlar(), QStringList { u"Merkez Kasa"_s });
    EXPECT_EQ(yazdirMenusu(), (QStringList { u"1. Kasa Listesi"_s, u"2. Kasa Listesi"_s }));
    // ADRES1 serves as the marker of the cash layout: hidden here, it must be visible again under
    // the bank list and hidden once more when the cash list returns.
    grid()->setColumnVisible(u"ADRES1"_s, false);
    liste->FormClose();
    EXPECT_TRUE(QFile::exists(QDir(AktifDizin.dir_iniFile).filePath(u"kasa-liste1.ini"_s)));

    liste->fnk_ShowForm(u"Banka"_s);
    EXPECT_EQ(liste->baslik(), u"Banka Listesi"_s);
    EXPECT_EQ(liste->fnk_Tur(), kbtBanka);
    EXPECT_EQ(adlar(), QStringList { u"Ziraat Vadesiz"_s });
    EXPECT_EQ(yazdirMenusu(), (QStringList { u"1. Banka Listesi Yazdır"_s, u"2. Banka Listesi Yazdır"_s }));
    EXPECT_TRUE(grid()->columnVisible(u"ADRES1"_s)); // the bank layout, not the cash one

    // There is no FormClose between these two kinds, so fnk_ShowForm itself has to bring in the
    // layout that belongs to the new kind.
    liste->fnk_ShowForm(u"Kasa"_s);
    EXPECT_FALSE(grid()->columnVisible(u"ADRES1"_s));

    // Card terminals: their own rows; no report of their own, so the print menu set last stays.
    liste->fnk_ShowForm(u"Pos"_s);
    EXPECT_EQ(liste->baslik(), u"Pos Listesi"_s);
    EXPECT_EQ(adlar(), QStringList { u"Yazarkasa POS"_s });
    EXPECT_TRUE(QFile::exists(QDir(AktifDizin.dir_iniFile).filePath(u"banka-pos-liste1.ini"_s)));
    EXPECT_EQ(yazdirMenusu(), (QStringList { u"1. Kasa Listesi"_s, u"2. Kasa Listesi"_s }));
    // The same step to Pos, this time coming from the bank list: the menu now keeps the bank
    // texts, which shows that it depends on the kind shown before and is not fixed for Pos.
    liste->fnk_ShowForm(u"Banka"_s);
    liste->fnk_ShowForm(u"Pos"_s);
    EXPECT_EQ(yazdirMenusu(), (QStringList { u"1. Banka Listesi Yazdır"_s, u"2. Banka Listesi Yazdır"_s }));

    // A name the list does not know changes nothing.
    liste->fnk_ShowForm(u"Cek"_s);
    EXPECT_EQ(liste->fnk_Tur(), kbtPos);
}

TEST_F(KasaListeTest, RowsPerAccountAndCurrencySumEveryLiveRow)
{
    const int a = kasaEkle(u"Merkez Kasa"_s);
    kasaEkle(u"Şube Kasa"_s);
    const int banka = kasaEkle(u"Banka"_s, kbtBanka);
    hareket(a, 1000, 0, u"TRY"_s);
    hareket(a, 0, 250.5, u"TRY"_s);
    hareket(a, 40, 0, u"TRY"_s, 0); // payment code 0 counts in the list
    hareket(a, 999, 0, u"TRY"_s, 1, true); // deleted: never
    hareket(a, 300, 100, u"USD"_s);
    hareket(banka, 7, 0, u"TRY"_s);

    liste->fnk_ShowForm(u"Kasa"_s);
    // For TRY the money in is 1000 + 40 = 1040, the money out 250.5 and the remainder 789.5; the
    // deleted 999 is in none of them. USD gives 300 - 100 = 200 on a row of its own. The account
    // without rows stays with an empty currency and zeros, and the bank's 7 belongs to another
    // kind.
    EXPECT_EQ(satirlar(),
        (QStringList {
            u"Merkez Kasa/TRY 1040 250.5 789.5"_s, u"Merkez Kasa/USD 300 100 200"_s, u"Şube Kasa/ 0 0 0"_s }))
        << satirlar().join(u'\n').toStdString();

    // A chosen currency keeps that currency's rows; an account without rows drops out.
    paraBirimiSec(u"USD"_s);
    liste->fnk_AramaYap();
    EXPECT_EQ(satirlar(), QStringList { u"Merkez Kasa/USD 300 100 200"_s });

    // The visible columns, in order; the id and kind stay hidden.
    QStringList gorunen;
    // columnFields also names the hidden columns, so they are filtered out here; what remains
    // checks both the choice of columns and their order.
    for (const QString& f : grid()->columnFields())
        if (grid()->columnVisible(f))
            gorunen << f;
    EXPECT_EQ(gorunen,
        (QStringList { u"KASAKODUTXT"_s, u"KASABANKAADI"_s, u"TT_ALACAKGIREN"_s, u"TT_BORCCIKAN"_s, u"TT_KALANTUTAR"_s,
            u"TT_PARABIRIMID"_s, u"ACIKLAMA"_s, u"ADRES1"_s }));
    EXPECT_EQ(grid()->columnCaption(u"TT_KALANTUTAR"_s), u"KALAN TUTAR"_s);
}

TEST_F(KasaListeTest, DeleteRetiresAnAccountWithLiveRowsAndRemovesOneWithout)
{
    const int canli = kasaEkle(u"Hareketli Kasa"_s);
    const int bos = kasaEkle(u"Boş Kasa"_s);
    const int satir = hareket(canli, 50, 0, u"TRY"_s);
    liste->fnk_ShowForm(u"Kasa"_s);

    // btnSilClick takes no account and works on the current row, so the cursor has to be placed
    // first.
    ASSERT_TRUE(d().locate(u"KASABANKAID"_s, canli));
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        liste->btnSilClick();
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_TRUE(cevap.texts()[0].startsWith(u"MEVCUT HAREKET KAYITLARI VAR"_s));
    }
    // The list has reloaded by itself: the retired account is gone without a call to fnk_AramaYap.
    // Its journal row must remain live, since retiring changes the account only.
    EXPECT_EQ(adlar(), QStringList { u"Boş Kasa"_s });
    EXPECT_FALSE(silindi(satir));

    ASSERT_TRUE(d().locate(u"KASABANKAID"_s, bos));
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        liste->btnSilClick();
    }
    EXPECT_EQ(adlar(), QStringList());

    // Only the retired one shows with the box ticked; the deleted one never.
    c<QCheckBox>("CBEskiKasaGoster")->setChecked(true);
    liste->fnk_AramaYap();
    EXPECT_EQ(adlar(), QStringList { u"Hareketli Kasa"_s });
}

TEST_F(KasaListeTest, SearchMatchesTypedTextLiterally)
{
    kasaEkle(u"100% Nakit"_s, kbtKasa, { { u"KASAKODUTXT"_s, u"K-01"_s } });
    kasaEkle(u"Ana_Kasa"_s, kbtKasa, { { u"KASAKODUTXT"_s, u"K-02"_s } });
    kasaEkle(u"AnaXKasa"_s, kbtKasa, { { u"KASAKODUTXT"_s, u"X-03"_s } });
    kasaEkle(u"Ali'nin Kasası"_s, kbtKasa, { { u"KASAKODUTXT"_s, u"K'04"_s } });
    liste->fnk_ShowForm(u"Kasa"_s);

    // As wildcards, % and _ would find every name, yet each may find just the one that contains
    // it. "ana" finds names written with "Ana", so letter case is ignored, and "Nakit" finds
    // nothing in the code field although a name contains it, which shows that the chosen field
    // counts.
    const struct {
        int alan; // 0 name, 1 code
        QString metin;
        QStringList beklenen;
    } durumlar[] = {
        { 0, u"%"_s, { u"100% Nakit"_s } },
        { 0, u"_"_s, { u"Ana_Kasa"_s } },
        { 0, u"'"_s, { u"Ali'nin Kasası"_s } },
        { 0, u"ana"_s, { u"AnaXKasa"_s, u"Ana_Kasa"_s } },
        { 1, u"K-0"_s, { u"100% Nakit"_s, u"Ana_Kasa"_s } },
        { 1, u"'0"_s, { u"Ali'nin Kasası"_s } },
        { 1, u"Nakit"_s, {} },
    };
    for (const auto& s : durumlar) {
        c<QComboBox>("cbAramaAlani")->setCurrentIndex(s.alan);
        c<QLineEdit>("EdtAraBul")->setText(s.metin);
        ASSERT_TRUE(liste->fnk_AramaYap());
        QStringList bulunan = adlar();
        // Only the set of hits matters here. Sorting puts AnaXKasa before Ana_Kasa, because X has
        // a lower character code than the underscore, and the expected lists are written in that
        // order.
        bulunan.sort();
        EXPECT_EQ(bulunan, s.beklenen) << s.metin.toStdString();
    }
}

TEST_F(KasaListeTest, TypingSearchesAfterAPauseTheButtonAtOnce)
{
    kasaEkle(u"Merkez Kasa"_s);
    kasaEkle(u"Şube Kasa"_s);
    liste->fnk_ShowForm(u"Kasa"_s);
    auto* ara = c<QLineEdit>("EdtAraBul");
    ara->setText(u"Şube"_s);
    // QLineEdit emits textEdited only for the user's own typing, not for setText, so the signal is
    // sent by hand to imitate a key press.
    Q_EMIT ara->textEdited(ara->text());
    EXPECT_TRUE(liste->tmrArama->isActive());
    EXPECT_EQ(liste->tmrArama->interval(), 200);
    // Both accounts are still listed: the new text has only started the timer and has not been
    // searched yet.
    EXPECT_EQ(d().recordCount(), 2);
    // Waits in steps of 10 ms, at most 200 of them, which leaves about two seconds for a 200 ms
    // timer. The loop ends as soon as the search has run, so the usual wait is short.
    for (int i = 0; i < 200 && d().recordCount() != 1; ++i)
        QTest::qWait(10);
    EXPECT_EQ(d().recordCount(), 1);
    EXPECT_FALSE(liste->tmrArama->isActive());

    ara->setText(QString());
    // The result is checked right after the click with no waiting, so the button must search
    // directly and not through the timer. The empty text brings both accounts back.
    c<QToolButton>("btnAra")->click();
    EXPECT_EQ(d().recordCount(), 2);
}

TEST_F(KasaListeTest, EmptyListEditAndDeleteOnlySaySo)
{
    liste->fnk_ShowForm(u"Banka"_s);
    ASSERT_TRUE(d().isEmpty());
    bool kartAcildi = false;
    // The callback stands in for showing the card's window; if it is not called, the edit command
    // stopped before opening the card.
    frmKasaEkleDuzelt().pencereGoster = [&](TfrmKasaEkleDuzelt&) { kartAcildi = true; };
    Dialogs::ScriptedAnswers cevap;
    liste->btnDuzeltClick();
    liste->btnSilClick();
    EXPECT_EQ(cevap.texts(), QStringList(2, u"İşlem yapılacak Kasa/Banka Bulunamadı."_s));
    EXPECT_FALSE(kartAcildi);
}

// Each command with its screen's arguments, and the list back on the account afterwards.
class KasaListeKomutTest : public KasaListeTest {
protected:
    // Account b has live rows in two currencies and so takes two rows in the list, while a takes
    // one. The cursor starts on b, which is not the first row, so a command that fails to return
    // to its account after imleciTasi is noticed.
    void SetUp() override
    {
        KasaListeTest::SetUp();
        a = kasaEkle(u"A Bankası"_s, kbtBanka);
        b = kasaEkle(u"B Bankası"_s, kbtBanka);
        hareket(b, 10, 0, u"TRY"_s);
        hareket(b, 10, 0, u"EUR"_s);
        liste->fnk_ShowForm(u"Banka"_s);
        ASSERT_TRUE(d().locate(u"KASABANKAID"_s, b));
    }
    // Moves the cursor away, as another screen's work reloading the list would.
    void imleciTasi() { d().first(); }

    int a = 0, b = 0;
};

TEST_F(KasaListeKomutTest, CommandsCallTheirScreensAndComeBackToTheAccount)
{
    TEkranKaydi& k = EkranKaydi();
    // The form callback hands out this local widget as the ledger's window. It starts hidden and
    // the fake call does not show it, so its being visible at the end is the list's doing.
    QWidget defter;
    QStringList cagrilar;
    KasaOdemeGirisleri().fnk_KBOdeme = [&](int kasa, int h, int cari, int odeme, tfFormAcIT m) {
        cagrilar << u"odeme %1 %2 %3 %4 %5"_s.arg(kasa).arg(h).arg(cari).arg(odeme).arg(int(m));
        imleciTasi();
        return tfCariHarInfo {};
    };
    k.frmKasaDefteri.form = [&] { return &defter; };
    k.frmKasaDefteri.cagri = [&](int kasa, int tur, tfFormAcIT m) {
        cagrilar << u"defter %1 %2 %3"_s.arg(kasa).arg(tur).arg(int(m));
        imleciTasi();
    };
    k.frmKasaParaTransfer.cagri = [&](int kTur, int hTur, int kId, int hId) {
        cagrilar << u"transfer %1 %2 %3 %4"_s.arg(kTur).arg(hTur).arg(kId).arg(hId);
        imleciTasi();
    };
    frmKasaEkleDuzelt().pencereGoster = [&](TfrmKasaEkleDuzelt& f) {
        cagrilar << u"kart %1 %2"_s.arg(f.adoKasa.fieldByName(u"KASABANKAID"_s)->asInteger()).arg(f.baslik());
        imleciTasi();
    };

    liste->btnTahsilatOdemeClick();
    EXPECT_EQ(seciliId(), b);
    liste->mnKasaDefteriClick();
    EXPECT_EQ(seciliId(), b);
    liste->mnKasayaTransferClick();
    EXPECT_EQ(seciliId(), b);
    liste->mnBankayaTransferClick();
    EXPECT_EQ(seciliId(), b);
    liste->btnDuzeltClick();
    EXPECT_EQ(seciliId(), b);
    // The two transfers differ only in their second number: 1 when the money goes to a cash
    // account, 2 when it goes to a bank. Both name b as the account and pass 0 as the last
    // argument.
    EXPECT_EQ(cagrilar,
        (QStringList { u"odeme %1 0 0 2 %2"_s.arg(b).arg(int(faitYeniEkle)),
            u"defter %1 2 %2"_s.arg(b).arg(int(faitDefault)), u"transfer 2 1 %1 0"_s.arg(b),
            u"transfer 2 2 %1 0"_s.arg(b), u"kart %1 BANKA DÜZELT"_s.arg(b) }));
    EXPECT_FALSE(defter.isHidden());

    // The grid's pop-up offers the same commands.
    QStringList popup;
    for (QAction* act : liste->popGrid->actions())
        popup << act->text();
    EXPECT_EQ(popup,
        (QStringList { u"Yeni Kasa/Banka Ekle"_s, u"K/B Düzelt"_s, u"K/B Sil"_s, u"Kasa/Banka Defteri"_s,
            u"Kasaya Para Transferi"_s, u"Bankaya Para Transferi"_s }));
}

TEST_F(KasaListeKomutTest, NewAccountOfTheListsKindIsListedAndCurrent)
{
    // Plays the user at the card: it checks that the title is the one for the list's kind, types a
    // name and saves. The command under test returns only after this has run.
    frmKasaEkleDuzelt().pencereGoster = [](TfrmKasaEkleDuzelt& f) {
        EXPECT_EQ(f.baslik(), u"BANKA EKLE"_s);
        f.adoKasa.fieldByName(u"KASABANKAADI"_s)->setValue(u"C Bankası"_s);
        f.btnKaydetClick();
    };
    Dialogs::ScriptedAnswers cevap;
    liste->btnKasaEkleClick();
    // B Bankası appears twice because it has a TRY and a EUR row. The new account has no rows yet
    // and is still listed and current, although the cursor stood on b before.
    EXPECT_EQ(adlar(), (QStringList { u"A Bankası"_s, u"B Bankası"_s, u"B Bankası"_s, u"C Bankası"_s }));
    EXPECT_EQ(d().fieldByName(u"KASABANKAADI"_s)->asString(), u"C Bankası"_s);
}

TEST_F(KasaListeKomutTest, UnbuiltScreensSaySoAndCardTerminalsTransferNothing)
{
    TEkranKaydi& k = EkranKaydi();
    // The ledger loses both its form and its call, the transfer its call; each command must then
    // show the not-ready message instead of calling an empty function.
    k.frmKasaDefteri.form = nullptr;
    k.frmKasaDefteri.cagri = nullptr;
    k.frmKasaParaTransfer.cagri = nullptr;
    {
        Dialogs::ScriptedAnswers cevap;
        liste->mnKasaDefteriClick();
        liste->mnBankayaTransferClick();
        EXPECT_EQ(cevap.texts(), QStringList(2, fnk_HazirDegilMesaji()));
    }

    // This account is added after the list was loaded, so it is found only because fnk_ShowForm
    // reads the rows again. The transfer callback is set this time, so the zero count proves that
    // the kind stops the transfer and not a missing screen.
    kasaEkle(u"Yazarkasa POS"_s, kbtPos);
    int transfer = 0;
    k.frmKasaParaTransfer.cagri = [&](int, int, int, int) { ++transfer; };
    liste->fnk_ShowForm(u"Pos"_s);
    ASSERT_EQ(d().recordCount(), 1);
    Dialogs::ScriptedAnswers cevap;
    liste->mnKasayaTransferClick();
    liste->mnBankayaTransferClick();
    EXPECT_EQ(cevap.texts(), QStringList(2, fnk_KasaListePosTransferMesaji()));
    EXPECT_EQ(transfer, 0);
}

TEST_F(KasaListeTest, RegistryEntryOpensTheOneListForTheKind)
{
    kasaEkle(u"Ziraat Vadesiz"_s, kbtBanka);
    // A local registry is filled, so the program-wide one stays as it is. The form it returns is
    // still the shared frmKasaListe(), and asking twice must give the same object.
    TEkranKaydi k;
    fnk_KasaListeKaydet(k);
    ASSERT_TRUE(k.frmKasaListe.hazir());
    QWidget* f = k.frmKasaListe.form();
    EXPECT_EQ(f, &frmKasaListe());
    EXPECT_EQ(f, k.frmKasaListe.form());
    k.frmKasaListe.cagri(u"Banka"_s);
    EXPECT_EQ(frmKasaListe().fnk_Tur(), kbtBanka);
    EXPECT_EQ(frmKasaListe().fdKasaBankaList.recordCount(), 1);
    EXPECT_FALSE(f->isHidden());
    // The fixture cleans up its own list only. The shared one lives on after this test, so it is
    // closed and hidden here and its dataset closed before the test database goes away.
    frmKasaListe().FormClose();
    f->hide();
    frmKasaListe().fdKasaBankaList.close();
}

// Prints without opening a window: the preview callback is replaced by one that counts the call
// and keeps the finished PDF and its text. Tests compare the count before and after a print, then
// look for words and sums in the text.
class KasaListeYazdirTest : public KasaListeTest {
protected:
    void SetUp() override
    {
        KasaListeTest::SetUp();
        ornekSirketAc();
        m_onizleme = FrmYazdirDizayn().onizlemeGoster;
        // The callback captures this fixture and is stored in the shared print form, so TearDown
        // has to put the earlier one back before the fixture is destroyed.
        FrmYazdirDizayn().onizlemeGoster = [this](report::PreviewDialog&) {
            ++onizlemeSayisi;
            pdf = FrmYazdirDizayn().frxReport1.pdf();
            metin = reporttest::pdfText(pdf);
        };
        const int merkez = kasaEkle(u"Merkez Kasa"_s, kbtKasa, { { u"KASAKODUTXT"_s, u"K-001"_s } });
        const int sube = kasaEkle(u"Şube Kasa"_s, kbtKasa, { { u"KASAKODUTXT"_s, u"K-002"_s } });
        const int ziraat = kasaEkle(u"Ziraat Vadesiz"_s, kbtBanka,
            { { u"BANKAADI"_s, u"Ziraat Bankası"_s }, { u"BANKASUBE"_s, u"Konak"_s },
                { u"IBANNO"_s, u"TR12 0001 0000 0000 0000 0000 01"_s } });
        const int vakif = kasaEkle(u"Vakıf Döviz"_s, kbtBanka, { { u"BANKAADI"_s, u"Vakıfbank"_s } });
        // Expected cash totals in TRY: in 1250.50 + 300 = 1550.50, out 200 + 50 = 250, remainder
        // 1300.50, with 400 in USD apart. For the banks the TRY remainder is 10000 - 2500.25 =
        // 7499.75, with 800 in EUR. The print shows them in Turkish form, such as 1.550,50.
        hareket(merkez, 1250.5, 200, u"TRY"_s);
        hareket(sube, 300, 50, u"TRY"_s);
        hareket(merkez, 400, 0, u"USD"_s);
        hareket(ziraat, 10000, 2500.25, u"TRY"_s);
        hareket(vakif, 800, 0, u"EUR"_s);
    }
    void TearDown() override
    {
        FrmYazdirDizayn().onizlemeGoster = m_onizleme;
        frmData().AktifSirket.close();
        KasaListeTest::TearDown();
    }
    // Keeps the last PDF for viewing, but only if ZELVO_RAPOR_PDF names a folder; if the file
    // cannot be opened, nothing is written and the test goes on. The name is the part between the
    // last backslash and the first dot, so kasabanka\kasalist-liste1.fr3 gives
    // kasalist-liste1.pdf.
    void kaydet(const QString& sablon) const
    {
        const QString klasor = qEnvironmentVariable("ZELVO_RAPOR_PDF");
        if (klasor.isEmpty())
            return;
        QFile f(QDir(klasor).filePath(sablon.section(u'\\', -1).section(u'.', 0, 0) + u".pdf"_s));
        if (f.open(QIODevice::WriteOnly))
            f.write(pdf);
    }

    int onizlemeSayisi = 0;
    QByteArray pdf;
    QString metin;

private:
    TFrmYazdirDizayn::OnizlemeGoster m_onizleme;
};

TEST_F(KasaListeYazdirTest, EveryTemplateGroupsTheAccountsByCurrencyWithSums)
{
    const struct {
        QString tur;
        QStringList beklenen, olmayan;
    } durumlar[] = {
        { u"Kasa"_s,
            { u"KASA LİSTESİ"_s, u"Merkez Kasa"_s, u"Şube Kasa"_s, u"K-001"_s, u"1.550,50"_s, u"250,00"_s,
                u"1.300,50"_s, u"USD Toplamı"_s, u"400,00"_s },
            { u"Ziraat"_s } },
        { u"Banka"_s,
            { u"BANKA LİSTESİ"_s, u"Ziraat Vadesiz"_s, u"Ziraat Bankası"_s, u"7.499,75"_s, u"EUR Toplamı"_s,
                u"800,00"_s },
            { u"Merkez Kasa"_s } },
    };
    for (const auto& dr : durumlar) {
        liste->fnk_ShowForm(dr.tur);
        const QList<QAction*> ogeler = liste->popYazdir->actions();
        ASSERT_EQ(ogeler.size(), 2);
        // The templates come from the same function that describes the menu, so both entries of
        // the current kind are printed.
        for (const TKasaListeYazdirOgesi& o : fnk_KasaListeYazdirMenusu(liste->fnk_Tur())) {
            SCOPED_TRACE(o.sablon.toStdString());
            Dialogs::ScriptedAnswers cevap;
            const int once = onizlemeSayisi;
            liste->fnk_Yazdir(o.sablon);
            // The count must grow by one before the text is examined; otherwise the text of the
            // previous template would be checked again. On failure, the messages shown by the
            // print are added to the output.
            ASSERT_EQ(onizlemeSayisi, once + 1) << cevap.texts().join(u"\n"_s).toStdString();
            kaydet(o.sablon);
            for (const QString& s : dr.beklenen + QStringList { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"TRY Toplamı"_s })
                EXPECT_TRUE(metin.contains(s)) << s.toStdString() << "\n" << metin.toStdString();
            for (const QString& s : dr.olmayan)
                EXPECT_FALSE(metin.contains(s)) << s.toStdString();
            EXPECT_FALSE(metin.contains(u"Seçili para birimi"_s)) << "no currency was chosen";
        }
    }
}

// The card terminals print their own rows with the cash lists' templates, opened first, or the
// bank lists' when the bank list set the menu last.
TEST_F(KasaListeYazdirTest, PosListPrintsItsTerminalsWithTheMenuSetLast)
{
    hareket(kasaEkle(u"Yazarkasa POS"_s, kbtPos), 640, 0, u"TRY"_s);
    // The order of the cases matters: the first needs a list that has shown no other kind yet,
    // while the second opens the bank list beforehand and so changes the menu that Pos keeps.
    const struct {
        QString once; // the kind shown before, if any
        QString baslik;
    } durumlar[] = { { QString(), u"KASA LİSTESİ"_s }, { u"Banka"_s, u"BANKA LİSTESİ"_s } };
    for (const auto& dr : durumlar) {
        SCOPED_TRACE(dr.once.toStdString());
        if (!dr.once.isEmpty())
            liste->fnk_ShowForm(dr.once);
        liste->fnk_ShowForm(u"Pos"_s);
        const QList<QAction*> ogeler = liste->popYazdir->actions();
        ASSERT_EQ(ogeler.size(), 2);
        for (QAction* a : ogeler) {
            Dialogs::ScriptedAnswers cevap;
            const int once = onizlemeSayisi;
            // Triggers the menu entry itself instead of calling fnk_Yazdir, so the connection
            // between entry and template is tested too.
            a->trigger();
            ASSERT_EQ(onizlemeSayisi, once + 1) << cevap.texts().join(u"\n"_s).toStdString();
            for (const QString& s : { dr.baslik, u"Yazarkasa POS"_s, u"640,00"_s })
                EXPECT_TRUE(metin.contains(s)) << s.toStdString() << "\n" << metin.toStdString();
            for (const QString& s : { u"Merkez Kasa"_s, u"Ziraat Vadesiz"_s })
                EXPECT_FALSE(metin.contains(s)) << s.toStdString();
        }
    }
}

TEST_F(KasaListeYazdirTest, PrintSaysWhichCurrencyAndAccountsItHolds)
{
    liste->fnk_ShowForm(u"Kasa"_s);
    paraBirimiSec(u"USD"_s);
    liste->fnk_AramaYap();
    liste->fnk_Yazdir(u"kasabanka\\kasalist-liste1.fr3"_s);
    // The report variables hold quoted text: a chosen currency arrives as 'USD' with its quotes,
    // and no choice as two quotes with nothing between them.
    EXPECT_EQ(FrmYazdirDizayn().frxReport1.variable(u"ParaBirimFiltre"_s), u"'USD'"_s);
    EXPECT_EQ(FrmYazdirDizayn().frxReport1.variable(u"EskiKayitlar"_s), u"''"_s);
    EXPECT_TRUE(metin.contains(u"Seçili para birimi: USD"_s)) << metin.toStdString();
    // Şube Kasa has TRY rows only, so choosing USD removes it from the list and therefore from the
    // print.
    EXPECT_FALSE(metin.contains(u"Şube Kasa"_s));

    // A grid filter narrows the print, and comes off afterwards.
    paraBirimiSec(u"-"_s);
    c<QCheckBox>("CBEskiKasaGoster")->setChecked(false);
    liste->fnk_AramaYap();
    // The search still returns both cash accounts; only the find text of the grid hides Merkez
    // Kasa, and the print has to follow what the grid shows.
    grid()->setFindText(u"Şube"_s);
    liste->fnk_Yazdir(u"kasabanka\\kasalist-liste2.fr3"_s);
    EXPECT_TRUE(metin.contains(u"Şube Kasa"_s));
    EXPECT_FALSE(metin.contains(u"Merkez Kasa"_s));
    // The USD of the first print must not remain: the variable is set anew for a print without a
    // chosen currency.
    EXPECT_EQ(FrmYazdirDizayn().frxReport1.variable(u"ParaBirimFiltre"_s), u"''"_s);
}

} // namespace
