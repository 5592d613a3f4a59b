// The steps around posting a line on a real company file: the stock-on-hand check (what counts,
// the edited row without its old quantity, lines without an item, sums of fractions), the
// discount range, the check-and-post that two users on one file cannot both pass for the last
// item, the after-post hooks, and the posting row of an invoice.
#include "HesapFixture.h"

#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "support/KilitSupport.h"

#include <QDateTime>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

// The quantity comes in as finished text because the box shows it with a decimal comma: the case
// with 0.8 on hand expects "0,8". The carriage returns belong to the message, and the tests
// compare the whole string.
QString yetersiz(const QString& miktar)
{
    return u"Stok Miktarınız yetersiz \rMevcut Miktar :"_s + miktar + u"\r"_s;
}

// Adds two helpers to the shared company-file fixture: one stores finished lines that make up the
// stock, the other opens an unposted record for the check to judge.
class PostingCheck : public HesapFixture {
protected:
    // A stored, recomputed line of an item.
    int hareket(int stokId, int tur, int islem, double miktar, const QVariantMap& ek = {})
    {
        // The defaults price a line at 10 with 20 % VAT, so a caller states just the item, kind,
        // side and quantity.
        QVariantMap k { { u"STOKID"_s, stokId }, { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, islem },
            { u"MIKTAR"_s, miktar }, { u"BFIYAT"_s, 10.0 }, { u"KDVORAN"_s, 20.0 } };
        // Merged last, so a key already among the defaults takes the caller's value and a new key
        // such as SILINDI is added.
        k.insert(ek);
        const int id = satirEkle(k);
        // The recompute works out the stored in and out quantities from MIKTAR and ISLEMKODU.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(fk.fnk_StokHarGuncelle(id), 0);
        return id;
    }

    // The journal opened as a line grid: the row `id` in edit, or a new row when id is 0.
    std::unique_ptr<db::Dataset> satirAc(db::Connection& c, int id)
    {
        // The connection is a parameter so that a second user's grid can be opened on a connection
        // of its own.
        auto ds = std::make_unique<db::Dataset>();
        ds->setConnection(&c);
        ds->setSql(u"SELECT * FROM "_s + J + u" WHERE CARIHAREKETID=?"_s);
        ds->setParams({ id });
        ds->open();
        // The record is left in edit or insert state; the caller sets its fields and then posts or
        // cancels it.
        if (id)
            ds->edit();
        else
            ds->append();
        return ds;
    }
};

} // namespace

TEST_F(PostingCheck, StockOnHandDecidesAnOutgoingLine)
{
    // The arguments are item, kind, side and quantity. Side 1 brings stock in, side 0 takes it
    // out.
    hareket(1, 1, 1, 5); // item 1: 5 bought
    hareket(2, 1, 1, 5); // item 2: 5 bought and 5 sold on an invoice line
    // The id is kept so that two cases can edit this very sale. With it item 2 stands at 5 - 5 =
    // 0; leaving the edited row out of the sum gives 5, so a new quantity of 4 passes and 6 is
    // refused with 5 in the message.
    const int satis2 = hareket(2, 3, 0, 5);
    // Item 3: only rows that do not count.
    hareket(3, 1, 1, 10, { { u"SILINDI"_s, true } });
    // The five rows of item 3 would add up to 50 if they counted. A sale of 1 is refused with 0 on
    // hand, so each must be left out for its own reason: the deleted flag, the DEPOTRANSFERISLEMI
    // flag, or the kinds 201, 211 and 0.
    hareket(3, 1, 1, 10, { { u"DEPOTRANSFERISLEMI"_s, true } });
    hareket(3, 201, 1, 10);
    hareket(3, 211, 1, 10);
    hareket(3, 0, 1, 10);
    // Item 4: 0.7 and 0.1 bought, a sum a hair below 0.8.
    hareket(4, 1, 1, 0.7);
    // In doubles 0.7 + 0.1 gives 0.7999999999999999, so a bare comparison would refuse a sale of
    // 0.8 that is on hand. A sale of 0.801 must still be refused, which bounds the tolerance from
    // above.
    hareket(4, 3, 1, 0.1);
    // Rows without an item.
    hareket(0, 3, 0, 50);
    db.conn().exec(u"INSERT INTO "_s + kTestCompanyPrefix + u"FaturaBASLIK (FATURAID, SILINDI) VALUES (41, 1), (42, 0)"_s);
    const int silinmis = 41, canli = 42;
    const QString kTevkifatHatasi = u"Tevkifat oranı geçersiz: pay 0 ile payda arasında olmalıdır (tevkifat KDV'yi aşamaz)."_s;

    // One record as typed and the answer expected for it. The extra fields are set after the named
    // ones, so a case can add rates, a kind or an invoice link.
    struct Durum {
        const char* ad;
        // With the setting off the stock sum does not decide, so the rate and document cases
        // cannot be refused for a shortage instead.
        bool ayar;
        int stokId;
        int satirId; // 0: a new line
        int islem;
        double miktar;
        QVariantMap ek;
        QString mesaj; // empty: the line may be posted
    } durumlar[] = {
        { "AllOnHand", true, 1, 0, 0, 5, {}, {} },
        { "MoreThanOnHand", true, 1, 0, 0, 6, {}, yetersiz(u"5"_s) },
        { "EditedLineWithoutItsOldQuantity", true, 2, satis2, 0, 4, {}, {} },
        { "EditedLineAboveStock", true, 2, satis2, 0, 6, {}, yetersiz(u"5"_s) },
        { "OnlyRowsThatDoNotCount", true, 3, 0, 0, 1, {}, yetersiz(u"0"_s) },
        { "SettingOff", false, 3, 0, 0, 1, {}, {} },
        { "IncomingLine", true, 3, 0, 1, 1, {}, {} },
        { "LineWithoutItem", true, 0, 0, 0, 1, {}, {} },
        { "SumOfFractions", true, 4, 0, 0, 0.8, {}, {} },
        { "BeyondASumOfFractions", true, 4, 0, 0, 0.801, {}, yetersiz(u"0,8"_s) },
        { "DiscountOutOfRange", false, 1, 0, 0, 1, { { u"ISKORAN3"_s, 150.0 } },
            u"HATA: İskonto 3 oranı 0 ile 100 arasında olmalıdır."_s },
        { "VatRateAbove100", false, 1, 0, 1, 1, { { u"KDVORAN"_s, 150.0 } },
            u"KDV oranı 0 ile 100 arasında olmalıdır."_s },
        { "VatRateBelow0", false, 1, 0, 1, 1, { { u"KDVORAN"_s, -1.0 } },
            u"KDV oranı 0 ile 100 arasında olmalıdır."_s },
        { "VatRate100", false, 1, 0, 1, 1, { { u"KDVORAN"_s, 100.0 } }, {} },
        // A withholding takes a share of the VAT, never more than all of it.
        { "WithholdingAboveTheVat", false, 1, 0, 1, 1,
            { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 10.0 }, { u"TEVKIFATPAYDAORAN"_s, 7.0 } },
            kTevkifatHatasi },
        { "WithholdingWithoutDenominator", false, 1, 0, 1, 1,
            { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 5.0 }, { u"TEVKIFATPAYDAORAN"_s, 0.0 } },
            kTevkifatHatasi },
        { "NegativeWithholding", false, 1, 0, 1, 1,
            { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, -2.0 }, { u"TEVKIFATPAYDAORAN"_s, 10.0 } },
            kTevkifatHatasi },
        { "WholeVatWithheld", false, 1, 0, 1, 1,
            { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 10.0 }, { u"TEVKIFATPAYDAORAN"_s, 10.0 } }, {} },
        { "SharesOfAnUnusedWithholding", false, 1, 0, 1, 1,
            { { u"TEVKIFATKULLAN"_s, false }, { u"TEVKIFATPAYORAN"_s, 10.0 }, { u"TEVKIFATPAYDAORAN"_s, 7.0 } }, {} },
        // A line of a document deleted while its tab was open.
        { "LineOfADeletedInvoice", false, 1, 0, 0, 1, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, silinmis } },
            TfonkKontrol::kSilinmisBelge },
        { "LineOfALiveInvoice", false, 1, 0, 0, 1, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, canli } }, {} },
    };
    const auto once = tumSatirlar(J);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ayar.cbstok_MiktarEksiyeDusmesineIzinVerme = d.ayar;
        auto ds = satirAc(db.conn(), d.satirId);
        // The values go into the open record and are not posted; the check has to read them from
        // there.
        ds->fieldByName(u"STOKID"_s)->setValue(d.stokId);
        ds->fieldByName(u"ISLEMKODU"_s)->setValue(d.islem);
        ds->fieldByName(u"MIKTAR"_s)->setValue(d.miktar);
        for (auto it = d.ek.begin(); it != d.ek.end(); ++it)
            ds->fieldByName(it.key())->setValue(it.value());
        // A fresh script for each case keeps the text of an earlier refusal out of the comparison
        // below.
        Dialogs::ScriptedAnswers script;
        // 0 lets the post go on and -1 stops it. A refusal must show exactly one box, a pass none.
        EXPECT_EQ(fk.fnk_StokHarBeforePost(*ds), d.mesaj.isEmpty() ? 0 : -1);
        EXPECT_EQ(script.texts(), d.mesaj.isEmpty() ? QStringList() : QStringList { d.mesaj });
        // Dropping the typed record keeps the stock set up above unchanged for the next case.
        ds->cancel();
    }
    EXPECT_EQ(tumSatirlar(J), once) << "the check writes nothing";
}

TEST(DiscountRate, IsAPercentageFrom0To100)
{
    // Both ends belong to the range. NaN makes every ordered comparison false, so a rule written
    // as "below 0 or above 100" would accept it; the rule has to ask whether the rate lies inside.
    const std::pair<double, bool> oranlar[] = {
        { -0.01, false },
        { 0, true },
        { 55.5, true },
        { 100, true },
        { 100.0001, false },
        { -100, false },
        { std::nan(""), false },
        { INFINITY, false },
    };
    for (const auto& [oran, gecerli] : oranlar)
        EXPECT_EQ(TfonkKontrol::fnk_IskontoOraniGecerli(oran), gecerli) << oran;
}

// A stock of 5 goes through three posts: 2 are sold, 4 are refused because 3 are left, and 1
// passes the check but fails in the recompute.
TEST_F(PostingCheck, CheckedPostWritesTheLineWithItsStoredColumns)
{
    ayar.cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    hareket(1, 1, 1, 5);
    auto ds = satirAc(db.conn(), 0);
    ds->fieldByName(u"STOKID"_s)->setValue(1);
    // ISLEMKODU is not typed here, yet the quantity is expected in CALC_CIKANSTOKMIK, the outgoing
    // column.
    ds->fieldByName(u"HAREKETTURKODU"_s)->setValue(3);
    ds->fieldByName(u"MIKTAR"_s)->setValue(2.0);
    ds->fieldByName(u"BFIYAT"_s)->setValue(10.0);
    ASSERT_TRUE(fk.fnk_StokHarKontrolluPost(*ds));
    const int id = ds->fieldByName(u"CARIHAREKETID"_s)->asInteger();
    // 2 at 10 with no VAT rate typed make a debit of 20. These columns were not typed, so they
    // show that the recompute ran as part of the post.
    EXPECT_EQ(satir(id, { u"CALC_CIKANSTOKMIK"_s, u"BORC"_s }),
        (QVariantMap { { u"CALC_CIKANSTOKMIK"_s, 2.0 }, { u"BORC"_s, 20.0 } }));

    // Refused: nothing is written and the record stays as typed.
    auto ikinci = satirAc(db.conn(), 0);
    ikinci->fieldByName(u"STOKID"_s)->setValue(1);
    ikinci->fieldByName(u"HAREKETTURKODU"_s)->setValue(3);
    ikinci->fieldByName(u"MIKTAR"_s)->setValue(4.0);
    // Taken after the first sale, so it serves both the refusal and the failed recompute below.
    const auto once = tumSatirlar(J);
    Dialogs::ScriptedAnswers script;
    EXPECT_FALSE(fk.fnk_StokHarKontrolluPost(*ikinci));
    EXPECT_EQ(script.texts(), QStringList { yetersiz(u"3"_s) });
    // The record must still be in insert state so that the user can correct it and post it again,
    // as the next step does with a quantity of 1.
    EXPECT_EQ(ikinci->state(), db::RowSet::State::Insert);
    EXPECT_EQ(tumSatirlar(J), once);

    // A failing recompute takes the post back with it.
    ikinci->fieldByName(u"MIKTAR"_s)->setValue(1.0);
    // Throws just before the statement that writes CALC_VERGIMATRAHI. The recompute works on the
    // stored row, so the line has been written by then; unless both share one transaction, a line
    // with unfinished figures would remain.
    db.conn().setExecuteHook([](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.contains(u"CALC_VERGIMATRAHI="_s))
            throw db::DbError(u"disk dolu"_s, sql);
    });
    EXPECT_FALSE(fk.fnk_StokHarKontrolluPost(*ikinci));
    db.conn().setExecuteHook({});
    EXPECT_EQ(tumSatirlar(J), once);
    EXPECT_EQ(butunluk(), u"ok"_s);
}

// The checked post runs under the write lock; its refusal waits for the rollback, so no other
// user waits on the file while the box is open.
TEST_F(PostingCheck, ACheckedPostsRefusalIsShownWithTheFileFree)
{
    ayar.cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    hareket(1, 1, 1, 5);
    db.conn().exec(u"INSERT INTO "_s + kTestCompanyPrefix + u"FaturaBASLIK (FATURAID, SILINDI) VALUES (41, 1)"_s);
    // The two refusals come from different checks: 6 is more than the 5 on hand, while 1 fits the
    // stock, so that line can be stopped only by its deleted invoice.
    const struct {
        const char* ad;
        QVariantMap ek;
        QString mesaj;
    } durumlar[] = {
        { "shortage", { { u"MIKTAR"_s, 6.0 } }, yetersiz(u"5"_s) },
        { "line of a deleted invoice", { { u"MIKTAR"_s, 1.0 }, { u"FATURAID"_s, 41 } }, TfonkKontrol::kSilinmisBelge },
    };
    const auto once = tumSatirlar(J);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto ds = satirAc(db.conn(), 0);
        ds->fieldByName(u"STOKID"_s)->setValue(1);
        ds->fieldByName(u"HAREKETTURKODU"_s)->setValue(3);
        for (auto it = d.ek.begin(); it != d.ek.end(); ++it)
            ds->fieldByName(it.key())->setValue(it.value());
        Dialogs::ScriptedAnswers script;
        // Built after the script it watches, so it is destroyed before it. An empty kilitAltinda()
        // list below means that no box came up while the file was locked.
        const kilit::TKilitGozcusu gozcu(script, CompanyDb::connectionString(db.path()));
        EXPECT_FALSE(fk.fnk_StokHarKontrolluPost(*ds));
        EXPECT_EQ(script.texts(), QStringList { d.mesaj });
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty());
        // A transaction left open after the refusal would keep the write lock, and other users
        // would go on waiting.
        EXPECT_FALSE(db.conn().inTransaction());
    }
    EXPECT_EQ(tumSatirlar(J), once);
}

TEST_F(PostingCheck, TwoUsersCannotBothTakeTheLastItems)
{
    ayar.cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    hareket(1, 1, 1, 5);
    // The second user needs a connection of its own: on a shared one both posts would run in the
    // same transaction and no lock could part them.
    auto ikinciBaglanti = db::Connection::open(CompanyDb::connectionString(db.path()));
    // Same settings, other connection. The lambdas capture by reference, so the connection is
    // declared first and outlives this object.
    TfonkKontrol fkB { [this]() -> const TProgramAyarlari& { return ayar; },
        [&]() -> db::Connection& { return *ikinciBaglanti; } };
    // Fills in a sale but leaves the post to the test, which has to control the order of the two
    // posts.
    auto satis = [](db::Dataset& ds, double miktar) {
        ds.fieldByName(u"STOKID"_s)->setValue(1);
        ds.fieldByName(u"HAREKETTURKODU"_s)->setValue(3);
        ds.fieldByName(u"MIKTAR"_s)->setValue(miktar);
    };
    // Side 0 keeps the purchase of 5 out of the count.
    auto satisSayisi
        = [&] { return tekDeger(u"SELECT COUNT(*) FROM "_s + J + u" WHERE STOKID=1 AND ISLEMKODU=0"_s).toInt(); };

    // One after the other: the second user's open grid does not hide the first user's sale.
    {
        auto dsA = satirAc(db.conn(), 0);
        // Opened before the first user sells, so this grid knows nothing of that sale. The check
        // must ask the file when posting: 5 - 4 leaves 1, and the 2 wanted here are refused.
        auto dsB = satirAc(*ikinciBaglanti, 0);
        satis(*dsA, 4);
        satis(*dsB, 2);
        Dialogs::ScriptedAnswers script;
        EXPECT_TRUE(fk.fnk_StokHarKontrolluPost(*dsA));
        EXPECT_FALSE(fkB.fnk_StokHarKontrolluPost(*dsB));
        EXPECT_EQ(script.texts(), QStringList { yetersiz(u"1"_s) });
        EXPECT_EQ(satisSayisi(), 1);
    }

    // At the same time: the second user checks while the first one is between its check and its
    // write, and must wait for the first one's commit.
    auto dsA = satirAc(db.conn(), 0);
    // One item is left, and both users want it.
    satis(*dsA, 1);
    std::promise<void> arada;
    // A promise can be fulfilled only once and throws on a second set_value, so the flag lets just
    // the first INSERT give the signal.
    bool haberVerildi = false;
    // The hook runs on the first user's connection before the INSERT executes: the check has
    // passed and the sale is not yet written.
    db.conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"INSERT"_s) && !haberVerildi) {
            haberVerildi = true;
            arada.set_value();
            // Holds the gap open long enough for the other check to fall into it. If the lock were
            // taken after the check, the second user would still read 1 on hand and pass.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    Dialogs::ScriptedAnswers script;
    // Starts as the wrong answer, so the test fails if the thread does not set it. It is read
    // after the join, so the two threads do not touch it at the same time.
    bool bSonuc = true;
    std::thread kullaniciB([&] {
        arada.get_future().wait();
        auto dsB = satirAc(*ikinciBaglanti, 0);
        satis(*dsB, 1);
        bSonuc = fkB.fnk_StokHarKontrolluPost(*dsB);
    });
    const bool aSonuc = fk.fnk_StokHarKontrolluPost(*dsA);
    kullaniciB.join();
    db.conn().setExecuteHook({});
    EXPECT_TRUE(aSonuc);
    EXPECT_FALSE(bSonuc);
    EXPECT_EQ(script.texts(), QStringList { yetersiz(u"0"_s) });
    // The sales of 4 and 1 use up the 5 bought, so the sum of the stored quantities below is 0.
    EXPECT_EQ(satisSayisi(), 2);
    EXPECT_EQ(
        tekDeger(u"SELECT SUM(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK) FROM "_s + J + u" WHERE STOKID=1"_s).toDouble(),
        0.0);
}

TEST_F(PostingCheck, AfterPostQueuesTheItemOnlyWhenThereIsOne)
{
    // The hooks are shared through the class, so they are copied here and put back. The lambdas
    // below refer to a local list and must not stay installed after the test returns.
    const TfonkKontrol::Kancalar eski = TfonkKontrol::kancalar();
    QStringList cagrilar;
    TfonkKontrol::kancalar().fnkAddStok_UpdateList
        = [&](int id, bool baslat) { cagrilar << u"liste %1 %2"_s.arg(id).arg(baslat); };
    TfonkKontrol::kancalar().fnk_BFiyatGuncelle = [&](int id) { cagrilar << u"fiyat %1"_s.arg(id); };
    // 7 is an item, 0 and -1 are not. All three calls return 0, but only the first may reach the
    // hooks.
    for (int stokId : { 7, 0, -1 }) {
        auto ds = satirAc(db.conn(), 0);
        ds->fieldByName(u"STOKID"_s)->setValue(stokId);
        EXPECT_EQ(fk.fnk_StokHarAfterPost(*ds, u"FATURA-KALEM"_s), 0);
        ds->cancel();
    }
    TfonkKontrol::kancalar() = eski;
    // The list hook comes before the price hook, and its true flag prints as 1.
    EXPECT_EQ(cagrilar, (QStringList { u"liste 7 1"_s, u"fiyat 7"_s }));

    // Hooks not filled in by their subsystems yet: nothing to do.
    TfonkKontrol::kancalar() = {};
    auto ds = satirAc(db.conn(), 0);
    ds->fieldByName(u"STOKID"_s)->setValue(7);
    EXPECT_EQ(fk.fnk_StokHarAfterPost(*ds, u"STOKHAR-KALEM"_s), 0);
    TfonkKontrol::kancalar() = eski;
}

TEST_F(PostingCheck, CopiedInvoiceKeepsOnePostingRowThatFollowsItsHeader)
{
    const QString F = kTestCompanyPrefix + u"FaturaBASLIK"_s;
    const QDateTime tarih(QDate(2024, 3, 10), QTime(0, 0)), saat(QDate(2024, 3, 10), QTime(14, 5));
    const QDateTime vade1(QDate(2024, 4, 10), QTime(0, 0)), vade2(QDate(2024, 5, 10), QTime(0, 0));
    satirEkle({ { u"FATURAID"_s, 5 }, { u"REF_NO"_s, u"1710079500123-abc"_s }, { u"TARIH"_s, tarih },
                  { u"SAAT"_s, saat }, { u"CARIID"_s, 3 }, { u"UNVAN"_s, u"IŞIK YAPI LTD"_s }, { u"ISLEMKODU"_s, 0 },
                  { u"EVRAKNO"_s, u"FTR000007"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"VADETARIHI"_s, vade1 },
                  { u"PARABIRIMID"_s, u"EUR"_s }, { u"CALC_NETTUTAR"_s, 1200.0 } },
        F);
    // Rows that must never become the posting row: another invoice's, a line of this one, this
    // invoice's deleted posting row.
    satirEkle({ { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, 6 }, { u"BORC"_s, 50.0 }, { u"TUTAR"_s, 50.0 } });
    satirEkle({ { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 5 }, { u"MIKTAR"_s, 1.0 } });
    // Has the kind and link of the real posting row but is deleted; a search that ignored SILINDI
    // would reuse it.
    satirEkle({ { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, 5 }, { u"SILINDI"_s, true }, { u"BORC"_s, 999.0 } });
    // Taken before the posting row exists, so it can be compared later with every row but that
    // one.
    const auto digerleri = tumSatirlar(J);

    db::Dataset baslik;
    baslik.setConnection(&db.conn());
    baslik.setSql(u"SELECT * FROM "_s + F + u" WHERE FATURAID=5"_s);
    baslik.open();
    const QStringList kolonlar = { u"REF_NO"_s, u"BAGLI_FATURAID"_s, u"TARIH"_s, u"SAAT"_s, u"CARIID"_s, u"UNVAN"_s,
        u"ISLEMKODU"_s, u"EVRAKNO"_s, u"HAREKETTURKODU"_s, u"VADETARIHI"_s, u"PARABIRIMID"_s, u"ACIKLAMA"_s, u"TUTAR"_s,
        u"BORC"_s, u"ALACAK"_s };
    // Finds the live posting row by kind, link and deleted flag. It expects exactly one, so each
    // call also catches a duplicate.
    auto postingRow = [&]() -> std::pair<int, QVariantMap> {
        const QString kosul = u" WHERE HAREKETTURKODU=2 AND BAGLI_FATURAID=5 AND SILINDI=0"_s;
        EXPECT_EQ(tekDeger(u"SELECT COUNT(*) FROM "_s + J + kosul).toInt(), 1);
        const int id = tekDeger(u"SELECT CARIHAREKETID FROM "_s + J + kosul).toInt();
        db::Dataset q;
        q.setConnection(&db.conn());
        q.setSql(u"SELECT "_s + kolonlar.join(u',') + u" FROM "_s + J + u" WHERE CARIHAREKETID=?"_s);
        q.setParams({ id });
        q.open();
        QVariantMap m;
        for (const QString& k : kolonlar)
            m.insert(k, q.fieldByName(k)->value());
        return { id, m };
    };

    ASSERT_EQ(fk.fnk_FtrBaslik_CTRL_CariHar(baslik), 0);
    const auto [id, satis] = postingRow();
    // A sale puts its total of 1200 in BORC and leaves ALACAK at 0. The description is made from
    // the document number and the kind of invoice.
    EXPECT_EQ(satis,
        (QVariantMap { { u"REF_NO"_s, u"1710079500123-abc"_s }, { u"BAGLI_FATURAID"_s, 5 }, { u"TARIH"_s, tarih },
            { u"SAAT"_s, saat }, { u"CARIID"_s, 3 }, { u"UNVAN"_s, u"IŞIK YAPI LTD"_s }, { u"ISLEMKODU"_s, 0 },
            { u"EVRAKNO"_s, u"FTR000007"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"VADETARIHI"_s, vade1 },
            { u"PARABIRIMID"_s, u"EUR"_s }, { u"ACIKLAMA"_s, u"FTR000007 NOLU SATIŞ FATURASI"_s },
            { u"TUTAR"_s, 1200.0 }, { u"BORC"_s, 1200.0 }, { u"ALACAK"_s, 0.0 } }));

    // Saved again as a purchase with another total and due date: the same row follows it, the
    // due date kept (not cleared on every other save).
    db.conn().exec(
        u"UPDATE "_s + F + u" SET ISLEMKODU=1, CALC_NETTUTAR=900, VADETARIHI=? WHERE FATURAID=5"_s, { vade2 });
    // The second pass saves an unchanged header, which is where a due date that is cleared on
    // alternate saves would show.
    for (int kez = 0; kez < 2; ++kez) {
        baslik.requery();
        ASSERT_EQ(fk.fnk_FtrBaslik_CTRL_CariHar(baslik), 0);
        const auto [id2, alis] = postingRow();
        EXPECT_EQ(id2, id);
        EXPECT_EQ(alis.value(u"ACIKLAMA"_s).toString(), u"FTR000007 NOLU ALIŞ FATURASI"_s);
        EXPECT_EQ(alis.value(u"BORC"_s).toDouble(), 0.0);
        EXPECT_EQ(alis.value(u"ALACAK"_s).toDouble(), 900.0);
        EXPECT_EQ(alis.value(u"TUTAR"_s).toDouble(), 900.0);
        EXPECT_EQ(alis.value(u"VADETARIHI"_s).toDateTime(), vade2) << "save " << kez;
    }
    EXPECT_EQ(tumSatirlar(J, u"CARIHAREKETID<>?"_s, { id }), digerleri) << "no other row was touched";

    // A sale return credits the account and says so.
    db.conn().exec(u"UPDATE "_s + F + u" SET ISLEMKODU=1, IADEFATURASI=1, CALC_NETTUTAR=1180 WHERE FATURAID=5"_s);
    baslik.requery();
    ASSERT_EQ(fk.fnk_FtrBaslik_CTRL_CariHar(baslik), 0);
    const auto [id3, iade] = postingRow();
    EXPECT_EQ(id3, id);
    // The side is 1 as for the purchase, so the 1180 stand in ALACAK again; the return flag
    // changes the wording from ALIŞ to SATIŞ İADE.
    EXPECT_EQ(iade.value(u"ACIKLAMA"_s).toString(), u"FTR000007 NOLU SATIŞ İADE FATURASI"_s);
    EXPECT_EQ(iade.value(u"BORC"_s).toDouble(), 0.0);
    EXPECT_EQ(iade.value(u"ALACAK"_s).toDouble(), 1180.0);

    // A deleted header, and a retail sale, stay out of the balance: nothing is written.
    const QStringList yazilmis = tumSatirlar(J);
    for (const char16_t* degisiklik : { u"SILINDI=1", u"HAREKETTURKODU=6" }) {
        // Rolled back after: a deleted invoice is never restored.
        db::Transaction geriAl(db.conn());
        // The total is set to 5 so that a wrong write would show: the row would change from 1180
        // to 5.
        db.conn().exec(u"UPDATE "_s + F + u" SET HAREKETTURKODU=2, CALC_NETTUTAR=5 WHERE FATURAID=5"_s);
        db.conn().exec(u"UPDATE "_s + F + u" SET "_s + QString::fromUtf16(degisiklik) + u" WHERE FATURAID=5"_s);
        baslik.requery();
        EXPECT_EQ(fk.fnk_FtrBaslik_CTRL_CariHar(baslik), 0);
        EXPECT_EQ(tumSatirlar(J), yazilmis) << QString::fromUtf16(degisiklik).toStdString();
    }
    db.conn().exec(u"UPDATE "_s + F + u" SET HAREKETTURKODU=6, CALC_NETTUTAR=5 WHERE FATURAID=5"_s);
    // With the earlier posting row deleted there is none left to keep as it is, so this tests that
    // no new one is created.
    db.conn().exec(u"UPDATE "_s + J + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { id });
    baslik.requery();
    EXPECT_EQ(fk.fnk_FtrBaslik_CTRL_CariHar(baslik), 0);
    EXPECT_EQ(tekDeger(u"SELECT COUNT(*) FROM "_s + J + u" WHERE BAGLI_FATURAID=5 AND SILINDI=0"_s).toInt(), 0)
        << "a retail sale gets no posting row";

    // A header not saved yet has no posting row.
    db.conn().exec(u"UPDATE "_s + F + u" SET FATURAID=0"_s);
    // The dataset asks for FATURAID=5, so after the update it comes back without a row and the
    // step answers -1.
    baslik.requery();
    EXPECT_EQ(fk.fnk_FtrBaslik_CTRL_CariHar(baslik), -1);
    // The three are the row of invoice 6, the one stored as deleted, and the posting row deleted
    // above; none was added.
    EXPECT_EQ(tekDeger(u"SELECT COUNT(*) FROM "_s + J + u" WHERE HAREKETTURKODU=2"_s).toInt(), 3);
}
