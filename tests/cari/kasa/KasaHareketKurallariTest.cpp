// The statements of a cash account's movement list on a small company: the account list (its
// kind, typed search texts taken literally, the remainder in the company currency only) and the
// movement list (every live row of the account, currency, description and payment-date filters),
// the negative-remainder warning at the kuruş, and which rows this list may edit or delete.
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaKurallari.h"
#include "platform/db/Dataset.h"

#include <cmath>
#include <limits>

namespace {

// Each test plants accounts and movements as rows in the test database, then opens the two lists
// of the rules under test on the fixture's datasets. The results come back flattened, accounts as
// "name=remainder" strings and movements as ids, so one comparison checks content and order
// together. Both datasets get their fields once in SetUp and are reopened for each search of a
// test. The last two tests need no rows: they check plain rule functions against tables of cases.
class KasaHareketKurallariTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        fnk_KasaTuruListeAlanlariKur(kasalar);
        fnk_KasaHareketAlanlariKur(hareketler);
    }
    void TearDown() override
    {
        // Both lists are closed before the base fixture takes down its own part.
        kasalar.close();
        hareketler.close();
        CariDbTest::TearDown();
    }

    // The row goes straight into the prefixed account table and its id is returned. The last
    // argument plants a deleted account that the list has to hide.
    static int kasaEkle(const QString& ad, int tur = kbtKasa, const QString& aciklama = {}, bool silindi = false)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ACIKLAMA"_s, aciklama },
                { u"ESKIKASABANKA"_s, false }, { u"SILINDI"_s, silindi } });
    }
    // Money in is stored as ALACAK and money out as BORC, so the remainder is ALACAK minus BORC.
    // The fixed columns are written over the extra ones, so an entry in diger for the account,
    // amounts or currency has no effect. ODEMEKODU is 1 unless diger brings its own.
    static int hareket(int kasa, double giren, double cikan, const QString& pb, const QVariantMap& diger = {})
    {
        QVariantMap k = diger;
        k[u"KASABANKAID"_s] = kasa;
        k[u"ALACAK"_s] = giren;
        k[u"BORC"_s] = cikan;
        k[u"PARABIRIMID"_s] = pb;
        if (!k.contains(u"ODEMEKODU"_s))
            k[u"ODEMEKODU"_s] = 1;
        return hareketEkle(k);
    }

    // "name=remainder" of every account row, in order.
    QStringList kasaAra(const TKasaHareketKasaArama& a)
    {
        // EXPECT and not ASSERT, because a gtest ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(fnk_KasaHareketKasaAc(kasalar, a));
        QStringList out;
        for (int i = 0; i < kasalar.recordCount(); ++i)
            out << kasalar.valueAt(i, kasalar.fieldIndex(u"KASABANKAADI"_s)).toString() + u"="_s
                    + QString::number(kasalar.valueAt(i, kasalar.fieldIndex(u"TT_KalanTutar"_s)).toDouble());
        return out;
    }
    // The ids keep the order of the list, so a wrong sort fails as clearly as a wrong filter.
    QList<int> hareketAra(const TKasaHareketArama& a)
    {
        EXPECT_TRUE(fnk_KasaHareketAc(hareketler, a));
        QList<int> ids;
        for (int i = 0; i < hareketler.recordCount(); ++i)
            ids << hareketler.valueAt(i, hareketler.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        return ids;
    }

    db::Dataset kasalar, hareketler;
};

TEST_F(KasaHareketKurallariTest, AccountListOneRowPerAccountWithTheCompanyCurrencyRemainder)
{
    const int merkez = kasaEkle(u"Merkez Kasa"_s);
    kasaEkle(u"Şube Kasası"_s);
    kasaEkle(u"Ziraat Bankası"_s, kbtBanka);
    // Deleted but of the cash kind, so its absence below comes from the deleted flag.
    kasaEkle(u"Eski Kasa"_s, kbtKasa, {}, true);
    hareket(merkez, 500, 0, u"TRY"_s);
    hareket(merkez, 0, 120, u"TRY"_s, { { u"ODEMEKODU"_s, 0 } }); // every live row counts
    hareket(merkez, 900, 0, u"USD"_s); // another currency: not joined
    hareket(merkez, 1000, 0, u"TRY"_s, { { u"SILINDI"_s, true } });

    TKasaHareketKasaArama a;
    a.sirketParaBirimi = u"TRY"_s;
    // 500 in less 120 out gives 380; the 900 USD and the deleted 1000 stay out. An account without
    // movements still has its row, with 0.
    EXPECT_EQ(kasaAra(a), (QStringList { u"Merkez Kasa=380"_s, u"Şube Kasası=0"_s }));
    a.tur = kbtBanka;
    EXPECT_EQ(kasaAra(a), QStringList { u"Ziraat Bankası=0"_s });
    // The company currency decides what is joined, whatever it is.
    a.tur = kbtKasa;
    // The same rows now give 900, because the TRY movements are the ones left unjoined.
    a.sirketParaBirimi = u"USD"_s;
    EXPECT_EQ(kasaAra(a), (QStringList { u"Merkez Kasa=900"_s, u"Şube Kasası=0"_s }));
}

TEST_F(KasaHareketKurallariTest, AccountSearchTakesTheTypedTextLiterally)
{
    kasaEkle(u"Kasa %50"_s, kbtKasa, u"Dükkan"_s);
    kasaEkle(u"Kasa 150"_s, kbtKasa, u"Depo_1"_s);
    kasaEkle(u"Kasa_A"_s, kbtKasa, u"Depo 1"_s);
    kasaEkle(u"O'Neil Kasa"_s);
    // The accounts are planted in near pairs, so a wildcard would show. Were "%" not literal, "%5"
    // would also find "Kasa 150"; were "_" not literal, "po_" would also find the description
    // "Depo 1". "o'n" finding "O'Neil Kasa" shows that case is ignored and a quote does no harm.
    const struct {
        QString metin;
        bool ad, aciklama;
        QStringList beklenen;
    } durumlar[] = {
        { u"%5"_s, true, false, { u"Kasa %50=0"_s } },
        { u"_"_s, true, false, { u"Kasa_A=0"_s } },
        { u"o'n"_s, true, false, { u"O'Neil Kasa=0"_s } },
        { u"\" OR 1=1 --"_s, true, false, {} },
        { u"po_"_s, false, true, { u"Kasa 150=0"_s } },
        // Both ticked: the name and the description must both hold it.
        { u"dük"_s, true, true, {} },
        // Nothing ticked: the text restricts nothing.
        { u"xyz"_s, false, false, { u"Kasa %50=0"_s, u"Kasa 150=0"_s, u"Kasa_A=0"_s, u"O'Neil Kasa=0"_s } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin.toStdString());
        TKasaHareketKasaArama a;
        a.sirketParaBirimi = u"TRY"_s;
        a.aramaMetni = d.metin;
        a.kartAdiAra = d.ad;
        a.aciklamaAra = d.aciklama;
        EXPECT_EQ(kasaAra(a), d.beklenen);
    }
    // The text is a bound value, never part of the statement.
    TKasaHareketKasaArama a;
    a.aramaMetni = u"\" OR 1=1 --"_s;
    // The statement is built here without being run, so its text and its parameters can be looked
    // at apart. The parameter is the typed text with a "%" on each side, which makes it a search
    // for a part of the column.
    const TKasaHareketSorgu q = fnk_KasaHareketKasaSorgusu(u"tblMAIN.KASABANKAID"_s, a);
    EXPECT_FALSE(q.sql.contains(u"1=1"_s));
    EXPECT_TRUE(q.params.contains(u"%\" OR 1=1 --%"_s));
}

TEST_F(KasaHareketKurallariTest, MovementListFilters)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int diger = kasaEkle(u"Şube Kasası"_s);
    const auto gun = [](int d) { return QDateTime(QDate(2024, 3, d), QTime(0, 0)); };
    // Inserted out of date order: the list orders by record date, then id.
    const int r3 = hareket(kasa, 0, 40, u"TRY"_s,
        { { u"TARIH"_s, gun(20) }, { u"ODEMETARIHI"_s, gun(20) }, { u"ACIKLAMA"_s, u"İndirim %10"_s } });
    const int r1 = hareket(kasa, 100, 0, u"TRY"_s,
        { { u"TARIH"_s, gun(1) }, { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 3, 1), QTime(17, 30)) },
            { u"ACIKLAMA"_s, u"Nakit Tahsilat"_s } });
    // A different payment code and movement kind don't keep a row off the list.
    const int r2 = hareket(kasa, 25, 0, u"USD"_s,
        { { u"TARIH"_s, gun(10) }, { u"ODEMETARIHI"_s, gun(10) }, { u"ACIKLAMA"_s, u"Kira_Mart"_s },
            { u"ODEMEKODU"_s, 0 }, { u"HAREKETTURKODU"_s, 5 } });
    const int r4 = hareket(kasa, 10, 0, u"TRY"_s,
        { { u"TARIH"_s, gun(31) }, { u"ODEMETARIHI"_s, gun(31) }, { u"ACIKLAMA"_s, u"Kira Mart 1"_s } });
    // A deleted row and a row of the other account, both dated the 5th: if either leaked in, it
    // would stand between r1 and r2.
    hareket(kasa, 999, 0, u"TRY"_s, { { u"TARIH"_s, gun(5) }, { u"SILINDI"_s, true } });
    hareket(diger, 7, 0, u"TRY"_s, { { u"TARIH"_s, gun(5) } });

    // The two days count only when aralik is true; otherwise the range is passed along switched
    // off.
    const auto ara = [&](const QString& pb, const QString& aciklama, bool aralik, int basla = 1, int bitis = 31) {
        TKasaHareketArama a;
        a.kasaBankaId = kasa;
        a.paraBirimi = pb;
        a.aciklama = aciklama;
        a.odemeTarihi = { aralik, QDate(2024, 3, basla), QDate(2024, 3, bitis) };
        return hareketAra(a);
    };
    // A currency of "-" and an empty one both mean every currency.
    EXPECT_EQ(ara(u"-"_s, {}, false), (QList<int> { r1, r2, r3, r4 }));
    EXPECT_EQ(ara({}, {}, false), (QList<int> { r1, r2, r3, r4 }));
    EXPECT_EQ(ara(u"USD"_s, {}, false), QList<int> { r2 });
    EXPECT_EQ(ara(u"TRY"_s, {}, false), (QList<int> { r1, r3, r4 }));
    // As a wildcard, "%1" would also find "Kira Mart 1", and "a_m" on the next line would find r4
    // too.
    EXPECT_EQ(ara(u"-"_s, u"%1"_s, false), QList<int> { r3 });
    EXPECT_EQ(ara(u"-"_s, u"a_m"_s, false), QList<int> { r2 });
    EXPECT_EQ(ara(u"-"_s, u"kira"_s, false), (QList<int> { r2, r4 }));
    // Whole days: a payment in the afternoon of the first day is inside a range from that day.
    EXPECT_EQ(ara(u"-"_s, {}, true, 1, 10), (QList<int> { r1, r2 }));
    // r4 is paid on the 31st, one day past the end, while r2 above is paid on the last day of its
    // range and counts.
    EXPECT_EQ(ara(u"-"_s, {}, true, 11, 30), QList<int> { r3 });
    // The filters add up: "kira" leaves r2 and r4, TRY then leaves r4, and its payment on the last
    // day is still inside.
    EXPECT_EQ(ara(u"TRY"_s, u"kira"_s, true, 2, 31), QList<int> { r4 });
}

TEST_F(KasaHareketKurallariTest, NegativeRemainderWarnsBelowTenKurus)
{
    // The remainder is judged at whole kuruş: -0.104 counts as -0.10 and stays quiet, -0.11 is the
    // first amount that warns. A bare comparison with -0.1 would already warn on the noise of -0.1
    // - 1e-12. NaN must not warn.
    const struct {
        double kalan;
        bool uyarir;
    } durumlar[] = {
        { 0.0, false },
        { -0.1, false },
        { -0.1 - 1e-12, false }, // a sum's binary noise
        { -0.104, false },
        { -0.11, true },
        { -2500.0, true },
        { std::numeric_limits<double>::quiet_NaN(), false },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_EksiKalanUyarir(d.kalan), d.uyarir) << d.kalan;
    EXPECT_EQ(fnk_EksiKalanMesaji(), u"KASA/BANKA Eksi Kalan Veriyor!\rLütfen Kasanızı kontrol ediniz.\r"_s);
}

TEST_F(KasaHareketKurallariTest, OnlyOwnRowsAreEditedOrDeletedHere)
{
    // Kind 0 may be edited and deleted, kind 50 edited but not deleted, and kinds 1 and 5 neither.
    // Edit and delete are therefore separate questions, and one answer can't stand in for the
    // other.
    const struct {
        int tur;
        bool duzelt, sil;
    } durumlar[] = { { 0, true, true }, { 50, true, false }, { 1, false, false }, { 5, false, false } };
    for (const auto& d : durumlar) {
        EXPECT_EQ(fnk_KasaHareketDuzeltilir(d.tur), d.duzelt) << d.tur;
        EXPECT_EQ(fnk_KasaHareketSilinir(d.tur), d.sil) << d.tur;
    }
}

} // namespace
