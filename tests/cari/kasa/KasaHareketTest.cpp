// The cash account movements window on a small company, driven through its opening, timers and
// commands: a kind without accounts, the running balance of mixed currencies, the negative
// remainder warning, the search controls, rows of other modules, the calls into the collection
// form and the cash account card, the first-show defaults and the registry entry.
// With ZELVO_EKRAN_GORUNTUSU set to a folder, the window is saved there as PNG.
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaEkleDuzeltU.h"
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/kasa/KasaHareketU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/data/SqlDialect.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// The real window runs against the test database, while its ways out are replaced: the three
// entries of the collection form write their arguments into cagrilar, and message boxes take their
// answers from ScriptedAnswers. A test plants rows, calls ac() to open a kind, clicks commands by
// calling their slots, and then compares the recorded calls, the messages and the rows the grid
// shows. The entries and the account card are shared by the whole program, so TearDown puts them
// back. The window goes first there, while the replacements it may call are still in place.
class KasaHareketTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // A copy of the program's entries, put back in TearDown. The lambdas below capture this
        // fixture and must not stay installed after it.
        m_girisler = KasaOdemeGirisleri();
        TKasaOdemeGirisleri& g = KasaOdemeGirisleri();
        // Each call is recorded as text with its arguments in order: account, movement, customer,
        // payment code, mode. The result names the movement the window should return to:
        // donenHareket if a test set it, otherwise the id that came in.
        g.fnk_KBOdeme = [this](int kasa, int hareket, int cari, int odeme, tfFormAcIT mod) {
            cagrilar << u"KBOdeme(%1,%2,%3,%4,%5)"_s.arg(kasa).arg(hareket).arg(cari).arg(odeme).arg(mod == faitYeniEkle
                    ? u"faitYeniEkle"_s
                    : mod == faitDuzelt ? u"faitDuzelt"_s
                                        : u"?"_s);
            tfCariHarInfo r;
            r.ch_CariHareketID = donenHareket ? donenHareket : hareket;
            r.ch_CariID = cari;
            return r;
        };
        g.fnk_KBDekontYazdir = [this](int kasa, int hareket, int cari, int odeme) {
            cagrilar << u"KBDekontYazdir(%1,%2,%3,%4)"_s.arg(kasa).arg(hareket).arg(cari).arg(odeme);
        };
        // The row is really marked deleted, so the reload after the command has something to drop.
        g.fnk_KBankHarSIL = [this](int hareket) {
            cagrilar << u"KBankHarSIL(%1)"_s.arg(hareket);
            conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { hareket });
            return true;
        };
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        form = std::make_unique<TfrmKasaHareket>();
    }
    void TearDown() override
    {
        // The order matters: the window is destroyed before the scripted answers and before the
        // real entries return.
        form.reset();
        cevap.reset();
        KasaOdemeGirisleri() = m_girisler;
        // The card is one shared object, and a test's lambda may hold references to that test's
        // locals. Left in place, a later test would call into variables that are gone.
        frmKasaEkleDuzelt().pencereGoster = nullptr;
        frmKasaEkleDuzelt().adoKasa.close();
        frmKasaEkleDuzelt().adoBakiye.close();
        CariDbTest::TearDown();
    }

    static int kasaEkle(const QString& ad, int tur = kbtKasa)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ADRES1"_s, u"Atatürk Cad. 12 Konak"_s },
                { u"ACIKLAMA"_s, u"Günlük nakit"_s }, { u"KASAKODUTXT"_s, u"K-"_s + QString::number(tur) },
                { u"ESKIKASABANKA"_s, false }, { u"SILINDI"_s, false } });
    }
    // A row of the account: money in and out, currency, record day of March 2024, and the rest.
    static int hareket(int kasa, double giren, double cikan, const QString& pb, int gun, const QVariantMap& diger = {})
    {
        // The extra columns are copied first and the fixed ones written over them. Payment date,
        // payment code and movement kind are defaults that diger may replace: the record date, 1
        // and 0, the kind that may be both edited and deleted here.
        QVariantMap k = diger;
        k[u"KASABANKAID"_s] = kasa;
        k[u"KASABANKAADI"_s] = u"Merkez Kasa"_s;
        k[u"ALACAK"_s] = giren;
        k[u"BORC"_s] = cikan;
        // One side is 0 in these tests, so the sum is the amount whichever way the money went: 0
        // in and 250.5 out gives a TUTAR of 250.5 and, below, an ISLEMKODU of 0.
        k[u"TUTAR"_s] = giren + cikan;
        k[u"ISLEMKODU"_s] = giren > 0 ? 1 : 0;
        k[u"PARABIRIMID"_s] = pb;
        k[u"TARIH"_s] = QDateTime(QDate(2024, 3, gun), QTime(0, 0));
        if (!k.contains(u"ODEMETARIHI"_s))
            k[u"ODEMETARIHI"_s] = k[u"TARIH"_s];
        if (!k.contains(u"ODEMEKODU"_s))
            k[u"ODEMEKODU"_s] = 1;
        if (!k.contains(u"HAREKETTURKODU"_s))
            k[u"HAREKETTURKODU"_s] = 0;
        return hareketEkle(k);
    }

    // Opens the window for a kind and runs its timers at once.
    void ac(int tur)
    {
        // The timers are called by hand in the order they depend on each other: the search timer
        // loads the accounts and movements, then the balance timer works on the account that is
        // now current. Waiting for them would cost over a second in each test.
        form->fnk_FormShow1(0, tur, faitDefault);
        form->tmrAramaTimer();
        form->tmrBakiyeTimer();
    }
    // Finds a control by its object name, so renaming a control in the window breaks the tests
    // that use it. A name that isn't found is reported with its text.
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("DBGCxCariHareket"); }
    // Per shown row: "id:balance" ("-" for an empty balance).
    QStringList bakiyeler() const
    {
        QStringList out;
        // Rows are counted in the grid's model and not in the dataset, so the balance is read in
        // the order shown, after the grid's own sorting.
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            const QVariant b = fnk_YuruyenBakiye(*grid(), form->bakiyeAyari(), r);
            out << grid()->value(r, u"CARIHAREKETID"_s).toString() + u":"_s
                    + (b.isNull() ? u"-"_s : QString::number(b.toDouble()));
        }
        return out;
    }
    QList<int> idler() const
    {
        QList<int> out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->value(r, u"CARIHAREKETID"_s).toInt();
        return out;
    }
    // Edit, delete and print act on the dataset's current row, so tests place it here first. A
    // failed ASSERT leaves just this helper; the test itself goes on.
    void hareketeGit(int id) { ASSERT_TRUE(form->adoHareketCH.locate(u"CARIHAREKETID"_s, id)); }
    static void goruntu(QWidget& w, const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("ZELVO_EKRAN_GORUNTUSU");
        if (klasor.isEmpty())
            return;
        w.resize(1280, 640);
        w.show();
        // Gives the event loop time to lay out and paint the window before it is grabbed.
        QTest::qWait(100);
        w.grab().save(QDir(klasor).filePath(ad));
    }

    std::unique_ptr<TfrmKasaHareket> form;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList cagrilar;
    // 0 means that the recorder hands back the id it was given.
    int donenHareket = 0;

private:
    TKasaOdemeGirisleri m_girisler;
};

TEST_F(KasaHareketTest, KindWithoutAccountsClosesMovementsAndBalance)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    hareket(kasa, 100, 0, u"TRY"_s, 1);
    // Opened first on a kind that has an account and a row, so that there is something open for
    // the second opening to close.
    ac(kbtKasa);
    ASSERT_TRUE(form->adoHareketCH.active());
    ASSERT_TRUE(form->fdHSBKasaBakiye.active());
    EXPECT_EQ(c<QLabel>("lblKasaAdi")->text(), u"Merkez Kasa"_s);
    EXPECT_EQ(form->windowTitle(), u"Kasa Hareketleri"_s);

    ac(kbtPos);
    EXPECT_EQ(form->windowTitle(), u"Pos Hareketleri"_s);
    // 0 is the window's answer for "no current account".
    EXPECT_EQ(form->kasaBankaId(), 0);
    EXPECT_FALSE(form->adoHareketCH.active());
    EXPECT_FALSE(form->fdHSBKasaBakiye.active());
    EXPECT_EQ(c<QLabel>("lblKasaAdi")->text(), QString());
    // A balance timer left running would fire for an account that isn't there.
    EXPECT_FALSE(form->tmrBakiye->isActive());
    // Commands on nothing do nothing.
    form->btnDuzeltClick();
    // Edit, delete and print return silently here, while deleting the account speaks up. The
    // single text compared at the end proves both.
    form->btnKayitSilClick();
    form->mnMakbuzClick();
    EXPECT_TRUE(cagrilar.isEmpty());
    form->imgKasaSilClick();
    EXPECT_EQ(cevap->texts(), QStringList { u"İşlem yapılacak Kasa/Banka Bulunamadı."_s });
}

TEST_F(KasaHareketTest, RunningBalanceInTheFirstShownRowsCurrency)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    kasaEkle(u"Şube Kasası"_s);
    // The first shown row is in TRY, so the balance runs over the TRY rows: 1000, then 1000 -
    // 250.5 = 749.5. The USD rows between them stay empty and don't disturb it.
    const int a = hareket(kasa, 1000, 0, u"TRY"_s, 1, { { u"ACIKLAMA"_s, u"Nakit Tahsilat"_s } });
    const int b = hareket(kasa, 50, 0, u"USD"_s, 2, { { u"ACIKLAMA"_s, u"Döviz Tahsilat"_s } });
    const int d = hareket(kasa, 0, 250.5, u"TRY"_s, 3, { { u"ACIKLAMA"_s, u"Kira Ödemesi"_s } });
    const int e = hareket(kasa, 0, 20, u"USD"_s, 4, { { u"ACIKLAMA"_s, u"Döviz Ödeme"_s } });
    ac(kbtKasa);
    const auto id = [](int i) { return QString::number(i); };
    EXPECT_EQ(bakiyeler(), (QStringList { id(a) + u":1000"_s, id(b) + u":-"_s, id(d) + u":749.5"_s, id(e) + u":-"_s }));
    EXPECT_EQ(grid()->displayText(2, u"BAKİYE"_s), u"749,50"_s);
    // The footer carries the last balance that exists, although the last row shown is a USD row
    // with an empty one.
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"BAKİYE"_s).toDouble(), 749.5);
    // The rows shown are in two currencies: their amounts are not added.
    EXPECT_TRUE(grid()->footerValue(u"ALACAK"_s).isNull());
    EXPECT_TRUE(grid()->footerValue(u"BORC"_s).isNull());
    EXPECT_EQ(grid()->displayText(0, u"İŞLEM TÜRÜ"_s), fnk_IslemKoduText(1, 1, 0));
    // Needed beside the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(grid()->displayText(0, u"İŞLEM TÜRÜ"_s).isEmpty());
    // The list ends on its last row.
    EXPECT_EQ(form->adoHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), e);
    goruntu(*form, u"khareket-pencere.png"_s);

    // Sorted so that a USD row comes first: now the USD rows run, the TRY rows are empty.
    grid()->setSortText(u"[PARABIRIMID] DESC,[TARIH] ASC"_s);
    // 50 in, then 20 out, leaves 30. Which currency runs depends on the order shown, not on the
    // order stored.
    EXPECT_EQ(bakiyeler(), (QStringList { id(b) + u":50"_s, id(e) + u":30"_s, id(a) + u":-"_s, id(d) + u":-"_s }));
    // The two rows at the end have no balance, so the last one is found further up, at the second
    // USD row.
    EXPECT_DOUBLE_EQ(fnk_SonBakiye(*grid(), form->bakiyeAyari()).toDouble(), 30.0);
}

TEST_F(KasaHareketTest, NegativeRemainderWarnsFromElevenKurus)
{
    const struct {
        double cikan;
        bool uyarir;
    } durumlar[] = { { 0.1, false }, { 0.11, true } };
    // 0.3 in and 0.3 plus the case's amount out leave -0.10 or -0.11, computed from sums that
    // binary fractions can't hold exactly. This takes the kuruş limit through the database and the
    // window, not just through the rule.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cikan);
        // Both rounds share one database: the old movements are removed and the other accounts
        // marked deleted, so the window can open on the new account alone.
        conn().exec(u"DELETE FROM "_s + tablo());
        const int kasa = kasaEkle(u"Kasa "_s + QString::number(d.cikan));
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET SILINDI=1 WHERE KASABANKAID<>?"_s, { kasa });
        hareket(kasa, 0.3, 0, u"TRY"_s, 1);
        hareket(kasa, 0, 0.3 + d.cikan, u"TRY"_s, 2);
        // A fresh collector for each round, so a warning from one round can't be counted in the
        // next.
        Dialogs::ScriptedAnswers s;
        ac(kbtKasa);
        // Without this check a silent round could simply mean that another account was opened.
        ASSERT_EQ(form->kasaBankaId(), kasa);
        EXPECT_EQ(s.texts(), d.uyarir ? QStringList { fnk_EksiKalanMesaji() } : QStringList());
    }
}

TEST_F(KasaHareketTest, SearchControlsNarrowTheLists)
{
    const int merkez = kasaEkle(u"Merkez %1 Kasa"_s);
    const int sube = kasaEkle(u"Şube 11 Kasa"_s);
    const int a = hareket(merkez, 100, 0, u"TRY"_s, 1, { { u"ACIKLAMA"_s, u"Kira_Mart"_s } });
    const int b = hareket(merkez, 40, 0, u"USD"_s, 5, { { u"ACIKLAMA"_s, u"Kira Mart"_s } });
    hareket(merkez, 0, 10, u"TRY"_s, 20, { { u"ACIKLAMA"_s, u"Kırtasiye"_s } });
    hareket(sube, 5, 0, u"TRY"_s, 1);
    ac(kbtKasa);
    ASSERT_EQ(form->kasaBankaId(), merkez);
    // The fourth movement belongs to the other account and isn't counted.
    EXPECT_EQ(idler().size(), 3);

    // The account search: the typed "%" is a percent sign.
    c<QLineEdit>("EdtAraBul")->setText(u"%1"_s);
    // Typing alone isn't relied on here; calling the timer's slot applies the text at once.
    form->tmrAramaTimer();
    // "Şube 11 Kasa" would also be found if "%" worked as a wildcard.
    EXPECT_EQ(form->fdqKasaBankList.recordCount(), 1);
    EXPECT_EQ(form->kasaBankaId(), merkez);

    // The movement search: description (the "_" literal), currency, payment dates.
    c<QLineEdit>("EdtAciklamaAra")->setText(u"a_m"_s);
    form->fnk_HareketListele();
    // The second row has a space where the first has "_", so a wildcard would return both.
    EXPECT_EQ(idler(), QList<int> { a });
    c<QLineEdit>("EdtAciklamaAra")->setText(u"kira"_s);
    QComboBox* pb = c<QComboBox>("lbox_parabirimlist");
    // The list is refilled by hand so that the positions are known whatever currencies the
    // database holds. The filter value is the item's data: "-" behind "TÜMÜ", and the code itself
    // for the others.
    pb->clear();
    for (const QString& k : { u"-"_s, u"TRY"_s, u"USD"_s })
        pb->addItem(k == u"-"_s ? u"TÜMÜ"_s : k, k);
    pb->setCurrentIndex(2);
    form->fnk_HareketListele();
    // "kira" fits two rows, and USD leaves the second.
    EXPECT_EQ(idler(), QList<int> { b });
    pb->setCurrentIndex(0);
    // The description "kira" is still in force. Of its two rows, the one paid on the 1st falls
    // before the range that starts on the 2nd, so b remains although the currency is back to all.
    c<QGroupBox>("grpOdemeTarih")->setChecked(true);
    c<ui::DateEdit>("EDTOdemeBaslaTarih")->setDate({ 2024, 3, 2 });
    c<ui::DateEdit>("EdtOdemeBitisTarih")->setDate({ 2024, 3, 31 });
    form->fnk_HareketListele();
    EXPECT_EQ(idler(), QList<int> { b });
}

TEST_F(KasaHareketTest, RowsOfOtherModulesAreRefused)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    // Kind 5 may be neither edited nor deleted here; kind 50, on the next line, may be edited.
    const int fatura = hareket(kasa, 300, 0, u"TRY"_s, 1, { { u"HAREKETTURKODU"_s, 5 }, { u"CARIID"_s, 9 } });
    const int maas = hareket(kasa, 0, 200, u"TRY"_s, 2, { { u"HAREKETTURKODU"_s, 50 }, { u"CARIID"_s, 4 } });
    ac(kbtKasa);
    const QString mesaj = u"Bu kasa işlemi buradan düzeltilemez. Lütfen İlgili Modüle Gidin"_s;

    hareketeGit(fatura);
    form->btnDuzeltClick();
    form->btnKayitSilClick();
    // One message for each command, and no call reached the collection form.
    EXPECT_EQ(cevap->texts(), (QStringList { mesaj, mesaj }));
    EXPECT_TRUE(cagrilar.isEmpty());

    // A salary row opens in the collection form but is not deleted here.
    hareketeGit(maas);
    form->btnDuzeltClick();
    form->btnKayitSilClick();
    // The customer 4 comes from the row, and the payment code 1 is the helper's default.
    EXPECT_EQ(cagrilar, QStringList { u"KBOdeme(%1,%2,4,1,faitDuzelt)"_s.arg(kasa).arg(maas) });
    // The two refusals of the first row plus one for deleting the salary row; editing it added
    // none.
    EXPECT_EQ(cevap->texts().size(), 3);
    EXPECT_EQ(cevap->texts().last(), mesaj);
    // Asked of the database as well, since the recorder would have marked the row.
    EXPECT_FALSE(silindi(maas));
}

TEST_F(KasaHareketTest, CommandsCallTheCollectionFormWithTheirArguments)
{
    kasaEkle(u"Ziraat"_s, kbtBanka);
    const int kasa = kasaEkle(u"Akbank"_s, kbtBanka);
    const int a = hareket(kasa, 300, 0, u"TRY"_s, 1, { { u"CARIID"_s, 9 }, { u"ODEMEKODU"_s, 2 } });
    const int b = hareket(kasa, 0, 120, u"TRY"_s, 2, { { u"CARIID"_s, 4 }, { u"ODEMEKODU"_s, 2 } });
    ac(kbtBanka);
    ASSERT_TRUE(form->fdqKasaBankList.locate(u"KASABANKAID"_s, kasa));
    ASSERT_EQ(idler(), (QList<int> { a, b }));

    // New: the current row's id goes along; the list comes back on the new row.
    hareketeGit(a);
    // The row is planted before the click in place of what the collection form would save, and its
    // id is what the recorder hands back.
    const int yeni = hareket(kasa, 75, 0, u"TRY"_s, 3);
    donenHareket = yeni;
    form->btnYeniHareketClick();
    // A new movement goes out with customer 0, although row a has customer 9.
    EXPECT_EQ(cagrilar.last(), u"KBOdeme(%1,%2,0,2,faitYeniEkle)"_s.arg(kasa).arg(a));
    EXPECT_EQ(idler(), (QList<int> { a, b, yeni }));
    EXPECT_EQ(form->adoHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), yeni);
    // Back to 0, so that the edit below returns the id of the row it was given.
    donenHareket = 0;

    hareketeGit(b);
    form->btnDuzeltClick();
    EXPECT_EQ(cagrilar.last(), u"KBOdeme(%1,%2,4,2,faitDuzelt)"_s.arg(kasa).arg(b));
    // The list was reloaded after the edit and must still stand on the same row.
    EXPECT_EQ(form->adoHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), b);

    form->mnMakbuzClick();
    EXPECT_EQ(cagrilar.last(), u"KBDekontYazdir(%1,%2,4,2)"_s.arg(kasa).arg(b));
    // The receipt is the first item of the print menu.
    EXPECT_EQ(form->popYazdir->actions().first()->text(), u"Tahsilat / Tediye Makbuzu"_s);

    // Delete: "Hayır" keeps the row, "Evet" deletes it and the list drops it.
    cevap->push(Dialogs::mrNo);
    form->btnKayitSilClick();
    EXPECT_EQ(cevap->texts().last(), u"HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r\n"_s);
    // Still the three calls for new, edit and receipt: "Hayır" stops before the delete entry.
    EXPECT_EQ(cagrilar.size(), 3);
    cevap->push(Dialogs::mrYes);
    form->btnKayitSilClick();
    EXPECT_EQ(cagrilar.last(), u"KBankHarSIL(%1)"_s.arg(b));
    EXPECT_EQ(idler(), (QList<int> { a, yeni }));
}

TEST_F(KasaHareketTest, CashAccountButtonsReloadOnTheirAccount)
{
    const int merkez = kasaEkle(u"Merkez Kasa"_s);
    const int sube = kasaEkle(u"Şube Kasası"_s);
    hareket(sube, 10, 0, u"TRY"_s, 1);
    ac(kbtKasa);
    ASSERT_EQ(form->kasaBankaId(), merkez);

    // Add: the card gives back the new account; the list and movements come to it.
    int ekrandaTur = 0;
    // Takes the place of showing the card: it notes the kind the card was opened with, types a
    // name and saves, as a user would. It holds references to locals of this test, which is why
    // TearDown clears it.
    frmKasaEkleDuzelt().pencereGoster = [&](TfrmKasaEkleDuzelt& k) {
        ekrandaTur = k.adoKasa.fieldByName(u"KASABANKATURU"_s)->asInteger();
        k.adoKasa.fieldByName(u"KASABANKAADI"_s)->setValue(u"Yeni Kasa 3"_s);
        k.btnKaydetClick();
    };
    form->imgKasaEkleClick();
    // The kind comes from the window, so an account added from the cash list is a cash account.
    EXPECT_EQ(ekrandaTur, kbtKasa);
    EXPECT_EQ(c<QLabel>("lblKasaAdi")->text(), u"Yeni Kasa 3"_s);
    EXPECT_EQ(form->fdqKasaBankList.recordCount(), 3);

    // Delete of an account with movements retires it only after the question.
    ASSERT_TRUE(form->fdqKasaBankList.locate(u"KASABANKAID"_s, sube));
    // Brings the movements to the account just located, so the window as a whole stands on Şube
    // before the delete.
    form->fnk_HareketListele();
    cevap->push(Dialogs::mrYes);
    form->imgKasaSilClick();
    EXPECT_TRUE(cevap->texts().last().startsWith(u"MEVCUT HAREKET KAYITLARI VAR"_s));
    // After "Evet" the account is still current and its movement still listed, so the reload comes
    // back to it.
    EXPECT_EQ(form->kasaBankaId(), sube);
    EXPECT_EQ(idler().size(), 1);
}

TEST_F(KasaHareketTest, FirstShowDefaultsAndLayoutFilePerKind)
{
    kasaEkle(u"Merkez Kasa"_s);
    // Ticked beforehand, so that the check after the show proves the window clears it.
    c<QGroupBox>("grpOdemeTarih")->setChecked(true);
    form->fnk_FormShow1(7, kbtKasa, faitDuzelt);
    EXPECT_FALSE(c<QGroupBox>("grpOdemeTarih")->isChecked());
    EXPECT_EQ(c<ui::DateEdit>("EDTOdemeBaslaTarih")->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(c<ui::DateEdit>("EdtOdemeBitisTarih")->date(), QDate::currentDate());
    // Showing the window only arms the search timer; the movements are opened when it fires, which
    // the call further down does by hand.
    EXPECT_TRUE(form->tmrArama->isActive());
    EXPECT_EQ(form->tmrArama->interval(), 1000);
    EXPECT_EQ(form->tmrBakiye->interval(), 100);
    ASSERT_GE(c<QComboBox>("lbox_parabirimlist")->count(), 2);
    // The first entry carries "-", the value that filters nothing.
    EXPECT_EQ(c<QComboBox>("lbox_parabirimlist")->itemData(0).toString(), u"-"_s);
    form->tmrAramaTimer();
    EXPECT_TRUE(form->adoHareketCH.active());

    // Closing keeps the layout of the kind's file; the next show starts from the defaults again.
    grid()->setColumnWidth(u"UNVAN"_s, 333);
    form->close();
    // Both settings are changed while the window is closed. The next show has to undo each from
    // its own source: the date filter from the defaults, the width 333 from the saved layout.
    c<QGroupBox>("grpOdemeTarih")->setChecked(true);
    grid()->setColumnWidth(u"UNVAN"_s, 100);
    form->fnk_FormShow1(0, kbtKasa, faitDefault);
    EXPECT_FALSE(c<QGroupBox>("grpOdemeTarih")->isChecked());
    EXPECT_EQ(grid()->columnWidth(u"UNVAN"_s), 333);
}

TEST_F(KasaHareketTest, MenuEntryOpensTheOneWindowForTheKind)
{
    TEkranKaydi k;
    fnk_KasaHareketKaydet(k);
    ASSERT_TRUE(k.frmKasaHareket.hazir());
    // The registry must hand out the shared window, not a second one.
    EXPECT_EQ(k.frmKasaHareket.form(), &frmKasaHareket());
    // The registered call takes the same three arguments as fnk_FormShow1 and leads to the same
    // opening, as the title shows.
    k.frmKasaHareket.cagri(0, kbtBanka, faitDefault);
    EXPECT_EQ(frmKasaHareket().windowTitle(), u"Banka Hareketleri"_s);
    QStringList menu;
    for (QAction* a : frmKasaHareket().popYazdir->actions())
        if (!a->isSeparator())
            menu << a->text();
    EXPECT_EQ(menu,
        (QStringList { u"Tahsilat / Tediye Makbuzu"_s, u"1. Banka Hareket Raporu"_s, u"2. Banka Hareket Raporu"_s,
            u"1. Banka Hareket Raporu (yatay)"_s, u"2. Banka Hareket Raporu (yatay)"_s }));
    // The shared window outlives this test. Its search timer, armed by the show, would otherwise
    // fire later, when this test's database is gone.
    frmKasaHareket().tmrArama->stop();
    frmKasaHareket().hide();
}

} // namespace
