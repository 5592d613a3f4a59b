// The cash book's rules on a company database: the account of the book, what each list holds, the
// rows typed into a list (every column written, amounts above 0 only, no document number for a
// refused or untouched row) and saving a list.
#include "cari/kasa/KasaDefteriKurallari.h"
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaKurallari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

namespace {

// Checks the cash book from opening its account to saving typed rows, against accounts and journal
// rows inserted directly into a test database. A list gets its fields and event handlers first and
// is opened afterwards, because an empty list offers a new row filled by those handlers as soon as
// it opens. The save tests type into such rows and then compare the list's state, the journal's
// row count and the next document number, which together show whether a refused or failed save
// left anything behind.
class KasaDefteriKurallariTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // The typed rows are expected to carry TRY although no test enters it, so the program-wide
        // currency is fixed here.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override { CariDbTest::TearDown(); }

    // Returns the id of the new account. The name and kind replace entries of the same name in ek;
    // other columns, such as the deleted or retired mark, come from ek.
    static int kasaEkle(const QString& ad, int tur, QVariantMap ek = {})
    {
        ek.insert(u"KASABANKAADI"_s, ad);
        ek.insert(u"KASABANKATURU"_s, tur);
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s, ek);
    }
    // A live row of the account: side, amount, payment date, currency.
    static int satir(
        int kasa, int taraf, double tutar, const QDate& odeme, const QString& pb = u"TRY"_s, QVariantMap ek = {})
    {
        ek.insert(u"KASABANKAID"_s, kasa);
        ek.insert(u"ISLEMKODU"_s, taraf);
        // Money coming in is a credit and money going out a debit. Only the column of the row's
        // own side is set here, with TUTAR repeating the amount.
        ek.insert(taraf == dtGiren ? u"ALACAK"_s : u"BORC"_s, tutar);
        ek.insert(u"TUTAR"_s, tutar);
        ek.insert(u"ODEMETARIHI"_s, QDateTime(odeme, QTime(0, 0)));
        ek.insert(u"PARABIRIMID"_s, pb);
        // insert would overwrite the caller's value, so the default of 1 is added only when no
        // code was given; one test depends on passing 0.
        if (!ek.contains(u"ODEMEKODU"_s))
            ek.insert(u"ODEMEKODU"_s, 1);
        return hareketEkle(ek);
    }
    // Reads the rows by index in list order, without moving the current row. A row still being
    // typed is not among them, which the failed save test relies on.
    static QList<int> idler(db::Dataset& l)
    {
        QList<int> out;
        for (int i = 0; i < l.recordCount(); ++i)
            out << l.valueAt(i, l.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        return out;
    }
    // With false the number is only looked at, not taken, so two calls with no save between them
    // return the same one.
    static QString siradakiEvrakNo() { return TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false); }
    static int satirSayisi()
    {
        // Counts the whole table, deleted rows included. The -1 for a query without a result
        // cannot be mistaken for an expected count.
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : -1;
    }

    // A list of the account opened with the book's handlers.
    void listeAc(db::Dataset& l, const TDefterHesabi& h, int taraf)
    {
        fnk_DefterHareketAlanlariKur(l);
        // The function captures a copy of the account, so the handlers do not depend on the
        // caller's object staying alive.
        fnk_DefterListeOlaylariKur(l, taraf, [h] { return h; });
        TDefterListeSecenek s;
        s.kasaId = h.kasaId;
        s.taraf = taraf;
        // A fatal failure leaves only this helper; the calling test would carry on with an
        // unopened list.
        ASSERT_TRUE(fnk_DefterListeAc(l, s));
    }
};

TEST_F(KasaDefteriKurallariTest, TheBookTakesTheFirstLiveAccountOfTheKindById)
{
    // The bank account and the deleted one have lower ids than the expected account, so picking by
    // id alone would give the wrong one. The retired mark does not rule an account out.
    kasaEkle(u"Banka Önce"_s, kbtBanka);
    kasaEkle(u"Silinmiş Kasa"_s, kbtKasa, { { u"SILINDI"_s, true } });
    const int emekli = kasaEkle(u"Eski Kasa"_s, kbtKasa, { { u"ESKIKASABANKA"_s, true } });
    const int ikinci = kasaEkle(u"Dükkan Kasası"_s, kbtKasa);
    // Two movement currencies: two rows for the retired account, the first one is the book's.
    satir(emekli, dtGiren, 100, QDate(2024, 3, 1), u"USD"_s);
    // The EUR rows give 40 - 10 = 30 and the USD row gives 100. An account has one row per
    // currency, here EUR before USD, and an account without movements still has one, with an empty
    // currency and 0.
    satir(emekli, dtGiren, 40, QDate(2024, 3, 2), u"EUR"_s);
    satir(emekli, dtCikan, 10, QDate(2024, 3, 3), u"EUR"_s);

    db::Dataset kasa;
    fnk_KasaTuruListeAlanlariKur(kasa);
    // Id 0 asks for the accounts of the kind; a real id, as below, narrows the result to that
    // account.
    ASSERT_TRUE(fnk_DefterKasaAc(kasa, kbtKasa, 0));
    QStringList goruldu;
    for (int i = 0; i < kasa.recordCount(); ++i)
        goruldu << kasa.valueAt(i, kasa.fieldIndex(u"KASABANKAADI"_s)).toString() + u"/"_s
                + kasa.valueAt(i, kasa.fieldIndex(u"TT_PARABIRIMID"_s)).toString() + u"/"_s
                + QString::number(kasa.valueAt(i, kasa.fieldIndex(u"TT_KalanTutar"_s)).toDouble());
    EXPECT_EQ(goruldu, (QStringList { u"Eski Kasa/EUR/30"_s, u"Eski Kasa/USD/100"_s, u"Dükkan Kasası//0"_s }));
    kasa.first();
    EXPECT_EQ(kasa.fieldByName(u"KASABANKAID"_s)->asInteger(), emekli);

    ASSERT_TRUE(fnk_DefterKasaAc(kasa, kbtKasa, ikinci));
    ASSERT_EQ(kasa.recordCount(), 1);
    EXPECT_EQ(kasa.fieldByName(u"KASABANKAADI"_s)->asString(), u"Dükkan Kasası"_s);
    // No account of this kind exists. Opening still succeeds, so callers have to test for an empty
    // result separately.
    ASSERT_TRUE(fnk_DefterKasaAc(kasa, kbtPos, 0));
    EXPECT_TRUE(kasa.isEmpty());
}

TEST_F(KasaDefteriKurallariTest, ListsHoldTheLiveRowsOfTheirSideRangeAndCurrency)
{
    const int k = kasaEkle(u"Kasa"_s, kbtKasa);
    const int baska = kasaEkle(u"Öteki"_s, kbtKasa);
    const int g1 = satir(k, dtGiren, 10, QDate(2024, 5, 1));
    // Inserted after g1 but dated a month earlier, this row comes first in the expected lists,
    // which shows that the payment date sets the order and not the id.
    const int g2 = satir(k, dtGiren, 20, QDate(2024, 4, 1), u"USD"_s);
    const int g3 = satir(k, dtGiren, 30, QDate(2024, 5, 31)); // ordered after g1 by date
    const int c1 = satir(k, dtCikan, 5, QDate(2024, 5, 10));
    // Three rows that must stay out, for one reason each: deleted, payment code 0, another
    // account. Their dates lie inside the May range, so the range cannot be what hides them.
    satir(k, dtGiren, 99, QDate(2024, 5, 2), u"TRY"_s, { { u"SILINDI"_s, true } });
    satir(k, dtGiren, 99, QDate(2024, 5, 2), u"TRY"_s, { { u"ODEMEKODU"_s, 0 } });
    satir(baska, dtGiren, 99, QDate(2024, 5, 2));

    // g1 falls on the first day and g3 on the last, so both ends of the range are tested.
    const TTarihAraligi mayis { true, QDate(2024, 5, 1), QDate(2024, 5, 31) };
    // Both "-" and an empty currency mean no currency filter. Any other text is compared as a
    // value, so the quoted one matches no row instead of changing the condition.
    const struct {
        const char* ad;
        int taraf;
        TTarihAraligi aralik;
        QString pb;
        QList<int> beklenen;
    } durumlar[] = {
        { "in, everything", dtGiren, {}, u"-"_s, { g2, g1, g3 } },
        { "in, range ends included", dtGiren, mayis, u"-"_s, { g1, g3 } },
        { "in, a currency", dtGiren, {}, u"USD"_s, { g2 } },
        { "in, empty currency is none", dtGiren, {}, QString(), { g2, g1, g3 } },
        { "in, a currency quoted", dtGiren, {}, u"' OR 1=1 --"_s, {} },
        { "out", dtCikan, {}, u"-"_s, { c1 } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new dataset per case keeps the filter of one case from reaching the next.
        db::Dataset l;
        fnk_DefterHareketAlanlariKur(l);
        TDefterListeSecenek s;
        s.kasaId = k;
        s.taraf = d.taraf;
        s.aralik = d.aralik;
        s.paraBirimi = d.pb;
        ASSERT_TRUE(fnk_DefterListeAc(l, s));
        EXPECT_EQ(idler(l), d.beklenen);
    }
}

TEST_F(KasaDefteriKurallariTest, TypedRowsWriteEveryColumnTheJournalReadersTest)
{
    const int banka = kasaEkle(u"Ziraat Vadesiz"_s, kbtBanka);
    const int pos = kasaEkle(u"Pos Cihazı"_s, kbtPos);
    // The two cases differ in both side and kind. The side decides ISLEMKODU and the amount
    // column, the kind decides ODEMEKODU, and the two together form the description: a bank book's
    // in list gives "Banka Tahsilat", a card terminal's out list "POS Ödeme".
    const struct {
        const char* ad;
        TDefterHesabi hesap;
        int taraf;
        int islemKodu;
        QString aciklama, tutarKolonu, bosKolon;
    } durumlar[] = {
        { "in list of a bank book", { banka, kbtBanka, u"Ziraat Vadesiz"_s }, dtGiren, 1, u"Banka Tahsilat"_s,
            u"ALACAK"_s, u"BORC"_s },
        { "out list of a card-terminal book", { pos, kbtPos, u"Pos Cihazı"_s }, dtCikan, 0, u"POS Ödeme"_s, u"BORC"_s,
            u"ALACAK"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        db::Dataset l;
        listeAc(l, d.hesap, d.taraf);
        // The empty list offers one new row with its defaults, untouched.
        ASSERT_EQ(l.state(), db::RowSet::State::Insert);
        // Filling in the defaults must not count as a change, since saving tells an untouched
        // offered row from a typed one by this flag.
        EXPECT_FALSE(l.modified());
        // The next number is noted before posting, so it can be compared with the one the row
        // receives.
        const QString no = siradakiEvrakNo();
        l.fieldByName(u"ODEMETARIHI"_s)->setValue(QDateTime(QDate(2024, 6, 3), QTime(0, 0)));
        l.fieldByName(d.tutarKolonu)->setValue(250.5);
        // The second of margin keeps the check on SAAT from failing over a fraction of a second.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(l.post());

        const int id = l.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        ASSERT_GT(id, 0);
        EXPECT_EQ(deger(id, u"ODEMEKODU"_s).toInt(), d.hesap.tur);
        EXPECT_EQ(deger(id, u"ISLEMKODU"_s).toInt(), d.islemKodu);
        EXPECT_EQ(deger(id, u"ACIKLAMA"_s).toString(), d.aciklama);
        EXPECT_EQ(deger(id, u"HAREKETTURKODU"_s).toInt(), 0);
        // The mark has to be written as a real value. In SQL a NULL is not equal to 0, so a reader
        // testing for 0 would miss the row, and the check that follows need not tell NULL from
        // false.
        EXPECT_FALSE(deger(id, u"SILINDI"_s).isNull());
        EXPECT_FALSE(silindi(id));
        EXPECT_EQ(deger(id, u"KASABANKAID"_s).toInt(), d.hesap.kasaId);
        EXPECT_EQ(deger(id, u"KASABANKAADI"_s).toString(), d.hesap.kasaAdi);
        EXPECT_EQ(deger(id, u"CARIID"_s).toInt(), 0);
        EXPECT_EQ(deger(id, u"PARABIRIMID"_s).toString(), u"TRY"_s);
        EXPECT_DOUBLE_EQ(deger(id, u"TUTAR"_s).toDouble(), 250.5);
        EXPECT_DOUBLE_EQ(deger(id, d.tutarKolonu).toDouble(), 250.5);
        EXPECT_DOUBLE_EQ(deger(id, d.bosKolon).toDouble(), 0.0);
        // Only the payment date was typed; the record date is taken from it.
        EXPECT_EQ(l.fieldByName(u"TARIH"_s)->asDateTime(), QDateTime(QDate(2024, 6, 3), QTime(0, 0)));
        EXPECT_EQ(deger(id, u"TARIH"_s), deger(id, u"ODEMETARIHI"_s));
        EXPECT_GE(l.fieldByName(u"SAAT"_s)->asDateTime(), once);
        EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), no);
        EXPECT_NE(siradakiEvrakNo(), no) << "the number was taken";
    }
}

TEST_F(KasaDefteriKurallariTest, AmountsOfZeroOrLessOrBeyondTheLimitAreRefusedBeforeANumberIsTaken)
{
    const TDefterHesabi h { kasaEkle(u"Kasa"_s, kbtKasa), kbtKasa, u"Kasa"_s };
    // 0.004 is above 0 but rounds to 0.00 at two decimals, so it is refused with the same message
    // as 0. 1e13 is about ten times the largest amount accepted.
    const std::pair<double, QString> durumlar[] = { { 0.0, u"sıfır veya eksi olamaz"_s },
        { -15.0, u"sıfır veya eksi olamaz"_s }, { 0.004, u"sıfır veya eksi olamaz"_s }, // below a kuruş
        { 1e13, u"en fazla 999.999.999.999,99"_s } };
    for (int taraf : { dtGiren, dtCikan })
        for (const auto& [tutar, mesaj] : durumlar) {
            SCOPED_TRACE((QString::number(taraf) + u" "_s + QString::number(tutar)).toStdString());
            db::Dataset l;
            listeAc(l, h, taraf);
            // A typed description makes this a touched row, so the refusal is about its amount.
            l.fieldByName(u"ACIKLAMA"_s)->setValue(u"kira"_s);
            l.fieldByName(taraf == dtGiren ? u"ALACAK"_s : u"BORC"_s)->setValue(tutar);
            const QString no = siradakiEvrakNo();
            // Created after the list is open, this records only what the post shows, and exactly
            // one message is expected.
            Dialogs::ScriptedAnswers cevap;
            EXPECT_FALSE(l.post());
            ASSERT_EQ(cevap.shown().size(), 1u);
            EXPECT_TRUE(cevap.shown()[0].text.contains(mesaj)) << cevap.shown()[0].text.toStdString();
            EXPECT_EQ(l.state(), db::RowSet::State::Insert) << "the typed row stays to be corrected";
            EXPECT_EQ(satirSayisi(), 0);
            EXPECT_EQ(siradakiEvrakNo(), no);
            // Drops the refused row before the list goes out of scope.
            l.cancel();
        }
}

TEST_F(KasaDefteriKurallariTest, SavingPostsOnlyWhatTheUserChanged)
{
    const int k = kasaEkle(u"Kasa"_s, kbtKasa);
    const TDefterHesabi h { k, kbtKasa, u"Kasa"_s };
    // Both lists belong to the same account and are saved by one call, which looks at the pending
    // row of either.
    db::Dataset giren, cikan;
    listeAc(giren, h, dtGiren);
    listeAc(cikan, h, dtCikan);
    const QString no = siradakiEvrakNo();
    // The offered rows alone: nothing to save, nothing written, no number.
    EXPECT_EQ(fnk_DefterKaydet(giren, cikan), 0);
    EXPECT_EQ(satirSayisi(), 0);
    EXPECT_EQ(siradakiEvrakNo(), no);

    giren.fieldByName(u"ALACAK"_s)->setValue(75.0);
    // With a number typed by the user, the row keeps it and the counter stays where it was.
    giren.fieldByName(u"EVRAKNO"_s)->setValue(u"MAKBUZ-7"_s);
    // The result is an outcome, not a row count: 0 for nothing to save, 1 for saved, -1 for
    // refused or failed. Two rows saved together also give 1.
    EXPECT_EQ(fnk_DefterKaydet(giren, cikan), 1);
    EXPECT_EQ(satirSayisi(), 1);
    EXPECT_EQ(siradakiEvrakNo(), no) << "a typed number takes none from the counter";
    EXPECT_EQ(cikan.state(), db::RowSet::State::Insert) << "the untouched offered row stays unsaved";
    EXPECT_EQ(fnk_DefterKaydet(giren, cikan), 0) << "a saved row is not saved again";
}

// " KAYDET " with a row typed into each list: both are saved, or neither (a refusal on either side,
// or a failed write of the second), and the user is told; the rows stay as typed.
TEST_F(KasaDefteriKurallariTest, BothListsAreSavedTogetherOrNotAtAll)
{
    const TDefterHesabi h { kasaEkle(u"Kasa"_s, kbtKasa), kbtKasa, u"Kasa"_s };
    db::Dataset giren, cikan;
    listeAc(giren, h, dtGiren);
    listeAc(cikan, h, dtCikan);
    const QString no = siradakiEvrakNo();
    // Types into the row pending in each list. It can be called again after a failed save, because
    // that row is still open and its values are simply replaced.
    const auto yaz = [&](double gelen, double giden) {
        giren.fieldByName(u"ALACAK"_s)->setValue(gelen);
        giren.fieldByName(u"ACIKLAMA"_s)->setValue(u"tahsilat"_s);
        cikan.fieldByName(u"BORC"_s)->setValue(giden);
    };
    // After a failed save both rows must still be open with their typed values. The document
    // number must be empty, so that the next attempt takes one afresh.
    const auto yazildigiGibi = [&](double gelen, double giden) {
        EXPECT_EQ(giren.state(), db::RowSet::State::Insert);
        EXPECT_EQ(cikan.state(), db::RowSet::State::Insert);
        EXPECT_EQ(giren.fieldByName(u"ALACAK"_s)->asFloat(), gelen);
        EXPECT_EQ(giren.fieldByName(u"ACIKLAMA"_s)->asString(), u"tahsilat"_s);
        EXPECT_TRUE(giren.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
        EXPECT_EQ(cikan.fieldByName(u"BORC"_s)->asFloat(), giden);
    };

    // One side is valid and the other is not: 75 in with 0 out is refused for the out list, -5 in
    // with 30 out for the in list. The valid row must not be written either, and the message names
    // the side at fault.
    for (const auto& [gelen, giden, taraf] :
        { std::tuple { 75.0, 0.0, u"ÇIKAN: "_s }, std::tuple { -5.0, 30.0, u"GİREN: "_s } }) {
        yaz(gelen, giden);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(fnk_DefterKaydet(giren, cikan), -1);
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_TRUE(cevap.texts()[0].startsWith(taraf)) << cevap.texts()[0].toStdString();
        EXPECT_TRUE(cevap.texts()[0].endsWith(u"Hiçbir kayıt kaydedilmedi."_s));
        EXPECT_EQ(satirSayisi(), 0);
        EXPECT_EQ(siradakiEvrakNo(), no);
        yazildigiGibi(gelen, giden);
    }

    // The in row is written, then the out row's write fails.
    yaz(75.0, 30.0);
    // The second write to the journal table fails, which is the out row. By then the in row has
    // been written and has to be undone.
    yazmaHatasiKur(2, { tablo() });
    {
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(fnk_DefterKaydet(giren, cikan), -1);
        EXPECT_TRUE(cevap.texts().contains(u"Kayıtlar kaydedilemedi; hiçbir kayıt kaydedilmedi."_s));
    }
    // The failure is lifted here so that the retry at the end can go through.
    yazmaHatasiKaldir();
    EXPECT_EQ(satirSayisi(), 0);
    EXPECT_EQ(siradakiEvrakNo(), no) << "the numbers go back with the rows";
    yazildigiGibi(75.0, 30.0);
    // The in row was already posted when the second write failed, so the list must drop it again
    // and return it to being typed.
    EXPECT_TRUE(idler(giren).isEmpty()) << "no row the table lacks stays in the list";

    Dialogs::ScriptedAnswers cevap;
    // The same rows are saved without being typed again, which shows that the failed attempt left
    // them complete.
    EXPECT_EQ(fnk_DefterKaydet(giren, cikan), 1);
    EXPECT_EQ(satirSayisi(), 2);
    EXPECT_TRUE(butunlukTamam());
}

// A grid leaving its row posts it as " KAYDET " does: its number inside the row's transaction.
TEST_F(KasaDefteriKurallariTest, AFailedWriteOfATypedRowKeepsNoRowAndNoNumber)
{
    const TDefterHesabi h { kasaEkle(u"Kasa"_s, kbtKasa), kbtKasa, u"Kasa"_s };
    db::Dataset l;
    listeAc(l, h, dtGiren);
    // Noted before the failed attempt and compared twice: right after it, and with the number the
    // retry finally gives the row.
    const QString no = siradakiEvrakNo();
    l.fieldByName(u"ALACAK"_s)->setValue(40.0);
    // The counter's update is written; the journal row is not.
    yazmaHatasiKur(1, { AktifTabloOnEki + u"CARIHAREKET"_s });
    {
        Dialogs::ScriptedAnswers cevap;
        // Leaving the row posts what is pending, and false reports that the post failed.
        EXPECT_FALSE(l.checkBrowseMode());
    }
    yazmaHatasiKaldir();
    EXPECT_EQ(satirSayisi(), 0);
    EXPECT_EQ(siradakiEvrakNo(), no) << "the number goes back with the row";
    ASSERT_EQ(l.state(), db::RowSet::State::Insert) << "the typed row stays to be saved again";
    EXPECT_TRUE(l.fieldByName(u"EVRAKNO"_s)->asString().isEmpty()) << "it keeps no number that went back";

    // The retry posts the same pending row. Since the counter went back, the row receives the
    // number first noted, so the failure leaves no gap.
    EXPECT_TRUE(l.checkBrowseMode());
    EXPECT_EQ(satirSayisi(), 1);
    EXPECT_EQ(l.fieldByName(u"EVRAKNO"_s)->asString(), no);
    EXPECT_TRUE(butunlukTamam());
}

// Only the book's own plain rows are typed over; a change of the others is refused as well, so
// an invoice's payment never changes behind its invoice.
TEST_F(KasaDefteriKurallariTest, OnlyPlainRowsOfTheBookAreTypedOver)
{
    const int k = kasaEkle(u"Kasa"_s, kbtKasa);
    struct Durum {
        const char* ad;
        QVariantMap ek;
        bool yazilir;
    };
    // A movement type of 2, a link to a paid invoice or the text TRANSFER is enough to close a row
    // to typing. The last case shows that TRANSFER counts even without a linked movement id.
    const std::vector<Durum> durumlar {
        { "plain row", {}, true },
        { "invoice posting row", { { u"HAREKETTURKODU"_s, 2 } }, false },
        { "invoice payment", { { u"BAGLI_ODENENFATURAID"_s, 12 } }, false },
        { "linked transfer row", { { u"HAREKETTURKODUTXT"_s, u"TRANSFER"_s }, { u"BAGLI_CARIHAREKETID"_s, 999 } },
            false },
        { "transfer row written before the link", { { u"HAREKETTURKODUTXT"_s, u"TRANSFER"_s } }, false },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = satir(k, dtGiren, 400, QDate(2024, 5, 1), u"TRY"_s, d.ek);
        db::Dataset l;
        listeAc(l, { k, kbtKasa, u"Kasa"_s }, dtGiren);
        ASSERT_TRUE(l.locate(u"CARIHAREKETID"_s, id));
        // The question asked beforehand and the post further down must agree. The post refuses on
        // its own, so a caller that skips the question still cannot change such a row.
        EXPECT_EQ(fnk_DefterSatiriYazilir(l), d.yazilir);
        l.edit();
        l.fieldByName(u"ALACAK"_s)->setValue(40.0);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(l.post(), d.yazilir);
        // TUTAR was not typed: on an accepted row it follows the new amount from 400 to 40, and on
        // a refused row the table keeps 400.
        EXPECT_DOUBLE_EQ(deger(id, u"TUTAR"_s).toDouble(), d.yazilir ? 40.0 : 400.0);
        if (!d.yazilir)
            EXPECT_EQ(cevap.texts(), QStringList { fnk_DefterDuzeltmeMesaji() });
        // Ends the edit that a refused post leaves open, before a new row is begun.
        l.cancel();
        l.append();
        EXPECT_TRUE(fnk_DefterSatiriYazilir(l)) << "a new row is the book's own";
        l.cancel();
        // Marking the row deleted takes it out of the lists opened in later rounds, so a case
        // meets only its own row.
        conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { id });
    }
}

TEST_F(KasaDefteriKurallariTest, OnlySavedPlainRowsGoToTheCollectionEditor)
{
    const int k = kasaEkle(u"Kasa"_s, kbtKasa);
    const int duz = satir(k, dtGiren, 10, QDate(2024, 5, 1));
    // Apart from its date, only the movement type sets this row apart from the plain one.
    const int fatura = satir(k, dtGiren, 10, QDate(2024, 5, 2), u"TRY"_s, { { u"HAREKETTURKODU"_s, 2 } });
    db::Dataset l;
    listeAc(l, { k, kbtKasa, u"Kasa"_s }, dtGiren);
    // One recorder covers all three checks, so the count shows who speaks: nothing for the plain
    // row, one message for the invoice row, and still one after the new row, which is turned down
    // silently.
    Dialogs::ScriptedAnswers cevap;
    ASSERT_TRUE(l.locate(u"CARIHAREKETID"_s, duz));
    EXPECT_TRUE(fnk_DefterSatiriIslenebilir(l));
    ASSERT_TRUE(l.locate(u"CARIHAREKETID"_s, fatura));
    EXPECT_FALSE(fnk_DefterSatiriIslenebilir(l));
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"Bu kasa işlemi buradan düzeltilemez. Lütfen İlgili Modüle Gidin"_s);
    l.append();
    EXPECT_FALSE(fnk_DefterSatiriIslenebilir(l)) << "a row being typed is left alone";
    EXPECT_EQ(cevap.shown().size(), 1u);
}

} // namespace
