// The transfer account finder and the opening-balance row of a stock card.
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "stok/StokKartKurallari.h"
#include "tests/stok/StokKartTestSupport.h"

#include <QScopeGuard>

namespace {

// Fixture for the opening-balance row of a stock card and the account it is booked to. The tests
// follow one path: set up the fields, start a row from a loaded card and the transfer account,
// type a quantity and price, convert them for the row's unit, and save. Saving writes the row,
// takes a document number and has the posting core work out the amounts, so the tests read the
// tables back as well as the dataset.
class StokDevir : public StokKartDbTest {
protected:
    static QString cariTablosu() { return AktifTabloOnEki + u"ChKart"_s; }
    // Uses the finder's own conditions, so an account created with a wrong mark, kind or deleted
    // flag would be missing from the result. Each row comes back as one string with its columns
    // joined by |.
    static QStringList devirHesaplari()
    {
        return queryRows(conn(),
            u"SELECT UNVAN, CARIHESAPTURID, DEVIRCARIHESABI, SILINDI FROM "_s + cariTablosu()
                + u" WHERE DEVIRCARIHESABI=1 AND SILINDI=0 AND CARIHESAPTURID=0"_s);
    }
};

TEST_F(StokDevir, TheTransferAccountIsTheLowestLiveMarkedAccountOfKindZero)
{
    // In the second case each card fails exactly one condition; the third bears the very name a
    // created account gets, so the name alone must not match. In the last case 9 is written first
    // and 2 is lowest but deleted, which leaves 5.
    const struct {
        const char* ad;
        std::vector<QVariantMap> kartlar;
        int beklenen; // CARIID; 0: one is created
    } durumlar[] = {
        { "none", {}, 0 },
        { "deleted, personnel or unmarked",
            { { { u"CARIID"_s, 1 }, { u"DEVIRCARIHESABI"_s, 1 }, { u"SILINDI"_s, 1 } },
                { { u"CARIID"_s, 2 }, { u"DEVIRCARIHESABI"_s, 1 }, { u"CARIHESAPTURID"_s, 1 } },
                { { u"CARIID"_s, 3 }, { u"UNVAN"_s, u"DEVİR CARİ HESABI"_s } } },
            0 },
        { "lowest id, whatever the order written",
            { { { u"CARIID"_s, 9 }, { u"DEVIRCARIHESABI"_s, 1 } }, { { u"CARIID"_s, 5 }, { u"DEVIRCARIHESABI"_s, 1 } },
                { { u"CARIID"_s, 2 }, { u"DEVIRCARIHESABI"_s, 1 }, { u"SILINDI"_s, 1 } } },
            5 },
    };
    for (const auto& d : durumlar) {
        // Each case starts from an empty account table, otherwise accounts from the case before
        // would be found.
        conn().exec(u"DELETE FROM "_s + cariTablosu());
        for (const QVariantMap& k : d.kartlar)
            satirEkle(cariTablosu(), k);
        const QStringList once = tabloResmi(cariTablosu());
        Dialogs::ScriptedAnswers s;
        // With false the finder only looks: it returns 0 when nothing matches and leaves the table
        // as it was. The call without an argument below creates the missing account.
        EXPECT_EQ(fnk_DevirCariHesabi(false), d.beklenen) << d.ad;
        EXPECT_EQ(tabloResmi(cariTablosu()), once) << d.ad;
        const int id = fnk_DevirCariHesabi();
        if (d.beklenen != 0) {
            EXPECT_EQ(id, d.beklenen) << d.ad;
            EXPECT_EQ(tabloResmi(cariTablosu()), once) << d.ad;
        } else {
            EXPECT_GT(id, 0) << d.ad;
            // As the seed rows write it, and found again rather than created twice.
            EXPECT_EQ(devirHesaplari(), QStringList { u"DEVİR CARİ HESABI|0|1|0"_s }) << d.ad;
            EXPECT_EQ(fnk_DevirCariHesabi(), id) << d.ad;
            EXPECT_EQ(tabloResmi(cariTablosu()).size(), once.size() + 1) << d.ad;
        }
        EXPECT_TRUE(s.shown().empty()) << d.ad;
    }
}

TEST_F(StokDevir, TheOpeningRowIsWrittenAsListedAndTheCoreComputesItsAmounts)
{
    // Set before the row is started, because the row's PARABIRIMID is expected to be this
    // currency.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"USD"_s;
    // The row must get depot 2: depot 1 is lower but deleted, and depot 3 is live and written
    // earlier but has a higher id.
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOID"_s, 1 }, { u"DEPOADI"_s, u"ESKİ DEPO"_s }, { u"SILINDI"_s, 1 } });
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOID"_s, 3 }, { u"DEPOADI"_s, u"YAN DEPO"_s } });
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOID"_s, 2 }, { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    // The card has a VAT rate of 10 while the opening row is expected to carry 0, so its amount
    // with and without VAT is the same 62.5.
    const int stokId = kartEkle({ { u"STOKADI"_s, u"Çay"_s }, { u"STOKKODUTXT"_s, u"C1"_s }, { u"BARKOD"_s, u"869"_s },
        { u"STOKBIRIM"_s, u"KG"_s }, { u"STOKBIRIMKODU"_s, u"KGM"_s }, { u"KDVORAN"_s, 10 } });
    Dialogs::ScriptedAnswers s;
    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    ASSERT_TRUE(fnk_StokKartYukle(kart, stokId));
    const int devir = fnk_DevirCariHesabi();

    db::Dataset har;
    fnk_StokDevirAlanlariKur(har);
    ASSERT_TRUE(fnk_StokDevirSorgusuAc(har));
    fnk_StokDevirYeni(har, kart, devir);
    ASSERT_EQ(har.state(), db::RowSet::State::Insert);
    har.fieldByName(u"MIKTAR"_s)->setValue(5.0);
    har.fieldByName(u"BFIYAT"_s)->setValue(12.5);
    fnk_StokDevirBirimGuncelle(har);
    EXPECT_DOUBLE_EQ(har.fieldByName(u"HSB_NetTutar"_s)->asFloat(), 62.5); // "Tutar" while typed
    // With false the next number is read but not taken, so it can be compared with the one the
    // save uses.
    const QString evrakNo = TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false);
    const TfonkKontrol::Kancalar kancalar = TfonkKontrol::kancalar();
    // kancalar() gives access to hooks shared by the whole program. The copy is put back even when
    // an ASSERT leaves the test early; otherwise the lambda below would stay installed with a
    // reference to a dead local list.
    const auto geriKoy = qScopeGuard([kancalar] { TfonkKontrol::kancalar() = kancalar; });
    QList<int> kuyruk;
    TfonkKontrol::kancalar().fnkAddStok_UpdateList = [&kuyruk](int kartId, bool) { kuyruk << kartId; };
    ASSERT_TRUE(fnk_StokDevirKaydet(har));
    const int id = har.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    EXPECT_EQ(kuyruk, QList<int> { stokId }); // the card's balance cache follows its opening stock

    const QString bugun = QString::number(QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch());
    const std::pair<const char16_t*, QString> beklenen[] = {
        { u"CARIID", QString::number(devir) },
        { u"TARIH", bugun },
        { u"ISLEMKODU", u"1"_s },
        { u"HAREKETTURKODU", u"1"_s },
        { u"SILINDI", u"0"_s },
        { u"KDVDAHIL", u"1"_s },
        { u"KDVORAN", u"0"_s },
        { u"STOKID", QString::number(stokId) },
        { u"BARKOD", u"869"_s },
        { u"STOKKODUTXT", u"C1"_s },
        { u"STOKADI", u"Çay"_s },
        { u"STOKBIRIM", u"KG"_s },
        { u"STOKBIRIMKODU", u"KGM"_s },
        { u"STOKBIRIM2", u"KG"_s },
        { u"STOKBIRIMKODU2", u"KGM"_s },
        { u"STOKBIRIM2_KATSAYIISLEMKODU", u"X"_s },
        { u"STOKBIRIM2_KATSAYI", u"1"_s },
        { u"ACIKLAMA", u"DEVİR :Çay"_s },
        { u"PARABIRIMID", u"USD"_s },
        { u"TEVKIFATKULLAN", u"0"_s },
        { u"TEVKIFATPAYORAN", u"0"_s },
        { u"TEVKIFATPAYDAORAN", u"0"_s },
        { u"DEPOID", u"2"_s },
        { u"DEPOADI", u"MERKEZ DEPO"_s },
        { u"EVRAKNO", evrakNo },
        // Typed, then converted for the row's unit.
        { u"MIKTAR", u"5"_s },
        { u"BFIYAT", u"12.5"_s },
        { u"MIKTAR2", u"5"_s },
        { u"BFIYAT2", u"12.5"_s },
        // The posting core's recompute.
        { u"BORC", u"0"_s },
        { u"ALACAK", u"62.5"_s },
        { u"TUTAR", u"62.5"_s },
        { u"CALC_GIRENSTOKMIK", u"5"_s },
        { u"CALC_CIKANSTOKMIK", u"0"_s },
        { u"CALC_GIRENSTOKTUTAR", u"62.5"_s },
        { u"CALC_GIRENSTOKTUTAR_KDVSIZ", u"62.5"_s },
        { u"CALC_GIREN_KDVTUTAR", u"0"_s },
    };
    for (const auto& [kolon, deger] : beklenen) {
        const QString k = QString::fromUtf16(kolon);
        QString sql = u"SELECT "_s + k + u" FROM "_s + hareketTablosu() + u" WHERE CARIHAREKETID=?"_s;
        // Day 25569 is 1970-01-01, so the difference times 86400 gives seconds since then; ROUND
        // absorbs the floating-point error before the cast cuts off the fraction.
        if (k == u"TARIH"_s) // stored as a day number
            sql = u"SELECT CAST(ROUND((TARIH - 25569) * 86400) AS INTEGER) FROM "_s + hareketTablosu()
                + u" WHERE CARIHAREKETID=?"_s;
        EXPECT_EQ(queryRows(conn(), sql, { id }), QStringList { deger }) << k.toStdString();
    }
    EXPECT_FALSE(deger(id, u"REF_NO"_s).toString().trimmed().isEmpty());
    EXPECT_NE(TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false), evrakNo); // taken
    EXPECT_TRUE(s.texts().isEmpty());
}

TEST_F(StokDevir, TheRowsUnitSetsTheSecondQuantityAndPrice)
{
    // The line total is the same in both units: with X 12, 24 at 5 becomes 24/12 = 2 at 5*12 = 60,
    // both 120; with / 4, 2 at 10 becomes 2*4 = 8 at 10/4 = 2.5, both 20.
    const struct {
        const char16_t* islem;
        double katsayi, miktar, fiyat, miktar2, fiyat2;
    } durumlar[] = {
        { u"X", 1, 7, 3.5, 7, 3.5 },
        { u"X", 12, 24, 5, 2, 60 },
        { u"/", 4, 2, 10, 8, 2.5 },
    };
    db::Dataset har;
    fnk_StokDevirAlanlariKur(har);
    ASSERT_TRUE(fnk_StokDevirSorgusuAc(har));
    // One unsaved row serves all cases, so each conversion must overwrite the second quantity and
    // price left by the one before.
    har.append();
    for (const auto& d : durumlar) {
        har.fieldByName(u"STOKBIRIM2_KATSAYIISLEMKODU"_s)->setValue(QString::fromUtf16(d.islem));
        har.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->setValue(d.katsayi);
        har.fieldByName(u"MIKTAR"_s)->setValue(d.miktar);
        har.fieldByName(u"BFIYAT"_s)->setValue(d.fiyat);
        fnk_StokDevirBirimGuncelle(har);
        EXPECT_DOUBLE_EQ(har.fieldByName(u"MIKTAR2"_s)->asFloat(), d.miktar2) << d.katsayi;
        EXPECT_DOUBLE_EQ(har.fieldByName(u"BFIYAT2"_s)->asFloat(), d.fiyat2) << d.katsayi;
    }
}

TEST_F(StokDevir, BeforePostFillsOnlyWhatIsEmptyFromTheCounterItIsGiven)
{
    db::Dataset har;
    fnk_StokDevirAlanlariKur(har);
    ASSERT_TRUE(fnk_StokDevirSorgusuAc(har));
    Dialogs::ScriptedAnswers s;
    // Both counters are read up front, to show later which one supplied a number and that the
    // stock counter did not move.
    const QString stok = TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false);
    const QString cari = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);

    har.append();
    har.fieldByName(u"EVRAKNO"_s)->setValue(u"EV-7"_s);
    har.fieldByName(u"REF_NO"_s)->setValue(u"ANAHTAR"_s);
    fnk_StokDevirKaydetOncesi(har);
    EXPECT_EQ(har.fieldByName(u"EVRAKNO"_s)->asString(), u"EV-7"_s);
    EXPECT_EQ(har.fieldByName(u"REF_NO"_s)->asString(), u"ANAHTAR"_s);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false), stok);

    // Blanks alone count as empty for the document number, and a null REF_NO is filled too.
    har.fieldByName(u"EVRAKNO"_s)->setValue(u"  "_s);
    har.fieldByName(u"REF_NO"_s)->clear();
    fnk_StokDevirKaydetOncesi(har, u"CariHareketEvrakNo"_s);
    EXPECT_EQ(har.fieldByName(u"EVRAKNO"_s)->asString(), cari);
    EXPECT_FALSE(har.fieldByName(u"REF_NO"_s)->asString().isEmpty());
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false), stok);
    EXPECT_TRUE(s.texts().isEmpty());
}

TEST_F(StokDevir, AFailedRecomputeKeepsNeitherTheRowNorItsNumber)
{
    const int stokId = kartEkle({ { u"STOKADI"_s, u"Tuz"_s } });
    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    ASSERT_TRUE(fnk_StokKartYukle(kart, stokId));
    Dialogs::ScriptedAnswers s;
    // Found or created before the snapshot and the hook, so the forced failure hits only the save.
    const int devir = fnk_DevirCariHesabi();
    const QStringList once = tabloResmi(hareketTablosu());
    const QString evrakNo = TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false);

    db::Dataset har;
    fnk_StokDevirAlanlariKur(har);
    fnk_StokDevirYeni(har, kart, devir);
    har.fieldByName(u"MIKTAR"_s)->setValue(3.0);
    // Inserts still pass and the first statement starting with UPDATE throws before it runs. The
    // failure therefore comes in the middle of the save, which must undo what it had already
    // written.
    conn().setExecuteHook([](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s))
            throw db::DbError(u"disk dolu"_s, sql);
    });
    EXPECT_FALSE(fnk_StokDevirKaydet(har));
    // Removed before the second save, which needs its updates to run.
    conn().setExecuteHook({});
    EXPECT_EQ(tabloResmi(hareketTablosu()), once);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false), evrakNo);
    EXPECT_FALSE(s.shown().empty());
    auto st = conn().query(u"PRAGMA integrity_check"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"ok"_s);
    // Releases the statement, since an unfinished read could hold its transaction open during the
    // save below.
    st.reset();

    // The row as typed, without the number it lost, saved again.
    ASSERT_EQ(har.state(), db::RowSet::State::Insert);
    EXPECT_DOUBLE_EQ(har.fieldByName(u"MIKTAR"_s)->asFloat(), 3);
    EXPECT_TRUE(har.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
    ASSERT_TRUE(fnk_StokDevirKaydet(har));
    // The query has no WHERE, so a single result also proves that the failed attempt left no row
    // behind. The number is the one read before the failure, used now for the first time.
    EXPECT_EQ(queryRows(conn(), u"SELECT EVRAKNO, MIKTAR, CALC_GIRENSTOKMIK FROM "_s + hareketTablosu()),
        QStringList { evrakNo + u"|3|3"_s });
}

} // namespace
