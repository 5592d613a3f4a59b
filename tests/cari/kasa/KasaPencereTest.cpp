// The cash account card and the cash picker driven through their openings and commands, never
// shown modally: titles and tabs by kind, saving a new account, a missing account to edit, the
// balance tab, and the picker's result (the current row's id, whichever button closed it).
// With ZELVO_EKRAN_GORUNTUSU set to a folder, both windows are saved there as PNG.
#include "cari/kasa/KasaEkleDuzeltU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaSecU.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The card and the picker are each reached through an accessor that hands back the same form on
// every call, so a test sets pencereGoster first, calls the opening, and can still read titles and
// datasets after it returns. Whatever a test leaves in a form is therefore still there for the
// next one unless it is undone.
class KasaPencereTest : public KasaDbTest {
protected:
    void SetUp() override { KasaDbTest::SetUp(); }
    // The hooks are dropped because a test's lambda may hold references to its own locals, and the
    // datasets are closed before the base teardown runs.
    void TearDown() override
    {
        kart().pencereGoster = nullptr;
        kart().adoKasa.close();
        kart().adoBakiye.close();
        sec().pencereGoster = nullptr;
        sec().adoKasaSEC.close();
        KasaDbTest::TearDown();
    }
    static TfrmKasaEkleDuzelt& kart() { return frmKasaEkleDuzelt(); }
    static TfrmKasaSEC& sec() { return frmKasaSEC(); }

    static int kasaEkle(const QString& ad, int tur = kbtKasa) { return kasaBankaEkle(ad, tur); }
    // Money in goes to ALACAK and money out to BORC, so an account's balance is giren minus cikan.
    static void hareket(int kasa, double giren, double cikan, const QString& pb)
    {
        hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, giren }, { u"BORC"_s, cikan }, { u"ODEMEKODU"_s, 1 },
            { u"PARABIRIMID"_s, pb } });
    }
    // Typing, as the user does (the binder writes what is edited).
    static void yaz(QLineEdit* e, const QString& metin)
    {
        e->setText(metin);
        // QLineEdit::setText emits textChanged but not textEdited, so the signal is raised by
        // hand; without it the typed text would not reach the row.
        Q_EMIT e->textEdited(metin);
    }
};

TEST_F(KasaPencereTest, NewAccountTitlesTabsAndNameFollowTheKind)
{
    // Bank and POS accounts share one set of tabs. The trailing space in the first tab's title is
    // part of the compared text.
    const struct {
        int tur;
        QString baslik, ad;
        QStringList sekmeler;
    } durumlar[] = {
        { kbtKasa, u"KASA EKLE"_s, u"YENİ KASA"_s, { u"Genel Bilgiler"_s, u"Diğer"_s } },
        { kbtBanka, u"BANKA EKLE"_s, u"YENİ BANKA"_s, { u"Banka Bilgileri "_s, u"Banka Ek Bilgi"_s, u"Diğer"_s } },
        { kbtPos, u"POS HESABI EKLE"_s, u"YENİ POS HESABI"_s,
            { u"Banka Bilgileri "_s, u"Banka Ek Bilgi"_s, u"Diğer"_s } },
    };
    for (const auto& d : durumlar) {
        ASSERT_TRUE(kart().fnk_Hazirla(0, d.tur, faitYeniEkle));
        EXPECT_EQ(kart().baslik(), d.baslik);
        EXPECT_EQ(kart().windowTitle(), d.baslik);
        EXPECT_EQ(kart().gorunenSekmeler(), d.sekmeler);
        EXPECT_EQ(kart().adoKasa.fieldByName(u"KASABANKAADI"_s)->asString(), d.ad);
        EXPECT_EQ(kart().adoKasa.fieldByName(u"KASABANKATURU"_s)->asInteger(), d.tur);
    }
}

TEST_F(KasaPencereTest, SavingANewAccountReturnsItsIdAndShowsTheResultPage)
{
    // The hook runs inside fnk_FormShow, so the result page is checked while the opening is still
    // in progress.
    kart().pencereGoster = [](TfrmKasaEkleDuzelt& f) {
        yaz(f.findChild<QLineEdit*>(u"edtBankaAdi"_s), u"ZİRAAT MERKEZ"_s);
        yaz(f.findChild<QLineEdit*>(u"edtIbanNo"_s), u"TR00 0001"_s);
        f.findChild<QPushButton*>(u"btnKaydet"_s)->click();
        EXPECT_EQ(f.aktifSayfa(), TfrmKasaEkleDuzelt::Sayfa::Sonuc);
    };
    const int id = kart().fnk_FormShow(0, kbtBanka, faitYeniEkle);
    ASSERT_GT(id, 0);
    // The <>0 comparisons turn the two flags into 0 or 1, and a NULL flag would stay NULL, so this
    // also shows that saving writes both.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT KASABANKAADI, KASABANKATURU, IBANNO, ESKIKASABANKA<>0, SILINDI<>0 FROM "_s + AktifTabloOnEki
                      + u"KASABANKATANIM WHERE KASABANKAID=?"_s,
                  { id }),
        QStringList { u"ZİRAAT MERKEZ|2|TR00 0001|0|0"_s });

    // Closed without saving: nothing written, no id.
    const int once = queryRows(conn(), u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"KASABANKATANIM"_s)[0].toInt();
    kart().pencereGoster = [](TfrmKasaEkleDuzelt& f) { f.findChild<QPushButton*>(u"btnKapat"_s)->click(); };
    EXPECT_EQ(kart().fnk_FormShow(0, kbtKasa, faitYeniEkle), 0);
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"KASABANKATANIM"_s)[0].toInt(), once);
}

TEST_F(KasaPencereTest, AMissingAccountToEditSaysSoAndShowsNothing)
{
    int gosterildi = 0;
    kart().pencereGoster = [&gosterildi](TfrmKasaEkleDuzelt&) { ++gosterildi; };
    Dialogs::ScriptedAnswers cevap;
    // The requested id comes back unchanged even though no such account exists, unlike a cancelled
    // new account, which gives 0.
    EXPECT_EQ(kart().fnk_FormShow(4711, kbtKasa, faitDuzelt), 4711);
    EXPECT_EQ(cevap.texts(), QStringList { u"Düzeltilecek Kasa/Banka Bulunamadı"_s });
    EXPECT_EQ(gosterildi, 0);
}

TEST_F(KasaPencereTest, EditingShowsTheBalancePerCurrency)
{
    const int kasa = kasaEkle(u"MERKEZ KASA"_s);
    // TRY leaves 250 - 100 = 150 and EUR 40 - 0 = 40; the two must stay separate rows and not be
    // added up.
    hareket(kasa, 250, 100, u"TRY"_s);
    hareket(kasa, 40, 0, u"EUR"_s);
    kart().pencereGoster = [](TfrmKasaEkleDuzelt& f) { goruntu(f, u"kasa-kart.png"_s); };
    EXPECT_EQ(kart().fnk_FormShow(kasa, 0, faitDuzelt), kasa);
    EXPECT_EQ(kart().baslik(), u"KASA DÜZELT"_s);
    EXPECT_EQ(kart().gorunenSekmeler(), (QStringList { u"Bakiye "_s, u"Genel Bilgiler"_s, u"Diğer"_s }));
    db::Dataset& b = kart().adoBakiye;
    ASSERT_EQ(b.recordCount(), 2);
    // EUR is expected first although the TRY movement was entered first.
    b.first();
    EXPECT_EQ(b.fieldByName(u"PARABIRIMID"_s)->asString(), u"EUR"_s);
    EXPECT_DOUBLE_EQ(b.fieldByName(u"KALANTUTAR"_s)->asFloat(), 40);
    b.next();
    EXPECT_DOUBLE_EQ(b.fieldByName(u"KALANTUTAR"_s)->asFloat(), 150);
}

TEST_F(KasaPencereTest, PickerReturnsTheCurrentRowWhicheverButtonClosesIt)
{
    kasaEkle(u"MERKEZ KASA"_s);
    const int ikinci = kasaEkle(u"ŞUBE KASA"_s);
    const int banka = kasaEkle(u"ZİRAAT"_s, kbtBanka);
    hareket(ikinci, 80, 20, u"TRY"_s);

    for (const char* dugme : { "btnKapat", "btnSecimUygula" }) {
        sec().pencereGoster = [ikinci, dugme](TfrmKasaSEC& f) {
            // Moving the dataset's cursor is the whole selection; the picker answers with the row
            // it stands on.
            f.adoKasaSEC.locate(u"KASABANKAID"_s, ikinci);
            goruntu(f, u"kasa-sec.png"_s);
            f.findChild<QPushButton*>(QString::fromLatin1(dugme))->click();
        };
        EXPECT_EQ(sec().fnk_ShowForm(u"Kasa"_s), ikinci) << dugme;
        EXPECT_EQ(sec().baslik(), u"Kasa Listesi"_s);
    }
    // No button is pressed here: the only bank account is already the current row, so its id is
    // returned.
    sec().pencereGoster = [](TfrmKasaSEC&) {};
    EXPECT_EQ(sec().fnk_ShowForm(u"Banka"_s), banka);
    EXPECT_EQ(sec().baslik(), u"Banka Listesi"_s);
    EXPECT_EQ(sec().windowTitle(), u"Kasa/Banka Listesi"_s);
    EXPECT_EQ(sec().fnk_ShowForm(u"Pos"_s), 0); // an empty list
}

TEST_F(KasaPencereTest, PickerSearchesOnEveryKeyAndShowsRetiredOnlyWhenAsked)
{
    kasaEkle(u"MERKEZ KASA"_s);
    const int eski = kasaEkle(u"ESKİ KASA"_s);
    // kasaEkle creates current accounts only, so the account is retired afterwards by a direct
    // update.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET ESKIKASABANKA=1 WHERE KASABANKAID=?"_s, { eski });
    sec().pencereGoster = [](TfrmKasaSEC&) {};
    sec().fnk_ShowForm(u"Kasa"_s);
    EXPECT_EQ(sec().adoKasaSEC.recordCount(), 1);

    auto* ara = sec().findChild<QLineEdit*>(u"EdtAraBul"_s);
    // Real key events are sent, and "zz" occurs in neither account name, so the list empties.
    QTest::keyClicks(ara, u"zz"_s);
    EXPECT_EQ(sec().adoKasaSEC.recordCount(), 0);
    ara->clear();
    sec().findChild<QCheckBox*>(u"CBEskiKasaGoster"_s)->setChecked(true);
    // One row, not two: ticking the box replaces the current accounts with the retired ones
    // instead of adding them. It also shows that the cleared search no longer filters.
    ASSERT_EQ(sec().adoKasaSEC.recordCount(), 1);
    EXPECT_EQ(sec().fnk_SeciliId(), eski);
    // The form outlives the test, so a box left ticked would make a later opening list retired
    // accounts.
    sec().findChild<QCheckBox*>(u"CBEskiKasaGoster"_s)->setChecked(false);
}

} // namespace
